/*
 * Runs the dialog from which class list, attendance and schoolwide data files are brought in,
 * exported and mailed. The constructor builds the controls and wires each button to one method;
 * Event_Open then enables the buttons whose file is found or whose feature is on. The handlers
 * settle which file is meant and leave the work to schoolfiles. Copying to a folder takes several
 * clicks, so Attend_Or_Dat and exportpath carry the choices from OpenCopyBox and
 * cmdSelectDestination_Action to cmdCopyFile_Action. The import, hide/show and mail windows get
 * their mode or archive name through qormod::anon and qormod::anons, set before they are shown.
 */
#include "classfolder/frmimex.h"
#include "classfolder/backupprogress.h"
#include "classfolder/frmbackup.h"
#include "classfolder/frmhidden.h"
#include "classfolder/schoolfiles.h"
#include "commentbase/frmcb1bimport.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "services/email/frmsendemail.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include <QFileInfo>
#include <QStandardPaths>

using namespace platform;

namespace {

const QString kImexTitle = QStringLiteral("Classes Utilities");

// The folder in which the import dialogs start and SendByMail looks for its archive. A relative
// QorPath is resolved against the current directory.
FolderItem Program() { return FolderItem(QFileInfo(qormod::QorPath).absoluteFilePath()); }

// The schoolwide master file named in the settings; null when none is named.
FolderItem MasterFile()
{
    // The three refusals give the same null item, so callers need one test for "no master file". A
    // usable name whose file is absent gives a non-null item instead: SendByMail then says "Can't
    // find the Schoolwide Data File." rather than "No Schoolwide Data File present."
    const QString name = qormod::DistrictMasterFile;
    // "'" is what the settings leave in the "tvj" district when there is no master file.
    if (name.isEmpty() || name == QLatin1String("'") || !IsSafeFileName(name))
        return FolderItem();
    return qormod::SchoolFile(name);
}

FolderItem Desktop() { return FolderItem(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)); }

// One filter serves the three kinds of mailed file, so the suffix does not tell them apart; the
// Mailed value passed by each handler does.
QString EmailFilter() { return schoolfiles::NameFilter(QStringLiteral("Quorlane Email File"), QStringLiteral(".QXQ4")); }

} // namespace

frmImEx::frmImEx()
{
    // With this attribute done() also deletes the dialog, so nothing may use the window or its
    // controls after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    OnWindowKeyDown(this, WindowKeys::Escape, ControlKeys::ToHandler);
    // The hints ask for a title bar without a close button, which leaves Exit and Escape as the
    // ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(kImexTitle);
    setFixedSize(570, 333);
    setFont(DesignFont(QStringLiteral("Helvetica"), 12));

    // Positions are given in window coordinates even when the parent is a group box. "Delete
    // ClassList File" at (34, 137) lies within its box, which starts at (26, 90) and ends at y =
    // 171; counted from the box's own corner, 137 would fall below its height of 81.
    auto button = [this](QWidget* parent, const QString& text, int left, int top, int width, int height) {
        return BevelInWindow(parent, this, text, left, top, width, height);
    };
    auto group = [this](const QString& title, int left, int top, int width, int height) {
        auto* g = new QGroupBox(title, this);
        g->setGeometry(left, top, width, height);
        return g;
    };
    cmdBackup = button(this, QStringLiteral("Manage Backup Folders"), 26, 195, 242, 64);
    // The buttons disabled in this constructor wait for a condition: Event_Open enables them when
    // backups are on or the file is there, and the copy button waits for a destination.
    cmdBackup->setEnabled(false);
    // Its title stands above the frame here: raised so the frame clears the first button.
    fraClassList = group(QStringLiteral("ClassList File Utilities"), 26, 90, 242, 81);
    cmdDelClist = button(fraClassList, QStringLiteral("Delete ClassList File"), 34, 137, 225, 24);
    cmdGetEmailedCList = button(fraClassList, QStringLiteral("Get Emailed ClassList  File"), 34, 114, 225, 24);
    fraAttend = group(QStringLiteral("Attendance File Utilities"), 308, 183, 242, 128);
    cmdAttendance = button(fraAttend, QStringLiteral("Get Attendance File"), 317, 206, 225, 24);
    cmdExportAttendance = button(fraAttend, QStringLiteral("Export Attendance File"), 317, 229, 225, 24);
    cmdExportAttendance->setEnabled(false);
    cmdGetEmailedAttendance = button(fraAttend, QStringLiteral("Get Emailed Attendance File"), 317, 252, 225, 24);
    cmdEmailAttendance = button(fraAttend, QStringLiteral("Email Attendance File"), 317, 275, 225, 24);
    cmdEmailAttendance->setEnabled(false);
    cmdHidden = button(this, QStringLiteral("Hide/Show Class Folders"), 26, 63, 242, 24);
    cmdExit = button(this, QStringLiteral("Exit"), 26, 263, 242, 34);
    lblTitle = new QLabel(QStringLiteral("Classes Utilities"), this);
    lblTitle->setGeometry(26, 12, 239, 21);
    lblTitle->setFont(DesignFont(QStringLiteral("Helvetica"), 18));
    lblTitle->setAlignment(Qt::AlignCenter);
    // This box covers y 47 to 313 in the left column, the same ground as the hide/show, class
    // list, backup and exit controls. It therefore starts hidden, and showFraAtt swaps it with
    // them.
    fraExportAttendance = group(QStringLiteral("Export Attendance File"), 20, 47, 255, 266);
    fraExportAttendance->setVisible(false);
    lblExportAttendance = new QLabel(fraExportAttendance);
    PlaceInWindow(lblExportAttendance, this, 28, 65, 236, 57);
    lblExportAttendance->setWordWrap(true);
    lblExportAttendance->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdSelectDestination = button(fraExportAttendance, QStringLiteral("Select Destination"), 33, 128, 225, 24);
    cmdCopyFile = button(fraExportAttendance, QStringLiteral("Export to ..."), 33, 151, 225, 24);
    cmdCopyFile->setEnabled(false);
    cmdExitExportAttendance = button(fraExportAttendance, QStringLiteral("Exit"), 33, 174, 225, 24);
    fraSchoolwide = group(QStringLiteral("Schoolwide Data File Utilities"), 308, 39, 242, 132);
    cmdSchoolWide = button(fraSchoolwide, QStringLiteral("Get Schoolwide Data File"), 317, 64, 225, 24);
    cmdExportSchoolwide = button(fraSchoolwide, QStringLiteral("Export Schoolwide Data File"), 317, 87, 225, 24);
    cmdExportSchoolwide->setEnabled(false);
    cmdGetEmailedSchoolwide = button(fraSchoolwide, QStringLiteral("Get Emailed Schoolwide Data File"), 317, 110, 225, 24);
    cmdEmailSchoolwide = button(fraSchoolwide, QStringLiteral("Email Schoolwide Data File"), 317, 133, 225, 24);
    cmdEmailSchoolwide->setEnabled(false);

    // Pairs each button with its handler. A button added to the window does nothing until it has a
    // row here.
    const std::pair<QPushButton*, void (frmImEx::*)()> handlers[] = {
        {cmdBackup, &frmImEx::cmdBackup_Action},
        {cmdDelClist, &frmImEx::cmdDelClist_Action},
        {cmdGetEmailedCList, &frmImEx::cmdGetEmailedCList_Action},
        {cmdAttendance, &frmImEx::cmdAttendance_Action},
        {cmdExportAttendance, &frmImEx::cmdExportAttendance_Action},
        {cmdGetEmailedAttendance, &frmImEx::cmdGetEmailedAttendance_Action},
        {cmdEmailAttendance, &frmImEx::cmdEmailAttendance_Action},
        {cmdHidden, &frmImEx::cmdHidden_Action},
        {cmdExit, &frmImEx::cmdExit_Action},
        {cmdSelectDestination, &frmImEx::cmdSelectDestination_Action},
        {cmdCopyFile, &frmImEx::cmdCopyFile_Action},
        {cmdExitExportAttendance, &frmImEx::cmdExitExportAttendance_Action},
        {cmdSchoolWide, &frmImEx::cmdSchoolWide_Action},
        {cmdExportSchoolwide, &frmImEx::cmdExportSchoolwide_Action},
        {cmdGetEmailedSchoolwide, &frmImEx::cmdGetEmailedSchoolwide_Action},
        {cmdEmailSchoolwide, &frmImEx::cmdEmailSchoolwide_Action},
    };
    // The handler is copied into the lambda under its own name because a structured binding cannot
    // be captured directly before C++20. The copy also outlives the local table, which is gone
    // when the constructor returns.
    for (const auto& [b, handler] : handlers)
        connect(b, &QPushButton::clicked, this, guarded([this, handler = handler] { (this->*handler)(); }));
    // Tab in reading order: the left column top to bottom, then the right one, group by group.
    platform::TabOrder({cmdHidden, cmdGetEmailedCList, cmdDelClist, cmdBackup, cmdExit, cmdSchoolWide,
                        cmdExportSchoolwide, cmdGetEmailedSchoolwide, cmdEmailSchoolwide, cmdAttendance,
                        cmdExportAttendance, cmdGetEmailedAttendance, cmdEmailAttendance, cmdSelectDestination,
                        cmdCopyFile, cmdExitExportAttendance});
}

// The label names the step that failed and is joined to the window title, for example "Classes
// Utilities: cmdCopyFile".
void frmImEx::ShowCatch(const QString& label, const std::exception& e)
{
    qormod::ShowError(kImexTitle + QStringLiteral(": ") + label, e);
}

// Only enables buttons, never disables them. The mail and copy handlers look for their file again,
// since it can disappear while the window is open.
void frmImEx::Event_Open()
{
    try {
        if (qormod::BackupsEnabled)
            cmdBackup->setEnabled(true);
        const FolderItem master = MasterFile();
        // The null test has to come first, because MasterFile returns a null item when no usable
        // name is set. A folder of that name does not count as the file.
        if (!master.IsNull() && master.Exists() && !master.Directory()) {
            cmdExportSchoolwide->setEnabled(true);
            cmdEmailSchoolwide->setEnabled(true);
        }
        // The same table as the copy and the e-mail, so a button never offers a file they refuse.
        const FolderItem attendance = schoolfiles::AttendanceFileFound(qormod::District);
        if (!attendance.IsNull() && attendance.Exists() && !attendance.Directory()) {
            cmdExportAttendance->setEnabled(true);
            cmdEmailAttendance->setEnabled(true);
        }
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("Open"), e);
    }
}

bool frmImEx::Event_KeyDown(const QString& key)
{
    if (key == QChar(27))
        cmdExit_Action();
    return false;
}

// QDialog calls reject() for its own ways of closing; sending them to cmdExit_Action gives each
// the same end as the Exit button. That method calls done() and not reject(), so the two do not
// call each other in a circle.
void frmImEx::reject() { cmdExit_Action(); }

// The result is Accepted however the window is left, so callers cannot learn from it whether
// anything was done.
void frmImEx::cmdExit_Action() { done(Accepted); }

void frmImEx::showFraAtt(bool show)
{
    // The list's type is spelled out because it mixes buttons and group boxes, from which no
    // common type is deduced. lblTitle is not in it and stays visible above the copy box. A new
    // main control has to be added here, or it will show together with the copy box.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdDelClist, cmdExit, cmdHidden, cmdBackup, fraClassList,
                                                     fraSchoolwide, fraAttend})
        w->setVisible(!show);
    fraExportAttendance->setVisible(show);
}

// ---------------------------------------------------------------- other windows

void frmImEx::cmdBackup_Action()
{
    // The backups are listed, restored and deleted only once none is being made.
    AfterBackups(this, QString(), platform::guarded([] { ShowModal(*frmBackup::instance()); }));
}

void frmImEx::cmdDelClist_Action()
{
    // The mode travels in the module variable and not as an argument, so it must be set before the
    // window is fetched and shown.
    qormod::anon = 3;
    ShowModal(*frmCB1BImport::instance());
}

void frmImEx::cmdHidden_Action()
{
    // 2 selects the Classes folder among frmHidden's modes. It is set before the window is
    // fetched, and goes back to 0 once ShowModal returns so that the mode does not linger.
    qormod::anon = 2;
    ShowModal(*frmHidden::instance());
    qormod::anon = 0;
}

// ---------------------------------------------------------------- received by e-mail

void frmImEx::cmdGetEmailedCList_Action()
{
    try {
        const FolderItem picked = GetOpenFolderItem(EmailFilter(), QStringLiteral("Select a Quorlane 4 Email file"), Desktop());
        // A null item means no file was picked, and the handler ends without a message. The other
        // handlers that open a file dialog treat it the same way.
        if (!picked.IsNull())
            schoolfiles::ReceiveMailed(schoolfiles::Mailed::ClassList, picked);
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdGetEmailedCList"), e);
    }
}

void frmImEx::cmdGetEmailedAttendance_Action()
{
    try {
        const FolderItem picked = GetOpenFolderItem(EmailFilter(), QStringLiteral("Select a Quorlane 4 Email file"), Desktop());
        if (!picked.IsNull())
            schoolfiles::ReceiveMailed(schoolfiles::Mailed::Attendance, picked);
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdGetEmailedAttendance"), e);
    }
}

void frmImEx::cmdGetEmailedSchoolwide_Action()
{
    try {
        const FolderItem picked = GetOpenFolderItem(EmailFilter(), QStringLiteral("Select a Quorlane 4 Email file"), Desktop());
        if (!picked.IsNull())
            schoolfiles::ReceiveMailed(schoolfiles::Mailed::Schoolwide, picked);
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdGetEmailedSchoolwide"), e);
    }
}

// ---------------------------------------------------------------- taken in from a file

void frmImEx::cmdAttendance_Action()
{
    try {
        // A district may have no attendance rule. The dialog then still opens, with an empty
        // suffix list and an empty title, and the picked file goes to ImportAttendance, which is
        // given the file alone and not the rule.
        const std::optional<schoolfiles::AttendanceRule> rule = schoolfiles::AttendanceImportRule(qormod::District);
        const FolderItem picked =
            GetOpenFolderItem(schoolfiles::NameFilter(QStringLiteral("Attendance File"), rule ? rule->extensions : QString()),
                              rule ? rule->title : QString(), Program());
        if (!picked.IsNull())
            schoolfiles::ImportAttendance(picked);
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdAttendance"), e);
    }
}

void frmImEx::cmdSchoolWide_Action()
{
    try {
        const FolderItem picked =
            GetOpenFolderItem(schoolfiles::NameFilter(QStringLiteral("Schoolwide Data File"), QStringLiteral("dat;csv")),
                              schoolfiles::SchoolwideTitle(qormod::District), Program());
        if (!picked.IsNull())
            schoolfiles::ImportSchoolwide(picked);
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdSchoolWide"), e);
    }
}

// ---------------------------------------------------------------- sent by e-mail

void frmImEx::SendByMail(const QString& archiveName)
{
    // The archive name alone decides what is mailed: this exact, case-sensitive name means
    // attendance, and any other means the schoolwide file. The literal must stay equal to the one
    // in cmdEmailAttendance_Action, or that button would mail the schoolwide file.
    const bool attendance = archiveName == QLatin1String("QorAttend.QXQ4");
    const QString what = attendance ? QStringLiteral("attendance file") : QStringLiteral("Schoolwide Data File");
    FolderItem file;
    if (attendance) {
        file = schoolfiles::AttendanceFileFound(qormod::District);
        if (file.IsNull() || !file.Exists() || file.Directory()) {
            MsgBox(QStringLiteral("Can't find the attendance file."));
            return;
        }
    } else {
        file = MasterFile();
        if (file.IsNull()) {
            MsgBox(QStringLiteral("No Schoolwide Data File present."));
            return;
        }
        if (!file.Exists() || file.Directory()) {
            MsgBox(QStringLiteral("Can't find the Schoolwide Data File."));
            return;
        }
    }
    // Hands the archive name on through the shared string, so it has to be in place before the
    // mail window is fetched.
    qormod::anons = archiveName;
    QString failure;
    {
        // The inner block ends the wait cursor before a message box or the mail window appears.
        WaitCursor wait;
        failure = schoolfiles::PackForMail(file, archiveName);
    }
    // An empty text means success. Otherwise it is shown with a second line such as "- The
    // attendance file has not been zipped for emailing.", and the mail window is not opened.
    if (!failure.isEmpty()) {
        MsgBox(failure + QStringLiteral("\n- The ") + what + QStringLiteral(" has not been zipped for emailing."));
        return;
    }
    ShowModal(*frmsendEmail::instance());
    // The archive exists only for the mailing. It is removed after the mail window returns,
    // whatever was done there; deleting it earlier would take the file away while that window may
    // still need it.
    FolderItem archive = Program().Child(archiveName);
    if (archive.Exists())
        archive.Delete();
}

void frmImEx::cmdEmailAttendance_Action()
{
    try {
        SendByMail(QStringLiteral("QorAttend.QXQ4"));
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdEmailAttendance"), e);
    }
}

void frmImEx::cmdEmailSchoolwide_Action()
{
    try {
        SendByMail(QStringLiteral("Master.QXQ4"));
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdEmailSchoolwide"), e);
    }
}

// ---------------------------------------------------------------- copied to another disk

void frmImEx::OpenCopyBox(const QString& kind)
{
    // Kept in a member because the destination and copy buttons are pressed later and must know
    // which file this box was opened for. Anything other than "Dat" counts as attendance.
    Attend_Or_Dat = kind;
    fraSchoolwide->setVisible(false);
    fraAttend->setVisible(false);
    const bool dat = kind == QLatin1String("Dat");
    fraExportAttendance->setTitle(dat ? QStringLiteral("Export Schoolwide data file") : QStringLiteral("Export Attendance File"));
    lblExportAttendance->setText(
        dat ? QStringLiteral("Use this utility to copy your Schoolwide data file to another disk for use at another location.")
            : QStringLiteral("Use this utility to copy your attendance file to another disk for use at another location."));
    showFraAtt(true);
}

void frmImEx::cmdExportAttendance_Action() { OpenCopyBox(QStringLiteral("Attend")); }

void frmImEx::cmdExportSchoolwide_Action() { OpenCopyBox(QStringLiteral("Dat")); }

void frmImEx::cmdSelectDestination_Action()
{
    try {
        const bool dat = Attend_Or_Dat.compare(QStringLiteral("Dat"), Qt::CaseInsensitive) == 0;
        const FolderItem chosen = SelectFolder(
            QStringLiteral("Selection a destination folder for this export"), Program(),
            dat ? QStringLiteral("Quorlane: Export Schoolwide Data File") : QStringLiteral("Quorlane: Export Attendance File"),
            QStringLiteral("Select"));
        // Without a choice, an earlier destination and the state of the copy button stay as they
        // were.
        if (chosen.IsNull())
            return;
        exportpath = chosen.AbsolutePath();
        cmdCopyFile->setText(QStringLiteral("Export to ") + exportpath);
        // The copy button starts disabled and is first enabled here, so no copy can begin before a
        // folder has been chosen.
        cmdCopyFile->setEnabled(true);
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdSelectDestination"), e);
    }
}

void frmImEx::cmdCopyFile_Action()
{
    try {
        const bool dat = Attend_Or_Dat.compare(QStringLiteral("Dat"), Qt::CaseInsensitive) == 0;
        FolderItem source;
        if (dat) {
            source = MasterFile();
            if (source.IsNull()) {
                MsgBox(QStringLiteral("There is no Schoolwide Data File to copy."));
                return;
            }
        } else {
            source = schoolfiles::AttendanceFile(qormod::District, qormod::eSISAttendance);
        }
        // For the schoolwide file, the null case is already answered above; this test adds a file
        // that is named but missing, or a folder in its place. The returns before the copy leave
        // the box open.
        if (source.IsNull() || !source.Exists() || source.Directory()) {
            MsgBox(dat ? QStringLiteral("There is no Schoolwide Data File to copy.")
                       : QStringLiteral("There is no attendance file to copy."));
            return;
        }
        const FolderItem destination(exportpath);
        // The folder is tested again at copy time, since a disk can be removed after it was
        // chosen.
        if (exportpath.isEmpty() || !destination.Directory()) {
            MsgBox(QStringLiteral("The destination folder cannot be found.  Please select another"));
            return;
        }
        // Disabled during the copy so that the button cannot start a second one.
        cmdCopyFile->setEnabled(false);
        cmdCopyFile->setText(QStringLiteral("Copying ... "));
        QString failure;
        {
            WaitCursor wait;
            failure = schoolfiles::CopyToFolder(source, destination);
        }
        if (!failure.isEmpty()) {
            // The copy box stays open for another try.
            MsgBox(failure);
            cmdCopyFile->setText(QStringLiteral("Export to ") + exportpath);
            cmdCopyFile->setEnabled(true);
            return;
        }
        // Reached only when CopyToFolder gave no failure text; the main controls then come back.
        showFraAtt(false);
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdCopyFile"), e);
    }
}

void frmImEx::cmdExitExportAttendance_Action()
{
    // Leaves the box without copying. The kind and the folder are kept; OpenCopyBox sets the kind
    // anew at the next opening, while the folder stays until another is chosen.
    showFraAtt(false);
    fraSchoolwide->setVisible(true);
    fraAttend->setVisible(true);
}
