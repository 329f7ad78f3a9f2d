/*
 * Lists the overview folders under the current data path and the topics of the folder picked, and
 * runs the commands that create, rename, import, export, hide or delete them. Control runs down a
 * chain: popPath_Change settles the data path, folderlist fills lstOverviews, lstOverviews_Change
 * sets qormod::OFolder and unlocks the right side, GetOList fills lstTopics, and lstTopics_Change
 * opens the topic editor. The current path, folder and topic table lie in qormod, shared with the
 * dialogs; qormod::anon tells a dialog what is wanted and in places brings its answer back. After
 * a command that can change the folders, folderlist reads the disk again.
 */
#include "overview/frmover.h"
#include "app/frmstart.h"
#include "classfolder/datafolderrows.h"
#include "classfolder/frmhidden.h"
#include "classfolder/hiddenlist.h"
#include "commentbase/frmcb1bexport.h"
#include "commentbase/frmcb1bimport.h"
#include "overview/frmoreport.h"
#include "overview/frmorenew.h"
#include "overview/frmotopic.h"
#include "overview/overviewfolder.h"
#include "platform/anchors.h"
#include "platform/designfont.h"
#include "platform/exceptions.h"
#include "platform/folderitem.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "shared/frmnewname.h"
#include "shared/qormod.h"
#include "text/frmsr12_edtext.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

using platform::FolderItem;

namespace {

const QString kOverTitle = QStringLiteral("Quorlane - Overviews");

const QStringList kDataFolders = {QStringLiteral("Classes"), QStringLiteral("Comments"), QStringLiteral("CList"),
                                  QStringLiteral("text"), QStringLiteral("Overview")};

// "/Overview": what an entry holds beyond its data root.
int OverviewSuffixLength() { return platform::Len(qormod::SEP + QStringLiteral("Overview")); }

} // namespace

// Event_Open fills the controls and selects in them, so it has to come after CreateControls. When
// the constructor returns, the path box and folder list are already set up.
frmOver::frmOver()
{
    Layout();
    CreateControls();
    Event_Open();
}

void frmOver::Layout()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    setWindowTitle(kOverTitle);
    resize(733, 560);
    setMinimumSize(64, 64);
}

void frmOver::CreateControls() { _CreateControls0(); }

void frmOver::_CreateControls0()
{
    const QString helvetica = QStringLiteral("Helvetica");
    const QFont plain = platform::DesignFont(helvetica, 12);
    setFont(plain);

    lblTitle = new QLabel(QStringLiteral("Overviews"), this);
    lblTitle->setGeometry(305, 7, 104, 20);
    lblTitle->setFont(platform::DesignFont(helvetica, 16, true));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblOverPath = new QLabel(QStringLiteral("Location of Overview Folders:"), this);
    lblOverPath->setGeometry(26, 43, 184, 12);
    cmdSelectPath1 = platform::Bevel(this, QStringLiteral("Browse ..."), 224, 34, 80, 20);
    popPath = new QComboBox(this);
    popPath->setGeometry(24, 56, 280, 24);
    cmdEject = new QPushButton(QStringLiteral("Eject Disk"), this);
    cmdEject->setGeometry(316, 79, 80, 18);
    cmdEject->setAutoDefault(false);
    cmdEject->hide();
    lblFolders = new QLabel(QStringLiteral("Overview Folders"), this);
    lblFolders->setGeometry(25, 82, 279, 12);
    lstOverviews = new QListWidget(this);
    lstOverviews->setGeometry(24, 96, 280, 296);
    lstOverviews->setSelectionMode(QAbstractItemView::SingleSelection);
    chkHidden = new QCheckBox(QStringLiteral("Show hidden Overview folders"), this);
    chkHidden->setGeometry(28, 398, 223, 15);
    // The index is the case number in cmdO_Action, not the place on the screen: from top to bottom
    // the buttons here are 0, 3 and 1, and 2 is Exit.
    cmdO(0) = platform::Bevel(this, QStringLiteral("Create New Overview Folder"), 24, 434, 280, 26);
    cmdO(3) = platform::Bevel(this, QStringLiteral("Export an Overview Folder"), 24, 458, 280, 26);
    cmdO(1) = platform::Bevel(this, QStringLiteral("Import an Overview Folder"), 24, 483, 280, 26);
    cmdHidden = platform::Bevel(this, QStringLiteral("Hide/Show Overview Folders"), 24, 508, 280, 26);

    // Controls inside a group box sit at their window position less the box's.
    fraO2 = new QGroupBox(QString(), this);
    fraO2->setGeometry(405, 42, 315, 460);
    cmdO2(0) = platform::Bevel(fraO2, QStringLiteral("Overview Heading"), 421 - 405, 64 - 42, 280, 24);
    fraTopics = new QGroupBox(QStringLiteral("Overview Topics"), fraO2);
    fraTopics->setGeometry(411 - 405, 99 - 42, 297, 334);
    fraTopics->setEnabled(false);
    lstTopics = new QListWidget(fraTopics);
    lstTopics->setGeometry(421 - 411, 118 - 99, 280, 282);
    lstTopics->setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt keeps a child that was disabled by its own call disabled when its parent is enabled, so
    // lstTopics and cmdNewTopic have to be enabled one by one in lstOverviews_Change.
    lstTopics->setEnabled(false);
    cmdNewTopic = platform::Bevel(fraTopics, QStringLiteral("Create a New Topic"), 421 - 411, 406 - 99, 280, 20);
    cmdNewTopic->setEnabled(false);
    cmdO2(1) = platform::Bevel(fraO2, QStringLiteral("Report Overview"), 421 - 405, 445 - 42, 280, 24);
    cmdO2(2) = platform::Bevel(fraO2, QStringLiteral("Rename Folder"), 421 - 405, 468 - 42, 140, 24);
    cmdO2(3) = platform::Bevel(fraO2, QStringLiteral("Delete Folder"), 560 - 405, 468 - 42, 141, 24);
    for (int i = 0; i <= 3; ++i)
        cmdO2(i)->setEnabled(false);
    cmdO(2) = platform::Bevel(this, QStringLiteral("Exit"), 405, 514, 315, 26);

    // Tab reaches every button, in reading order; a click leaves the focus where it was. A screen
    // reader names the path box by its label and the lists by what they list.
    QWidget* previous = cmdSelectPath1;
    for (QWidget* next : std::initializer_list<QWidget*>{popPath, cmdEject, lstOverviews, chkHidden, cmdO(0), cmdO(3),
                                                         cmdO(1), cmdHidden, cmdO2(0), lstTopics, cmdNewTopic, cmdO2(1),
                                                         cmdO2(2), cmdO2(3), cmdO(2)}) {
        if (auto* button = qobject_cast<QPushButton*>(next))
            button->setFocusPolicy(Qt::TabFocus);
        setTabOrder(previous, next);
        previous = next;
    }
    cmdSelectPath1->setFocusPolicy(Qt::TabFocus);
    lblOverPath->setBuddy(popPath);
    // A screen reader hears each drop-down box's value with its label.
    platform::SpeakValues(this);
    lstOverviews->setAccessibleName(QStringLiteral("Overview Folders"));
    lstTopics->setAccessibleName(QStringLiteral("Topics"));

    // The working list of hidden names lies outside the window's visible area.
    lstHidden = new QListWidget(this);
    lstHidden->setGeometry(653, 566, 10, 10);
    lstHidden->hide();

    using A = platform::Anchors;
    auto* anchors = new A(this);
    anchors->add(lstOverviews, A::Left | A::Top | A::Bottom);
    anchors->add(chkHidden, A::Left | A::Bottom);
    for (int i : {0, 1, 3})
        anchors->add(cmdO(i), A::Left | A::Bottom);
    anchors->add(cmdHidden, A::Left | A::Bottom);
    anchors->add(fraO2, A::Left | A::Top | A::Right | A::Bottom);
    anchors->add(cmdO(2), A::Left | A::Right | A::Bottom);
    // Each box has its own set, as a child's place is relative to its box: when fraO2 grows with
    // the window, inFrame stretches fraTopics, and inTopics then stretches the list.
    auto* inFrame = new A(fraO2);
    inFrame->add(cmdO2(0), A::Left | A::Top | A::Right);
    inFrame->add(fraTopics, A::Left | A::Top | A::Right | A::Bottom);
    inFrame->add(cmdO2(1), A::Left | A::Right | A::Bottom);
    // Rename and Delete share a row. One holds to the left and one to the right, so a wider box
    // opens a gap between them instead of making them overlap.
    inFrame->add(cmdO2(2), A::Left | A::Bottom);
    inFrame->add(cmdO2(3), A::Right | A::Bottom);
    auto* inTopics = new A(fraTopics);
    inTopics->add(lstTopics, A::Left | A::Top | A::Right | A::Bottom);
    inTopics->add(cmdNewTopic, A::Left | A::Right | A::Bottom);
    anchors->KeepUsable(this);

    using platform::guarded;
    // An arrow passing over a row moves no data: only a row chosen does.
    platform::BrowseThenChoose(popPath, [this] { popPath_Change(); });
    connect(cmdSelectPath1, &QPushButton::clicked, this, guarded([this] { cmdSelectPath1_Action(); }));
    connect(cmdEject, &QPushButton::clicked, this, guarded([this] { cmdEject_Action(); }));
    // The keys browse both lists; a click, or Return, opens a folder or a topic.
    platform::BrowseThenOpen(lstOverviews, platform::RowOpens::OnSelectionChange, [this] { lstOverviews_Change(); });
    connect(chkHidden, &QCheckBox::toggled, this, guarded([this](bool) { chkHidden_Action(); }));
    for (int i = 0; i <= 3; ++i) {
        connect(cmdO(i), &QPushButton::clicked, this, guarded([this, i] { cmdO_Action(i); }));
        connect(cmdO2(i), &QPushButton::clicked, this, guarded([this, i] { cmdO2_Action(i); }));
    }
    connect(cmdHidden, &QPushButton::clicked, this, guarded([this] { cmdHidden_Action(); }));
    connect(cmdNewTopic, &QPushButton::clicked, this, guarded([this] { cmdNewTopic_Action(); }));
    platform::BrowseThenOpen(lstTopics, platform::RowOpens::OnSelectionChange, [this] { lstTopics_Change(); });
    platform::OnWindowKeyDown(this, platform::WindowKeys::Escape);
}

// ---- Opening and the data path

void frmOver::Event_Open()
{
    try {
        // While firsttime is set, popPath_Change takes the path from qormod::OverPath and not from
        // the box. Both ways out have to clear it, the catch included, or later choices in the box
        // would be ignored.
        firsttime = true;
        {
            // Filling an empty combo box selects its first row and would signal a choice. The
            // block ends with the braces, so the selections below signal again; index -1 makes
            // sure that picking a row then counts as a change.
            const QSignalBlocker quiet(popPath);
            popPath->clear();
            // Until a data path is chosen OverPath is empty: no row stands for it.
            popPath->addItems(DataFolderRows(QStringLiteral("Overview"), qormod::OverPath));
            popPath->setCurrentIndex(-1);
        }
        if (platform::SameText(qormod::OverPath, qormod::DefOverPath) || qormod::OverPath.isEmpty())
            popPath->setCurrentIndex(0);
        for (int row = 0; row < popPath->count(); ++row) {
            const QString text = popPath->itemText(row);
            // OverPath may end in a separator or not, so both forms are compared. Without the
            // second, a stored path with a separator would match no row that lacks one.
            if (platform::SameText(text, qormod::OverPath) || platform::SameText(text + qormod::SEP, qormod::OverPath)) {
                // Setting the index a box already has sends no signal, so the handler is called
                // directly. This is the case when row 0 was picked just above and matches.
                if (popPath->currentIndex() == row)
                    popPath_Change();
                else
                    popPath->setCurrentIndex(row);
                break;
            }
        }
        // popPath_Change lists the folders too, but it does not run when no row matches OverPath;
        // this call fills the list in that case as well.
        folderlist();
        qormod::OFolder.clear();
        cmdO(1)->setEnabled(true);
        cmdO(3)->setEnabled(true);
        cmdHidden->setEnabled(true);
        chkHidden->show();
        firsttime = false;
        // The teacher picks a folder first.
        lstOverviews->setFocus();
    } catch (const std::exception& e) {
        firsttime = false;
        qormod::ShowError(kOverTitle + QStringLiteral(": Open"), e);
    }
}

// Falls back to row 0 when a path is refused. During the opening firsttime is lowered around the
// step, so that the nested popPath_Change reads the row instead of the OverPath that has just
// failed, and raised again for the rest of Event_Open. If row 0 fails as well, the nested call
// comes back here with firsttime false and index 0 and returns, which ends the recursion.
void frmOver::SelectFirstEntry()
{
    // While the window opens the path that failed is the current one; the first entry then
    // stands for the program folder's data folders.
    if (firsttime) {
        firsttime = false;
        if (popPath->currentIndex() == 0) {
            popPath_Change();
            firsttime = true;
            return;
        }
        popPath->setCurrentIndex(0);
        firsttime = true;
        return;
    }
    if (popPath->currentIndex() == 0)
        return;
    popPath->setCurrentIndex(0);
}

void frmOver::popPath_Change()
{
    try {
        QString P;
        if (firsttime) {
            // An entry names the Overview folder, and the data root is what is left without the
            // last nine characters: "/Data/Overview" gives "/Data". An empty OverPath has nothing
            // to cut, so QorPath is used whole.
            P = qormod::OverPath.isEmpty()
                    ? qormod::QorPath
                    : platform::Left(qormod::OverPath, platform::Len(qormod::OverPath) - OverviewSuffixLength());
        } else {
            if (popPath->currentIndex() < 0)
                return;
            const QString row = popPath->currentText();
            P = platform::Left(row, platform::Len(row) - OverviewSuffixLength());
        }
        FolderItem D(P);
        // The parent must be there already; a path without one goes back to row 0 and no question
        // is asked.
        if (D.IsNull() || !D.Parent().Directory()) {
            SelectFirstEntry();
            return;
        }
        if (!D.Exists()) {
            platform::MessageDialog question;
            question.icon = platform::MessageDialog::Icon::Question;
            question.title = QStringLiteral("Quorlane - Bot A Quorlane Folder");
            question.message =
                QStringLiteral("There are no Quorlane folders in the selected path.   Do you want to create them?");
            question.actionCaption = QStringLiteral("Yes");
            question.cancelVisible = true;
            question.cancelIsDefault = true; // a Return by habit makes no folders
            if (question.ShowModal(this) != platform::MessageDialog::Button::Action) {
                SelectFirstEntry();
                return;
            }
            D.CreateAsFolder();
        }
        // Directory() is tested after the creation, so a folder that could not be made is caught
        // here as well. UseDataTree then runs before folderlist, which reads whatever
        // qormod::OverPath holds by that time.
        if (!D.Directory() || !qormod::UseDataTree(D)) {
            platform::MsgBox(QStringLiteral("Unable to create Quorlane folders.  Please select another path."));
            SelectFirstEntry();
            return;
        }
        for (int i = 0; i <= 3; ++i)
            cmdO2(i)->setEnabled(false);
        fraO2->setTitle(QStringLiteral("No Folder Selected"));
        fraTopics->setEnabled(false);
        lstTopics->clear();
        lstTopics->setEnabled(false);
        cmdNewTopic->setEnabled(false);
        folderlist();
    } catch (const std::exception& e) {
        qormod::ShowError(kOverTitle + QStringLiteral(": popPath"), e);
    }
}

void frmOver::cmdSelectPath1_Action()
{
    try {
        bool failed = false;
        const FolderItem F = PickDataTree(this, QStringLiteral("Overview"), QStringLiteral("Quorlane - Not A Quorlane Folder"),
                                          QStringLiteral("Yes"), failed);
        if (failed)
            throw platform::IOException(QStringLiteral("Quorlane4 could not be made"));
        if (F.IsNull())
            return;
        if (!qormod::MakeDataFolders(F, kDataFolders))
            throw platform::IOException(QStringLiteral("The data folders could not be made"));
        qormod::AlternatePath = F.AbsolutePath() + qormod::SEP;
        qormod::AltPath = true;
        const QString row = qormod::AlternatePath + QStringLiteral("Overview");
        popPath->addItem(row);
        for (int i = 0; i < popPath->count(); ++i)
            if (platform::SameText(popPath->itemText(i), row)) {
                if (popPath->currentIndex() == i)
                    popPath_Change();
                else
                    popPath->setCurrentIndex(i);
                break;
            }
    } catch (const std::exception&) {
        platform::MsgBox(QStringLiteral("Error creating Quorlane folders ... select another path"));
    }
}

// Rebuilds both lists from disk. They are cleared before the path is tested, so an unreachable
// path leaves them empty and not showing the folders of another place.
void frmOver::folderlist()
{
    try {
        lstOverviews->clear();
        lstHidden->clear();
        cmdHidden->setEnabled(true);
        chkHidden->show();
        const FolderItem over(qormod::OverPath);
        if (!over.Directory())
            throw platform::NilObjectException(QStringLiteral("The overview folder ") + qormod::OverPath
                                               + QStringLiteral(" cannot be reached."));
        const QStringList hidden = ReadHiddenList(over.Child(QStringLiteral("Hidden.txt")));
        lstHidden->addItems(hidden);
        if (lstHidden->count() == 0) {
            // Unticking fires toggled, and chkHidden_Action would call folderlist again from
            // inside this call. NOupdate makes it skip that one.
            NOupdate = true;
            chkHidden->setChecked(false);
            // An untick that changed nothing raises no event; the flag must not outlive it.
            NOupdate = false;
            chkHidden->setEnabled(false);
        } else {
            chkHidden->setEnabled(true);
        }
        const QSignalBlocker quiet(lstOverviews);
        lstOverviews->addItems(overview::OverviewFolders(over, hidden, chkHidden->isChecked()));
    } catch (const std::exception& e) {
        qormod::ShowError(kOverTitle + QStringLiteral(": FolderList"), e);
    }
}

void frmOver::cmdEject_Action() {}

bool frmOver::Event_KeyDown(const QString& key)
{
    if (key == QChar(27)) {
        // The start window is shown before this one closes. By default Qt ends the program when
        // the last visible window closes.
        frmstart::instance()->show();
        close();
    }
    return false;
}

void frmOver::closeEvent(QCloseEvent* event)
{
    // WA_DeleteOnClose destroys the window after this event, so forget runs first; a kept pointer
    // would otherwise dangle.
    forget(this);
    QWidget::closeEvent(event);
}

// ---- The folder commands

void frmOver::CloseFolderDisplay()
{
    // Undoes lstOverviews_Change step by step; a control enabled there has to be disabled here
    // too. The empty OFolder stands for no folder chosen.
    qormod::OFolder.clear();
    for (int i = 0; i <= 3; ++i)
        cmdO2(i)->setEnabled(false);
    fraO2->setTitle(QString());
    lstTopics->clear();
    fraTopics->setEnabled(false);
    lstTopics->setEnabled(false);
    cmdNewTopic->setEnabled(false);
}

void frmOver::lstOverviews_Change()
{
    const QList<QListWidgetItem*> chosen = lstOverviews->selectedItems();
    if (chosen.isEmpty())
        return;
    // OFolder has to be set before GetOList, as overview::OpenFolder takes no argument and can
    // learn the folder only from shared state.
    qormod::OFolder = chosen.first()->text();
    for (int i = 0; i <= 3; ++i)
        cmdO2(i)->setEnabled(true);
    fraO2->setTitle(qormod::OFolder);
    fraTopics->setEnabled(true);
    lstTopics->setEnabled(true);
    cmdNewTopic->setEnabled(true);
    GetOList();
}

void frmOver::cmdO_Action(int index)
{
    try {
        switch (index) {
        case 0:
            // The same dialog creates with anon at 1 and renames with anon at 2, as in
            // cmdO2_Action, so the value must be set just before it is shown.
            qormod::anon = 1;
            platform::ShowModal(*frmOReNew::instance());
            folderlist();
            break;
        case 1: {
            setCursor(Qt::WaitCursor);
            qormod::anon = 1;
            platform::ShowModal(*frmCB1BImport::instance());
            folderlist();
            // The arrow is also set in the catch, as an exception from the dialog would skip this
            // line and leave the waiting cursor on.
            setCursor(Qt::ArrowCursor);
            break;
        }
        case 2:
            frmstart::instance()->show();
            close();
            break;
        case 3:
            setCursor(Qt::WaitCursor);
            qormod::anon = 2;
            platform::ShowModal(*frmCB1BExport::instance());
            setCursor(Qt::ArrowCursor);
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        setCursor(Qt::ArrowCursor);
        qormod::ShowError(kOverTitle + QStringLiteral(": cmdO"), e);
    }
}

void frmOver::cmdO2_Action(int index)
{
    try {
        switch (index) {
        case 0: {
            qormod::EdTextType = 6;
            platform::ShowModal(*frmSR12_EdText::instance());
            const FolderItem folder = overview::OpenFolder();
            cmdO2(0)->setText(folder.IsNull() ? QStringLiteral("Overview Heading") : overview::HeadingCaption(folder));
            break;
        }
        case 1:
            frmOReport::instance()->show();
            // The window is hidden, not closed, so it is not deleted and keeps its path, folder
            // and lists while the report is open.
            hide();
            break;
        case 2:
            qormod::anon = 2;
            platform::ShowModal(*frmOReNew::instance());
            // anon now holds the dialog's answer. On 1 the display is closed, because it and
            // OFolder still carry the former name.
            if (qormod::anon == 1)
                CloseFolderDisplay();
            // A folder that kept its name leaves the data path as it was.
            folderlist();
            break;
        case 3: {
            platform::MessageDialog question;
            question.icon = platform::MessageDialog::Icon::Caution;
            question.title = QStringLiteral("Quorlane - Delete Overview Folder");
            question.message = QStringLiteral("Confirm to move this Overview folder to the Trash");
            question.actionCaption = QStringLiteral("Delete Folder");
            question.cancelVisible = true;
            // The && keeps DiscardFolder from running without the confirmation, and the display
            // closes only if the call reports success. If not, the folder stays selected and
            // usable.
            if (question.ShowModal(this) == platform::MessageDialog::Button::Action &&
                qormod::DiscardFolder(qormod::OverPath + qormod::SEP + qormod::OFolder,
                                      QStringLiteral("the overview folder ") + qormod::OFolder)) {
                CloseFolderDisplay();
                folderlist();
            }
            break;
        }
        default:
            break;
        }
    } catch (const std::exception& e) {
        qormod::ShowError(kOverTitle + QStringLiteral(": cmdO2"), e);
    }
}

void frmOver::chkHidden_Action()
{
    // The flag covers a single toggle: it is cleared here each time, so the next click by the user
    // lists again.
    if (!NOupdate)
        folderlist();
    NOupdate = false;
}

void frmOver::cmdHidden_Action()
{
    qormod::anon = 3;
    platform::ShowModal(*frmHidden::instance());
    qormod::anon = 0;
    folderlist();
}

// ---- The topic list

void frmOver::GetOList()
{
    try {
        const FolderItem folder = overview::OpenFolder();
        if (folder.IsNull())
            throw platform::NilObjectException(QStringLiteral("No overview folder is open."));
        cmdO2(0)->setText(overview::HeadingCaption(folder));
        const FolderItem list = folder.Child(QStringLiteral("OList.sov"));
        // Without OList.sov there are no topics to show, and a folder of that name is as bad as
        // none. Whatever the answer, the display is closed, and folderlist shows the folder again
        // if it is still there.
        if (!list.Exists() || list.Directory()) {
            platform::MessageDialog question;
            question.icon = platform::MessageDialog::Icon::Stop;
            question.title = QStringLiteral("Quorlane - Missing Files");
            question.message = QStringLiteral("This folder is missing important files and should be deleted. ")
                + QStringLiteral("\r\r") + QStringLiteral("Click on OK to delete the ") + qormod::OFolder
                + QStringLiteral(" folder or Cancel to leave it.");
            question.actionCaption = QStringLiteral("OK");
            question.cancelVisible = true;
            if (question.ShowModal(this) == platform::MessageDialog::Button::Action)
                qormod::DiscardFolder(folder.AbsolutePath(), QStringLiteral("the overview folder ") + qormod::OFolder);
            CloseFolderDisplay();
            folderlist();
            return;
        }
        const QList<overview::TopicRow> rows = overview::GetOList(folder);
        // Clearing and filling would otherwise signal selection changes to lstTopics_Change, which
        // opens the editor.
        const QSignalBlocker quiet(lstTopics);
        lstTopics->clear();
        // Each row keeps its entry's index: names alone need not find the entry again.
        for (const overview::TopicRow& row : rows) {
            auto* item = new QListWidgetItem(row.text);
            item->setData(Qt::UserRole, row.index);
            lstTopics->addItem(item);
        }
        // Sorting moves the rows but not the indexes kept in them: entries 0 "Zoo" and 1 "Art"
        // show as Art with 1, then Zoo with 0.
        lstTopics->sortItems(Qt::AscendingOrder);
    } catch (const std::exception& e) {
        qormod::ShowError(kOverTitle + QStringLiteral(": GetOList"), e);
    }
}

void frmOver::cmdNewTopic_Action()
{
    try {
        // At least two free places are wanted: with room for 50, a count of 48 leaves 2 and
        // passes, 49 leaves 1 and calls ReMax first.
        if (qormod::TopicCountMax - qormod::TopicCount < 2)
            overview::ReMax();
        NuTopic = qormod::NewName(QStringLiteral("Enter name for new Overview Topic.") + QStringLiteral("\r\r")
                                      + QStringLiteral("Note: Do not use quotation marks in the Topic name."),
                                  QString(), 0);
        if (NuTopic.isEmpty())
            return;
        for (int k = 0; k < qormod::TopicCount; ++k)
            if (platform::SameText(NuTopic, qormod::Stopic(k))) {
                platform::MsgBox(QStringLiteral("This Overview Topic name is already in use."));
                return;
            }
        const FolderItem folder = overview::OpenFolder();
        if (folder.IsNull())
            throw platform::NilObjectException(QStringLiteral("No overview folder is open."));
        overview::AddTopic(folder, NuTopic);
        auto* item = new QListWidgetItem(NuTopic);
        // TopicCount is read after AddTopic, so that the last index is the new entry's. The row
        // goes to the bottom of the list and is sorted in by the next GetOList.
        item->setData(Qt::UserRole, qormod::TopicCount - 1);
        const QSignalBlocker quiet(lstTopics);
        lstTopics->addItem(item);
    } catch (const std::exception& e) {
        qormod::ShowError(kOverTitle + QStringLiteral(": cmdNewTopic"), e);
    }
}

void frmOver::lstTopics_Change()
{
    const QList<QListWidgetItem*> chosen = lstTopics->selectedItems();
    if (chosen.isEmpty())
        return;
    const int index = chosen.first()->data(Qt::UserRole).toInt();
    qormod::anons = index >= 0 && index < qormod::TopicCount ? qormod::Stopic(index) : QString();
    // The index goes along with the name so that the editor can tell entries of equal name apart.
    // It must be set before the window opens, since Event_Open there takes it and resets it to -1.
    frmOTopic::HandedIndex = index;
    platform::ShowModal(*frmOTopic::instance());
    // The topic may have been renamed or deleted, so the list is read again, also after a cancel.
    // The refill drops the selection, so the same row can be picked once more.
    GetOList();
}
