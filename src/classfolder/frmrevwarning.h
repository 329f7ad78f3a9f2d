#pragma once
#include "platform/window.h"
#include <QDialog>

class QCheckBox;
class QPushButton;
class QTextEdit;

// What the two warnings shown while a student's report is opened share: a grey read-only
// text and two buttons. Continue leaves qormod::anon 0; Cancel, Escape or a close leave 1.
// Neither button is the default and every key stops at the window, so Return answers nothing.
class LoadWarning : public QDialog {
public:
    QTextEdit* txt1 = nullptr;
    QPushButton* cmdContinue = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdContinue_Action();
    void cmdCancel_Action();
    bool Event_KeyDown(const QString& key);

protected:
    LoadWarning();
    // Makes the text box in place.
    void AddText(const QRect& place);
    // Makes both buttons in place and wires them.
    void AddButtons(const QRect& cancelPlace, const QRect& continuePlace);
    void reject() override;
    // Stores the answer and closes; the window deletes itself.
    virtual void Answer(int answer);
    // Lets the next instance() make a new window.
    virtual void Forget() = 0;
};

// The comment-base-changed warning; the ticked check box silences it for the run.
class frmRevWarning : public LoadWarning, public platform::SingleWindow<frmRevWarning, true> {
public:
    QCheckBox* chkShowIt = nullptr;

    void Event_Open();
    bool txt1_KeyDown(const QString& key);

protected:
    void Answer(int answer) override;
    void Forget() override { forget(this); }

private:
    friend class platform::SingleWindow<frmRevWarning, true>;
    frmRevWarning();
};

// Shows the warning and gives whether the teacher chose Continue.
bool ShowRevisionWarning();
