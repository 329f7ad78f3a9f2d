// The display model and the capture, release and fades, on the mode list the display
// services offer and on a real X server with several modes.
#include "services/screen/displayoverlord.h"
#include "support.h"
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>
#include <atomic>

namespace {

std::atomic<int> gammaWrites{0};
std::atomic<qint64> sleptMs{0};

} // namespace

// Each gamma table sent to the X server is counted, then sent.
extern "C" void CountedSetCrtcGamma(void* display, unsigned long crtc, void* gamma) __asm__("XRRSetCrtcGamma");
void CountedSetCrtcGamma(void* display, unsigned long crtc, void* gamma)
{
    ++gammaWrites;
    static const auto next = qortest::NextDefinition<void (*)(void*, unsigned long, void*)>("XRRSetCrtcGamma");
    next(display, crtc, gamma);
}

// The time a thread asks to sleep is added up, then slept.
void QThread::msleep(unsigned long ms)
{
    sleptMs += qint64(ms);
    static const auto next = qortest::NextDefinition<void (*)(unsigned long)>("_ZN7QThread6msleepEm");
    next(ms);
}

namespace {

using platform::displays::RawMode;

RawMode Raw(int w, int h, int depth, double rate, bool safe = true, bool stretched = false)
{
    RawMode m;
    m.width = w;
    m.height = h;
    m.depth = depth;
    m.rate = rate;
    m.safe = safe;
    m.stretched = stretched;
    return m;
}

TEST(DisplayModes, OneEntryPerResolutionOrderedByThreeTimesWidthPlusHeight)
{
    const QList<DisplayOverlordMode> modes = DisplayOverlord::BuildModeList({
        Raw(1400, 1050, 32, 60),
        Raw(1024, 768, 8, 60, false),
        Raw(1024, 768, 32, 75),
        Raw(1024, 768, 32, 59.94),
        Raw(1024, 768, 16, 60, true, true),
        Raw(1440, 900, 32, 60),
        Raw(0, 600, 32, 60), // no width: not a mode
    });
    ASSERT_EQ(modes.size(), 4);
    EXPECT_EQ(modes[0].Width, 1024);
    EXPECT_FALSE(modes[0].Stretched);
    EXPECT_EQ(modes[0].AvailableDepths, QList<qint32>({8, 32}));
    EXPECT_EQ(modes[0].AvailableRefreshRates, QList<qint32>({60, 75}));
    EXPECT_TRUE(modes[0].Safe); // one safe platform mode makes the entry safe
    EXPECT_EQ(modes[0].Depth, 0);
    EXPECT_TRUE(modes[1].Stretched); // key 3841 right after 3840
    EXPECT_EQ(modes[2].Width, 1440);  // 5220 before 5250
    EXPECT_EQ(modes[3].Width, 1400);
}

TEST(DisplayModes, AFadeStepScalesTheSavedTableAndAddsTheColour)
{
    platform::displays::GammaTable saved;
    for (int i = 0; i < 256; ++i)
        saved.red[i] = saved.green[i] = saved.blue[i] = i / 255.0f;
    const auto half = DisplayOverlord::ScaledGamma(saved, 50, 0, 0, 0);
    EXPECT_FLOAT_EQ(half.red[255], 0.5f);
    const auto solid = DisplayOverlord::ScaledGamma(saved, 0, 1, 0, 0.5);
    EXPECT_FLOAT_EQ(solid.red[0], 1.0f);
    EXPECT_FLOAT_EQ(solid.green[200], 0.0f);
    EXPECT_FLOAT_EQ(solid.blue[7], 0.5f);
    const auto back = DisplayOverlord::ScaledGamma(saved, 100, 0, 0, 0);
    EXPECT_EQ(back.green, saved.green);
}

TEST(DisplayModes, HandleGivesTheIdentifierNoDeviceHandleAndMinusOneForOtherKinds)
{
    const struct {
        quint32 id;
        qint32 kind;
        qint64 handle;
    } cases[] = {{7, 1, 7}, {7, 2, 0}, {0, 1, 0}, {0, 2, 0}, {7, 0, -1}, {7, 3, -1}, {0, 3, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(DisplayOverlordDevice(c.id).Handle(c.kind), c.handle) << c.id << " kind " << c.kind;
}

class RealDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        DisplayOverlord::ResetState();
        if (!x.running())
            GTEST_SKIP() << x.whyNot().toStdString();
    }
    void TearDown() override
    {
        DisplayOverlord::Release();
        DisplayOverlord::ResetState();
    }
    QString current() const
    {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("current (\\d+) x (\\d+)")).match(x.xrandr());
        return m.captured(1) + QLatin1Char('x') + m.captured(2);
    }
    qortest::XServer x;
};

TEST_F(RealDisplay, ListsTheDisplayAndItsModesWithTheCurrentOne)
{
    ASSERT_EQ(DisplayOverlord::DeviceCount(), 1);
    auto device = DisplayOverlord::Device(0);
    ASSERT_TRUE(device);
    EXPECT_FALSE(DisplayOverlord::Device(1));
    EXPECT_EQ(device->Width(), 1024);
    EXPECT_EQ(device->Height(), 768);
    EXPECT_EQ(device->Depth(), 24);
    EXPECT_EQ(device->RefreshRate(), 60);
    EXPECT_GE(device->ModeCount(), 3);
    bool has800 = false;
    for (int i = 0; i < device->ModeCount(); ++i)
        has800 = has800 || (device->Mode(i)->Width == 800 && device->Mode(i)->Height == 600);
    EXPECT_TRUE(has800);
    EXPECT_FALSE(device->Mode(device->ModeCount()));
    EXPECT_FALSE(device->Mode(-1));
}

TEST_F(RealDisplay, CaptureSwitchesReleaseRestoresAndASecondCaptureIsRefused)
{
    DisplayOverlordMode mode;
    mode.Width = 800;
    mode.Height = 600;
    ASSERT_TRUE(DisplayOverlord::Capture(0, mode));
    EXPECT_EQ(current(), QStringLiteral("800x600"));
    EXPECT_TRUE(DisplayOverlord::Captured());
    mode.Width = 640;
    mode.Height = 480;
    EXPECT_FALSE(DisplayOverlord::Capture(0, mode));
    EXPECT_EQ(current(), QStringLiteral("800x600"));
    DisplayOverlord::Release();
    EXPECT_EQ(current(), QStringLiteral("1024x768"));
    DisplayOverlord::Release(); // twice changes nothing
    EXPECT_EQ(current(), QStringLiteral("1024x768"));

    // A size the display does not offer, or another depth than the server's: refused, undone.
    mode.Width = 1111;
    EXPECT_FALSE(DisplayOverlord::Capture(0, mode));
    mode.Width = 640;
    mode.Depth = 8;
    EXPECT_FALSE(DisplayOverlord::Capture(0, mode));
    EXPECT_FALSE(DisplayOverlord::Captured());
    EXPECT_EQ(current(), QStringLiteral("1024x768"));
}

// A fade steps the screen's gamma over its time; a second fade the same way does nothing.
TEST_F(RealDisplay, AFadeTakesAboutItsTimeAndASecondFadeNone)
{
    const auto fade = [](const std::function<void()>& run) {
        const int writes = gammaWrites;
        const qint64 slept = sleptMs;
        run();
        return std::pair(gammaWrites - writes, sleptMs - slept);
    };
    const auto [solidWrites, solidMs] = fade([] { DisplayOverlord::FadeToSolid(0.5); });
    EXPECT_GE(solidWrites, 50);
    EXPECT_GE(solidMs, 450);
    EXPECT_LE(solidMs, 550);
    EXPECT_TRUE(DisplayOverlord::Faded());
    EXPECT_TRUE(x.xrandr({QStringLiteral("--verbose")}).contains(QStringLiteral("Brightness: 0.0")));
    EXPECT_EQ(fade([] { DisplayOverlord::FadeToSolid(0.5); }), std::pair(0, qint64(0)));

    EXPECT_EQ(fade([] { DisplayOverlord::FadeToNormal(0.5); }), std::pair(solidWrites, solidMs));
    EXPECT_FALSE(DisplayOverlord::Faded());
    EXPECT_TRUE(x.xrandr({QStringLiteral("--verbose")}).contains(QStringLiteral("Brightness: 1.0")));
    EXPECT_EQ(fade([] { DisplayOverlord::FadeToNormal(0.5); }), std::pair(0, qint64(0)));
}

// Giving the screen back (Restore, quitting) never leaves it dark, whether the fade back came
// or not, with a switch in force or none.
TEST_F(RealDisplay, ReleaseGivesAFadedScreenItsBrightnessBack)
{
    const auto brightness = [this] {
        const QString verbose = x.xrandr({QStringLiteral("--verbose")});
        return QRegularExpression(QStringLiteral("Brightness: ([0-9.]+)")).match(verbose).captured(1).toDouble();
    };
    DisplayOverlordMode mode;
    mode.Width = 800;
    mode.Height = 600;
    for (const bool switched : {true, false}) {
        DisplayOverlord::FadeToSolid(0.2);
        if (switched) {
            ASSERT_TRUE(DisplayOverlord::Capture(0, mode));
        }
        ASSERT_EQ(brightness(), 0.0);
        DisplayOverlord::Release();
        EXPECT_EQ(brightness(), 1.0) << switched;
        EXPECT_FALSE(DisplayOverlord::Faded());
        EXPECT_EQ(current(), QStringLiteral("1024x768"));
        DisplayOverlord::FadeToNormal(0.2); // nothing left to fade back
        EXPECT_EQ(brightness(), 1.0);
    }

    // A switch refused while faded leaves the screen dark for the fade back that follows.
    DisplayOverlord::FadeToSolid(0.2);
    mode.Width = 1111;
    EXPECT_FALSE(DisplayOverlord::Capture(0, mode));
    EXPECT_TRUE(DisplayOverlord::Faded());
    DisplayOverlord::FadeToNormal(0.2);
    EXPECT_EQ(brightness(), 1.0);
}

} // namespace
