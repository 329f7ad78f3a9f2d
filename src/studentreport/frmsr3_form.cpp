// The chooser's form: controls, places, anchors and event wiring; closing.
#include "app/menubars.h"
#include "platform/anchors.h"
#include "platform/colours.h"
#include "platform/designfont.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/window.h"
#include "shared/qormod.h"
#include "studentreport/frmsr3.h"
#include "grades/frmgrades.h"
#include "text/frmmagicspellerta.h"
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <QVBoxLayout>

using namespace platform;

namespace {


QLabel* Label(QWidget* parent, const QString& text, int left, int top, int width, int height, int size,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(left, top, width, height);
    l->setFont(Helvetica(size));
    l->setAlignment(align);
    return l;
}

// The filled rectangle behind the go-to box, with its bevelled border.
class Rect : public QWidget {
public:
    explicit Rect(QWidget* parent) : QWidget(parent)
    {
        // Its label is read on its own ground, whatever the desktop's palette.
        QPalette p = palette();
        p.setColor(QPalette::WindowText, platform::TextOn(Ground));
        setPalette(p);
    }

protected:
    inline static const QColor Ground{0xDB, 0xDB, 0xDB};

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Ground);
        p.setPen(QColor(0xEE, 0xEE, 0xEE));
        p.drawLine(0, 0, width() - 1, 0);
        p.drawLine(0, 0, 0, height() - 1);
        p.setPen(QColor(0x44, 0x44, 0x44));
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
};

// Thin dotted lines between the list's columns, drawn over the standard cells so that the
// selection keeps its look.
class GridLines : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(p, option, index);
        if (index.column() == index.model()->columnCount() - 1)
            return;
        p->save();
        p->setPen(QPen(QColor(0x99, 0x99, 0x99), 1, Qt::DotLine));
        p->drawLine(option.rect.topRight(), option.rect.bottomRight());
        p->restore();
    }
};

// An Alt+letter that reaches a field is no key of the window (a button's or a menu's would
// have taken it): it types nothing, and a sound tells the teacher.
bool StrayAltKey(const QKeyEvent& e)
{
    const Qt::KeyboardModifiers mods = e.modifiers();
    if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier)) || e.text().isEmpty()
        || !e.text().at(0).isPrint())
        return false;
    QApplication::beep();
    return true;
}

} // namespace

frmSR3::frmSR3()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    // No close button: only OK and Cancel close the chooser.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    resize(733, 560);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    CreateControls();
    MenuBar2::instance().Install(*this);
    AnchorControls();
}

frmSR3::~frmSR3() = default;

void frmSR3::CreateControls()
{
    lblTopic = Label(this, QStringLiteral("Label:"), 10, 4, 713, 26, 18, Qt::AlignCenter);
    lblTopic->setWordWrap(true);
    lblName = Label(this, QStringLiteral("Label:"), 10, 32, 400, 18, 12);
    lblClass = Label(this, QStringLiteral("Label:"), 420, 32, 303, 18, 12, Qt::AlignRight | Qt::AlignVCenter);

    TabPanel1 = new QTabWidget(this);
    TabPanel1->setGeometry(10, 54, 713, 262);
    TabPanel1->setFont(Helvetica(12));
    fracomments = new QGroupBox(TabPanel1);
    TabPanel1->addTab(fracomments, QStringLiteral("Current Term"));
    auto* commentsLayout = new QVBoxLayout(fracomments);
    commentsLayout->setContentsMargins(6, 2, 6, 6);
    lblcomments = new QLabel(QStringLiteral("Label:"), fracomments);
    lblcomments->setFont(Helvetica(10));
    commentsLayout->addWidget(lblcomments);
    lstComments = new QTreeWidget(fracomments);
    commentsLayout->addWidget(lstComments);
    // The columns are named for a screen reader, the header being hidden.
    lstComments->setHeaderLabels({QStringLiteral("Tick"), QStringLiteral("Number"), QStringLiteral("Comment")});
    lstComments->setHeaderHidden(true);
    lstComments->setRootIsDecorated(false);
    lstComments->setSelectionMode(QAbstractItemView::SingleSelection);
    lstComments->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstComments->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstComments->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstComments->header()->setSectionResizeMode(QHeaderView::Fixed);
    lstComments->header()->setStretchLastSection(true);
    lstComments->setFont(DesignFont(QStringLiteral("System"), 12));
    lstComments->setColumnWidth(0, 20);
    {
        // The number whole, also in bold and in a wide system font.
        QFont bold = lstComments->font();
        bold.setBold(true);
        const int margin = lstComments->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lstComments) + 1;
        lstComments->setColumnWidth(1, std::max(40, QFontMetrics(bold).horizontalAdvance(QStringLiteral("0000")) + 2 * margin));
    }
    lstComments->setItemDelegate(new GridLines(lstComments));
    TellRowOnFocus(lstComments);
    for (QTextEdit** t : {&tab1text, &tab2text}) {
        *t = new QTextEdit;
        (*t)->setReadOnly(true);
        (*t)->setAcceptRichText(false);
        (*t)->setFont(Helvetica(12));
        (*t)->setStyleSheet(QStringLiteral("QTextEdit { background: #EEEEEE; color: black; }"));
        (*t)->setPlainText(QStringLiteral("              ... Previous term left blank or not available"));
    }
    TabPanel1->addTab(tab1text, QStringLiteral("Most Recent Term"));
    TabPanel1->addTab(tab2text, QStringLiteral("Prior Term"));
    SwitchTabsByKeys(TabPanel1);

    rectGOTO = new Rect(this);
    rectGOTO->setGeometry(10, 322, 150, 110);
    lblGoto = Label(rectGOTO, QStringLiteral("&Go to:"), 4, 8, 50, 22, 12, Qt::AlignRight | Qt::AlignVCenter);
    cboGoto = new QComboBox(rectGOTO);
    cboGoto->setGeometry(58, 6, 84, 26);
    cboGoto->setFont(Helvetica(12));
    cboGoto->setEditable(true);
    cboGoto->setInsertPolicy(QComboBox::NoInsert);
    cboGoto->setCompleter(nullptr);
    cboGoto->addItem(QStringLiteral("1"));
    // F5 ticks wherever the focus is: the list, this box or the edit window.
    cboGoto->setToolTip(QStringLiteral("Press F5 to check/uncheck selected comment"));
    lblGoto->setBuddy(cboGoto);
    lblGOTO2 = Label(rectGOTO, QStringLiteral("Press F5 to\ncheck/uncheck."), 8, 40, 136, 40, 11);
    lblGOTO2->setToolTip(QStringLiteral("Click or Press F5 to\ncheck/uncheck comment"));

    fraSpell = new QGroupBox(this);
    fraSpell->setGeometry(168, 318, 555, 116);
    fraSpell->setFont(Helvetica(10));
    lblSpell = Label(fraSpell, QString(), 4, 20, 36, 22, 16, Qt::AlignRight | Qt::AlignVCenter);
    txtSpell = new MagicSpellerTA(fraSpell);
    txtSpell->setGeometry(44, 18, 505, 92);
    txtSpell->setAcceptRichText(false);
    txtSpell->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    cmdClear = Bevel(this, QStringLiteral("C&lear Checks"), 10, 442, 212, 24);
    cmdSpell = Bevel(this, QStringLiteral("Check &Spelling of Selected Comments"), 10, 470, 212, 24);
    cmdReload = Bevel(this, QStringLiteral("&Refresh from CBase"), 10, 498, 212, 24);
    CMDok = Bevel(this, QStringLiteral("&OK"), 230, 446, 280, 36, 14);
    cmdCancel = Bevel(this, QStringLiteral("&Cancel"), 230, 488, 280, 36, 14);
    cmdComments(0) = Bevel(this, QStringLiteral("&Introductory Comments"), 516, 442, 212, 24);
    cmdComments(1) = Bevel(this, QStringLiteral("Closi&ng Comments"), 516, 470, 212, 24);
    cmdGrades = Bevel(this, QStringLiteral("Gr&ades"), 516, 498, 82, 24);
    cmdGrades->setEnabled(false);
    cmdView = Bevel(this, QStringLiteral("&View  this Topic"), 598, 498, 130, 24);

    const auto on = [this](QPushButton* b, void (frmSR3::*handler)()) {
        connect(b, &QPushButton::clicked, this, guarded([this, handler] { (this->*handler)(); }));
    };
    on(cmdReload, &frmSR3::cmdReload_Action);
    on(cmdView, &frmSR3::cmdView_Action);
    on(cmdSpell, &frmSR3::cmdSpell_Action);
    on(cmdCancel, &frmSR3::cmdCancel_Action);
    for (int i = 0; i <= 1; ++i)
        connect(cmdComments(i), &QPushButton::clicked, this, guarded([this, i] { cmdComments_Action(i); }));
    on(cmdClear, &frmSR3::cmdClear_Action);
    on(CMDok, &frmSR3::CMDok_Action);
    on(cmdGrades, &frmSR3::cmdGrades_Action);

    // The list: this window handles every press, so the click comes before the toggle and
    // a contextual click can tick.
    OnMouseDown(lstComments->viewport(), [this](QMouseEvent& e) {
        QTreeWidgetItem* item = lstComments->itemAt(e.position().toPoint());
        if (e.type() == QEvent::MouseButtonDblClick) {
            lstComments_DoubleClick();
            return true;
        }
        if (!item)
            return true;
        const int row = lstComments->indexOfTopLevelItem(item);
        lstComments->setCurrentItem(item);
        lstComments_CellClick(row);
        if (lstComments->columnAt(static_cast<int>(e.position().x())) == 0) {
            const bool secondary = e.button() == Qt::RightButton || (e.modifiers() & Qt::ControlModifier) ||
                                   (e.modifiers() & Qt::MetaModifier);
            lstComments_CellAction(row, secondary);
        }
        return true;
    });
    // Keys typed with Control reach the key handlers here too: they decide each key themselves.
    OnKeyDown(lstComments, [this](const QString& key) { return lstComments_KeyDown(key); }, ControlKeys::ToHandler);
    connect(lstComments, &QTreeWidget::itemChanged, this, guarded([this](QTreeWidgetItem* item, int column) {
                if (column != 2 || toggleGuard)
                    return;
                // The in-place edit of a double click is this student's wording.
                const int n = lstComments->indexOfTopLevelItem(item) + 1;
                model.SetShown(n, item->text(2));
                ShowRow(n);
            }));

    // What a screen reader says of the list and the text areas.
    lstComments->setAccessibleName(QStringLiteral("Comments"));
    txtSpell->setAccessibleName(QStringLiteral("Comment Edit Window"));
    tab1text->setAccessibleName(QStringLiteral("Most Recent Term"));
    tab2text->setAccessibleName(QStringLiteral("Prior Term"));

    connect(cboGoto, &QComboBox::currentIndexChanged, this, guarded([this] { cboGoto_Change(); }));
    connect(cboGoto, &QComboBox::editTextChanged, this, guarded([this] { cboGoto_TextChanged(); }));
    OnKeyDown(
        cboGoto, [this](const QKeyEvent& e) { return StrayAltKey(e) || cboGoto_KeyDown(KeyString(e)); },
        ControlKeys::ToHandler);
    OnKeyUp(cboGoto, [this](const QString& key) { cboGoto_KeyUp(key); });

    // Ahead of the edit area's own key step, so that the keys it takes never reach the text.
    OnKeyDown(txtSpell, [this](const QKeyEvent& e) {
        return StrayAltKey(e) || txtSpell_MagicSpellerTA_KeyDown(KeyString(e), e.modifiers() & Qt::ShiftModifier);
    });
    OnKeyUp(txtSpell, [this](const QString& key) { txtSpell_KeyUp(key); });
    OnGotFocus(txtSpell, [this] { txtSpell_GotFocus(); });
    OnLostFocus(txtSpell, [this] { txtSpell_LostFocus(); });
    connect(txtSpell, &QTextEdit::textChanged, this, guarded([this] { txtSpell_TextChange(); }));
}

void frmSR3::AnchorControls()
{
    auto* anchors = new Anchors(this);
    using A = Anchors;
    for (QWidget* c : {static_cast<QWidget*>(lblTopic), static_cast<QWidget*>(lblName),
                       static_cast<QWidget*>(TabPanel1)})
        anchors->add(c, A::Left | A::Top | A::Right);
    anchors->add(lblClass, A::Top | A::Right);
    anchors->add(rectGOTO, A::Left | A::Top);
    anchors->add(fraSpell, A::Left | A::Top | A::Right | A::Bottom);
    for (QWidget* c : {cmdClear, cmdSpell, cmdReload})
        anchors->add(c, A::Left | A::Bottom);
    for (QWidget* c : {CMDok, cmdCancel})
        anchors->add(c, A::Left | A::Right | A::Bottom);
    for (QWidget* c : {cmdComments(0), cmdComments(1), cmdGrades, cmdView})
        anchors->add(c, A::Right | A::Bottom);
    auto* spellAnchors = new Anchors(fraSpell);
    // The edit area takes the room its frame gains.
    spellAnchors->add(txtSpell, A::Left | A::Top | A::Right | A::Bottom);
    anchors->KeepUsable(this);
}

// Escape and the title bar go the way of Cancel.
void frmSR3::reject() { cmdCancel_Action(); }

void frmSR3::done(int result)
{
    Event_Close();
    QDialog::done(result);
}

void frmSR3::Event_Close()
{
    const int held = std::min(qormod::TotalComments, qormod::CK.ubound());
    for (int n = 1; n <= held; ++n)
        qormod::CK(n) = false;
}

void frmSR3::CloseChooser()
{
    CloseGradeDrawer();
    done(QDialog::Accepted);
}

void frmSR3::CloseGradeDrawer()
{
    // frmgrades, open as a drawer of this window, saves its grades as it closes.
    if (qormod::GradesOpen && !qormod::Tem)
        frmgrades::CloseIfOpen();
}
