#include "districtcards.h"
#include "printing/districtflow.h"
#include <QColor>

namespace {

// Keeps every picture drawn.
class LogoRecorder : public qortest::RecordingGraphics {
public:
    void DrawPicture(const QImage& picture, double x, double y, double w, double h) override
    {
        RecordingGraphics::DrawPicture(picture, x, y, w, h);
        pictures.push_back(picture);
    }
    std::vector<QImage> pictures;
};

class DistrictLogo : public qortest::DistrictCards {
protected:
    void paint(const QString& name, QSize size, QColor colour) const
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        sandbox.write(QStringLiteral("Graphics/") + name, png);
    }

    static void drawCards(LogoRecorder& g, int cards)
    {
        for (int i = 0; i < cards; ++i)
            printing::DrawDistrictLogo(g, QStringLiteral("tvj.pct"), QStringLiteral("Unable to locate T.V.J. Logo"),
                                       50, 42, 100, 56);
    }
};

TEST_F(DistrictLogo, ABatchDrawsThePictureItReadOnce)
{
    paint(QStringLiteral("tvj.pct"), QSize(30, 20), Qt::red);
    LogoRecorder g;
    drawCards(g, 3);
    ASSERT_EQ(g.pictures.size(), 3u);
    EXPECT_EQ(g.pictures[0].size(), QSize(30, 20));
    EXPECT_EQ(g.pictures[0].pixelColor(5, 5), QColor(Qt::red));
    // The same decoded picture each time, not a fresh reading of the file.
    EXPECT_EQ(g.pictures[1].cacheKey(), g.pictures[0].cacheKey());
    EXPECT_EQ(g.pictures[2].cacheKey(), g.pictures[0].cacheKey());
}

TEST_F(DistrictLogo, AReplacedOrRemovedLogoIsSeenAtOnce)
{
    paint(QStringLiteral("tvj.pct"), QSize(30, 20), Qt::red);
    LogoRecorder g;
    drawCards(g, 1);
    // Rewritten in place at once, the same size: within the clock's tick its time may not move.
    paint(QStringLiteral("tvj.pct"), QSize(30, 20), Qt::blue);
    drawCards(g, 1);
    ASSERT_EQ(g.pictures.size(), 2u);
    EXPECT_EQ(g.pictures[1].pixelColor(5, 5), QColor(Qt::blue));

    // A logo last changed long ago is known by its time, size and identity; a change is seen.
    const QString path = sandbox.programPath() + QStringLiteral("/Graphics/tvj.pct");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    old.close();
    drawCards(g, 2);
    ASSERT_EQ(g.pictures.size(), 4u);
    EXPECT_EQ(g.pictures[3].cacheKey(), g.pictures[2].cacheKey());
    EXPECT_EQ(g.pictures[3].pixelColor(5, 5), QColor(Qt::blue));
    paint(QStringLiteral("tvj.pct"), QSize(40, 10), Qt::green);
    drawCards(g, 1);
    ASSERT_EQ(g.pictures.size(), 5u);
    EXPECT_EQ(g.pictures[4].size(), QSize(40, 10));

    // A logo taken away says so once per batch, as before.
    QFile::remove(path);
    script.expectMsgBox(QStringLiteral("Unable to locate T.V.J. Logo"));
    {
        QSet<QString> shown;
        printing::NoticeScope batch(&shown);
        drawCards(g, 2);
    }
    EXPECT_TRUE(script.done());
    EXPECT_EQ(g.pictures.size(), 5u);
}

} // namespace
