/*
 * Leads the user through three choices, each feeding the next: a data path sets qormod::OverPath
 * and lists its folders, a folder sets qormod::OFolder and lists its topics, and a topic's text
 * goes to qormod::anons and ends the dialog. The text file button skips the last two. Browsing
 * works directly on the shared path and folder, so Event_Open has to record them first and done()
 * writes them back. A timer refills the path box when the number of volumes changes.
 */
#include "overview/frmgetov.h"
#include "overview/sovfiles.h"
#include "platform/anchors.h"
#include "platform/designfont.h"
#include "platform/exceptions.h"
#include "platform/folderitem.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

using platform::FolderItem;

namespace {

const QString kEditorTitle = QStringLiteral("Get Topic Overview from Other Folder");

QString VolumeRow(const FolderItem& volume)
{
    return volume.Child(QStringLiteral("Quorlane4")).Child(QStringLiteral("Overview")).AbsolutePath();
}

} // namespace

frmGetOv::frmGetOv()
{
    // done() deletes the dialog under this flag, so the result has to outlive it in qormod::anons
    // and qormod::anon.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Quorlane - Import "));
    resize(640, 399);
    setMinimumSize(64, 64);
    const QString helvetica = QStringLiteral("helvetica");
    setFont(platform::DesignFont(helvetica, 12));

    lblTitle = new QLabel(QStringLiteral("Import..."), this);
    lblTitle->setGeometry(30, 7, 585, 31);
    lblTitle->setFont(platform::DesignFont(helvetica, 18));
    lblOVPath = new QLabel(QStringLiteral("1. Path to Overview Folders:"), this);
    lblOVPath->setGeometry(16, 42, 227, 15);
    popPath = new QComboBox(this);
    popPath->setGeometry(16, 57, 372, 24);
    cmdGetText = new QPushButton(QStringLiteral("Get Text File Instead"), this);
    cmdGetText->setGeometry(456, 56, 155, 22);
    Label1 = new QLabel(QStringLiteral("2. Select Overview Folder "), this);
    Label1->setGeometry(30, 108, 200, 15);
    Label2 = new QLabel(QStringLiteral("3. Select Topic to be imported."), this);
    Label2->setGeometry(284, 108, 218, 15);
    lstOverviews = new QListWidget(this);
    lstOverviews->setGeometry(33, 126, 209, 226);
    lstOverviews->setSelectionMode(QAbstractItemView::SingleSelection);
    fraTopics = new QGroupBox(QStringLiteral("Overview Topics"), this);
    fraTopics->setGeometry(279, 126, 347, 253);
    lstTopics = new QListWidget(fraTopics);
    // The frame is the list's parent, so the window position 290, 145 less the frame's 279, 126
    // gives 11, 19.
    lstTopics->setGeometry(290 - 279, 145 - 126, 325, 226);
    lstTopics->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(65, 363, 133, 22);
    lstSFile = new QListWidget(this);
    lstSFile->setGeometry(176, 375, 30, 12);
    // Hidden from the user: row n holds the file number of the topic in row n of lstTopics.
    lstSFile->hide();
    for (QPushButton* b : {cmdGetText, cmdCancel}) {
        // Tab reaches it; a click leaves the focus where it was.
        b->setFocusPolicy(Qt::TabFocus);
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
        // one while the user is in a list.
        b->setAutoDefault(false);
    }
    // A screen reader names the path box by its label, the lists by what they hold.
    lblOVPath->setBuddy(popPath);
    // A screen reader hears each drop-down box's value with its label.
    platform::SpeakValues(this);
    lstOverviews->setAccessibleName(QStringLiteral("Overview Folders"));
    lstTopics->setAccessibleName(QStringLiteral("Overview Topics"));
    // Tab in reading order: the path and the button beside it, the folders, their topics, Cancel.
    platform::TabOrder({popPath, cmdGetText, lstOverviews, lstTopics, cmdCancel});
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);

    using A = platform::Anchors;
    auto* anchors = new A(this);
    anchors->add(lblTitle, A::Left | A::Top | A::Right);
    anchors->add(popPath, A::Left | A::Top | A::Right);
    anchors->add(cmdGetText, A::Top | A::Right);
    anchors->add(lstOverviews, A::Left | A::Top | A::Bottom);
    anchors->add(fraTopics, A::Left | A::Top | A::Right | A::Bottom);
    anchors->add(cmdCancel, A::Left | A::Bottom);
    auto* inFrame = new A(fraTopics);
    inFrame->add(lstTopics, A::Left | A::Top | A::Right | A::Bottom);
    anchors->KeepUsable(this);

    using platform::guarded;
    connect(popPath, &QComboBox::currentIndexChanged, this, guarded([this](int) { popPath_Change(); }));
    connect(lstOverviews, &QListWidget::itemSelectionChanged, this, guarded([this] { lstOverviews_Change(); }));
    platform::BrowseThenOpen(lstTopics, platform::RowOpens::OnSelectionChange, [this] { lstTopics_Change(); });
    connect(cmdGetText, &QPushButton::clicked, this, guarded([this] { cmdGetText_Action(); }));
    connect(cmdCancel, &QPushButton::clicked, this, guarded([this] { cmdCancel_Action(); }));
    connect(Timer1, &QTimer::timeout, this, guarded([this] { Timer1_Action(); }));
    platform::OnWindowKeyDown(this, platform::WindowKeys::Escape);
    Timer1->start();
}

void frmGetOv::FillRows()
{
    const QSignalBlocker quiet(popPath);
    popPath->clear();
    popPath->addItem(qormod::QorPath + QStringLiteral("Overview"));
    for (const FolderItem& volume : platform::Volumes())
        popPath->addItem(VolumeRow(volume));
    // Adding the first item to an empty box makes it current. Going back to no row lets a later
    // setCurrentIndex(0) count as a change and reach popPath_Change; without this, choosing row 0
    // would signal nothing.
    popPath->setCurrentIndex(-1);
}

// Signals are not blocked here, so a row that is found sets OverPath through popPath_Change.
// Without a match the row stays -1, the box shows nothing and OverPath keeps its value.
void frmGetOv::SelectRow()
{
    int row = -1;
    if (platform::SameText(qormod::OverPath, qormod::DefOverPath) || qormod::OverPath.isEmpty()) {
        row = 0;
    } else {
        const QString wanted = qormod::Floppy + QStringLiteral("Quorlane4") + qormod::SEP + QStringLiteral("Overview");
        for (int i = 0; i < popPath->count() && row < 0; ++i)
            if (platform::SameText(popPath->itemText(i), wanted))
                row = i;
    }
    if (row >= 0)
        popPath->setCurrentIndex(row);
}

void frmGetOv::Event_Open()
{
    try {
        keepOfolder = qormod::OFolder;
        keepoverpath = qormod::OverPath;
        // While this is set, popPath_Change only stores the path, so the folders are read once, by
        // the call at the end, when the window's title is final.
        firsttime = true;
        FillRows();
        SelectRow();
        if (qormod::anon == 1) {
            cmdGetText->hide();
            setWindowTitle(QStringLiteral("Import Topic Overview"));
            lblTitle->setText(QStringLiteral("Import Overview Topic Into Introductory Comments"));
        } else {
            setWindowTitle(kEditorTitle);
            lblTitle->setText(kEditorTitle);
        }
        firsttime = false;
        Getfolderlist();
    } catch (const std::exception& e) {
        // Left set, it would keep later path changes from listing their folders.
        firsttime = false;
        qormod::ShowError(windowTitle() + QStringLiteral(": Open"), e);
    }
}

void frmGetOv::popPath_Change()
{
    const int row = popPath->currentIndex();
    if (row < 0)
        return;
    // Row 0 gives DefOverPath and not the row's own text, which FillRows builds from QorPath.
    qormod::OverPath = row == 0 ? qormod::DefOverPath : popPath->itemText(row);
    if (!firsttime)
        Getfolderlist();
    setCursor(Qt::ArrowCursor);
}

void frmGetOv::Getfolderlist()
{
    const QSignalBlocker quiet(lstOverviews);
    lstOverviews->clear();
    const FolderItem over(qormod::OverPath);
    const QList<FolderItem> items = over.Directory() ? over.Children() : QList<FolderItem>();
    // A path that is no folder arrives here as an empty list and gets the same message. One plain
    // file alone counts as no folders too. Both topic lists are emptied together to keep their
    // rows paired.
    if (items.isEmpty() || (items.size() == 1 && !items.first().Directory())) {
        platform::MsgBox(QStringLiteral("There are no Overview folders on this volume."));
        lstTopics->clear();
        lstSFile->clear();
        fraTopics->setTitle(QStringLiteral("Overview Topics"));
        return;
    }
    QStringList names;
    for (const FolderItem& item : items)
        if (item.Directory())
            names.append(item.Name());
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return platform::StrComp(a, b) < 0; });
    lstOverviews->addItems(names);
}

void frmGetOv::lstOverviews_Change()
{
    const QList<QListWidgetItem*> chosen = lstOverviews->selectedItems();
    if (chosen.isEmpty())
        return;
    qormod::OFolder = chosen.first()->text();
    fraTopics->setTitle(QStringLiteral("Overview Topics: ") + qormod::OFolder);
    GetOList();
}

void frmGetOv::GetOList()
{
    try {
        // A selection change in lstTopics leads to lstTopics_Change, which ends the dialog if a
        // row is chosen, so the list is kept silent while it is refilled.
        const QSignalBlocker quiet(lstTopics);
        lstTopics->clear();
        lstSFile->clear();
        // OFolder becomes part of a path, so a name the check refuses is turned into an error
        // before a file is opened. Both lists are already empty by then and stay so on failure.
        if (!platform::IsSafeFileName(qormod::OFolder))
            throw platform::NilObjectException(QStringLiteral("No overview folder"));
        const QList<overview::OListEntry> entries = overview::ReadOList(platform::ReadFileBytes(
            FolderItem(qormod::OverPath).Child(qormod::OFolder).Child(QStringLiteral("OList.sov")),
            platform::SettingsFileMaxBytes));
        // Both lists get their row in the same step; sorting or filtering one alone would pair
        // topics with the wrong files.
        for (const overview::OListEntry& e : entries) {
            lstTopics->addItem(e.name);
            lstSFile->addItem(QString::number(e.file));
        }
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": GetOlist"), e);
    }
}

void frmGetOv::lstTopics_Change()
{
    try {
        const int row = lstTopics->currentRow();
        if (row < 0 || lstTopics->selectedItems().isEmpty() || row >= lstSFile->count())
            return;
        platform::WaitCursor wait;
        ofile = lstSFile->item(row)->text() + QStringLiteral(".sov");
        const QByteArray bytes = platform::ReadFileBytes(
            FolderItem(qormod::OverPath).Child(qormod::OFolder).Child(ofile), platform::ClassFileMaxBytes);
        const QString text = overview::ReadTopicText(bytes);
        // Set only after reading and parsing have succeeded, so an error leaves the dialog open
        // with anon and anons untouched.
        qormod::anons = text;
        qormod::anon = 0;
        accept();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": lstTopics"), e);
    }
}

void frmGetOv::cmdGetText_Action()
{
    try {
        const FolderItem start = FolderItem(qormod::OverPath).Parent().Child(QStringLiteral("Overview"));
        const FolderItem file = platform::GetOpenFolderItem(QString(), QStringLiteral("Select an Overview file"), start);
        if (file.IsNull() || !file.Exists() || file.Directory() || file.Length() == 0)
            return;
        platform::WaitCursor wait;
        QString text = platform::Decode(platform::ReadFileBytes(file, platform::ClassFileMaxBytes),
                                        platform::Encoding::WindowsANSI);
        // Quotes go first, wherever they stand: a return followed by a closing quote then becomes
        // the last character and is dropped. Only one return is removed.
        text.remove(QLatin1Char('"'));
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        qormod::anons = text;
        qormod::anon = 0;
        accept();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdGetText"), e);
    }
}

void frmGetOv::cmdCancel_Action()
{
    qormod::anon = 1;
    reject();
}

bool frmGetOv::Event_KeyDown(const QString& key)
{
    // Escape goes through Cancel because QDialog's own reject() would close without setting anon
    // to 1.
    if (key == QChar(27))
        cmdCancel_Action();
    return false;
}

void frmGetOv::Timer1_Action()
{
    const int volumes = platform::VolumeCount();
    if (volumes == qormod::numvolumes)
        return;
    // Stored before the refill, because SelectRow can end in Getfolderlist's message box. Ticks
    // that arrive while it is open then find no difference and return, rather than opening
    // another.
    qormod::numvolumes = volumes;
    FillRows();
    SelectRow();
}

// accept() and reject() both end here. Without an Event_Open before it, the empty initial strings
// would be written back.
void frmGetOv::done(int result)
{
    // Browsing never changes the opener's data path or folder.
    qormod::OverPath = keepoverpath;
    qormod::OFolder = keepOfolder;
    // A later tick could select a path row again and overwrite the OverPath just restored.
    Timer1->stop();
    QDialog::done(result);
}
