/*
 * Runs a dialog that takes comments out of another comment base, in one of two modes that
 * Event_Open picks from qormod::anon. The user chooses a folder, a base and a topic in turn, and
 * the action button then does the work. The caption of that button is the state: cmdOK_Action
 * compares it to decide which stage runs. The source base is loaded into the same qormod globals
 * that hold the open one, so the open base has to be brought back afterwards. For a topic import
 * cmdExit_Action and ImportStage reload it; for an append the opener restores it.
 */
#include "commentbase/frmcpytp.h"
#include "platform/colours.h"
#include "platform/designfont.h"
#include "app/app.h"
#include "commentbase/topicfile.h"
#include "commentbase/topicindex.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTreeWidget>

using platform::FolderItem;

namespace {
QRect inside(const QGroupBox* box, int left, int top, int width, int height)
{
    // Takes a rectangle in dialog coordinates and makes it relative to the box, as Qt places a
    // child within its parent. With fraFrom at (6, 28), lblFrom's (12, 41) becomes (6, 13). The
    // box must have its geometry before this is called, or nothing is subtracted.
    return QRect(left - box->x(), top - box->y(), width, height);
}

// The "Comments" folder of a volume's "Quorlane4" folder, as a row of popPath.
QString VolumeComments(const FolderItem& volume)
{
    return volume.Child(QStringLiteral("Quorlane4")).Child(QStringLiteral("Comments")).AbsolutePath();
}
} // namespace

frmCpyTp::frmCpyTp()
{
    resize(640, 399);
    setFont(platform::DesignFont(QStringLiteral("Helvetica"), 12));
    // Escape is answered here alone; other keys go on to the dialog.
    platform::OnWindowKeyDown(this, platform::WindowKeys::Escape, platform::ControlKeys::ToHandler);
    lblTitle = new QLabel(QStringLiteral("To import a topic from another Comment Base:"), this);
    lblTitle->setGeometry(9, 4, 504, 19);
    fraFrom = new QGroupBox(this);
    fraFrom->setGeometry(6, 28, 619, 169);
    lblFrom = new QLabel(QStringLiteral("From:"), fraFrom);
    lblFrom->setGeometry(inside(fraFrom, 12, 41, 248, 24));
    popPath = new QComboBox(fraFrom);
    popPath->setGeometry(inside(fraFrom, 126, 46, 337, 24));
    cmdSource = platform::DesignButton(fraFrom, QStringLiteral("Select Other Source"), inside(fraFrom, 481, 49, 134, 20));
    lblFCB(0) = new QLabel(QStringLiteral("Comment Bases:"), fraFrom);
    lblFCB(0)->setGeometry(inside(fraFrom, 18, 68, 105, 12));
    lblFCB(1) = new QLabel(QStringLiteral("Topics:"), fraFrom);
    lblFCB(1)->setGeometry(inside(fraFrom, 196, 68, 75, 12));
    lstFCB = new QListWidget(fraFrom);
    lstFCB->setGeometry(inside(fraFrom, 13, 84, 166, 100));
    lstFTop = new QListWidget(fraFrom);
    lstFTop->setGeometry(inside(fraFrom, 191, 84, 427, 100));

    // A screen reader names the path box, the lists and the name field by their labels.
    lblFrom->setBuddy(popPath);
    lstFCB->setAccessibleName(QStringLiteral("Comment Bases"));
    lstFTop->setAccessibleName(QStringLiteral("Topics"));

    Frame1 = new QGroupBox(QStringLiteral("2. Check that the imported topic will have a unique name in this Comment Base"), this);
    Frame1->setGeometry(6, 203, 619, 151);
    lblTo = new QLabel(QStringLiteral("To:"), Frame1);
    lblTo->setGeometry(inside(Frame1, 12, 215, 132, 24));
    txtNewName = new QLineEdit(Frame1);
    txtNewName->setGeometry(inside(Frame1, 206, 219, 410, 24));
    lblCurrentTo = new QLabel(Frame1);
    lblCurrentTo->setGeometry(inside(Frame1, 206, 245, 369, 12));
    lblTo->setBuddy(txtNewName);
    // A screen reader hears each drop-down box's value with its label.
    platform::SpeakValues(this);
    txtTtop = new QTextEdit(Frame1);
    txtTtop->setGeometry(inside(Frame1, 206, 259, 410, 90));
    txtTtop->setReadOnly(true);
    txtTtop->setStyleSheet(QStringLiteral("QTextEdit { background-color: rgb(230, 230, 230); color: black; }"));
    lblMessage = new QLabel(Frame1);
    lblMessage->setGeometry(inside(Frame1, 12, 237, 189, 98));
    lblMessage->setWordWrap(true);
    lblMessage->setStyleSheet(platform::LegibleColourStyle(QColor(200, 0, 0), lblMessage->palette().color(QPalette::Window)));
    lblMessage->hide();

    cmdOK = platform::DesignButton(this, QStringLiteral("3. Import Topic"), QRect(34, 360, 408, 24));
    cmdExit = platform::DesignButton(this, QStringLiteral("Exit"), QRect(458, 360, 140, 24));

    fraSelectComments = new QGroupBox(QStringLiteral("4. Select the comments to be included in this import"), this);
    // Placed at y 412, below the 399-high window, and hidden. ContinueStage moves it up over the
    // place of fraFrom, and the controls inside come along because their positions are relative to
    // the box.
    fraSelectComments->setGeometry(6, 412, 625, 324);
    fraSelectComments->hide();
    lsttext = new QTreeWidget(fraSelectComments);
    lsttext->setGeometry(inside(fraSelectComments, 16, 434, 605, 270));
    // The columns are named for a screen reader, the header being hidden.
    lsttext->setHeaderLabels({QStringLiteral("Tick"), QStringLiteral("Comment")});
    lsttext->setHeaderHidden(true);
    lsttext->setRootIsDecorated(false);
    lsttext->setColumnWidth(0, 20);
    lsttext->setAccessibleName(QStringLiteral("Comments"));
    cmdCheckAll(0) = platform::DesignButton(fraSelectComments, QStringLiteral("Clear Checks"), inside(fraSelectComments, 34, 708, 110, 22));
    cmdCheckAll(1) = platform::DesignButton(fraSelectComments, QStringLiteral("Check All"), inside(fraSelectComments, 156, 708, 110, 22));
    lblSelected = new QLabel(QStringLiteral("... comments selected"), fraSelectComments);
    lblSelected->setGeometry(inside(fraSelectComments, 305, 708, 270, 20));

    // Filling the box in code also changes its index. The flag keeps those changes from
    // popPath_Change, which would clear the lists and might report a missing folder.
    connect(popPath, &QComboBox::currentIndexChanged, this, platform::guarded([this] {
                if (!filling)
                    popPath_Change();
            }));
    connect(cmdSource, &QPushButton::clicked, this, platform::guarded([this] { cmdSource_Action(); }));
    connect(lstFCB, &QListWidget::itemSelectionChanged, this, platform::guarded([this] { lstFCB_Change(); }));
    connect(lstFTop, &QListWidget::itemSelectionChanged, this, platform::guarded([this] { lstFTop_Change(); }));
    connect(txtNewName, &QLineEdit::textChanged, this, platform::guarded([this] { txtNewName_TextChange(); }));
    // Setting a row's text or tick in code raises itemChanged as well. Only a change in column 0
    // made while nothing is being filled counts as the user's tick.
    connect(lsttext, &QTreeWidget::itemChanged, this, platform::guarded([this](QTreeWidgetItem*, int column) {
                if (!filling && column == 0)
                    lsttext_CellAction();
            }));
    for (int i = 0; i <= 1; ++i)
        connect(cmdCheckAll(i), &QPushButton::clicked, this, platform::guarded([this, i] { cmdCheckAll_Action(i); }));
    connect(cmdOK, &QPushButton::clicked, this, platform::guarded([this] { cmdOK_Action(); }));
    connect(cmdExit, &QPushButton::clicked, this, platform::guarded([this] { cmdExit_Action(); }));
}

void frmCpyTp::Close()
{
    // Forgotten first, so that the next request for the window gets a new one. The base class's
    // reject() is named outright because the override leads to cmdExit_Action, which calls Close()
    // again and would never end. Deletion waits for the event loop, as this usually runs inside a
    // click on one of the dialog's own buttons.
    forget(this);
    QDialog::reject();
    deleteLater();
}

void frmCpyTp::Event_Open()
{
    try {
        // The opener sets qormod::anon before showing the dialog. It must be read here, since the
        // stages and cmdExit_Action later write their own results into it.
        if (qormod::anon != 0) {
            CopyMode = QStringLiteral("CopyIntoTopic");
            Frame1->hide();
            lblTitle->setText(QStringLiteral("To import comments into this topic:"));
            fraFrom->setTitle(QStringLiteral("1. Choose the Topic you wish to import from. "));
            setWindowTitle(QStringLiteral("Quorlane - Append Comments from Comment Base to ") + qormod::Stopic(qormod::SQ));
            // An empty caption matches no stage in cmdOK_Action, so the button does nothing until
            // lstFTop_Change gives it "Continue". The starting caption of the other mode, "3.
            // Import Topic", matches none either.
            cmdOK->setText(QString());
            // Named by the caption it gets once a topic is chosen.
            cmdOK->setAccessibleName(QStringLiteral("Continue"));
        } else {
            CopyMode = QStringLiteral("CopyNewTopic");
        }
        OverWriteFile = false;
        if (CopyMode == QLatin1String("CopyNewTopic")) {
            fraFrom->setTitle(QStringLiteral("1. Choose the Topic you wish to import into ") + qormod::CommentBase);
            // ToBase and ToComPath remember the open base for the whole run, because choosing a
            // source overwrites qormod::CommentBase. ImportStage and cmdExit_Action go back to
            // these two.
            ToBase = qormod::CommentBase;
            ToComPath = qormod::CommentsPath;
            setWindowTitle(QStringLiteral("Comment Base: Import Topic into ") + ToComPath + QStringLiteral(":") + ToBase);
            lblCurrentTo->setText(QStringLiteral("Topics: ") + ToComPath + qormod::SEP + ToBase);
            lblTo->setText(QStringLiteral("To: ") + ToBase);
            qormod::CommentBase = ToBase;
            qormod::LdCBase();
            QString names;
            // Each name is followed by a carriage return, the last one too. CheckTopic splits this
            // text again and relies on that ending, so the text area is the list of taken names as
            // well as a display.
            for (int k = 1; k <= qormod::TopicCount; ++k)
                names += qormod::Stopic(k) + QStringLiteral("\r");
            txtTtop->setPlainText(names);
        }
        // A combo box selects its first item by itself when one is added to an empty box. With the
        // flag set and the index put back to -1, the setCurrentIndex at the end is a real change
        // and runs popPath_Change once, even for row 0.
        filling = true;
        popPath->clear();
        popPath->addItem(qormod::QorPath + QStringLiteral("Comments"));
        for (const FolderItem& volume : platform::Volumes())
            popPath->addItem(VolumeComments(volume));
        popPath->setCurrentIndex(-1);
        filling = false;
        int row = -1;
        // Row 0 is the program's own Comments folder, added first above. Any other path is looked
        // up among the volume rows; if none matches, row stays -1 and the user has to choose.
        if (qormod::CommentsPath.isEmpty() || platform::SameText(qormod::CommentsPath, qormod::DefCommentsPath)) {
            row = 0;
        } else {
            const QString wanted = QDir::cleanPath(qormod::Floppy + QStringLiteral("Quorlane4") + qormod::SEP + QStringLiteral("Comments"));
            for (int r = 0; r < popPath->count() && row < 0; ++r)
                if (platform::SameText(popPath->itemText(r), wanted))
                    row = r;
        }
        if (row >= 0)
            popPath->setCurrentIndex(row);
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": open"), e);
    }
}

void frmCpyTp::popPath_Change()
{
    try {
        const int row = popPath->currentIndex();
        if (row < 0)
            return;
        // Row 0 takes the default path and not the text shown. The other rows are rebuilt from the
        // volume part of their text.
        if (row == 0) {
            whichpath = qormod::DefCommentsPath;
        } else {
            QString volume = qormod::StriptoVol(popPath->itemText(row));
            if (volume.contains(QChar(0)))
                volume.chop(2);
            whichpath = FolderItem(volume).Child(QStringLiteral("Quorlane4")).Child(QStringLiteral("comments")).AbsolutePath();
        }
        FromComPath = whichpath;
        // What was chosen under the previous folder goes before the new folder is tested, so a
        // missing folder leaves empty lists. Clearing a name that was filled in also runs
        // CheckTopic, which disables the button.
        lblMessage->hide();
        txtNewName->clear();
        lstFCB->clear();
        lstFTop->clear();
        lblFrom->setText(QStringLiteral("From:"));
        platform::WaitCursor wait;
        const FolderItem folder(FromComPath);
        if (!folder.Exists() || !folder.Directory()) {
            platform::MsgBox(QStringLiteral("There is no Comment Base folder on this disk."));
            return;
        }
        ListComments();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": popPath"), e);
    }
}

void frmCpyTp::ListComments()
{
    const QSignalBlocker block(lstFCB);
    for (const FolderItem& item : FolderItem(FromComPath).Children()) {
        c = item.Name();
        // Plain files are passed over, as a comment base is a folder. ToBase is set only for a
        // topic import; when appending it stays empty, so the open base is listed too and one of
        // its other topics can be the source.
        if (!platform::SameText(c, ToBase) && item.Directory())
            lstFCB->addItem(c);
    }
}

void frmCpyTp::cmdSource_Action()
{
    try {
        const FolderItem chosen = platform::SelectFolder(QStringLiteral("Select a Quorlane4 folder (or Quorlane3)"),
                                                         FolderItem(qormod::QorPath),
                                                         QStringLiteral("Quorlane: Import Topic"), QStringLiteral("Select"));
        // A null item means that no folder was chosen; the earlier source and lists then stay as
        // they are.
        if (chosen.IsNull())
            return;
        FromComPath = chosen.Child(QStringLiteral("Comments")).AbsolutePath();
        whichpath = FromComPath;
        // The chosen path is shown as a new last row without running popPath_Change, which would
        // work out a path from the volume and replace the one just set.
        filling = true;
        popPath->addItem(FromComPath);
        popPath->setCurrentIndex(popPath->count() - 1);
        filling = false;
        lblMessage->hide();
        txtNewName->clear();
        lstFCB->clear();
        lstFTop->clear();
        lblFrom->setText(QStringLiteral("From:"));
        const FolderItem folder(FromComPath);
        if (!folder.Exists() || !folder.Directory()) {
            platform::MsgBox(QStringLiteral("There is no Comment Base folder in this location."));
            // Unlike popPath_Change, a folder without comment bases ends the dialog here, by the
            // normal exit that brings the open base back.
            cmdExit_Action();
            return;
        }
        platform::WaitCursor wait;
        ListComments();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdSource"), e);
    }
}

void frmCpyTp::lstFCB_Change()
{
    const QList<QListWidgetItem*> chosen = lstFCB->selectedItems();
    if (chosen.isEmpty())
        return;
    FromBase = chosen.first()->text();
    qormod::CommentBase = FromBase;
    lblMessage->hide();
    txtNewName->clear();
    lblFrom->setText(QStringLiteral("From: ") + FromBase);
    // LdCBase gets no arguments and is steered by CommentBase and CommentsPath. The path is
    // switched to the source just for the load and then put back, while CommentBase and the topic
    // arrays go on describing the source.
    OrigPath = qormod::CommentsPath;
    qormod::CommentsPath = whichpath;
    qormod::LdCBase();
    qormod::CommentsPath = OrigPath;
    // While the list is refilled no signal may reach lstFTop_Change, which in CopyIntoTopic mode
    // enables the button without looking at the selection.
    const QSignalBlocker block(lstFTop);
    lstFTop->clear();
    // A load that failed leaves "cancel" in qormod::anons. The topic list then stays empty, and
    // the counts and names in the globals are not used.
    if (!platform::SameText(qormod::anons, QStringLiteral("cancel")))
        for (int k = 1; k <= qormod::TopicCount; ++k)
            lstFTop->addItem(qormod::Stopic(k));
}

void frmCpyTp::lstFTop_Change()
{
    if (CopyMode == QLatin1String("CopyIntoTopic")) {
        cmdOK->setEnabled(true);
        cmdOK->setText(QStringLiteral("Continue"));
        return;
    }
    const QList<QListWidgetItem*> chosen = lstFTop->selectedItems();
    if (chosen.isEmpty())
        return;
    {
        // The name is set silently and checked once below. The direct call is needed as well
        // because QLineEdit sends no textChanged when the new text equals the old, for instance
        // when two bases both have a topic of that name.
        const QSignalBlocker block(txtNewName);
        txtNewName->setText(chosen.first()->text());
    }
    CheckTopic();
}

void frmCpyTp::txtNewName_TextChange()
{
    CheckTopic();
}

void frmCpyTp::CheckTopic()
{
    // The text area shows each carriage return as a line break.
    QStringList names = txtTtop->toPlainText().split(QRegularExpression(QStringLiteral("[\r\n]")));
    // The closing line break leaves an empty last piece: "A", "B" and their breaks split into "A",
    // "B" and "". Left in, it could match an empty name field and be taken for an existing topic.
    if (!names.isEmpty())
        names.removeLast();
    const QString name = txtNewName->text();
    for (const QString& existing : names) {
        if (platform::SameText(existing, name)) {
            lblMessage->setText(QStringLiteral("The selected topic name already exists in this Comment Base. If you wish to keep your current ")
                                + name + QStringLiteral(" topic, then you must modify the topic title as it will appear in this Comment Base."));
            lblMessage->show();
            // A clash does not stop the import. The button stays usable and OverWriteFile tells
            // ImportStage to replace the topic of that name, unless the user types another name,
            // which runs this check again.
            cmdOK->setEnabled(true);
            cmdOK->setText(QStringLiteral("Continue with import"));
            OverWriteFile = true;
            return;
        }
    }
    lblMessage->hide();
    OverWriteFile = false;
    if (name.isEmpty()) {
        cmdOK->setEnabled(false);
        return;
    }
    cmdOK->setText(QStringLiteral("Continue with import"));
    cmdOK->setEnabled(true);
}

void frmCpyTp::lsttext_CellAction()
{
    // Counted afresh over all rows at each tick, so the total can't drift from what the list
    // shows. With no tick left the button goes off, and AppendStage can't be started with nothing
    // to add.
    SelCount = 0;
    for (int r = 0; r < lsttext->topLevelItemCount(); ++r)
        if (lsttext->topLevelItem(r)->checkState(0) == Qt::Checked)
            SelCount += 1;
    lblSelected->setText(QString::number(SelCount) + QStringLiteral(" comments selected"));
    cmdOK->setEnabled(SelCount != 0);
}

void frmCpyTp::cmdCheckAll_Action(int index)
{
    if (index != 0 && index != 1)
        return;
    SelCount = 0;
    // Without the flag every row set here would call lsttext_CellAction, which walks the whole
    // list; 200 rows could cost 200 recounts. The total is kept in this loop instead.
    filling = true;
    for (int r = 0; r < lsttext->topLevelItemCount(); ++r) {
        lsttext->topLevelItem(r)->setCheckState(0, index == 1 ? Qt::Checked : Qt::Unchecked);
        if (index == 1)
            SelCount += 1;
    }
    filling = false;
    if (lsttext->topLevelItemCount() > 0)
        lsttext->setCurrentItem(lsttext->topLevelItem(0));
    lblSelected->setText(QString::number(SelCount) + QStringLiteral(" comments selected"));
    cmdOK->setEnabled(index == 1);
}

void frmCpyTp::cmdExit_Action()
{
    // The arrays may hold the source base by now, so the target is loaded again from its files.
    // That would lose unsaved changes, which is why the append mode leaves the restoring to its
    // opener and reports 3, the same value as after an append.
    if (CopyMode == QLatin1String("CopyNewTopic")) {
        qormod::CommentBase = ToBase;
        qormod::CommentsPath = ToComPath;
        qormod::LdCBase();
    } else {
        qormod::anon = 3;
    }
    Close();
}

bool frmCpyTp::Event_KeyDown(const QString& key)
{
    if (key == QChar(27))
        cmdExit_Action();
    return false;
}

void frmCpyTp::reject()
{
    // Qt calls reject() when the window is closed by its close box, so that way out also runs the
    // full exit and not just a hiding of the dialog.
    platform::guarded([this] { cmdExit_Action(); })();
}

// ---- The action button's stages

void frmCpyTp::cmdOK_Action()
{
    try {
        // Both lists keep their selection while fraFrom is hidden, so this test also holds for the
        // append stage. After a refusal the button stays off until a new choice enables it.
        if (lstFCB->selectedItems().isEmpty() || lstFTop->selectedItems().isEmpty()) {
            platform::MsgBox(QStringLiteral("Please select a comment base and topic area to import."));
            cmdOK->setEnabled(false);
            return;
        }
        // The texts compared here must be the same as those set in lstFTop_Change, CheckTopic and
        // ContinueStage. A caption changed in one place only makes the button do nothing.
        const QString stage = cmdOK->text();
        if (platform::SameText(stage, QStringLiteral("Continue")))
            ContinueStage();
        else if (platform::SameText(stage, QStringLiteral("Append these comments")))
            AppendStage();
        else if (platform::SameText(stage, QStringLiteral("Continue with import")))
            ImportStage();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdOK"), e);
    }
}

bool frmCpyTp::SourceLookup()
{
    // The globals are left pointing at the source on return, also after a failed load. ImportStage
    // has to switch them back before it touches the target.
    qormod::CommentsPath = FromComPath;
    qormod::CommentBase = FromBase;
    qormod::LdCBase();
    if (platform::SameText(qormod::anons, QStringLiteral("cancel")))
        return false;
    const QString topic = lstFTop->selectedItems().first()->text();
    // Zero stands for a topic that was not found, for example one removed since the list was
    // filled. The callers test the number with IsFileNumber before they open a file. The count and
    // print flag are read only along with a match.
    FromFile = 0;
    for (int k = 1; k <= qormod::TopicCount; ++k) {
        if (platform::SameText(qormod::Stopic(k), topic)) {
            FromFile = qormod::StopicFile(k);
            FromCount = qormod::StopicCount(k);
            FromPrint = qormod::STOPICPRINT(k);
        }
    }
    return true;
}

void frmCpyTp::ContinueStage()
{
    fraSelectComments->show();
    // At y 29 and 324 high the box ends at 353, just above the buttons at 360.
    fraSelectComments->move(fraSelectComments->x(), 29);
    fraFrom->hide();
    if (!SourceLookup())
        return;
    const FolderItem file = FolderItem(FromComPath).Child(FromBase).Child(QString::number(FromFile) + QStringLiteral(".txt"));
    if (!topicfile::IsFileNumber(FromFile) || !file.Exists()) {
        platform::MsgBox(QStringLiteral("Unable to open comment base file: ") + QString::number(FromFile) + QStringLiteral(".txt"));
        return;
    }
    const QStringList lines = topicfile::ReadAllLines(file);
    filling = true;
    lsttext->clear();
    for (const QString& line : lines) {
        auto* item = new QTreeWidgetItem(lsttext);
        item->setCheckState(0, Qt::Unchecked);
        // The item joined the tree when it was made, so the count already includes it and the
        // first row is called "Tick comment 1".
        item->setText(1, line);
        // The tick cell holds no text; a screen reader names it by its comment.
        item->setData(0, Qt::AccessibleTextRole, QStringLiteral("Tick comment ") + QString::number(lsttext->topLevelItemCount()));
    }
    filling = false;
    lblSelected->setText(QStringLiteral(" 0 comments selected"));
    // Off until the first tick, when lsttext_CellAction turns it on again. The new caption makes
    // the next click run AppendStage.
    cmdOK->setEnabled(false);
    cmdOK->setText(QStringLiteral("Append these comments"));
    // The teacher ticks comments next.
    lsttext->setFocus();
    qormod::checkdiskspace(qormod::StriptoVol(qormod::CommentsPath));
}

void frmCpyTp::AppendStage()
{
    platform::WaitCursor wait;
    bool tooLong = false;
    for (int r = 0; r < lsttext->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = lsttext->topLevelItem(r);
        if (item->checkState(0) != Qt::Checked)
            continue;
        // An overlong comment is skipped and the other ticked ones are still added. The message
        // waits until after the loop, so it appears once however many were left out.
        if (item->text(1).size() > topicfile::MaxCommentLength) {
            tooLong = true;
            continue;
        }
        // The raised count is also the index of the new comment: with 12 comments present, two
        // ticked rows become 13 and 14. The arrays are resized before the text is stored, or the
        // index would lie past their end. No file is written in this stage.
        qormod::TotalComments += 1;
        qormod::T.redim(qormod::TotalComments);
        qormod::CK.redim(qormod::TotalComments);
        qormod::T(qormod::TotalComments) = item->text(1);
    }
    if (tooLong)
        platform::MsgBox(topicfile::TooLongMessage());
    qormod::anon = 3;
    Close();
}

void frmCpyTp::ImportStage()
{
    if (txtNewName->text().isEmpty())
        return;
    // This fills FromFile, FromCount and FromPrint, which are members and so outlast the load of
    // the target that follows.
    if (!SourceLookup())
        return;
    // From here the globals must describe the target: the search for the name, the next file
    // number, the added topic and the save all work on the loaded base.
    qormod::CommentsPath = ToComPath;
    qormod::CommentBase = ToBase;
    // A "cancel" left from earlier would otherwise read as a failure of this load.
    qormod::anons.clear();
    qormod::LdCBase();
    if (platform::SameText(qormod::anons, QStringLiteral("cancel")))
        return;

    // Built from the remembered source path and base, since the globals now name the target.
    const FolderItem source = FolderItem(FromComPath).Child(FromBase).Child(QString::number(FromFile) + QStringLiteral(".txt"));
    if (!topicfile::IsFileNumber(FromFile) || !source.Exists() || source.Directory()) {
        platform::MsgBox(QStringLiteral("Cannot copy comments file: Error ") + QString::number(source.LastErrorCode()));
        return;
    }
    // Comments longer than a topic may hold are not taken in.
    const QStringList lines = topicfile::ReadAllLines(source);
    // At most FromCount lines are checked, the number the index will give: with a count of 10, a
    // file of 12 lines has 10 checked and one of 8 has 8. One overlong comment refuses the whole
    // import, because the file is copied as a whole.
    for (int i = 0; i < FromCount && i < lines.size(); ++i) {
        if (lines.at(i).size() > topicfile::MaxCommentLength) {
            platform::MsgBox(topicfile::TooLongMessage());
            return;
        }
    }

    // OverWriteFile comes from the names shown at opening, so the row is looked up again in the
    // index just loaded. Row 0 means a new topic.
    const int row = OverWriteFile ? topicindex::FindTopic(txtNewName->text()) : 0;
    platform::WaitCursor wait;
    if (row > 0) {
        // Replaces the comments of the topic of that name; its name, file and place stay.
        ToFile = qormod::StopicFile(row);
        // The copy is needed because source is const; the error code is then read from the same
        // object that did the copying. The index changes only after the file is in place, so a
        // failed copy leaves it as it was.
        FolderItem copy = source;
        if (!copy.CopyFileTo(topicfile::TopicFile(ToFile))) {
            platform::MsgBox(QStringLiteral("Cannot copy comments file: Error ") + QString::number(copy.LastErrorCode()));
            return;
        }
        qormod::StopicCount(row) = FromCount;
        qormod::STOPICPRINT(row) = FromPrint;
        topicindex::RaiseRevision();
    } else {
        // A new topic, also when the topic of that name is gone since the window opened.
        if (qormod::TopicCount >= topicindex::MaxTopics) {
            platform::MsgBox(topicindex::FullMessage());
            return;
        }
        // The topic gets a number of the target base. The source's own number, say 3, may already
        // belong to another topic here.
        ToFile = topicindex::NextFileNumber();
        FolderItem copy = source;
        if (!copy.CopyFileTo(topicfile::TopicFile(ToFile))) {
            platform::MsgBox(QStringLiteral("Cannot copy comments file: Error ") + QString::number(copy.LastErrorCode()));
            return;
        }
        topicindex::AddTopic(txtNewName->text(), ToFile, FromCount, FromPrint);
    }
    anons2 = QString::number(FromFile);
    qormod::SVCBase();
    // Hands the number of the written file to the opener as text, so file 7 comes back as "7".
    qormod::anons = QString::number(ToFile);
    Close();
}
