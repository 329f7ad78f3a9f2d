#pragma once
#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

// The about box: version, build date, where to check for upgrades and who made the program.
class frmExcalibur : public QDialog {
    Q_OBJECT
public:
    // The one instance, made on first use; a new one once the last has closed.
    static frmExcalibur* instance();

    QLabel* Statictext1 = nullptr;
    QPushButton* CMDOK = nullptr;
    QPushButton* cmdCRV = nullptr;

    void CMDOK_Action();
    void cmdCRV_Action();
    bool Event_KeyDown(const QString& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    frmExcalibur();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void Event_Open();

    static QPointer<frmExcalibur> current;
};
