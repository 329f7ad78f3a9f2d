// The student panel of the class folder window under the desktop's style: the names in the list
// read as an enabled list's, with the focus or without, and the 20-pixel buttons below it grow
// to hold their captions; under Fusion the buttons keep the design's places.
#include "sr1_students_fixture.h"
#include "platform/colours.h"
#include "platform/fitlabel.h"
#include "support/darkcheck.h"
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class PanelStyles : public StudentFilesPanel, public ::testing::WithParamInterface<const char*> {
protected:
    const qortest::DesktopStyle style{QString::fromLatin1(GetParam())};
};

// The contrast between a row's ground and the colour of its text that stands farthest from it.
double RowContrast(QListWidget* list, int row)
{
    const QImage shown = list->viewport()->grab(list->visualItemRect(list->item(row))).toImage();
    const QColor ground = shown.pixelColor(1, shown.height() / 2);
    double most = 1;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            most = std::max(most, platform::ContrastRatio(shown.pixelColor(x, y), ground));
    return most;
}

// The first and last rows of button that hold ink of its caption (its frame left out).
std::pair<int, int> InkRows(QPushButton* button)
{
    const QImage shown = button->grab().toImage();
    const QColor ground = shown.pixelColor(4, shown.height() / 2);
    int top = -1, bottom = -1;
    for (int y = 2; y < shown.height() - 2; ++y)
        for (int x = 4; x < shown.width() - 4; ++x)
            if (platform::ContrastRatio(shown.pixelColor(x, y), ground) >= 2) {
                top = top < 0 ? y : top;
                bottom = y;
            }
    return {top, bottom};
}

TEST_P(PanelStyles, TheNamesReadAsEnabledAndTheButtonsHoldTheirCaptions)
{
    QApplication::setActiveWindow(w);
    for (const bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "the list has the focus" : "the list has not the focus");
        (focused ? static_cast<QWidget*>(w->lstFiles) : w->lstFolders)->setFocus();
        for (int row = 0; row < w->lstFiles->count(); ++row) {
            if (!w->lstFiles->item(row)->isSelected()) {
                EXPECT_GE(RowContrast(w->lstFiles, row), 4.5) << w->lstFiles->item(row)->text().toStdString();
            }
        }
    }
    const QList<QPushButton*> stack{w->cmdNewStudent, w->cmdBatchImport, w->cmdHeaderEdit, w->cmdBtchPrint, w->cmdExportPSR};
    // Each is as tall as its caption needs in the style, and the caption's ink lies in the room
    // the style leaves it, off the button's foot.
    for (QPushButton* b : stack) {
        EXPECT_EQ(b->height(), platform::TextFittingSize(b).height()) << b->text().toStdString();
        const auto [top, bottom] = InkRows(b);
        const QRect room = qortest::CaptionRoom(b);
        EXPECT_GE(top, room.top()) << b->text().toStdString();
        EXPECT_LE(bottom, room.bottom()) << b->text().toStdString();
    }
    // Each row stands on the one below, the list above them all.
    for (qsizetype i = 1; i < stack.size(); ++i)
        EXPECT_EQ(stack[i - 1]->geometry().bottom() + 1, stack[i]->y()) << stack[i]->text().toStdString();
    EXPECT_EQ(w->cmdTemplate->y(), w->cmdNewStudent->y());
    EXPECT_EQ(w->cmdTemplate->height(), w->cmdNewStudent->height());
    EXPECT_LT(w->lstFiles->geometry().bottom(), w->cmdNewStudent->y());
    if (QLatin1String(GetParam()) == QLatin1String("Fusion")) {
        EXPECT_EQ(w->cmdNewStudent->geometry(), QRect(10, 435, 165, 20));
        EXPECT_EQ(w->lstFiles->geometry(), QRect(11, 54, 329, 368));
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, PanelStyles, ::testing::Values("Adwaita-Dark", "Fusion"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return QString::fromLatin1(i.param).remove(QLatin1Char('-')).toStdString();
                         });

} // namespace
