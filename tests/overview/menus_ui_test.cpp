// The menu bar of the overview topic editor, opened from the overview window as the teacher
// opens it: the editing windows' Edit bar, and its items at work on the topic text.
#include "app/menubars.h"
#include "overview/frmotopic.h"
#include "overviewwindow_fixture.h"
#include "text/frmmagicspellerta.h"
#include <QPushButton>

namespace {

class OverviewTopicMenus : public OverviewWindow {};

TEST_F(OverviewTopicMenus, TheEditBarServesTheTopicText)
{
    frmOver* w = OpenFolder(QStringLiteral("Spring"));
    bool checked = false;
    script.onModal<frmOTopic>([&checked](frmOTopic& d) {
        qortest::ExpectEditBarServes(d, d.txtLeft);
        checked = true;
        d.cmdCancel->click();
    });
    w->lstTopics->setCurrentRow(RowOf(w->lstTopics, QStringLiteral("Math")));
    EXPECT_TRUE(checked);
}

} // namespace
