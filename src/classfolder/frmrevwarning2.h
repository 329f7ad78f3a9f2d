#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;

// The unsupported-topic warning: shows the text of report slot qormod::anon whose topic the
// comment base no longer has. Continue leaves qormod::anon 0, Cancel or Escape 1.
class frmRevWarning2 : public QDialog {
public:
    static frmRevWarning2* instance();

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
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    frmRevWarning2();
    ~frmRevWarning2() override;
    void Answer(int answer);
};

// Shows the warning for slot and gives whether the teacher chose Continue.
bool ShowUnsupportedTopicWarning(int slot);
