#include "printing/previewpane.h"
#include <QFrame>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A Letter page at 2 pixels per point: white, its bottom-right quarter blue.
QImage QuarterPage()
{
    QImage page(1224, 1584, QImage::Format_RGB32);
    page.fill(Qt::white);
    for (int y = 792; y < 1584; ++y)
        for (int x = 612; x < 1224; ++x)
            page.setPixel(x, y, qRgb(0, 0, 255));
    return page;
}

class Pane : public testing::Test {
protected:
    QWidget window;
    std::unique_ptr<printing::PreviewPane> pane;
    void SetUp() override
    {
        printing::PreviewRules rules;
        rules.panStep = 10;
        pane = std::make_unique<printing::PreviewPane>(&window, rules);
        window.resize(700, 560);
        pane->Place(printing::HalfPageSize(365, 792));
        window.show();
    }
};

TEST_F(Pane, BarsFollowTheZoomAndTheShownPageStaysInRange)
{
    const QList<QImage> pages = {QuarterPage(), QuarterPage()};
    EXPECT_EQ(pane->Show(pages, 5, 0.5), 2);
    EXPECT_TRUE(pane->vScroll->isHidden());
    EXPECT_TRUE(pane->hScroll->isHidden());
    EXPECT_TRUE(pane->placard->isHidden());
    EXPECT_EQ(pane->Offset(), QPoint(0, 0)); // the hidden bars keep their value 4

    EXPECT_EQ(pane->Show(pages, 1, 0.6), 1);
    EXPECT_FALSE(pane->vScroll->isHidden());
    EXPECT_FALSE(pane->placard->isHidden());
    EXPECT_EQ(pane->hScroll->maximum(), 183);
    EXPECT_EQ(pane->vScroll->maximum(), 237);
    EXPECT_EQ(pane->Offset(), QPoint(4, 4));
    EXPECT_EQ(pane->Show({}, 3, 0.6), 1);
    EXPECT_EQ(pane->Picture(), nullptr);
}

TEST_F(Pane, ACanvasSmallerThanThePageGetsBarsThatReachItsEdge)
{
    pane->Show({QuarterPage()}, 1, 0.5);
    EXPECT_TRUE(pane->vScroll->isHidden());
    // The window shrinks its canvas: the half page no longer fits, and the bars come.
    pane->canvas->resize(200, 300);
    EXPECT_FALSE(pane->vScroll->isHidden());
    EXPECT_FALSE(pane->hScroll->isHidden());
    EXPECT_EQ(pane->vScroll->maximum(), 792 - 600);
    EXPECT_EQ(pane->hScroll->maximum(), 612 - 400);
    pane->canvas->resize(306, 396);
    EXPECT_TRUE(pane->vScroll->isHidden());
    EXPECT_TRUE(pane->hScroll->isHidden());
}

TEST_F(Pane, DragMovesThePageWithTheHandByTheStep)
{
    pane->Show({QuarterPage()}, 1, 0.5);
    pane->MouseDown(100, 100);
    pane->MouseDrag(50, 50); // bars hidden: nothing moves
    EXPECT_EQ(pane->vScroll->value(), 4);

    pane->Show({QuarterPage()}, 1, 1);
    pane->vScroll->setValue(100);
    pane->hScroll->setValue(100);
    pane->MouseDown(100, 100);
    pane->MouseDrag(300, 100); // right by any distance: the page moves right one step
    EXPECT_EQ(pane->hScroll->value(), 90);
    EXPECT_EQ(pane->vScroll->value(), 100);
    pane->MouseDrag(300, 20); // up: one step down the page
    EXPECT_EQ(pane->vScroll->value(), 110);
    pane->hScroll->setValue(5);
    pane->MouseDrag(400, 20);
    EXPECT_EQ(pane->hScroll->value(), 0); // kept within the bar's range
}

TEST_F(Pane, AtFullSizeWithBothBarsAtTheEndTheLowerRightQuarterShows)
{
    int paints = 0;
    pane->onPaint = [&paints] { ++paints; };
    pane->Show({QuarterPage()}, 1, 1);
    pane->hScroll->setValue(pane->hScroll->maximum());
    pane->vScroll->setValue(pane->vScroll->maximum());
    const QImage shown = pane->canvas->grab().toImage();
    EXPECT_GT(paints, 0);
    // Inside the frame every pixel is the quarter's blue.
    const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    EXPECT_EQ(middle, QColor(0, 0, 255));
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(0, 0, 255));

    pane->Show({QuarterPage()}, 1, 0.5); // the whole page: white top-left, blue bottom-right
    const QImage whole = pane->canvas->grab().toImage();
    EXPECT_EQ(whole.pixelColor(50, 50), QColor(Qt::white));
    EXPECT_EQ(whole.pixelColor(250, 350), QColor(0, 0, 255));
}

} // namespace
