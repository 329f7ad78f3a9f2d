// Every member of the overview window's two button rows, clicked as the teacher clicks it,
// opens its own window or does its own step.
#include "overviewwindow_fixture.h"
#include "support/focusins.h"
#include "commentbase/frmcb1bexport.h"
#include "commentbase/frmcb1bimport.h"
#include "overview/frmoreport.h"
#include "overview/frmorenew.h"
#include "platform/keyboard.h"
#include "text/frmsr12_edtext.h"
#include <QLabel>
#include <QTest>
#include <functional>

namespace {

// A member of cmdO (row 0) or cmdO2 (row 1): what it is expected to show, and what it leaves.
struct OvArrCase {
    // Becomes the last part of the test's name through the generator at the end of the suite, so
    // it must be unique in the list and hold nothing but letters, digits or underscores.
    const char* name;
    int row;
    int index;
    // Called before the click. It tells the script which dialogs to answer, since a modal dialog
    // would otherwise hold up the click.
    std::function<void(qortest::DialogScript&)> expect;
    // Called after the click, for what stays on the screen. The empty default suits the members
    // whose dialog already shows the whole effect.
    std::function<void()> check = [] {};
};

// GoogleTest finds this by the type of its argument and prints the name in a failure; without it
// the case would appear as raw bytes.
void PrintTo(const OvArrCase& c, std::ostream* os)
{
    *os << c.name;
}

// The overview window; its report window goes with it.
class OvArraysTest : public OverviewWindow {
protected:
    // The report window goes before the base fixture takes down the rest. Asking exists() first
    // leaves tests alone that did not open a report.
    void TearDown() override
    {
        if (frmOReport::exists())
            delete frmOReport::instance();
        OverviewWindow::TearDown();
    }
};

class OvArrMemberTest : public OvArraysTest, public ::testing::WithParamInterface<OvArrCase> {};

TEST_P(OvArrMemberTest, AClickDoesThatMembersOwnStep)
{
    frmOver* w = OpenFolder(QStringLiteral("Spring"));
    // Row 0 picks cmdO; any other row falls to cmdO2, so a wrong row number in a case is not
    // noticed here.
    QPushButton* member = GetParam().row == 0 ? w->cmdO(GetParam().index) : w->cmdO2(GetParam().index);
    // A disabled button would swallow the click, and the case would then fail further on with a
    // less telling message.
    ASSERT_TRUE(member->isVisible() && member->isEnabled());
    // Must come before the click: modal dialogs run inside mouseClick, which returns when they
    // have closed.
    GetParam().expect(script);
    QTest::mouseClick(member, Qt::LeftButton);
    EXPECT_TRUE(script.done());
    GetParam().check();
}

// The name dialog, asked for a new folder (1) or a new name (2), and cancelled.
std::function<void(qortest::DialogScript&)> OvArrNameDialog(int mode)
{
    // Both lambdas copy mode, because they run long after this function has returned; a reference
    // would dangle.
    return [mode](qortest::DialogScript& s) {
        s.onModal<frmOReNew>([mode](frmOReNew& d) {
            EXPECT_EQ(qormod::anon, mode);
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        });
    };
}

INSTANTIATE_TEST_SUITE_P(
    Overviews, OvArrMemberTest,
    ::testing::Values(
        OvArrCase{ "NewFolder", 0, 0, OvArrNameDialog(1) },
        OvArrCase{ "ImportFolder", 0, 1,
                   [](qortest::DialogScript& s) {
                       // One click brings two dialogs here, the message and the import window. The
                       // window finds anon at 1, where the export window below finds 2.
                       s.expectMsgBox(QStringLiteral("You must select a source folder for this import."));
                       s.onModal<frmCB1BImport>([](frmCB1BImport& d) {
                           EXPECT_EQ(qormod::anon, 1);
                           QTest::mouseClick(d.cmdExit, Qt::LeftButton);
                       });
                   } },
        OvArrCase{ "BackToStart", 0, 2, [](qortest::DialogScript&) {},
                   [] {
                       EXPECT_TRUE(frmstart::instance()->isVisible());
                       // Passes whether the overview window was hidden or deleted; exists() guards
                       // the call to instance().
                       EXPECT_FALSE(frmOver::exists() && frmOver::instance()->isVisible());
                   } },
        OvArrCase{ "ExportFolder", 0, 3,
                   [](qortest::DialogScript& s) {
                       s.expectMsgBox(QStringLiteral("You must select a destination folder for this export."));
                       s.onModal<frmCB1BExport>([](frmCB1BExport& d) {
                           EXPECT_EQ(qormod::anon, 2);
                           QTest::mouseClick(d.cmdExit, Qt::LeftButton);
                       });
                   } },
        OvArrCase{ "Heading", 1, 0,
                   [](qortest::DialogScript& s) {
                       s.onModal<frmSR12_EdText>([](frmSR12_EdText& d) {
                           // The text editor serves several kinds of text, and EdTextType tells
                           // them apart; this button opens it with 6.
                           EXPECT_EQ(qormod::EdTextType, 6);
                           QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
                       });
                   } },
        OvArrCase{ "Report", 1, 1, [](qortest::DialogScript&) {},
                   [] {
                       ASSERT_TRUE(frmOReport::exists());
                       EXPECT_TRUE(frmOReport::instance()->isVisible());
                       // Here the overview window is hidden but still there, ready to come back
                       // when the report closes.
                       EXPECT_FALSE(frmOver::instance()->isVisible());
                   } },
        OvArrCase{ "RenameFolder", 1, 2, OvArrNameDialog(2) },
        OvArrCase{ "DeleteFolder", 1, 3,
                   [](qortest::DialogScript& s) {
                       // Answered with Cancel, so this case covers the question and not the move.
                       s.expectMessageDialog(QStringLiteral("Confirm to move this Overview folder to the Trash"),
                                             qortest::DialogScript::Button::Cancel);
                   } }),
    [](const ::testing::TestParamInfo<OvArrCase>& info) { return std::string(info.param.name); });

// The overview report's page buttons: 0 the page before, 1 the page after.
TEST_F(OvArraysTest, EachReportPageButtonTurnsItsOwnWay)
{
    frmOver* over = OpenFolder(QStringLiteral("Spring"));
    QTest::mouseClick(over->cmdO2(1), Qt::LeftButton);
    ASSERT_TRUE(frmOReport::exists());
    frmOReport* w = frmOReport::instance();
    // Reading picked with Shift held starts a new page: two pages.
    platform::Keyboard::SetModifierQuery([] { return Qt::KeyboardModifiers(Qt::ShiftModifier); });
    w->lstTopics->setCurrentRow(RowOf(w->lstTopics, QStringLiteral("Reading")));
    // The query is set through a static call and would outlast this test, leaving later ones with
    // Shift held.
    platform::Keyboard::SetModifierQuery({});
    // With a single page neither button could turn anything, so the check below needs exactly
    // this.
    ASSERT_EQ(w->pages, 2);
    qortest::ExpectPageButtonsTurn(w->cmdbutton(0), w->cmdbutton(1), w->lblpageno, w->pages);
}

} // namespace
