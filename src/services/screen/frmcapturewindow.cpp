/*
 * Builds the dialog that switches a display to another mode and handles its controls. Choosing a
 * display refills the mode list, choosing a mode refills the depths and rates, and Select uses the
 * current rows as indexes into the lists DisplayOverlord gives, so rows have to keep the order of
 * those lists. syncdepthandrate carries a request from PopulateModes to the next ModePop_Change:
 * preselect what the display uses now. A successful switch hides the window instead of closing it,
 * because its timer still has to fade the screen back in.
 */
#include "services/screen/frmcapturewindow.h"
#include "app/frmstart.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/messages.h"
#include "platform/ui.h"
#include "services/screen/displayoverlord.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <array>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

frmCaptureWindow::frmCaptureWindow()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Quorlane - Change Screen Resolution"));
    setFixedSize(315, 217);
    const QFont helvetica = platform::DesignFont(QStringLiteral("Helvetica"), 12);
    setFont(helvetica);
    // Return and Escape press neither button.
    platform::OnWindowKeyDown(this, platform::WindowKeys::All);

    GroupBox1 = new QGroupBox(QStringLiteral("Options:"), this);
    GroupBox1->setGeometry(15, 14, 280, 196);
    auto place = [this](QWidget* w, int l, int t, int width, int height) {
        platform::PlaceInWindow(w, this, l, t, width, height);
        return w;
    };
    auto pop = [&](int top) {
        auto* c = new QComboBox(GroupBox1);
        place(c, 109, top, 168, 20);
        return c;
    };
    MonitorPop = pop(42);
    // Row 0 exists before the displays are counted. The row number doubles as the device index, so
    // Event_Open may append further displays but not insert any before this one.
    MonitorPop->addItem(QStringLiteral("Main Monitor"));
    MonitorPop->setCurrentIndex(0);
    ModePop = pop(74);
    ColorDepthPop = pop(106);
    RefreshRatePop = pop(138);
    FadeCheck = new QCheckBox(QStringLiteral("Use Fades"), GroupBox1);
    place(FadeCheck, 114, 177, 84, 20);
    // Checked but hidden: the user cannot clear it, yet CaptureButton_Action reads it to decide
    // whether to fade.
    FadeCheck->setChecked(true);
    FadeCheck->hide();
    const struct {
        const char* text;
        int left, top, width;
    } labels[] = {{"Display:", 33, 42, 69}, {"Mode:", 23, 74, 79}, {"Color Depth:", 17, 106, 85}, {"Refresh Rate:", 17, 138, 85}};
    for (int i = 0; i <= 3; ++i) {
        LabelText(i) = new QLabel(QString::fromLatin1(labels[i].text), GroupBox1);
        place(LabelText(i), labels[i].left, labels[i].top, labels[i].width, 20);
        LabelText(i)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Each box is named by the label beside it, not by the frame around them all.
    const std::array<QComboBox*, 4> boxes = {MonitorPop, ModePop, ColorDepthPop, RefreshRatePop};
    for (int i = 0; i <= 3; ++i)
        LabelText(i)->setBuddy(boxes[static_cast<size_t>(i)]);
    auto button = [&](const QString& caption, int left) {
        auto* b = new QPushButton(caption, GroupBox1);
        place(b, left, 177, 72, 20);
        // A push button in a QDialog is auto-default unless told otherwise, and Return could then
        // press it.
        b->setAutoDefault(false);
        return b;
    };
    CaptureButton = button(QStringLiteral("Select"), 210);
    cmdCancel = button(QStringLiteral("Cancel"), 28);
    FadeInTimer = new QTimer(this);
    // CaptureButton_Action starts this once the window is hidden; 100 ms later it fires a single
    // time and the screen fades back in.
    FadeInTimer->setInterval(100);
    FadeInTimer->setSingleShot(true);
    setTabOrder(MonitorPop, ModePop);
    setTabOrder(ModePop, ColorDepthPop);
    setTabOrder(ColorDepthPop, RefreshRatePop);
    setTabOrder(RefreshRatePop, CaptureButton);
    setTabOrder(CaptureButton, cmdCancel);

    using platform::guarded;
    // Connected after MonitorPop got its first row, so building the window runs no handler. The
    // lists are first filled by Event_Open.
    connect(MonitorPop, &QComboBox::currentIndexChanged, this, guarded([this](int) { MonitorPop_Change(); }));
    connect(ModePop, &QComboBox::currentIndexChanged, this, guarded([this](int) { ModePop_Change(); }));
    connect(CaptureButton, &QPushButton::clicked, this, guarded([this] { CaptureButton_Action(); }));
    connect(cmdCancel, &QPushButton::clicked, this, guarded([this] { cmdCancel_Action(); }));
    connect(FadeInTimer, &QTimer::timeout, this, guarded([this] { FadeInTimer_Action(); }));
}

bool frmCaptureWindow::Event_KeyDown(const QString&)
{
    return false;
}

// Closing (Cancel, Restore) ends the window. Hiding it after a switch keeps it, with its
// choices and the timer that fades the screen back in.
void frmCaptureWindow::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    // deleteLater keeps the object alive until control is back in the event loop, since close()
    // can be called from the window's own Cancel handler.
    if (event->isAccepted()) {
        forget(this);
        deleteLater();
    }
}

void frmCaptureWindow::Event_Open()
{
    const qint32 n = DisplayOverlord::DeviceCount();
    if (n < 0) {
        platform::MsgBox(QStringLiteral("No displays found."));
        for (QWidget* w : std::initializer_list<QWidget*>{CaptureButton, RefreshRatePop, ColorDepthPop, FadeCheck})
            w->setEnabled(false);
    }
    // With n = 3 this adds monitors 1 and 2 as rows 1 and 2, the same numbers Device takes; with n
    // = 1 it adds nothing.
    for (qint32 i = 1; i <= n - 1; ++i)
        MonitorPop->addItem(QStringLiteral("Auxillary Monitor ") + QString::number(i));
    if (n < 1)
        MonitorPop->setEnabled(false);
    // Appending rows leaves the current row at 0 and sends no change signal, so the first fill has
    // to be asked for here.
    PopulateModes();
}

void frmCaptureWindow::MonitorPop_Change()
{
    PopulateModes();
}

QString frmCaptureWindow::MakeModeString(const DisplayOverlordMode& mode)
{
    // The width must stay first, followed by an x: ModePop_Change reads it back out of this text.
    return QString::number(mode.Width) + QStringLiteral(" x ") + QString::number(mode.Height)
           + (mode.Safe ? QString() : QStringLiteral(" !")) + (mode.Stretched ? QStringLiteral(" (stretched)") : QString());
}

void frmCaptureWindow::PopulateModes()
{
    {
        // Blocked, or clearing the list would run ModePop_Change in the middle of the refill.
        const QSignalBlocker quiet(ModePop);
        ModePop->clear();
    }
    std::optional<DisplayOverlordDevice> device = DisplayOverlord::Device(MonitorPop->currentIndex());
    if (!device) {
        ModePop->setEnabled(false);
        // The clear above was silent, so the depth and rate lists still show the previous display
        // until this call empties them.
        ModePop_Change();
        return;
    }
    ModePop->setEnabled(true);
    int match = -1;
    const qint32 width = device->Width();
    const qint32 height = device->Height();
    {
        const QSignalBlocker quiet(ModePop);
        for (qint32 i = 0; i < device->ModeCount(); ++i) {
            const std::optional<DisplayOverlordMode> mode = device->Mode(i);
            // The first mode of the display's current size wins; later ones of the same size,
            // differing perhaps in being stretched, leave match alone.
            if (match == -1 && mode->Width == width && mode->Height == height)
                match = i;
            ModePop->addItem(MakeModeString(*mode));
        }
        // Adding to an empty combo box selects row 0 by itself. Going back to -1 while signals are
        // blocked makes the selection below a real change, even when match is 0.
        ModePop->setCurrentIndex(-1);
    }
    // Set before the selection, because setCurrentIndex runs ModePop_Change before it returns.
    syncdepthandrate = true;
    ModePop->setCurrentIndex(match);
    // Selecting -1 again changes nothing and sends no signal, so the handler is called by hand to
    // empty the dependent lists and use up the flag.
    if (match == -1)
        ModePop_Change();
}

void frmCaptureWindow::ModePop_Change()
{
    ColorDepthPop->clear();
    RefreshRatePop->clear();
    if (MonitorPop->currentIndex() >= 0 && ModePop->currentIndex() >= 0) {
        // "1024 x 768 !" gives "1024" and so 1024. CaptureButton_Action centres the start window
        // with this width.
        Swidth = ModePop->currentText().section(QLatin1Char('x'), 0, 0).trimmed().toInt();
        std::optional<DisplayOverlordDevice> device = DisplayOverlord::Device(MonitorPop->currentIndex());
        const std::optional<DisplayOverlordMode> mode =
            device ? device->Mode(ModePop->currentIndex()) : std::optional<DisplayOverlordMode>();
        if (mode) {
            const qint32 depth = device->Depth();
            const qint32 rate = device->RefreshRate();
            for (qint32 d : mode->AvailableDepths) {
                ColorDepthPop->addItem(QString::number(d) + QStringLiteral(" bit"));
                if (syncdepthandrate && d == depth)
                    ColorDepthPop->setCurrentIndex(ColorDepthPop->count() - 1);
            }
            for (qint32 r : mode->AvailableRefreshRates) {
                RefreshRatePop->addItem(QString::number(r) + QStringLiteral(" Hz"));
                if (syncdepthandrate && r == rate)
                    RefreshRatePop->setCurrentIndex(RefreshRatePop->count() - 1);
            }
            // The first row added selected itself, so both branches settle the selection
            // explicitly.
            if (syncdepthandrate) {
                // A list without the display's current value keeps no selection.
                if (!mode->AvailableDepths.contains(depth))
                    ColorDepthPop->setCurrentIndex(-1);
                if (!mode->AvailableRefreshRates.contains(rate))
                    RefreshRatePop->setCurrentIndex(-1);
            } else {
                // A mode the user picked gets the last entry of each list: with depths 16 and 32
                // that is row 1. An empty list gives -1, no selection.
                ColorDepthPop->setCurrentIndex(ColorDepthPop->count() - 1);
                RefreshRatePop->setCurrentIndex(RefreshRatePop->count() - 1);
            }
        }
    }
    // Good for one pass: the next mode the user picks takes the last entries instead of the
    // display's current values.
    syncdepthandrate = false;
}

void frmCaptureWindow::CaptureButton_Action()
{
    frmstart* start = frmstart::instance();
    // Everything the switch needs is checked before the screen goes dark.
    std::optional<DisplayOverlordDevice> device = DisplayOverlord::Device(MonitorPop->currentIndex());
    std::optional<DisplayOverlordMode> mode = device ? device->Mode(ModePop->currentIndex()) : std::nullopt;
    const int depthRow = ColorDepthPop->currentIndex();
    const int rateRow = RefreshRatePop->currentIndex();
    // A row is -1 when nothing is selected. The upper bounds matter because the mode is read
    // afresh here and its lists may be shorter than when the boxes were filled.
    if (!mode || depthRow < 0 || depthRow >= mode->AvailableDepths.size() || rateRow < 0
        || rateRow >= mode->AvailableRefreshRates.size()) {
        platform::MsgBox(QStringLiteral("DisplayOverlord.Capture Failed!"));
        return;
    }
    mode->Depth = mode->AvailableDepths.at(depthRow);
    mode->RefreshRate = mode->AvailableRefreshRates.at(rateRow);
    const bool fades = FadeCheck->isChecked();
    if (fades)
        DisplayOverlord::FadeToSolid(1);
    const bool ok = DisplayOverlord::Capture(MonitorPop->currentIndex(), *mode);
    if (!ok) {
        // The fade is undone before the message, which would otherwise come up on a dark screen.
        if (fades)
            DisplayOverlord::FadeToNormal(1);
        platform::MsgBox(QStringLiteral("DisplayOverlord.Capture Failed!"));
        // The hint stays while a switch made earlier is still in force.
        start->lblRestore->setVisible(DisplayOverlord::Captured());
        return;
    }
    // Hidden, not closed: closing would delete the window and FadeInTimer with it.
    hide();
    if (fades)
        FadeInTimer->start();
    start->lblRestore->setVisible(true);
    // Centred on the new width at the height it had, unless its foot would then hang below
    // the smaller screen: it rises just enough, but never so far that its title bar leaves
    // the top.
    const qint32 screenTop = device->Top();
    // With a screen top of 0, a height of 600 and a frame of 400, lowest is 200, so a window at
    // 300 rises to 200. A frame of 700 gives -100, and the max below holds it at 0.
    const qint32 lowest = screenTop + mode->Height - start->frameGeometry().height();
    start->move(qint32(Swidth / 2.0 - start->width() / 2.0), std::max(screenTop, std::min(start->y(), lowest)));
}

void frmCaptureWindow::FadeInTimer_Action()
{
    DisplayOverlord::FadeToNormal(1);
}

void frmCaptureWindow::cmdCancel_Action()
{
    // Cancel does not undo a switch made earlier, so the hint follows what is in force now.
    frmstart::instance()->lblRestore->setVisible(DisplayOverlord::Captured());
    close();
}
