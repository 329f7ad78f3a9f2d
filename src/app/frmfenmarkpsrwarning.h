#pragma once
#include "platform/window.h"
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;

// The one-time notice for the Fenmark primary report card: shown by the class folder window
// until the teacher ticks "Do not show this message again", which leaves the marker file
// PSRwarning.txt in the program folder. One instance; a new one once the last has closed.
class frmFenmarkPSRWarning : public QDialog, public platform::SingleWindow<frmFenmarkPSRWarning> {
    Q_OBJECT
public:
    // The marker file's one line.
    static QString MarkerLine();

    QLabel* lblWarn = nullptr;
    QTextEdit* txt1 = nullptr;
    QCheckBox* chkHide = nullptr;
    QPushButton* cmdContinue = nullptr;

    void cmdContinue_Action();
    bool Event_KeyDown(const QString& key);

protected:
    void done(int result) override;

private:
    friend class platform::SingleWindow<frmFenmarkPSRWarning>;
    frmFenmarkPSRWarning();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void Event_Open();
    void CloseNotice();
};
