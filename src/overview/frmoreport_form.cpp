// The overview report window's form: its controls where the design puts them, with anchors.
#include "overview/frmoreport.h"
#include "platform/anchors.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/ui.h"
#include "printing/frmreportprint.h"
#include "printing/previewpane.h"
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

// Layout comes first because it sets the 733 by 560 size that the fixed positions in
// CreateControls are drawn for. No report data is loaded here; the constructor leaves a complete
// but idle form.
frmOReport::frmOReport()
{
    Layout();
    CreateControls();
}

frmOReport::~frmOReport() = default;

void frmOReport::Layout()
{
    // Closing destroys the window and its child widgets, so it has to be created with new, and no
    // pointer to it or its controls may be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint switches off the default title bar set, so just the hints listed here
    // are asked for. A close box is not among them.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    setWindowTitle(QStringLiteral("Quorlane - Report Overview"));
    resize(733, 560);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
}

void frmOReport::CreateControls() { _CreateControls0(); }

void frmOReport::_CreateControls0()
{
    const QString helvetica = QStringLiteral("helvetica");
    const QFont plain = platform::DesignFont(helvetica, 12);
    setFont(plain);
    auto check = [this](const QString& caption, int left, int top, int width, int height) {
        auto* c = new QCheckBox(caption, this);
        c->setGeometry(left, top, width, height);
        return c;
    };
    auto label = [this](const QString& text, int left, int top, int width, int height) {
        auto* l = new QLabel(text, this);
        l->setGeometry(left, top, width, height);
        return l;
    };

    cmdLogo = platform::Bevel(this, QStringLiteral("Graphic Settings"), 152, 409, 125, 18);
    chkLogo = check(QStringLiteral("Include Graphic"), 43, 411, 108, 14);
    lstTopics = new QListWidget(this);
    lstTopics->setGeometry(43, 174, 246, 226);
    lstTopics->setSelectionMode(QAbstractItemView::SingleSelection);
    lstTopics->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chkBlanks = check(QStringLiteral("Add blank line between Topic Overviews"), 44, 109, 245, 14);
    cmdPrinter = platform::Bevel(this, QStringLiteral("Printer Settings"), 40, 480, 126, 20);
    cmdClear = platform::Bevel(this, QStringLiteral("Clear All"), 165, 480, 125, 20);
    // cmdPrint, cmdR and cmdbutton are assigned through, so each index used here must be filled
    // before the tab order, anchors and connections below read it.
    cmdPrint(4) = platform::Bevel(this, QStringLiteral("Print Report Overview"), 40, 435, 250, 20);
    cmdExit = platform::Bevel(this, QStringLiteral("Exit"), 40, 506, 250, 20);
    chkHeader = check(QStringLiteral("Include Overview Heading"), 44, 86, 174, 15);
    cmdR(1) = platform::Bevel(this, QStringLiteral("Save Overview"), 167, 59, 125, 20);
    cmdR(0) = platform::Bevel(this, QStringLiteral("Get Overview"), 43, 59, 125, 20);
    lblTopicName = label(QStringLiteral("Click a topic to add it to the Overview:\n(Shift-click to begin a new page)"), 43,
                         141, 263, 31);
    lblTopicName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPath = label(QStringLiteral("Label:"), 330, 3, 252, 18);
    lblTitle = label(QStringLiteral("Report  Overview"), 47, 35, 242, 24);
    lblTitle->setFont(platform::DesignFont(helvetica, 16, true));
    lblTitle->setAlignment(Qt::AlignCenter);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(39, 463, 250, 12);
    // The values 0 to 4 give four steps. The explicit hide below matters: showing the window would
    // otherwise show the bar too, as Qt shows the children that were not hidden on purpose.
    ProgressBar1->setRange(0, 4);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    RectPagelbl = new BevelRect(this, QColor(204, 204, 204), QColor(119, 119, 119), QColor(238, 238, 238));
    RectPagelbl->setGeometry(414, 528, 72, 22);
    // The label is a child of RectPagelbl, so its place is relative: 422 - 414 = 8 across and 533
    // - 528 = 5 down. It moves with its parent and needs no anchor of its own.
    lblpageno = new QLabel(QStringLiteral("Label:"), RectPagelbl);
    lblpageno->setGeometry(422 - 414, 533 - 528, 57, 17);
    for (int i = 0; i <= 1; ++i) {
        cmdbutton(i) =
            platform::Bevel(this, i == 0 ? QStringLiteral("<") : QStringLiteral(">"), 493 + 30 * i, 532, 30, 20);
        cmdbutton(i)->setFont(platform::DesignFont(helvetica, 14));
    }

    printing::PreviewRules rules;
    rules.hoverCursor = Qt::PointingHandCursor;
    rules.dragCursor = Qt::PointingHandCursor;
    // The pane is owned by the unique_ptr, while the four pointers copied next are borrowed from
    // it. They have to be taken before the anchors below are given them.
    pane = std::make_unique<printing::PreviewPane>(this, rules);
    Canvas1 = pane->canvas;
    vScroll = pane->vScroll;
    hScroll = pane->hScroll;
    Placard1 = pane->placard;
    pane->Place({QRect(376, 20, 326, 488), QRect(703, 20, 16, 490), QRect(376, 510, 328, 16), QRect(703, 510, 16, 16)});

    const QString system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    txtscale = new QLineEdit(QStringLiteral("1"), this);
    txtscale->setGeometry(668, 530, 30, 22);
    txtscale->setReadOnly(true);
    txtscale->setFont(platform::DesignFont(system, 12));
    StaticText1 = label(QStringLiteral("Scale"), 625, 531, 42, 21);
    StaticText1->setFont(platform::DesignFont(system, 12));
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    UpDownArrows1 = new printing::ZoomArrows(this, QRect(698, 530, 13, 23));

    // Tab reaches every button, in reading order; a click leaves the focus where it was. A screen
    // reader names the list, the scale and the page buttons.
    QWidget* previous = cmdR(0);
    // Each setTabOrder call links one pair, so the order of this list is the Tab order, beginning
    // with cmdR(0) to cmdR(1). A new control has to be put in at its place here.
    for (QWidget* next : std::initializer_list<QWidget*>{cmdR(1), chkHeader, chkBlanks, lstTopics, chkLogo, cmdLogo,
                                                         cmdPrint(4), cmdPrinter, cmdClear, cmdExit, cmdbutton(0),
                                                         cmdbutton(1), txtscale}) {
        // A check box, list or line edit is no QPushButton, so the cast gives null and its own
        // focus policy stays. cmdR(0) starts the chain outside the list and gets its policy after
        // the loop.
        if (auto* button = qobject_cast<QPushButton*>(next))
            button->setFocusPolicy(Qt::TabFocus);
        setTabOrder(previous, next);
        previous = next;
    }
    cmdR(0)->setFocusPolicy(Qt::TabFocus);
    lstTopics->setAccessibleName(QStringLiteral("Topics"));
    StaticText1->setBuddy(txtscale);
    cmdbutton(0)->setAccessibleName(QStringLiteral("Previous page"));
    cmdbutton(1)->setAccessibleName(QStringLiteral("Next page"));

    using A = platform::Anchors;
    auto* anchors = new A(this);
    // The list takes the height the window gains and the rows below it follow the bottom edge.
    // With 100 more pixels its lower end goes from 400 to 500 and chkLogo from 411 to 511, so the
    // gap stays 11; tying just one of them to the bottom would make them overlap or drift apart.
    anchors->add(lstTopics, A::Left | A::Top | A::Bottom);
    for (QWidget* w : std::initializer_list<QWidget*>{chkLogo, cmdLogo, cmdPrint(4), ProgressBar1, cmdPrinter, cmdClear,
                                                      cmdExit, RectPagelbl, cmdbutton(0), cmdbutton(1)})
        anchors->add(w, A::Left | A::Bottom);
    anchors->add(Canvas1, A::Left | A::Top | A::Right | A::Bottom);
    anchors->add(vScroll, A::Top | A::Right | A::Bottom);
    anchors->add(hScroll, A::Left | A::Right | A::Bottom);
    for (QWidget* w : std::initializer_list<QWidget*>{Placard1, StaticText1, txtscale, UpDownArrows1})
        anchors->add(w, A::Right | A::Bottom);
    anchors->KeepUsable(this);

    using platform::guarded;
    // Passing this as the context object makes Qt drop the connection when the window is
    // destroyed, so the captured pointer is not used afterwards.
    connect(cmdLogo, &QPushButton::clicked, this, guarded([this] { cmdLogo_Action(); }));
    // toggled also fires when code calls setChecked with a new value, so chkLogo_Action runs then
    // too, not just on a click.
    connect(chkLogo, &QCheckBox::toggled, this, guarded([this] { chkLogo_Action(); }));
    platform::BrowseThenOpen(lstTopics, platform::RowOpens::OnSelectionChange, [this] { lstTopics_Change(); });
    connect(chkBlanks, &QCheckBox::toggled, this, guarded([this] { chkBlanks_Action(); }));
    connect(cmdPrinter, &QPushButton::clicked, this, guarded([this] { cmdPrinter_Action(); }));
    connect(cmdClear, &QPushButton::clicked, this, guarded([this] { cmdClear_Action(); }));
    for (int i = 0; i <= 1; ++i) {
        // i is captured by value because the lambda runs long after the loop variable is gone.
        connect(cmdbutton(i), &QPushButton::clicked, this, guarded([this, i] { cmdbutton_Action(i); }));
        connect(cmdR(i), &QPushButton::clicked, this, guarded([this, i] { cmdR_Action(i); }));
    }
    connect(cmdPrint(4), &QPushButton::clicked, this, guarded([this] { cmdPrint_Action(); }));
    connect(cmdExit, &QPushButton::clicked, this, guarded([this] { cmdExit_Action(); }));
    connect(chkHeader, &QCheckBox::toggled, this, guarded([this] { chkHeader_Action(); }));
    connect(UpDownArrows1->up, &QToolButton::clicked, this, guarded([this] { UpDownArrows1_Up(); }));
    connect(UpDownArrows1->down, &QToolButton::clicked, this, guarded([this] { UpDownArrows1_Down(); }));
    platform::OnWindowKeyDown(this, platform::WindowKeys::Escape);
}
