/*
 * Leads the teacher from a path to a comment base, a topic and its comments, each choice filling
 * the next list through the one Transfer object and taking back what hung on the former choice.
 * Event_Open must run once after construction: it reads the mode from qormod::anon, fills the path
 * box and shows the controls of that mode. The mode decides whether the comments are only shown
 * above an Add/Get button or can be clicked together into an editable text. The outcome goes back
 * through qormod::anon and qormod::anons, and the ways out meet in Close.
 */
#include "text/frmsrtocb.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

QPushButton* button(QWidget* parent, const QString& caption, const QRect& r)
{
    auto* b = new QPushButton(caption, parent);
    // A push button in a dialog is an auto-default one unless told otherwise, and Enter pressed in
    // a list or box could then press it.
    b->setAutoDefault(false);
    b->setGeometry(r);
    return b;
}

// A button whose caption wraps over its lines, as a long comment needs; a caption longer
// than the button keeps its start in sight.
class WrappingButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // The style draws the frame only. With the text left in, it would paint the caption on one
        // line beneath the wrapped one.
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        const QRect area = rect().adjusted(8, 4, -8, -4);
        int flags = Qt::AlignHCenter | Qt::TextWordWrap;
        // Measures the caption as wrapped to the width inside the margins. The 627 by 68 Add/Get
        // button leaves 611 by 60, so a caption that wraps to more than 60 in height is drawn from
        // the top. Centred, it would lose its first lines as well as its last.
        const bool overflows = fontMetrics().boundingRect(area, flags, text()).height() > area.height();
        flags |= overflows ? Qt::AlignTop : Qt::AlignVCenter;
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(area, flags, text());
    }
};

// A control inside a group box is placed by window coordinates.
QRect inside(const QGroupBox* box, int left, int top, int width, int height)
{
    // The box must have its geometry before this is called. The list meant for 10, 194 in the
    // window lands at 7, 18 in a box that stands at 3, 176.
    return QRect(left - box->x(), top - box->y(), width, height);
}

} // namespace

// Builds the controls of both modes, since the mode is not known until Event_Open. The signals are
// connected last, when the controls their handlers touch exist.
frmSRtoCB::frmSRtoCB()
{
    setWindowTitle(QStringLiteral("Quorlane4"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(647, 493);
    setFont(platform::DesignFont(QStringLiteral("Helvetica"), 12));

    fraMultipleAdd = new QGroupBox(
        QStringLiteral("Click comments in order. You may edit selected comments in edit box below."), this);
    fraMultipleAdd->setGeometry(3, 176, 642, 224);
    fraMultipleAdd->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 10));
    // This box and fraAddGet cover much the same part of the window, so only one of them may show.
    // The window starts with fraAddGet, and Event_Open swaps them for mode 3.
    fraMultipleAdd->hide();
    lstMultiple = new QListWidget(fraMultipleAdd);
    lstMultiple->setGeometry(inside(fraMultipleAdd, 10, 194, 627, 198));
    lstMultiple->setFont(font());
    lstMultiple->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstMultiple->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdClearAddmode3 = button(this, QStringLiteral("Clear"), QRect(584, 401, 55, 23));
    cmdClearAddmode3->hide();
    cmdAddMode3 = button(this, QStringLiteral("Add text"), QRect(584, 427, 55, 51));
    cmdAddMode3->hide();
    txtAddmode3 = new QPlainTextEdit(this);
    txtAddmode3->setGeometry(14, 401, 559, 77);
    txtAddmode3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtAddmode3->hide();
    cboDir = new QComboBox(this);
    cboDir->setGeometry(97, 33, 341, 22);
    lstFCB = new QListWidget(this);
    lstFCB->setGeometry(11, 93, 233, 78);
    cmdExit = button(this, QStringLiteral("Exit"), QRect(541, 123, 98, 42));
    fraAddGet = new QGroupBox(this);
    fraAddGet->setGeometry(3, 181, 642, 308);
    // The caption later carries the comment to be added, which can need several lines, hence the
    // wrapping kind of button.
    cmdAddGet = new WrappingButton(QStringLiteral("Add/Get"), fraAddGet);
    cmdAddGet->setAutoDefault(false);
    cmdAddGet->setGeometry(inside(fraAddGet, 11, 410, 627, 68));
    lstComments = new QListWidget(fraAddGet);
    lstComments->setGeometry(inside(fraAddGet, 10, 199, 627, 198));
    lstComments->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstFTop = new QListWidget(this);
    lstFTop->setGeometry(258, 93, 263, 78);
    // Tab in reading order: the path, the two lists and Exit beside them, the comments (one
    // list or the other), then what stands under them.
    platform::TabOrder({cboDir, lstFCB, lstFTop, cmdExit, lstComments, lstMultiple, cmdAddGet, txtAddmode3,
                        cmdClearAddmode3, cmdAddMode3});
    Label1(2) = new QLabel(QStringLiteral("1. Select path:"), this);
    Label1(2)->setGeometry(7, 37, 83, 15);
    Label1(2)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTitle = new QLabel(QStringLiteral("Add/Get"), this);
    lblTitle->setGeometry(15, 3, 627, 23);
    Label1(1) = new QLabel(QStringLiteral("3. Select Topic/Subject"), this);
    Label1(1)->setGeometry(258, 71, 229, 19);
    Label1(0) = new QLabel(QStringLiteral("2. Select Comment Base"), this);
    Label1(0)->setGeometry(11, 71, 229, 19);
    // A screen reader names the path box by its label, the lists and the edit box by what they
    // hold. Tab leaves the edit box: a comment holds no tab.
    Label1(2)->setBuddy(cboDir);
    // A screen reader hears each drop-down box's value with its label.
    platform::SpeakValues(this);
    lstFCB->setAccessibleName(QStringLiteral("Comment Bases"));
    lstFTop->setAccessibleName(QStringLiteral("Topics"));
    lstComments->setAccessibleName(QStringLiteral("Comments"));
    lstMultiple->setAccessibleName(QStringLiteral("Comments"));
    txtAddmode3->setAccessibleName(QStringLiteral("Selected comments"));
    txtAddmode3->setTabChangesFocus(true);

    platform::BrowseThenOpen(lstMultiple, platform::RowOpens::OnSelectionChange, [this] { lstMultiple_Change(); });
    connect(cmdClearAddmode3, &QPushButton::clicked, this, platform::guarded([this] { cmdClearAddmode3_Action(); }));
    connect(cmdAddMode3, &QPushButton::clicked, this, platform::guarded([this] { cmdAddMode3_Action(); }));
    connect(cboDir, &QComboBox::currentIndexChanged, this, platform::guarded([this] { cboDir_Change(); }));
    connect(lstFCB, &QListWidget::itemSelectionChanged, this, platform::guarded([this] { lstFCB_Change(); }));
    connect(cmdExit, &QPushButton::clicked, this, platform::guarded([this] { cmdExit_Action(); }));
    connect(cmdAddGet, &QPushButton::clicked, this, platform::guarded([this] { cmdAddGet_Action(); }));
    connect(lstFTop, &QListWidget::itemSelectionChanged, this, platform::guarded([this] { lstFTop_Change(); }));
    platform::OnWindowKeyDown(this, platform::WindowKeys::Answered);
}

// Each way out ends here. QDialog::reject gives the same dialog result every time, so a caller
// learns the outcome from qormod::anon and not from that result.
void frmSRtoCB::Close()
{
    // Set before anything else, so that a reject arriving while the window closes does not start a
    // second Close.
    closing = true;
    forget(this);
    QDialog::reject();
    // Deletion waits for the event loop, because Close runs inside click handlers of buttons this
    // window owns.
    deleteLater();
}

// The close box leaves without touching the result.
void frmSRtoCB::reject()
{
    if (!closing)
        Close();
}

void frmSRtoCB::Event_Open()
{
    try {
        // Read once and kept, because anon is later overwritten with the outcome.
        AddGetMode = qormod::anon;
        if (AddGetMode == 0)
            AddText = cbtransfer::OneLine(qormod::anons);
        paths = cbtransfer::PathRows();
        {
            // The first row added to an empty combo box makes itself current and signals it. Kept
            // quiet, the box loads nothing until the single call to cboDir_Change below, which
            // also serves when the preselected row is the one already current.
            const QSignalBlocker quiet(cboDir);
            for (const cbtransfer::PathRow& row : paths)
                cboDir->addItem(row.text);
            cboDir->setCurrentIndex(cbtransfer::PreselectedRow(paths));
        }
        cboDir_Change();
        if (AddGetMode == 0) {
            lblTitle->setText(QStringLiteral("Add a comment to the comment base"));
        } else if (AddGetMode == 3) {
            lblTitle->setText(QStringLiteral("Add multiple comments from a comment base"));
            fraMultipleAdd->show();
            txtAddmode3->show();
            cmdAddMode3->show();
            cmdClearAddmode3->show();
            fraAddGet->hide();
        }
        cmdAddGet->setEnabled(false);
    } catch (const std::exception& e) {
        qormod::ShowError(QStringLiteral("Quorlane4: open"), e);
    }
}

// Starts the choice over. The lists are emptied before the path is read, so a path that fails to
// load leaves no bases of the former one on show.
void frmSRtoCB::cboDir_Change()
{
    try {
        lstFCB->clear();
        lstFTop->clear();
        lstComments->clear();
        fraAddGet->setTitle(QString());
        cmdAddGet->setEnabled(false);
        const int row = cboDir->currentIndex();
        // The index is -1 while the box is empty. Otherwise it is also the index into paths,
        // because Event_Open adds one row for each entry in the same order.
        if (row < 0 || row >= paths.size())
            return;
        platform::WaitCursor wait;
        const QSignalBlocker quiet(lstFCB);
        lstFCB->addItems(transfer.ChoosePath(paths[row].folder));
    } catch (const std::exception& e) {
        qormod::ShowError(QStringLiteral("Quorlane4: cboDir"), e);
    }
}

void frmSRtoCB::lstFCB_Change()
{
    const QList<QListWidgetItem*> chosen = lstFCB->selectedItems();
    // A selection that was merely taken away loads nothing. GetTopics relies on this test, as it
    // takes the first selected row unchecked.
    if (chosen.isEmpty())
        return;
    lstComments->clear();
    {
        // Without its signals the list can be emptied and no comment gets composed into the text
        // box by it.
        const QSignalBlocker quiet(lstMultiple);
        lstMultiple->clear();
    }
    cmdAddGet->setEnabled(false);
    GetTopics();
}

void frmSRtoCB::GetTopics()
{
    try {
        const QStringList topics = transfer.ChooseBase(lstFCB->selectedItems().first()->text());
        fraAddGet->setTitle(QString());
        const QSignalBlocker quiet(lstFTop);
        lstFTop->clear();
        lstFTop->addItems(topics);
    } catch (const std::exception& e) {
        qormod::ShowError(QStringLiteral("Quorlane4: GetTopics"), e);
    }
}

void frmSRtoCB::lstFTop_Change()
{
    // GetComments takes the first selected topic unchecked and needs this test before it.
    if (lstFTop->selectedItems().isEmpty())
        return;
    cmdAddGet->setEnabled(false);
    GetComments();
}

void frmSRtoCB::GetComments()
{
    try {
        lstComments->clear();
        {
            const QSignalBlocker quiet(lstMultiple);
            lstMultiple->clear();
        }
        platform::WaitCursor wait;
        // When the topic cannot be chosen, both comment lists stay empty and Add/Get stays
        // disabled.
        if (!transfer.ChooseTopic(lstFTop->selectedItems().first()->text()))
            return;
        const QSignalBlocker quiet(lstMultiple);
        const QStringList& comments = transfer.Comments();
        // Rows count from 1, so the topic's first comment is row 1. This list is filled in both
        // modes, though only mode 3 shows it.
        for (int i = 0; i < comments.size(); ++i)
            lstMultiple->addItem(cbtransfer::Row(i + 1, comments[i]));
        fraAddGet->setTitle(transfer.TopicCaption());
        if (AddGetMode == 0) {
            // The add mode shows the topic's comments the new one will follow.
            for (int i = 0; i < comments.size(); ++i)
                lstComments->addItem(cbtransfer::Row(i + 1, comments[i]));
            cmdAddGet->setText(transfer.AddCaption(AddText));
            // This is the one place that enables Add/Get, so a click on it implies mode 0 and a
            // chosen topic. Choosing another path, base or topic disables it again until the
            // comments are loaded.
            cmdAddGet->setEnabled(true);
        }
    } catch (const std::exception& e) {
        qormod::ShowError(QStringLiteral("Quorlane4: GetComments"), e);
    }
}

// Adds the comment just picked to the text being composed. The text is taken from the edit box
// each time, so what the teacher typed there between two clicks is kept.
void frmSRtoCB::lstMultiple_Change()
{
    // Several rows can be selected at once, and the current one is the row last acted on. If that
    // row has just been deselected, nothing is added.
    const QListWidgetItem* picked = lstMultiple->currentItem();
    if (!picked || !picked->isSelected())
        return;
    txtAddmode3->setPlainText(cbtransfer::Compose(txtAddmode3->toPlainText(),
                                                  cbtransfer::RowComment(picked->text()), qormod::CommentStyle));
    // setPlainText puts the cursor back at the start, and moving it to the end brings the newest
    // comment into sight.
    txtAddmode3->moveCursor(QTextCursor::End);
}

void frmSRtoCB::cmdClearAddmode3_Action()
{
    // Clearing the selection leaves the current row where it is but unselected, so
    // lstMultiple_Change adds nothing for it. It also lets the same row be picked again.
    lstMultiple->clearSelection();
    txtAddmode3->clear();
}

// Hands over the text as it stands in the box, edits included. The 1 is set even when the box is
// empty.
void frmSRtoCB::cmdAddMode3_Action()
{
    qormod::anons = txtAddmode3->toPlainText();
    qormod::anon = 1;
    Close();
}

void frmSRtoCB::cmdAddGet_Action()
{
    try {
        // A refused add leaves the window open with anon and anons untouched, so another topic can
        // be tried.
        if (!transfer.Add(AddText))
            return;
        qormod::anons.clear();
        qormod::anon = 0;
        Close();
    } catch (const std::exception& e) {
        qormod::ShowError(QStringLiteral("Quorlane4: cmdAddGet"), e);
    }
}

// Declining the question leaves the window open and anon unchanged. In mode 0 there is nothing
// typed here to lose, so nothing is asked.
void frmSRtoCB::cmdExit_Action()
{
    // Comments composed or typed for adding are asked about before they go.
    if (AddGetMode == 3 && !txtAddmode3->toPlainText().isEmpty() && !qormod::ConfirmExitWithoutSaving(this))
        return;
    qormod::anon = 0;
    Close();
}

// Takes Escape, character 27, before the dialog's own handling would turn it into reject, which
// neither asks about composed text nor sets anon to 0.
bool frmSRtoCB::Event_KeyDown(const QString& key)
{
    if (key != QChar(27))
        return false;
    cmdExit_Action();
    return true;
}
