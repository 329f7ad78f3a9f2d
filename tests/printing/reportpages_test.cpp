/*
 * Checks report pages by their output: preview images, single pages replayed from a recording, and
 * the sheets of a PDF job. The fixture first fills the global style settings, then load() makes
 * one student current. The preview and PDF tests need that call before they draw, since they pass
 * no student to the drawing calls. The replay test draws its own strings and shapes, so it loads
 * nobody.
 */
#include "printing/reportpages.h"
#include "platform/graphics.h"
#include "shared/table.h"
#include "studentreport/reportfixture.h"
#include "printing/reportdata.h"
#include "printing/pdftools.h"
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Pages : public testing::Test {
protected:
    ReportFixture f;
    void SetUp() override
    {
        qormod::tbl = qormod::New<table>();
        // All six slots get the same values, so the pages do not depend on which slot a piece of
        // text uses.
        for (int wf = 1; wf <= 6; ++wf) {
            qormod::NameFont(wf) = QStringLiteral("Times");
            qormod::NameSize(wf) = 14;
            qormod::RptFont(wf) = QStringLiteral("Helvetica");
            qormod::RptSize(wf) = 10;
            qormod::BdrStyle(wf) = QStringLiteral("Box");
            qormod::BdrLine(wf) = QStringLiteral("1");
        }
    }
    void load(int index)
    {
        // The index and the full name are set before GetStudentData runs, and the test counts as
        // failed unless it reports Loaded.
        qormod::WhichStudent = index;
        qormod::Student = qormod::StudentFirstname(index) + QLatin1Char(' ') + qormod::StudentSurname(index);
        ASSERT_EQ(printing::GetStudentData(true, QStringLiteral("test")), printing::StudentData::Loaded);
    }
};

TEST_F(Pages, PreviewGivesOnePicturePerPageAtItsResolution)
{
    load(Amy);
    const QList<QImage> pictures = printing::DrawPreview({}, 1008, 2.0);
    ASSERT_EQ(pictures.size(), 1);
    // At scale 2.0 the height of 1008 becomes 2016, and the width of 1224 stands for 612 points.
    EXPECT_EQ(pictures.first().size(), QSize(1224, 2016));
    // The border box is drawn: the picture is not blank.
    EXPECT_NE(pictures.first().pixelColor(61, 200), QColor(Qt::white));
}

// A recorded page drawn alone is the page as the whole recording draws it, the last page and
// an empty middle page too; a page the recording does not hold draws nothing.
TEST_F(Pages, APageReplayedAloneIsThatPageOfTheWhole)
{
    printing::RecordedPages recorded(200, 100);
    EXPECT_EQ(recorded.Pages(), 0);
    platform::Graphics* g = &recorded.FirstPage();
    g->DrawString(QStringLiteral("first"), 10, 20);
    g->DrawLine(0, 50, 200, 50);
    // The next call follows at once, so page 2 stays empty and the later drawing lands on page 3.
    g = &recorded.NextPage();
    g = &recorded.NextPage();
    g->Bold = true;
    g->DrawString(QStringLiteral("third"), 30, 40);
    g->Bold = false;
    g->FillRect(100, 60, 20, 20);
    ASSERT_EQ(recorded.Pages(), 3);
    printing::PreviewPages whole(200, 100, 1.0);
    recorded.Replay(whole);
    const QList<QImage> pictures = whole.Take();
    ASSERT_EQ(pictures.size(), 3);
    const auto alone = [&](int page) {
        QImage picture = platform::NewPreviewImage(200, 100, 1.0);
        QPainter painter(&picture);
        platform::QPainterGraphics graphics(painter, 200, 100);
        recorded.ReplayPage(page, graphics);
        // Painting must end before the image is handed back and compared.
        painter.end();
        return picture;
    };
    // Pages count from 1 to 3 here, so 4 gives an untouched background to compare pages 2 and 0
    // with.
    const QImage blank = alone(4);
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(alone(page) == pictures.at(page - 1)) << page;
    EXPECT_FALSE(pictures.at(0) == blank);
    EXPECT_TRUE(pictures.at(1) == blank);
    EXPECT_FALSE(pictures.at(2) == blank);
    EXPECT_TRUE(alone(0) == blank);
}

TEST_F(Pages, AJobTakesEveryStudentOnSheetsOfItsOwn)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("batch.pdf"));
    {
        // The job and then the writer are destroyed at the end of this block, which completes the
        // PDF before it is read.
        QPdfWriter writer(pdf);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Legal), QPageLayout::Portrait, QMarginsF()));
        writer.setResolution(600);
        printing::PrintJob job(writer);
        ASSERT_TRUE(job.IsOpen());
        for (int index : {Amy, Pete, Zoe}) {
            load(index);
            EXPECT_EQ(job.AddReport({}), 1);
        }
        EXPECT_EQ(job.Sheets(), 3);
    }
    const qortest::PdfInfo info = qortest::ReadPdf(pdf);
    ASSERT_EQ(info.pages.size(), 3);
    // Legal paper is 8.5 by 14 inches, at 72 points each 612 by 1008, whatever the writer's
    // resolution.
    EXPECT_EQ(info.pageSize, QStringLiteral("612 x 1008 pts"));
    EXPECT_TRUE(info.pages.at(0).contains(QLatin1String("Amelie Lefevre")));
    EXPECT_TRUE(info.pages.at(1).contains(QLatin1String("Peter Olsen")));
    EXPECT_TRUE(info.pages.at(2).contains(QLatin1String("Zoe Brown")));
    EXPECT_FALSE(info.pages.at(0).contains(QLatin1String("Peter Olsen")));
}

} // namespace
