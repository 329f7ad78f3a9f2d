#include "platform/messages.h"
#include "platform/steppedrun.h"
#include "platform/windowthread.h"
#include <cerrno>
#include <cstdio>
#include <syslog.h>

namespace platform {

namespace {
DialogHook* script = nullptr;
DialogHook* systemDialogs = nullptr;

// Without windows nobody can answer: the message goes to the error stream and every
// question is answered as if cancelled, so nothing is done on a guess.
void Unanswered(const char* what, const QString& text)
{
    std::fprintf(stderr, "Quorlane: %s without a window to show it: %s\n", what, qPrintable(text));
}

// What answers a dialog asked for on this thread: nobody beside the window's thread, and no
// dialog within a step of a stepped run.
DialogHook* Answering(const char* what)
{
    SteppedRun::RefuseWithinStep(what);
    return RequireWindowThread(what) ? ActiveDialogs() : nullptr;
}
} // namespace

void SetDialogHook(DialogHook* hook)
{
    script = hook;
}

DialogHook* CurrentDialogHook()
{
    return script;
}

void SetSystemDialogs(DialogHook* dialogs)
{
    systemDialogs = dialogs;
}

DialogHook* ActiveDialogs()
{
    return script ? script : systemDialogs;
}

QString DiskFullReason(int err, const QString& folder)
{
    // A file-size limit set for the teacher stops a write as a full disk does.
    if (err != ENOSPC && err != EDQUOT && err != EFBIG)
        return QString();
    return QStringLiteral("the disk holding %1 is full").arg(folder);
}

void MsgBox(const QString& text)
{
    // A message is told once the step that gives it has paused.
    if (SteppedRun::InStep()) {
        SteppedRun::AfterStep([text] { MsgBox(text); });
        return;
    }
    if (DialogHook* h = Answering("MsgBox"))
        h->msgBox(text);
    else
        Unanswered("message", text);
}

void LogForAdministrator(const QStringList& lines)
{
    openlog("quorlane", LOG_PID, LOG_USER);
    for (const QString& line : lines)
        syslog(LOG_WARNING, "%s", line.toLocal8Bit().constData());
    closelog();
}

MessageDialog::Button MessageDialog::ShowModal(QWidget* parent)
{
    if (DialogHook* h = Answering("MessageDialog"))
        return h->messageDialog(*this, parent);
    Unanswered("question", message);
    return Button::Cancel;
}

FolderItem GetOpenFolderItem(const QString& filter, const QString& title, const FolderItem& initial)
{
    if (DialogHook* h = Answering("GetOpenFolderItem"))
        return h->openFile(filter, title, initial);
    Unanswered("open-file dialog", title);
    return FolderItem();
}

FolderItem GetSaveFolderItem(const QString& filter, const QString& defaultName, const QString& title)
{
    if (DialogHook* h = Answering("GetSaveFolderItem"))
        return h->saveFile(filter, defaultName, title);
    Unanswered("save-file dialog", title);
    return FolderItem();
}

FolderItem SelectFolder(const QString& prompt, const FolderItem& initial, const QString& title,
                        const QString& acceptCaption)
{
    if (DialogHook* h = Answering("SelectFolder"))
        return h->selectFolder(prompt, initial, title, acceptCaption);
    Unanswered("folder dialog", prompt);
    return FolderItem();
}

bool PageSetupDialog(QPageLayout& layout)
{
    if (DialogHook* h = Answering("PageSetupDialog"))
        return h->pageSetup(layout);
    Unanswered("page set-up dialog", QString());
    return false;
}

bool PrintDialog(PrintTarget& target)
{
    if (DialogHook* h = Answering("PrintDialog"))
        return h->printDialog(target);
    Unanswered("print dialog", QString());
    return false;
}

} // namespace platform
