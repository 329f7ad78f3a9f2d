// The class folder window's student files panel: opening a student's report and the
// class-wide student actions.
#include "app/frmstart.h"
#include "classfolder/frmrevwarning.h"
#include "classfolder/frmrevwarning2.h"
#include "classfolder/frmsr1a.h"
#include "classfolder/frmsr1.h"
#include "classfolder/frmtem1.h"
#include "classfolder/psrbutton.h"
#include "commentbase/frmbtchi.h"
#include "platform/keyboard.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "printing/frmcustom.h"
#include "psr/frmcopyterm1psr.h"
#include "psr/frmpsr.h"
#include "printing/frmreportprint.h"
#include "settings/qorini.h"
#include "shared/inputbox.h"
#include "printing/reportlayout.h"
#include "shared/qormod.h"
#include "studentreport/frmsr2.h"
#include "studentreport/reportloader.h"
#include "text/frmsr12_edtext.h"
#include <QListWidget>
#include <QSignalBlocker>
#include <optional>

using namespace platform;
using namespace studentreport;

// Turns the picked row into a student number and then either prints that student's report at once,
// when Control is held, or loads it and lets the load outcome decide which window comes next.
void frmSR1::lstFiles_Change()
{
    qormod::badtopicsfound = 0;
    // Decided at the pick: Control held then, not at some earlier change of the list.
    const bool direct = Keyboard::AsyncControlKey();
    const int row = lstFiles->currentRow();
    // The current row is -1 when the list has no current item, so nothing is looked up for it.
    if (row < 0 || lstFiles->selectedItems().isEmpty())
        return;
    try {
        qormod::Tem = InStr(lstFiles->item(row)->text(), QStringLiteral("Template")) > 0;
        // List rows count from 0 and MasterList from 1, so row 0 reads entry 1. The number is the
        // entry's second field between tildes: an entry of the form "x~7" gives 7.
        const int index = static_cast<int>(Val(NthField(qormod::MasterList(row + 1), QStringLiteral("~"), 2)));
        if (direct) {
            // Tested before the current student changes, so a layout that is not ready leaves
            // everything as it was.
            if (!printing::LayoutReady())
                return;
            SetCurrentStudent(index);
            // DirectToPrint covers just the time the modal print window is up. The same window
            // serves cmdBtchPrint_Action, which sets anon to 1 instead of 2.
            DirectToPrint = true;
            qormod::anon = 2;
            ShowModal(*frmReportPrint::instance());
            DirectToPrint = false;
            return;
        }
        // Held in an optional so that the wait cursor can end before the switch, where the teacher
        // may be asked something or another window appears.
        std::optional<WaitCursor> wait(std::in_place);
        const LoadOutcome outcome = LoadStudent(index, LoadWarnings{ShowRevisionWarning, ShowUnsupportedTopicWarning},
                                                windowTitle() + QStringLiteral(": lstFiles"));
        wait.reset();
        switch (outcome) {
        case LoadOutcome::Loaded:
            qormod::ExitSafe = true;
            // The report window is shown before this one hides, so that one of them stays on the
            // screen.
            frmSR2::instance()->show();
            hide();
            break;
        case LoadOutcome::ReportMissing:
        case LoadOutcome::CommentBaseMissing:
            // The class is read again only when OfferRemoval answers true; otherwise the list
            // stays as it is.
            if (OfferRemoval(outcome))
                ListFolders();
            break;
        case LoadOutcome::RevisionCancelled:
            frmstart::instance()->show();
            close();
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("lstFiles"), e);
    }
}

void frmSR1::lstFiles_Delete()
{
    const int row = lstFiles->currentRow();
    if (row < 0)
        return;
    try {
        const int index = static_cast<int>(Val(NthField(qormod::MasterList(row + 1), QStringLiteral("~"), 2)));
        if (!DeleteStudentFile(index, this))
            return;
        ListFolders();
        // The list stays where the student stood, on the next one.
        if (lstFiles->count() > 0) {
            // Moving the current row would otherwise signal a change, and lstFiles_Change opens
            // whatever row it finds picked.
            const QSignalBlocker quiet(lstFiles);
            // With five students, deleting the last (row 4) leaves four and moves to row 3;
            // deleting row 1 stays on row 1, now the next student.
            lstFiles->setCurrentRow(qMin(row, lstFiles->count() - 1));
        }
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("lstFiles"), e);
    }
}

void frmSR1::cmdNewStudent_Action()
{
    // With Tem false, frmSR1A's cmdNew_Click goes to its student frames and not to the template
    // ones.
    qormod::Tem = false;
    if (!AskNewStudentSource(QStringLiteral("NewStudentOnly")))
        return;
    ShowModal(*frmSR1A::instance());
    fraStudentFiles->setTitle(qormod::StudentFilesCaption(qormod::QorClass, qormod::countnames().toInt()));
}

void frmSR1::cmdTemplate_Action()
{
    try {
        qormod::Tem = true;
        // frmSR1A takes its mode from anons. Left empty, it matches none of the new student modes,
        // so Event_Open reaches its template branch.
        qormod::anons.clear();
        ShowModal(*frmSR1A::instance());
        ListFolders();
        qormod::Tem = false;
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdTemplate"), e);
    }
}

void frmSR1::cmdBatchImport_Action()
{
    if (qormod::StudentCount == 0) {
        MsgBox(QStringLiteral("Batch import not possible - There are no students in this class."));
        return;
    }
    qormod::anon = 1;
    ShowModal(*frmBtchI::instance());
}

void frmSR1::cmdHeaderEdit_Action()
{
    try {
        // The button's own caption tells which job it has, so changing that caption text anywhere
        // means changing this comparison too.
        if (SameText(cmdHeaderEdit->text(), QStringLiteral("Edit Custom Report Data"))) {
            ShowModal(*frmCustom::instance());
            CheckPSRbuttonText();
            return;
        }
        qormod::EdTextType = 1;
        ShowModal(*frmSR12_EdText::instance());
        const FolderItem folder = ClassFolder();
        const FolderItem heading = folder.IsNull() ? FolderItem() : folder.Child(QStringLiteral("Heading.txt"));
        // The asterisk marks a heading with text in it. A length of 5 or less counts as none: 5
        // shows the plain caption, 6 the marked one.
        cmdHeaderEdit->setText(!heading.IsNull() && heading.Exists() && heading.Length() > 5
                                   ? QStringLiteral("* Edit the Report Heading Text")
                                   : QStringLiteral("Edit the Report Heading Text"));
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdHeaderEdit"), e);
    }
}

void frmSR1::cmdBtchPrint_Action()
{
    try {
        if (!printing::LayoutReady())
            return;
        qormod::anon = 1;
        if (SameText(qormod::District, QStringLiteral("pemra"))) {
            ReadHeading();
            qormod::anons = qormod::ShowInputBox(
                QStringLiteral("\rPlease enter the date these reports will be sent home:"), qormod::HeaderText);
            // An empty answer stops here, before the heading is replaced or the print window
            // opens.
            if (qormod::anons.isEmpty())
                return;
            qormod::HeaderText = qormod::anons;
            WriteHeading(qormod::anons);
        }
        ShowModal(*frmReportPrint::instance());
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdBtchPrint"), e);
    }
}

void frmSR1::OptFlip_Action(int index)
{
    try {
        qormod::QorProfile->ClassListDisplay = index == 0 ? QStringLiteral("Lastname") : QStringLiteral("Firstname");
        // The list is rebuilt and the settings are saved only with a class open; without one the
        // choice just stays in QorProfile.
        if (!qormod::DefaultClass.isEmpty()) {
            ShowStudentList();
            qormod::QoriniSaveItems();
        }
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("OptFlip"), e);
    }
}

void frmSR1::chkSortByGrades_Action()
{
    qormod::SplitGrades = chkSortByGrades->isChecked();
    if (!qormod::DefaultClass.isEmpty())
        ShowStudentList();
    qormod::QorProfile->SplitGradesDisplay = qormod::SplitGrades;
    qormod::QoriniSaveItems();
}

void frmSR1::cmdExportPSR_Action() { ShowModal(*frmPSR::instance()); }

void frmSR1::cmdGetT1PSR_Action()
{
    ShowModal(*frmCopyTerm1PSR::instance());
    // A completed copy hides this button.
    if (qormod::anon == 88)
        cmdGetT1PSR->setVisible(false);
}

void frmSR1::ShowStudentList()
{
    // MakeCListDisplay hands the finished rows to this function, which clears the old ones first
    // so that no student appears twice. A split list enables the grades box; an unsplit one leaves
    // its state alone.
    qormod::MakeCListDisplay([this](const QStringList& rows, bool split) {
        lstFiles->clear();
        if (split)
            chkSortByGrades->setEnabled(true);
        lstFiles->addItems(rows);
    });
    // Students added to a class entered empty make the class-wide actions possible at once.
    if (cmdNewStudent->isEnabled()) {
        cmdBatchImport->setEnabled(qormod::StudentCount >= 1);
        cmdBtchPrint->setEnabled(qormod::StudentCount >= 1);
    }
}

void frmSR1::CheckPSRbuttonText()
{
    // The button's present caption and state go in and the new ones come back, so the choice
    // itself is made without touching the control.
    const PSRExportButton b = PSRExportButtonFor({cmdExportPSR->text(), cmdExportPSR->isEnabled()});
    cmdExportPSR->setText(b.caption);
    cmdExportPSR->setEnabled(b.enabled);
}
