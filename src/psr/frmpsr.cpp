/*
 * Lets the teacher export a class's PSR data in one of two forms, chosen by qormod::District. The
 * constructor builds the controls for both, and Event_Open fills and shows the ones the district
 * needs. cmdExport_Action resets the run's state, starts the matching export and turns its Outcome
 * into a closed window or a button ready for another try. Both exports pass their text to
 * frmPSRDisplay through the shared qormod::anon and qormod::anons. These must be set before that
 * window opens, and anons must be read back after it closes, before files are written.
 */
#include "psr/frmpsr.h"
#include "platform/designfont.h"
#include "platform/desktop.h"
#include "platform/exceptions.h"
#include "platform/folderitem.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "platform/ui.h"
#include "psr/fenmarkexport.h"
#include "psr/frmpsrdisplay.h"
#include "psr/turboschool.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "studentreport/stufile.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTreeWidget>

using namespace platform;

namespace {

// Frame origins in window coordinates. Children are placed relative to their frame, so their
// window position has the origin taken off: the list at window position 25, 34 lies at 25 - 10 =
// 15, 34 - 14 = 20 inside fraCheckList.
constexpr int kListLeft = 10, kListTop = 14;
constexpr int kEULeft = 245, kEUTop = 186;

const QStringList kSchoolCodes = {"AN", "BE", "BG", "BR", "CC", "CD", "CH", "DG", "DM", "EB", "GB", "GR", "HA", "HE",
                                  "HL", "HQ", "HY", "JA", "LE", "MC", "NG", "PG", "PH", "PW", "RI", "SH", "SP"};

// A row counts as a template when its text contains this word anywhere. Such rows start unticked,
// Select All passes over them, and a tick set by hand is taken back.
const QString kTemplate = QStringLiteral("Template");

void Bevel(QPushButton* b, const QString& caption, int left, int top, int width, int height)
{
    b->setText(caption);
    b->setGeometry(left, top, width, height);
    b->setFont(Helvetica());
    // In a QDialog, Enter presses an auto-default button; switching that off keeps a stray Enter
    // from starting an export or closing the window.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
}

QLabel* Label(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(left, top, width, height);
    // Labels take the smaller system size, so the instructions keep clear of the frames below.
    l->setFont(DesignFont(QStringLiteral("Helvetica"), 11));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// The review window stores "CancelIt", spelled with a different last letter case, so this test
// depends on a comparison that ignores case.
bool IsCancel(const QString& answer) { return SameText(answer, QStringLiteral("CancelIT")); }

QString ClassFolderPath() { return qormod::ClassPath + qormod::SEP + qormod::QorClass; }

// Bounds-checked read: an index below 0 or above ubound() gives an empty string, so a bad student
// number yields blank fields instead of an access outside the array.
QString At(const platform::Array<QString>& a, int i) { return i >= 0 && i <= a.ubound() ? a(i) : QString(); }

} // namespace

frmPSR::frmPSR()
{
    // The dialog is deleted when it closes, so no pointer to it may be kept past accept() or
    // reject().
    setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint without a close-button hint leaves the title bar with no close box; the
    // teacher leaves by Exit, by Escape or by finishing an export.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("Quorlane Export PSR Data"));
    setFixedSize(513, 429);
    setFont(Helvetica());

    cmdCancel = new QPushButton(this);
    Bevel(cmdCancel, QStringLiteral("Exit"), 261, 384, 230, 20);
    cmdExport = new QPushButton(this);
    Bevel(cmdExport, QString(), 261, 361, 230, 20);
    fraCheckList = new QGroupBox(QStringLiteral("Student PSR data to be exported"), this);
    fraCheckList->setGeometry(kListLeft, kListTop, 215, 395);
    lstFiles = new QTreeWidget(fraCheckList);
    lstFiles->setGeometry(25 - kListLeft, 34 - kListTop, 188, 338);
    // The columns are named for a screen reader, the header being hidden.
    lstFiles->setHeaderLabels({QStringLiteral("Tick"), QStringLiteral("Student")});
    lstFiles->setAccessibleName(QStringLiteral("Students"));
    lstFiles->setHeaderHidden(true);
    lstFiles->setRootIsDecorated(false);
    lstFiles->setColumnWidth(0, 20);
    lstFiles->setColumnWidth(1, 146);
    lstFiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstFiles->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdCheckClears(1) = new cmdCheckClear(1, fraCheckList);
    Bevel(cmdCheckClears(1), QStringLiteral("Clear"), 120 - kListLeft, 383 - kListTop, 80, 18);
    cmdCheckClears(0) = new cmdCheckClear(0, fraCheckList);
    Bevel(cmdCheckClears(0), QStringLiteral("Select All"), 33 - kListLeft, 383 - kListTop, 80, 18);
    lblI = Label(this, QString(), 258, 14, 233, 173);
    lblSchoolCode = Label(this, QStringLiteral("Select the correct Fenmark School Code"), 258, 148, 121, 39);
    lblSchoolCode->hide();
    cboSchoolCode = new QComboBox(this);
    cboSchoolCode->setGeometry(377, 151, 79, 26);
    cboSchoolCode->hide();
    ChkFloppy = new QCheckBox(QStringLiteral("Save to Desktop"), this);
    ChkFloppy->setGeometry(268, 339, 187, 20);
    ChkFloppy->hide();
    fraWesthavenEU = new QGroupBox(QStringLiteral("Elementary ungraded designation"), this);
    fraWesthavenEU->setGeometry(kEULeft, kEUTop, 248, 114);
    fraWesthavenEU->hide();
    lblWesthavenEU = Label(fraWesthavenEU,
                           QStringLiteral("Note: Turbo-School expects special Education students to have EU as their "
                                          "grade level."),
                           258 - kEULeft, 209 - kEUTop, 224, 62);
    chkWesthavenEU = new QCheckBox(QStringLiteral("Change student grade levels to EU"), fraWesthavenEU);
    chkWesthavenEU->setGeometry(252 - kEULeft, 273 - kEUTop, 217, 20);
    // Tab in reading order: the students and their buttons, then the column on the right.
    platform::TabOrder({lstFiles, cmdCheckClears(0), cmdCheckClears(1), cboSchoolCode, chkWesthavenEU, ChkFloppy,
                        cmdExport, cmdCancel});

    connect(cmdCancel, &QPushButton::clicked, this, guarded([this] { cmdCancel_Action(); }));
    connect(cmdExport, &QPushButton::clicked, this, guarded([this] { cmdExport_Action(); }));
    // itemChanged fires for changes in either column, but just column 0 holds the tick. The row is
    // looked up from the item because the signal does not carry it.
    connect(lstFiles, &QTreeWidget::itemChanged, this, guarded([this](QTreeWidgetItem* item, int column) {
                if (column == 0)
                    lstFiles_CellAction(lstFiles->indexOfTopLevelItem(item), column);
            }));
    // Each lambda captures its own button and passes on that button's Index, so one handler serves
    // both: 0 selects all, 1 clears.
    for (int i = 0; i <= 1; ++i)
        connect(cmdCheckClears(i), &QPushButton::clicked, this,
                guarded([this, b = cmdCheckClears(i)] { cmdCheckClear_Action(b->Index); }));
    connect(cboSchoolCode, &QComboBox::currentIndexChanged, this, guarded([this] { cboSchoolCode_Change(); }));
    connect(ChkFloppy, &QCheckBox::clicked, this, guarded([this] { ChkFloppy_Action(); }));
    OnWindowKeyDown(this, WindowKeys::Escape);
}

bool frmPSR::Ticked(int row) const
{
    // topLevelItem gives null for a row outside the list, which then counts as not ticked.
    const QTreeWidgetItem* item = lstFiles->topLevelItem(row);
    return item && item->checkState(0) == Qt::Checked;
}

void frmPSR::SetTicked(int row, bool on)
{
    if (QTreeWidgetItem* item = lstFiles->topLevelItem(row)) {
        // Without the blocker, setCheckState would emit itemChanged and re-enter
        // lstFiles_CellAction, which itself calls this method. Callers must therefore bring
        // cmdExport's enabled state up to date themselves.
        const QSignalBlocker quiet(lstFiles);
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
}

// Sets the window up for the district. For Fenmark the tick list gives way to a school code box;
// for the others the list stays and the desktop option appears. Exceptions end here in an error
// message.
void frmPSR::Event_Open()
{
    try {
        // The rows of the class folder window's student list, in its order.
        const QStringList rows = qormod::CListDisplayRows();
        {
            // Filling the rows changes items and would otherwise run lstFiles_CellAction once or
            // more per student, on a half-built list.
            const QSignalBlocker quiet(lstFiles);
            // Row i must stay in step with qormod::MasterList(i + 1), from which the export finds
            // the student, so the list may not be sorted or filtered. QStringList::value gives an
            // empty string if there are fewer rows than students.
            for (int i = 0; i < qormod::StudentCount; ++i) {
                auto* item = new QTreeWidgetItem(lstFiles, {QString(), rows.value(i)});
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                // The tick column has no text of its own, so the student's row text is given as
                // its accessible name for a screen reader.
                item->setData(0, Qt::AccessibleTextRole, rows.value(i));
                item->setCheckState(0, InStr(rows.value(i), kTemplate) > 0 ? Qt::Unchecked : Qt::Checked);
            }
        }
        const QString CR2 = QStringLiteral("\r\r");
        QString instructions;
        if (!SameText(qormod::District, QStringLiteral("fenmark"))) {
            cmdExport->setText(QStringLiteral("Process PSR Data"));
            PSRText.clear();
            instructions = QStringLiteral("1. Insert a formatted floppy disk into the disk drive.") + CR2 +
                           QStringLiteral("2. Check the student(s) whose PSR Data you wish to save to disk.") + CR2 +
                           QStringLiteral("3. Click on Process PSR Data.") + CR2 +
                           QStringLiteral("4. The class data will be processed and displayed before being saved to "
                                          "the floppy disk.");
            ChkFloppy->show();
            if (SameText(qormod::District, QStringLiteral("westhaven")))
                fraWesthavenEU->show();
        } else {
            // The Fenmark export does not look at ticks, so the list and its two buttons are
            // hidden.
            for (int i = 0; i <= 1; ++i)
                cmdCheckClears(i)->hide();
            lblSchoolCode->show();
            cboSchoolCode->show();
            {
                // The box is filled silently, so that cboSchoolCode_Change does not rewrite the
                // button before the stored code has been looked up.
                const QSignalBlocker quiet(cboSchoolCode);
                cboSchoolCode->addItems(kSchoolCodes);
                // Adding items to an empty QComboBox selects the first one. Going back to -1 keeps
                // "AN" from passing as the teacher's choice.
                cboSchoolCode->setCurrentIndex(-1);
            }
            instructions = CR2 + QStringLiteral("The PSRData file for Division ") + qormod::CustomDivision +
                           QStringLiteral(" will be saved in the PSRDataFiles folder inside your Quorlane folder.");
            fraCheckList->hide();
            setWindowTitle(QStringLiteral("Save PSR Data file"));
            // Without a loaded profile the code is empty and the box stays unselected.
            schoolcode = qormod::QorProfile ? qormod::QorProfile->SchoolCode : QString();
            if (!schoolcode.isEmpty()) {
                const QSignalBlocker quiet(cboSchoolCode);
                // A stored code that is not in the list matches no entry, which leaves the index
                // at -1 and the button disabled below.
                for (int r = 0; r < cboSchoolCode->count(); ++r)
                    if (SameText(cboSchoolCode->itemText(r), schoolcode)) {
                        cboSchoolCode->setCurrentIndex(r);
                        break;
                    }
            }
            if (!cboSchoolCode->currentText().isEmpty()) {
                // The caption depends on the term. With code AN and division 5, term 3 gives "Save
                // file: ANTerm3PSRDiv05.txt" and term 2 gives "Save file: ANTerm2Div05.txt"; the
                // "00" format pads the division to two digits.
                cmdExport->setText(QStringLiteral("Save file: ") + cboSchoolCode->currentText() + QStringLiteral("Term") +
                                   qormod::CustomTerm +
                                   (qormod::CustomTerm == QLatin1String("3") ? QStringLiteral("PSRDiv")
                                                                             : QStringLiteral("Div")) +
                                   Format(Val(qormod::CustomDivision), QStringLiteral("00")) + QStringLiteral(".txt"));
            } else {
                cmdExport->setText(QStringLiteral("Save file: "));
                // With no school code there is no file name to build; cboSchoolCode_Change enables
                // the button once a code is picked.
                cmdExport->setEnabled(false);
            }
        }
        // The texts are put together with carriage returns, while a QLabel breaks lines at
        // newlines.
        lblI->setText(instructions.replace(QLatin1Char('\r'), QLatin1Char('\n')));
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": Open"), e);
    }
}

bool frmPSR::Event_KeyDown(const QString& key)
{
    // Character 27 is Escape, which leaves by the same reject() as the Exit button.
    if (key == QChar(27))
        reject();
    return false;
}

void frmPSR::cmdCancel_Action() { reject(); }

// Runs after a tick changed by hand. The template tick is taken back first, so that the scan below
// does not count it when deciding whether anything is left to export.
void frmPSR::lstFiles_CellAction(int row, int /*column*/)
{
    const QTreeWidgetItem* item = lstFiles->topLevelItem(row);
    if (item && InStr(item->text(1), kTemplate) > 0 && Ticked(row)) {
        MsgBox(QStringLiteral("Template files may not be exported."));
        SetTicked(row, false);
    }
    // Starts from disabled and enables at the first ticked row, so unticking the last student
    // switches the export off.
    cmdExport->setEnabled(false);
    for (int r = 0; r < lstFiles->topLevelItemCount(); ++r)
        if (Ticked(r)) {
            cmdExport->setEnabled(true);
            break;
        }
}

void frmPSR::cmdCheckClear_Action(int index)
{
    for (int r = 0; r < lstFiles->topLevelItemCount(); ++r) {
        if (index == 0) {
            // InStr gives 0 when the word is not found, so this lets through the rows that are not
            // templates.
            if (InStr(lstFiles->topLevelItem(r)->text(1), kTemplate) == 0)
                SetTicked(r, true);
        } else {
            SetTicked(r, false);
        }
    }
    // SetTicked emits no change signal, so lstFiles_CellAction does not run here and the button
    // has to be set directly.
    cmdExport->setEnabled(index == 0);
    if (lstFiles->topLevelItemCount() > 0)
        lstFiles->setCurrentItem(lstFiles->topLevelItem(0));
}

void frmPSR::cboSchoolCode_Change()
{
    // An index of -1 leaves the text empty; the caption and the enabled state then stay as they
    // were.
    if (cboSchoolCode->currentText().isEmpty())
        return;
    cmdExport->setEnabled(true);
    cmdExport->setText(QStringLiteral("Save PSRData file: ") + cboSchoolCode->currentText() + QStringLiteral("PSRDiv") +
                       qormod::CustomDivision + QStringLiteral(".txt"));
}

void frmPSR::ChkFloppy_Action()
{
    cmdExport->setText(ChkFloppy->isChecked() ? QStringLiteral("Save to Desktop") : QStringLiteral("Save to Floppy Disk"));
}

// Runs one export from a clean state and acts on how it ended. Saved and Cancelled close the
// window, while Failed keeps it open for another attempt. Outcome::None is the starting value and
// survives if no district matches.
void frmPSR::cmdExport_Action()
{
    // Kept so that a failed run can put back the caption, which the export methods may overwrite.
    const QString caption = cmdExport->text();
    // Each export starts afresh, also after a failed one in the same window.
    CancelIt = KtoKH = OneTimeWarning = blocked = recordsRead = false;
    PSRText.clear();
    DisplayText.clear();
    exportText.clear();
    Outcome outcome = Outcome::None;
    if (SameText(qormod::District, QStringLiteral("westhaven")) || SameText(qormod::District, QStringLiteral("hrna")) ||
        SameText(qormod::District, QStringLiteral("pellow")))
        outcome = SavePSRDataWesthaven();
    else if (SameText(qormod::District, QStringLiteral("fenmark")))
        outcome = SavePSRDataFenmark();
    switch (outcome) {
    case Outcome::Saved:
        cmdExport->setText(QStringLiteral("File Saved"));
        cmdExport->setEnabled(false);
        accept();
        break;
    case Outcome::Cancelled:
        reject();
        break;
    case Outcome::Failed:
        // The export told the teacher why; she may try again (another destination, say).
        if (!blocked) {
            cmdExport->setText(caption);
            cmdExport->setEnabled(true);
        }
        break;
    case Outcome::None:
        MsgBox(QStringLiteral("There is no PSR data export for this district."));
        reject();
        break;
    }
}

// Asks the teacher through frmPSRDisplay. anon picks the choices (2 for primary, 1 for
// intermediate) and anons carries the proposed level in and the answer out. Both are overwritten
// on each call, so the result has to be used or copied before the next window is shown.
QString frmPSR::ConfirmedLevel(const QString& level, bool primary)
{
    qormod::anons = level;
    qormod::anon = primary ? 2 : 1;
    ShowModal(*frmPSRDisplay::instance());
    return IsCancel(qormod::anons) ? QString() : qormod::anons;
}

void frmPSR::Refused(const QString& error) { MsgBox(error); }

// Checks the school name, settles the destination, gathers the records, shows them for review,
// asks about overwriting, then writes. Each step can end the export early, and the writing comes
// last so that those exits leave no export files behind.
frmPSR::Outcome frmPSR::SavePSRDataWesthaven()
{
    try {
        // remote.id goes with every export: a school name it cannot hold stops the export first.
        const psr::TurboRecord remote = psr::RemoteIdText(qormod::CustomYear, qormod::CustomSchool);
        if (!remote.error.isEmpty()) {
            MsgBox(remote.error);
            return Outcome::Failed;
        }
        PSRText.clear();
        FolderItem destination;
        if (ChkFloppy->isChecked()) {
            const QString CR2 = QStringLiteral("\r\r");
            MsgBox(QStringLiteral("You have chosen to save PSR data to your desktop instead of a floppy drive.") + CR2 +
                   QStringLiteral("Quorlane will create a folder called QorPSR on your desktop for these files.") + CR2 +
                   QStringLiteral("You will need to move the contents of this folder onto a floppy disk to be imported "
                                  "into Turbo-School."));
            destination = DesktopFolder().Child(QStringLiteral("QorPSR"));
            // A QorPSR folder left from an earlier export is used again; creation is tried just
            // when it is missing.
            if (!destination.Exists() && !destination.CreateAsFolder()) {
                MsgBox(QStringLiteral("The folder QorPSR could not be created on your desktop."));
                return Outcome::Failed;
            }
        } else {
            destination = SelectFolder(QStringLiteral("Select a destination for this PSR Export"), ProgramFolder(),
                                       QStringLiteral("Quorlane PSR Export: Select Destination"), QStringLiteral("Select"));
            // No folder chosen counts as a cancel, which makes cmdExport_Action close the window.
            if (destination.IsNull())
                return Outcome::Cancelled;
        }
        qormod::tempfloppy = destination.AbsolutePath() + qormod::SEP;

        const bool primary = SameText(qormod::CustomDefault, QStringLiteral("Primary"));
        for (WhichST = 0; WhichST < qormod::StudentCount; ++WhichST) {
            if (!Ticked(WhichST))
                continue;
            // List rows count from 0 but MasterList from 1, so row 0 reads MasterList(1). The
            // second "~" field is the student's index into the parallel Student arrays: an entry
            // "x~12" gives WhichStudent 12.
            qormod::WhichStudent =
                static_cast<int>(Val(NthField(qormod::MasterList(WhichST + 1), QStringLiteral("~"), 2)));
            qormod::Student = At(qormod::StudentFirstname, qormod::WhichStudent) + QLatin1Char(' ') +
                              At(qormod::StudentSurname, qormod::WhichStudent);
            if (primary)
                GetStudentDataPrimary();
            else
                GetStudentDataIntermediate();
            if (CancelIt)
                break;
        }
        if (primary) {
            // The review shows the primary records in full, while the file gets the abbreviated
            // text. For intermediate classes GetStudentDataIntermediate has already built both
            // strings, so nothing is left to do here.
            DisplayText = PSRText;
            exportText = psr::AbbreviatePrimary(PSRText);
            // Told once for the whole class, however many students were changed.
            if (KtoKH) {
                MsgBox(QStringLiteral("Turbo-School expects Kindergarten students to be designated as either KF or KH.") +
                       QStringLiteral("\rThe grade K students in this class have been changed to KH."));
                KtoKH = false;
            }
        }

        // 0 asks frmPSRDisplay for the review page rather than the grade question. After the
        // review anons is tested just for a cancel; what gets written is exportText.
        qormod::anon = 0;
        qormod::anons = DisplayText;
        ShowModal(*frmPSRDisplay::instance());
        if (IsCancel(qormod::anons)) {
            CancelIt = true;
            cmdExport->setText(QStringLiteral("Cancelled"));
            return Outcome::Cancelled;
        }
        // Asked before anything is written, so a refusal leaves the earlier export whole.
        if (destination.Child(QStringLiteral("Rem2Turb.dat")).Exists()) {
            MessageDialog d;
            d.icon = MessageDialog::Icon::Caution;
            d.title = QStringLiteral("Quorlane - PSR File Exists");
            d.message = QStringLiteral("There is already a PSR Export file on this disk.\r\rClick OK to overwrite the "
                                       "existing file.");
            d.actionCaption = QStringLiteral("OK");
            d.cancelVisible = true;
            // Anything but the action button, such as Cancel, leaves the existing files alone.
            if (d.ShowModal(this) != MessageDialog::Button::Action) {
                cmdExport->setText(QStringLiteral("Cancelled"));
                return Outcome::Cancelled;
            }
        }
        try {
            // The wait cursor lives inside the try block, so unwinding destroys it before the
            // handler shows its message.
            const WaitCursor wait;
            psr::SaveTurboSchoolFiles(destination, exportText, remote.text);
        } catch (const std::exception&) {
            MsgBox(QStringLiteral("The file was not saved properly.  Try another disk, or export to the desktop and "
                                  "drag the files to a floppy disk."));
            return Outcome::Failed;
        }
        return Outcome::Saved;
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": SavePSRDataWesthaven"), e);
        return Outcome::Failed;
    }
}

// Adds one primary student's record to PSRText, reading the comments from the student's own file.
// A missing file, empty comments or a refused record leaves just this student out; CancelIt is the
// way this method tells the caller's loop to stop.
void frmPSR::GetStudentDataPrimary()
{
    try {
        const int i = qormod::WhichStudent;
        const QString id = At(qormod::StudentID, i);
        qormod::StFile = stufile::FileName(id);
        // The path is built from the class and file names, so both must pass the check. If either
        // fails, file stays null and the test below reports it like a missing file.
        const FolderItem file = IsSafeFileName(qormod::QorClass) && IsSafeFileName(qormod::StFile)
                                    ? FolderItem(ClassFolderPath()).Child(qormod::StFile)
                                    : FolderItem();
        if (file.IsNull() || !file.Exists() || file.Directory()) {
            MsgBox(QStringLiteral("Cannot locate student file ... Unable to Export PSR data."));
            return;
        }
        const stufile::Report r = stufile::read(ReadFileBytes(file, ClassFileMaxBytes)).report;
        qormod::PSRComment1 = r.psrComment1;
        qormod::PSRComment2 = r.psrComment2;
        qormod::PSRComment3 = r.psrComment3;
        qormod::PSRComment4 = r.psrComment4;
        // The record is made of the first two comments, so a student with neither is passed over
        // without a message, even if the third or fourth is filled.
        if (qormod::PSRComment1.isEmpty() && qormod::PSRComment2.isEmpty())
            return;
        // Kept local until the record is accepted, so a student who is refused or cancelled does
        // not set off the class-wide notice about KH.
        bool kToKH = false;
        QString level = psr::PrimaryGradeLevel(At(qormod::StudentGrade, i), chkWesthavenEU->isChecked(), &kToKH);
        // TurboSchool takes only its own codes: the teacher confirms any other grade.
        if (!psr::AcceptedLevel(level, true)) {
            level = ConfirmedLevel(level, true);
            if (level.isEmpty()) {
                CancelIt = true;
                return;
            }
        }
        const psr::TurboRecord rec = psr::TurboPrimaryRecord({id, At(qormod::StudentSurname, i), level},
                                                             qormod::PSRComment1, qormod::PSRComment2);
        if (!rec.error.isEmpty()) {
            Refused(rec.error);
            return;
        }
        KtoKH = KtoKH || kToKH;
        PSRText += rec.text;
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": GetStudentDataPrimary"), e);
    }
}

void frmPSR::GetStudentDataIntermediate()
{
    try {
        const int i = qormod::WhichStudent;
        const QString id = At(qormod::StudentID, i);
        Currentrecord = 0;
        if (!recordsRead) {
            // Set before the load, so that a failed read is not tried again, with another message,
            // for each further student.
            recordsRead = true;
            LoadRecordDB(ClassFolderPath() + qormod::SEP + QStringLiteral("Grades.rec"));
        }
        // Grade records are keyed by the last eight characters of the student ID: "1234567890" is
        // looked up as "34567890".
        Findstudent(Right(id, 8));
        // Findstudent leaves 0 when there is no match; records count from 1.
        if (Currentrecord < 1)
            return;
        singleRecordDB = qormod::RecordDB(Currentrecord);
        QString level = psr::IntermediateGradeLevel(At(qormod::StudentGrade, i), chkWesthavenEU->isChecked());
        if (!psr::AcceptedLevel(level, false)) {
            level = ConfirmedLevel(level, false);
            if (level.isEmpty()) {
                CancelIt = true;
                return;
            }
            // The confirmed level also replaces the student's grade in the shared class data,
            // which the primary path does not do.
            qormod::StudentGrade(i) = level;
        }
        QList<QPair<QString, QString>> subjects;
        // Slots 1 to 10 pair CustomSubject(s) with FinalGrade(s). A slot whose grade is blank
        // after trimming is left out, so the list may hold fewer than ten subjects.
        for (int s = 1; s <= 10; ++s) {
            const QString grade = RTrim(singleRecordDB.FinalGrade(s));
            if (grade.isEmpty())
                continue;
            bool cut = false;
            const QString name = psr::TurboSubjectName(At(qormod::CustomSubject, s), s, qormod::District, &cut);
            // Just the first shortened subject of an export is announced; later ones are shortened
            // without a message.
            if (cut && !OneTimeWarning) {
                MsgBox(QStringLiteral("Turbo-School will accept subject names up to only 25 characters in length.  The "
                                      "subject ") +
                       Uppercase(At(qormod::CustomSubject, s)) + QStringLiteral(" will be abbreviated to ") + name +
                       QStringLiteral(" in this  PSR export."));
                OneTimeWarning = true;
            }
            subjects.append({name, grade});
        }
        const psr::TurboRecord rec = psr::TurboIntermediateRecord({id, At(qormod::StudentSurname, i), level}, subjects);
        if (!rec.error.isEmpty()) {
            Refused(rec.error);
            return;
        }
        if (rec.text.isEmpty())
            return;
        // PSRText holds the latest student alone, unlike in the primary path, where it collects
        // the class. exportText collects the class for the file, and DisplayText does so for the
        // review with kTurboEnd after each student.
        PSRText = rec.text;
        exportText += rec.text;
        DisplayText += rec.text + psr::kTurboEnd;
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": GetStudentDataIntermediate"), e);
    }
}

// Reads the class's grade records into the shared qormod::RecordDB and sets numrec to its upper
// bound, which is the range Findstudent searches. The class name is checked because the path is
// built from it.
bool frmPSR::LoadRecordDB(const QString& path)
{
    try {
        singleRecordDB = Stugrades();
        const FolderItem file(path);
        if (!IsSafeFileName(qormod::QorClass) || !file.Exists() || file.Directory()) {
            MsgBox(QStringLiteral("Unable to locate Grades file for this class."));
            return false;
        }
        qormod::RecordDB = qormod::ReadGradeRecords(file);
        numrec = qormod::RecordDB.ubound();
        return true;
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": LoadRecordDB"), e);
        return false;
    }
}

// Returns its result in Currentrecord: the index of the first match, or 0 for none. Both limits
// are tested because RecordDB is shared and numrec is just a copy of its bound: with numrec 30 and
// an upper bound of 25 the search stops at 25.
void frmPSR::Findstudent(const QString& gradesID)
{
    Currentrecord = 0;
    for (int i = 1; i <= numrec && i <= qormod::RecordDB.ubound(); ++i)
        if (SameText(qormod::RecordDB(i).GradesID, gradesID)) {
            Currentrecord = i;
            return;
        }
}

// Exports the whole class as one text: builds the two file names, collects the text, shows it for
// review and then saves it. The names are checked before the text is collected, so a bad division
// or term ends the export early.
frmPSR::Outcome frmPSR::SavePSRDataFenmark()
{
    try {
        schoolcode = cboSchoolCode->currentText();
        // The chosen code goes into the profile before the export has succeeded, so it stays there
        // even if the teacher cancels the review.
        if (!schoolcode.isEmpty() && qormod::QorProfile)
            qormod::QorProfile->SchoolCode = schoolcode;
        const QString divisionName =
            psr::FenmarkDivisionFileName(schoolcode, qormod::CustomTerm, qormod::CustomDivision);
        const QString termName = psr::FenmarkTermFileName(schoolcode, qormod::CustomTerm);
        // The division and term come from the class's settings; neither may lead out of the folder.
        if (!IsSafeFileName(divisionName) || !IsSafeFileName(termName)) {
            MsgBox(QStringLiteral("Cannot create PSRdata file"));
            return Outcome::Failed;
        }
        bool corrupted = false;
        {
            // The inner block ends the wait cursor before the review window opens.
            const WaitCursor wait;
            PSRText = psr::FenmarkClassText(&corrupted);
        }
        if (corrupted) {
            // The notice told the teacher the codes must be chosen again before the class's data can be saved.
            blocked = true;
            // This caption replaces the file name and has to stay: with blocked set,
            // cmdExport_Action neither restores the old caption nor enables the button again.
            cmdExport->setText(QStringLiteral("Div ") + qormod::CustomDivision +
                               QStringLiteral(" contains at least one student fine needing revision"));
            cmdExport->setEnabled(false);
            return Outcome::Failed;
        }
        qormod::anon = 0;
        // The text shown and the text saved are the same PSRText here; anons is read back just to
        // see whether the teacher cancelled.
        qormod::anons = PSRText;
        ShowModal(*frmPSRDisplay::instance());
        if (IsCancel(qormod::anons)) {
            CancelIt = true;
            cmdExport->setText(QStringLiteral("Cancelled"));
            return Outcome::Cancelled;
        }
        const WaitCursor wait;
        // A false result keeps the window open, and cmdExport_Action makes the button usable
        // again.
        if (!psr::SaveFenmarkFiles(qormod::QorPath + QStringLiteral("PSRDataFiles"), divisionName, termName, PSRText))
            return Outcome::Failed;
        cmdExport->setText(QStringLiteral("File saved"));
        cmdExport->setEnabled(false);
        return Outcome::Saved;
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": SavePSRDataFenmark"), e);
        return Outcome::Failed;
    }
}
