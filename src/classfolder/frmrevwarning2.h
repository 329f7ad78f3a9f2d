#pragma once
#include "platform/window.h"
#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;

// The unsupported-topic warning: shows the text of report slot qormod::anon whose topic the
// comment base no longer has. Continue leaves qormod::anon 0, Cancel or Escape 1.
class frmRevWarning2 : public QDialog, public platform::SingleWindow<frmRevWarning2, true> {
public:
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdContinue = nullptr;
    QTextEdit* txt1 = nullptr;
    QLabel* lbl2 = nullptr;
    QLabel* lbl1 = nullptr;
    QLabel* lblWarn = nullptr;

    void cmdCancel_Action();
    void cmdContinue_Action();
    void Event_Open();
    bool Event_KeyDown(const QString& key);

protected:
    void reject() override;

private:
    friend class platform::SingleWindow<frmRevWarning2, true>;
    frmRevWarning2();
    void Answer(int answer);
};

// Shows the warning for slot and gives whether the teacher chose Continue.
bool ShowUnsupportedTopicWarning(int slot);
