/*
 * Runs the window that manages comment bases, where a base is a direct sub-folder of the current
 * comments folder. A row chosen in the path box is cut back to its data folder, checked, made
 * current through qormod::UseDataTree, and then listed by getcomms. The commands open modal
 * dialogs and tell them what to do through the shared number qormod::anon, which has to be set
 * before the dialog is made. Commands that change the folders list them again afterwards. Opening
 * a base puts its name in qormod::CommentBase, shows frmCB2 and hides this window, while leaving
 * it brings the start window back.
 */
#include "commentbase/frmcb1.h"
#include "platform/designfont.h"
#include <QStandardPaths>
#include "app/app.h"
#include "app/filetypes.h"
#include "app/frmstart.h"
#include "app/pictures.h"
#include "classfolder/datafolderrows.h"
#include "classfolder/frmemailedclassduplicatenames.h"
#include "classfolder/frmhidden.h"
#include "classfolder/hiddenlist.h"
#include "commentbase/frmcb1a.h"
#include "commentbase/frmcb1bexport.h"
#include "commentbase/frmcb1bimport.h"
#include "commentbase/frmcb1receive.h"
#include "commentbase/frmcb2.h"
#include "platform/exceptions.h"
#include "platform/folderitem.h"
#include "platform/guarded.h"
#include "platform/anchors.h"
#include "platform/keyboard.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "shared/qormod.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

using platform::FolderItem;

namespace {

// Also begins the context text given to ShowError, so that a message names the window as well as
// the step that failed.
const QString kCb1Title = QStringLiteral("Quorlane - Comment Bases");

// The data sub-folders a chosen new path gets.
const QStringList kDataFolders = {QStringLiteral("Classes"), QStringLiteral("Comments"), QStringLiteral("CList"),
                                  QStringLiteral("text"), QStringLiteral("Overview")};

} // namespace

// The order matters: Event_Open fills controls that CreateControls makes, and it relies on the
// connections made there, because selecting a path row is what lists the bases.
frmCB1::frmCB1()
{
    Layout();
    CreateControls();
    Event_Open();
}

void frmCB1::Layout()
{
    // Closing frees the window, so closeEvent has to drop it from the single-window record. A
    // window that is only hidden stays alive.
    setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint without a close button hint leaves the close button out of the title
    // bar; Exit and Escape are the ways out the window offers itself.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    setWindowTitle(kCb1Title);
    resize(733, 560);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
}

void frmCB1::CreateControls()
{
    _CreateControls0();
}

void frmCB1::_CreateControls0()
{
    const QString helvetica = QStringLiteral("Helvetica");
    const QFont plain = platform::DesignFont(helvetica, 12);

    Label1 = new QLabel(QStringLiteral("Comment Bases"), this);
    Label1->setGeometry(255, 8, 189, 20);
    Label1->setFont(platform::DesignFont(helvetica, 18));
    Label1->setAlignment(Qt::AlignCenter);

    lblCommentsPath = new QLabel(QStringLiteral("Location of Comment Base Folders:"), this);
    lblCommentsPath->setGeometry(52, 54, 207, 16);
    lblCommentsPath->setFont(plain);

    cmdSelectPath = platform::Bevel(this, QStringLiteral("Browse ..."), 264, 47, 90, 20);

    popPath = new QComboBox(this);
    popPath->setGeometry(49, 68, 305, 24);
    popPath->setFont(plain);

    // Controls inside a group box sit at their window position less the box's.
    Frame1 = new QGroupBox(QStringLiteral("Comment Base Utilities"), this);
    Frame1->setGeometry(46, 138, 311, 192);
    Frame1->setFont(plain);
    // Worked through: window position 51, 166 less the box's 46, 138 gives 5, 28 inside the box.
    // The tops are 25 apart and the buttons 26 high, so neighbours overlap by one pixel.
    cmdNewCB = platform::Bevel(Frame1, QStringLiteral("Create a New Comment Base"), 51 - 46, 166 - 138, 296, 26);
    cmdDeleteCB = platform::Bevel(Frame1, QStringLiteral("Delete a Comment Base"), 51 - 46, 191 - 138, 296, 26);
    cmdRenameCB = platform::Bevel(Frame1, QStringLiteral("Rename a Comment Base"), 51 - 46, 216 - 138, 296, 26);
    cmdCloneCB = platform::Bevel(Frame1, QStringLiteral("Clone a Comment Base"), 51 - 46, 241 - 138, 296, 26);
    cmdHidden = platform::Bevel(Frame1, QStringLiteral("Hide/Show Comment Base Folders"), 51 - 46, 266 - 138, 296, 26);
    cmdGetMailedCBase = platform::Bevel(Frame1, QStringLiteral("Get Emailed Comment Base"), 51 - 46, 291 - 138, 296, 26);

    Frame2 = new QGroupBox(QStringLiteral("Import / Export Comment Bases"), this);
    Frame2->setGeometry(46, 342, 308, 102);
    Frame2->setFont(plain);
    cmdExport = platform::Bevel(Frame2, QStringLiteral("Export a Comment Base"), 51 - 46, 370 - 342, 296, 26);
    cmdExport->setIcon(Export2());
    cmdImport = platform::Bevel(Frame2, QStringLiteral("Import a Comment Base"), 51 - 46, 395 - 342, 296, 26);
    cmdImport->setIcon(Import2());

    fraCB = new QGroupBox(QStringLiteral("Edit a Comment Base"), this);
    fraCB->setGeometry(388, 53, 318, 427);
    fraCB->setFont(plain);
    lstcomms = new QListWidget(fraCB);
    lstcomms->setGeometry(407 - 388, 74 - 53, 284, 396);
    lstcomms->setFont(plain);
    lstcomms->setSelectionMode(QAbstractItemView::SingleSelection);
    lstcomms->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    chkHidden = new QCheckBox(QStringLiteral("Show hidden Comment Base folders"), this);
    chkHidden->setGeometry(403, 492, 198, 12);
    chkHidden->setFont(platform::DesignFont(helvetica, 10));
    // Stays disabled until getcomms finds at least one name in Hidden.txt.
    chkHidden->setEnabled(false);

    cmdExit = platform::Bevel(this, QStringLiteral("Exit"), 403, 510, 284, 26);

    // Holds the names read from Hidden.txt; it lies below the window's designed height.
    lstHidden = new QListWidget(this);
    lstHidden->setGeometry(699, 561, 10, 10);
    lstHidden->setVisible(false);

    // Tab reaches every button; a click leaves the focus where it was.
    for (QPushButton* button : {cmdSelectPath, cmdNewCB, cmdDeleteCB, cmdRenameCB, cmdCloneCB, cmdHidden,
                                cmdGetMailedCBase, cmdExport, cmdImport, cmdExit})
        button->setFocusPolicy(Qt::TabFocus);
    // A screen reader names the path box by its label, and the list by what it lists.
    lblCommentsPath->setBuddy(popPath);
    // A screen reader hears each drop-down box's value with its label.
    platform::SpeakValues(this);
    lstcomms->setAccessibleName(QStringLiteral("Comment Bases"));

    auto* anchors = new platform::Anchors(this);
    using A = platform::Anchors;
    anchors->add(Label1, A::Left | A::Top | A::Right);
    anchors->add(Frame2, A::Left | A::Bottom);
    anchors->add(fraCB, A::Left | A::Top | A::Right | A::Bottom);
    anchors->add(chkHidden, A::Left | A::Right | A::Bottom);
    anchors->add(cmdExit, A::Left | A::Right | A::Bottom);
    // The list is a child of fraCB, so it is anchored to that frame and not to the window: the
    // window stretches the frame, and the frame stretches the list.
    auto* listAnchors = new platform::Anchors(fraCB);
    listAnchors->add(lstcomms, A::Left | A::Top | A::Right | A::Bottom);
    anchors->KeepUsable(this);

    // The clicked signal comes from the user and not from setChecked, so getcomms can untick the
    // box without starting itself again.
    connect(chkHidden, &QCheckBox::clicked, this, platform::guarded([this] { chkHidden_Action(); }));
    connect(cmdExit, &QPushButton::clicked, this, platform::guarded([this] { cmdExit_Action(); }));
    connect(cmdHidden, &QPushButton::clicked, this, platform::guarded([this] { cmdHidden_Action(); }));
    connect(cmdNewCB, &QPushButton::clicked, this, platform::guarded([this] { cmdNewCB_Action(); }));
    connect(cmdDeleteCB, &QPushButton::clicked, this, platform::guarded([this] { cmdDeleteCB_Action(); }));
    connect(cmdRenameCB, &QPushButton::clicked, this, platform::guarded([this] { cmdRenameCB_Action(); }));
    connect(cmdCloneCB, &QPushButton::clicked, this, platform::guarded([this] { cmdCloneCB_Action(); }));
    connect(cmdGetMailedCBase, &QPushButton::clicked, this, platform::guarded([this] { cmdGetMailedCBase_Action(); }));
    connect(cmdExport, &QPushButton::clicked, this, platform::guarded([this] { cmdExport_Action(); }));
    connect(cmdImport, &QPushButton::clicked, this, platform::guarded([this] { cmdImport_Action(); }));
    connect(cmdSelectPath, &QPushButton::clicked, this, platform::guarded([this] { cmdSelectPath_Action(); }));
    // The keys browse the bases; a click, or Return, opens one, also the one opened before.
    platform::BrowseThenOpen(lstcomms, platform::RowOpens::OnClick, [this] { lstcomms_Change(); });
    // An arrow passing over a row moves no data: only a row chosen does.
    platform::BrowseThenChoose(popPath, [this] { popPath_Change(); });
    platform::OnWindowKeyDown(this, platform::WindowKeys::All);
}

// ---- The data folder chooser

void frmCB1::Event_Open()
{
    try {
        qormod::CBVersionInc = false;
        // While this is set, popPath_Change takes its folder from qormod::CommentsPath and not
        // from the selected row.
        firsttime = true;
        {
            // Rows are added without choosing one; the selection below runs the change handler.
            const QSignalBlocker quiet(popPath);
            popPath->clear();
            popPath->addItems(DataFolderRows(QStringLiteral("Comments"), qormod::CommentsPath));
            popPath->setCurrentIndex(-1);
        }
        // Row 0 stands for the default folder, and is also the choice when no path is set. The
        // loop below then looks for the row that matches the current path.
        if (platform::SameText(qormod::CommentsPath, qormod::DefCommentsPath) || qormod::CommentsPath.isEmpty())
            popPath->setCurrentIndex(0);
        for (int row = 0; row < popPath->count(); ++row) {
            const QString text = popPath->itemText(row);
            // The stored path may end in a separator that the rows lack. With "/" as separator,
            // the row "/Data/Comments" matches the path "/Data/Comments/" through the second
            // comparison.
            if (platform::SameText(text, qormod::CommentsPath)
                || platform::SameText(text + qormod::SEP, qormod::CommentsPath)) {
                popPath->setCurrentIndex(row);
                break;
            }
        }
        // From here on the box decides: a later choice has to be read from its row.
        firsttime = false;
        // The teacher picks a base first.
        lstcomms->setFocus();
    } catch (const std::exception& e) {
        // Cleared on failure too; otherwise the next choice would ignore its row and take the old
        // path again.
        firsttime = false;
        qormod::ShowError(kCb1Title + QStringLiteral(": open"), e);
    }
}

// The way back for popPath_Change when a folder cannot be used or the user declines to create it.
// It selects the first row, which runs popPath_Change again for that row.
void frmCB1::SelectFirstRow()
{
    // While the window opens the current data folder is the one that failed; falling back to
    // the first row then means the program folder's data folder, as it does afterwards.
    if (firsttime && popPath->currentIndex() == 0) {
        // Row 0 is already current here, so setting it again would send no change signal. The
        // handler is therefore called directly, with the flag cleared first so that it reads the
        // row.
        firsttime = false;
        popPath_Change();
        return;
    }
    firsttime = false;
    // If row 0 itself has failed after the opening, it is already current and this does nothing,
    // which ends the fallback instead of repeating it without end.
    popPath->setCurrentIndex(0);
}

// Turns the chosen path into its data folder, creates that folder if the user agrees, makes it
// current and lists its bases. Each refusal or failure tested here goes back to the first row
// through SelectFirstRow.
void frmCB1::popPath_Change()
{
    try {
        // The length of the last path part plus one separator, to be cut off the end. With "/" it
        // is 9: "/Data/Comments/" (15 characters) leaves "/Data/", and the row "/Data/Comments"
        // (14) leaves "/Data". Only the length counts, so the spelling of the part does not
        // matter.
        const int L = platform::Len(QStringLiteral("comments") + qormod::SEP);
        QString P;
        if (firsttime) {
            P = qormod::CommentsPath.isEmpty() ? qormod::QorPath
                                               : platform::Left(qormod::CommentsPath, platform::Len(qormod::CommentsPath) - L);
        } else {
            // The box has no current row, so there is no path to work out.
            if (popPath->currentIndex() < 0)
                return;
            const QString row = popPath->currentText();
            P = platform::Left(row, platform::Len(row) - L);
        }

        // A path resolves to a folder item when its parent folder can be reached.
        FolderItem D(P);
        // A missing folder passes this test as long as its parent is there, and is then offered
        // for creation below. One whose parent is missing too, such as on a volume no longer
        // mounted, goes straight to the first row.
        if (D.IsNull() || !D.Parent().Directory()) {
            SelectFirstRow();
            return;
        }
        if (!D.Exists()) {
            qormod::anons = QStringLiteral("There are no Quorlane folders in the selected path.   Do you want to create them?");
            platform::MessageDialog question;
            question.icon = platform::MessageDialog::Icon::Question;
            question.title = QStringLiteral("Not A Quorlane Folder");
            question.message = qormod::anons;
            question.actionCaption = QStringLiteral("Yes");
            question.cancelCaption = QStringLiteral("No");
            question.cancelVisible = true;
            question.cancelIsDefault = true; // a Return by habit makes no folders
            // Anything but Yes counts as No, and nothing is created.
            if (question.ShowModal(this) != platform::MessageDialog::Button::Action) {
                SelectFirstRow();
                return;
            }
            D.CreateAsFolder();
        }
        // Checks the result of the creation above, and also catches a plain file that stands where
        // the folder should be.
        if (!D.Directory()) {
            platform::MsgBox(QStringLiteral("Unable to create Quorlane folders.  Please select another path."));
            SelectFirstRow();
            return;
        }
        // Has to come before getcomms, which reads qormod::CommentsPath and knows nothing of the
        // selected row.
        qormod::UseDataTree(D);
        getcomms();
    } catch (const std::exception& e) {
        qormod::ShowError(kCb1Title + QStringLiteral(": popPath"), e);
    }
}

// Lets the user pick a data folder, adds its Comments folder as a row and selects that row; the
// change handler then does the switching and the listing.
void frmCB1::cmdSelectPath_Action()
{
    try {
        bool failed = false;
        const FolderItem F = PickDataTree(this, QStringLiteral("Comments"), QStringLiteral("Quorlane - Not a Quorlane4 folder"),
                                          QStringLiteral("Create folder"), failed);
        // The flag tells a failed creation from other null results: those end below without a
        // message.
        if (failed)
            platform::MsgBox(QStringLiteral("Unable to create Quorlane folders.  Please select another path."));
        if (F.IsNull())
            return;
        qormod::MakeDataFolders(F, kDataFolders);
        // Kept with a separator at its end, so that adding "Comments" gives a row of the same
        // shape as the others, which popPath_Change can cut by length.
        qormod::AlternatePath = F.AbsolutePath() + qormod::SEP;
        qormod::AltPath = true;
        const QString row = qormod::AlternatePath + QStringLiteral("Comments");
        popPath->addItem(row);
        // The first equal row is taken, so a path that was already in the box selects its earlier
        // row and not the one just added.
        for (int i = 0; i < popPath->count(); ++i) {
            if (platform::SameText(popPath->itemText(i), row)) {
                popPath->setCurrentIndex(i);
                break;
            }
        }
    } catch (const std::exception& e) {
        qormod::ShowError(kCb1Title + QStringLiteral(": cmdSelectPath Error creating Quorlane folders ... select another path"), e);
    }
}

// ---- The list of comment bases

void frmCB1::getcomms()
{
    // The hidden names are read before the folders are walked, because they decide which folders
    // are left out.
    try {
        lstHidden->clear();
        cmdHidden->setEnabled(true);
        chkHidden->setVisible(true);

        const FolderItem comments(qormod::CommentsPath);
        // Thrown to the handler below, which reports it; the rows of the list are not touched in
        // that case.
        if (!comments.Directory())
            throw platform::NilObjectException(QStringLiteral("The comments folder ") + qormod::CommentsPath
                                               + QStringLiteral(" cannot be reached."));
        lstHidden->addItems(ReadHiddenList(comments.Child(QStringLiteral("Hidden.txt"))));

        if (lstHidden->count() > 0) {
            chkHidden->setEnabled(true);
        } else {
            // With no hidden names there is nothing to reveal, so the tick is removed as well. A
            // tick left on a disabled box could not be taken off by the user.
            chkHidden->setChecked(false);
            chkHidden->setEnabled(false);
        }

        lstcomms->clear();
        QStringList names;
        for (const FolderItem& entry : comments.Children()) {
            c = entry.Name();
            bool isHidden = false;
            // Names are compared only while the box is unticked. If Hidden.txt holds "Old", the
            // folder "Old" is left out then and listed once the box is ticked.
            if (lstHidden->count() > 0 && !chkHidden->isChecked())
                for (int i = 0; i < lstHidden->count() && !isHidden; ++i)
                    isHidden = platform::SameText(c, lstHidden->item(i)->text());
            // Plain files in the folder, Hidden.txt among them, are dropped by the Directory test.
            if (!isHidden && entry.Directory() && !platform::SameText(c, QStringLiteral("resource.frk")))
                names.append(c);
        }
        // std::sort needs a strict order, so equal names must give false: the test is "less than
        // 0" and not "0 or less".
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
            return platform::StrComp(a, b) < 0;
        });
        lstcomms->addItems(names);
    } catch (const std::exception& e) {
        qormod::ShowError(kCb1Title + QStringLiteral(": GetComms"), e);
    }
}

// Clearing the list can leave no row selected, and then nothing is opened.
void frmCB1::lstcomms_Change()
{
    const QList<QListWidgetItem*> chosen = lstcomms->selectedItems();
    if (!chosen.isEmpty())
        OpenCommentBase(chosen.first()->text());
}

void frmCB1::OpenCommentBase(const QString& name)
{
    {
        platform::WaitCursor wait;
        // Set before frmCB2 is asked for: the name travels through this shared variable and is not
        // passed to the window.
        qormod::CommentBase = name;
        frmCB2::instance()->show();
    }
    // Hidden and not closed: close would free this window, and closeEvent would bring up the start
    // window beside the topic window. The inner block has ended by now, so the wait cursor is gone
    // too.
    hide();
}

void frmCB1::chkHidden_Action()
{
    getcomms();
}

void frmCB1::cmdHidden_Action()
{
    // Set for the time the dialog is open and put back to 0 afterwards.
    qormod::anon = 1;
    platform::ShowModal(*frmHidden::instance());
    qormod::anon = 0;
    // The hidden names may have changed, which affects both the rows and whether the check box is
    // enabled.
    getcomms();
}

void frmCB1::cmdExit_Action()
{
    frmstart::instance()->show();
    close();
}

bool frmCB1::Event_KeyDown(const QString& key)
{
    // Character 27 is Escape. The window deletes itself later, from the event loop, so returning
    // from here after close is still valid.
    if (key == QChar(27))
        cmdExit_Action();
    return false;
}

void frmCB1::closeEvent(QCloseEvent* event)
{
    // Comes first, so that a later instance() makes a new window and does not return the one about
    // to be deleted.
    forget(this);
    // However the window is closed, the start window comes back.
    if (frmstart::exists())
        frmstart::instance()->show();
    QWidget::closeEvent(event);
}

// ---- Comment base commands

void frmCB1::RefreshList()
{
    // Empties the list before getcomms runs, so that an error there leaves no rows for bases that
    // may have been deleted or renamed.
    lstcomms->clear();
    // If another row was current, this runs popPath_Change, which lists the bases itself; the call
    // below then repeats it with the same result. If row 0 was current already, nothing happens
    // here and the call below does the listing.
    if (platform::SameText(qormod::CommentsPath, qormod::DefCommentsPath))
        popPath->setCurrentIndex(0);
    getcomms();
}

void frmCB1::cmdNewCB_Action()
{
    // frmCB1A picks its texts from this number while it is being constructed and reads it again on
    // confirming, so it must be set before instance(). There 1 creates, 2 deletes and 3 renames.
    qormod::anon = 1;
    // The names listed before the dialog, to find the new one by comparison. With "Art" and "Math"
    // before and "Art", "Biology" and "Math" after, "Biology" is announced.
    QStringList before;
    for (int r = 0; r < lstcomms->count(); ++r)
        before << lstcomms->item(r)->text();
    const bool made = platform::ShowModal(*frmCB1A::instance()) == QDialog::Accepted;
    RefreshList();
    // A screen reader hears that the base was made, which the list shows only to the eye.
    for (int r = 0; made && r < lstcomms->count(); ++r)
        if (!before.contains(lstcomms->item(r)->text()))
            platform::Announce(this, QStringLiteral("Comment base ") + lstcomms->item(r)->text() + QStringLiteral(" made."));
}

void frmCB1::cmdDeleteCB_Action()
{
    qormod::anon = 2;
    platform::ShowModal(*frmCB1A::instance());
    RefreshList();
}

void frmCB1::cmdRenameCB_Action()
{
    qormod::anon = 3;
    platform::ShowModal(*frmCB1A::instance());
    RefreshList();
}

void frmCB1::cmdCloneCB_Action()
{
    // Cloning shares its window with exporting: 4 asks it for a clone and 1 for an export. The
    // numbers are separate for each dialog, as 1 means "create" to frmCB1A.
    qormod::anon = 4;
    platform::ShowModal(*frmCB1BExport::instance());
    RefreshList();
}

void frmCB1::cmdExport_Action()
{
    // Stays set for as long as the modal window is open. The list is not read again afterwards,
    // unlike after the other commands that open a dialog.
    setCursor(Qt::WaitCursor);
    qormod::anon = 1;
    platform::ShowModal(*frmCB1BExport::instance());
    setCursor(Qt::ArrowCursor);
}

void frmCB1::cmdImport_Action()
{
    qormod::anon = 0;
    platform::ShowModal(*frmCB1BImport::instance());
    lstcomms->clear();
    getcomms();
}

// Checks the chosen file, settles the folder name, unpacks and then lists again. The name is
// checked before anything is written, and leaving at one of the early returns creates no base
// here.
void frmCB1::cmdGetMailedCBase_Action()
{
    try {
        const FolderItem archive = platform::GetOpenFolderItem(
            FileTypes::Filter({{QStringLiteral("Quorlane Email File"), QStringLiteral(".QXQ4"), QString(), QString()}}),
            QStringLiteral("Select a Quorlane 4 (comment Base) Email file"),
            FolderItem(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)));
        if (archive.IsNull())
            return;
        QString name = commentbase::EmailedCommentBaseName(archive.Name());
        // The name becomes a folder name: one that names no proper folder is no comment base file.
        if (!commentbase::IsEmailedCommentBaseFile(archive.Name()) || !platform::IsSafeFileName(name)) {
            platform::MsgBox(QStringLiteral("The selected file is not an emailed Quorlane comment base file."));
            return;
        }

        const FolderItem comments(qormod::CommentsPath);
        // False ends the command before anything is unpacked.
        if (!frmEmailedClassDuplicateNames::ChooseName(comments, name, QStringLiteral("Unable to create Comment Base folder.")))
            return;

        QString message;
        QString note;
        {
            platform::WaitCursor wait;
            message = commentbase::UnpackEmailedCommentBase(archive, comments, name, &note);
        }
        // A text returned here means that the unpacking did not succeed; an empty one means
        // success.
        if (!message.isEmpty()) {
            platform::MsgBox(message);
            return;
        }
        getcomms();
        // Shown after the new listing, so the window behind the message is already up to date. The
        // note accompanies a base that replaced an existing one.
        if (!note.isEmpty())
            platform::MsgBox(QStringLiteral("The Comment Base ") + name + QStringLiteral(" was replaced by the one received. ") +
                             note);
    } catch (const std::exception& e) {
        qormod::ShowError(kCb1Title + QStringLiteral(": cmdGetMailedCBase"), e);
    }
}
