// Moving between the students of the class and leaving the report window.
#include "app/frmstart.h"
#include "classfolder/frmrevwarning.h"
#include "classfolder/frmrevwarning2.h"
#include "classfolder/frmsr1.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include "studentreport/frmsr2.h"

using namespace platform;
using namespace studentreport;

// Callers must test closing afterwards, since a cancelled revision closes this window from in
// here.
LoadOutcome frmSR2::GetStuData(int index)
{
    const LoadOutcome outcome =
        LoadStudent(index, LoadWarnings{ShowRevisionWarning, ShowUnsupportedTopicWarning},
                    Title + QStringLiteral(": GetSuData"));
    switch (outcome) {
    case LoadOutcome::Loaded:
        SetupStudent();
        // Set after SetupStudent, so that filling the controls does not count as a change by the
        // teacher.
        qormod::ExitSafe = true;
        break;
    case LoadOutcome::RevisionCancelled:
        frmstart::instance()->show();
        // exists() is asked first because instance() would build a class window just to close it.
        if (frmSR1::exists())
            frmSR1::instance()->close();
        CloseWindow();
        break;
    case LoadOutcome::ReportMissing:
    case LoadOutcome::CommentBaseMissing:
        unsetCursor();
        OfferRemoval(outcome);
        break;
    default:
        break;
    }
    return outcome;
}

void frmSR2::SwitchTo(int target, int previous, bool drawerWasOpen)
{
    const LoadOutcome outcome = GetStuData(target);
    // The window deletes itself on closing, but only back in the event loop, so the member can
    // still be read here.
    if (closing)
        return;
    if (outcome == LoadOutcome::Loaded) {
        SetDropDownName();
        if (drawerWasOpen)
            ShowGradeWindow();
        return;
    }
    // The student was removed after the failed load, so the class window takes over with a
    // refreshed list.
    if (SameText(qormod::anons, QStringLiteral("ErrorDeleted"))) {
        qormod::anons = QStringLiteral("refresh");
        frmSR1::instance()->show();
        CloseWindow();
        return;
    }
    // Whatever stopped the load, the window goes back to the student it showed, whole.
    qormod::anons.clear();
    GetStuData(previous);
    // Loading the previous student can close the window too, hence the second test.
    if (!closing)
        SetDropDownName();
}

void frmSR2::cmdNextStu_Action(int index)
{
    try {
        if (!qormod::ExitSafe && !SaveReport())
            return;
        // Read before the drawer is closed, so that SwitchTo can open it again for the new
        // student.
        const bool drawerWasOpen = qormod::GradesOpen;
        CloseGradeDrawer();
        const int previous = qormod::WhichStudent;
        const int rows = lstStudents->count();
        int row = lstStudents->currentIndex();
        // Templates are passed over; one pass over the rows at most.
        for (int tries = 0; tries < rows; ++tries) {
            // Wraps at both ends: with 5 rows, next from row 4 gives 0 and previous from row 0
            // gives 4.
            row = index == 1 ? (row + 1 > rows - 1 ? 0 : row + 1) : (row - 1 < 0 ? rows - 1 : row - 1);
            // value() gives 0 for a row without an entry, which the test below passes over. If the
            // shown student is the only one, the last try comes back to that row and loads it
            // again.
            const int student = rowStudent.value(row);
            if (student >= 1 && !IsTemplateStudent(student)) {
                SwitchTo(student, previous, drawerWasOpen);
                return;
            }
        }
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdNextStu"), e);
    }
}

void frmSR2::lstStudents_Change()
{
    // The signal also comes when code changes the list, so nothing is loaded during the first
    // set-up or while no name is shown.
    if (lstStudents->currentText().isEmpty() || FirstTime)
        return;
    const int target = rowStudent.value(lstStudents->currentIndex());
    const bool drawerWasOpen = qormod::GradesOpen;
    if (!qormod::ExitSafe && !SaveReport()) {
        // The list already shows the new name, so a failed save has to put the open student's name
        // back.
        SetDropDownName();
        return;
    }
    CloseGradeDrawer();
    // A row without a class list index loads the open student again. Unlike the arrow buttons,
    // this does not pass over templates.
    SwitchTo(target >= 1 ? target : qormod::WhichStudent, qormod::WhichStudent, drawerWasOpen);
}

bool frmSR2::SaveQuestion(const QString& prefix)
{
    if (qormod::ExitSafe)
        return true;
    qormod::anons = prefix + QStringLiteral("There have been changes made since this report was last saved.\r\r"
                                            "Do you want to save these changes before exiting?");
    MessageDialog d;
    d.icon = MessageDialog::Icon::Question;
    d.title = QStringLiteral("Quorlane - Save Changes?");
    d.message = qormod::anons;
    d.actionCaption = QStringLiteral("Yes");
    d.cancelCaption = QStringLiteral("No");
    d.cancelVisible = true;
    // Here it is No that drops the changes.
    d.losesWork = MessageDialog::Loses::OnCancel;
    switch (d.ShowModal(this)) {
    case MessageDialog::Button::Action:
        // Yes lets the window close only if the save worked.
        return SaveReport();
    case MessageDialog::Button::Dismissed:
        return false;
    default:
        return true;
    }
}

void frmSR2::Leave()
{
    unsetCursor();
    // Set this late because SaveQuestion puts its own text into anons.
    if (refresh)
        qormod::anons = QStringLiteral("refresh");
    frmSR1::instance()->show();
    CloseWindow();
}

// Also reached through closeEvent when the window manager closes the window.
void frmSR2::cmdcancel_Action()
{
    CloseGradeDrawer();
    if (SaveQuestion(QString()))
        Leave();
}

bool frmSR2::Event_KeyDown(const QString& key)
{
    // Character 27 is Escape, which leaves as Exit does.
    if (key == QString(QChar(27))) {
        CloseGradeDrawer();
        if (SaveQuestion(QStringLiteral("\r")))
            Leave();
    }
    return false;
}
