#pragma once
#include "platform/folderitem.h"
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

// Every modal run, message box and file dialog of the program goes through here.
// In the program they show the real Qt dialogs; tests install a DialogHook that
// answers them from a script and records every message.
namespace platform {

// Shows dlg modally (or window-modal over its parent when sheet is true) and returns
// its result code (QDialog::Accepted / Rejected or what the dialog set with done()).
int ShowModal(QDialog& dlg, bool sheet = false);

// A plain message box with one OK button. CR, LF and CR LF all break lines.
void MsgBox(const QString& text);

// A message dialog with an icon and named buttons.
class MessageDialog {
public:
    enum class Icon { Note, Caution, Stop, Question };
    enum class Button { Action, Cancel, Alternate };

    Icon icon = Icon::Note;
    QString title;
    QString message;
    QString explanation;
    QString actionCaption = QStringLiteral("OK");
    QString cancelCaption = QStringLiteral("Cancel");
    bool cancelVisible = false;
    QString alternateCaption;
    bool alternateVisible = false;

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

// What tests install to answer dialogs instead of showing them.
class DialogHook {
public:
    virtual ~DialogHook() = default;
    virtual int modal(QDialog& dlg) = 0;
    virtual void msgBox(const QString& text) = 0;
    virtual MessageDialog::Button messageDialog(const MessageDialog& d) = 0;
    virtual FolderItem openFile(const QString& filter, const QString& title) = 0;
    virtual FolderItem saveFile(const QString& filter, const QString& defaultName, const QString& title) = 0;
    virtual FolderItem selectFolder(const QString& prompt) = 0;
};
void SetDialogHook(DialogHook* hook);
DialogHook* CurrentDialogHook();

} // namespace platform
