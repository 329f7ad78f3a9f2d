/*
 * Drives one dialog whose mode, read from qormod::anon, decides what is filled in, what enables
 * cmdOK and what it copies. The constructor builds and connects the controls, then Event_Open
 * fills them for the mode. After that, list and folder choices are kept in qormod::CommentBase or
 * OV and in destfolder. cmdOK_Action checks those choices, gets the export tree where one is
 * needed and runs one step per mode; the step returns true to close the window or false to keep it
 * open. Whole folders are copied through commentbase::CopyIntoNewFolder, a class list as a single
 * file.
 */
#include "commentbase/frmcb1bexport.h"
#include "app/pictures.h"
#include "commentbase/exportops.h"
#include "platform/colours.h"
#include "platform/designfont.h"
#include "platform/exceptions.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

using platform::FolderItem;

namespace {

// Has no full stop because Event_Open appends one, while cmdOK_Action shows the text as it stands.
const QString kNoDestination = QStringLiteral("You must select a destination folder for this export");
const QString kNothingChosen = QStringLiteral("You must select a file to export");
const QString kExportIntoItself = QStringLiteral("You are attempting to export a folder to itself.  This is not allowed.\r\r"
                                           "Please select another destination.");
const QString kNote = QStringLiteral("Note: This export may be imported by the MacOS and Windows versions of Quorlane.");

} // namespace

// The order matters: Event_Open writes to controls that CreateControls must have made, and it
// reads qormod::anon, so the mode has to be set before construction. Its opening message also
// appears from inside this constructor, before the opener has the window.
frmCB1BExport::frmCB1BExport()
{
    Layout();
    CreateControls();
    Event_Open();
    // Escape closes the window; Return and Enter press no button here.
    platform::OnWindowKeyDown(this, platform::WindowKeys::All);
}

void frmCB1BExport::Layout()
{
    // Closing frees the dialog, so an opener must not keep using its pointer afterwards; done()
    // takes it out of SingleWindow for the same reason.
    setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint drops the default title bar buttons and only the title is asked for
    // again, so the ways out are cmdExit, Escape and a finished cmdOK.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(640, 405);
}

void frmCB1BExport::CreateControls()
{
    _CreateControls0();
}

void frmCB1BExport::_CreateControls0()
{
    const QString helvetica = QStringLiteral("Helvetica");
    const QFont plain = platform::DesignFont(helvetica, 12);
    // Labels share this setup: wrapped text starting at the top left. Callers that need another
    // alignment set it afterwards, as lblGoing and lblTitle do.
    auto label = [this](int left, int top, int width, int height, const QFont& font) {
        auto* l = new QLabel(this);
        l->setGeometry(left, top, width, height);
        l->setFont(font);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };

    lstCB = new QListWidget(this);
    lstCB->setGeometry(30, 66, 200, 226);
    lstCB->setFont(plain);
    lstCB->setSelectionMode(QAbstractItemView::SingleSelection);
    lstCB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Takes the same place as lstCB, so only one of the two may be visible. It starts hidden;
    // Event_Open swaps them in mode 3, where there is nothing to pick and the names are only for
    // reading.
    txtCB = new QPlainTextEdit(this);
    txtCB->setGeometry(30, 65, 200, 230);
    txtCB->setFont(plain);
    txtCB->setReadOnly(true);
    txtCB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette grey = txtCB->palette();
    grey.setColor(QPalette::Base, QColor(0xCC, 0xCC, 0xCC));
    grey.setColor(QPalette::Text, platform::TextOn(grey.color(QPalette::Base)));
    txtCB->setPalette(grey);
    txtCB->setVisible(false);

    cmdOK = platform::Bevel(this, QStringLiteral("Export"), 30, 330, 315, 26);
    cmdOK->setIcon(Export2());
    // Stays off until a choice turns it on: a list row, a destination or, for a clone, a usable
    // new name.
    cmdOK->setEnabled(false);
    cmdExit = platform::Bevel(this, QStringLiteral("Exit"), 30, 370, 315, 26);

    lblCBases = label(262, 73, 358, 215, plain);
    lblGoing = label(12, 37, 179, 22, platform::DesignFont(helvetica, 10));
    // Its two lines only just fit the design's height: keep both in view.
    lblGoing->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblTitle = label(5, 8, 519, 45, platform::DesignFont(helvetica, 16));
    lblTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    txtClone = new QLineEdit(this);
    txtClone->setGeometry(31, 301, 200, 22);
    txtClone->setFont(plain);
    // The instructions shown in clone mode quote this limit of 30, so the two must change
    // together.
    txtClone->setMaxLength(30);
    // Names come from the keyboard only, where the key filter keeps them to letters, digits and spaces.
    txtClone->setContextMenuPolicy(Qt::NoContextMenu);
    txtClone->setAcceptDrops(false);
    txtClone->setVisible(false);
    platform::OnKeyDown(
        txtClone, [this](const QString& key) { return txtClone_KeyDown(key); }, platform::ControlKeys::ToHandler);
    platform::OnLostFocus(txtClone, [this] { txtClone_LostFocus(); });

    cmdGetFolder = platform::Bevel(this, QStringLiteral("Select Destination"), 534, 10, 100, 20, 10);

    // Tab reaches every button, in reading order; a click leaves the focus where it was.
    for (QPushButton* button : {cmdGetFolder, cmdOK, cmdExit})
        button->setFocusPolicy(Qt::TabFocus);
    QWidget* previous = cmdGetFolder;
    // Each pass links a widget to the one before it, giving cmdGetFolder, lstCB, txtCB, txtClone,
    // cmdOK, cmdExit. Qt passes over hidden widgets when tabbing, so one chain serves every mode.
    // The list type is spelled out because the pointers are of different classes and a plain
    // braced list could not deduce a common one.
    for (QWidget* next : std::initializer_list<QWidget*>{lstCB, txtCB, txtClone, cmdOK, cmdExit}) {
        setTabOrder(previous, next);
        previous = next;
    }
    // What a screen reader names the list (or the text shown in its place) and the clone's name.
    lstCB->setAccessibleName(QStringLiteral("Comment Bases"));
    txtCB->setAccessibleName(QStringLiteral("Comment Bases"));
    txtClone->setAccessibleName(QStringLiteral("New Comment Base name"));

    // These connections exist before Event_Open runs, so filling the list can already call
    // lstCB_Change; it returns at once while no row is selected.
    connect(lstCB, &QListWidget::itemSelectionChanged, this, platform::guarded([this] { lstCB_Change(); }));
    connect(cmdOK, &QPushButton::clicked, this, platform::guarded([this] { cmdOK_Action(); }));
    connect(cmdExit, &QPushButton::clicked, this, platform::guarded([this] { cmdExit_Action(); }));
    connect(txtClone, &QLineEdit::textChanged, this, platform::guarded([this](const QString&) { txtClone_TextChange(); }));
    connect(cmdGetFolder, &QPushButton::clicked, this, platform::guarded([this] { cmdGetFolder_Action(); }));
}

// ---- Opening

void frmCB1BExport::Event_Open()
{
    try {
        const int mode = qormod::anon;
        // Only the exports need a destination from the teacher; a clone gets its folder in the
        // default branch below.
        if (mode >= 1 && mode <= 3) {
            platform::MsgBox(kNoDestination + QLatin1Char('.'));
            cmdOK->setEnabled(false);
        }
        // After the message, so the teacher never answers it under a busy pointer.
        platform::WaitCursor wait;
        switch (mode) {
        case 1:
            setWindowTitle(QStringLiteral("Export Comment Base"));
            lblTitle->setText(QStringLiteral("Export a Comment Base to ..."));
            lblGoing->setText(QStringLiteral("\nComment Bases:"));
            FillList(qormod::CommentsPath);
            lblCBases->setText(QStringLiteral("Select a Comment Base to export.\n\n") + kNote
                               + QStringLiteral("\n\nWarning: If a Comment Base with the same name as you choose to "
                                                "export already exists in the destination folder, it will be overwritten."));
            break;
        case 2:
            setWindowTitle(QStringLiteral("Export Overview Folder"));
            lblTitle->setText(QStringLiteral("Export an Overview Folder"));
            lblGoing->setText(QStringLiteral("\nOverview Folders:"));
            FillList(qormod::OverPath);
            lblCBases->setText(QStringLiteral("Select an Overview folder to export.\n\n") + kNote
                               + QStringLiteral("\n\nWarning: If an Overview folder with the same name as you choose to "
                                                "export already exists in the destination folder, it will be overwritten."));
            break;
        case 3: {
            const QString K = qormod::QorClass;
            setWindowTitle(QStringLiteral("Export Class List File Only"));
            lblTitle->setText(QStringLiteral("Export Class List File Only"));
            lblGoing->setText(QStringLiteral("Current Class Lists\nin this folder:"));
            // No row can be selected in this mode, so choosing a destination is what enables
            // cmdOK.
            lstCB->setVisible(false);
            txtCB->setVisible(true);
            txtCB->clear();
            cmdOK->setText(QStringLiteral("Export Class List: ") + K);
            lblCBases->setText(QStringLiteral("The Class List file for ") + K
                               + QStringLiteral(" will be exported to the destination folder.  This file contains "
                                                "Student Name, Common Name and Gender information for all the students "
                                                "in the ")
                               + K
                               + QStringLiteral(" class.\n\nSee your manual for ways to use this file.\n\nWarning: If a "
                                                "Class List file with the same name as this class already exists in the "
                                                "destination folder, it will be overwritten."));
            break;
        }
        // Any value outside 1 to 3 is treated as a clone. lstCB_Change and cmdOK_Action draw the
        // same line, so a new mode needs its own case in all three.
        default:
            setWindowTitle(QStringLiteral("Clone Comment Base"));
            lblTitle->setText(QStringLiteral("Clone Comment Base"));
            lblGoing->setText(QStringLiteral("Comment Bases on folder\n") + qormod::CommentsPath);
            FillList(qormod::CommentsPath);
            lstCB->setGeometry(30, 66, 200, 142);
            cmdOK->setText(QStringLiteral("Clone Comment Base"));
            cmdOK->setIcon(QIcon());
            cmdOK->setEnabled(false);
            txtCB->setVisible(false);
            txtClone->setVisible(true);
            cmdGetFolder->setVisible(false);
            // The destination button is hidden here, so destfolder is filled in for the null test
            // that opens cmdOK_Action. The clone itself is written to qormod::CommentsPath, not to
            // this folder.
            destfolder = FolderItem(qormod::QorPath).Parent();
            lblCBases->setText(QStringLiteral("\n\n1. Select the Comment Base to be cloned.\n2. Enter a new name for "
                                              "the cloned Comment Base.\n3. Click on 'Clone ... as ...\n\nMax length "
                                              "= 30 alphanumeric characters"));
            break;
        }
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": Open"), e);
    }
}

// Lists the folders directly inside path by name, leaving plain files out, and orders them with
// StrComp. The row text is the folder name itself, which the export and clone steps later use to
// build the source path, so rows must not be decorated.
void frmCB1BExport::FillList(const QString& path)
{
    lstCB->clear();
    // Every folder is a row, hidden ones too; a lone comment base with no Hidden.txt beside it is listed as well.
    QStringList names;
    for (const FolderItem& item : FolderItem(path).Children())
        if (item.Directory())
            names.append(item.Name());
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return platform::StrComp(a, b) < 0;
    });
    lstCB->addItems(names);
}

// ---- The destination

void frmCB1BExport::cmdGetFolder_Action()
{
    destfolder = platform::SelectFolder(QStringLiteral("Select a destination folder for this export"),
                                        FolderItem(qormod::QorPath),
                                        QStringLiteral("Quorlane: Export"), QStringLiteral("Select"));
    // The previous destination has already been replaced by this null result. cmdOK may still be
    // enabled from before, which is why cmdOK_Action tests destfolder again.
    if (destfolder.IsNull())
        return;
    cmdOK->setEnabled(true);
    // The teacher may pick an existing data tree instead of the folder above it. Stepping up to
    // the parent keeps a second tree from being nested in the first: picking the tree inside /Docs
    // makes destfolder /Docs, and the title still shows the tree's own path.
    if (platform::SameText(destfolder.Name(), QStringLiteral("Quorlane4")))
        destfolder = destfolder.Parent();
    const QString shown = destfolder.Child(QStringLiteral("Quorlane4")).AbsolutePath() + qormod::SEP;
    switch (qormod::anon) {
    case 1:
        lblTitle->setText(QStringLiteral("Export a Comment Base to ") + shown);
        break;
    case 2:
        lblTitle->setText(QStringLiteral("Export an Overview to ") + shown);
        break;
    case 3: {
        // The tree is requested now, before any export, so that its CList folder can be listed.
        // cmdOK_Action asks for it again with the same destfolder, so MakeExportTree has to cope
        // with a tree that is already there.
        const FolderItem tree = commentbase::MakeExportTree(destfolder);
        clpath = tree.Child(QStringLiteral("CList")).AbsolutePath();
        // Reads clpath, so it must come after the assignment above.
        ShowCList();
        lblTitle->setText(QStringLiteral("Export Class List to ") + shown);
        lblGoing->setText(QStringLiteral("Class Lists currently\nin this folder:"));
        break;
    }
    default:
        break;
    }
    cmdOK->setEnabled(true);
}

// Shows the class lists already in the destination, so the teacher can see what an export would
// replace. Each file name loses its .txt and takes one line: 7A.txt and 7B.txt appear as 7A and
// 7B. The text is built up first and set once at the end.
void frmCB1BExport::ShowCList()
{
    const FolderItem folder(clpath);
    txtCB->clear();
    QString text;
    for (const FolderItem& item : folder.Children()) {
        C = platform::ReplaceAll(item.Name(), QStringLiteral(".txt"), QString());
        text += C + QLatin1Char('\n');
        platform::LetPaint();
    }
    txtCB->setPlainText(text);
}

// ---- The list and the clone name

void frmCB1BExport::lstCB_Change()
{
    if (qormod::anon == 3)
        return;
    const QList<QListWidgetItem*> chosen = lstCB->selectedItems();
    // Clearing the list or its selection also raises the signal. The last stored name is left
    // alone then, and cmdOK_Action checks for a selected row itself.
    if (chosen.isEmpty())
        return;
    const QString name = chosen.first()->text();
    switch (qormod::anon) {
    case 1:
        // Exporting a comment base works through the module's current base, so picking a row
        // changes qormod::CommentBase for the rest of the program too, even if the window is then
        // left without exporting.
        qormod::CommentBase = name;
        cmdOK->setText(QStringLiteral("Export Comment Base: ") + name);
        // Enables the button even if no destination has been chosen yet; cmdOK_Action catches that
        // case.
        cmdOK->setEnabled(true);
        break;
    case 2:
        OV = name;
        cmdOK->setText(QStringLiteral("Export Overview Folder: ") + name);
        cmdOK->setEnabled(true);
        break;
    default:
        // Must be set before setText below, because txtClone_TextChange compares the new text with
        // OV.
        OV = name;
        cmdOK->setText(QStringLiteral("Clone Comment Base: ") + name);
        txtClone->setEnabled(true);
        // Comes before setText so that txtClone_TextChange has the last word. With Biology picked,
        // the field also gets Biology, the two match and the button stays off until the name is
        // edited.
        cmdOK->setEnabled(false);
        txtClone->setText(name);
        txtClone->setFocus();
        break;
    }
}

// Works as a filter: true swallows the key, false lets the field handle it. A string that is not
// exactly one character is swallowed. For example, b (98) is allowed and gives false, while a
// hyphen (45) gives true and never reaches the field.
bool frmCB1BExport::txtClone_KeyDown(const QString& key)
{
    if (key.size() != 1)
        return true;
    const ushort code = key.at(0).unicode();
    // Tab (9) moves on, as in any field.
    const bool allowed = code == 8 || code == 9 || code == 13 || code == 28 || code == 29 || code == 32 || code == 127
        || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
    return !allowed;
}

// Rebuilds the caption and the enabled state on each change, whether typed or set by code. The
// comparison with OV uses the untrimmed text, so Biology with a trailing space does enable the
// button; CloneCommentBase trims it and then finds the name taken.
void frmCB1BExport::txtClone_TextChange()
{
    const QString text = txtClone->text();
    cmdOK->setText(QStringLiteral("Clone ") + OV + QStringLiteral("  as  ") + text);
    // A blank name clones nothing, so it cannot be confirmed.
    cmdOK->setEnabled(!platform::Trim(text).isEmpty() && !platform::SameText(text, OV));
}

void frmCB1BExport::txtClone_LostFocus()
{
    const QString trimmed = platform::Trim(txtClone->text());
    // Setting the text runs txtClone_TextChange again, so the caption and button follow the
    // trimmed name.
    if (trimmed != txtClone->text())
        txtClone->setText(trimmed);
}

// ---- Export and clone

void frmCB1BExport::cmdOK_Action()
{
    // A std::exception from any step is shown under the window title and closes the window, unlike
    // a step's false, which leaves it open for another try.
    try {
        // Needed although the button starts disabled, since picking a row enables it without a
        // destination and a cancelled folder choice can leave it enabled.
        if (destfolder.IsNull()) {
            platform::MsgBox(kNoDestination);
            cmdOK->setEnabled(false);
            return;
        }
        const int mode = qormod::anon;
        if (mode != 3) {
            // Only a picked row counts: the base the module happens to name may not be the one the teacher sees.
            const QString chosen = lstCB->selectedItems().isEmpty() ? QString() : mode == 1 ? qormod::CommentBase : OV;
            // The name becomes a folder name in the destination.
            if (chosen.isEmpty() || !platform::IsSafeFileName(chosen)) {
                platform::MsgBox(kNothingChosen);
                cmdOK->setEnabled(false);
                return;
            }
        }
        // A clone stays in the comment base folder: no exported tree is made for it.
        const FolderItem tree = mode >= 1 && mode <= 3 ? commentbase::MakeExportTree(destfolder) : FolderItem();
        bool finished = false;
        switch (mode) {
        case 1:
            finished = ExportCommentBase(tree);
            break;
        case 2:
            finished = ExportOverview(tree);
            break;
        case 3:
            finished = ExportClassList(tree);
            break;
        default:
            finished = CloneCommentBase();
            break;
        }
        if (finished)
            accept();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdOK"), e);
        reject();
    }
}

// Compares full paths, which match when the teacher picks the folder that holds the program's own
// data tree: the copy would then replace its own source. Returns true when the export was refused.
// The button goes off until another row or destination enables it again.
bool frmCB1BExport::ExportIntoItself(const FolderItem& destination, const FolderItem& source)
{
    if (!platform::SameText(destination.AbsolutePath(), source.AbsolutePath()))
        return false;
    platform::MsgBox(kExportIntoItself);
    cmdOK->setEnabled(false);
    return true;
}

bool frmCB1BExport::ConfirmOverwrite(const QString& title, const QString& message)
{
    platform::MessageDialog question;
    question.icon = platform::MessageDialog::Icon::Question;
    question.title = title;
    question.message = message;
    question.actionCaption = QStringLiteral("OK");
    question.cancelVisible = true;
    // Only the OK button counts as consent; any other way of leaving the question means no.
    return question.ShowModal(this) == platform::MessageDialog::Button::Action;
}

bool frmCB1BExport::ExportCommentBase(const FolderItem& tree)
{
    const QString N = qormod::CommentBase;
    const FolderItem comments = tree.Child(QStringLiteral("Comments"));
    const FolderItem source = FolderItem(qormod::CommentsPath).Child(N);
    // Checked before the base is loaded and before the overwrite question, so the teacher is not
    // asked to confirm an export that cannot go ahead.
    if (ExportIntoItself(comments.Child(N), source))
        return false;

    // LdCBase signals a cancelled load by leaving "cancel" in qormod::anons. Clearing it first
    // keeps a value from an earlier call from being taken for a cancel now.
    qormod::anons.clear();
    qormod::LdCBase();
    if (qormod::anons == QLatin1String("cancel"))
        return false;

    if (comments.Child(N).Exists()
        && !ConfirmOverwrite(QStringLiteral("Quorlane - Create New Folder"),
                             QStringLiteral("\rThere is already a comment base called ") + N
                                 + QStringLiteral(" in this folder.\r\rClick OK to overwrite the old comment base -- "
                                                  "OR -- click Cancel to quit this export.")))
        return false;

    // The index, then the file of each topic it names; a topic without its file has nothing to copy.
    QList<FolderItem> items{source.Child(QStringLiteral("Topics.txt"))};
    // Topics count from 1 up to and including TopicCount, and the file number comes from
    // StopicFile, not from the position: if topic 2 has file number 7, the file is 7.txt. Other
    // files in the source folder are therefore not exported.
    for (qint32 i = 1; i <= qormod::TopicCount; ++i) {
        const FolderItem file = source.Child(QString::number(qormod::StopicFile(i)) + QStringLiteral(".txt"));
        if (file.Exists())
            items.append(file);
    }
    q = comments.Child(N).AbsolutePath();
    const QString caption = QStringLiteral("Exporting Comment Base: ") + N;
    QString message;
    QString note;
    {
        // The inner block ends the busy pointer before any message box below is shown.
        platform::WaitCursor wait;
        message = commentbase::CopyIntoNewFolder(items, comments, N, destfolder.AbsolutePath(),
                                                 QStringLiteral("comment base"), &note, [this, &caption](const FolderItem& item) {
                                                     const QString name = item.Name();
                                                     // Progress is shown on the button. Topics.txt gets a
                                                     // caption of its own; for the rest the last four
                                                     // characters, .txt, are cut, so 7.txt ends the
                                                     // caption with 7.
                                                     cmdOK->setText(platform::SameText(name, QStringLiteral("Topics.txt"))
                                                                        ? caption + qormod::SEP + QStringLiteral("Topics")
                                                                        : caption + QLatin1Char(' ') + platform::Left(name, name.size() - 4));
                                                     platform::LetPaint();
                                                 });
    }
    // A non-empty message means the copy failed. The callback has overwritten the caption, so it
    // is put back before the window is left open for another try.
    if (!message.isEmpty()) {
        cmdOK->setText(QStringLiteral("Export Comment Base: ") + N);
        platform::MsgBox(message);
        return false;
    }
    // The note accompanies a successful copy, so it is shown with the good news and does not stop
    // the window from closing.
    if (!note.isEmpty())
        platform::MsgBox(QStringLiteral("The comment base has been exported. ") + note);
    qormod::checkdiskspace(qormod::StriptoVol(destfolder.AbsolutePath()));
    return true;
}

bool frmCB1BExport::ExportOverview(const FolderItem& tree)
{
    const QString N = OV;
    const FolderItem overviews = tree.Child(QStringLiteral("Overview"));
    const FolderItem source = FolderItem(qormod::OverPath).Child(N);
    if (ExportIntoItself(overviews.Child(N), source))
        return false;

    if (overviews.Child(N).Exists()
        && !ConfirmOverwrite(QStringLiteral("Quorlane - Overview Folder Exists"),
                             QStringLiteral("\rThere is already an overview folder called ") + N
                                 + QStringLiteral(" in this folder.\r\rClick OK  to overwrite the old overview folder "
                                                  "-- OR -- click Cancel to quit this export.")))
        return false;

    // The folder was there when the list was filled but may have gone since. Throwing here comes
    // before the copy, so an existing overview in the destination is not touched.
    if (!source.Directory())
        throw platform::NilObjectException(QStringLiteral("No overview folder at ") + source.AbsolutePath());
    cmdOK->setText(QStringLiteral("Exporting Overview folder: ") + N);
    OVPath = source.AbsolutePath();
    q = overviews.Child(N).AbsolutePath();
    QString message;
    QString note;
    {
        platform::WaitCursor wait;
        // Takes everything directly in the source folder, unlike a comment base export, which
        // picks its files from the topic index.
        message = commentbase::CopyIntoNewFolder(source.Children(), overviews, N, destfolder.AbsolutePath(),
                                                 QStringLiteral("overview folder"), &note,
                                                 [](const FolderItem&) { platform::LetPaint(); });
    }
    if (!message.isEmpty()) {
        cmdOK->setText(QStringLiteral("Export Overview Folder: ") + N);
        platform::MsgBox(message);
        return false;
    }
    if (!note.isEmpty())
        platform::MsgBox(QStringLiteral("The overview folder has been exported. ") + note);
    qormod::checkdiskspace(qormod::StriptoVol(destfolder.AbsolutePath()));
    return true;
}

// Copies one file, so it needs neither a selected row nor CopyIntoNewFolder. It does not ask
// before replacing a list of the same name; the label text has already warned of that.
bool frmCB1BExport::ExportClassList(const FolderItem& tree)
{
    const QString K = qormod::QorClass;
    const FolderItem source = FolderItem(qormod::CListPath).Child(K + QStringLiteral(".txt"));
    // The class name comes from the module, not from a list row, and cmdOK_Action skips its name
    // check in mode 3, so the name is tested here. A folder that happens to be called like the
    // file is refused as well.
    if (!platform::IsSafeFileName(K) || !source.Exists() || source.Directory()) {
        platform::MsgBox(QStringLiteral("File Error ... Couldn't find Class List file"));
        return false;
    }
    const FolderItem clist = tree.Child(QStringLiteral("CList"));
    if (ExportIntoItself(clist.Child(source.Name()), source))
        return false;

    // The copy replaces a file of the same name in one step, so a failed copy keeps the old one.
    platform::WaitCursor wait;
    FolderItem file = source;
    // The folder test comes first, so no copy is attempted when the tree has no CList folder.
    if (!clist.Directory() || !file.CopyFileTo(clist)) {
        platform::MsgBox(QStringLiteral("Quorlane could not copy ") + source.Name() + QStringLiteral(" into ")
                         + clist.AbsolutePath() + QStringLiteral(".  The class list was not exported."));
        return false;
    }
    qormod::checkdiskspace(qormod::StriptoVol(destfolder.AbsolutePath()));
    return true;
}

bool frmCB1BExport::CloneCommentBase()
{
    // Clicking cmdOK does not take the focus from the field, as its buttons accept focus by Tab
    // only. txtClone_LostFocus may therefore not have run, and the name is trimmed here too.
    const QString name = platform::Trim(txtClone->text());
    if (name != txtClone->text())
        txtClone->setText(name);
    if (name.isEmpty())
        return true;

    const FolderItem comments(qormod::CommentsPath);
    // A name is taken if it exists on disk, as a file or a folder, or if it matches a listed row
    // under SameText. Both tests come before any copying, so a refusal changes nothing on disk.
    bool taken = comments.Child(name).Exists();
    for (int row = 0; row < lstCB->count() && !taken; ++row)
        taken = platform::SameText(lstCB->item(row)->text(), name);
    if (taken) {
        platform::MsgBox(QStringLiteral("This Comment Base name already exists."));
        return false;
    }
    // The key filter alone does not ensure this, because lstCB_Change puts the picked folder's
    // name into the field without passing it through the filter. A base called Year-7 edited to
    // Year-7b would still carry its hyphen.
    if (!commentbase::IsTypedFolderName(name)) {
        platform::MsgBox(QStringLiteral("A Comment Base name may hold only letters, digits and spaces."));
        return false;
    }

    q = name;
    const FolderItem source = comments.Child(OV);
    if (!source.Directory())
        throw platform::NilObjectException(QStringLiteral("No comment base folder at ") + source.AbsolutePath());
    QString message;
    {
        platform::WaitCursor wait;
        // The copy lands beside its source in the comment base folder. No note is asked for, hence
        // the nullptr, and the caption stays as it is while files are copied.
        message = commentbase::CopyIntoNewFolder(source.Children(), comments, q, qormod::CommentsPath,
                                                 QStringLiteral("comment base"), nullptr,
                                                 [](const FolderItem&) { platform::LetPaint(); });
    }
    if (!message.isEmpty()) {
        platform::MsgBox(message);
        return false;
    }
    qormod::checkdiskspace(qormod::StriptoVol(qormod::CommentsPath));
    return true;
}

// ---- Leaving

void frmCB1BExport::cmdExit_Action()
{
    reject();
}

bool frmCB1BExport::Event_KeyDown(const QString& key)
{
    if (key == QChar(27))
        reject();
    return false;
}

// Both accept() and reject() end here, so every way of closing passes through this one place. The
// window must be forgotten before QDialog::done, which lets WA_DeleteOnClose free it; otherwise
// SingleWindow could hand a closing dialog to the next opener.
void frmCB1BExport::done(int result)
{
    forget(this);
    QDialog::done(result);
}
