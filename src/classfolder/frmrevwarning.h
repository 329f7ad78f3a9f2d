#pragma once
#include "platform/window.h"
#include <QDialog>

class QCheckBox;
class QPushButton;
class QTextEdit;

// The comment-base-changed warning shown while a student's report is opened: Continue
// leaves qormod::anon 0, Cancel or Escape 1; the ticked check box silences it for the run.
class frmRevWarning : public QDialog, public platform::SingleWindow<frmRevWarning, true> {
public:
    QTextEdit* txt1 = nullptr;
    QPushButton* cmdContinue = nullptr;
    QCheckBox* chkShowIt = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdContinue_Action();
    void cmdCancel_Action();
    void Event_Open();
    bool Event_KeyDown(const QString& key);

protected:
    void reject() override;

private:
    friend class platform::SingleWindow<frmRevWarning, true>;
    frmRevWarning();
    void Answer(int answer);
};

// Shows the warning and gives whether the teacher chose Continue.
bool ShowRevisionWarning();
