#pragma once
#include "classfolder/newclass.h"
#include "platform/array.h"
#include "platform/window.h"
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <memory>

// Builds a new class folder: for the next term from the open class (qormod::anon 0 clone,
// 1 template) or for the students of a class list file (2; 22 when the list was made from
// the schoolwide file for one division, which offers a name). The building is newclass's
// work; this window gathers the name, the students and their comment bases.
class frmClone : public QDialog, public platform::SingleWindow<frmClone> {
    Q_OBJECT
public:
    // Opens the window in the mode of qormod::anon and shows it, unless its class list
    // could not be read.
    static void Run();

    QListWidget* lstNewClass = nullptr;
    QLineEdit* txtNewClass = nullptr;
    QListWidget* lstCb = nullptr;
    platform::Array<QRadioButton*> optClone;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* lblNC = nullptr;
    QLabel* txtNewCb2 = nullptr;
    QLabel* lblNewCB = nullptr;
    QLabel* lblInstr2 = nullptr;
    QLabel* lblNewClass = nullptr;
    QLabel* lblCB = nullptr;
    QLabel* lblInstr = nullptr;
    QLabel* lblTitle = nullptr;
    QTreeWidget* lstStudents = nullptr;
    platform::Array<QPushButton*> cmdStudents;
    QLabel* lblchecked = nullptr;
    QLabel* lblstudentlist = nullptr;

    // The new folder's name once Proceed has taken it.
    QString NuName;
    QString CB2;
    QString CLPath;
    // The student whose comment base is asked for (option 3), from 1; 0 before.
    int ST = 0;
    int opt = 0;
    int AnonClone = 0;
    newclass::StudentList students;
    // The class list could not be read: the window is not shown.
    bool refused = false;

    bool txtNewClass_KeyDown(const QString& key);
    void txtNewClass_TextChange();
    void lstCb_Change();
    void optClone_Action();
    void cmdCancel_Action();
    void cmdOK_Action();
    void lstStudents_CellAction(int row, int column);
    void cmdStudents_Action(int index);
    void Event_Open();
    bool Event_KeyDown(const QString& key);
    void checkCLASSES();
    void CreateStudentList2();
    void countstudents();

protected:
    void reject() override;

private:
    friend class platform::SingleWindow<frmClone>;
    frmClone();
    std::unique_ptr<newclass::Build> build;

    newclass::Mode mode() const { return static_cast<newclass::Mode>(AnonClone); }
    void SetCaption(QLabel* label, const QString& text);
    void ShowTicks();
    void FitInstructions();
    void FillCommentBases();
    void TickStudents();
    void AskForStudent();
    void PromptFor(int student, const QString& prompt);
    void PickForStudent(const QString& commentBase);
    void DropBuild();
    void ShowBuildFailure(const std::exception& e);
};
