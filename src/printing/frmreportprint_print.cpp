// The report print window's page buttons, printing and batch runs, closing and switches.
#include "classfolder/frmsr1.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "printing/frmesisattend.h"
#include "printing/frmreportprint.h"
#include "printing/printsettings.h"
#include "printing/reportlayout.h"
#include "printing/reportpages.h"
#include "settings/pagesetup.h"
#include "shared/qormod.h"
#include "studentreport/frmsr2.h"
#include "studentreport/reportloader.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

using platform::SameText;

namespace {

// Turns the window's buttons into previews, single prints and batch runs. Drawing and printing
// both go through DistrictPrint to MakeReport, with mode 0 for the preview and 1 for the printer.
// A batch run goes through the rows either directly or with a confirmation for each student, and
// its reports share one print job that must be closed when the run ends. The caption of
// cmdbutton(4) is part of the state: it decides whether a press starts a run or stops it. Act
// keeps actions from running into each other, and batchcancel carries a stop to the loops.
const QString PrintChecked = QStringLiteral("Print Checked Reports");
const QString StopPrinting = QStringLiteral("STOP Printing");

} // namespace

void frmReportPrint::ShowCatch(const QString& label, const std::exception& e)
{
    qormod::ShowError(windowTitle() + QStringLiteral(": ") + label, e);
}

void frmReportPrint::CheckRecordDB()
{
    try {
        grades.CheckRecordDB();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("CheckReocrdDB"), e);
    }
}

void frmReportPrint::SetChecked(QCheckBox* box, bool value)
{
    box->setChecked(value);
}

// Taken top to bottom, so an index in this list is also the row number in lstFiles.
QList<printing::BatchRow> frmReportPrint::BatchRows() const
{
    QList<printing::BatchRow> rows;
    for (int r = 0; r < lstFiles->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = lstFiles->topLevelItem(r);
        rows.append({item->text(1), item->checkState(0) == Qt::Checked, item->isSelected()});
    }
    return rows;
}

// ---- drawing

void frmReportPrint::DistrictPrint(int mode)
{
    try {
        switch (printing::ChooseGenerator()) {
        case printing::Generator::Generic:
        case printing::Generator::WesthavenPri:
        case printing::Generator::WesthavenInt:
        case printing::Generator::Alderbrook:
        case printing::Generator::TVJ:
        case printing::Generator::Fenmark2:
            MakeReport(mode);
            break;
        case printing::Generator::None: {
            // Preview and print each have their own flag, so that the many redraws do not repeat
            // the message. The print flag is lowered before each print or run.
            bool& told = mode == 1 ? noLayoutPrintTold : noLayoutPreviewTold;
            if (!told) {
                told = true;
                platform::MsgBox(printing::NoLayoutMessage());
            }
            break;
        }
        }
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("DistrictPrint"), e);
    }
}

// Collects the options once, then either lays out the preview and returns, or prints to the batch
// job or to a printer of its own.
void frmReportPrint::MakeReport(int mode)
{
    printing::ReportOptions o;
    o.wf = wf;
    o.logo = qormod::GraphicIncluded;
    o.ignoreCBase = IgnoreCBase;
    o.breakTopic = Breaktopic;
    o.windowTitle = windowTitle();
    // Days go along only if the box is ticked and a lookup succeeded; otherwise the layout gets
    // the option's default.
    if (chkAttendance->isChecked() && attendance.GotAttendance && !attendance.AttNotFound)
        o.attendance = attendance.days;
    o.grades = &grades;
    o.notices = &notices;
    if (mode == 0) {
        const int height = qRound(qormod::PageHeight(*qormod::PageSetup));
        // Element 0 of the class's arrays belongs to no student.
        const qint32 shown = qormod::WhichStudent;
        // Restores the student on each way out, an exception included, since the nobody card moves
        // WhichStudent to 0.
        const auto restore = qScopeGuard([shown] { qormod::WhichStudent = shown; });
        const bool nobody = NobodyShown();
        if (nobody) {
            studentreport::ClearReportData();
            qormod::WhichStudent = 0;
        }
        // The layout before is given up first: it holds the module state it set.
        laidOut.reset();
        // A page height of zero or less is replaced by 792.
        laidOut = std::make_unique<printing::PreviewReport>(o, height > 0 ? height : 792, PictureResolution);
        // The card with nobody on it is laid out whole while nobody is the student; another
        // up to the page shown.
        if (nobody)
            laidOut->Finish();
        else
            laidOut->LayOutTo(page);
        TakePages();
        // The old pictures show the previous layout. Empty ones make ShowPreview draw the page it
        // needs.
        buffer = QList<QImage>(pages);
        // A report that became shorter shows its last page.
        page = qBound(1, page, qMax(1, pages));
        ShowPreview();
        return;
    }
    // The print dialog comes at once. Then the preview's layout, which holds module state
    // between its steps, is given up (the preview is laid out again after the print), and the
    // page label counts the card's pages as the print lays them out, then shows what it showed.
    const auto endPreviewLayout = [this] {
        // A layout that is fully counted stays. Once an unfinished one is gone, PagesCounted
        // answers true, so a pending LayoutStep does nothing.
        if (!PagesCounted())
            laidOut.reset();
    };
    const auto restoreLabel = qScopeGuard([this, shown = lblPageNo->text()] { lblPageNo->setText(shown); });
    const auto told = [this, spoken = QElapsedTimer()](qint32 laid) mutable {
        const QString text = printing::CountingPages(laid).text;
        lblPageNo->setText(text);
        // Painted at once, because no event loop runs while the report is being laid out for
        // print.
        lblPageNo->repaint();
        // The first count is announced straight away, later ones at most once a second, while the
        // label follows each call.
        if (!spoken.isValid() || spoken.elapsed() >= 1000) {
            spoken.start();
            platform::Announce(this, text);
        }
    };
    if (batchRunning) {
        if (!batchJob) {
            // The first report of a run opens the printer and later ones reuse it. The dialog
            // comes only if Shift is down and Control was not held at the button press.
            batchPrinter = NewPrinter(IgnoreCBaseTemp ? false : platform::Keyboard::AsyncShiftKey());
            if (!batchPrinter) {
                // Without a printer the run cannot go on; the callers read this flag and end it.
                batchcancel = true;
                return;
            }
            batchJob = std::make_unique<printing::PrintJob>(*batchPrinter);
        }
        endPreviewLayout();
        batchJob->AddReport(o, told);
        // A card that failed part way ends the run: the job takes nothing more.
        if (batchJob->Failed())
            batchcancel = true;
        return;
    }
    const std::unique_ptr<QPrinter> printer = NewPrinter(platform::Keyboard::AsyncShiftKey());
    if (!printer)
        return;
    endPreviewLayout();
    printing::PrintJob job(*printer);
    if (!job.IsOpen()) {
        platform::MsgBox(QStringLiteral("The report could not be printed: the printer could not be opened."));
        return;
    }
    job.AddReport(o, told);
}

std::unique_ptr<QPrinter> frmReportPrint::NewPrinter(bool ask)
{
    return platform::OpenPrinter(*qormod::PageSetup, ask,
                                 batch ? QStringLiteral("Reports ") + qormod::QorClass
                                       : QStringLiteral("Report ") + qormod::Student);
}

// The job's state is read before the job is destroyed, and the job goes before the printer it was
// built on. If no report was ever sent there is no job and no message.
void frmReportPrint::FinishBatchJob()
{
    const bool failed = batchJob && !batchJob->IsOpen();
    batchJob.reset();
    batchPrinter.reset();
    if (failed)
        platform::MsgBox(QStringLiteral("The reports could not be printed: the printer could not be opened."));
}

// While pages are still being laid out the total is unknown, so the label and the two page buttons
// follow the counting form.
void frmReportPrint::PgNo()
{
    try {
        const printing::PageCounter c =
            PagesCounted() ? printing::CountPages(page, pages) : printing::CountingPages(page);
        lblPageNo->setText(c.text);
        cmdbutton(0)->setEnabled(c.previous);
        cmdbutton(1)->setEnabled(c.next);
        if (c.pellowWarning)
            platform::MsgBox(printing::PellowWarningText());
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("PgNo"), e);
    }
}

void frmReportPrint::PrStudentName()
{
    lblStudent->setText(qormod::Student);
}

// ---- turns

void frmReportPrint::Act(std::function<void()> action)
{
    // An action runs at once or is queued. The loop level tells a call made by the running action
    // itself from one that arrives through a dialog's own event loop: if the turn began at level
    // 1, a call at level 1 runs nested and one at level 2 waits.
    const int level = QThread::currentThread()->loopLevel();
    // processEvents does not raise the loop level, so DirectRun marks that time with eventsLetIn.
    if (turns > 0 && (eventsLetIn || level > turnLevel)) {
        waiting.append(std::move(action));
        return;
    }
    if (turns++ == 0)
        turnLevel = level;
    // Runs even if the action throws, so turns cannot stay raised. The queue is taken up from the
    // event loop, after the current handler has returned.
    const auto over = qScopeGuard([this] {
        if (--turns == 0 && (closeWaiting || !waiting.isEmpty()))
            QTimer::singleShot(0, this, platform::guarded([this] { TakeTurns(); }));
    });
    action();
}

// A waiting close takes precedence and drops the queued actions. Otherwise they run in the order
// they came, as long as no turn is under way.
void frmReportPrint::TakeTurns()
{
    if (closeWaiting) {
        closeWaiting = false;
        waiting.clear();
        close();
        return;
    }
    while (turns == 0 && !waiting.isEmpty())
        Act(waiting.takeFirst());
}

// ---- page buttons and printing

void frmReportPrint::cmdbutton_Press(int index)
{
    // The stop must not go through Act: the run is itself a turn, so the press would wait until
    // there was nothing left to stop.
    if (index == 4 && batchRunning && SameText(cmdbutton(4)->text(), StopPrinting)) {
        batchcancel = true;
        return;
    }
    Act([this, index] { cmdbutton_Action(index); });
}

void frmReportPrint::cmdbutton_Action(int index)
{
    // Control is read at the press and kept, because a run uses it later, when the key may be up
    // again.
    IgnoreCBaseTemp = platform::Keyboard::AsyncControlKey();
    try {
        switch (index) {
        case 0:
            page = qMax(page - 1, 1);
            ShowPreview();
            PgNo();
            break;
        case 1:
            // On the last page laid out so far, one more is tried. On page 3 of 3 the layout goes
            // to 4; if the report ends at 3, the minimum below keeps page 3.
            if (!PagesCounted() && page >= pages) {
                laidOut->LayOutTo(page + 1);
                TakePages();
            }
            page = qMin(page + 1, pages);
            ShowPreview();
            PgNo();
            break;
        case 4:
            // The preview is drawn again after printing, because the print may have given up its
            // layout.
            if (!batch) {
                noLayoutPrintTold = false;
                DistrictPrint(1);
                QApplication::restoreOverrideCursor();
                DistrictPrint(0);
                PgNo();
            } else if (SameText(cmdbutton(4)->text(), PrintChecked)) {
                if (confirmprint)
                    StartConfirmedRun();
                else
                    DirectRun();
            } else if (SameText(cmdbutton(4)->text(), StopPrinting)) {
                batchcancel = true;
            }
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdbutton"), e);
        // A failed run leaves the window ready for the next one.
        if (batchRunning) {
            // chkConfirm is disabled during a run, so confirmprint still tells which kind failed.
            if (confirmprint)
                EndConfirmedRun();
            else
                EndDirectRun();
        }
    }
}

void frmReportPrint::UseStudentSettings()
{
    qormod::INIdex = printing::FindReportEntry(qormod::StudentID(qormod::WhichStudent));
    printing::UseStudentFont(removeblanks);
}

// Returns true only for a student whose data was loaded; just then are the settings entry and font
// switched. A deleted student is also remembered for Event_Close.
bool frmReportPrint::LoadBatchRow(int row)
{
    printing::SelectBatchStudent(row);
    PrStudentName();
    const printing::StudentData data =
        printing::GetStudentData(IgnoreCBase, windowTitle() + QStringLiteral(": GetStudentData"));
    if (data == printing::StudentData::Deleted)
        studentRemoved = true;
    if (data != printing::StudentData::Loaded)
        return false;
    UseStudentSettings();
    return true;
}

// Passes over rows that cannot be loaded. whichst is the row number plus one, so it serves as the
// next starting point: after row 2 it is 3, and the search goes on at row 3. With nothing left the
// name is cleared and the result is -1.
int frmReportPrint::LoadNextBatchRow(int from)
{
    for (int row = printing::NextBatchRow(BatchRows(), from); row >= 0;
         row = printing::NextBatchRow(BatchRows(), row + 1)) {
        whichst = row + 1;
        if (LoadBatchRow(row))
            return row;
    }
    qormod::Student.clear();
    return -1;
}

void frmReportPrint::DirectRun()
{
    batchcancel = false;
    noLayoutPrintTold = false;
    // Makes MakeReport use the shared job, so it is set before the first row prints.
    batchRunning = true;
    cmdbutton(4)->setText(StopPrinting);
    chkConfirm->setEnabled(false);
    for (int row = 0; row < lstFiles->topLevelItemCount(); ++row) {
        whichst = row + 1;
        if (batchcancel)
            break;
        // The rows are read afresh each time, so a change made while events were let in counts for
        // rows still to come.
        if (printing::TakesPart(BatchRows().at(row)) && LoadBatchRow(row)) {
            // Cleared before and after each student, so that one student's days cannot reach the
            // next card.
            attendance.Clear();
            GatherAttendance();
            DistrictPrint(1);
            attendance.Clear();
        }
        // A press of "STOP Printing" is seen before the next row; whatever else is asked
        // waits for the run's end.
        eventsLetIn = true;
        QCoreApplication::processEvents();
        eventsLetIn = false;
    }
    EndDirectRun();
}

// Also called after an exception, so it puts back all the controls a run changes and closes the
// job, whether or not a report was printed.
void frmReportPrint::EndDirectRun()
{
    batchRunning = false;
    FinishBatchJob();
    cmdbutton(4)->setText(PrintChecked);
    cmdbutton(4)->show();
    chkConfirm->show();
    chkConfirm->setEnabled(true);
    cmdConfirm(2)->hide();
    QApplication::restoreOverrideCursor();
    lblStudent->hide();
}

// Loads the first student and shows the preview without printing. From here each press of a
// cmdConfirm button moves the run on.
void frmReportPrint::StartConfirmedRun()
{
    IgnoreCBase = IgnoreCBaseTemp;
    chkConfirm->setEnabled(false);
    batchcancel = false;
    noLayoutPrintTold = false;
    chkConfirm->hide();
    lblStudent->show();
    for (int i = 0; i <= 2; ++i) {
        cmdConfirm(i)->setEnabled(true);
        cmdConfirm(i)->show();
    }
    cmdbutton(4)->hide();
    cmdbutton(4)->setText(StopPrinting);
    batchRunning = true;
    // No row takes part, or none could be loaded: the run is closed again before anything is
    // drawn.
    if (LoadNextBatchRow(0) < 0) {
        EndConfirmedRun();
        return;
    }
    chkRemBlanks->setEnabled(true);
    cmdReportFont->setEnabled(true);
    ShowStudentFont();
    chkRemBlanks->setChecked(qormod::TempReportBlanks);
    attendance.Clear();
    GatherAttendance();
    DistrictPrint(0);
    PgNo();
}

// Button 0 prints the student shown and goes on, button 1 goes on without printing, and the other
// one ends the run.
void frmReportPrint::cmdConfirm_Action(int index)
{
    setCursor(Qt::WaitCursor);
    switch (index) {
    case 0:
        DistrictPrint(1);
        // Dropped only after the print, which still needs the days, and before the next student is
        // loaded.
        attendance.Clear();
        GetNextStudent();
        break;
    case 1:
        attendance.Clear();
        GetNextStudent();
        break;
    default:
        EndConfirmedRun();
        qormod::Student.clear();
        break;
    }
    // Set when the printer was refused or the job failed during the print above.
    if (batchcancel)
        EndConfirmedRun();
    UseStudentSettings();
    ShowStudentFont();
    chkRemBlanks->setChecked(qormod::TempReportBlanks);
    GatherAttendance();
    DistrictPrint(0);
    PgNo();
    unsetCursor();
}

void frmReportPrint::GetNextStudent()
{
    try {
        if (LoadNextBatchRow(whichst) >= 0)
            return;
        // Stands past the last row, so a further search from here finds nothing.
        whichst = lstFiles->topLevelItemCount();
        EndConfirmedRun();
        lblStudent->clear();
        qormod::Student.clear();
        printing::ClearReportData();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("GetNextStudent.  There is a problem with batch print mode ... Use single print "
                                 "instead."),
                  e);
    }
}

// Can be called twice in one ending: the second time there is no job left, so FinishBatchJob shows
// no message, and the controls are simply set the same way again.
void frmReportPrint::EndConfirmedRun()
{
    batchRunning = false;
    FinishBatchJob();
    lblStudent->hide();
    chkConfirm->setEnabled(true);
    chkConfirm->show();
    cmdbutton(4)->setText(PrintChecked);
    cmdbutton(4)->show();
    for (int i = 0; i <= 2; ++i) {
        cmdConfirm(i)->setEnabled(false);
        cmdConfirm(i)->hide();
    }
}

void frmReportPrint::chkConfirm_Action()
{
    if (firsttime)
        return;
    confirmprint = chkConfirm->isChecked();
    for (int i = 0; i <= 2; ++i) {
        cmdConfirm(i)->setVisible(confirmprint);
        // The buttons may be seen before a run but are enabled only by StartConfirmedRun.
        cmdConfirm(i)->setEnabled(false);
    }
}

// Index 1 unticks all rows; another index ticks them, leaving template rows as they are. Signals
// are blocked so that the list does not report each row.
void frmReportPrint::cmdCheckClear_Action(int index)
{
    const QSignalBlocker blocker(lstFiles);
    for (int r = 0; r < lstFiles->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = lstFiles->topLevelItem(r);
        if (index == 1)
            item->setCheckState(0, Qt::Unchecked);
        else if (!printing::IsTemplateRow(item->text(1)))
            item->setCheckState(0, Qt::Checked);
    }
}

void frmReportPrint::lstFiles_CellAction(int row, int)
{
    if (guardingTemplates || row < 0)
        return;
    QTreeWidgetItem* item = lstFiles->topLevelItem(row);
    if (!printing::IsTemplateRow(item->text(1)) || item->checkState(0) != Qt::Checked)
        return;
    // Keeps the message box and the unticking below from starting this check again.
    guardingTemplates = true;
    platform::MsgBox(QStringLiteral("Template files may not be printed."));
    item->setCheckState(0, Qt::Unchecked);
    guardingTemplates = false;
}

void frmReportPrint::lstFiles_Change()
{
    const QList<QTreeWidgetItem*> selected = lstFiles->selectedItems();
    if (!selected.isEmpty())
        lstFiles_CellAction(lstFiles->indexOfTopLevelItem(selected.first()), 0);
}

// ---- attendance

bool frmReportPrint::NobodyShown() const
{
    // Only a batch can have nobody: before its first student is loaded, or after its rows have run
    // out.
    return batch && qormod::Student.isEmpty();
}

void frmReportPrint::GatherAttendance()
{
    if (NobodyShown())
        return;
    // Looked up before drawing: the lookup may ask the teacher, which no drawing may do.
    switch (printing::ChooseGenerator()) {
    case printing::Generator::WesthavenInt:
    case printing::Generator::WesthavenPri:
    case printing::Generator::TVJ:
    case printing::Generator::Fenmark2:
        // After a lookup that found nothing, AttNotFound holds back another one until it is
        // lowered.
        if (chkAttendance->isChecked() && !attendance.AttNotFound) {
            attendance.window.batch = batch;
            attendance.window.chooseRecord = [] { return frmeSISAttend::Choose(); };
            attendance.window.setAttendanceBox = [this](bool on) {
                // Without the block, setting the box here could start chkAttendance_Action and
                // with it a second lookup.
                const QSignalBlocker blocker(chkAttendance);
                chkAttendance->setChecked(on);
            };
            attendance.GetAttendance(windowTitle() + QStringLiteral(": GetAttendance"));
        }
        break;
    default:
        break;
    }
}

// ---- closing and display switches

void frmReportPrint::cmdExit_Action()
{
    unsetCursor();
    if (batch) {
        if (frmSR2::exists())
            frmSR2::instance()->close();
        frmSR1::instance()->show();
        frmSR1::instance()->raise();
    }
    // The clean-up comes first, while the window is whole. Deletion is left to the event loop,
    // because this handler is still running inside the object.
    Event_Close();
    forget(this);
    done(QDialog::Accepted);
    deleteLater();
}

// Escape acts as a click on the exit button. The result is false for every key.
bool frmReportPrint::Event_KeyDown(const QString& key)
{
    if (key == QString(QChar(27)))
        cmdExit->click();
    return false;
}

void frmReportPrint::Event_Close()
{
    if (studentRemoved) {
        studentRemoved = false;
        // Written here, at the very end, because dialogs opened earlier clear or reuse the same
        // variable.
        qormod::anons = QStringLiteral("refresh");
    }
    // A direct run still printing stops with the window, and so does a layout not yet done;
    // what waited for its turn is dropped.
    batchcancel = true;
    waiting.clear();
    layoutSteps->stop();
    laidOut.reset();
    QApplication::restoreOverrideCursor();
    unsetCursor();
}

void frmReportPrint::cboBreak_Change()
{
    if (firsttime)
        return;
    Breaktopic = cboBreak->currentText();
    DistrictPrint(0);
    PgNo();
}

void frmReportPrint::chkHideGrades_Action()
{
    if (firsttime)
        return;
    DistrictPrint(0);
    PgNo();
}

// A Shift click in this district first lets the teacher tie an attendance record, and a tied one
// leaves the box ticked. The redraw then follows as for a plain click.
void frmReportPrint::chkAttendance_Action()
{
    if (platform::Keyboard::AsyncShiftKey() && SameText(qormod::District, QStringLiteral("westhaven"))
        && qormod::eSISAttendance) {
        // Tells the dialog what it is opened for, and is cleared afterwards so that no later
        // reader takes it for an answer.
        qormod::anons = QStringLiteral("picstudent");
        const bool tied = frmeSISAttend::Choose();
        qormod::anons.clear();
        if (tied) {
            // Looked up again with the record just tied (unless this student's figures are in).
            attendance.AttNotFound = false;
            chkAttendance->setChecked(true);
        }
    }
    if (!firsttime) {
        GatherAttendance();
        DistrictPrint(0);
        PgNo();
    }
}
