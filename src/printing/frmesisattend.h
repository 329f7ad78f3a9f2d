#pragma once
#include "platform/array.h"
#include "platform/window.h"
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// The eSIS record chooser: every record of eSISATTEND.dat, numbered; OK ties the selected
// record to the student being printed (by number in pick mode, by identity otherwise).
class frmeSISAttend : public QDialog, public platform::SingleWindow<frmeSISAttend, true> {
public:
    QLabel* lblI = nullptr;
    QListWidget* lstESIS = nullptr;
    platform::Array<QPushButton*> cmdOK{platform::Array<QPushButton*>(1)};

    qint32 checked = 0;
    bool picstudent = false;

    void Event_Open();
    void lstESIS_Change();
    void cmdOK_Action(int index);

    // Shows the chooser (pick mode when qormod::anons is "picstudent"); true when a record
    // was tied and saved.
    static bool Choose();

protected:
    void reject() override;

private:
    friend class platform::SingleWindow<frmeSISAttend, true>;
    frmeSISAttend();
    void Finish();
};
