/*
 * Runs the student reports window: it lists the class folders of a data folder, enters the class
 * picked and starts work on it from the buttons. A data folder chosen leads to popPath_Change and
 * GetClasses; a class chosen leads through lstFolders_Change, which first starts the backup of the
 * class left, to EnterClass and ListFolders, which load the class list and enable the controls.
 * The open class is held in qormod, chiefly in ClassPath, QorClass and StudentCount, and other
 * windows exchange values with this one through anon and anons. Renaming, deleting, receiving and
 * importing wait for running backups through AfterBackups.
 */
#include "classfolder/frmsr1.h"
#include "services/email/frmsendemail.h"
#include "classfolder/datafolderrows.h"
#include "platform/designfont.h"
#include "platform/fitlabel.h"
#include "platform/window.h"
#include "app/frmfenmarkpsrwarning.h"
#include "app/frmstart.h"
#include "app/menubars.h"
#include "app/pictures.h"
#include "classfolder/backupprogress.h"
#include "classfolder/classarchive.h"
#include "classfolder/classbackup.h"
#include "classfolder/classdefaults.h"
#include "classfolder/clist.h"
#include "classfolder/frmemailedclassduplicatenames.h"
#include "classfolder/frmexportclass.h"
#include "classfolder/frmimex.h"
#include "classfolder/straystudents.h"
#include "classfolder/frmclone.h"
#include "classfolder/frmcloneintro.h"
#include "classfolder/frmnewclassfrommaster.h"
#include "classfolder/frmnewclassoptions.h"
#include "classfolder/frmnewfolderfrommastermultidiv.h"
#include "classfolder/newclass.h"
#include "classfolder/v3class.h"
#include "classfolder/frmnewclone.h"
#include "classfolder/frmupdate.h"
#include "commentbase/frmcb1bexport.h"
#include "commentbase/frmcb1bimport.h"
#include "classfolder/hiddenlist.h"
#include "platform/guarded.h"
#include "platform/anchors.h"
#include "platform/keyboard.h"
#include "platform/shell.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "platform/ui.h"
#include <QPointer>
#include <QProgressBar>
#include "printing/frmcustom.h"
#include "settings/customprefs.h"
#include "settings/frmpw.h"
#include "settings/frmpword.h"
#include "settings/reportsettings.h"
#include "settings/settingsfiles.h"
#include "shared/frmnewname.h"
#include "shared/qormod.h"
#include "printing/classlist/frmprintclass.h"
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <optional>

using namespace platform;

namespace {

// Also begins the headings that ShowCatch builds, so an error names the window it came from.
const QString kSr1Title = QStringLiteral("Quorlane - Student Reports");

// The position counts from the parent's corner, so a child of a group box needs its window
// position less the corner of the box, as CreateControls does with px, py and fx, fy. The widget
// is given back in its own type, so that making and placing it fit in one expression.
template <typename W>
W* Place(W* w, int left, int top, int width, int height, int size)
{
    w->setGeometry(left, top, width, height);
    w->setFont(DesignFont(QStringLiteral("Helvetica"), size));
    return w;
}

// A bevel button: never the default, never takes the focus when clicked (Tab gives it).
QPushButton* Button(QWidget* parent, const QString& caption, int left, int top, int width, int height, int size)
{
    auto* b = Place(new QPushButton(caption, parent), left, top, width, height, size);
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// Single selection lets lstFolders_Change take the first selected row as the whole choice.
QListWidget* List(QWidget* parent, int left, int top, int width, int height, int size)
{
    auto* l = Place(new QListWidget(parent), left, top, width, height, size);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return l;
}

// A style of larger controls (Adwaita) leaves the caption of a 20-pixel button too little room,
// setting it on the button's foot: each row of buttons, given from the bottom up, grows to fit
// its captions, standing on the row below as designed, and the list above gives up the room.
void FitButtonRows(QListWidget* above, const QList<QList<QPushButton*>>& rowsUp)
{
    // The last entry is the top row, and its designed top is kept to work out afterwards how far
    // the stack has grown. There must be at least one row, and no row may be empty, since first
    // and last are read without a test.
    const int designTop = rowsUp.last().first()->y();
    // QRect::bottom is the last pixel row inside the button, hence the 1: the export button at y
    // 515 with height 20 gives 534, and the stack stands on 535.
    int bottom = rowsUp.first().first()->geometry().bottom() + 1;
    for (const QList<QPushButton*>& row : rowsUp) {
        // One height for the whole row, that of its tallest caption, so that New Student and New
        // Template stay level with each other.
        int height = 0;
        for (QPushButton* b : row)
            height = std::max(height, platform::TextFittingSize(b).height());
        bottom -= height;
        for (QPushButton* b : row)
            b->setGeometry(b->x(), bottom, b->width(), height);
    }
    // With five rows designed 20 pixels high the top row is at 435. If each needs 26, bottom ends
    // at 535 - 130 = 405 and the list loses 30 pixels. If each needs 20, the difference is 0 and
    // the list keeps its height.
    above->resize(above->width(), above->height() - (designTop - bottom));
}

void SetBold(QLabel* label, bool bold)
{
    // The label's font cannot be changed in place, so a copy is altered and set back; family and
    // size stay as Place gave them.
    QFont f = label->font();
    f.setBold(bold);
    label->setFont(f);
}

// The open class's folder, or a null item when no usable class name is held.
FolderItem OpenClassFolder()
{
    // QorClass is shared with other windows and is emptied when no class is open, so the name is
    // checked on each call and not only at the pick. Renaming, deleting, e-mailing and backing up
    // test the result with IsNull before they touch anything.
    if (qormod::ClassPath.isEmpty() || !IsSafeFileName(qormod::QorClass))
        return FolderItem();
    return FolderItem(qormod::ClassPath).Child(qormod::QorClass);
}

// A data root's path with its separator at the end.
QString RootPath(const FolderItem& root)
{
    // cmdSelectPath1_Action appends Classes straight to the result, so one separator must stand at
    // the end. It is added only when missing, because the root of a file system already ends with
    // one and would get a second.
    const QString p = root.AbsolutePath();
    return p.endsWith(qormod::SEP) ? p : p + qormod::SEP;
}

} // namespace

frmSR1::frmSR1()
{
    // Closing destroys the window, so only what is in qormod lives on to the next opening. Code
    // that can run after the close must hold a QPointer or ask frmSR1::exists() first, as the
    // backup callbacks do.
    setAttribute(Qt::WA_DeleteOnClose);
    // Escape is answered here alone; other keys go on to the window.
    OnWindowKeyDown(this, WindowKeys::Escape, ControlKeys::ToHandler);
    // Layout comes first, because CreateControls takes the central widget made there as the parent
    // of its controls.
    Layout();
    CreateControls();
}

void frmSR1::Layout()
{
    MenuBarHelp::instance().Install(*this);
    setWindowTitle(kSr1Title);
    setCentralWidget(new QWidget(this));
    // The central widget gets the designed size before any control is placed in it. The window is
    // made higher by the menu bar, so that the bar takes no room from the 560 pixels of the
    // design.
    centralWidget()->resize(733, 560);
    resize(733, 560 + menuBar()->sizeHint().height());
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
}

void frmSR1::CreateControls()
{
    QWidget* w = centralWidget();
    auto* anchors = new Anchors(w);
    using A = Anchors;

    fraStudentFiles = Place(new QGroupBox(QStringLiteral("Student Files:"), w), 362, 9, 350, 542, 12);
    // Qt disables whatever lies inside a disabled group box, so the panel does not answer until
    // EnterClass or ListFolders enables the box. After that the flags of the single controls
    // decide.
    fraStudentFiles->setEnabled(false);
    anchors->add(fraStudentFiles, A::Top | A::Left | A::Bottom | A::Right);
    // The box has anchors of its own, because its children must follow the size of the box and not
    // that of the window.
    auto* panel = new Anchors(fraStudentFiles);
    // The corner of the box in the window. Positions below are written as window positions and
    // lessened by it: New Student at 372, 444 lands at 10, 435 inside the box.
    const int px = 362, py = 9;

    cmdNewStudent = Button(fraStudentFiles, QStringLiteral("New Student"), 372 - px, 444 - py, 165, 20, 12);
    panel->add(cmdNewStudent, A::Left | A::Bottom);
    cmdTemplate = Button(fraStudentFiles, QStringLiteral("New Template"), 536 - px, 444 - py, 166, 20, 12);
    panel->add(cmdTemplate, A::Bottom | A::Right);
    lstFiles = List(fraStudentFiles, 373 - px, 63 - py, 329, 368, 12);
    panel->add(lstFiles, A::Top | A::Left | A::Bottom | A::Right);
    cmdBatchImport = Button(fraStudentFiles, QStringLiteral("Batch Import Topic Comments"), 372 - px, 464 - py, 330, 20, 12);
    panel->add(cmdBatchImport, A::Left | A::Bottom | A::Right);
    cmdHeaderEdit = Button(fraStudentFiles, QStringLiteral("Edit the Report Heading Text"), 372 - px, 484 - py, 330, 20, 12);
    panel->add(cmdHeaderEdit, A::Left | A::Bottom | A::Right);
    cmdBtchPrint = Button(fraStudentFiles, QStringLiteral("Batch Print Reports"), 372 - px, 504 - py, 330, 20, 12);
    panel->add(cmdBtchPrint, A::Left | A::Bottom | A::Right);
    lblFlip = Place(new QLabel(QStringLiteral("Sort by:"), fraStudentFiles), 378 - px, 34 - py, 44, 12, 10);
    lblFlip->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // redim takes the highest index and not a count, so 1 gives the elements 0 and 1. Index 0 is
    // surnames and 1 is first names; Event_Open relies on that order.
    OptFlip.redim(1);
    OptFlip(0) = Place(new QRadioButton(QStringLiteral("Surnames"), fraStudentFiles), 431 - px, 25 - py, 83, 16, 10);
    OptFlip(1) = Place(new QRadioButton(QStringLiteral("First Names"), fraStudentFiles), 431 - px, 45 - py, 83, 16, 10);
    for (int i = 0; i <= 1; ++i) {
        OptFlip(i)->setEnabled(false);
        // clicked comes from the teacher alone: setChecked in Event_Open does not emit it, so
        // showing the stored order does not run the handler.
        connect(OptFlip(i), &QRadioButton::clicked, this, guarded([this, i] { OptFlip_Action(i); }));
        // A screen reader hears what the option sorts by, which the label beside it tells the eye.
        OptFlip(i)->setAccessibleName(QStringLiteral("Sort by ") + OptFlip(i)->text());
    }
    // Hidden until a custom format is in use; chkCustom_Action and EnterClass bring it up. Whether
    // it is enabled is decided separately, in ListFolders.
    cmdExportPSR = Button(fraStudentFiles, QStringLiteral("Export PSR Data - Term 3"), 372 - px, 524 - py, 330, 20, 12);
    cmdExportPSR->setVisible(false);
    panel->add(cmdExportPSR, A::Left | A::Bottom | A::Right);
    // The hidden export button is counted as a row too, so its place stays free and the buttons
    // above it need not move when it appears.
    FitButtonRows(lstFiles, {{cmdExportPSR}, {cmdBtchPrint}, {cmdHeaderEdit}, {cmdBatchImport}, {cmdNewStudent, cmdTemplate}});
    chkSortByGrades = Place(new QCheckBox(QStringLiteral("and by Grades"), fraStudentFiles), 519 - px, 30 - py, 100, 20, 10);
    chkSortByGrades->setAccessibleName(QStringLiteral("Sort also by Grades"));
    // Disabled one by one as well as through the box: EnterClass enables the box before the class
    // list has been read, and these must not come alive with it.
    for (QWidget* c : std::initializer_list<QWidget*>{cmdNewStudent, cmdTemplate, cmdBatchImport, cmdHeaderEdit,
                                                      cmdBtchPrint, cmdExportPSR, chkSortByGrades})
        c->setEnabled(false);

    cmdExit = Button(w, QStringLiteral("Exit"), 18, 523, 165, 24, 12);
    anchors->add(cmdExit, A::Left | A::Bottom);
    // A store and not a display: GetClasses fills it from hidden.txt and compares the folder names
    // with its rows.
    lstHidden = List(w, 677, 556, 10, 10, 12);
    lstHidden->setVisible(false);
    lstHidden->setEnabled(false);
    lblStReports = Place(new QLabel(QStringLiteral("Student Reports"), w), 21, 9, 326, 18, 18);
    lblStReports->setAlignment(Qt::AlignCenter);
    lblChooseClass = Place(new QLabel(QStringLiteral("Class Folders"), w), 25, 87, 318, 16, 12);
    lstFolders = List(w, 21, 104, 326, 240, 12);
    anchors->add(lstFolders, A::Top | A::Left | A::Bottom);
    cmdNewClass = Button(w, QStringLiteral("New Class Folder"), 18, 471, 165, 24, 12);
    anchors->add(cmdNewClass, A::Left | A::Bottom);
    cmdImEx = Button(w, QStringLiteral("Classes Utilities"), 182, 471, 165, 24, 12);
    anchors->add(cmdImEx, A::Left | A::Bottom);

    fraFolderUtilities = Place(new QGroupBox(QStringLiteral("Class Folder Utilities"), w), 6, 382, 342, 78, 12);
    anchors->add(fraFolderUtilities, A::Left | A::Bottom);
    const int fx = 6, fy = 382;
    QWidget* f = fraFolderUtilities;
    cmdRenameClass = Button(f, QStringLiteral("Rename"), 85 - fx, 399 - fy, 60, 20, 10);
    cmdDeleteClass = Button(f, QStringLiteral("Delete"), 85 - fx, 418 - fy, 60, 20, 10);
    cmdClone = Button(f, QStringLiteral("New Term"), 14 - fx, 399 - fy, 69, 39, 12);
    cmdClist = Button(f, QStringLiteral("Export Class List"), 260 - fx, 418 - fy, 84, 20, 10);
    cmdPass = Button(f, QStringLiteral("Password"), 14 - fx, 437 - fy, 69, 20, 10);
    chkCustom = Place(new QCheckBox(QStringLiteral("Use Brindlecove Format"), f), 158 - fx, 439 - fy, 174, 17, 10);
    cmdPrintClass = Button(f, QStringLiteral("Checklists"), 260 - fx, 399 - fy, 84, 20, 10);
    cmdEmailClass = Button(f, QStringLiteral("Email Class Folder"), 147 - fx, 399 - fy, 110, 20, 12);
    cmdEmailClasslist = Button(f, QStringLiteral("Email Classlist Only"), 147 - fx, 418 - fy, 110, 20, 10);

    ChkHidden = Place(new QCheckBox(QStringLiteral("Show hidden class folders"), w), 21, 361, 212, 14, 12);
    ChkHidden->setEnabled(false);
    anchors->add(ChkHidden, A::Left | A::Bottom);
    // The backup of the class left runs beside the window: this shows how far it has come, from
    // a moment after it begins, so that a short one does not flicker past the picked class.
    prgBackup = Place(new QProgressBar(w), 236, 361, 111, 14, 10);
    prgBackup->setVisible(false);
    prgBackup->setRange(0, 100);
    prgBackup->setFormat(QStringLiteral("Backup %p%"));
    anchors->add(prgBackup, A::Left | A::Bottom);
    auto* backupShown = new QTimer(prgBackup);
    backupShown->setInterval(250);
    connect(backupShown, &QTimer::timeout, prgBackup, [bar = prgBackup] {
        // Taken before the bar is switched, so that the announcement comes only on the tick that
        // turns the bar from hidden to visible, and not four times a second.
        const bool shown = bar->isVisible();
        bar->setVisible(ShowBackupProgress(bar));
        // A screen reader hears which class as the bar comes, not its percentages alone.
        if (!shown && bar->isVisible())
            Announce(bar->window(), bar->accessibleName());
    });
    // BackupsBeside outlives this window, so the bar is held by a QPointer, which turns null when
    // the window is destroyed. backupShown is a child of the bar and goes with it, so it may be
    // used only after the test of the bar. Opening the window again puts a new callback in place
    // of the old one.
    BackupsBeside::instance().onProgress = [bar = QPointer<QProgressBar>(prgBackup), backupShown](
                                               const BackupsBeside::Progress& now) {
        if (!bar)
            return;
        // A progress report without a class name takes the bar away at once, without waiting for
        // the next tick.
        if (now.className.isEmpty()) {
            backupShown->stop();
            bar->setVisible(false);
        } else if (!backupShown->isActive()) {
            // Started only when idle: start on a running QTimer begins its 250 milliseconds anew,
            // so reports that follow each other quickly would keep the first tick, and with it the
            // bar, from ever coming.
            backupShown->start();
        }
    };
    // A backup begun before this window was opened again shows here too.
    if (BackupsBeside::instance().Busy())
        backupShown->start();
    popPath = Place(new QComboBox(w), 21, 59, 323, 24, 12);
    // Twice a second Timer1_Action looks whether a refresh was asked for in qormod::anons.
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    lblClassPath = Place(new QLabel(QStringLiteral("Location of Class Folders:"), w), 25, 45, 157, 12, 12);
    // The design pads these captions with blanks to make room for the icon; Qt places the
    // icon beside the text itself, so the padding would only push the text out of the button.
    cmdUpdate = Button(w, QStringLiteral("Import Class Folder"), 182, 497, 165, 24, 12);
    cmdUpdate->setIcon(QIcon(Import2()));
    anchors->add(cmdUpdate, A::Left | A::Bottom);
    cmdExportClass = Button(w, QStringLiteral("Export Class Folder"), 182, 523, 165, 24, 12);
    cmdExportClass->setIcon(QIcon(Export2()));
    // Right to left puts the icon after the caption; the import button has it before.
    cmdExportClass->setLayoutDirection(Qt::RightToLeft);
    anchors->add(cmdExportClass, A::Left | A::Bottom);
    cmdSelectPath1 = Button(w, QStringLiteral("Browse ..."), 254, 35, 90, 20, 12);
    cmdGetEmailed = Button(w, QStringLiteral("Get Emailed Class"), 18, 497, 165, 24, 12);
    anchors->add(cmdGetEmailed, A::Left | A::Bottom);
    // A child of the central widget and not of the utilities box, although it lies over it, so its
    // position is a window position and disabling the box does not disable it. It is made after
    // the box, which in Qt puts it on top.
    cmdGetT1PSR = Button(w, QStringLiteral("Get T1 PSR"), 85, 437, 60, 20, 10);
    cmdGetT1PSR->setVisible(false);
    anchors->add(cmdGetT1PSR, A::Left | A::Bottom);
    // Must come after cmdGetT1PSR is made, since hiding the class buttons hides that one as well.
    ShowClassButtons(false);

    auto on = [this](QPushButton* b, void (frmSR1::*handler)()) {
        connect(b, &QPushButton::clicked, this, guarded([this, handler] { (this->*handler)(); }));
    };
    on(cmdNewStudent, &frmSR1::cmdNewStudent_Action);
    on(cmdTemplate, &frmSR1::cmdTemplate_Action);
    on(cmdBatchImport, &frmSR1::cmdBatchImport_Action);
    on(cmdHeaderEdit, &frmSR1::cmdHeaderEdit_Action);
    on(cmdBtchPrint, &frmSR1::cmdBtchPrint_Action);
    on(cmdExportPSR, &frmSR1::cmdExportPSR_Action);
    on(cmdExit, &frmSR1::cmdExit_Action);
    on(cmdNewClass, &frmSR1::cmdNewClass_Action);
    on(cmdImEx, &frmSR1::cmdImEx_Action);
    on(cmdRenameClass, &frmSR1::cmdRenameClass_Action);
    on(cmdDeleteClass, &frmSR1::cmdDeleteClass_Action);
    on(cmdClone, &frmSR1::cmdClone_Action);
    on(cmdClist, &frmSR1::cmdClist_Action);
    on(cmdPass, &frmSR1::cmdPass_Action);
    on(cmdPrintClass, &frmSR1::cmdPrintClass_Action);
    on(cmdEmailClass, &frmSR1::cmdEmailClass_Action);
    on(cmdEmailClasslist, &frmSR1::cmdEmailClasslist_Action);
    on(cmdUpdate, &frmSR1::cmdUpdate_Action);
    on(cmdExportClass, &frmSR1::cmdExportClass_Action);
    on(cmdSelectPath1, &frmSR1::cmdSelectPath1_Action);
    on(cmdGetEmailed, &frmSR1::cmdGetEmailed_Action);
    on(cmdGetT1PSR, &frmSR1::cmdGetT1PSR_Action);
    // The student panel's handlers answer the teacher's clicks; the class folder handlers
    // also run when the program sets a value, as the window relies on.
    // The keys browse the lists; a click, or Return, opens a student or picks a class.
    BrowseThenOpen(lstFiles, RowOpens::OnClick, [this] { lstFiles_Change(); });
    // Set after the browsing keys, so that it sees the key before the list takes it.
    OnKeyDown(lstFiles, [this](const QKeyEvent& key) {
        // Without a current row there is nothing to delete, so the key is answered only when there
        // is one.
        if (key.key() != Qt::Key_Delete || !lstFiles->currentItem())
            return false;
        lstFiles_Delete();
        return true;
    });
    connect(chkSortByGrades, &QCheckBox::clicked, this, guarded([this] { chkSortByGrades_Action(); }));
    BrowseThenOpen(lstFolders, RowOpens::OnSelectionChange, [this] { lstFolders_Change(); });
    // toggled also fires when the program changes the box with setChecked. Code that only wants to
    // show a value has to say so beforehand: IgnoreThis does it for this box, and the word
    // skipcheck in qormod::anons for ChkHidden below.
    connect(chkCustom, &QCheckBox::toggled, this, guarded([this] { chkCustom_Action(); }));
    connect(ChkHidden, &QCheckBox::toggled, this, guarded([this] { ChkHidden_Action(); }));
    // An arrow passing over a row moves no data: only a row chosen does.
    BrowseThenChoose(popPath, [this] { popPath_Change(); });
    connect(Timer1, &QTimer::timeout, this, guarded([this] { Timer1_Action(); }));
    Timer1->start();

    // What a screen reader says of the lists and the path box, whatever they show.
    lstFolders->setAccessibleName(QStringLiteral("Class Folders"));
    lstFiles->setAccessibleName(QStringLiteral("Student Files"));
    lstFiles->setAccessibleDescription(QStringLiteral("The Delete key deletes the selected student file."));
    lblClassPath->setBuddy(popPath);
    // A screen reader hears each drop-down box's value with its label.
    platform::SpeakValues(this);
    // The left half top to bottom, then the student panel.
    TabOrder({cmdSelectPath1, popPath, lstFolders, ChkHidden, cmdClone, cmdRenameClass, cmdEmailClass, cmdPrintClass,
              cmdDeleteClass, cmdEmailClasslist, cmdClist, cmdPass, cmdGetT1PSR, chkCustom, cmdNewClass, cmdImEx,
              cmdGetEmailed, cmdUpdate, cmdExit, cmdExportClass, OptFlip(0), chkSortByGrades, OptFlip(1), lstFiles,
              cmdNewStudent, cmdTemplate, cmdBatchImport, cmdHeaderEdit, cmdBtchPrint, cmdExportPSR});
    anchors->KeepUsable(this);
}

QAction* frmSR1::FileMenu() const
{
    // Looked up by name on each call, because MenuBarHelp installs the menus and the window keeps
    // no pointer to the items.
    return FindMenuItem(*this, QStringLiteral("FileMenu"));
}

QAction* frmSR1::FileQuit() const
{
    return FindMenuItem(*this, QStringLiteral("FileQuit"));
}

void frmSR1::ShowCatch(const QString& label, const std::exception& e)
{
    // The label tells which step failed: reset gives the heading "Quorlane - Student Reports:
    // Reset".
    qormod::ShowError(kSr1Title + QStringLiteral(": ") + label, e);
}

void frmSR1::ShowClassButtons(bool visible)
{
    for (QWidget* c : std::initializer_list<QWidget*>{cmdDeleteClass, cmdRenameClass, chkCustom, cmdClist, cmdClone,
                                                      cmdPass, cmdEmailClass, cmdEmailClasslist, cmdPrintClass})
        c->setVisible(visible);
    // The term 1 PSR button shows only where entering a class finds it is wanted.
    if (!visible)
        cmdGetT1PSR->setVisible(false);
}

// Used to switch the whole group off. ListFolders switches the buttons on singly instead, because
// batch import and batch print also need at least one student. Being enabled does not make
// cmdExportPSR visible.
void frmSR1::EnableStudentButtons(bool enabled)
{
    for (QWidget* c : std::initializer_list<QWidget*>{cmdNewStudent, cmdBatchImport, cmdBtchPrint, cmdHeaderEdit,
                                                      cmdTemplate, cmdExportPSR})
        c->setEnabled(enabled);
}

// Changes the display only. QorClass, ClassPW, StudentCount and the list of folders stay as they
// are, so a caller that leaves the class for good must clear the module values itself, as
// EnterClass does when the password is given up.
void frmSR1::ClearClassDisplay()
{
    lblChooseClass->setText(QStringLiteral("Class Folders"));
    SetBold(lblChooseClass, false);
    ShowClassButtons(false);
    EnableStudentButtons(false);
    lblFlip->setEnabled(false);
    OptFlip(0)->setEnabled(false);
    OptFlip(1)->setEnabled(false);
    chkSortByGrades->setEnabled(false);
    lstFiles->clear();
}

// ---------------------------------------------------------------- opening, keys, exit

void frmSR1::Event_Open()
{
    struct FirstTimeScope {
        bool& flag;
        explicit FirstTimeScope(bool& f) : flag(f) { flag = true; }
        ~FirstTimeScope() { flag = false; }
    };
    try {
        qormod::Tem = false;
        const QString district = Lowercase(qormod::District);
        static const QList<std::pair<QString, QString>> captions = {
            {QStringLiteral("fenmark"), QStringLiteral("Use Fenmark Format")},
            {QStringLiteral("westhaven"), QStringLiteral("Use Westhaven Format")},
            {QStringLiteral("hrna"), QStringLiteral("Use HRNA Custom Format")},
            {QStringLiteral("band"), QStringLiteral("Use Band Format")},
            {QStringLiteral("alderbrook"), QStringLiteral("Use Alderbrook Format")},
            {QStringLiteral("pellow"), QStringLiteral("Use Pellow Format")},
            {QStringLiteral("pemra"), QStringLiteral("Use PEMRA Format")},
            {QStringLiteral("tvj"), QStringLiteral("Use T.V.J. Format")}};
        // A district that is not in the table keeps the caption given in CreateControls.
        for (const auto& [key, caption] : captions)
            if (district == key)
                chkCustom->setText(caption);
        if (district == QLatin1String("westhaven") || district == QLatin1String("pemra") ||
            district == QLatin1String("tvj"))
            cmdExportPSR->setVisible(false);

        // The flag goes down however the event ends, so later path changes read the menu.
        FirstTimeScope firstTime(FirstTime);
        // The rows must be there before one can be selected. Selecting runs popPath_Change at
        // once, and with FirstTime set that method takes the data folder from qormod::ClassPath
        // and not from the text of the row.
        FillDataFolderList();
        SelectDataFolderRow(DataFolderRow(ClassFolderRows(), qormod::ClassPath, qormod::DefClassPath));

        // ListFolders reads the class named in QorClass, so the name goes there first. This also
        // has to follow the selection of the data folder, which settles where the classes are and
        // empties the list of student files.
        if (!qormod::DefaultClass.isEmpty()) {
            qormod::QorClass = qormod::DefaultClass;
            ListFolders();
            // The box only takes over the value already held, so chkCustom_Action must stop before
            // it saves the preferences.
            IgnoreThis = true;
            if (qormod::Custom) {
                chkCustom->setChecked(true);
                cmdHeaderEdit->setText(QStringLiteral("Edit Custom Report Data"));
                CheckPSRbuttonText();
            } else {
                chkCustom->setChecked(false);
            }
            IgnoreThis = false;
        }
        if (qormod::QorProfile) {
            // A profile with another value leaves both options as they are.
            if (SameText(qormod::QorProfile->ClassListDisplay, QStringLiteral("Lastname")))
                OptFlip(0)->setChecked(true);
            else if (SameText(qormod::QorProfile->ClassListDisplay, QStringLiteral("Firstname")))
                OptFlip(1)->setChecked(true);
        }
        if (qormod::SplitGrades)
            chkSortByGrades->setChecked(true);
        lstFolders->setFocus();
    } catch (const std::exception& e) {
        // The exception may have come while the mark was up; left so, it would keep
        // chkCustom_Action from saving the teacher's later changes.
        IgnoreThis = false;
        ShowCatch(QStringLiteral("Open"), e);
    }
}

bool frmSR1::Event_KeyDown(const QString& key)
{
    // Character 27 is Escape. Qt deletes the closed window later, from the event loop, so the
    // return below still runs in a living object.
    if (key == QString(QChar(27)))
        cmdExit_Action();
    return false;
}

void frmSR1::cmdExit_Action()
{
    // Leads to closeEvent, so that Exit, Escape and the close box share one way out.
    close();
}

void frmSR1::closeEvent(QCloseEvent* event)
{
    // The close box leaves the window as Exit does, so the start window comes back.
    qormod::Passed = 1;
    // Shown before this window goes, so that there is no moment without a window, which Qt can
    // take as the sign to end the program.
    frmstart::instance()->show();
    event->accept();
}

// Brings the window back to showing no class and reads the class folders again. It clears ClassPW
// but leaves QorClass and StudentCount to the caller: RenameClass puts the new name in first,
// while ImportClassFolder and GetEmailedClass empty both.
void frmSR1::reset()
{
    try {
        lblChooseClass->setText(QStringLiteral("Class Folders"));
        SetBold(lblChooseClass, false);
        ShowClassButtons(false);
        EnableStudentButtons(false);
        lblFlip->setEnabled(false);
        OptFlip(0)->setEnabled(false);
        OptFlip(1)->setEnabled(false);
        CheckPSRbuttonText();
        lstFiles->clear();
        lstFolders->clear();
        qormod::ClassPW.clear();
        fraStudentFiles->setEnabled(false);
        fraFolderUtilities->setEnabled(false);
        fraFolderUtilities->setTitle(QStringLiteral("Class Folder Utilities:"));
        fraStudentFiles->setTitle(QStringLiteral("Student Files: "));
        GetClasses();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("Reset"), e);
    }
}

// ---------------------------------------------------------------- data folders

void frmSR1::FillDataFolderList()
{
    // Qt makes the first row added to an empty box the current one and signals it. Blocked, the
    // filling runs no data folder change; the caller selects a row afterwards.
    QSignalBlocker block(popPath);
    popPath->clear();
    popPath->addItems(ClassFolderRows());
}

// Selecting a row runs the data-folder change, also when that row was already selected.
void frmSR1::SelectDataFolderRow(int row)
{
    // Qt signals no change for a row that is already current, hence the direct call.
    if (popPath->currentIndex() == row)
        popPath_Change();
    else
        popPath->setCurrentIndex(row);
}

void frmSR1::popPath_Change()
{
    try {
        // Held in an optional so that it can be dropped before a dialog opens and taken up again
        // for the work after it. EnterClass and the e-mail methods use it in the same way.
        std::optional<WaitCursor> wait(std::in_place);
        lblChooseClass->setText(QStringLiteral("Class: "));
        SetBold(lblChooseClass, false);
        ShowClassButtons(false);
        EnableStudentButtons(false);
        fraFolderUtilities->setTitle(QStringLiteral("Class Folder Utilities:"));

        // The length of the separator and the word Classes, which is cut off to get from a class
        // path to its data folder. With a separator of one character n is 8, so a path of 30
        // characters keeps its first 22.
        const int n = Len(qormod::SEP + QStringLiteral("Classes"));
        QString rootText;
        // While the window opens, the folder comes from the module, and from QorPath when no class
        // path is set; later on it comes from the row the teacher chose.
        if (FirstTime)
            rootText = qormod::ClassPath.isEmpty() ? qormod::QorPath : Left(qormod::ClassPath, Len(qormod::ClassPath) - n);
        else
            rootText = Left(popPath->currentText(), Len(popPath->currentText()) - n);
        FolderItem root = rootText.isEmpty() ? FolderItem() : FolderItem(rootText);
        // Falls back to the first row. The change for that row runs inside this call and does the
        // rest, so nothing may follow but the return.
        if (root.IsNull()) {
            wait.reset();
            SelectDataFolderRow(0);
            return;
        }
        if (!root.Exists()) {
            MessageDialog d;
            d.icon = MessageDialog::Icon::Question;
            d.title = QStringLiteral("Quorlane - Not a Quorlane4 folder");
            d.message = QStringLiteral("There are no Quorlane folders in the selected path.   Do you want to create them?");
            d.actionCaption = QStringLiteral("Create folders");
            d.cancelVisible = true;
            d.cancelIsDefault = true; // a Return by habit makes no folders
            wait.reset();
            if (d.ShowModal(this) != MessageDialog::Button::Action) {
                // Goes back to the first row unless that is the one just refused. Selecting it
                // again by force, as SelectDataFolderRow does, would put the same question once
                // more without end.
                if (popPath->currentIndex() != 0)
                    popPath->setCurrentIndex(0);
                return;
            }
            wait.emplace();
            // The result is not looked at here, because the test of UseDataTree that follows
            // decides whether the folder can be used.
            root.CreateAsFolder();
        }
        // A Quorlane4 that is a file holds no folders.
        if (!qormod::UseDataTree(root)) {
            wait.reset();
            MsgBox(QStringLiteral("Unable to create Quorlane folders.  Please select another path."));
            if (popPath->currentIndex() != 0)
                popPath->setCurrentIndex(0);
            return;
        }
        lstFiles->clear();
        GetClasses();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("popPath"), e);
    }
}

void frmSR1::cmdSelectPath1_Action()
{
    try {
        // Two signs are kept apart: failed brings the message, while a null folder without it ends
        // the method silently.
        bool failed = false;
        const FolderItem f = PickDataTree(this, QStringLiteral("Classes"), QStringLiteral("Quorlane - Not a Quorlane4 folder"),
                                          QStringLiteral("Create folder"), failed);
        if (failed)
            MsgBox(QStringLiteral("Unable to create Quorlane folders.  Please select another path."));
        if (f.IsNull())
            return;
        qormod::MakeDataFolders(f, {QStringLiteral("Classes"), QStringLiteral("Comments"), QStringLiteral("CList"),
                                    QStringLiteral("text"), QStringLiteral("Overview"), QStringLiteral("Q4BAK")});
        // The path goes into the module before the row is selected, since that runs popPath_Change
        // straight away.
        qormod::AlternatePath = RootPath(f);
        qormod::AltPath = true;
        const QString text = qormod::AlternatePath + QStringLiteral("Classes");
        {
            // Adding to the box must not run a data folder change of its own; the loop below does
            // it once, for the right row.
            QSignalBlocker block(popPath);
            popPath->addItem(text);
        }
        // The first match counts: a folder that was in the box already is found at its earlier
        // row, a new one at the row just added. The choice goes through SelectDataFolderRow, so it
        // takes effect even when that row was current.
        for (int i = 0; i < popPath->count(); ++i) {
            if (SameText(popPath->itemText(i), text)) {
                SelectDataFolderRow(i);
                break;
            }
        }
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdSelectPath1"), e);
    }
}

// ---------------------------------------------------------------- class folder list

void frmSR1::GetClasses()
{
    try {
        lstHidden->clear();
        const FolderItem classes(qormod::ClassPath);
        ChkHidden->setVisible(true);
        cmdClist->setEnabled(true);
        lstHidden->addItems(ReadHiddenList(classes.Child(QStringLiteral("hidden.txt"))));
        // Keeps ChkHidden_Action from calling GetClasses again while setChecked changes the box.
        // Whatever anons held is lost here, so a caller that needs its value must copy it before
        // the folders are read.
        qormod::anons = QStringLiteral("skipcheck");
        if (lstHidden->count() > 0) {
            ChkHidden->setEnabled(true);
        } else {
            ChkHidden->setChecked(false);
            ChkHidden->setEnabled(false);
        }
        qormod::anons.clear();

        lstFolders->clear();
        // A replace cut short in a data folder the start-up sweep does not reach.
        RestoreSetAside(classes);
        // Names are filtered only when hidden.txt gave some and the teacher has not asked to see
        // them. With filter false the inner loop does not run at all and no folder is taken for a
        // hidden one.
        const bool filter = lstHidden->count() > 0 && !ChkHidden->isChecked();
        for (const FolderItem& item : classes.Children()) {
            // An item with a length is a file and not a class folder.
            if (item.Length() != 0)
                continue;
            const QString name = item.Name();
            bool isHidden = false;
            for (int i = 0; filter && i < lstHidden->count() && !isHidden; ++i)
                isHidden = SameText(lstHidden->item(i)->text(), name);
            if (!isHidden)
                lstFolders->addItem(name);
        }
        lstFolders->sortItems(Qt::AscendingOrder);
        fraStudentFiles->setTitle(QStringLiteral("Student files:"));

        // A folder named in another system's character set cannot be opened or even listed:
        // say which ones, once, and how to bring them back.
        const QStringList unreadable = UnreadableNames(classes);
        if (!unreadable.isEmpty() && unreadable != unreadableShown) {
            QString names;
            for (const QString& name : unreadable)
                names += QStringLiteral("\n   \"") + name + QStringLiteral("\"");
            MsgBox(QStringLiteral("These folders in ") + classes.AbsolutePath() +
                   QStringLiteral(" are not listed: their names were written by another system in a character set "
                                  "Quorlane cannot read.\n") +
                   names +
                   QStringLiteral("\n\nTo open one as a class, rename it with your file manager (typing its name "
                                  "again is enough); it is listed the next time this window opens."));
        }
        // Remembered so that the message comes again only when the names differ, although the
        // folders are read after many actions. An empty list is stored too: a name that goes and
        // comes back is then told again.
        unreadableShown = unreadable;
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("GetClasses"), e);
    }
}

void frmSR1::ChkHidden_Action()
{
    if (!SameText(qormod::anons, QStringLiteral("skipcheck")))
        GetClasses();
}

// ---------------------------------------------------------------- entering a class

void frmSR1::lstFolders_Change()
{
    try {
        const WaitCursor wait;
        qormod::Passed = 1;
        QList<QListWidgetItem*> selected = lstFolders->selectedItems();
        if (selected.isEmpty())
            return;
        // The text is copied out of the row, because EnterClass may run only after a backup has
        // ended, when the row may no longer exist.
        const QString picked = selected.first()->text();
        // Must come before EnterClass: QorClass still names the class being left here, and that is
        // the one to back up.
        BackupClassFolder();
        // A class whose own backup is still being made is opened once it is made: its files are
        // then its own again, and its newest backup is that one.
        AfterBackups(this, picked, guarded([this, picked] { EnterClass(picked); }));
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("lstFolders"), e);
    }
}

void frmSR1::EnterClass(const QString& picked)
{
    try {
        std::optional<WaitCursor> wait(std::in_place);
        qormod::QorClass = picked;
        fraStudentFiles->setTitle(qormod::QorClass + QStringLiteral(": Student Files"));
        fraStudentFiles->setEnabled(true);
        // The password of the class before must not be asked for this one. ClassPW stays empty for
        // a class without Custom.txt, and the loop below is then not entered.
        qormod::ClassPW.clear();
        const FolderItem classFolder = OpenClassFolder();
        const FolderItem custom = classFolder.Child(QStringLiteral("Custom.txt"));
        if (custom.Exists()) {
            qormod::LoadCustomPrefs();
            // There are three ways out of each round: Pass 1 is the right password and ends the
            // loop; Retry, which is the dialog's cancel button, goes round again; Continue gives
            // up and leaves the method. Pass is set to 2 before each try, so that a window that
            // leaves it alone counts as a wrong entry.
            while (!qormod::ClassPW.isEmpty()) {
                wait.reset();
                qormod::Pass = 2;
                ShowModal(*frmPW::instance());
                if (qormod::Pass == 1) {
                    qormod::Passed = 2;
                    break;
                }
                MessageDialog d;
                d.icon = MessageDialog::Icon::Stop;
                d.title = QStringLiteral("Quorlane - Incorrect Password");
                d.message = QStringLiteral("Unsuccessful password entry.");
                d.actionCaption = QStringLiteral("Continue");
                d.cancelCaption = QStringLiteral("Retry");
                d.cancelVisible = true;
                if (d.ShowModal(this) == MessageDialog::Button::Cancel)
                    continue;
                // The class given up must not stay the module's class: with QorClass empty the
                // next pick finds no class folder to back up.
                ClearClassDisplay();
                qormod::QorClass.clear();
                qormod::ClassPW.clear();
                qormod::StudentCount = 0;
                fraStudentFiles->setTitle(QStringLiteral(" Student Files:"));
                return;
            }
        }

        // ListFolders reads the class list into the module and fills the student panel. Only Read
        // goes on below; the other two outcomes leave the method with no class entered.
        switch (ListFolders()) {
        case ListOutcome::ConversionRequested: {
            wait.reset();
            // Without its own Custom.txt the class is no LAC/ESL class, whatever was open before.
            QString note; // where the version-3 class went
            const bool converted = AutoConvert(custom.Exists() && qormod::LACESL, note);
            qormod::AutoConverttoQor4.clear();
            if (converted)
                MsgBox(QStringLiteral("Conversion done. Click on class folder name again to enter.") +
                       (note.isEmpty() ? QString() : QStringLiteral("\n\n") + note));
            {
                // The teacher picks the class again: a row left selected could not be picked.
                const QSignalBlocker block(lstFolders);
                lstFolders->clearSelection();
            }
            cmdGetT1PSR->setVisible(false);
            return;
        }
        case ListOutcome::NotRead:
            // A class that could not be read must not count as open, or the next pick would start
            // a backup of it.
            qormod::QorClass.clear();
            qormod::ClassPW.clear();
            qormod::StudentCount = 0;
            return;
        case ListOutcome::Read:
            break;
        }
        wait.reset();
        // Comes after ListFolders, because it compares the files with the class list in the
        // module. When students are added it runs ListFolders again, which resets captions and
        // buttons, so what is set below has to follow it.
        OfferStrayStudents(classFolder);
        wait.emplace();

        fraFolderUtilities->setTitle(QStringLiteral("Class Folder Utilities: ") + qormod::QorClass);
        lblChooseClass->setText(QStringLiteral("Class: ") + qormod::QorClass);
        chkCustom->setEnabled(true);
        // Neither value may carry over from the class that was open before.
        qormod::LACESL = false;
        qormod::FenmarkCustomReportPaper = QStringLiteral("Letter");
        if (custom.IsNull()) {
            wait.reset();
            MsgBox(QStringLiteral("Cannot create Custom.txt file"));
            return;
        }
        // A class without Custom.txt gets the default settings and has them saved at once, so that
        // the next entry finds the file and goes through LoadCustomPrefs.
        if (!custom.Exists()) {
            SetDefaultCustomSettings();
            qormod::SaveCustomPrefs();
        } else if (SameText(qormod::District, QStringLiteral("fenmark")) &&
                   SameText(qormod::CustomDefault, QStringLiteral("primary")) &&
                   !qormod::ProgramFile(FolderItem(qormod::QorPath), QStringLiteral("PSRwarning.txt")).Exists()) {
            wait.reset();
            // Comes at each entry of such a class for as long as PSRwarning.txt is not found.
            ShowModal(*frmFenmarkPSRWarning::instance());
            wait.emplace();
        }
        qormod::ReportIniGetItems();

        // The box takes over the value just loaded. Without the mark a changed box would send
        // chkCustom_Action on to save the preferences and perhaps to make Grades.rec.
        IgnoreThis = true;
        chkCustom->setChecked(qormod::Custom);
        // Done here as well as in chkCustom_Action, because toggled does not fire when the box was
        // already checked for the class before.
        if (qormod::Custom) {
            cmdHeaderEdit->setText(QStringLiteral("Edit Custom Report Data"));
            cmdExportPSR->setVisible(true);
            CheckPSRbuttonText();
        }
        IgnoreThis = false;

        // From here on messages may come up, so the wait cursor is gone for the rest of the entry.
        wait.reset();
        if (SameText(qormod::District, QStringLiteral("westhaven")) && qormod::CustomTerm == QLatin1String("3") &&
            SameText(qormod::CustomDefault, QStringLiteral("Intermediate")))
            CheckForFinalFineArts();
        AttendanceFileCheck();

        // Hidden first and shown again only when all the conditions hold. The count is tested
        // before the last row is read, since for an empty list item(-1) gives a null pointer.
        cmdGetT1PSR->setVisible(false);
        if (SameText(qormod::District, QStringLiteral("fenmark")) &&
            SameText(qormod::CustomDefault, QStringLiteral("Primary")) && qormod::CustomTerm == QLatin1String("2") &&
            lstFiles->count() > 0 && InStr(lstFiles->item(lstFiles->count() - 1)->text(), QStringLiteral("Template")) > 0 &&
            !classFolder.Child(QStringLiteral("T1PSR.txt")).Exists())
            cmdGetT1PSR->setVisible(true);
        // A screen reader hears the class entered and its count, which the student files' frame shows.
        Announce(this, fraStudentFiles->title());
    } catch (const std::exception& e) {
        // The exception may have come with the mark up, which would silence later changes of the
        // box.
        IgnoreThis = false;
        ShowCatch(QStringLiteral("lstFolders"), e);
    }
}

// Works on the class that QorClass names. On failure it shows the reason, leaves note alone and
// puts cancel or stfile into anons; on success it clears anons and fills note, which may be empty.
// The caller should read note only after true.
bool frmSR1::AutoConvert(bool lacesl, QString& note)
{
    std::optional<WaitCursor> wait(std::in_place);
    const v3class::Outcome outcome =
        v3class::ConvertClass(OpenClassFolder(), FolderItem(qormod::CommentsPath), lacesl);
    wait.reset();
    if (!outcome.converted) {
        qormod::anons = outcome.cancelled ? QStringLiteral("cancel") : QStringLiteral("stfile");
        MsgBox(outcome.message);
        return false;
    }
    qormod::anons.clear();
    // The module still holds nothing of the converted class, so its list is read from the file
    // that the conversion left.
    LoadClassListIntoModule(ReadClassList(OpenClassFolder().Child(QStringLiteral("CList.txt"))));
    note = outcome.note;
    return true;
}

// Leaves its findings in members: anon2 ends true only when an outdated file was found, and Now
// and AttendanceFileDate hold the two dates compared.
void frmSR1::AttendanceFileCheck()
{
    anon2 = false;
    Now = QDateTime::currentDateTime();
    const QString district = Lowercase(qormod::District);
    QString name;
    if (district == QLatin1String("westhaven") || district == QLatin1String("pellow") || district == QLatin1String("hrna"))
        name = QStringLiteral("Attlabel.dat");
    else if (district == QLatin1String("fenmark"))
        name = QStringLiteral("Attendance.csv");
    else if (district == QLatin1String("pemra"))
        name = QStringLiteral("Attend.csv");
    else if (district == QLatin1String("tvj"))
        name = QStringLiteral("TVJattendance.csv");
    // A district without an attendance file in the list above leaves the name empty, and there is
    // nothing to check.
    if (name.isEmpty() || qormod::QorPath.isEmpty())
        return;
    const FolderItem file = qormod::SchoolFile(name);
    if (!file.Exists())
        return;
    AttendanceFileDate = file.ModificationDate();
    // An age of 30 days still passes; 31 brings the message.
    const int age = qormod::FileAgeDays(AttendanceFileDate.date(), Now.date());
    if (age <= 30)
        return;
    anon2 = true;
    MessageDialog d;
    d.icon = MessageDialog::Icon::Question;
    d.title = QStringLiteral("Quorlane - Attendance File Out Of Date");
    d.message = QStringLiteral("The attendance file on this computer was last modified on \n") +
                QLocale::system().toString(AttendanceFileDate.date(), QLocale::ShortFormat) +
                QStringLiteral(".  That was ") + QString::number(age) + QStringLiteral(" days ago.\n\n") +
                QStringLiteral("It is probably an old attendance file that should be deleted \n") +
                QStringLiteral("and replaced with an up-to-date attendance file before you print these reports.\n\n");
    // The school's copy serves every account of the computer: only its administrator replaces it.
    if (file.Parent().AbsolutePath() == platform::SchoolSettingsFolder().AbsolutePath()) {
        // The question becomes a plain note: no action caption or cancel button has been set yet,
        // and the return comes before the offer to delete, so the shared file cannot be removed
        // from here.
        d.icon = MessageDialog::Icon::Note;
        // The path on a line of its own, where it is not broken at a slash.
        d.message += QStringLiteral("It is the school's copy for every account of this computer:\n") + file.AbsolutePath() +
                     QStringLiteral("\nAsk the school's administrator to replace it.");
        d.ShowModal(this);
        return;
    }
    d.message += QStringLiteral("Delete this old attendance file?");
    d.actionCaption = QStringLiteral("Delete Attendance File");
    d.cancelVisible = true;
    if (d.ShowModal(this) == MessageDialog::Button::Action)
        qormod::DiscardFile(file.AbsolutePath(), QStringLiteral("the attendance file ") + file.Name());
}

// ---------------------------------------------------------------- reading the class list

frmSR1::ListOutcome frmSR1::ListFolders()
{
    try {
        // The display of the class before goes first, so that an early return leaves an empty
        // panel and disabled buttons and not the students of another class.
        ClearClassDisplay();
        const FolderItem classFolder = OpenClassFolder();
        const FolderItem file = classFolder.Child(QStringLiteral("CList.txt"));
        if (classFolder.IsNull())
            return ListOutcome::NotRead;
        ClassList list;
        bool readable = file.Exists() && !file.Directory();
        if (readable) {
            // A list in the wrong format, or one that cannot be read, is treated like a missing
            // one and leads to the offer to delete the folder. Other exceptions go to the outer
            // handler and are only shown.
            try {
                list = ReadClassList(file);
            } catch (const TypeMismatchException&) {
                readable = false;
            } catch (const IOException&) {
                readable = false; // far too large to be a class list
            }
        }
        if (!readable) {
            DeleteMissingListClass(qormod::QorClass);
            // The class cannot be shown whether the teacher deleted the folder or not, so both
            // answers end alike.
            return ListOutcome::NotRead;
        }
        // Emptied first, so that Convert or NoConvert found there belongs to this class.
        qormod::AutoConverttoQor4.clear();
        if (!list.IsCurrent()) {
            fraStudentFiles->setTitle(QStringLiteral("Student Files"));
            MessageDialog d;
            d.icon = MessageDialog::Icon::Caution;
            d.title = QStringLiteral("Quorlane 3 Class Found");
            d.message = QStringLiteral("This class was not created with Quorlane 4.\n"
                                       "It must be converted to Quorlane 4 format in order to be usable.\n"
                                       "Click YES to convert this class to Quorlane 4 format.\n"
                                       "Click NO to exit.\n"
                                       "Note: Once converted, this class folder cannot be used in Quorlane 3");
            d.actionCaption = QStringLiteral("YES");
            d.cancelCaption = QStringLiteral("NO");
            d.cancelVisible = true;
            if (d.ShowModal(this) == MessageDialog::Button::Action) {
                qormod::AutoConverttoQor4 = QStringLiteral("Convert");
                // Only the wish is reported; the conversion itself is run by EnterClass.
                return ListOutcome::ConversionRequested;
            }
            qormod::AutoConverttoQor4 = QStringLiteral("NoConvert");
            return ListOutcome::NotRead;
        }
        // The module must hold the list first: the student list, the count in the caption and the
        // tests of StudentCount below all draw on it.
        LoadClassListIntoModule(list);
        ShowStudentList();

        const QString name = qormod::QorClass;
        fraStudentFiles->setTitle(qormod::StudentFilesCaption(name, qormod::countnames().toInt()));
        ShowClassButtons(true);
        // EnterClass enables the box again whatever the count, so this limit holds when
        // ListFolders runs alone, as after a refresh.
        chkCustom->setEnabled(qormod::StudentCount >= 1);
        // Set only once the class has been read: Event_Open opens this class when the window comes
        // up again.
        qormod::DefaultClass = name;
        lblChooseClass->setText(QStringLiteral("Class: ") + name);
        SetBold(lblChooseClass, true);
        fraFolderUtilities->setTitle(QStringLiteral("Class Folder Utilities: ") + name);
        fraFolderUtilities->setEnabled(true);
        fraStudentFiles->setEnabled(true);
        for (QWidget* c : std::initializer_list<QWidget*>{cmdNewStudent, cmdTemplate, cmdExportPSR, lblFlip, OptFlip(0),
                                                          OptFlip(1)})
            c->setEnabled(true);
        // Both work on existing students, so with StudentCount 0 they stay off, while New Student
        // and New Template are on.
        cmdBatchImport->setEnabled(qormod::StudentCount >= 1);
        cmdBtchPrint->setEnabled(qormod::StudentCount >= 1);

        const FolderItem heading = classFolder.Child(QStringLiteral("Heading.txt"));
        // A class without a heading file gets an empty one, so that later steps find the file in
        // place.
        if (!heading.Exists())
            newclass::WriteEmptyHeading(heading);
        // A length above 5 counts as a heading with text and puts a star before the caption: 5
        // gives the plain caption, 6 the starred one. With a custom format the button carries
        // another caption, which is left alone.
        if (!qormod::Custom)
            cmdHeaderEdit->setText(heading.Length() > 5 ? QStringLiteral("* Edit the Report Heading Text")
                                                        : QStringLiteral("Edit the Report Heading Text"));
        cmdHeaderEdit->setEnabled(true);
        fraStudentFiles->setEnabled(true);
        return ListOutcome::Read;
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("ListFolders"), e);
        return ListOutcome::NotRead;
    }
}

void frmSR1::OfferStrayStudents(const FolderItem& classFolder)
{
    // The parent of the Classes folder is the data folder, so this is the same Q4BAK and BU-
    // folder that BackupClassFolder fills for the class.
    const FolderItem backups = FolderItem(qormod::ClassPath).Parent().Child(QStringLiteral("Q4BAK")).Child(
        QStringLiteral("BU-") + qormod::QorClass);
    const QList<straystudents::Stray> found = straystudents::Find(classFolder, ModuleClassList(), backups);
    if (found.isEmpty())
        return;
    // Named up to a dozen, so the question always fits the screen with its buttons.
    constexpr int named = 12;
    QStringList lines;
    // Up to 12 students are all named. With more, 11 are named and a last line counts the rest: 13
    // found give 11 names and "and 2 more". The question thus never holds more than 12 such lines.
    for (const straystudents::Stray& s : found.mid(0, found.size() > named ? named - 1 : named))
        lines << s.Shown() + QStringLiteral(" (") + s.fileName + QLatin1Char(')');
    if (lines.size() < found.size())
        lines << QStringLiteral("and %1 more").arg(found.size() - lines.size());
    MessageDialog d;
    d.icon = MessageDialog::Icon::Question;
    d.title = QStringLiteral("Quorlane - Student Files Not in the Class List");
    d.message = found.size() == 1
                    ? QStringLiteral("The student file of ") + lines.first() +
                          QStringLiteral(" is in the class folder, but the class list does not list this student "
                                         "(as when a deleted student file is taken back from the Trash).\n\n"
                                         "Add this student to the class list?")
                    : QStringLiteral("The student files of these students are in the class folder, but the class list "
                                     "does not list them (as when deleted student files are taken back from the "
                                     "Trash):\n\n") +
                          lines.join(QLatin1Char('\n')) + QStringLiteral("\n\nAdd these students to the class list?");
    d.actionCaption = QStringLiteral("Yes");
    d.cancelCaption = QStringLiteral("No");
    d.cancelVisible = true;
    if (d.ShowModal(this) != MessageDialog::Button::Action)
        return;
    // The new entries go into a copy, which is written to the file; the module changes only when
    // ListFolders reads that file back at the end. A failed write therefore leaves the list in the
    // module as it was.
    ClassList list = ModuleClassList();
    for (const straystudents::Stray& s : found)
        list.students << s.entry;
    // A list that cannot be written is told, and the class opens as it is.
    try {
        WriteClassList(classFolder.Child(QStringLiteral("CList.txt")), list);
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("OfferStrayStudents"), e);
        return;
    }
    ListFolders();
}

// Runs inside ListFolders, while QorClass still names the class, so OpenClassFolder gives the very
// folder the message speaks of. Cancel, or a folder that could not be moved, leaves the list of
// folders as it was.
void frmSR1::DeleteMissingListClass(const QString& className)
{
    MessageDialog d;
    d.icon = MessageDialog::Icon::Stop;
    d.title = QStringLiteral("Quorlane - Missing CList File");
    d.message = QStringLiteral("\nThe ") + className +
                QStringLiteral(" folder is missing the CList.txt file, or it is badly mangled.\n"
                               "The CList.txt file is critical to this folder!\n\n"
                               "Click on Delete Class to move this folder to the Trash, OR click on Cancel to exit "
                               "without deleting.");
    d.actionCaption = QStringLiteral("Delete Class");
    d.cancelVisible = true;
    if (d.ShowModal(this) != MessageDialog::Button::Action)
        return;
    if (!qormod::DiscardFolder(OpenClassFolder().AbsolutePath(), QStringLiteral("the class ") + className))
        return;
    GetClasses();
    lblChooseClass->setText(QStringLiteral("Class Folders:"));
}

void frmSR1::Timer1_Action()
{
    try {
        // Whoever puts refresh into anons has the open class read again within about half a
        // second. The word is cleared before the reading, because a dialog opened by ListFolders
        // keeps this timer running, and a later tick would start a second reading inside the
        // first.
        if (SameText(qormod::anons, QStringLiteral("refresh"))) {
            qormod::anons.clear();
            ListFolders();
        }
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("timer1"), e);
    }
}

void frmSR1::cmdPass_Action()
{
    qormod::Pass = 2;
    ShowModal(*frmPword::instance());
}

// ---------------------------------------------------------------- custom report format

void frmSR1::chkCustom_Action()
{
    try {
        qormod::Custom = chkCustom->isChecked();
        if (qormod::Custom) {
            cmdHeaderEdit->setText(QStringLiteral("Edit Custom Report Data"));
            cmdHeaderEdit->setToolTip(QStringLiteral("enter information about the school, class, term, and subjects"));
            cmdExportPSR->setVisible(true);
            CheckPSRbuttonText();
        } else {
            cmdHeaderEdit->setText(QStringLiteral("Edit the Report Heading Text"));
            cmdHeaderEdit->setToolTip(QStringLiteral("create or edit a header for inclusion at the top of each report"));
            cmdExportPSR->setVisible(false);
        }
        // Up to here only the value, the captions and the export button follow the box, which is
        // right for a program change too. What follows writes files and is meant for a change by
        // the teacher.
        if (IgnoreThis)
            return;
        qormod::SaveCustomPrefs();
        if (qormod::Custom) {
            WaitCursor wait;
            const FolderItem grades = OpenClassFolder().Child(QStringLiteral("Grades.rec"));
            // An existing Grades.rec is left alone, so the grades in it survive when the format is
            // switched off and on again.
            if (!grades.Exists()) {
                // The records run from 1 to StudentCount, in step with qormod::StudentID, so
                // record i belongs to student i.
                qormod::RecordDB.redim(qormod::StudentCount);
                for (int i = 1; i <= qormod::StudentCount; ++i) {
                    Stugrades r;
                    // The last 8 characters of the student's identifier tie the record to the
                    // student.
                    r.GradesID = Right(qormod::StudentID(i), 8);
                    // The fields are filled with blanks and not left empty: two for a grade and
                    // one for an effort. The final result has a grade but no effort.
                    for (int s = 1; s <= 14; ++s) {
                        r.T1Grade(s) = r.T2Grade(s) = r.T3Grade(s) = r.FinalGrade(s) = QStringLiteral("  ");
                        r.T1Effort(s) = r.T2Effort(s) = r.T3Effort(s) = QStringLiteral(" ");
                    }
                    qormod::RecordDB(i) = r;
                }
                qormod::SaveRecordDB();
            }
        }
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("chkCustom"), e);
    }
}

// ApplyFinalFineArts changes the subject list itself and tells what came of it. Only Added has
// altered the list, so only then are the preferences saved; Found needs nothing, and Full leaves
// the list alone and just informs the teacher.
void frmSR1::CheckForFinalFineArts()
{
    try {
        switch (ApplyFinalFineArts(qormod::CustomSubject)) {
        case FineArtsResult::Found:
            break;
        case FineArtsResult::Added:
            qormod::trash = QStringLiteral("    As of 2001-2002, Westhaven Intermediate Reports require that a Fine Arts "
                                           "final grade be entered. For this class, Fine Arts has been added to the list "
                                           "of subjects.\n\n    Consult your administrator for further information.");
            MsgBox(qormod::trash);
            qormod::SaveCustomPrefs();
            break;
        case FineArtsResult::Full:
            qormod::trash =
                QStringLiteral("    As of 2001-2002, Westhaven Intermediate Reports require that a Fine Arts final grade "
                               "be entered. All ten Intermediate Grade Subjects are currently being used for this class "
                               "(see Edit Custom Report Data).\n\n    On the printed report a separate box for the Fine "
                               "Arts final grade will be created. The grade will have to be handwritten onto each "
                               "student's report.\n\n    Note that the Fine Arts final grade will not be included in the "
                               "PSR Grades export that Quorlane creates for TurboSchool. The other grades will be "
                               "exported successfully, but the Fine Arts final grade must be entered into TurboSchool "
                               "manually.\n\n    Consult your administrator for further information.");
            MsgBox(qormod::trash);
            break;
        }
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("Check for Final Fine Arts"), e);
    }
}

// ---------------------------------------------------------------- new, rename, delete, new term

void frmSR1::cmdNewClass_Action()
{
    try {
        // The windows opened below do not tell whether a class was made, so a longer list at the
        // end is taken as the sign of it, and the custom settings are then asked for.
        const int before = lstFolders->count();
        const QDate today = QDate::currentDate();
        // month() counts from 1 and the array from 0, so March, month 3, is read at index 2. The
        // test for less than 8 keeps the index between 0 and 6, the seven names given.
        if (today.month() < 8) {
            static const char* const months[] = {"January", "February", "March", "April", "May", "June", "July"};
            qormod::anons = QStringLiteral("It's ") + QString::fromLatin1(months[today.month() - 1]) +
                            QStringLiteral("! Are you sure this is what you really want to do?\n\n"
                                           "This button should only be used once per year for any class.\n"
                                           "If you are starting Term 2 or Term 3, you should\n"
                                           "    1. Click on your first term class folder, and then\n"
                                           "    2. Click on the New Term button.\n"
                                           "That way, important information about your class will be carried forward "
                                           "into your next term's folder.\n"
                                           "Click CANCEL if you want to go back and create a New Term folder instead.");
            MessageDialog d;
            d.icon = MessageDialog::Icon::Question;
            d.title = QStringLiteral("Quorlane - Create New Folder");
            d.message = qormod::anons;
            d.actionCaption = QStringLiteral("Continue");
            d.cancelVisible = true;
            if (d.ShowModal(this) != MessageDialog::Button::Action)
                return;
        }
        ShowModal(*frmNewClassOptions::instance());
        // frmNewClassOptions leaves the choice in anon: 0 makes an empty class from a name, 2, 3
        // and 4 make one through CloneClassList, and another value makes none.
        switch (qormod::anon) {
        case 0:
            ShowModal(*frmNewClone::instance());
            NewClassCreate();
            break;
        case 2:
            ShowModal(*frmCB1BImport::instance());
            CloneClassList(2);
            break;
        case 3:
            // Emptied first, because the question about the month may still be in anons, and
            // CloneClassList takes any text there as a reason to make a class.
            qormod::anons.clear();
            ShowModal(*frmNewClassFromMaster::instance());
            CloneClassList(22);
            break;
        case 4:
            qormod::anons.clear();
            ShowModal(*frmNewFolderFromMasterMultiDiv::instance());
            CloneClassList(2);
            break;
        default:
            break;
        }
        if (lstFolders->count() > before) {
            frmCustom* custom = frmCustom::instance();
            custom->setWindowTitle(QStringLiteral("Now enter the custom settings for this new class"));
            ShowModal(*custom);
            cmdExportPSR->setVisible(true);
            CheckPSRbuttonText();
        }
        qormod::ReportIniSaveItems();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdNewClass"), e);
    }
}

void frmSR1::NewClassCreate()
{
    try {
        qormod::anon = 0;
        // Copied at once, because reset leads to GetClasses, which clears anons. An empty name
        // means that no class is wanted.
        foldername = qormod::anons;
        if (foldername.isEmpty())
            return;
        if (!IsSafeFileName(foldername)) {
            MsgBox(QStringLiteral("A class folder cannot be named ") + foldername + QStringLiteral(". Try again."));
            return;
        }
        const FolderItem classes(qormod::ClassPath);
        // The disk is asked as well as the list, because hidden classes are missing from the list
        // while their folders exist.
        bool taken = classes.Child(foldername).Exists();
        for (int i = 0; i < lstFolders->count() && !taken; ++i)
            taken = SameText(lstFolders->item(i)->text(), foldername);
        if (taken) {
            MsgBox(QStringLiteral("There is already a Class Folder named ") + foldername + QStringLiteral(". Try again."));
            return;
        }
        FolderItem folder = classes.Child(foldername);
        try {
            // Thrown so that the handler below gives one message for a folder that cannot be made
            // and for files that cannot be written.
            if (!folder.CreateAsFolder())
                throw IOException(QStringLiteral("The class folder could not be made."));
            ClassList empty;
            empty.signature = CListSignature;
            WriteClassList(folder.Child(QStringLiteral("CList.txt")), empty, false);
            qormod::checkdiskspace(qormod::StriptoVol(qormod::ClassPath));
            newclass::WriteEmptyHeading(folder.Child(QStringLiteral("Heading.txt")));
        } catch (const IOException&) {
            MsgBox(QStringLiteral("Disk Error - Unable to create class"));
            return;
        }
        SetDefaultCustomSettings();
        // SaveCustomPrefs takes no arguments and works from the module. The empty password and the
        // new name must therefore be in place first, or the settings would be saved with the
        // password of the class before or for that class.
        qormod::ClassPW.clear();
        qormod::QorClass = foldername;
        qormod::SaveCustomPrefs();
        qormod::checkdiskspace(qormod::StriptoVol(qormod::ClassPath));
        // The new class has no students yet, so the count and the records are emptied before they
        // are saved; otherwise the grades of the class before would go into it.
        qormod::StudentCount = 0;
        qormod::RecordDB.redim(0);
        qormod::SaveRecordDB();
        qormod::checkdiskspace(qormod::StriptoVol(qormod::ClassPath));
        reset();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("NewClassCreate"), e);
    }
}

void frmSR1::cmdRenameClass_Action()
{
    // The class is not renamed or taken away while its backup reads it.
    AfterBackups(this, QString(), guarded([this] { RenameClass(); }));
}

void frmSR1::RenameClass()
{
    try {
        if (qormod::QorClass.isEmpty())
            return;
        qormod::anons.clear();
        qormod::anons = qormod::NewName(QStringLiteral("\nEnter New Class Folder Name (max. 30 characters) for: ") +
                                            qormod::QorClass,
                                        qormod::QorClass, 30);
        const QString newName = qormod::anons;
        // An empty answer, or one with a colon, ends the renaming without a message.
        if (newName.isEmpty() || newName.contains(QLatin1Char(':')))
            return;
        if (!IsSafeFileName(newName)) {
            MsgBox(QStringLiteral("A class folder cannot be named ") + newName + QStringLiteral(".  Please try again."));
            return;
        }
        WaitCursor wait;
        const FolderItem classes(qormod::ClassPath);
        if (classes.Child(newName).Exists()) {
            MsgBox(QStringLiteral("There is already a class named ") + newName + QStringLiteral(".  Please try again."));
            return;
        }
        // Taken while QorClass still holds the old name, from which the path is built.
        FolderItem folder = OpenClassFolder();
        if (folder.IsNull() || !folder.Exists()) {
            MsgBox(QStringLiteral("Class File Not Found"));
            return;
        }
        if (!folder.Rename(newName)) {
            MsgBox(QStringLiteral("The class folder ") + qormod::QorClass + QStringLiteral(" could not be renamed."));
            return;
        }
        // Follows only after the folder has been renamed, since OpenClassFolder builds its path
        // from this name. A failed renaming leaves the module and the disk in agreement.
        qormod::QorClass = newName;
        reset();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdRenameClass"), e);
    }
}

void frmSR1::cmdDeleteClass_Action()
{
    // The class is not renamed or taken away while its backup reads it.
    AfterBackups(this, QString(), guarded([this] { DeleteClass(); }));
}

void frmSR1::DeleteClass()
{
    try {
        const FolderItem folder = OpenClassFolder();
        if (folder.IsNull())
            return;
        // Serves the question only; what is moved is the folder that OpenClassFolder gave after
        // checking the name.
        const QString path = qormod::ClassPath + qormod::SEP + qormod::QorClass;
        qormod::anons = QStringLiteral("\nAll the student files in this class folder will be moved to the Trash!\n"
                                       "Are you sure you want to delete \n") +
                        path +
                        QStringLiteral(" ?\n\nNote: To delete the Class List file for this class, click on 'Classes "
                                       "Utilities/Delete Class List File.'");
        MessageDialog d;
        d.icon = MessageDialog::Icon::Question;
        d.title = QStringLiteral("Quorlane - Delete Class");
        d.message = qormod::anons;
        d.actionCaption = QStringLiteral("Delete Class");
        d.cancelVisible = true;
        if (d.ShowModal(this) != MessageDialog::Button::Action)
            return;
        if (!qormod::DiscardFolder(folder.AbsolutePath(), QStringLiteral("the class ") + qormod::QorClass))
            return;
        // QorClass still names the folder that is gone. The next pick looks whether that folder
        // exists and then makes no backup.
        reset();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdDeleteClass"), e);
    }
}

void frmSR1::cmdClone_Action()
{
    if (qormod::QorClass.isEmpty())
        return;
    // Saved first, so that the file holds the list as the module has it before the new term is
    // made.
    qormod::SaveCList();
    // A 99 in anon after the intro window means stop. It is set to 0 beforehand, so that an old 99
    // cannot be taken for that answer.
    qormod::anon = 0;
    ShowModal(*frmCloneIntro::instance());
    if (qormod::anon != 99) {
        frmClone::Run();
        update();
    }
    reset();
}

// A new class for the class list whose path the window before left in anons, when it left one.
void frmSR1::CloneClassList(int mode)
{
    if (!qormod::anons.isEmpty()) {
        // frmClone::Run takes no arguments, so the mode goes to it through anon. When anons is
        // empty no class is made, but the window is reset all the same.
        qormod::anon = mode;
        frmClone::Run();
    }
    reset();
}

// ---------------------------------------------------------------- backups

void frmSR1::BackupClassFolder()
{
    try {
        const FolderItem classFolder = OpenClassFolder();
        // No open class, a folder that is gone and backups switched off are all normal here and
        // end without a message.
        if (classFolder.IsNull() || !classFolder.Exists())
            return;
        if (!qormod::BackupsEnabled)
            return;
        // Classes whose name begins with BAK are not backed up. BAKreminder makes the reminder
        // come once and not at each pick.
        if (SameText(Left(qormod::QorClass, 3), QStringLiteral("BAK"))) {
            if (!qormod::BAKreminder) {
                MsgBox(QStringLiteral("Reminder: Class names beginning with BAK will not be backed up.\n\n"
                                      "Suggestion: Either rename or delete any BAK class folders."));
                qormod::BAKreminder = true;
            }
            return;
        }
        // Q4BAK beside the Classes folder, found in whatever letter case it has.
        const QString rootPath = Left(qormod::ClassPath, Len(qormod::ClassPath) - 7) + QStringLiteral("Q4BAK");
        // 7 is the length of the word Classes. A ClassPath no longer than that has nothing before
        // the word, so there is no folder to put Q4BAK beside, and the null item leads to the
        // message. rootPath serves only that message.
        FolderItem root = Len(qormod::ClassPath) <= 7 ? FolderItem()
                                                      : FolderItem(qormod::ClassPath).Parent().Child(QStringLiteral("Q4BAK"));
        if (root.IsNull()) {
            MsgBox(QStringLiteral("Unable to create backup folder: ") + rootPath + QStringLiteral("\n\n") +
                   QString::number(Len(rootPath)));
            return;
        }
        if (!root.Exists())
            root.CreateAsFolder();
        FolderItem backupFolder = root.Child(QStringLiteral("BU-") + qormod::QorClass);
        if (!backupFolder.Exists())
            backupFolder.CreateAsFolder();
        if (!classFolder.Exists()) {
            MsgBox(QStringLiteral("Can't find the class folder."));
            return;
        }
        // Made beside the window, so that the pick answers at once; what it comes to is told once
        // the teacher is not typing into a field.
        BackupsBeside::instance().Start(qormod::QorClass, classFolder, backupFolder, [](const BackupsBeside::Result& r) {
            // The callback captures nothing, because the window may be closed by the time the
            // backup ends; it reaches for the window only after exists() has said that there is
            // one. A failure is told in place of the items left out, so at most one of the two
            // messages comes.
            if (!r.failure.isEmpty())
                platform::MsgBoxWhenFree(QStringLiteral("There has been an error: ") + r.failure +
                                         QStringLiteral("\n- The class folder has not been zipped for backup."));
            else if (!r.leftOut.isEmpty())
                platform::MsgBoxWhenFree(QStringLiteral("These items of the class folder were not backed up, each "
                                                        "for the reason given; the rest is backed up:\n\n") +
                                         LeftOutLines(r.leftOut));
            // A screen reader hears the end of what the bar showed.
            if (r.failure.isEmpty() && frmSR1::exists())
                TellBackupMade(frmSR1::instance(), r.className);
        });
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("BackupClassFolder"), e);
    }
}

// ---------------------------------------------------------------- e-mail

void frmSR1::cmdEmailClass_Action()
{
    try {
        std::optional<WaitCursor> wait(std::in_place);
        const FolderItem classFolder = OpenClassFolder();
        if (classFolder.IsNull() || !classFolder.Exists()) {
            wait.reset();
            MsgBox(QStringLiteral("Can't find the class folder."));
            return;
        }
        const QString name = QStringLiteral("Q4Class_") + qormod::QorClass + QStringLiteral(".Q4");
        // The e-mail window is opened without arguments, so the name is left for it in anons. A
        // class called 5B gives Q4Class_5B.Q4.
        qormod::anons = name;
        FolderItem archive = qormod::WritableProgramFolder().Child(name);
        QList<LeftOutItem> leftOut;
        const QString failure = platform::ZipFolder(classFolder, archive, true, &leftOut);
        wait.reset();
        if (!failure.isEmpty()) {
            MsgBox(QStringLiteral("Error code: ") + failure +
                   QStringLiteral("\n- The class folder has not been zipped for emailing."));
            return;
        }
        // Unlike a failure, items left out do not stop the sending, but the teacher is told before
        // the e-mail window opens.
        if (!leftOut.isEmpty())
            MsgBox(QStringLiteral("These items of the class folder will not be sent, each for the reason given; "
                                  "the rest is sent:\n\n") +
                   LeftOutLines(leftOut));
        // The call returns only when the window has closed, so the archive stays in place for as
        // long as that window may need it.
        ShowModal(*frmsendEmail::instance());
        // Only the archive made here is removed.
        if (archive.Exists())
            archive.Delete();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdEmailClass"), e);
    }
}

void frmSR1::cmdEmailClasslist_Action()
{
    try {
        std::optional<WaitCursor> wait(std::in_place);
        // The copy that saving a class list keeps, in the class list folder in use.
        const FolderItem copy = IsSafeFileName(qormod::QorClass) && !qormod::CListPath.isEmpty()
                                    ? FolderItem(qormod::CListPath).Child(qormod::QorClass + QStringLiteral(".txt"))
                                    : FolderItem();
        // A class name that cannot be used and a class list folder that is not set give a null
        // item, and both are told like a missing file.
        if (copy.IsNull() || !copy.Exists()) {
            wait.reset();
            MsgBox(QStringLiteral("Can't find the class list file."));
            return;
        }
        const QString name = QStringLiteral("QorCList_") + qormod::QorClass + QStringLiteral(".QXQ4");
        qormod::anons = name;
        FolderItem archive = qormod::WritableProgramFolder().Child(name);
        // Zips the one class list file, so the student files of the class do not go along.
        const QString failure = platform::ZipFile(copy, archive);
        wait.reset();
        if (!failure.isEmpty()) {
            MsgBox(failure + QStringLiteral("\n- The class list file has not been zipped for emailing."));
            return;
        }
        ShowModal(*frmsendEmail::instance());
        if (archive.Exists())
            archive.Delete();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdEmailClasslist"), e);
    }
}

void frmSR1::cmdGetEmailed_Action()
{
    // A class received over one whose backup is being made would go into that backup halfway.
    AfterBackups(this, QString(), guarded([this] { GetEmailedClass(); }));
}

void frmSR1::GetEmailedClass()
{
    try {
        const FolderItem received =
            GetOpenFolderItem(QStringLiteral("Quorlane Email File (*.Q4 *.q4)"),
                              QStringLiteral("Select a Quorlane 4 (Class) Email file"),
                              FolderItem(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)));
        if (received.IsNull())
            return;
        QString name = ClassNameFromArchive(received.Name());
        // The name comes from outside: it must name one folder inside the class folders.
        if (Uppercase(Right(received.Name(), 2)) != QLatin1String("Q4") || !IsSafeFileName(name)) {
            MsgBox(QStringLiteral("The selected file is not an emailed Quorlane class file."));
            return;
        }
        const FolderItem classes(qormod::ClassPath);
        // The name may be settled here, so it must not be used for a folder before this call;
        // false gives up the whole receiving.
        if (!frmEmailedClassDuplicateNames::ChooseName(classes, name, QStringLiteral("Unable to create class folder.")))
            return;
        std::optional<WaitCursor> wait(std::in_place);
        QString note;
        // Whether the folder exists is asked for the name as ChooseName left it, which tells a
        // class to be replaced from a new one.
        const QString failure = ReceiveClassArchive(received, classes, name, classes.Child(name).Exists(), &note);
        wait.reset();
        if (!failure.isEmpty()) {
            MsgBox(failure);
            return;
        }
        if (!note.isEmpty())
            MsgBox(QStringLiteral("The class ") + name + QStringLiteral(" was replaced by the one received. ") + note);
        // Received over the open class: what the window read of the old one must not stay on
        // show, or a change there would be written over the class just received.
        if (SameText(name, qormod::QorClass)) {
            qormod::QorClass.clear();
            qormod::StudentCount = 0;
            reset();
            return;
        }
        // reset reads the folders itself, so this is needed only for a class received beside the
        // open one, which stays open.
        GetClasses();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdGetEmailed"), e);
    }
}

// ---------------------------------------------------------------- other windows

void frmSR1::cmdImEx_Action()
{
    try {
        // The paths are put back after the window closes and before BackupClassFolder runs,
        // because that method builds both the class folder and the backup folder from ClassPath.
        SvClassPath = qormod::ClassPath;
        SvCommentsPath = qormod::CommentsPath;
        ShowModal(*frmImEx::instance());
        qormod::ClassPath = SvClassPath;
        qormod::CommentsPath = SvCommentsPath;
        // The window shows no class from here on: the class it showed is left as a pick of
        // another leaves it (backed up where its newest backup does not hold it) and no longer
        // counts as open, so the next pick backs nothing up.
        BackupClassFolder();
        qormod::QorClass.clear();
        qormod::StudentCount = 0;
        reset();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdImEx"), e);
    }
}

void frmSR1::cmdClist_Action()
{
    qormod::anon = 3;
    ShowModal(*frmCB1BExport::instance());
}

void frmSR1::cmdPrintClass_Action()
{
    ShowModal(*frmPrintClass::instance());
}

void frmSR1::cmdUpdate_Action()
{
    // A class imported over one whose backup is being made would go into that backup halfway.
    AfterBackups(this, QString(), guarded([this] { ImportClassFolder(); }));
}

void frmSR1::ImportClassFolder()
{
    try {
        ShowModal(*frmUpdate::instance());
        // Empty means that no class was imported. The folders are read again all the same, and the
        // open class stays the module's class.
        const QString imported = frmUpdate::Imported();
        if (imported.isEmpty()) {
            GetClasses();
            return;
        }
        // The import made its class the module's class: the window enters it, so that no
        // student list of another class stays on show.
        qormod::QorClass.clear();
        // With QorClass empty, picking the row below does not start a backup first.
        qormod::StudentCount = 0;
        reset();
        // MatchFixedString compares the whole name without regard to letter case. An imported
        // class that is hidden has no row, and then none is entered.
        const QList<QListWidgetItem*> rows = lstFolders->findItems(imported, Qt::MatchFixedString);
        if (!rows.isEmpty())
            lstFolders->setCurrentItem(rows.first());
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdUpdate"), e);
    }
}

void frmSR1::cmdExportClass_Action()
{
    // The export window names the class it exports in QorClass; this window goes on with
    // the class it shows.
    const QString shown = qormod::QorClass;
    const QString base = qormod::CommentBase;
    ShowModal(*frmExportClass::instance());
    // OpenClassFolder builds its path from QorClass, so without this a following rename or delete
    // would reach the class exported and not the one on show.
    qormod::QorClass = shown;
    qormod::CommentBase = base;
}
