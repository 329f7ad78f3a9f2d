#pragma once
#include "platform/folderitem.h"
#include <QString>
#include <QStringList>

class QPageLayout;

class QDialog;
class QWidget;

// Every message box and file dialog the program shows goes through here, windows and logic
// alike. The window library installs the real dialogs at start-up; tests install a DialogHook
// that answers them from a script and records every message.
namespace platform {

// A plain message box with one OK button. CR, LF and CR LF all break lines.
void MsgBox(const QString& text);

// Why a file could not be written in folder, in a teacher's words, where the error number err
// says the disk is full ("the disk holding <folder> is full"); empty for any other error.
QString DiskFullReason(int err, const QString& folder);
// Each line in the system log (syslog, as "quorlane", a warning), where the machine's
// administrator looks for what a teacher cannot mend.
void LogForAdministrator(const QStringList& lines);

// A message dialog with an icon and named buttons.
class MessageDialog {
public:
    enum class Icon { Note, Caution, Stop, Question };
    // Dismissed: Escape or the close box at a question whose cancel button drops work (below).
    enum class Button { Action, Cancel, Alternate, Dismissed };
    // Which button drops the teacher's unsaved work, if one does. Neither Return nor Escape
    // ever drops it: with OnAction ("EXIT" without saving) the cancel button is the default;
    // with OnCancel ("No" to saving first) Escape and the close box answer Dismissed, after
    // which the caller leaves everything as it was.
    enum class Loses { Nothing, OnAction, OnCancel };

    Icon icon = Icon::Note;
    QString title;
    QString message;
    QString explanation;
    QString actionCaption = QStringLiteral("OK");
    QString cancelCaption = QStringLiteral("Cancel");
    bool cancelVisible = false;
    QString alternateCaption;
    bool alternateVisible = false;
    Loses losesWork = Loses::Nothing;
    // Return answers Cancel, as Escape does: for an action only a button pressed on purpose takes.
    bool cancelIsDefault = false;

    // parent is the window the dialog sits over; none means the active window.
    Button ShowModal(QWidget* parent = nullptr);
};

// File dialogs; each returns a null FolderItem when cancelled.
// filter is a Qt name filter such as "Text Files (*.txt)"; empty means all files.
FolderItem GetOpenFolderItem(const QString& filter = QString(), const QString& title = QString(),
                             const FolderItem& initial = FolderItem());
FolderItem GetSaveFolderItem(const QString& filter, const QString& defaultName, const QString& title = QString());
// The folder dialog shows title in its title bar and acceptCaption on its action button.
FolderItem SelectFolder(const QString& prompt = QString(), const FolderItem& initial = FolderItem(),
                        const QString& title = QString(), const QString& acceptCaption = QString());

// The printer's page set-up dialog for layout; true, with layout changed, when confirmed.
bool PageSetupDialog(QPageLayout& layout);

// Where a print job goes: a printer of the print service by name, or a PDF file.
struct PrintTarget {
    QString printer;
    QString pdfFile; // when not empty, the job is written to this PDF file
};
// The system print dialog, opening on target; true, with target changed, when confirmed.
bool PrintDialog(PrintTarget& target);

// What answers the dialogs: the window library's real dialogs, or a test's script.
class DialogHook {
public:
    virtual ~DialogHook() = default;
    // Runs a modal window (only the window library shows one; see platform/ui.h).
    virtual int modal(QDialog& dlg) = 0;
    virtual void msgBox(const QString& text) = 0;
    virtual MessageDialog::Button messageDialog(const MessageDialog& d, QWidget* parent) = 0;
    virtual FolderItem openFile(const QString& filter, const QString& title, const FolderItem& initial) = 0;
    virtual FolderItem saveFile(const QString& filter, const QString& defaultName, const QString& title) = 0;
    virtual FolderItem selectFolder(const QString& prompt, const FolderItem& initial, const QString& title,
                                    const QString& acceptCaption) = 0;
    virtual bool pageSetup(QPageLayout& layout) = 0;
    virtual bool printDialog(PrintTarget& target) = 0;
};
// A test's script; it takes precedence over the system dialogs while installed.
void SetDialogHook(DialogHook* hook);
DialogHook* CurrentDialogHook();
// The real dialogs, installed once by the window library.
void SetSystemDialogs(DialogHook* dialogs);
// The hook in force: the script, else the system dialogs, else none (a program without windows).
DialogHook* ActiveDialogs();

} // namespace platform
