/*
 * Lays the comments of the open topic out as pages and either shows them as pictures in the window
 * or sends them to a printer. Topic() gathers text, font, size and paper from the shared qormod
 * state, and MakePreview() hands the result to the same MakeTopicPages() for both outputs. The
 * handlers for font, paper and zoom store the new value first and then call MakePreview(0), which
 * reads it back and replaces buffer, pages and page. Event_Open() has to run after construction,
 * because it supplies the page set-up, scale and page number that the other methods rely on.
 */
#include "commentbase/frmcb4.h"
#include "platform/ui.h"
#include "platform/anchors.h"
#include "platform/folderitem.h"
#include "platform/graphics.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/printer.h"
#include "platform/strings.h"
#include "printing/devicepages.h"
#include "printing/printform.h"
#include "printing/reportpages.h"
#include "settings/pagesetup.h"
#include "settings/profile.h"
#include "settings/qorini.h"
#include "shared/qormod.h"
#include "shared/table.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

using platform::guarded;
using platform::SameText;
using printing::Bevel;
using printing::Place;

namespace {

// The whole sheet in points, 72 to the inch, with orientation applied and margins ignored, rounded
// to whole points. Portrait Letter gives 612 by 792, landscape Letter 792 by 612.
QSize PaperPoints(const QPageLayout& setup)
{
    const QSizeF paper = setup.fullRect(QPageLayout::Point).size();
    return QSize(qRound(paper.width()), qRound(paper.height()));
}

} // namespace

frmCB4::frmCB4()
{
    // Closing the window also deletes it. Qt defers that deletion to the event loop, so a handler
    // that calls close() can still return through this object.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(700, 550);
    setMinimumSize(64, 64);
    // The title bar gains minimise and maximise buttons but loses its close button, so Exit and
    // Escape are the ways out that the window itself offers.
    setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)
                   & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    printing::UseFormLook(this);
    CreateControls();
}

frmCB4::~frmCB4() = default;

// Positions of nested controls are in window coordinates, not relative to their group box:
// fraPaperSize at (28, 240) lies inside fraSettings, which runs from x 16 to 265 and from y 158 to
// 370. Moving a box therefore means changing the numbers of its contents too.
void frmCB4::CreateControls()
{
    QWidget* w = this;
    fraSettings = Place(new QGroupBox(QStringLiteral("Printer Settings: Comment Base"), w), w, 16, 158, 249, 212, 12);
    fraPaperSize = Place(new QGroupBox(QStringLiteral("Paper Size"), fraSettings), w, 28, 240, 225, 118, 12);
    optLegal = Place(new QRadioButton(QStringLiteral("Legal"), fraPaperSize), w, 40, 296, 80, 20, 12);
    optLetter = Place(new QRadioButton(QStringLiteral("Letter"), fraPaperSize), w, 40, 268, 80, 20, 12);
    // The two buttons only display the paper; the user changes it through Page Setup. Disabling
    // them stops clicks, but setChecked() from code still works and still emits toggled.
    optLegal->setEnabled(false);
    optLetter->setEnabled(false);
    // Done before the signals are connected, so it does not run optLetter_Action() while there is
    // no page set-up to preview.
    optLetter->setChecked(true);
    cmdSetup = Bevel(fraPaperSize, w, QStringLiteral(" Page Setup"), 136, 280, 104, 24, 12);
    ChooseFont = Place(new QComboBox(fraSettings), w, 28, 204, 150, 22, 10);
    Choosesize = Place(new QComboBox(fraSettings), w, 190, 204, 60, 22, 9);
    Choosesize->addItems({QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                          QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("24")});
    lblfont = Place(new QLabel(QStringLiteral("Font:"), fraSettings), w, 28, 186, 60, 16, 10);
    StaticText1 = Place(new QLabel(QStringLiteral("Size:"), fraSettings), w, 190, 186, 50, 16, 10);
    cmdPrint = Bevel(w, w, QStringLiteral("Print"), 29, 426, 225, 24, 12);
    cmdExit = Bevel(w, w, QStringLiteral("Exit"), 29, 455, 225, 24, 12);
    lblPrintBase = Place(new QLabel(QStringLiteral("Label:"), w), w, 14, 26, 274, 88, 18);
    lblPrintBase->setAlignment(Qt::AlignCenter);
    lblPrintBase->setWordWrap(true);
    RectPagelbl = Place(new QFrame(w), w, 265, 455, 73, 25, 0);
    RectPagelbl->setStyleSheet(QStringLiteral("QFrame { background: rgb(204, 204, 204); border-top: 1px solid "
                                              "rgb(119, 119, 119); border-left: 1px solid rgb(119, 119, 119); "
                                              "border-bottom: 1px solid rgb(238, 238, 238); border-right: 1px "
                                              "solid rgb(238, 238, 238); }"));
    lblPageNo = Place(new QLabel(QStringLiteral("Label:"), RectPagelbl), w, 268, 459, 68, 17, 12);
    lblPageNo->setStyleSheet(QStringLiteral("border: none; color: black;"));
    lblPageNo->setAlignment(Qt::AlignCenter);
    cmdbutton(0) = Bevel(w, w, QStringLiteral("<"), 265, 426, 36, 24, 14);
    cmdbutton(1) = Bevel(w, w, QStringLiteral(">"), 303, 426, 36, 24, 14);
    // The pane builds the canvas, scroll bars and corner piece together; the members below are
    // shortcuts to them, needed for anchoring and for the signal connections.
    pane = std::make_unique<printing::PreviewPane>(w);
    Canvas1 = pane->canvas;
    vScroll = pane->vScroll;
    hScroll = pane->hScroll;
    Placard1 = pane->placard;
    pane->Place({QRect(345, 18, 303, 504), QRect(652, 17, 16, 506), QRect(342, 524, 309, 16),
                 QRect(652, 523, 16, 16)});
    const printing::ZoomBox zoom =
        printing::MakeZoomBox(w, w, QRect(293, 400, 30, 22), QRect(252, 400, 39, 22), QRect(325, 400, 13, 23));
    txtscale = zoom.field;
    StaticText8 = zoom.label;
    StaticText8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    UpDownArrows1 = zoom.arrows;

    // Tab reaches every button; a click leaves the focus where it was. A screen reader names the
    // font boxes by their labels and the page buttons by what they do.
    for (QPushButton* button : {cmdSetup, cmdPrint, cmdExit, cmdbutton(0), cmdbutton(1)})
        button->setFocusPolicy(Qt::TabFocus);
    lblfont->setBuddy(ChooseFont);
    StaticText1->setBuddy(Choosesize);
    // A screen reader hears each drop-down box's value with its label.
    platform::SpeakValues(this);
    cmdbutton(0)->setAccessibleName(QStringLiteral("Previous page"));
    cmdbutton(1)->setAccessibleName(QStringLiteral("Next page"));

    // The preview grows with the window; the buttons below it keep to the bottom left.
    using A = platform::Anchors;
    anchors = new A(w);
    for (QWidget* c : std::initializer_list<QWidget*>{fraSettings, lblPrintBase})
        anchors->add(c, A::Top | A::Left);
    for (QWidget* c : std::initializer_list<QWidget*>{cmdPrint, cmdExit, RectPagelbl, cmdbutton(0), cmdbutton(1),
                                                      txtscale, StaticText8, UpDownArrows1})
        anchors->add(c, A::Bottom | A::Left);
    anchors->add(Canvas1, A::Top | A::Left | A::Bottom | A::Right);
    anchors->add(vScroll, A::Top | A::Bottom | A::Right);
    anchors->add(hScroll, A::Left | A::Right | A::Bottom);
    anchors->add(Placard1, A::Bottom | A::Right);
    anchors->KeepUsable(this);

    // Going from Letter to Legal emits toggled twice, off from one button and on from the other.
    // Acting only on "on" stores the right word and makes one preview per change.
    connect(optLegal, &QRadioButton::toggled, this, guarded([this](bool on) {
                if (on)
                    optLegal_Action();
            }));
    connect(optLetter, &QRadioButton::toggled, this, guarded([this](bool on) {
                if (on)
                    optLetter_Action();
            }));
    connect(cmdSetup, &QPushButton::clicked, this, guarded([this] { cmdSetup_Action(); }));
    // This signal also fires when code calls setCurrentIndex(), which is why ChooseFont_Change()
    // and Choosesize_Change() check firsttime.
    connect(ChooseFont, &QComboBox::currentIndexChanged, this, guarded([this] { ChooseFont_Change(); }));
    connect(Choosesize, &QComboBox::currentIndexChanged, this, guarded([this] { Choosesize_Change(); }));
    connect(cmdPrint, &QPushButton::clicked, this, guarded([this] { cmdPrint_Action(); }));
    connect(cmdExit, &QPushButton::clicked, this, guarded([this] { cmdExit_Action(); }));
    for (int i = 0; i <= 1; ++i)
        connect(cmdbutton(i), &QPushButton::clicked, this, guarded([this, i] { cmdbutton_Action(i); }));
    connect(vScroll, &QScrollBar::valueChanged, this, guarded([this] { vScroll_ValueChanged(); }));
    connect(hScroll, &QScrollBar::valueChanged, this, guarded([this] { hScroll_ValueChanged(); }));
    connect(zoom.arrows->up, &QToolButton::clicked, this, guarded([this] { UpDownArrows1_Up(); }));
    connect(zoom.arrows->down, &QToolButton::clicked, this, guarded([this] { UpDownArrows1_Down(); }));
    pane->onPaint = [this] { Canvas1_Paint(); };
    platform::OnKeyDown(this, [this](const QString& key) { return Event_KeyDown(key); });
}

// ---- opening, settings, printing and closing

void frmCB4::Event_Open()
{
    // Filling the font and size boxes below moves their current index. While this flag is set,
    // their handlers return at once, so the stored font and size are not overwritten before they
    // have been looked up.
    firsttime = true;
    try {
        if (qormod::CBpagesetup.IsNil())
            qormod::CBpagesetup = qormod::New<QPageLayout>(qormod::DefaultPageSetup());
        page = 1;
        pages = 1;
        scale = 0.5;
        txtscale->setText(printing::ZoomText(scale));
        qormod::tbl = qormod::New<table>();
        setWindowTitle(QStringLiteral("Print Comment Base: ") + qormod::CommentBase);
        lblPrintBase->setText(QStringLiteral("Topic: ") + qormod::Stopic(qormod::SQ));
        ChooseFont->addItems(platform::FontNames());
        ChooseFont->setCurrentIndex(0);
        // Index 3 is "12" and stands unless the loop below finds the stored size in the list. A
        // stored 13 matches nothing, so the box stays at 12.
        Choosesize->setCurrentIndex(3);
        for (int i = 0; i < ChooseFont->count(); ++i)
            if (SameText(ChooseFont->itemText(i), qormod::QorProfile->FontName))
                ChooseFont->setCurrentIndex(i);
        for (int i = 0; i < Choosesize->count(); ++i)
            if (platform::Val(Choosesize->itemText(i)) == qormod::QorProfile->FontSize)
                Choosesize->setCurrentIndex(i);
        // The paper shown is the one the topic prints on; the stored word, which the report
        // window also sets, only speaks for a set-up of some other paper.
        const QString paper = qormod::PaperName(*qormod::CBpagesetup);
        // Any word other than Letter selects Legal. Letter is already checked from
        // CreateControls(), so that branch emits nothing, while the Legal branch runs
        // optLegal_Action() and makes a first preview; the call to MakePreview() further down
        // draws again with the final canvas size and font.
        if (SameText(paper.isEmpty() ? qormod::QorProfile->PaperSize : paper, QStringLiteral("Letter")))
            optLetter->setChecked(true);
        else
            optLegal->setChecked(true);
        SetPreviewSize();
        // Writes back what the boxes ended up showing, so that a stored font or size missing from
        // the lists is replaced and Topic() lays out with the values on view.
        qormod::QorProfile->FontName = ChooseFont->currentText();
        qormod::QorProfile->FontSize = static_cast<qint32>(platform::Val(Choosesize->currentText()));
        PgNo();
        MakePreview(0);
        firsttime = false;
    } catch (const std::exception&) {
        platform::MsgBox(QStringLiteral("Error generating report"));
    }
}

commentbase::TopicPrint frmCB4::Topic() const
{
    commentbase::TopicPrint o;
    o.base = qormod::CommentBase;
    o.topic = qormod::Stopic(qormod::SQ);
    o.font = qormod::QorProfile->FontName;
    // A zero or negative stored size falls back to 12 points.
    o.size = qormod::QorProfile->FontSize > 0 ? qormod::QorProfile->FontSize : 12;
    // The shared comment array counts from 1, so the last comment is T(TotalComments); with no
    // comments the list stays empty.
    for (int i = 1; i <= qormod::TotalComments; ++i)
        o.comments.append(qormod::T(i));
    const QSize paper = PaperPoints(*qormod::CBpagesetup);
    o.pageWidth = paper.width();
    o.pageHeight = paper.height();
    return o;
}

void frmCB4::optLetter_Action()
{
    qormod::QorProfile->PaperSize = QStringLiteral("Letter");
    MakePreview(0);
    PgNo();
}

void frmCB4::optLegal_Action()
{
    qormod::QorProfile->PaperSize = QStringLiteral("Legal");
    MakePreview(0);
    PgNo();
}

// Common ending of the font and size handlers, which have already stored the new value in the
// profile. The inner block ends the wait cursor before the settings are saved.
void frmCB4::SettingChanged()
{
    {
        platform::WaitCursor wait;
        MakePreview(0);
        PgNo();
    }
    qormod::QoriniSaveItems();
}

void frmCB4::ChooseFont_Change()
{
    if (firsttime)
        return;
    qormod::QorProfile->FontName = ChooseFont->currentText();
    SettingChanged();
}

void frmCB4::Choosesize_Change()
{
    if (firsttime)
        return;
    qormod::QorProfile->FontSize = static_cast<qint32>(platform::Val(Choosesize->currentText()));
    SettingChanged();
}

void frmCB4::cmdSetup_Action()
{
    if (qormod::CBpagesetup.IsNil())
        qormod::CBpagesetup = qormod::New<QPageLayout>(qormod::DefaultPageSetup());
    // A reference to the shared page set-up, so the dialog edits it in place. The copy taken next
    // is what a cancel goes back to.
    QPageLayout& setup = *qormod::CBpagesetup;
    const QPageLayout accepted = setup;
    for (;;) {
        if (!platform::PageSetupDialog(setup)) {
            // A refused paper does not stay behind a cancel.
            setup = accepted;
            break;
        }
        const QString paper = qormod::PaperName(setup);
        if (paper.isEmpty()) {
            platform::MsgBox(QStringLiteral("Unsupported page size, please select letter or legal."));
            // Opens the dialog again with the refused paper still in the set-up; the loop ends
            // only with Letter, Legal or a cancel.
            continue;
        }
        // Stored here and not left to the radio buttons: if the matching button is already
        // checked, setChecked() emits no signal and its handler does not run.
        qormod::QorProfile->PaperSize = paper;
        (paper == QStringLiteral("Letter") ? optLetter : optLegal)->setChecked(true);
        SetPreviewSize();
        // The set-up text can span several lines; swapping each line feed for ^ keeps the stored
        // value on one line.
        qormod::QorProfile->CBsetupstring = qormod::PageSetupString(setup).replace(QLatin1Char('\n'), QLatin1Char('^'));
        qormod::QorProfile->FontName = ChooseFont->currentText();
        qormod::QorProfile->FontSize = static_cast<qint32>(platform::Val(Choosesize->currentText()));
        qormod::QoriniSaveItems();
        break;
    }
    // Reached after a cancel as well, when the preview is made from the restored set-up.
    MakePreview(0);
    PgNo();
}

void frmCB4::cmdPrint_Action() { MakePreview(1); }

void frmCB4::cmdExit_Action() { close(); }

bool frmCB4::Event_KeyDown(const QString& key)
{
    if (key == QString(QChar(27)))
        close();
    return false;
}

// QDialog calls this for its own ways of dismissing the window. Sending it to close() makes them
// pass through closeEvent() like the Exit button.
void frmCB4::reject() { close(); }

// The event is accepted here and not passed to QDialog::closeEvent(), which would call reject()
// and so close() again. Event_Close() and forget() come first, while the window is still whole.
void frmCB4::closeEvent(QCloseEvent* event)
{
    Event_Close();
    forget(this);
    event->accept();
}

void frmCB4::Event_Close()
{
    platform::FolderItem scratch(qormod::QorPath + QStringLiteral("PrSCRatch"));
    if (scratch.Exists())
        scratch.Delete();
}

// ---- layout and preview

void frmCB4::MakePreview(int mode)
{
    // Mode 1 prints; any other value refreshes the preview. Errors from either path are reported
    // here, so callers need no handling of their own for a failed layout.
    try {
        const commentbase::TopicPrint o = Topic();
        if (mode == 1) {
            const std::unique_ptr<QPrinter> printer =
                platform::OpenPrinter(*qormod::CBpagesetup, false, QStringLiteral("Topic ") + o.topic);
            // Without a printer nothing is laid out, and the preview, page and pages stay as they
            // were.
            if (!printer)
                return;
            printing::DevicePages device(*printer);
            commentbase::MakeTopicPages(device, o);
        } else {
            // The whole topic is laid out again for each preview, even when only the page, zoom or
            // scroll position changed, so the pictures follow the current profile and page set-up.
            printing::PreviewPages pictures(o.pageWidth, o.pageHeight, PictureResolution);
            pages = commentbase::MakeTopicPages(pictures, o);
            buffer = pictures.Take();
            // A layout with fewer pages shows its last page.
            page = pane->Show(buffer, page, scale, PictureResolution);
        }
        PgNo();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": MakePreview"), e);
    }
}

void frmCB4::PgNo()
{
    printing::ShowPageButtons(lblPageNo, cmdbutton(0), cmdbutton(1), page, pages);
}

// Fits the canvas, corner piece and scroll bars to the height of the current paper. It needs
// CBpagesetup to be set, and has to run again whenever the paper changes.
void frmCB4::SetPreviewSize()
{
    const printing::PreviewGeometry g = printing::HalfPageSize(375, qormod::PageHeight(*qormod::CBpagesetup));
    // The new rectangles go through anchors, the object that also moves these controls when the
    // window is resized, and not straight to the widgets.
    anchors->place(Canvas1, g.canvas);
    anchors->place(Placard1, g.placard);
    anchors->place(vScroll, g.vScroll);
    anchors->place(hScroll, g.hScroll);
}

void frmCB4::cmdbutton_Action(int index)
{
    try {
        // Button 0 goes back and button 1 forward, held within the pictures last made. On page 3
        // of 3, forward gives min(4, 3) = 3; on page 1, back gives max(0, 1) = 1.
        page = index == 0 ? qMax(page - 1, 1) : qMin(page + 1, static_cast<qint32>(buffer.size()));
        MakePreview(0);
        PgNo();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdbutton"), e);
    }
}

void frmCB4::UpDownArrows1_Up()
{
    // The scale has to change before MakePreview(), which passes it to the pane; the text box only
    // displays it.
    scale = printing::ZoomUp(scale);
    txtscale->setText(printing::ZoomText(scale));
    MakePreview(0);
}

void frmCB4::UpDownArrows1_Down()
{
    scale = printing::ZoomDown(scale);
    txtscale->setText(printing::ZoomText(scale));
    MakePreview(0);
}

void frmCB4::vScroll_ValueChanged() { MakePreview(0); }

void frmCB4::hScroll_ValueChanged() { MakePreview(0); }

void frmCB4::Canvas1_Paint()
{
    // Laying the topic out again from a paint would paint again: the pictures already show
    // the current settings, so a paint only copies them.
}

// The mouse handlers keep no state here: press, drag, release, enter and leave are all passed on
// to the pane.
bool frmCB4::Canvas1_MouseDown(int x, int y) { return pane->MouseDown(x, y); }

void frmCB4::Canvas1_MouseDrag(int x, int y) { pane->MouseDrag(x, y); }

void frmCB4::Canvas1_MouseUp(int, int) { pane->MouseUp(); }

void frmCB4::Canvas1_MouseEnter() { pane->MouseEnter(); }

void frmCB4::Canvas1_MouseExit() { pane->MouseExit(); }
