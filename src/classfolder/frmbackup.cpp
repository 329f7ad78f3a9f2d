/*
 * Lets the user open one class's folder of backups under Q4BAK and either restore a backup from it
 * or delete the whole folder. Event_Open settles BUPath and GetFolders lists the folders there;
 * picking one runs lstFolders_Change, which lists its backups and sets DeleteMe from shiftClick.
 * That flag decides whether the first button runs DeleteBackups or Restore, and both rebuild the
 * folder's path from BUPath and SelectedFolder. Restore finds the chosen archive by its row
 * number, so the list must keep the order ClassBackups returns.
 */
#include "classfolder/frmbackup.h"
#include "classfolder/classbackup.h"
#include "classfolder/frmemailedclassduplicatenames.h"
#include "platform/designfont.h"
#include "platform/folderitem.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/window.h"
#include "shared/qormod.h"
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

using namespace platform;

namespace {

const QString Title = QStringLiteral("Manage Backup Folders");

// The folder whose path is path, or none when its parent folder is missing.
FolderItem ItemOf(const QString& path)
{
    // An empty path gives a null item, and so does a path whose parent is no folder. A last part
    // that does not exist yet still gives an item, so callers ask IsNull for a usable place and
    // Exists for what is there.
    if (path.isEmpty())
        return FolderItem();
    const FolderItem item(path);
    return item.Parent().Directory() ? item.Parent().Child(item.Name()) : FolderItem();
}

} // namespace

frmBackup::frmBackup()
{
    // Closing destroys the object, so DeleteMe, SelectedFolder and shiftClick start from their
    // defaults at the next opening.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Title);
    setFixedSize(555, 321);
    setFont(DesignFont(QStringLiteral("Helvetica"), 12));
    auto label = [this](const QString& text, int left, int top, int width, int height) {
        auto* l = new QLabel(text, this);
        l->setGeometry(left, top, width, height);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    };
    Label1 = label(QStringLiteral("1. Select a folder of class backups"), 3, 13, 185, 19);
    // Its two lines fit above the list only a size smaller than the window's.
    lblInstr = label(QString(), 5, 39, 167, 34);
    lblInstr->setFont(DesignFont(QStringLiteral("Helvetica"), 11));
    lblInstr->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lstFolders = new QListWidget(this);
    lstFolders->setGeometry(3, 73, 169, 172);
    lstFolders->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Label2 = label(QString(), 193, 0, 355, 23);
    lstClasses = new QListWidget(this);
    lstClasses->setGeometry(193, 30, 357, 213);
    for (QListWidget* l : {lstFolders, lstClasses})
        l->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdOK(0) = new QPushButton(QStringLiteral("OK"), this);
    cmdOK(0)->setGeometry(5, 260, 546, 29);
    cmdOK(1) = new QPushButton(QStringLiteral("Exit"), this);
    cmdOK(1)->setGeometry(5, 292, 546, 21);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Return in a list could
    // then click one; here Return belongs to the lists' own key handlers.
    for (int i = 0; i <= 1; ++i) {
        cmdOK(i)->setAutoDefault(false);
        cmdOK(i)->setFocusPolicy(Qt::TabFocus);
        connect(cmdOK(i), &QPushButton::clicked, this, guarded([this, i] { cmdOK_Action(i); }));
    }
    setTabOrder(lstFolders, lstClasses);
    lstFolders->setAccessibleName(QStringLiteral("Folders of class backups"));
    lstClasses->setAccessibleName(QStringLiteral("Class backups"));

    // A click with Shift chooses the class for deleting its backups.
    OnMouseDown(lstFolders->viewport(), [this](QMouseEvent& e) {
        // Noted at the press, before the list changes its selection and lstFolders_Change reads
        // the flag; returning false leaves the press to the list.
        shiftClick = e.modifiers().testFlag(Qt::ShiftModifier);
        return false;
    });
    setAccessibleDescription(QStringLiteral("The Delete key chooses the selected folder for deleting."));
    OnWindowKeyDown(this, WindowKeys::Escape);
    // The keys browse the folders; a click, or Return, opens one.
    BrowseThenOpen(lstFolders, RowOpens::OnSelectionChange, [this] {
        // The flag is dropped after use, or a folder reached later with the arrow keys would be
        // offered for deletion.
        lstFolders_Change();
        shiftClick = false;
    });
    // The Delete key chooses the folder the list stands on for deleting, as a click with Shift does;
    // set after the browsing keys, so that it sees the key before the list takes it.
    OnKeyDown(lstFolders, [this](const QKeyEvent& key) {
        QListWidgetItem* row = lstFolders->currentItem();
        if (key.key() != Qt::Key_Delete || !row)
            return false;
        {
            // lstFolders_Change reads the selected rows, not the current one, so the row is
            // selected first. Signals are held back meanwhile, or the selection change would open
            // the folder as a plain click does before the call below asks for deletion.
            const QSignalBlocker quiet(lstFolders);
            lstFolders->setCurrentItem(row);
        }
        shiftClick = true;
        lstFolders_Change();
        shiftClick = false;
        return true;
    });
    connect(lstClasses, &QListWidget::itemSelectionChanged, this, guarded([this] { lstClasses_Change(); }));
    // A reader hears the backup the list stands on; Return restores it, as the button below does.
    TellRowOnFocus(lstClasses);
    OnKeyDown(lstClasses, [this](const QKeyEvent& key) {
        QListWidgetItem* row = lstClasses->currentItem();
        if ((key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) || !row)
            return false;
        // Selecting the row lets lstClasses_Change enable the button and gives Restore its
        // selection. The click then takes the same path as the mouse, through cmdOK_Action.
        lstClasses->setCurrentItem(row);
        cmdOK(0)->click();
        return true;
    });
}

// Settles BUPath, creates Q4BAK when it is absent and then lists it, in that order. A place that
// cannot be found ends with a message and empty lists; an exception is shown and not passed on.
void frmBackup::Event_Open()
{
    try {
        lblInstr->setText(QStringLiteral("Left-click to open the folder\nShift-click or Delete to delete it"));
        // The last 7 characters, the length of "Classes", are replaced: "/Reports/Classes" gives
        // "/Reports/Q4BAK". This is a first value, overwritten below with the resolved path once
        // the folder is found.
        BUPath = Left(qormod::ClassPath, Len(qormod::ClassPath) - 7) + QStringLiteral("Q4BAK");
        // Q4BAK lies beside the Classes folder, whatever the letter case of either.
        FolderItem root = Len(qormod::ClassPath) > 7 ? ItemOf(qormod::ClassPath) : FolderItem();
        // The Classes folder leads to its parent, and Q4BAK is taken as that parent's child. A
        // null root stays null, which the next test reports.
        root = root.IsNull() ? FolderItem() : root.Parent().Child(QStringLiteral("Q4BAK"));
        if (root.IsNull()) {
            MsgBox(QStringLiteral("Cannot find backup folder."));
            return;
        }
        BUPath = root.AbsolutePath();
        if (!root.Exists())
            root.CreateAsFolder();
        GetFolders();
    } catch (const std::exception& e) {
        qormod::ShowError(Title + QStringLiteral(": Open"), e);
    }
}

bool frmBackup::Event_KeyDown(const QString& key)
{
    if (key == QChar(27))
        done(Rejected);
    return false;
}

// Fills lstFolders anew from BUPath, at opening and after a deletion. A root that does not exist
// gives an empty list.
void frmBackup::GetFolders()
{
    try {
        const FolderItem root = ItemOf(BUPath);
        if (root.IsNull()) {
            MsgBox(QStringLiteral("Cannot find backup folder."));
            return;
        }
        // Clearing a list with a selected row would signal a change and run lstFolders_Change in
        // the middle of the refill.
        const QSignalBlocker block(lstFolders);
        lstFolders->clear();
        if (root.Exists())
            for (const FolderItem& item : root.Children()) {
                // Drops the three characters of "BU-", counting from 1: "BU-Grade4" is listed as
                // "Grade4". lstFolders_Change, Restore and DeleteBackups put the prefix back to
                // find the folder.
                C = Mid(item.Name(), 4);
                lstFolders->addItem(C);
            }
    } catch (const std::exception& e) {
        qormod::ShowError(Title + QStringLiteral(": GetFolders"), e);
    }
}

// Opens the selected folder, either for restoring or, with shiftClick set, for deleting. The
// callers clear shiftClick afterwards; here it is only read and turned into DeleteMe, which lasts
// until the next folder is opened.
void frmBackup::lstFolders_Change()
{
    try {
        const QList<QListWidgetItem*> chosen = lstFolders->selectedItems();
        if (chosen.isEmpty())
            return;
        {
            // The old rows go before the folder is looked up, so a failed lookup leaves no other
            // class's backups on show.
            const QSignalBlocker block(lstClasses);
            lstClasses->clear();
        }
        SelectedFolder = chosen.first()->text();
        const FolderItem folder = ItemOf(BUPath + qormod::SEP + QStringLiteral("BU-") + SelectedFolder);
        if (folder.IsNull()) {
            MsgBox(QStringLiteral("Unable to open the backup folder."));
            return;
        }
        const QList<FolderItem> backups = ClassBackups(folder);
        const QLocale locale;
        {
            const QSignalBlocker block(lstClasses);
            // Each backup gets a row and none is skipped, since Restore uses the row number as an
            // index into ClassBackups.
            for (const FolderItem& b : backups) {
                const QDateTime made = b.CreationDate();
                lstClasses->addItem(locale.toString(made.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                                    locale.toString(made.time(), QLocale::ShortFormat));
            }
        }
        if (shiftClick) {
            Label2->setText(QStringLiteral("There are ") + QString::number(backups.size()) +
                            QStringLiteral(" class folder backups stored here."));
            // Deletion takes the whole folder, so single backups cannot be picked, and the button
            // is ready at once with the folder's name on it.
            lstClasses->setEnabled(false);
            cmdOK(0)->setText(QStringLiteral("Confirm to delete backup folder: ") + SelectedFolder);
            cmdOK(0)->setEnabled(true);
            DeleteMe = true;
        } else {
            lstClasses->setEnabled(true);
            Label2->setText(QStringLiteral("2. Select the backup you wish to copy into Student Reports."));
            DeleteMe = false;
            // The caption stays empty until lstClasses_Change names the backup to restore.
            cmdOK(0)->setText(QString());
        }
        // A screen reader hears the folder opened, its backups and what comes next.
        const QString count = backups.size() == 1 ? QStringLiteral("1 backup. ")
                                                  : QString::number(backups.size()) + QStringLiteral(" backups. ");
        // In delete mode the count is left out because Label2 already states it.
        platform::Announce(this, SelectedFolder + QStringLiteral(": ") + (DeleteMe ? QString() : count) + Label2->text());
    } catch (const std::exception& e) {
        qormod::ShowError(Title + QStringLiteral(": lstFolders"), e);
    }
}

// Puts the chosen backup on the button. The refills of lstClasses block its signals, so this
// follows a selection made in the list; an emptied selection leaves the button as it was.
void frmBackup::lstClasses_Change()
{
    const QList<QListWidgetItem*> chosen = lstClasses->selectedItems();
    if (chosen.isEmpty())
        return;
    cmdOK(0)->setEnabled(true);
    cmdOK(0)->setText(QStringLiteral("Restore ") + chosen.first()->text());
}

// Index 1 leaves; index 0 acts on the mode set by the last folder opened. An exception from either
// job is shown and the window stays open.
void frmBackup::cmdOK_Action(int index)
{
    try {
        if (index == 1) {
            done(Rejected);
            return;
        }
        if (DeleteMe)
            DeleteBackups();
        else
            Restore();
    } catch (const std::exception& e) {
        qormod::ShowError(Title + QStringLiteral(": cmdOK"), e);
    }
}

// Removes the whole folder of SelectedFolder through qormod::DiscardFolder. When that returns
// false nothing here changes, so the request can be repeated; a folder already gone skips the call
// and only the lists are refreshed.
void frmBackup::DeleteBackups()
{
    const FolderItem folder = ItemOf(BUPath + qormod::SEP + QStringLiteral("BU-") + SelectedFolder);
    if (folder.IsNull()) {
        MsgBox(QStringLiteral("Cannot delete folder."));
        return;
    }
    if (folder.Exists() &&
        !qormod::DiscardFolder(folder.AbsolutePath(), QStringLiteral("the backup folder ") + SelectedFolder, BUPath))
        return;
    {
        const QSignalBlocker block(lstClasses);
        lstClasses->clear();
    }
    GetFolders();
    // DeleteMe is still true at this point, so the button is disabled; opening another folder sets
    // the mode afresh.
    cmdOK(0)->setText(QString());
    cmdOK(0)->setEnabled(false);
    Label2->clear();
}

// Restores the selected backup and closes the window. The refusals on the way return early and
// leave it open for another try; with no backup selected the restoring is skipped, and the
// reminder and the closing still follow.
void frmBackup::Restore()
{
    QString note; // what became of a class replaced
    const QList<QListWidgetItem*> chosen = lstClasses->selectedItems();
    if (!chosen.isEmpty()) {
        const FolderItem folder = ItemOf(BUPath + qormod::SEP + QStringLiteral("BU-") + SelectedFolder);
        if (folder.IsNull()) {
            MsgBox(QStringLiteral("Cannot restore backup file."));
            return;
        }
        // Row r is the folder's backup r, in the order the rows were listed.
        const QList<FolderItem> backups = ClassBackups(folder);
        // The folder has just been read afresh and may hold fewer backups than were listed: with
        // two left, row 2 of an old list of three is refused instead of read past the end.
        const int row = lstClasses->row(chosen.first());
        if (row >= backups.size()) {
            MsgBox(QStringLiteral("Cannot restore backup file."));
            return;
        }
        const FolderItem archive = backups.at(row);
        // The teacher knows the backup by the time the list gives, not by its file's name.
        const QString shown = chosen.first()->text();
        const FolderItem classes = ItemOf(qormod::ClassPath);
        // At most 30 characters, of which BAK takes three, so a long class name keeps its first
        // 27. ChooseName gets this as its proposal, and what name holds afterwards is what the
        // backup is restored as.
        QString name = Left(QStringLiteral("BAK") + SelectedFolder, 30);
        if (classes.IsNull()) {
            MsgBox(QStringLiteral("Unable to restore backup file."));
            return;
        }
        const bool named = frmEmailedClassDuplicateNames::ChooseName(classes, name,
                                                                     QStringLiteral("Unable to restore backup file."));
        if (!named)
            return;
        // The class open in the class folder window is never replaced from here.
        if (SameText(name, qormod::QorClass)) {
            MsgBox(QStringLiteral("The class ") + name +
                   QStringLiteral(" is the class you have open, so the backup cannot replace it. Restore it under "
                                  "another name.") +
                   QStringLiteral("\n\nTo replace it, close it first: in the Student Reports window pick another "
                                  "class, then come back here.") +
                   // Picking another class backs the open one up as it is now, unless its newest
                   // backup holds it so already.
                   (qormod::BackupsEnabled && !SameText(Left(name, 3), QStringLiteral("BAK"))
                        ? QStringLiteral(" Its newest backup then holds ") + name +
                              QStringLiteral(" as it is now: the newest date in the list.")
                        : QString()));
            return;
        }
        // Held in an optional so that the wait cursor can be ended before a message box waits for
        // the user.
        std::optional<WaitCursor> wait(std::in_place);
        // The fourth argument tells whether a class of that name is already there, and note
        // receives what became of it. An empty result means success.
        const QString failure =
            RestoreClassBackup(archive, classes, name, classes.Child(name).Exists(), shown, &note);
        wait.reset();
        if (!failure.isEmpty()) {
            MsgBox(failure + QStringLiteral("\n- The backup file has not been restored."));
            return;
        }
        note = QStringLiteral("The backup of ") + SelectedFolder + QStringLiteral(" made ") + shown +
               QStringLiteral(" was restored as the class ") + name + QStringLiteral(".") +
               (note.isEmpty() ? QString() : QStringLiteral(" ") + note);
    }
    MsgBox((note.isEmpty() ? QString() : note + QStringLiteral("\n\n")) +
           QStringLiteral("Reminder: Class names beginning with BAK will not be backed up.\n\nSuggestion: Either "
                          "rename or delete any BAK class folders."));
    done(Accepted);
}
