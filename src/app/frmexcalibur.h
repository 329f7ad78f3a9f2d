#pragma once
#include "platform/window.h"
#include <QDialog>

class QLabel;
class QPushButton;

// The about box: version, build date, where to check for upgrades and who made the program.
// One instance; a new one once the last has closed.
class frmExcalibur : public QDialog, public platform::SingleWindow<frmExcalibur> {
    Q_OBJECT
public:
    QLabel* Statictext1 = nullptr;
    QPushButton* CMDOK = nullptr;
    QPushButton* cmdCRV = nullptr;

    void CMDOK_Action();
    void cmdCRV_Action();
    bool Event_KeyDown(const QString& key);

protected:
    void done(int result) override;

private:
    friend class platform::SingleWindow<frmExcalibur>;
    frmExcalibur();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void Event_Open();
};
