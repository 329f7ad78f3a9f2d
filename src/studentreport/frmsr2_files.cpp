// Saving, viewing or printing, and the student file actions of the report window.
#include "classfolder/clist.h"
#include "classfolder/frmsr1.h"
#include "classfolder/frmsr1a.h"
#include "classfolder/frmsr2arename.h"
#include "classfolder/frmtem1.h"
#include "platform/keyboard.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "printing/frmreportprint.h"
#include "shared/inputbox.h"
#include "printing/reportlayout.h"
#include "shared/qormod.h"
#include "studentreport/frmsr2.h"
#include <optional>

using namespace platform;
using namespace studentreport;

// isHidden() gives the field's own flag, which showfraLACESL sets on both text fields as well as
// on their frame.
QString frmSR2::SpecialField(const QLineEdit* field, const QString& held) const
{
    // A field the set-up did not offer keeps what the student's file held.
    return field->isHidden() ? held : field->text();
}

// Example: student "S" with division "4" and teacher "T" gives "S~4~T". With both fields blank the
// two tildes stay ("S~~"), so the parts keep their places.
QString frmSR2::NameLine() const
{
    if (!SpecialProgramsNameLine())
        return qormod::Student;
    return qormod::Student + QStringLiteral("~") + SpecialField(txtLACESLdiv, qormod::LACESLdiv) +
           QStringLiteral("~") + SpecialField(txtLACESLct, qormod::LACESLClassroomTeacher);
}

// A std::exception is shown here and turned into false, so callers need only test the result
// before they leave, print or switch student.
bool frmSR2::SaveReport()
{
    // Held in an optional so that the wait cursor can be ended early, before the message box below
    // opens.
    std::optional<WaitCursor> wait(std::in_place);
    try {
        // Must exist before the save starts; its message is asked for afterwards. A message is
        // only a notice, so the save still counts as done.
        const platform::LettersStoredOtherwise otherwise;
        SaveStudentReport(NameLine());
        wait.reset();
        if (const QString stored = otherwise.Message(); !stored.isEmpty())
            MsgBox(stored);
        return true;
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("SaveReport"), e);
        return false;
    }
}

void frmSR2::cmdSaveOnly_Action()
{
    // The window stays as it was: a screen reader hears that the save was done.
    if (SaveReport())
        platform::Announce(this, qormod::Tem ? QStringLiteral("Template saved.") : QStringLiteral("Report saved."));
}

void frmSR2::cmdSaveExit_Action()
{
    // Comes before the save, because closing the drawer saves the grades it shows.
    CloseGradeDrawer();
    // A report that could not be written keeps the window open.
    if (SaveReport())
        Leave();
}

void frmSR2::cmdPrint_Action()
{
    CloseGradeDrawer();
    // With ExitSafe set there is nothing unsaved and the save is skipped; a save that fails ends
    // the printing here.
    if (!qormod::ExitSafe && !SaveReport())
        return;
    // NameLine only reads the fields, so the typed values are put into the held ones here, before
    // the print window opens. A hidden field gives back the held value and changes nothing.
    if (SpecialProgramsNameLine()) {
        qormod::LACESLdiv = SpecialField(txtLACESLdiv, qormod::LACESLdiv);
        qormod::LACESLClassroomTeacher = SpecialField(txtLACESLct, qormod::LACESLClassroomTeacher);
    }
    // Tested after the save, so changes are already written when the view is refused.
    if (qormod::badtopicsfound > 0) {
        MsgBox(QStringLiteral("Because of the problems found in this student's file, the Print/View will not display "
                              "the report correctly.\r\rClick on 'Save Report then Exit' and enter this student's "
                              "file again."));
        return;
    }
    if (!printing::LayoutReady())
        return;
    if (SameText(qormod::District, QStringLiteral("pemra"))) {
        const QString answer = qormod::ShowInputBox(
            QStringLiteral("\r\rPlease enter the date these reports will be sent home."), qormod::HeaderText);
        // An empty answer gives up the printing and leaves the earlier heading as it was.
        if (answer.isEmpty())
            return;
        qormod::HeaderText = answer;
        WriteHeading(answer);
    }
    // anon is shared between steps (cmdTemplate_Action reads it as the chosen source), so it is
    // set anew before the print window opens.
    qormod::anon = 0;
    ShowModal(*frmReportPrint::instance());
    unsetCursor();
}

void frmSR2::cmdDelete_Action()
{
    try {
        // Asked before the deletion, while the student's entry is still there to look at.
        const bool wasTemplate = IsTemplateStudent(qormod::WhichStudent);
        if (!DeleteStudentFile(qormod::WhichStudent, this))
            return;
        refresh = true;
        qormod::anons = QStringLiteral("refresh");
        // Templates are not in the count. With countnames() at 24, deleting a student leaves 23
        // and deleting a template leaves 24.
        const int left = qormod::countnames().toInt() - (wasTemplate ? 0 : 1);
        frmSR1* classWindow = frmSR1::instance();
        classWindow->fraStudentFiles->setTitle(qormod::StudentFilesCaption(qormod::QorClass, left));
        classWindow->show();
        // Skips the save question that Exit would ask: saving now could write the deleted report
        // again.
        CloseWindow();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdDelete"), e);
    }
}

void frmSR2::cmdRename_Action()
{
    try {
        if (!qormod::ExitSafe) {
            MessageDialog d;
            d.icon = MessageDialog::Icon::Caution;
            d.title = QStringLiteral("Quorlane - Save Changes First");
            d.message = QStringLiteral("When the Rename is complete, you will be returned to the Student Reports "
                                       "window.\rYou have unsaved changes. Click Cancel then Save Report before "
                                       "re-entering Rename.");
            d.actionCaption = QStringLiteral("Continue");
            d.cancelVisible = true;
            // Continue leaves the window without saving: Return keeps the work.
            d.losesWork = MessageDialog::Loses::OnAction;
            // Cancel and a dismissed dialog both stop the rename. After Continue nothing asks
            // again, as CloseWindow at the end closes without a question.
            if (d.ShowModal(this) != MessageDialog::Button::Action)
                return;
        }
        const int w = qormod::WhichStudent;
        // Copied before the dialog opens, since the entry may hold the new ID afterwards and the
        // old one is needed to find the file.
        const QString oldID = qormod::StudentID(w);
        ShowModal(*frmSR2ARename::instance());
        if (qormod::anons == QStringLiteral("CancelPressed"))
            return;
        refresh = true;
        if (qormod::IDNumberChanged) {
            // An empty text means the file was renamed; StFile must then follow, as it is built
            // from the ID.
            const QString problem = RenameStudentReport(qormod::StFile, oldID, qormod::StudentID(w));
            if (problem.isEmpty()) {
                qormod::StFile = stufile::FileName(qormod::StudentID(w));
            } else {
                // The report keeps its file, so the student keeps the ID that names it.
                qormod::StudentID(w) = oldID;
                // Without these writes the restored ID would stand in memory only. The window
                // still closes afterwards, as after a rename that worked.
                SaveModuleClassList();
                qormod::SaveCList();
                MsgBox(problem);
            }
            // Cleared on both paths, so that a later rename which leaves the ID alone does not try
            // to move the file.
            qormod::IDNumberChanged = false;
        }
        qormod::anons = QStringLiteral("refresh");
        frmSR1::instance()->show();
        CloseWindow();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdRename"), e);
    }
}

void frmSR2::cmdTemplate_Action()
{
    SaveReport();
    // Emptied first, so that for an anon other than 0 or 1 it holds only what the source question
    // put there.
    qormod::Anons2.clear();
    if (!AskNewStudentSource(QStringLiteral("NewStudentFromTemplate")))
        return;
    // The typed and schoolwide sources are named for the new student window too.
    if (qormod::anon == 0)
        qormod::Anons2 = QStringLiteral("Manual");
    else if (qormod::anon == 1)
        qormod::Anons2 = QStringLiteral("Schoolwide");
    // Turned off only once a source is chosen; backing out of the question leaves the window a
    // template's.
    qormod::Tem = false;
    ShowModal(*frmSR1A::instance());
    qormod::anons.clear();
    frmSR1::instance()->show();
    // closing is not set here, so closeEvent passes this on to cmdcancel_Action, which asks about
    // changes still unsaved.
    close();
}
