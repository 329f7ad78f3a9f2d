#pragma once
#include "classfolder/newstudents.h"
#include "platform/window.h"
#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

// A new class from one division of the schoolwide master file. The teacher picks a
// division, unticks the students who do not come, and Proceed writes the ticked ones as
// "temp.txt" in the class list folder. Closing leaves its path in qormod::anons (empty after
// Exit or Return), and the division and its teacher in qormod::CustomDivision and
// qormod::CustomTeacher for the new class's name. One instance, made on first use.
class frmNewClassFromMaster : public QDialog, public platform::SingleWindow<frmNewClassFromMaster, true> {
    Q_OBJECT
public:
    QPushButton* cmdExit = nullptr;
    QGroupBox* Frame2 = nullptr;
    QListWidget* lstDiv = nullptr;
    QGroupBox* fraCheckandSave = nullptr;
    QTreeWidget* lstStudents = nullptr;
    QLabel* lblselected = nullptr;
    QCheckBox* chkMixed = nullptr;
    QPushButton* cmdSave = nullptr;

    void cmdExit_Action();
    void lstDiv_Change();
    void cmdSave_Action();
    void lstStudents_CellAction(int row, int column);
    void chkMixed_Action();
    void Event_Open();
    // Return leaves as Exit does; no key is reported as handled.
    bool Event_KeyDown(const QString& key);
    void CountSelected();

protected:
    void done(int result) override;
    void ReadMaster();
    void GetClass();

    QString Division;
    QString Teacher;
    bool firsttime = false;
    QString ErrMsg;
    // The student lines read at opening, and the students of the chosen division (row r of
    // lstStudents is roster[r]).
    QList<newstudents::Candidate> students;
    QList<newstudents::Candidate> roster;

private:
    friend class platform::SingleWindow<frmNewClassFromMaster, true>;
    frmNewClassFromMaster();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    // Fills lstStudents from the roster, every row ticked.
    void ListRoster();
    // Shows ErrMsg with the kind of e; the result channel qormod::anons keeps its value.
    void ShowErrMsg(const std::exception& e);
};
