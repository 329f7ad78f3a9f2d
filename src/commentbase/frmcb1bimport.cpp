/*
 * Runs one dialog in several modes: importing a comment base or an overview folder, choosing a
 * class list file, or deleting class list files. Event_Open reads the mode from qormod::anon into
 * ImportCB, and nearly every later handler branches on it. A source choice sets Destfolder,
 * ReadFolder or getfilelist fills lstCB from it, a row pick records names and enables cmdOK, and
 * cmdOK_Action does the work. qormod::anon and qormod::anons carry the mode in, the overwrite
 * answer in between and the class list choice out, so the order in which they are written matters.
 */
#include "commentbase/frmcb1bimport.h"
#include "app/pictures.h"
#include "classfolder/datafolderrows.h"
#include "commentbase/frmconfl.h"
#include "commentbase/importops.h"
#include "commentbase/importsources.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/trash.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <optional>

using namespace platform;

namespace {

const QString kSelectSource = QStringLiteral("You must select a source folder for this import.");

// The window's title when it imports comment bases, else overview folders.
QString ImportTitle(bool bases)
{
    return bases ? QStringLiteral("Import Comment Base") : QStringLiteral("Import Overview Folder");
}
const QString kImportIntoItself = QStringLiteral("You are attempting to import a folder into itself.  This is not allowed.");

// What became of the class list files of the rows names: one sentence.
QString ClassListsNote(const QStringList& names, Discarded how)
{
    // The callers pass at least one name. A single name takes DiscardedNote's sentence; several
    // are joined here, so "A" and "B" give "The class list files A, B were moved to the Trash."
    if (names.size() == 1)
        return DiscardedNote(how, QStringLiteral("the class list file ") + names.first());
    return QStringLiteral("The class list files ") + names.join(QStringLiteral(", ")) +
           (how == Discarded::Trashed ? QStringLiteral(" were moved to the Trash.") : QStringLiteral(" were deleted."));
}

// The class list folder a path row names, found whatever the letter case of its name.
FolderItem RowFolder(const QString& row)
{
    const FolderItem item(row);
    return item.Parent().Child(item.Name());
}

} // namespace

frmCB1BImport::frmCB1BImport()
{
    Layout();
    CreateControls();
    OnKeyDown(this, [this](const QString& key) {
        Event_KeyDown(key);
        return true;
    });
}

void frmCB1BImport::Layout()
{
    // Qt deletes the window once a close is accepted, so the handlers store their results in
    // qormod before they call close().
    setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint with only the title hint leaves out the title bar's close button, so the
    // ways out on offer are Exit and Escape, which both run cmdExit_Action.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(640, 399);
}

void frmCB1BImport::CreateControls()
{
    _CreateControls0();
}

void frmCB1BImport::_CreateControls0()
{
    const QString helvetica = QStringLiteral("Helvetica");
    const QFont plain = DesignFont(helvetica, 12);
    // The lambda holds plain by reference, so it may be used only inside this function. Each label
    // is a child of the window, which deletes it.
    auto label = [this, &plain](const QString& text, int left, int top, int width, int height) {
        auto* l = new QLabel(text, this);
        l->setGeometry(left, top, width, height);
        l->setFont(plain);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };

    lblTitle = label(QString(), 4, 3, 519, 53);
    lblTitle->setFont(DesignFont(helvetica, 16));
    lblTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblCB = label(QStringLiteral(":"), 21, 81, 328, 141);
    lblList = label(QStringLiteral(":"), 382, 60, 227, 19);
    lstCB = new QListWidget(this);
    lstCB->setGeometry(378, 81, 231, 226);
    lstCB->setFont(plain);
    lstCB->setSelectionMode(QAbstractItemView::SingleSelection);
    lstCB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblFrom = label(QStringLiteral("1. Select Path to Class List Files:"), 18, 231, 220, 18);
    lblFrom->hide();
    popPath = new QComboBox(this);
    popPath->setGeometry(16, 257, 251, 18);
    popPath->setFont(plain);
    // Hidden is also a state the code tests: popPath_Change does nothing until Event_Open shows
    // the box in a class list mode.
    popPath->hide();
    // The window ejects no volume: both buttons stay hidden.
    cmdEject = Bevel(this, QStringLiteral("Eject Disk"), 273, 260, 90, 18);
    cmdEject->hide();
    cmdEject2 = Bevel(this, QStringLiteral("Eject Disk"), 526, 33, 100, 18);
    cmdEject2->hide();
    cmdGetFolder = Bevel(this, QStringLiteral("Select Source"), 526, 8, 100, 20);
    cmdOK = Bevel(this, QStringLiteral("Import"), 48, 332, 500, 26);
    cmdOK->setIcon(Import2());
    // Stays disabled until a row is picked, since cmdOK_Action works on what that pick recorded.
    cmdOK->setEnabled(false);
    cmdAll = Bevel(this, QStringLiteral("All"), 560, 332, 49, 60);
    cmdAll->hide();
    cmdExit = Bevel(this, QStringLiteral("Exit"), 48, 365, 500, 26);
    // Tab reaches every button, in reading order; a click leaves the focus where it was.
    for (QPushButton* button : {cmdEject, cmdEject2, cmdGetFolder, cmdOK, cmdAll, cmdExit})
        button->setFocusPolicy(Qt::TabFocus);
    QWidget* previous = cmdGetFolder;
    for (QWidget* next : std::initializer_list<QWidget*>{cmdEject2, lstCB, popPath, cmdEject, cmdOK, cmdAll, cmdExit}) {
        setTabOrder(previous, next);
        previous = next;
    }
    // A screen reader names the path box by its label; the list is named as it opens.
    lblFrom->setBuddy(popPath);
    // A screen reader hears each drop-down box's value with its label.
    platform::SpeakValues(this);
    Timer1 = new QTimer(this);
    // Twice a second Timer1_Action looks for a changed number of volumes.
    Timer1->setInterval(500);

    platform::BrowseThenOpen(lstCB, platform::RowOpens::OnSelectionChange, [this] { lstCB_Change(); });
    connect(popPath, &QComboBox::currentIndexChanged, this, guarded([this] { popPath_Change(); }));
    connect(cmdOK, &QPushButton::clicked, this, guarded([this] { cmdOK_Action(); }));
    connect(cmdExit, &QPushButton::clicked, this, guarded([this] { cmdExit_Action(); }));
    connect(cmdGetFolder, &QPushButton::clicked, this, guarded([this] { cmdGetFolder_Action(); }));
    connect(cmdAll, &QPushButton::clicked, this, guarded([this] { cmdAll_Action(); }));
    connect(Timer1, &QTimer::timeout, this, guarded([this] { Timer1_Action(); }));
    // A tick may come while Event_Open still shows its message. In modes 0 and 1 that does no harm
    // to the source, as popPath is hidden and its change handler returns at once.
    Timer1->start();
}

// ---- Opening and leaving

void frmCB1BImport::Event_Open()
{
    try {
        // The mode is copied because qormod::anon is soon reused, for the clash dialog's question
        // and answer and for the result.
        ImportCB = qormod::anon;
        // What the list holds, for a screen reader.
        lstCB->setAccessibleName(ImportCB == 0   ? QStringLiteral("Comment Bases")
                                 : ImportCB == 1 ? QStringLiteral("Overview folders")
                                                 : QStringLiteral("Class List files"));
        if (ImportCB < 2) {
            // Named from the start, before a source is chosen.
            setWindowTitle(ImportTitle(ImportCB == 0));
            // Asked before the window shows, so the teacher never answers it under a busy pointer.
            MsgBox(kSelectSource);
            lblCB->setText(kSelectSource);
            lblList->clear();
            cmdOK->setEnabled(false);
            return;
        }
        WaitCursor wait;
        FillPathRows();
        const bool deleting = ImportCB == 3;
        if (!deleting) {
            // popPath must be visible before a row is selected, or popPath_Change ignores the
            // selection. With skip set, that first change finds Destfolder but reads no files; the
            // getfilelist call at the end reads them once. In deletion mode the box is still
            // hidden here, so the first change does nothing at all.
            skip = true;
            popPath->show();
        }
        SelectPathRow(DataFolderRow(ClassListFolderRows(), qormod::CListPath, qormod::DefClistPath));
        // A volume's data tree gets its class list folder; a volume without one is no source.
        FolderItem clist = RowFolder(popPath->currentText());
        if (clist.Parent().Exists() && !clist.Exists())
            clist.CreateAsFolder();
        if (deleting) {
            popPath->show();
            cmdOK->setText(QStringLiteral("Delete"));
            cmdAll->show();
            lblCB->setText(QStringLiteral("Select the Class List file to delete."));
            setWindowTitle(QStringLiteral("Delete a Class List File"));
            lblTitle->setText(QStringLiteral("Delete a Class List File"));
        } else {
            cmdOK->setText(QStringLiteral("Use Class List:"));
            lblCB->setText(QStringLiteral("Select the Class List file to use."));
            if (ImportCB == 2) {
                setWindowTitle(QStringLiteral("Create New Class Using a Class List File"));
                lblTitle->setText(QStringLiteral("Create New Class\n(with Class List file)"));
            } else {
                setWindowTitle(QStringLiteral("Adding new student files to class folder"));
                lblTitle->setText(QStringLiteral("New Student Files\nfrom Class List file"));
                // From here on mode 5 is mode 2, so enabling the list below and clearing the
                // answer in cmdExit_Action cover both. Only the titles differ.
                ImportCB = 2;
            }
        }
        lblFrom->show();
        lblList->setText(QStringLiteral("2. Select Class List file:"));
        // A tree that does not exist is stored as a null item, which is what cmdOK_Action and
        // cmdAll_Action test for.
        Destfolder = clist.Parent().Exists() ? clist.Parent() : FolderItem();
        if (Destfolder.IsNull()) {
            ShowNoClassLists();
            return;
        }
        // The skipped first change found an empty list and put in the disabled placeholder rows,
        // so the list has to be enabled again even if getfilelist finds no file.
        if (ImportCB == 2)
            lstCB->setEnabled(true);
        getfilelist();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": Open"), e);
    }
}

// Leaves without a choice. anons is emptied in every mode, but anon is set to 0 only in mode 2,
// where the two together are the answer.
void frmCB1BImport::cmdExit_Action()
{
    if (ImportCB == 2)
        qormod::anon = 0;
    qormod::anons.clear();
    close();
}

bool frmCB1BImport::Event_KeyDown(const QString& key)
{
    // Character 27 is Escape.
    if (key == QString(QChar(27)))
        cmdExit_Action();
    return false;
}

// ---- The source

void frmCB1BImport::FillPathRows()
{
    // Clearing and filling a combo box changes its current index, which would run popPath_Change
    // on a half-built list. Signals stay blocked until the function ends.
    const QSignalBlocker block(popPath);
    popPath->clear();
    popPath->addItems(ClassListFolderRows(&dataRows));
    // With no row current, the next SelectPathRow to a real row counts as a change, even if it is
    // the row that was current before the refill.
    popPath->setCurrentIndex(-1);
}

void frmCB1BImport::SelectPathRow(int row)
{
    // Qt emits currentIndexChanged only when the index really changes. After FillPathRows the
    // index is -1, so selecting row 0 goes through the signal; selecting row 0 again needs the
    // direct call.
    if (popPath->currentIndex() == row)
        popPath_Change();
    else
        popPath->setCurrentIndex(row);
}

// Turns the current path row into Destfolder and refills the list. The old pick is dropped first,
// so cmdOK cannot act on a file from the former folder.
void frmCB1BImport::popPath_Change()
{
    try {
        if (popPath->isHidden() || popPath->currentIndex() < 0)
            return;
        // ShowNoClassLists may have disabled the list for the former row.
        lstCB->setEnabled(true);
        ShowNoPick();
        OV.clear();
        OVFile.clear();
        // The data tree that holds the row's class list folder; a volume's row also makes it
        // the volume last used.
        const FolderItem tree = RowFolder(popPath->currentText()).Parent();
        if (tree.Exists() && tree.Directory()) {
            Destfolder = tree;
            // Rows count from 0, so with dataRows at 2, rows 0 and 1 are data folders and row 2 is
            // the first volume. Only volume rows change qormod::Floppy.
            if (popPath->currentIndex() >= dataRows) {
                QString volume = qormod::StriptoVol(popPath->currentText());
                // Floppy is stored with a separator at its end, added only if the volume name
                // lacks one.
                if (!volume.endsWith(qormod::SEP))
                    volume += qormod::SEP;
                qormod::Floppy = volume;
            }
        } else {
            Destfolder = FolderItem();
            lstCB->clear();
        }
        // skip suppresses a single reading of the files and is then cleared, so the next row
        // change reads them as usual.
        if (!skip && !Destfolder.IsNull())
            getfilelist();
        skip = false;
        // Reached with no rows when there is no tree, when its folder has no class list files, or
        // when the reading was skipped.
        if (lstCB->count() == 0)
            ShowNoClassLists();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": popPath"), e);
    }
}

// Compares the volume count with the one kept in qormod and acts only on a difference. The rows
// are then rebuilt and row 0 selected, which drops the current pick through popPath_Change when
// the box is showing.
void frmCB1BImport::Timer1_Action()
{
    const int volumes = VolumeCount();
    if (volumes == qormod::numvolumes)
        return;
    qormod::numvolumes = volumes;
    FillPathRows();
    SelectPathRow(0);
}

void frmCB1BImport::cmdGetFolder_Action()
{
    const FolderItem chosen = SelectFolder(QStringLiteral("Select a Quorlane4 folder (or Quorlane3)"),
                                           FolderItem(qormod::QorPath), QStringLiteral("Quorlane: Import"),
                                           QStringLiteral("Select"));
    // A cancelled choice keeps the earlier source, its list and its pick.
    if (chosen.IsNull())
        return;
    // A Comments folder is the mark of a usable source in both import modes, also for overview
    // folders, although ReadFolder lists those from the Overview folder.
    if (ImportCB < 2 && !chosen.Child(QStringLiteral("Comments")).Exists()) {
        MsgBox(QStringLiteral("Could not find a Quorlane Comment Base Folder.  Be sure to select a Quorlane folder."));
        return;
    }
    // Set before the list is read, since both ReadFolder and getfilelist take their folder from
    // Destfolder.
    Destfolder = chosen;
    // A new source starts without a pick: the button waits for a row.
    ShowNoPick();
    // getfilelist leaves the list empty when it finds nothing; putting in the placeholder rows is
    // left to its caller.
    if (ImportCB >= 2) {
        getfilelist();
        if (lstCB->count() == 0)
            ShowNoClassLists();
    } else {
        ReadFolder();
    }
}

// Fills lstCB with the folders inside the source's Comments or Overview folder and sets the
// captions for the mode. It clears the names recorded by an earlier pick, so an import has nothing
// to work on until a new row is chosen.
void frmCB1BImport::ReadFolder()
{
    try {
        const bool bases = ImportCB == 0;
        QString folderName;
        if (bases) {
            lblCB->setText(QStringLiteral("Select the Comment Base to import."));
            setWindowTitle(ImportTitle(true));
            lblTitle->setText(QStringLiteral("Import a Comment Base"));
            lblList->setText(QStringLiteral("Comment Bases on volume "));
            folderName = QStringLiteral("Comments");
        } else {
            lblCB->setText(QStringLiteral("Select the Overview folder to import."));
            setWindowTitle(ImportTitle(false));
            lblTitle->setText(QStringLiteral("Import an Overview folder"));
            lblList->setText(QStringLiteral("Overview folders on volume "));
            // PickImport and ImportOverview use OVPath as the local overview folder, so ReadFolder
            // has to run before either of them in mode 1.
            OVPath = qormod::OverPath + qormod::SEP;
            folderName = QStringLiteral("Overview");
        }
        WaitCursor wait;
        {
            const QSignalBlocker block(lstCB);
            lstCB->clear();
        }
        // A new source starts without a pick.
        NewCommentBase.clear();
        NewOV.clear();
        OV.clear();
        lstCB->setEnabled(true);
        if (!Destfolder.Exists()) {
            lblTitle->setText(QStringLiteral("     This folder does not contain any \n")
                              + (bases ? QStringLiteral("     Quorlane Comment Base files.")
                                       : QStringLiteral("     Quorlane Overview files.")));
            lblCB->setText(bases ? QStringLiteral("You must select a Quorlane4 folder for this import.")
                                 : QStringLiteral("You must select a Quorlane folder for this import."));
            return;
        }
        QStringList names;
        // Only folders count as comment bases or overviews; loose files and names that IsLeftover
        // recognises are passed over.
        for (const FolderItem& item : Destfolder.Child(folderName).Children())
            if (item.Directory() && !IsLeftover(item.Name()))
                names << item.Name();
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return StrComp(a, b) < 0; });
        // Blocked again so that adding rows cannot start a pick.
        const QSignalBlocker block(lstCB);
        lstCB->addItems(names);
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": ReadFolder"), e);
    }
}

// Lists the class list files of Destfolder and forgets the earlier pick. The list ends up empty if
// the folder is missing or holds none, and it is enabled only when there are files to show.
void frmCB1BImport::getfilelist()
{
    try {
        WaitCursor wait;
        {
            const QSignalBlocker block(lstCB);
            lstCB->clear();
        }
        OV.clear();
        OVFile.clear();
        if (!Destfolder.Exists()) {
            MsgBox(QStringLiteral("Unable to find the Clist folder on this disk.\r\rPlease try another."));
            return;
        }
        const QList<commentbase::ClassListFile> files =
            commentbase::ClassListFiles(Destfolder.Child(QStringLiteral("Clist")));
        if (files.isEmpty())
            return;
        lstCB->setEnabled(true);
        for (const commentbase::ClassListFile& f : files) {
            // An item made with the list as its parent adds itself to that list, which then owns
            // it. The row shows f.row, while the real file name travels in UserRole, where
            // lstCB_Change and cmdAll_Action read it.
            auto* item = new QListWidgetItem(f.row, lstCB);
            item->setData(Qt::UserRole, f.fileName);
        }
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": GetFileList"), e);
    }
}

void frmCB1BImport::ShowNoPick()
{
    // The deletion window says what its button does even before a row is picked.
    if (ImportCB == 3)
        cmdOK->setText(QStringLiteral("Delete"));
    else if (ImportCB >= 2)
        cmdOK->setText(QStringLiteral("Use Class List: "));
    else
        cmdOK->setText(QStringLiteral("Import"));
    cmdOK->setEnabled(false);
}

void frmCB1BImport::ShowNoClassLists()
{
    // These two rows carry no UserRole data, and by that missing file name the other methods tell
    // them from real files.
    const QSignalBlocker block(lstCB);
    lstCB->clear();
    lstCB->addItems({QStringLiteral("No Class Lists"), QStringLiteral("on this drive")});
    lstCB->setEnabled(false);
}

// ---- Choosing

void frmCB1BImport::lstCB_Change()
{
    try {
        // The selection also changes when it is cleared, and then there is no row to read.
        const QList<QListWidgetItem*> chosen = lstCB->selectedItems();
        if (chosen.isEmpty())
            return;
        const QString R = chosen.first()->text();
        if (ImportCB < 2) {
            PickImport(R);
            return;
        }
        // Empty for the placeholder rows, which must not enable the button.
        const QString file = chosen.first()->data(Qt::UserRole).toString();
        if (file.isEmpty())
            return;
        OV = R;
        OVFile = file;
        cmdOK->setText((ImportCB == 3 ? QStringLiteral("Delete: ") : QStringLiteral("Use Class List: ")) + OV);
        cmdOK->setEnabled(true);
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": lstCB"), e);
    }
}

// Settles the local name of the picked folder, asking through frmConfl for as long as it clashes,
// and leaves the outcome for cmdOK: the name in NewCommentBase or NewOV, and in qormod::anon 6 if
// an overwrite was agreed.
void frmCB1BImport::PickImport(const QString& row)
{
    const bool bases = ImportCB == 0;
    // Each pick starts without an overwrite answer.
    qormod::anon = ImportCB;
    // A reference, so each new name goes straight into the member that the import method reads
    // later.
    QString& wanted = bases ? NewCommentBase : NewOV;
    wanted = row;
    if (!bases)
        OV = row;
    const FolderItem local = bases ? FolderItem(qormod::CommentsPath) : FolderItem(OVPath);
    // Every name typed by the user is tested again. If "Math" clashes and "Math2" is typed, the
    // second round finds no clash and ends the loop; an overwrite answer ends it with the clashing
    // name kept.
    for (;;) {
        C = commentbase::ClashingName(local, wanted);
        platform::LetPaint();
        if (C.isEmpty())
            break;
        // frmConfl is given the kind in anon, 2 for a comment base and 1 for an overview folder,
        // and the clashing name in anons. Its answer is read from the same two variables.
        qormod::anon = bases ? 2 : 1;
        qormod::anons = wanted;
        ShowModal(*frmConfl::instance());
        if (qormod::anon == 6)
            break;
        // Only 0 with a name in anons means a new name. If the dialog leaves anon untouched it is
        // still 2 or 1, so that counts as a cancel too.
        if (qormod::anon != 0 || qormod::anons.isEmpty()) {
            // Cancelled, or closed without an answer.
            qormod::anon = 5;
            wanted.clear();
            qormod::anons.clear();
            close();
            return;
        }
        wanted = qormod::anons;
    }
    // Holds the name in the source, which ImportCommentBase uses to find the folder there.
    // NewCommentBase holds the name it will have locally.
    if (bases)
        qormod::CommentBase = row;
    const QString S = row;
    const QString W = wanted;
    // 0 follows a typed name and 6 an agreed overwrite. Without a clash it is still the mode, 0 or
    // 1, and the names are equal, so the last caption applies. "Math" typed as "Math2" gives
    // "Confirm to Import Math as Math2"; overwriting "Algebra" instead gives "Import Math
    // replacing Algebra".
    const int answer = qormod::anon;
    QString caption;
    if (!SameText(W, S) && answer == 0)
        caption = QStringLiteral("Confirm to Import ") + S + QStringLiteral(" as ") + W;
    else if (answer == 6 && !SameText(W, S))
        caption = QStringLiteral("Import ") + S + QStringLiteral(" replacing ") + W;
    else if (answer == 6)
        caption = (bases ? QStringLiteral("Confirm to overwrite ") : QStringLiteral("Confirm to overwrite: ")) + S;
    else
        caption = (bases ? QStringLiteral("Import: ") : QStringLiteral("Import ")) + S;
    cmdOK->setText(caption);
    cmdOK->setEnabled(true);
}

// The two import methods close the window themselves when they succeed; the class list cases do so
// here. An early return leaves the window open with its pick.
void frmCB1BImport::cmdOK_Action()
{
    try {
        switch (ImportCB) {
        case 0:
            ImportCommentBase();
            break;
        case 1:
            ImportOverview();
            break;
        case 3: {
            if (OVFile.isEmpty() || Destfolder.IsNull())
                return;
            const FolderItem file = Destfolder.Child(QStringLiteral("clist")).Child(OVFile);
            // A file that is already gone needs no deletion and the window simply closes. If
            // DiscardFile returns false, the window stays open.
            if (file.Exists() && !file.Directory() &&
                !qormod::DiscardFile(file.AbsolutePath(), QStringLiteral("the class list file ") + OV))
                return;
            close();
            break;
        }
        default:
            if (OVFile.isEmpty() || Destfolder.IsNull())
                return;
            qormod::anons = Destfolder.Child(QStringLiteral("clist")).Child(OVFile).AbsolutePath();
            // cleanPath drops a trailing separator and redundant parts, and letter case is
            // ignored, so "/Data/" and "/data" count as the same folder and give 2. Any other tree
            // gives 3.
            qormod::anon = QDir::cleanPath(Destfolder.AbsolutePath())
                                   .compare(QDir::cleanPath(qormod::QorPath), Qt::CaseInsensitive) == 0
                ? 2
                : 3;
            close();
            break;
        }
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdOK"), e);
    }
}

bool frmCB1BImport::ImportIntoItself(const FolderItem& source, const FolderItem& local)
{
    if (!commentbase::SameFolder(source, local))
        return false;
    MsgBox(kImportIntoItself);
    return true;
}

// Checks the source and its topic index first, then copies, and only after a successful copy loads
// the index into qormod. A failure before that point shows its message and leaves the window open.
void frmCB1BImport::ImportCommentBase()
{
    if (NewCommentBase.isEmpty() || Destfolder.IsNull())
        return;
    const QString S = qormod::CommentBase;
    const QString W = NewCommentBase;
    // Still the answer PickImport left in anon, 6 only if the user agreed to replace the local
    // base.
    const bool overwrite = qormod::anon == 6;
    WaitCursor wait;
    const FolderItem sourceComments = Destfolder.Child(QStringLiteral("Comments"));
    const FolderItem local(qormod::CommentsPath);
    if (ImportIntoItself(sourceComments, local))
        return;
    // Both names become folder names.
    if (!IsSafeFileName(S) || !IsSafeFileName(W)) {
        MsgBox(QStringLiteral("Error reading Topics.txt file"));
        return;
    }
    const FolderItem source = sourceComments.Child(S);
    topicstxt::Index index;
    // An empty string means that the index was read; otherwise it is the message to show.
    const QString problem = commentbase::ReadSourceIndex(source.Child(QStringLiteral("Topics.txt")), index);
    if (!problem.isEmpty()) {
        MsgBox(problem);
        return;
    }
    // Exactly ImportTopicMax topics still pass whole; one more makes the import a cut one, and
    // ImportCommentBase is told so along with the shortened index.
    const bool cut = index.topics.size() > commentbase::ImportTopicMax;
    if (cut) {
        MsgBox(QStringLiteral("Warning: This comment base has ") + QString::number(index.topics.size())
               + QStringLiteral(" topics.  Only the first 30 will be imported."));
        index = commentbase::CutIndex(index);
    }
    // Only an answered overwrite may replace a local item of that name.
    if (!overwrite && !commentbase::ClashingName(local, W).isEmpty()) {
        MsgBox(QStringLiteral("There is already a comment base called ") + W + QStringLiteral(" in your Quorlane folder."));
        return;
    }
    QString note;
    const QString message = commentbase::ImportCommentBase(source, index, cut, local, W, &note);
    if (!message.isEmpty()) {
        MsgBox(message);
        return;
    }
    // A note comes back only when there is something to tell about the base that was replaced.
    if (!note.isEmpty())
        MsgBox(QStringLiteral("The comment base ") + W + QStringLiteral(" was replaced by the one imported. ") + note);
    qormod::CBVersion = index.revision;
    qormod::TopicCount = static_cast<qint32>(index.topics.size());
    qormod::TopicCountCheck();
    // The topic accessors count from 1 and the index list from 0, so topics[0] goes to Stopic(1).
    // TopicCount must be set first, as it bounds the loop.
    for (qint32 i = 1; i <= qormod::TopicCount; ++i) {
        const topicstxt::Topic& t = index.topics[i - 1];
        qormod::Stopic(i) = t.name;
        qormod::StopicFile(i) = t.file;
        qormod::StopicSeq(i) = t.seq;
        qormod::StopicCount(i) = t.count;
    }
    if (cut)
        qormod::CommentBase = W;
    qormod::checkdiskspace(qormod::StriptoVol(qormod::CommentsPath));
    close();
}

// Works like the comment base import but has no index to read: OV names the folder in the source
// and NewOV the local one. Without a clash anon is still 1 here, after a rename 0, after an agreed
// overwrite 6.
void frmCB1BImport::ImportOverview()
{
    if (NewOV.isEmpty() || OV.isEmpty() || Destfolder.IsNull())
        return;
    const bool overwrite = qormod::anon == 6;
    const FolderItem sourceOverview = Destfolder.Child(QStringLiteral("Overview"));
    // ReadFolder put a separator at the end of OVPath; cleanPath takes it off again for use as a
    // folder item.
    const FolderItem local(QDir::cleanPath(OVPath));
    if (ImportIntoItself(sourceOverview, local))
        return;
    if (!IsSafeFileName(OV) || !IsSafeFileName(NewOV)) {
        MsgBox(QStringLiteral("Quorlane could not find the overview folder ") + OV + QLatin1Char('.'));
        return;
    }
    if (!overwrite && !commentbase::ClashingName(local, NewOV).isEmpty()) {
        MsgBox(QStringLiteral("There is already an overview folder called ") + NewOV
               + QStringLiteral(" in your Quorlane folder."));
        return;
    }
    // The repaint shows this caption before the copying, which keeps the window from painting in
    // the meantime.
    cmdOK->setText(QStringLiteral("Importing Overview folder: ") + OV);
    platform::LetPaint();
    QString message;
    QString note;
    {
        // The inner block ends the busy pointer before a message box can open.
        WaitCursor wait;
        message = commentbase::ImportOverview(sourceOverview.Child(OV), local, NewOV, &note);
    }
    if (!message.isEmpty()) {
        // Takes back the progress caption, as the window stays open and the button can be tried
        // again.
        cmdOK->setText(QStringLiteral("Import ") + OV);
        MsgBox(message);
        return;
    }
    if (!note.isEmpty())
        MsgBox(QStringLiteral("The overview folder ") + NewOV + QStringLiteral(" was replaced by the one imported. ") + note);
    qormod::anons = NewOV;
    qormod::checkdiskspace(qormod::StriptoVol(qormod::OverPath));
    close();
}

// Deletes the listed files one by one after a warning, sorting the names by what became of each,
// then reports all results in one message and closes the window.
void frmCB1BImport::cmdAll_Action()
{
    qormod::anons = QStringLiteral("Warning: you are about to delete all the class list files!");
    MessageDialog question;
    question.icon = MessageDialog::Icon::Caution;
    question.title = QStringLiteral("Quorlane - Delete Class Lists Files");
    question.message = qormod::anons;
    question.actionCaption = QStringLiteral("Continue");
    question.cancelVisible = true;
    if (question.ShowModal(this) != MessageDialog::Button::Action)
        return;
    // Held in an optional so that the busy pointer can be ended before the closing message, while
    // it still covers the whole loop.
    std::optional<WaitCursor> wait(std::in_place);
    QStringList trashed, deleted, kept;
    if (!Destfolder.IsNull()) {
        const FolderItem clist = Destfolder.Child(QStringLiteral("clist"));
        for (int r = 0; r < lstCB->count(); ++r) {
            // The placeholder rows of an empty folder stand for no file.
            const QString file = lstCB->item(r)->data(Qt::UserRole).toString();
            if (file.isEmpty())
                continue;
            OV = lstCB->item(r)->text();
            FolderItem item = clist.Child(file);
            // Passes over a file that has gone since the list was read, and a folder that now has
            // its name.
            if (!item.Exists() || item.Directory())
                continue;
            // Discard is handed the outright deletion as a callback and reports which way the file
            // went.
            const Discarded how =
                Discard(item.AbsolutePath(), QStringLiteral("the class list file ") + OV, [&] { item.Delete(); });
            // Cancel at the no-Trash question keeps this file and the rest.
            if (how == Discarded::Kept)
                break;
            // Whether the file still exists decides, not the reported result, so a deletion that
            // failed is listed as kept.
            if (item.Exists())
                kept << item.Name();
            else
                (how == Discarded::Trashed ? trashed : deleted) << OV;
        }
    }
    wait.reset();
    QStringList note;
    // Up to three sentences follow, joined by blanks. If nothing was touched, no message appears
    // and the window just closes.
    if (!trashed.isEmpty())
        note << ClassListsNote(trashed, Discarded::Trashed);
    if (!deleted.isEmpty())
        note << ClassListsNote(deleted, Discarded::Deleted);
    if (!kept.isEmpty())
        note << QStringLiteral("Quorlane could not delete ") + kept.join(QStringLiteral(", ")) + QLatin1Char('.');
    if (!note.isEmpty())
        MsgBox(note.join(QLatin1Char(' ')));
    close();
}
