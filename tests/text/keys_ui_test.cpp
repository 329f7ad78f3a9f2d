// The keys of the spell-checking text area, pressed in it.
#include "checking_area_fixture.h"
#include "support/support.h"
#include <QTest>

namespace {

const QColor kCheckKeysRed(255, 0, 0);
const QColor kCheckKeysBlack(0, 0, 0);

// "helo" typed after "ok " is checked only once the caret leaves it: the left arrow leaves it
// (one step inside the word checks nothing), Home does not.
struct CheckingKeyCase {
    const char* name;
    Qt::Key key;
    int presses;
    QColor helo;
};
void PrintTo(const CheckingKeyCase& c, std::ostream* os) { *os << c.name; }

class CheckingKeysTest : public CheckingArea, public ::testing::WithParamInterface<CheckingKeyCase> {};

TEST_P(CheckingKeysTest, AWordIsCheckedWhenAnArrowLeavesIt)
{
    const CheckingKeyCase& c = GetParam();
    QTest::keyClicks(ta, QStringLiteral("ok helo"));
    ASSERT_EQ(colourAt(4), kCheckKeysBlack);
    for (int i = 0; i < c.presses; ++i)
        QTest::keyClick(ta, c.key);
    EXPECT_EQ(colourAt(4), c.helo);
    EXPECT_EQ(ta->toPlainText(), QStringLiteral("ok helo"));
}

INSTANTIATE_TEST_SUITE_P(Keys, CheckingKeysTest,
                         ::testing::Values(CheckingKeyCase{ "LeftOutOfTheWord", Qt::Key_Left, 5, kCheckKeysRed },
                                           CheckingKeyCase{ "LeftInsideTheWord", Qt::Key_Left, 2, kCheckKeysBlack },
                                           CheckingKeyCase{ "Home", Qt::Key_Home, 1, kCheckKeysBlack }),
                         [](const ::testing::TestParamInfo<CheckingKeyCase>& info) { return std::string(info.param.name); });

} // namespace
