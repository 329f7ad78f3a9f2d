// The start window's logo and the button pictures on screens of more than one device pixel per
// pixel. Each case runs again in a process of its own at the case's scale, as QT_SCALE_FACTOR
// sets for a HiDPI screen: the pictures are read once in a process, at its screen's ratio.
#include "app/frmstart.h"
#include "app/pictures.h"
#include "startwindow_fixture.h"
#include "support.h"
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPixmap>

namespace {

struct PictureCase {
    const char* name;
    const char* scale;
    // The school put its own logo and arrow picture in place of the shipped ones, as the
    // install keeps them, beside the shipped fine versions.
    bool schoolsOwn;
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

QImage Read(const QString& file) { return QImage(QStringLiteral(QOR_PROGRAM_RESOURCES "/Graphics/") + file); }

// A picture's device pixels as a screen shows them on a white ground.
QImage OnWhite(QImage picture)
{
    picture.setDevicePixelRatio(1);
    QImage shown(picture.size(), QImage::Format_RGB32);
    shown.fill(Qt::white);
    QPainter(&shown).drawImage(0, 0, picture);
    return shown;
}

// A picture brought to the given size in device pixels.
QImage At(const QImage& picture, const QSize& size)
{
    return OnWhite(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QImage Plain(const QSize& size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class HiDpiPictures : public StartWindow, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(HiDpiPictures, ShownFromTheVersionForTheScreen)
{
    const PictureCase c = GetParam();
    if (qEnvironmentVariableIsEmpty("QOR_PICTURES_SCALED")) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(c.scale));
        env.insert(QStringLiteral("QOR_PICTURES_SCALED"), QStringLiteral("1"));
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        QProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=%1.%2").arg(QLatin1String(test->test_suite_name()), QLatin1String(test->name()))});
        ASSERT_TRUE(run.waitForFinished(qortest::kPatienceMs));
        const QByteArray output = run.readAll();
        EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }

    const qreal ratio = QString::fromLatin1(c.scale).toDouble();
    ASSERT_EQ(qGuiApp->devicePixelRatio(), ratio);
    const QImage schoolsLogo = Plain(QSize(328, 360), Qt::darkGreen);
    const QImage schoolsArrow = Plain(QSize(24, 24), Qt::red);
    if (c.schoolsOwn) {
        ASSERT_TRUE(schoolsLogo.save(sb.programPath() + QStringLiteral("/Graphics/Qor3Brick02.png")));
        ASSERT_TRUE(schoolsArrow.save(sb.programPath() + QStringLiteral("/Graphics/Export2.png")));
    }
    qortest::DialogScript script;
    frmstart* start = Start(script);

    // What the window shows, in device pixels.
    const QImage shown = start->picQor->grab(QRect(0, 0, 328, 360)).toImage().convertToFormat(QImage::Format_RGB32);
    const QSize devicePixels = (QSizeF(328, 360) * ratio).toSize();
    ASSERT_EQ(shown.size(), devicePixels);
    const QImage arrow = OnWhite(Export2().pixmap(QSize(24, 24), ratio).toImage());
    if (c.schoolsOwn) {
        // The school's pictures as they are, never the fine versions of the shipped ones.
        EXPECT_EQ(start->picQor->pixmap().devicePixelRatio(), 1);
        EXPECT_EQ(start->picQor->pixmap().toImage().convertToFormat(QImage::Format_RGB32), schoolsLogo);
        EXPECT_EQ(shown, Plain(devicePixels, Qt::darkGreen));
        EXPECT_EQ(arrow, Plain(arrow.size(), Qt::red));
        return;
    }
    // Each device pixel from the fine version, brought to the screen's ratio, not the plain
    // picture stretched.
    const QImage fine = Read(QStringLiteral("Qor3Brick02@2x.png"));
    EXPECT_EQ(start->picQor->pixmap().devicePixelRatio(), ratio);
    EXPECT_EQ(shown, At(fine, devicePixels));
    EXPECT_NE(shown, At(Read(QStringLiteral("Qor3Brick02.png")), devicePixels));
    EXPECT_EQ(arrow.size(), (QSizeF(24, 24) * ratio).toSize());
    // The toolkit brings an icon to other ratios its own way.
    if (ratio == 2) {
        EXPECT_EQ(arrow, OnWhite(Read(QStringLiteral("Export2@2x.png"))));
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, HiDpiPictures,
                         ::testing::Values(PictureCase{"Twice", "2", false}, PictureCase{"OneAndAQuarter", "1.25", false},
                                           PictureCase{"SchoolsOwnTwice", "2", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
