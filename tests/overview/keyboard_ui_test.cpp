// The overview windows used with the keyboard alone and with a screen reader: Tab and Shift+Tab
// come round, every control is reached or has a key of its own, and every control has a name.
#include "a11ycheck.h"
#include "keyboardwalk.h"
#include "overview/frmorenew.h"
#include "overview/frmotopic.h"
#include "overviewwindow_fixture.h"
#include "text/frmmagicspellerta.h"
#include <QTest>

namespace {

// Checks a window with its Tab path for fast entry, if it has one.
using Check = std::function<void(QWidget*, const QList<QWidget*>&)>;

struct WindowCase {
    const char* name;
    // Opens the window from the overview window as the teacher does and checks it while shown.
    void (*open)(frmOver* over, qortest::DialogScript& script, const Check& check);
};

class KeyboardAlone : public OverviewWindow, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(KeyboardAlone, EveryControlIsReachedAndNamed)
{
    frmOver* over = Open();
    bool checked = false;
    GetParam().open(over, script, [&checked](QWidget* window, const QList<QWidget*>& fastPath) {
        checked = true;
        qortest::ExpectFocusShown(window);
        qortest::ExpectKeyboardReachable(window, {}, fastPath);
        qortest::ExpectReadingOrder(window);
        qortest::ExpectAccessibleNames(window);
        qortest::ExpectOwnNames(window);
    });
    EXPECT_TRUE(checked);
}

// The folder Spring chosen in the list.
void ChooseSpring(frmOver* over)
{
    over->lstOverviews->setCurrentRow(qortest::Rows(over->lstOverviews).indexOf(QStringLiteral("Spring")));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, KeyboardAlone,
    ::testing::Values(
        WindowCase{"Overviews",
                   [](frmOver* over, qortest::DialogScript&, const Check& check) {
                       EXPECT_EQ(over->focusWidget(), over->lstOverviews);
                       check(over, {});
                   }},
        WindowCase{"OverviewFolder",
                   [](frmOver* over, qortest::DialogScript&, const Check& check) {
                       ChooseSpring(over);
                       check(over, {});
                   }},
        WindowCase{"NewFolder",
                   [](frmOver* over, qortest::DialogScript& script, const Check& check) {
                       script.onModal<frmOReNew>([check](frmOReNew& d) { check(&d, {}); });
                       over->cmdO(0)->click();
                   }},
        WindowCase{"TopicEditor",
                   [](frmOver* over, qortest::DialogScript& script, const Check& check) {
                       ChooseSpring(over);
                       // Tab and Shift+Tab type blanks in the text.
                       script.onModal<frmOTopic>([check](frmOTopic& d) {
                           check(&d, {d.txtLeft});
                           qortest::ExpectKeysDescribed(&d, {QStringLiteral("Escape"), QStringLiteral("Alt+O: OK")});
                       });
                       over->lstTopics->setCurrentRow(qortest::Rows(over->lstTopics).indexOf(QStringLiteral("* Reading")));
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

#include "oreport_fixture.h"
#include "overview/frmoprfor.h"
#include <QScrollBar>

namespace {

// The report window zoomed in, so both scroll bars show, and its print format window.
TEST_F(OverviewReport, EveryControlIsReachedAndNamed)
{
    frmOReport* w = Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    for (int i = 0; i < 3; ++i)
        w->UpDownArrows1_Up();
    ASSERT_TRUE(w->vScroll->isVisible());
    qortest::ExpectFocusShown(w);
    qortest::ExpectKeyboardReachable(w);
    qortest::ExpectReadingOrder(w);
    qortest::ExpectAccessibleNames(w);
    qortest::ExpectOwnNames(w);
    bool checked = false;
    script.onModal<frmOPrFor>([&checked](frmOPrFor& d) {
        checked = true;
        qortest::ExpectFocusShown(&d);
        qortest::ExpectKeyboardReachable(&d);
        qortest::ExpectReadingOrder(&d);
        qortest::ExpectAccessibleNames(&d);
        qortest::ExpectOwnNames(&d);
    });
    w->cmdPrinter->click();
    EXPECT_TRUE(checked);
}

} // namespace
