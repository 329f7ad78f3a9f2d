/*
 * Edits the comments of one topic, held in qormod::T from 1 to TotalComments, mirrored row by row
 * in a list, with comment SPWhich loaded in the edit area. Typed text goes to the list cell and
 * then to qormod::T, while operations that move lines change qormod::T first and rebuild the list
 * from it. The topic file is written by the save buttons, and commentschanged decides whether
 * leaving asks first. The deletemode and multimove states change what a click in the list does;
 * loading, filling and closing keep handlers from reacting to changes the code makes itself.
 */
#include "commentbase/frmcb3.h"
#include "commentbase/commentlines.h"
#include "platform/colours.h"
#include "platform/designfont.h"
#include "app/app.h"
#include "app/menubars.h"
#include "commentbase/frmcb2.h"
#include "commentbase/frmtopicutils.h"
#include "commentbase/topicfile.h"
#include "commentbase/topicindex.h"
#include "platform/guarded.h"
#include "platform/anchors.h"
#include "platform/keyboard.h"
#include "platform/quiettree.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "shared/qormod.h"
#include "text/frmmagicspellerinterfacewnd.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextEdit>
#include <QTreeWidget>
#include <optional>
#include <utility>

namespace {
// The edit area is pale yellow while it has the focus, and the window's colour otherwise.
const QString PaleYellow = QStringLiteral("QTextEdit { background-color: rgb(250, 250, 200); color: black; }");
const QString WindowColour = QStringLiteral("QTextEdit { background-color: palette(window); color: palette(window-text); }");

QPushButton* bevel(QWidget* parent, const QString& caption, const QRect& r, int size = 12)
{
    auto* b = new QPushButton(caption, parent);
    // Return would press an auto-default button in a dialog, but here it has to reach the edit
    // area, where it means the next line.
    b->setAutoDefault(false);
    b->setGeometry(r);
    b->setFont(platform::DesignFont(QStringLiteral("Helvetica"), size));
    return b;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& r, int size = 12)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(r);
    l->setFont(platform::DesignFont(QStringLiteral("Helvetica"), size));
    return l;
}

// r in window coordinates, placed inside box.
QRect inside(const QGroupBox* box, int left, int top, int width, int height)
{
    // A child is placed relative to its box. With fraMode at 517, 472, the check box given as 538,
    // 511 lands at 21, 39 inside it.
    return QRect(left - box->x(), top - box->y(), width, height);
}

// A comment is a single line, so pasted breaks are taken out without a space in their place: "ab",
// a break and "cd" become "abcd". The last two characters are the Unicode paragraph and line
// separators.
QString NoBreaks(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    text.remove(QChar(0x2029));
    text.remove(QChar(0x2028));
    return text;
}

// The first cut characters of text and "...", or the whole text when it is shorter than limit.
QString Cut(const QString& text, int limit, int cut)
{
    // With limit 51 and cut 50, a text of 50 characters comes back whole and one of 51 comes back
    // as its first 50 and the dots.
    return text.size() < limit ? text : text.left(cut) + QStringLiteral("...");
}

// The order matters to lstSpecial_Change, which goes by row number: rows 0 to 7 are inserted at
// the caret, rows 8 to 11 at the start of the comment, and row 11 is only a caption for the bullet
// text.
const char* const SpecialRows[] = { "[name] ", "he/she ", "his/her ", "He/She ", "His/Her ", "him/her ",
                                    "boy/girl ", "himself/herself ", "[i]", "[b]", "[bi]", "bullet" };
} // namespace

frmCB3::frmCB3()
{
    setWindowTitle(QStringLiteral("Untitled"));
    setFont(platform::DesignFont(QStringLiteral("Helvetica"), 12));
    setMinimumSize(64, 64);
    resize(733, 560);

    fraMode = new QGroupBox(this);
    fraMode->setGeometry(517, 472, 174, 83);
    chkDelete = new QCheckBox(QStringLiteral("Multi Delete Mode"), fraMode);
    chkDelete->setGeometry(inside(fraMode, 538, 511, 132, 20));
    chkDelete->setToolTip(QStringLiteral("Use this to delete several comments at once"));
    chkMove = new QCheckBox(QStringLiteral("Multi Move  Mode"), fraMode);
    chkMove->setGeometry(inside(fraMode, 538, 530, 132, 20));
    chkMove->setToolTip(QStringLiteral("Use this to change the order of the comments"));

    // The move controls stand over the mode frame but belong to the window, so they stay
    // visible while the frame is hidden.
    cmdMMSelect(1) = bevel(this, QStringLiteral("Cancel Multi &Move / Exit"), QRect(521, 532, 165, 18));
    cmdMMSelect(1)->hide();
    lblMMSelected = label(this, QString(), QRect(526, 493, 151, 18));
    lblMMSelected->hide();
    lblMMMon = label(this, QStringLiteral("Multi Move Mode ON"), QRect(532, 472, 145, 18));
    lblMMMon->hide();
    cmdMMSelect(0) = bevel(this, QStringLiteral("Selections &Done"), QRect(521, 511, 165, 18));
    cmdMMSelect(0)->hide();
    cmdMMSelect(0)->setEnabled(false);

    fraSpell = new QGroupBox(this);
    fraSpell->setGeometry(12, 375, 707, 93);
    lblSpell = label(fraSpell, QString(), inside(fraSpell, 18, 409, 38, 33), 14);
    lblSpell->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblframe = label(fraSpell, QStringLiteral("Label:"), inside(fraSpell, 18, 388, 694, 12), 10);
    // A child of the window, not of fraSpell, so its place is in window coordinates. It is made
    // after the frame because later siblings lie on top of earlier ones.
    txtSpell = new MagicSpellerTA(this);
    txtSpell->setGeometry(61, 403, 651, 60);
    txtSpell->setAcceptRichText(false);
    // Tab moves the focus instead of putting a tab character into a comment.
    txtSpell->setTabChangesFocus(true);
    txtSpell->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    fracomments = new QGroupBox(this);
    fracomments->setGeometry(11, 65, 707, 308);
    lstComments = new platform::QuietTree(fracomments);
    lstComments->setGeometry(inside(fracomments, 22, 95, 685, 276));
    // The columns are named for a screen reader, the header being hidden.
    lstComments->setHeaderLabels({QStringLiteral("Tick"), QStringLiteral("Number"), QStringLiteral("Comment")});
    lstComments->setHeaderHidden(true);
    lstComments->setRootIsDecorated(false);
    lstComments->setColumnWidth(0, 20);
    lstComments->setColumnWidth(1, 40);
    lstComments->header()->setStretchLastSection(true);
    lstComments->setSelectionMode(QAbstractItemView::SingleSelection);
    lstComments->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstComments->setFont(platform::DesignFont(QStringLiteral("System"), 12));
    lstComments->setTextElideMode(Qt::ElideNone);
    lblframe1 = label(fracomments, QStringLiteral("Label:"), inside(fracomments, 18, 78, 319, 12));
    const char* addCaptions[] = { "Delete Line (F5)", "Insert new Line (F8)", "Append New Line (F7)" };
    const char* addTags[] = { "Delete the current line from this topic", "Insert a new line above the current one",
                              "Add a new line at the end of this topic" };
    for (int i = 0; i <= 2; ++i) {
        // The three buttons start at 349, 468 and 587. Each is 120 wide with a step of 119, so
        // neighbours share one pixel of border.
        cmdAdd(i) = bevel(fracomments, QString::fromLatin1(addCaptions[i]), inside(fracomments, 349 + 119 * i, 74, 120, 18), 10);
        cmdAdd(i)->setToolTip(QString::fromLatin1(addTags[i]));
    }

    cmdCancel = bevel(this, QStringLiteral("Exit Without Saving"), QRect(213, 518, 280, 20));
    cmdok(1) = bevel(this, QStringLiteral("&Save Changes"), QRect(213, 499, 280, 20));
    chkSpecial = new QCheckBox(this);
    chkSpecial->setGeometry(493, 536, 20, 17);
    cmdSpell = bevel(this, QStringLiteral("Check Spelling"), QRect(42, 518, 142, 20));
    cmdUtils = bevel(this, QStringLiteral("Topic Utilities"), QRect(42, 499, 142, 20));
    cmdok(0) = bevel(this, QStringLiteral("Save Changes, then E&xit"), QRect(213, 480, 280, 20));
    lblSpecialText = label(this, QStringLiteral("Special Text Inserts"), QRect(359, 539, 132, 14));
    lblSpecialText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbltitle = label(this, QString(), QRect(24, 8, 694, 48), 18);
    lbltitle->setWordWrap(true);
    lbltitle->setAlignment(Qt::AlignCenter);
    chkPrintTopicTitle = new QCheckBox(QStringLiteral("Include this Topic Title on report printouts"), this);
    chkPrintTopicTitle->setGeometry(498, 48, 221, 15);
    chkPrintTopicTitle->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 10));
    lstSpecial = new QListWidget(this);
    lstSpecial->setGeometry(517, 572, 174, 72);
    lstSpecial->hide();
    lblcomments = label(this, QStringLiteral("Label:"), QRect(12, 480, 188, 13));
    const char* deleteCaptions[] = { "Delete C&hecked Comments", "Exi&t", "Check &All", "C&lear Checks" };
    const QRect deletePlaces[] = { QRect(12, 47, 158, 22), QRect(178, 47, 80, 22), QRect(559, 47, 80, 22),
                                   QRect(638, 47, 80, 22) };
    for (int i = 0; i <= 3; ++i) {
        cmdDelete(i) = bevel(this, QString::fromLatin1(deleteCaptions[i]), deletePlaces[i]);
        cmdDelete(i)->hide();
    }

    MenuBar2::instance().Install(*this);
    setSizeGripEnabled(true);

    using A = platform::Anchors;
    auto* anchors = new A(this);
    for (QWidget* w : { static_cast<QWidget*>(fraMode), static_cast<QWidget*>(cmdMMSelect(0)),
                        static_cast<QWidget*>(cmdMMSelect(1)), static_cast<QWidget*>(lblMMSelected),
                        static_cast<QWidget*>(lblMMMon), static_cast<QWidget*>(chkSpecial),
                        static_cast<QWidget*>(lblSpecialText), static_cast<QWidget*>(lstSpecial) })
        anchors->add(w, A::Right | A::Bottom);
    // Extra window height goes to the edit area: this frame is tied to top and bottom, while the
    // comment frame is tied to the top only and keeps its height.
    anchors->add(fraSpell, A::Left | A::Top | A::Right | A::Bottom);
    // The edit area takes the room its frame gains.
    anchors->add(txtSpell, A::Left | A::Top | A::Right | A::Bottom);
    anchors->add(fracomments, A::Left | A::Top | A::Right);
    anchors->add(cmdCancel, A::Left | A::Right | A::Bottom);
    anchors->add(cmdok(0), A::Left | A::Right | A::Bottom);
    anchors->add(cmdok(1), A::Left | A::Right | A::Bottom);
    anchors->add(cmdSpell, A::Left | A::Bottom);
    anchors->add(cmdUtils, A::Left | A::Bottom);
    anchors->add(lbltitle, A::Left | A::Top | A::Right);
    anchors->add(chkPrintTopicTitle, A::Top | A::Right);
    anchors->add(lblcomments, A::Left | A::Bottom);
    anchors->add(cmdDelete(0), A::Left | A::Top);
    anchors->add(cmdDelete(1), A::Left | A::Top);
    anchors->add(cmdDelete(2), A::Top | A::Right);
    anchors->add(cmdDelete(3), A::Top | A::Right);
    auto* inComments = new A(fracomments);
    inComments->add(lstComments, A::Left | A::Top | A::Right);
    inComments->add(lblframe1, A::Left | A::Top | A::Right);
    for (int i = 0; i <= 2; ++i)
        inComments->add(cmdAdd(i), A::Top | A::Right);
    auto* inSpell = new A(fraSpell);
    inSpell->add(lblSpell, A::Left | A::Top);
    inSpell->add(lblframe, A::Left | A::Top | A::Right);
    anchors->KeepUsable(this);

    // A click on a member of the four button rows leaves the focus where it is, and Tab keeps to
    // the list and the edit area: the rows are pressed by the F-keys and Alt+letters they show.
    for (auto* row : { &cmdMMSelect, &cmdAdd, &cmdok, &cmdDelete })
        for (QPushButton* b : *row)
            b->setFocusPolicy(Qt::NoFocus);
    // What a screen reader names the list, the edit area and the check box whose caption stands apart.
    lstComments->setAccessibleName(QStringLiteral("Comments"));
    txtSpell->setAccessibleName(QStringLiteral("Comment Edit Area"));
    lblSpecialText->setBuddy(chkSpecial);
    for (int i = 0; i <= 1; ++i)
        connect(cmdMMSelect(i), &QPushButton::clicked, this, platform::guarded([this, i] { cmdMMSelect_Action(i); }));
    for (int i = 0; i <= 2; ++i)
        connect(cmdAdd(i), &QPushButton::clicked, this, platform::guarded([this, i] { cmdAdd_Action(i); }));
    for (int i = 0; i <= 1; ++i)
        connect(cmdok(i), &QPushButton::clicked, this, platform::guarded([this, i] { cmdok_Action(i); }));
    for (int i = 0; i <= 3; ++i)
        connect(cmdDelete(i), &QPushButton::clicked, this, platform::guarded([this, i] { cmdDelete_Action(i); }));
    connect(chkDelete, &QCheckBox::toggled, this, platform::guarded([this] { chkDelete_Action(); }));
    connect(chkMove, &QCheckBox::toggled, this, platform::guarded([this] { chkMove_Action(); }));
    connect(cmdCancel, &QPushButton::clicked, this, platform::guarded([this] { cmdCancel_Action(); }));
    connect(chkSpecial, &QCheckBox::toggled, this, platform::guarded([this] { chkSpecial_Action(); }));
    connect(cmdSpell, &QPushButton::clicked, this, platform::guarded([this] { cmdSpell_Action(); }));
    connect(cmdUtils, &QPushButton::clicked, this, platform::guarded([this] { cmdUtils_Action(); }));
    connect(chkPrintTopicTitle, &QCheckBox::toggled, this, platform::guarded([this] { chkPrintTopicTitle_Action(); }));
    platform::BrowseThenOpen(lstSpecial, platform::RowOpens::OnSelectionChange, [this] { lstSpecial_Change(); });
    connect(txtSpell, &QTextEdit::textChanged, this, platform::guarded([this] { txtSpell_TextChange(); }));
    // itemChanged is raised for any change to a row, including those made by code. The filling
    // flag and the column test leave only a tick changed from outside, which makes that row the
    // current comment.
    connect(lstComments, &QTreeWidget::itemChanged, this,
            platform::guarded([this](QTreeWidgetItem* item, int column) {
                if (!filling && column == 0)
                    lstComments_CellAction(lstComments->indexOfTopLevelItem(item), 0);
            }));
    connect(lstComments, &QTreeWidget::itemDoubleClicked, this, platform::guarded([this] { lstComments_DoubleClick(); }));
    // The edit area raises its key event after its own step; true consumes the key.
    txtSpell->MagicSpellerTA_KeyDown = [this](const QString& text, QKeyEvent* key) {
        return !closing && key && txtSpell_MagicSpellerTA_KeyDown(text, key->modifiers() & Qt::ShiftModifier);
    };
    // Nothing reaches the handlers once the window is closing.
    platform::OnKeyUp(txtSpell, [this](const QString& key) {
        if (!closing)
            txtSpell_KeyUp(key);
    });
    platform::OnGotFocus(txtSpell, [this] {
        if (!closing)
            txtSpell_GotFocus();
    });
    platform::OnLostFocus(txtSpell, [this] {
        if (!closing)
            txtSpell_LostFocus();
    });
    platform::OnKeyDown(
        lstComments, [this](const QString& key) { return !closing && lstComments_KeyDown(key); },
        platform::ControlKeys::ToHandler);
    // Mouse events of a tree arrive at its viewport, so the hooks go there. Returning true keeps
    // the press from the tree.
    platform::OnMouseDown(lstComments->viewport(), [this](QMouseEvent& mouse) { return !closing && ListPress(mouse); });
    // Swallows exactly one release, the one belonging to a press that ListPress kept. The tree
    // would otherwise get a release without its press; the exchange resets the flag in the same
    // step.
    platform::OnMouseUp(lstComments->viewport(),
                        [this](QMouseEvent&) { return !closing && std::exchange(swallowRelease, false); });
}

void frmCB3::Close()
{
    // Set before the window hides, since hiding can take the focus from the edit area and the
    // focus handler must not store text any more.
    closing = true;
    forget(this);
    // done() ends the modal loop directly. It does not pass through reject(), which would ask
    // about unsaved changes a second time.
    done(QDialog::Accepted);
    deleteLater();
}

bool frmCB3::ConfirmDiscard()
{
    // True means the window may be left. The question is put only when there are unsaved changes.
    return !commentschanged || qormod::ConfirmExitWithoutSaving(this);
}

QString frmCB3::TopicName() const
{
    // Looked up on each call, so a rename or a new value of SQ shows at once.
    return qormod::Stopic(qormod::SQ);
}

void frmCB3::SetTitle(const QString& text, bool red, int size)
{
    lbltitle->setText(platform::DisplayText(text));
    // On the window's own ground: its text colour, or a red that reads on it.
    lbltitle->setStyleSheet(red ? platform::LegibleColourStyle(QColor(200, 0, 0), palette().color(QPalette::Window))
                                : QString());
    // The size is in pixels. Event_Open sets 18 before any mode changes the title, so later
    // callers can pass font().pixelSize() to keep the size; QFont returns -1 there for a font set
    // in points.
    QFont f = lbltitle->font();
    f.setPixelSize(size);
    lbltitle->setFont(f);
}

void frmCB3::LabelCount()
{
    lblcomments->setText(QStringLiteral("Total number of comments: ") + QString::number(qormod::TotalComments));
}

// ---- Opening, the list and the comments

void frmCB3::Event_Open()
{
    // Counts how far the opening has come, and the error message names it: a failure while the
    // topic is read is reported as stage 2, one while the list is filled as stage 3.
    int stage = 0;
    try {
        commentschanged = false;
        if (!qormod::Excalibur)
            cmdSpell->hide();
        setWindowTitle(QStringLiteral("Edit/Print: ") + qormod::CommentBase + QStringLiteral("  Topic: ") + TopicName());
        SetTitle(QStringLiteral("Edit Topic: ") + TopicName(), false, 18);
        // The file number identifies the topic for as long as the window is open. SQ is only a row
        // and can come to mean another topic when topics are added or removed.
        sq2 = QString::number(qormod::StopicFile(qormod::SQ));
        stage = 2;
        // The comments must be read before Commentsprint, which fills the list from qormod::T.
        topicfile::Read();
        stage = 3;
        Commentsprint();
        qormod::SPWhich = 1;
        lblframe->setText(QStringLiteral("Comment Edit Area:   Enter=next line   Shift-Enter=previous line   F5= delete line   F8=insert new line   F7=add new line at end"));
        lblframe1->setText(QStringLiteral("Click to select text   Double-Click to edit text "));
        LabelCount();
        txtSpell->setStyleSheet(WindowColour);
        deletemode = 0;
        multimove = 0;
        // A topic without comments has no row to load, and LoadEditArea would throw. The edit area
        // then stays empty until the first text starts the topic through Commit.
        if (lstComments->topLevelItemCount() > 0) {
            SelectRow(0);
            LoadEditArea(1);
        }
        lblSpell->setText(QString::number(qormod::SPWhich));
        // The insert list takes the mode frame's place; the check box shows one or the other.
        lstSpecial->move(lstSpecial->x(), fraMode->y() + 7);
        for (const char* row : SpecialRows)
            lstSpecial->addItem(QString::fromLatin1(row));
        stage = 4;
        if (qormod::STOPICPRINT(qormod::SQ))
            chkPrintTopicTitle->setChecked(true);
        // Holds until the edit area first gets the focus. Up to then cmdok_Action has no typed
        // text to fetch from it.
        WhichActive = true;
        stage = 5;
        // The teacher picks a comment first.
        lstComments->setFocus();
        unsetCursor();
        platform::DescribeKeys(this, QStringLiteral("Enter and Shift+Enter go to the next and the previous line. F5 "
                                                    "deletes the line, F8 inserts a new line, F7 adds a new line at "
                                                    "the end. Tab and F4 go between the list and the edit area."));
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": Open - Stage ") + QString::number(stage), e);
    }
}

void frmCB3::Commentsprint()
{
    // Rows are appended, so the list must be empty on entry. The flag keeps the itemChanged
    // handler quiet while the cells are set.
    filling = true;
    for (int i = 1; i <= qormod::TotalComments; ++i) {
        auto* item = new QTreeWidgetItem(lstComments);
        // The new item is already in the tree, so the count includes it: the first row shows 0001,
        // the seventh 0007.
        item->setText(1, platform::Format(lstComments->topLevelItemCount(), QStringLiteral("0000")));
        item->setText(2, qormod::T(i));
        if (checkColumn) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
        }
        NameFirstCell(item, i);
    }
    filling = false;
}

// New rows carry no tick and no selection, so callers that need a current row select it again
// afterwards. Passing false blanks the first row's number, which Multi1 uses when the last comment
// has been taken out.
void frmCB3::RebuildList(bool numbered)
{
    filling = true;
    lstComments->clear();
    filling = false;
    Commentsprint();
    if (!numbered && lstComments->topLevelItemCount() > 0)
        lstComments->topLevelItem(0)->setText(1, QString());
}

void frmCB3::SetCheckColumn(bool checkBoxes)
{
    // Remembered for later rebuilds, so that rows made by Commentsprint get a check box as well
    // while a mode is on.
    checkColumn = checkBoxes;
    filling = true;
    for (int r = 0; r < lstComments->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = lstComments->topLevelItem(r);
        if (checkBoxes) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
        } else {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            // Qt draws a box as long as this role holds a value, so an empty QVariant removes it.
            // Setting it to unchecked would leave an empty box behind.
            item->setData(0, Qt::CheckStateRole, QVariant());
        }
        NameFirstCell(item, r + 1);
    }
    filling = false;
}

void frmCB3::NameFirstCell(QTreeWidgetItem* item, int n) const
{
    // The first cell holds no text, only the tick where one is shown; a screen reader names it
    // by its comment.
    item->setData(0, Qt::AccessibleTextRole,
                  (checkColumn ? QStringLiteral("Tick comment ") : QStringLiteral("Comment ")) + QString::number(n));
}

bool frmCB3::RowTicked(int row) const
{
    QTreeWidgetItem* item = lstComments->topLevelItem(row);
    // False for a row outside the list and for a row without a check box, so callers need not test
    // for either.
    return item && item->data(0, Qt::CheckStateRole).isValid() && item->checkState(0) == Qt::Checked;
}

void frmCB3::SetTick(int row, bool ticked)
{
    QTreeWidgetItem* item = lstComments->topLevelItem(row);
    // Without the check-box column this does nothing, since setting a state would make a box
    // appear.
    if (!item || !checkColumn)
        return;
    // The change is hidden from the itemChanged handler. A caller that wants the row made current
    // has to call lstComments_CellAction itself, as ListPress does.
    filling = true;
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    filling = false;
}

void frmCB3::UntickAll()
{
    for (int r = 0; r < lstComments->topLevelItemCount(); ++r)
        SetTick(r, false);
}

// Throws for a row that does not exist instead of returning an empty text, which a caller could
// not tell from an empty comment.
QString frmCB3::Cell(int row) const
{
    QTreeWidgetItem* item = lstComments->topLevelItem(row);
    if (!item)
        throw platform::OutOfBoundsException(QStringLiteral("No list row ") + QString::number(row));
    return item->text(2);
}

// Changes only what the list shows. The comment itself lives in qormod::T and needs SetComment as
// well, so the two calls usually come as a pair.
void frmCB3::SetCell(int row, const QString& text)
{
    QTreeWidgetItem* item = lstComments->topLevelItem(row);
    if (!item)
        throw platform::OutOfBoundsException(QStringLiteral("No list row ") + QString::number(row));
    filling = true;
    item->setText(2, text);
    filling = false;
}

void frmCB3::SelectRow(int row)
{
    QTreeWidgetItem* item = lstComments->topLevelItem(row);
    // A row outside the list is ignored, so callers can pass SPWhich - 1 without checking for an
    // empty list.
    if (!item)
        return;
    lstComments->setCurrentItem(item);
    item->setSelected(true);
}

int frmCB3::SelectedRow() const
{
    const QList<QTreeWidgetItem*> chosen = lstComments->selectedItems();
    return chosen.isEmpty() ? -1 : lstComments->indexOfTopLevelItem(chosen.first());
}

// Makes comment n current and shows it. The text comes from the list cell, not from qormod::T, so
// the cell must be up to date and row n - 1 must exist.
void frmCB3::LoadEditArea(int n)
{
    qormod::SPWhich = n;
    // Replacing the text raises textChanged; the flag tells txtSpell_TextChange that nobody typed
    // this.
    loading = true;
    txtSpell->setPlainText(Cell(n - 1));
    loading = false;
    txtSpell->moveCursor(QTextCursor::End);
    lblSpell->setText(QString::number(n));
}

QString frmCB3::EditText() const
{
    return NoBreaks(txtSpell->toPlainText());
}

// Raises commentschanged only when commentlines::SetComment returns true, and never lowers it, so
// one call cannot hide an earlier change.
void frmCB3::SetComment(int n, const QString& text)
{
    if (commentlines::SetComment(n, text))
        commentschanged = true;
}

// Stores the edit area's text in qormod::T before a step that moves to another line. When
// StartTopic returns true, the list no longer matches the comments, so it is rebuilt with its
// first row selected before the text is stored.
void frmCB3::Commit()
{
    if (commentlines::StartTopic(EditText())) {
        RebuildList();
        SelectRow(0);
        LabelCount();
    }
    if (qormod::SPWhich >= 1 && qormod::SPWhich <= qormod::TotalComments)
        SetComment(qormod::SPWhich, EditText());
}

// ---- The line operations (buttons, and F5, F7, F8 in the list and the edit area)

void frmCB3::DeleteLine()
{
    // Leaves an empty topic alone, and does not mark it as changed.
    if (qormod::TotalComments < 1)
        return;
    commentlines::DeleteLine();
    commentschanged = true;
    RefreshLines();
}

void frmCB3::InsertLine()
{
    commentlines::InsertLine();
    commentschanged = true;
    RefreshLines();
}

void frmCB3::AppendLine()
{
    commentlines::AppendLine();
    commentschanged = true;
    RefreshLines();
}

// Line numbers shift after an insertion or deletion, so the whole list is rebuilt. SPWhich is read
// as commentlines left it, and the edit area is reloaded from that line so that it does not go on
// holding another line's text.
void frmCB3::RefreshLines()
{
    RebuildList();
    LabelCount();
    SelectRow(qormod::SPWhich - 1);
    LoadEditArea(qormod::SPWhich);
}

void frmCB3::cmdAdd_Action(int index)
{
    try {
        if (index == 0)
            DeleteLine();
        else if (index == 1)
            InsertLine();
        else if (index == 2)
            AppendLine();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdAdd(") + QString::number(index) + QStringLiteral(")"), e);
    }
}

// ---- Saving and leaving

void frmCB3::cmdok_Action(int index)
{
    try {
        // The save buttons take no focus, so clicking one does not run txtSpell_LostFocus. Text
        // still in the edit area is therefore fetched here, except when it was never entered or is
        // switched off by the move mode.
        if (!WhichActive && txtSpell->isEnabled() && qormod::SPWhich >= 1 && qormod::SPWhich <= qormod::TotalComments) {
            SetCell(qormod::SPWhich - 1, EditText());
            SetComment(qormod::SPWhich, EditText());
        }
        // Kept in an optional so that the busy pointer can be dropped early, before a message has
        // to be answered.
        std::optional<platform::WaitCursor> wait(std::in_place);
        // Made before Write and asked after it, so that it spans the whole write.
        const platform::LettersStoredOtherwise otherwise;
        topicfile::Write(sq2);
        if (const QString stored = otherwise.Message(); !stored.isEmpty()) {
            wait.reset();
            platform::MsgBox(stored);
        }
        // The index keeps its own comment count for each topic, so it is brought into line before
        // SVCBase saves the index.
        qormod::StopicCount(qormod::SQ) = qormod::TotalComments;
        // Index 0 is save and exit, which raises the revision before the index is saved. Index 1
        // saves the index without raising it and stays in the editor.
        if (index == 0) {
            topicindex::RaiseRevision();
            qormod::SVCBase();
            Close();
            return;
        }
        qormod::SVCBase();
        // The editor goes on working with qormod::T after a plain save, so each comment is passed
        // through retrievequotes again. The exit path above returns before this.
        for (int i = 1; i <= qormod::TotalComments; ++i)
            qormod::T(i) = qormod::retrievequotes(qormod::T(i));
        // Lowered only at the end, so an exception during the save leaves the changes marked as
        // unsaved and leaving still asks.
        commentschanged = false;
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdok"), e);
    }
}

void frmCB3::cmdCancel_Action()
{
    if (!ConfirmDiscard())
        return;
    Close();
}

// QDialog calls this for Escape and similar requests. They are turned into the Exit Without Saving
// path, which asks first; the base version is used only when the window is already closing.
void frmCB3::reject()
{
    if (closing) {
        QDialog::reject();
        return;
    }
    platform::guarded([this] { cmdCancel_Action(); })();
}

void frmCB3::closeEvent(QCloseEvent* event)
{
    if (closing) {
        QDialog::closeEvent(event);
        return;
    }
    // The event is refused before the question is asked, so the window stays open if the user
    // decides against leaving. If the user agrees, Close() ends it.
    event->ignore();
    platform::guarded([this] { cmdCancel_Action(); })();
}

void frmCB3::chkPrintTopicTitle_Action()
{
    // Goes into the index in memory at once and reaches the disk the next time SVCBase runs.
    qormod::STOPICPRINT(qormod::SQ) = chkPrintTopicTitle->isChecked();
}

// ---- Special inserts, spelling and the topic utilities

void frmCB3::chkSpecial_Action()
{
    lstSpecial->setVisible(chkSpecial->isChecked());
    fraMode->setVisible(!chkSpecial->isChecked());
}

void frmCB3::lstSpecial_Change()
{
    const int r = lstSpecial->currentRow();
    if (r < 0 || lstSpecial->selectedItems().isEmpty())
        return;
    // The pick is cleared straight away, with signals held back, so that the same insert can be
    // chosen twice in a row and the clearing does not count as another pick.
    const QSignalBlocker block(lstSpecial);
    lstSpecial->clearSelection();
    lstSpecial->setCurrentRow(-1);
    if (!txtSpell->isEnabled())
        return;
    const QString text = r == 11 ? qormod::BULLET + QStringLiteral(" ") : QString::fromLatin1(SpecialRows[r]);
    // Tested before inserting, so an insert that does not fit is refused as a whole and not cut in
    // the middle.
    if (EditText().size() + text.size() > topicfile::MaxCommentLength) {
        platform::MsgBox(topicfile::TooLongMessage());
        return;
    }
    QTextCursor cursor = txtSpell->textCursor();
    // Clicking the insert list took the focus from the edit area, so the position saved by
    // txtSpell_LostFocus is used. It is held within the present text, which may have become
    // shorter since. Rows from 8 on go to position 0, the start of the comment.
    cursor.setPosition(r <= 7 ? qBound(0, CursLoc, static_cast<int>(txtSpell->toPlainText().size())) : 0);
    txtSpell->setTextCursor(cursor);
    txtSpell->insertPlainText(text);
    // In an empty topic the insert is the first text, so Commit has to make the first comment
    // before it can be stored.
    if (qormod::TotalComments == 0)
        Commit();
    // The insertion's own textChanged event stores what the cell held before, so the cell and the
    // comment are both set here to the new text.
    if (qormod::SPWhich >= 1 && qormod::SPWhich <= qormod::TotalComments) {
        SetCell(qormod::SPWhich - 1, txtSpell->toPlainText());
        SetComment(qormod::SPWhich, txtSpell->toPlainText());
    }
}

void frmCB3::cmdSpell_Action()
{
    // The disabled button also serves as the sign that a spelling run is on: txtSpell_TextChange
    // and txtSpell_GotFocus test it. It must go off before the notice is put into the edit area,
    // or the notice would count as an edit.
    cmdSpell->setEnabled(false);
    txtSpell->setPlainText(QStringLiteral("Checking Spelling ..."));
    lblSpell->clear();
    {
        // The queues are left empty whatever happens inside the run.
        const auto emptyQueues = qScopeGuard([] {
            MagicSpeller::MagicSpeller_stringsToCheck.redim(-1);
            MagicSpeller::MagicSpeller_checkedStrings.redim(-1);
        });
        // The texts are queued in comment order and come back from index 0, so checked text 0
        // belongs to comment 1.
        for (int i = 1; i <= qormod::TotalComments; ++i)
            MagicSpeller::MagicSpeller_stringsToCheck.append(qormod::T(i));
        MagicSpeller::MagicSpeller_checkSpelling();
        // A run closed early hands back only the texts it reached.
        const auto& checked = MagicSpeller::MagicSpeller_checkedStrings;
        for (int i = 0; i <= checked.ubound() && i < qormod::TotalComments; ++i)
            SetComment(i + 1, checked(i));
    }
    {
        platform::WaitCursor wait;
        // Shows the corrected texts, and leaves no row selected. The edit area is emptied to match
        // until a comment is picked.
        RebuildList();
    }
    cmdSpell->setEnabled(true);
    lblSpell->clear();
    txtSpell->clear();
}

void frmCB3::cmdUtils_Action()
{
    try {
        const QString nameBefore = TopicName();
        // Name and count are noted before the utilities open, because afterwards a difference is
        // how this window notices that the topic has changed.
        const int countBefore = qormod::TotalComments;
        platform::ShowModal(*frmTopicUtils::instance());
        // frmTopicUtils leaves its result in anon. After 3 the comments are shown afresh; after 1
        // the topic index may have changed and this topic has to be found again.
        if (qormod::anon == 3) {
            RebuildList();
            LabelCount();
            if (qormod::TotalComments != countBefore)
                commentschanged = true;
        } else if (qormod::anon == 1) {
            // Searched by file number, since its row may have moved; 0 means that the topic is no
            // longer in the index.
            const int row = topicindex::FindFile(sq2.toInt());
            // Deleted: nothing is left to save. Cloned: unsaved edits are dropped only when the teacher agrees.
            if (row == 0 || ConfirmDiscard()) {
                if (frmCB2::exists())
                    frmCB2::instance()->show();
                Close();
                return;
            }
            // The user stays with the unsaved edits, so SQ is pointed at the row where this topic
            // now stands.
            qormod::SQ = row;
        }
        if (TopicName() != nameBefore)
            commentschanged = true;
        setWindowTitle(QStringLiteral("Edit/Print Comment Base: ") + qormod::CommentBase + QStringLiteral("  Topic: ") + TopicName());
        lbltitle->setText(QStringLiteral("Edit Topic: ") + TopicName());
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdUtils"), e);
    }
}

// ---- Delete mode

void frmCB3::chkDelete_Action()
{
    const bool on = chkDelete->isChecked();
    if (on) {
        SetCheckColumn(true);
        SetTitle(QStringLiteral("Delete Mode ON: Check comments to be deleted, then click on 'Delete checked comments' button."),
                 true, lbltitle->font().pixelSize());
        deletemode = 1;
    } else {
        // Unticking comes first, because SetTick does nothing once the check-box column is off.
        UntickAll();
        SetCheckColumn(false);
        SetTitle(QStringLiteral("Edit Topic: ") + TopicName(), false, lbltitle->font().pixelSize());
        deletemode = 0;
    }
    for (int i = 0; i <= 3; ++i)
        cmdDelete(i)->setVisible(on);
    lstSpecial->setEnabled(!on);
    // The Check All and Clear Checks buttons take this check box's place at the top right, so only
    // one of the two is visible.
    chkPrintTopicTitle->setVisible(!on);
}

void frmCB3::cmdDelete_Action(int index)
{
    switch (index) {
    case 0: {
        // The callback is given comment numbers from 1, while rows count from 0. The list is
        // rebuilt only after the deletion, so the ticks stay on their original rows as long as
        // they are being asked for.
        if (commentlines::DeleteTicked([this](int n) { return RowTicked(n - 1); }))
            commentschanged = true;
        RebuildList();
        LabelCount();
        qormod::SPWhich = 1;
        SelectRow(0);
        // All comments may have been ticked, and then there is no first row to load.
        if (lstComments->topLevelItemCount() > 0)
            LoadEditArea(1);
        txtSpell->setFocus();
        break;
    }
    case 1:
        // Unchecking the box runs chkDelete_Action, which does the actual leaving of the delete
        // mode.
        chkDelete->setChecked(false);
        break;
    case 2:
    case 3:
        // Buttons 2 and 3 share this loop: 2 ticks each row, 3 clears it.
        for (int r = 0; r < qormod::TotalComments; ++r)
            SetTick(r, index == 2);
        break;
    default:
        break;
    }
}

// ---- Move mode

void frmCB3::chkMove_Action()
{
    // The move runs in stages kept in multimove: 0 is off, 1 picks comments and takes them out of
    // the topic, 100 waits for Continue once picking has ended by itself, and 2 puts the comments
    // back at the places clicked.
    if (chkMove->isChecked()) {
        cmdok(0)->setEnabled(false);
        // Saving stays possible until the first comment is picked. From then on
        // lstComments_CellClick disables it, because comments taken out would be missing from the
        // saved topic.
        cmdok(1)->setText(QStringLiteral("&Save Current Changes First"));
        cmdSpell->setEnabled(false);
        cmdUtils->setEnabled(false);
        cmdCancel->setEnabled(false);
        chkSpecial->setEnabled(false);
        txtSpell->setEnabled(false);
        // If the delete mode was on, this runs chkDelete_Action, which removes the check-box
        // column. It must therefore come before the column is switched on for the move below.
        chkDelete->setChecked(false);
        fraMode->hide();
        lblSpecialText->hide();
        lblMMSelected->setText(QStringLiteral("0 comments selected"));
        cmdMMSelect(0)->setText(QStringLiteral("Selections &Done"));
        cmdMMSelect(0)->setEnabled(false);
        // Set together with MMSel so that the first click starts a new selection at slot 1.
        multimove = 1;
        MMSel = 0;
        lblMMSelected->show();
        lblMMMon->show();
        cmdMMSelect(0)->show();
        cmdMMSelect(1)->show();
        qormod::anons = QStringLiteral("Multi Move Mode ON: 1. You may wish to Save Current Changes first.\r")
            + QStringLiteral("2. Click on maximum 25 comments to be moved.\r")
            + QStringLiteral("3. Click on Selections Done when finished.\r");
        SetTitle(qormod::anons, true, 12);
        SetCheckColumn(true);
    } else {
        UntickAll();
        SetCheckColumn(false);
        SetTitle(QStringLiteral("Edit Topic: ") + TopicName(), false, lbltitle->font().pixelSize());
    }
}

void frmCB3::cmdMMSelect_Action(int index)
{
    // Cancelling leaves the whole editor, not just the mode, since picked comments are no longer
    // in qormod::T. The topic file still holds them until a save.
    if (index == 1) {
        if (!ConfirmDiscard())
            return;
        multimove = 0;
        if (frmCB2::exists())
            frmCB2::instance()->show();
        Close();
        return;
    }
    if (index != 0 || MMSel <= 0)
        return;
    ShiftOn = true;
    UntickAll();
    // MMSel changes its meaning here, from the number of comments picked to the one to put back
    // next. After three picks, MMTotal becomes 3 and MMSel starts again at 1.
    MMTotal = MMSel;
    MMSel = 1;
    multimove = 2;
    cmdMMSelect(0)->hide();
    SetTitle(QStringLiteral("Multi Move Mode - 3. Click on comment number to insert this comment, or insert all selected comments (hold SHIFT KEY while clicking).")
                 + QStringLiteral("\rInserting: ") + Cut(MMSelected(1), 50, 50),
             true, 12);
}

void frmCB3::Multi1()
{
    try {
        UntickAll();
        // Slots in MMSelected count from 1, so the counter is raised before the comment is stored.
        MMSel += 1;
        const bool emptied = commentlines::TakeLine(MMindex, MMSelected(MMSel));
        lblMMSelected->setText(QString::number(MMSel) + QStringLiteral(" comments selected"));
        commentschanged = true;
        if (emptied) {
            ShiftOn = true;
            // Neither 1 nor 2, so clicks in the list do nothing more until the Continue button
            // moves on to stage 2.
            multimove = 100;
            cmdMMSelect(0)->setText(QStringLiteral("C&ontinue"));
            SetTitle(QStringLiteral("Multi Move Mode ON - All Comments Stored - Click on Continue"), true, 12);
            RebuildList(false);
            return;
        }
        // The numbers are renewed after each pick, so the next click refers to the list as it then
        // stands, not as it was at the start.
        RebuildList();
        qormod::anons = QStringLiteral("Multi Move Mode ON\rStoring comment: ") + Cut(MMSelected(MMSel), 51, 50);
        SetTitle(qormod::anons, true, 12);
        // At the maximum the picking ends by itself, in the same way as when no comment is left.
        if (MMSel == 25) {
            ShiftOn = true;
            MMTotal = 25;
            multimove = 100;
            cmdMMSelect(0)->setText(QStringLiteral("C&ontinue"));
            SetTitle(QStringLiteral("Multi Move Mode ON - Maximum 25 Comments Stored - Click on Continue"), true, 12);
            UntickAll();
            SetCheckColumn(false);
        }
    } catch (const std::exception&) {
        platform::MsgBox(QStringLiteral("An array overflow error has ocurred - please cancel and try again."));
    }
}

void frmCB3::Multi2()
{
    UntickAll();
    commentlines::PutLine(MMindex, MMSelected(MMSel));
    RebuildList();
    // The title names the comment that comes next, so it is read from slot MMSel + 1 before the
    // counter moves. After the last one the mode ends.
    if (MMSel < MMTotal) {
        SetTitle(QStringLiteral("Multi Move Mode ON - 3. Click on comment number to insert this comment.\rInserting: ")
                     + Cut(MMSelected(MMSel + 1), 50, 45),
                 true, 12);
        MMSel += 1;
    } else {
        MultiEnd();
    }
}

void frmCB3::Multi3()
{
    UntickAll();
    // Puts the comments back in the order they were picked, on consecutive numbers. With three
    // comments and a click on number 4, they go to 4, 5 and 6.
    for (int i = 1; i <= MMTotal; ++i) {
        MMSel = i;
        commentlines::PutLine(MMindex + i - 1, MMSelected(i));
    }
    RebuildList();
    MultiEnd();
}

// Undoes what chkMove_Action switched off and returns to normal editing. It runs after at least
// one comment was put back, so TotalComments is 1 or more and the bounds used for SPWhich below
// are in order.
void frmCB3::MultiEnd()
{
    UntickAll();
    multimove = 0;
    MMSel = 0;
    lblMMSelected->hide();
    lblMMMon->hide();
    cmdMMSelect(0)->hide();
    cmdMMSelect(1)->hide();
    cmdok(0)->setEnabled(true);
    cmdok(1)->setEnabled(true);
    cmdok(1)->setText(QStringLiteral("&Save Changes"));
    cmdSpell->setEnabled(true);
    cmdUtils->setEnabled(true);
    cmdCancel->setEnabled(true);
    chkSpecial->setEnabled(true);
    txtSpell->setEnabled(true);
    lblSpecialText->show();
    fraMode->setVisible(!chkSpecial->isChecked());
    SetTitle(QStringLiteral("Edit Topic: ") + TopicName(), false, 18);
    LabelCount();
    // Runs the switch-off half of chkMove_Action, which removes the check-box column. multimove is
    // already 0 by then.
    chkMove->setChecked(false);
    // The edit area shows the comment now at the current number, so it never writes an
    // old text over a moved comment.
    qormod::SPWhich = qBound(1, qormod::SPWhich, qormod::TotalComments);
    SelectRow(qormod::SPWhich - 1);
    LoadEditArea(qormod::SPWhich);
}

// ---- The edit area

void frmCB3::txtSpell_GotFocus()
{
    txtSpell->setStyleSheet(PaleYellow);
    // During a spelling run the edit area shows a notice, not a comment, so it is not made the
    // active one.
    if (cmdSpell->isEnabled()) {
        WhichActive = false;
        lblSpell->setText(QString::number(qormod::SPWhich));
    }
}

void frmCB3::txtSpell_TextChange()
{
    // Text put in by code and the spelling notice are not edits by the user.
    if (loading || filling || !cmdSpell->isEnabled())
        return;
    const QString text = EditText();
    if (text.size() > topicfile::MaxCommentLength) {
        // Typing, pasting and inserts are all held to the longest comment.
        platform::MsgBox(topicfile::TooLongMessage());
        // What is cut is the end of the comment, even if the extra text was typed or pasted in the
        // middle.
        const QString cut = text.left(topicfile::MaxCommentLength);
        loading = true;
        txtSpell->setPlainText(cut);
        loading = false;
        txtSpell->moveCursor(QTextCursor::End);
        if (qormod::SPWhich >= 1 && qormod::SPWhich <= qormod::TotalComments) {
            SetCell(qormod::SPWhich - 1, cut);
            SetComment(qormod::SPWhich, cut);
        }
        return;
    }
    // Stores the text of the list cell. Typed characters reach the cell when the key is released,
    // in txtSpell_KeyUp.
    if (qormod::SPWhich >= 1 && qormod::SPWhich <= qormod::TotalComments)
        SetComment(qormod::SPWhich, Cell(qormod::SPWhich - 1));
}

void frmCB3::txtSpell_LostFocus()
{
    // Saved before the text may be replaced below, since setPlainText puts the caret back to the
    // start. lstSpecial_Change inserts at this position.
    CursLoc = txtSpell->textCursor().selectionStart();
    const QString text = EditText();
    if (text != txtSpell->toPlainText()) {
        loading = true;
        txtSpell->setPlainText(text);
        loading = false;
    }
    const bool current = qormod::SPWhich >= 1 && qormod::SPWhich <= qormod::TotalComments;
    if (cmdSpell->isEnabled()) {
        // With no row selected, as after a spelling run, the edit area does not belong to a
        // comment. Storing its empty text would wipe comment SPWhich.
        if (SelectedRow() < 0)
            return;
        if (current) {
            SetCell(qormod::SPWhich - 1, text);
            const QString cell = Cell(qormod::SPWhich - 1);
            if (cell.contains(QStringLiteral("[i]")) || cell.contains(QStringLiteral("[b]")))
                SetCell(qormod::SPWhich - 1, platform::LTrim(cell));
        }
    }
    if (current)
        SetComment(qormod::SPWhich, text);
    txtSpell->setStyleSheet(WindowColour);
}

void frmCB3::txtSpell_KeyUp(const QString& key)
{
    if (key == QChar(13) || key == QChar(3)) {
        // The key itself never reaches the text, so the caret belongs at the very end:
        // one character short of it, typing would land inside the comment's last word.
        txtSpell->moveCursor(QTextCursor::End);
        return;
    }
    if (closing || !txtSpell->isEnabled())
        return;
    // The first character typed into an empty topic makes its first comment, and only then is
    // there a row to update.
    if (qormod::TotalComments == 0)
        Commit();
    if (qormod::SPWhich < 1 || qormod::SPWhich > qormod::TotalComments)
        return;
    // The list follows the typing: at each key release the text goes to the cell and from there to
    // the comment.
    SetCell(qormod::SPWhich - 1, EditText());
    SetComment(qormod::SPWhich, Cell(qormod::SPWhich - 1));
    if (qormod::T(qormod::SPWhich).size() > topicfile::MaxCommentLength) {
        platform::MsgBox(topicfile::TooLongMessage());
        const QString cut = qormod::T(qormod::SPWhich).left(topicfile::MaxCommentLength);
        qormod::T(qormod::SPWhich) = cut;
        SetCell(qormod::SPWhich - 1, cut);
        loading = true;
        txtSpell->setPlainText(cut);
        loading = false;
        txtSpell->moveCursor(QTextCursor::End);
    }
}

bool frmCB3::txtSpell_MagicSpellerTA_KeyDown(const QString& key, bool shift)
{
    // A true result keeps the key from the edit area. The character codes are 27 for Escape, 13
    // for Return and 3 for the keypad's Enter.
    if (key == QChar(27)) {
        cmdCancel_Action();
        return true;
    }
    if (key == QChar(13) || key == QChar(3)) {
        // The text is stored first, because Step changes SPWhich and the edit area is then loaded
        // with another comment.
        Commit();
        commentlines::Step(shift);
        if (qormod::SPWhich >= 1) {
            SelectRow(qormod::SPWhich - 1);
            LoadEditArea(qormod::SPWhich);
        }
        return true;
    }
    if (key == platform::FunctionKey(4) || key == platform::FunctionKey(9)) {
        Commit();
        lstComments->setFocus();
        return true;
    }
    if (key == platform::FunctionKey(5)) {
        // No Commit here, unlike the keys around it: the line is about to go, so its latest text
        // is not needed.
        DeleteLine();
        return true;
    }
    if (key == platform::FunctionKey(7)) {
        // RefreshLines loads a different line into the edit area, so text not yet stored would be
        // lost without this.
        Commit();
        AppendLine();
        return true;
    }
    if (key == platform::FunctionKey(8)) {
        Commit();
        InsertLine();
        return true;
    }
    return false;
}

// ---- The comment list

bool frmCB3::lstComments_CellClick(int row, int column, bool shift)
{
    try {
        if (row < 0)
            return false;
        // In the put-back stage the number column takes clicks as the check-box column does,
        // as its instruction says.
        const bool modeCell = column == 0 || (column == 1 && multimove == 2);
        // A click on the comment text makes that comment current, whatever the mode.
        if (!modeCell) {
            LoadEditArea(row + 1);
            return false;
        }
        // Ticks in the delete mode are handled by ListPress after this returns, so nothing is
        // picked for a move here.
        if (deletemode > 0 || RowTicked(row))
            return false;
        if (multimove == 1) {
            // Row 0 is comment 1. Multi1, Multi2 and Multi3 take the clicked place from this
            // field.
            MMindex = row + 1;
            cmdok(1)->setText(QStringLiteral("&Save Changes"));
            cmdok(1)->setEnabled(false);
            cmdMMSelect(0)->setEnabled(true);
            Multi1();
        } else if (multimove == 2) {
            MMindex = row + 1;
            if (shift && ShiftOn) {
                Multi3();
            } else {
                Multi2();
                // Once one comment has been put back alone, Shift no longer inserts them all,
                // since Multi3 starts from the first slot and would put that comment in twice.
                ShiftOn = false;
            }
        }
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": lstComments"), e);
    }
    return false;
}

void frmCB3::lstComments_CellAction(int row, int column)
{
    try {
        if (row < 0)
            return;
        SelectRow(row);
        // The ticked row becomes the current comment and is shown, so the edit area never
        // writes one comment's text over another.
        LoadEditArea(row + 1);
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": lstComments"), e);
    }
}

void frmCB3::lstComments_DoubleClick()
{
    if (SelectedRow() < 0)
        return;
    // The first press of the double click has already loaded the comment through ListPress, so
    // only the caret and the focus move.
    txtSpell->moveCursor(QTextCursor::End);
    txtSpell->setFocus();
}

bool frmCB3::lstComments_MouseDown(bool contextual)
{
    if (contextual) {
        if (QAction* edit = EditMenu(); edit && edit->menu())
            edit->menu()->popup(QCursor::pos());
    }
    return false;
}

bool frmCB3::lstComments_KeyDown(const QString& key)
{
    try {
        if (key == platform::FunctionKey(4) || key == platform::FunctionKey(9)) {
            txtSpell->setFocus();
            return true;
        }
        if (key == QChar(27)) {
            cmdCancel_Action();
            return true;
        }
        const int rows = lstComments->topLevelItemCount();
        // 31 is the down arrow and 30 the up arrow. On the last of five rows, min(5, 4) stays on
        // row 4; with nothing selected, either key goes to row 0. An empty list gives -1 for down,
        // which SelectRow ignores.
        if (key == QChar(31))
            SelectRow(qMin(SelectedRow() + 1, rows - 1));
        else if (key == QChar(30))
            SelectRow(qMax(SelectedRow() - 1, 0));
        if (key == QChar(9)) {
            // With the edit area off (multi-move), Tab goes on to the next control rather than
            // staying in the list.
            if (!txtSpell->isEnabled()) {
                focusNextChild();
                return true;
            }
            txtSpell->setFocus();
            txtSpell->moveCursor(QTextCursor::End);
            return true;
        }
        // The line keys need no Commit here: the edit area stored its text when it lost the focus
        // to the list.
        if (key == platform::FunctionKey(5)) {
            DeleteLine();
            return true;
        }
        if (key == platform::FunctionKey(8)) {
            InsertLine();
            return true;
        }
        if (key == platform::FunctionKey(7)) {
            AppendLine();
            return true;
        }
        const int sel = SelectedRow();
        // The arrows and other keys end up here, so the edit area shows the selected comment.
        // During a move it is switched off and left as it is.
        if (sel >= 0 && txtSpell->isEnabled()) {
            qormod::SPWhich = sel + 1;
            loading = true;
            txtSpell->setPlainText(Cell(sel));
            loading = false;
            lblSpell->setText(QString::number(qormod::SPWhich));
        }
        return true;
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": lstComments"), e);
        return false;
    }
}

bool frmCB3::ListPress(QMouseEvent& mouse)
{
    const QPoint pos = mouse.position().toPoint();
    // Handled before the row is looked up, so the Edit menu also opens over the empty part of the
    // list.
    if (mouse.button() == Qt::RightButton)
        return lstComments_MouseDown(true);
    QTreeWidgetItem* item = lstComments->itemAt(pos);
    const int row = item ? lstComments->indexOfTopLevelItem(item) : -1;
    const int column = lstComments->columnAt(pos.x());
    if (row < 0)
        return false;
    const bool modeCell = column == 0 || (column == 1 && multimove == 2);
    if (mouse.type() == QEvent::MouseButtonDblClick && !modeCell)
        return false; // the list raises DoubleClick
    // This can rebuild the list, so the item found above must not be used afterwards, and the row
    // is checked against the count again below.
    lstComments_CellClick(row, column, mouse.modifiers() & Qt::ShiftModifier);
    // Outside the modes, and on the comment text, the press goes on to the tree, which selects the
    // row as usual.
    if (!modeCell || (deletemode == 0 && multimove == 0))
        return false;
    // The check-box cells are served here: a tick flips only in the delete mode, and a move
    // step never leaves a tick behind.
    if (deletemode > 0 && row < lstComments->topLevelItemCount()) {
        SelectRow(row);
        SetTick(row, !RowTicked(row));
        // Called by hand because SetTick hides its change from the itemChanged handler.
        lstComments_CellAction(row, 0);
    }
    // The tree did not get this press, so its release is held back too.
    swallowRelease = true;
    return true;
}

// ---- The Edit menu

QAction* frmCB3::EditMenu() const { return MenuBar2::instance().Find(QStringLiteral("EditMenu")); }
// Each entry is looked up by name in the shared menu bar on every call, so no pointer to an action
// is kept in this window.
QAction* frmCB3::EditUndo() const { return MenuBar2::instance().Find(QStringLiteral("EditUndo")); }
QAction* frmCB3::EditCut() const { return MenuBar2::instance().Find(QStringLiteral("EditCut")); }
QAction* frmCB3::EditCopy() const { return MenuBar2::instance().Find(QStringLiteral("EditCopy")); }
QAction* frmCB3::EditPaste() const { return MenuBar2::instance().Find(QStringLiteral("EditPaste")); }
QAction* frmCB3::EditClear() const { return MenuBar2::instance().Find(QStringLiteral("EditClear")); }
QAction* frmCB3::EditSelectAll() const { return MenuBar2::instance().Find(QStringLiteral("EditSelectAll")); }
