#pragma once
#include "platform/window.h"
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The PSR export's review of its text (qormod::anon 0: Save PSR Data leaves qormod::anons as
// it was) and its choice of a TurboSchool grade level (anon 1 intermediate, 2 primary: the
// chosen code). Cancel and Escape answer "CancelIt".
class frmPSRDisplay : public QDialog, public platform::SingleWindow<frmPSRDisplay, true> {
    Q_OBJECT
public:
    QGroupBox* fraDisplay = nullptr;
    QPushButton* cmdCancel2 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QGroupBox* fraGEInt = nullptr;
    QPushButton* cmdCancel = nullptr;
    QComboBox* cboGEInt = nullptr;
    QPushButton* cmdGEIntOK = nullptr;
    QLabel* lblGEInt = nullptr;
    QPlainTextEdit* txtDisplay = nullptr;

    void Event_Open();
    bool Event_KeyDown(const QString& key);
    void ShowFraGEInt(bool flag);
    void ShowfraDisplay(bool flag);
    void cmdSave_Action();
    void cmdCancel2_Action();
    void cmdCancel_Action();
    void cmdGEIntOK_Action();
    void cmdPrint_Action();

    // The text shown, its lines ended by CR.
    QString DisplayText;

protected:
    QString StuGr;
    QString T1;

private:
    friend class platform::SingleWindow<frmPSRDisplay, true>;
    frmPSRDisplay();
};

namespace psr {
// What Print puts on paper: the shown text without line feeds and without runs of 75 blanks.
QString PrintableDisplayText(const QString& shown);
} // namespace psr
