// The cloning window: the new class's name, the comment base options, Proceed and the
// comment base asked for each student.
#include "classfolder/frmclone.h"
#include "platform/colours.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "shared/qormod.h"

using namespace platform;
using newclass::Option;

namespace {

void SetBold(QLabel* label, bool bold)
{
    QFont f = label->font();
    f.setBold(bold);
    label->setFont(f);
}

} // namespace

// Clears the name field when the trimmed name is already a class. Clearing fires textChanged and
// so txtNewClass_TextChange, which turns off Proceed and the options; callers test the text for
// empty afterwards.
void frmClone::checkCLASSES()
{
    try {
        const QString typed = txtNewClass->text();
        if (Trim(typed).isEmpty() || !newclass::NameTaken(Trim(typed)))
            return;
        MsgBox(QStringLiteral("There is already a class named ") + typed + QStringLiteral("."));
        txtNewClass->clear();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": checkClasses"), e);
    }
}

// Returns true to swallow a key and false to let the field have it. Letters, digits, blanks and
// the listed control codes pass.
bool frmClone::txtNewClass_KeyDown(const QString& key)
{
    if (key == QString(QChar(27))) {
        cmdCancel_Action();
        return true;
    }
    // key[0] below needs exactly one character, so empty or longer key text is swallowed here.
    if (key.size() != 1)
        return true;
    const ushort u = key[0].unicode();
    const bool letterOrDigit = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
    // Tab goes on to the next control, so the name never holds the keyboard in.
    return !(letterOrDigit || u == 8 || u == 9 || u == 28 || u == 29 || u == 127 || u == ' ');
}

// An empty name takes the form back to its first step. With a name, the template mode is ready at
// once, while the others also need one of the first two options checked.
void frmClone::txtNewClass_TextChange()
{
    if (txtNewClass->text().isEmpty()) {
        cmdOK->setEnabled(false);
        lstCb->hide();
        for (int i = 0; i <= 2; ++i) {
            // A radio button of a group can only be turned off with the group's rule set aside.
            optClone(i)->setAutoExclusive(false);
            optClone(i)->setChecked(false);
            optClone(i)->setAutoExclusive(true);
        }
        SetCaption(lblInstr2, QStringLiteral("You must first enter a name for the new Class folder."));
        for (QWidget* w : std::initializer_list<QWidget*>{lblNewCB, txtNewCb2, lblCB})
            w->hide();
    } else if (AnonClone == 1) {
        cmdOK->setEnabled(true);
    } else if (optClone(0)->isChecked() || optClone(1)->isChecked()) {
        cmdOK->setEnabled(true);
    }
}

void frmClone::optClone_Action()
{
    // The name is checked first, since a taken one is cleared and the option just clicked must
    // then be undone. The direct call below does that also when the field was empty all along and
    // no textChanged came.
    checkCLASSES();
    if (txtNewClass->text().isEmpty()) {
        txtNewClass_TextChange();
        return;
    }
    const QList<QWidget*> baseControls{lblNewCB, txtNewCb2, lblCB, lstCb};
    // opt is the radio index plus one, the number cast to newclass::Option on Proceed. With the
    // second option Proceed waits until lstCb_Change has taken a comment base.
    if (optClone(0)->isChecked()) {
        for (QWidget* w : baseControls)
            w->hide();
        opt = 1;
        SetCaption(lblInstr2, QStringLiteral("3. Click on Proceed to create the new Cloned Class."));
        cmdOK->setEnabled(true);
    } else if (optClone(1)->isChecked()) {
        for (QWidget* w : baseControls)
            w->show();
        opt = 2;
        SetCaption(lblInstr2,
                   QStringLiteral("3. Select a Comment Base to be linked with all the students in the cloned Class.\r"
                                  "4. Click on Proceed to create the new Cloned Class."));
        lblNewCB->setText(QStringLiteral("New Class Comment Base:"));
        txtNewCb2->setText(QStringLiteral("Not Chosen"));
        cmdOK->setEnabled(false);
        txtNewClass->setEnabled(false);
    } else if (optClone(2)->isChecked()) {
        for (QWidget* w : baseControls)
            w->hide();
        opt = 3;
        SetCaption(lblInstr2, QStringLiteral("3. Click on Proceed. You will be asked to select a Comment Base for each "
                                             "student in turn."));
        cmdOK->setEnabled(true);
        txtNewClass->setEnabled(false);
    }
}

void frmClone::cmdCancel_Action()
{
    if (build && build->Started() && !build->Finished()) {
        WaitCursor wait;
        build->Abandon();
    }
    build.reset();
    // The base class is called directly: frmClone::reject comes back to this method and would
    // recurse without end.
    QDialog::reject();
}

void frmClone::DropBuild()
{
    build.reset();
    NuName.clear();
}

// Reports a failed build and drops it. The name is copied first because DropBuild clears NuName; a
// Reported exception gets no message here.
void frmClone::ShowBuildFailure(const std::exception& e)
{
    const QString name = NuName;
    DropBuild();
    if (dynamic_cast<const newclass::Reported*>(&e))
        return;
    qormod::anons = windowTitle() + QStringLiteral(": cmdOK");
    MsgBox(QStringLiteral("The new class folder ") + name + QStringLiteral(" could not be made: ") +
           QString::fromUtf8(e.what()) + QStringLiteral("\rNothing of it was kept."));
}

// Checks the name, the ticks and the build's own conditions before Begin, then builds. With opt 3
// it stops after Begin and the work goes on in PickForStudent, one student per pick, with build
// kept alive between the clicks; otherwise it runs to Finish here.
void frmClone::cmdOK_Action()
{
    checkCLASSES();
    if (Trim(txtNewClass->text()).isEmpty())
        return;
    NuName = newclass::FolderName(txtNewClass->text());
    const bool template_ = AnonClone == 1;
    // Rows count from 0 and students from 1: ticked rows 0 and 2 give students 1 and 3.
    QList<int> ticked;
    for (int r = 0; r < students.Count(); ++r)
        if (students.Ticked(r))
            ticked << r + 1;
    if (opt == 3 && !template_ && ticked.isEmpty()) {
        MsgBox(QStringLiteral("No student is checked. Check the students for whom you wish files to be created."));
        NuName.clear();
        return;
    }
    build = std::make_unique<newclass::Build>(mode(), template_ ? Option::None : static_cast<Option>(opt), NuName, CB2);
    QList<int> writes;
    for (int s : ticked)
        if (build->WritesFile(s))
            writes << s;
    const QStringList problems = build->Check(writes);
    if (!problems.isEmpty()) {
        MsgBox(problems.join(QStringLiteral("\r\r")) + QStringLiteral("\r\rNo class folder was made."));
        DropBuild();
        return;
    }
    try {
        WaitCursor wait;
        QList<int> termStudents = ticked;
        // The template's student list is hidden, so the whole class goes to Begin in place of the
        // ticks.
        if (template_) {
            termStudents.clear();
            for (int s = 1; s <= qormod::StudentCount; ++s)
                termStudents << s;
        }
        build->Begin(termStudents);
        if (opt == 3 && !template_) {
            AskForStudent();
            return;
        }
        for (int s : writes)
            build->AddStudent(s);
        build->Finish();
    } catch (const std::exception& e) {
        ShowBuildFailure(e);
        return;
    }
    build.reset();
    accept();
}

// ---------------------------------------------------------------- a comment base for each student

void frmClone::AskForStudent()
{
    // Turns the form to the student-by-student stage: the new class's list takes the place of the
    // options, and Proceed is disabled at the end so that a second build cannot replace the
    // running one.
    lstNewClass->show();
    lblNC->show();
    for (int i = 0; i <= 2; ++i)
        optClone(i)->hide();
    ST = students.NextTicked(0) + 1;
    lblCB->show();
    lstCb->show();
    lstCb->clearSelection();
    lblInstr2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetBold(lblInstr2, true);
    if (AnonClone == 0)
        lblInstr2->setStyleSheet(platform::LegibleColourStyle(QColor(200, 0, 0), lblInstr2->palette().color(QPalette::Window)));
    PromptFor(ST, AnonClone == 0 ? QStringLiteral("Select a Comment Base to be linked with:")
                                 : QStringLiteral("Click on the Comment Base to be linked with:"));
    cmdOK->setEnabled(false);
}

// qormod::Student set here is also the name PickForStudent writes into lstNewClass, so this must
// run before each pick.
void frmClone::PromptFor(int student, const QString& prompt)
{
    qormod::Student = qormod::StudentUsed(student) + QStringLiteral(" ") + qormod::StudentSurname(student);
    SetCaption(lblInstr2, prompt + QStringLiteral("\r") + qormod::Student);
}

void frmClone::lstCb_Change()
{
    // clearSelection leaves the current row in place, so a current row that is not selected is no
    // pick.
    QListWidgetItem* item = lstCb->currentItem();
    if (!item || !item->isSelected())
        return;
    if (opt == 2) {
        CB2 = item->text();
        SetBold(txtNewCb2, true);
        txtNewCb2->setText(CB2);
        cmdOK->setEnabled(true);
    } else if (opt == 3 && build && build->Started() && ST >= 1) {
        PickForStudent(item->text());
    }
}

// Handles one pick for student ST, then moves to the next ticked student or finishes the build. A
// student for whom WritesFile is false is listed without a call of AddStudent.
void frmClone::PickForStudent(const QString& commentBase)
{
    CB2 = commentBase;
    try {
        if (build->WritesFile(ST)) {
            const QString problem = build->StudentProblem(ST);
            if (!problem.isEmpty()) {
                // Ticked during the choice and clashing with a student already written.
                MsgBox(problem);
                students.SetTicked(ST - 1, false);
                ShowTicks();
                countstudents();
            } else {
                // A comment base without its topics file would give the file a wrong revision.
                if (!newclass::GetCBVersion(CB2))
                    return;
                // The return above keeps ST, so after a comment base without a version the same
                // student is still being asked for.
                WaitCursor wait;
                build->AddStudent(ST, CB2);
                lstNewClass->addItem(qormod::Student + QStringLiteral("  -  ") + CB2);
            }
        } else {
            lstNewClass->addItem(qormod::Student + QStringLiteral("  -  ") + CB2);
        }
        lstCb->clearSelection();
        // ST counts from 1, so taken as a row it is the one after the current student: with rows 0
        // and 2 ticked, student 1 searches from row 1, finds row 2, and student 3 is next. The
        // ticks are read anew at each step, so changes made meanwhile count for students further
        // down only. A negative result ends the round.
        const int next = students.NextTicked(ST);
        if (next >= 0) {
            ST = next + 1;
            PromptFor(ST, QStringLiteral("Select a Comment Base to be linked with:"));
            return;
        }
        WaitCursor wait;
        build->Finish();
    } catch (const std::exception& e) {
        ShowBuildFailure(e);
        // The build is already dropped, so the window closes without cmdCancel_Action; after a
        // failure in cmdOK_Action it stays open instead.
        QDialog::reject();
        return;
    }
    build.reset();
    accept();
}
