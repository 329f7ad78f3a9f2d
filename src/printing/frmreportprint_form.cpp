// The report print window's form: controls, geometry and lifetime.
#include "platform/colours.h"
#include "platform/designfont.h"
#include "platform/fitlabel.h"
#include "platform/guarded.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "printing/frmreportprint.h"
#include "printing/printform.h"
#include "printing/reportpages.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using platform::DesignFont;
using platform::guarded;
using printing::Bevel;
using printing::Place;

namespace {

using platform::Helvetica;

// The parent owns the box, but the position is given in the window's coordinates, even when the
// parent is a panel or a group box.
QCheckBox* Check(QWidget* parent, QWidget* window, const QString& caption, int left, int top, int width, int height)
{
    return Place(new QCheckBox(caption, parent), window, left, top, width, height);
}

// Takes window coordinates, as Check does. A caller that sets the font itself passes 0 as the
// size.
QLabel* Label(QWidget* parent, QWidget* window, const QString& text, int left, int top, int width, int height,
              int size = 12)
{
    return Place(new QLabel(text, parent), window, left, top, width, height, size);
}

} // namespace

// The style sheet reaches only the labels placed inside the panel, and the panel paints its own
// fill and edge in paintEvent.
BevelRect::BevelRect(QWidget* parent, const QColor& fill, const QColor& dark, const QColor& light)
    : QFrame(parent), fill(fill), dark(dark), light(light)
{
    // The labels on it are read on its fill, whatever the desktop's palette (a style sheet,
    // as the print windows' look is one).
    setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(platform::TextOn(fill).name()));
}

// Dark lines at the top and left and light ones at the bottom and right make the panel look
// sunken. The light pair is drawn last and so takes the two corners where the colours meet.
// QRect's right and bottom are the last pixels inside, so on a panel 160 wide the right edge is
// drawn at x = 159 and nothing falls outside.
void BevelRect::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, fill);
    p.setPen(dark);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(light);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

// The order matters: CreateControls2 sets the tab order and connects the signals for controls of
// both halves, so those of CreateControls must exist by then.
frmReportPrint::frmReportPrint()
{
    // Qt deletes the window once a close is accepted, which is why closeEvent finishes its own
    // work before accepting.
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    CreateControls2();
}

// Defined here and not in the header, where the types held by the unique_ptr members are only
// declared; destroying them needs the full types.
frmReportPrint::~frmReportPrint() = default;

void frmReportPrint::Layout()
{
    setFixedSize(733, 560);
    // There is no close box, so the usual way out is the Exit button; closeEvent still handles a
    // close that comes from elsewhere.
    setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint) & ~Qt::WindowCloseButtonHint
                   & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowContextHelpButtonHint);
    printing::UseFormLook(this);
}

// Makes the first half of the controls. Qt stacks later siblings above earlier ones, and several
// controls share the same room at the foot of the student list (the check buttons, the preview
// tick box, the student's name), so changing the order changes which one lies on top.
void frmReportPrint::CreateControls()
{
    QWidget* w = this;
    RectInfo = Place(new BevelRect(w, QColor(170, 170, 170), QColor(85, 85, 85), QColor(238, 238, 238)), w, 5, 125,
                     160, 80, 0);
    // Given in window coordinates although the panel is its parent: with the panel at 5, 125, the
    // label at 13, 126 sits 8 to the right and 1 below the panel's corner.
    lblPage = Label(RectInfo, w, QString(), 13, 126, 148, 78, 10);
    lblPage->setWordWrap(true);
    RectPagelbl = Place(new BevelRect(w, QColor(204, 204, 204), QColor(119, 119, 119), QColor(238, 238, 238)), w, 451,
                        532, 96, 22, 0);
    lblPageNo = Label(RectPagelbl, w, QStringLiteral("Label:"), 457, 536, 82, 18);
    fraGraphic = Place(new QGroupBox(QStringLiteral("Report Graphic"), w), w, 5, 221, 156, 53);
    chkLogo = Check(fraGraphic, w, QStringLiteral("Include graphic"), 22, 238, 132, 14);
    cmdLogo = Bevel(fraGraphic, w, QStringLiteral("Edit Graphic Settings"), 22, 253, 125, 18);
    // A style of larger controls cuts the caption's foot at the design's height; the frame grows
    // with the button, with room below it.
    const QSize logoFits = platform::TextFittingSize(cmdLogo);
    // The frame must grow before the button does, since the growth is taken from the button's old
    // height. If the caption needs 24 instead of 18, the frame goes from 53 to 59; after the
    // button's resize the difference would be 0.
    fraGraphic->resize(fraGraphic->width(), fraGraphic->height() + logoFits.height() - cmdLogo->height());
    cmdLogo->resize(logoFits);
    cmdSetZoom = Bevel(w, w, QStringLiteral("Set"), 694, 532, 34, 24);
    // "Set" alone says nothing of what it sets to a screen reader.
    cmdSetZoom->setAccessibleName(QStringLiteral("Set zoom"));
    // Only the last of the three confirm buttons is made here. The other two follow in
    // CreateControls2, where a loop then disables and hides all three.
    cmdConfirm(2) = Bevel(w, w, QStringLiteral("Cancel printing"), 192, 487, 156, 20);
    cmdExit = Bevel(w, w, QStringLiteral("Exit"), 5, 528, 160, 20);
    cmdbutton(4) = Bevel(w, w, QStringLiteral("Print Report"), 5, 452, 160, 24);
    // Shift+Space is the keyboard's Shift-click; a screen reader speaks the hint with the button,
    // and a teacher who reaches it by Tab sees it.
    cmdbutton(4)->setToolTip(QStringLiteral("Shift-click, or Shift+Space, to select printer or create pdf"));
    // Copied from the tool tip, so it has to follow the line that sets it.
    cmdbutton(4)->setAccessibleDescription(cmdbutton(4)->toolTip());
    platform::ShowTipOnKeyboardFocus(cmdbutton(4));
    cmdSettings = Bevel(w, w, QStringLiteral("Edit Printer Settings"), 5, 479, 160, 20);
    chkRemBlanks = Check(w, w, QStringLiteral("Remove blank lines"), 22, 350, 132, 14);
    cmdCheckClear(1) = Bevel(w, w, QStringLiteral("Clear Checks"), 268, 546, 80, 16);
    cmdCheckClear(0) = Bevel(w, w, QStringLiteral("Check All"), 189, 546, 80, 16);
    cmdbutton(0) = Bevel(w, w, QStringLiteral("<"), 551, 532, 30, 24);
    cmdbutton(1) = Bevel(w, w, QStringLiteral(">"), 581, 532, 30, 24);
    cmdbutton(0)->setAccessibleName(QStringLiteral("Previous page"));
    cmdbutton(1)->setAccessibleName(QStringLiteral("Next page"));
    chkConfirm = Check(w, w, QStringLiteral("Preview each report"), 194, 551, 137, 14);
    Frame1 = Place(new QGroupBox(QStringLiteral("Select the Report Format"), w), w, 5, 6, 160, 111);
    // Format numbers start at 1, so member 0 has no button. The tops run from 21 for format 1 to
    // 96 for format 6, in steps of 15. Sharing Frame1 as their parent makes the radio buttons
    // exclude one another. They are made without captions.
    for (int i = 6; i >= 1; --i)
        optFormat(i) = Place(new QRadioButton(Frame1), w, 8, 21 + 15 * (i - 1), 150, 14, 10);
    lblStudent = Label(w, w, QStringLiteral("Label:"), 182, 549, 159, 29, 0);
    // Sets the font that the size of 0 above left open.
    lblStudent->setFont(Helvetica(14, true));
    lblStudent->setAlignment(Qt::AlignCenter);
    lblStudent->setWordWrap(true);
    lblStudent->hide();
    lblChooseStudent = Label(w, w, QStringLiteral("Print these Student Reports:"), 190, 12, 158, 14);
}

// Makes the remaining controls, then sets up access by keyboard and screen reader, and connects
// the signals last. Values set while building, such as the ticked attendance box, therefore start
// no action.
void frmReportPrint::CreateControls2()
{
    QWidget* w = this;
    lstFiles = Place(new QTreeWidget(w), w, 189, 27, 159, 338);
    // The columns are named for a screen reader, the header being hidden.
    lstFiles->setHeaderLabels({QStringLiteral("Tick"), QStringLiteral("Student")});
    lstFiles->setColumnWidth(0, 22);
    // The two columns, 22 and 137, add up to the list's width of 159.
    lstFiles->setColumnWidth(1, 137);
    lstFiles->setHeaderHidden(true);
    lstFiles->header()->setSectionResizeMode(QHeaderView::Fixed);
    // With no root decoration and no indentation the tree looks like a flat list, and its
    // top-level rows are the students.
    lstFiles->setRootIsDecorated(false);
    lstFiles->setIndentation(0);
    lstFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstFiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstFiles->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    cmdReportFont = Bevel(w, w, QStringLiteral("Select Font"), 5, 320, 76, 20);
    cmdReportFont->hide();
    lblFont = Label(w, w, QStringLiteral("Report Text Font:"), -5, 285, 104, 14);
    lblFont->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblFont->hide();
    lblcustom = Label(w, w, QString(), 7, 20, 166, 110, 24);
    lblcustom->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblcustom->setWordWrap(true);
    SetCustomLabel(QStringLiteral("Fenmark\nCustom\nReport\nFormat"));
    lblcustom->hide();
    cmdSetup = Bevel(w, w, QStringLiteral("Page Setup"), 89, 320, 76, 20);
    cmdSetup->hide();
    Rectangle1 = Place(new BevelRect(w, QColor(204, 204, 204), QColor(119, 119, 119), QColor(238, 238, 238)), w, 5,
                       297, 160, 20, 0);
    Rectangle1->hide();
    lblFSize = Label(Rectangle1, w, QStringLiteral("size"), 132, 301, 30, 16);
    lblFSize->setAlignment(Qt::AlignCenter);
    lblFName = Label(Rectangle1, w, QStringLiteral("Font"), 12, 300, 110, 16);
    lblFName->setAlignment(Qt::AlignCenter);
    printing::PreviewRules rules;
    // The canvas widens with the zoom; only the batch preview keeps half a page.
    rules.scrollRule = [this](double s, QSize canvas) {
        // Reads batch through the captured window each time it is asked, so a value set after
        // construction still counts.
        return printing::ScrollRule(s, batch, canvas.width(), canvas.height());
    };
    pane = std::make_unique<printing::PreviewPane>(w, rules);
    // The window's own pointers name parts that belong to the pane, so they are good only as long
    // as the pane is kept.
    Canvas1 = pane->canvas;
    vScroll = pane->vScroll;
    hScroll = pane->hScroll;
    Placard1 = pane->placard;
    pane->Place(printing::HalfPageSize(395, 1008));
    // Called directly, not through Act: a widget can be painted only during its paint event, so
    // this cannot wait for a running turn to end.
    pane->onPaint = [this] { Canvas1_Paint(); };
    layoutSteps = new QTimer(this);
    // Each timeout does one layout step and the timer then rests until it is started again, so a
    // slow step cannot have others pile up behind it.
    layoutSteps->setSingleShot(true);
    connect(layoutSteps, &QTimer::timeout, this, platform::guarded([this] { Act([this] { LayoutStep(); }); }));
    cmdConfirm(1) = Bevel(w, w, QStringLiteral("Skip this report"), 192, 468, 156, 20);
    cmdConfirm(0) = Bevel(w, w, QStringLiteral("Print this report"), 192, 449, 156, 20);
    // Needs all three buttons, the Cancel one from CreateControls included. They start hidden and
    // disabled.
    for (int i = 0; i <= 2; ++i) {
        cmdConfirm(i)->setEnabled(false);
        cmdConfirm(i)->hide();
    }
    lblBreak = Label(w, w, QStringLiteral("Force pagebreak at:"), 163, 532, 114, 17);
    lblBreak->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cboBreak = Place(new QComboBox(w), w, 278, 531, 169, 20);
    chkHideGrades = Check(w, w, QStringLiteral("Hide letter grades"), 22, 367, 124, 14);
    chkHideGrades->hide();
    chkAttendance = Check(w, w, QStringLiteral("Print Attendance"), 22, 506, 166, 15);
    chkAttendance->setChecked(true);
    chkAttendance->hide();
    // The three rectangles are the field, its label and the arrows, in some order fixed by
    // MakeZoomBox; the window keeps pointers to the parts for its zoom methods.
    const printing::ZoomBox zoom =
        printing::MakeZoomBox(w, w, QRect(648, 532, 30, 24), QRect(614, 532, 39, 24), QRect(678, 533, 13, 23));
    txtscale = zoom.field;
    StaticText8 = zoom.label;
    UpDownArrows1 = zoom.arrows;

    lstFiles->setAccessibleName(QStringLiteral("Print these Student Reports"));
    // The buddy ties the label to the box, so that a screen reader can name the box by it.
    lblBreak->setBuddy(cboBreak);
    // A screen reader hears each drop-down box's value with its label.
    platform::SpeakValues(this);
    // Tab in reading order: the left column, the student list and its buttons, the page.
    platform::TabOrder({optFormat(1), optFormat(2), optFormat(3), optFormat(4), optFormat(5), optFormat(6), chkLogo,
                        cmdLogo, cmdReportFont, cmdSetup, chkRemBlanks, chkHideGrades, cmdbutton(4), cmdSettings,
                        chkAttendance, cmdExit, lstFiles, cmdConfirm(0), cmdConfirm(1), cmdConfirm(2), cboBreak,
                        cmdCheckClear(0), cmdCheckClear(1), chkConfirm, vScroll, hScroll, cmdbutton(0), cmdbutton(1),
                        txtscale, zoom.arrows->up, zoom.arrows->down, cmdSetZoom});

    // The connections share one pattern: guarded wraps the slot, and Act runs the handler as a
    // turn or lets it wait while another is under way. The toggled signal also fires when code
    // changes the box, not only on a click.
    connect(chkLogo, &QCheckBox::toggled, this, guarded([this] { Act([this] { chkLogo_Action(); }); }));
    connect(cmdLogo, &QPushButton::clicked, this, guarded([this] { Act([this] { cmdLogo_Action(); }); }));
    connect(cmdSetZoom, &QPushButton::clicked, this, guarded([this] { Act([this] { cmdSetZoom_Action(); }); }));
    for (int i = 0; i <= 2; ++i)
        connect(cmdConfirm(i), &QPushButton::clicked, this,
                guarded([this, i] { Act([this, i] { cmdConfirm_Action(i); }); }));
    // The stop flag is set outside Act on purpose. The exit itself waits for the running turn to
    // end, so a flag set inside it would come too late to shorten the run.
    connect(cmdExit, &QPushButton::clicked, this, guarded([this] {
                // A run under way stops at its next student, and the window closes after it.
                if (turns > 0)
                    batchcancel = true;
                Act([this] { cmdExit_Action(); });
            }));
    // Members 2 and 3 have no button, so the loop names its indices. The press is not wrapped in
    // Act here, because a press that stops printing has to count while the run is still going.
    for (int i : {0, 1, 4})
        connect(cmdbutton(i), &QPushButton::clicked, this, guarded([this, i] { cmdbutton_Press(i); }));
    connect(cmdSettings, &QPushButton::clicked, this, guarded([this] { Act([this] { cmdSettings_Action(); }); }));
    connect(chkRemBlanks, &QCheckBox::toggled, this, guarded([this] { Act([this] { chkRemBlanks_Action(); }); }));
    for (int i = 0; i <= 1; ++i)
        connect(cmdCheckClear(i), &QPushButton::clicked, this,
                guarded([this, i] { Act([this, i] { cmdCheckClear_Action(i); }); }));
    connect(chkConfirm, &QCheckBox::toggled, this, guarded([this] { Act([this] { chkConfirm_Action(); }); }));
    // Uses clicked, so selecting a format from code does not run the handler; only the teacher's
    // own choice does.
    for (int i = 1; i <= 6; ++i)
        connect(optFormat(i), &QRadioButton::clicked, this,
                guarded([this, i] { Act([this, i] { optFormat_Action(i); }); }));
    // The row number is worked out when the signal arrives and kept in place of the item pointer.
    // The action may wait for a turn to end, and by then the list could have been refilled and the
    // item freed.
    connect(lstFiles, &QTreeWidget::itemChanged, this, guarded([this](QTreeWidgetItem* item, int column) {
                Act([this, row = lstFiles->indexOfTopLevelItem(item), column] { lstFiles_CellAction(row, column); });
            }));
    connect(lstFiles, &QTreeWidget::itemSelectionChanged, this,
            guarded([this] { Act([this] { lstFiles_Change(); }); }));
    connect(cmdReportFont, &QPushButton::clicked, this, guarded([this] { Act([this] { cmdReportFont_Action(); }); }));
    connect(cmdSetup, &QPushButton::clicked, this, guarded([this] { Act([this] { cmdSetup_Action(); }); }));
    connect(vScroll, &QScrollBar::valueChanged, this, guarded([this] { Act([this] { vScroll_ValueChanged(); }); }));
    connect(hScroll, &QScrollBar::valueChanged, this, guarded([this] { Act([this] { hScroll_ValueChanged(); }); }));
    // Also fires when code fills the box or moves its index, so the handler must expect calls the
    // teacher did not make.
    connect(cboBreak, &QComboBox::currentIndexChanged, this, guarded([this] { Act([this] { cboBreak_Change(); }); }));
    connect(chkHideGrades, &QCheckBox::toggled, this, guarded([this] { Act([this] { chkHideGrades_Action(); }); }));
    // As with the formats, clicked leaves out changes made by code, unlike the toggled signal used
    // for the other tick boxes.
    connect(chkAttendance, &QCheckBox::clicked, this, guarded([this] { Act([this] { chkAttendance_Action(); }); }));
    connect(zoom.arrows->up, &QToolButton::clicked, this, guarded([this] { Act([this] { UpDownArrows1_Up(); }); }));
    connect(zoom.arrows->down, &QToolButton::clicked, this, guarded([this] { Act([this] { UpDownArrows1_Down(); }); }));
    // The result of Event_KeyDown is passed on, so that method decides whether a key counts as
    // handled.
    platform::OnKeyDown(this, [this](const QString& key) { return Event_KeyDown(key); });
}

// Left empty so that QDialog's default answer to Escape, ending the dialog, does not happen; a
// real close goes through closeEvent.
void frmReportPrint::reject()
{
    // Escape reaches the key handler; nothing else closes the window behind its back.
}

// Either puts the close off, while a turn is running, or carries it out.
void frmReportPrint::closeEvent(QCloseEvent* event)
{
    // Accepting now would let Qt delete the window under code still running in it. Ignoring the
    // event keeps it alive, batchcancel asks a batch run to stop, and closeWaiting remembers that
    // a close was asked for.
    if (turns > 0) {
        // Closed (the close box, the program's quit) while a turn is under way: a run stops at
        // its next student and the window closes once the turn is over.
        event->ignore();
        batchcancel = true;
        closeWaiting = true;
        return;
    }
    // The window's own closing work comes first, while everything is still in place; then the
    // window is forgotten, and only then is the event accepted, after which Qt may delete it.
    Event_Close();
    forget(this);
    event->accept();
}

// Escapes the text before turning line ends into tags; the other way round, the tags themselves
// would be escaped and shown as text. "Fenmark\nCustom" becomes "Fenmark<br>Custom", while a "<"
// in the text still appears as "<".
void frmReportPrint::SetCustomLabel(const QString& text)
{
    // The design's four 24-point lines fill 110 points; the stand-in fonts lead their lines
    // wider, so the line height is fixed.
    lblcustom->setText(QStringLiteral("<div align=\"center\" style=\"line-height: 76%\">")
                       + text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))
                       + QStringLiteral("</div>"));
}
