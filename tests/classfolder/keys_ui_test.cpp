// The keys of the new class dialogs, opened from the class folder window's New Class button.
#include "classfolder/frmnewclassoptions.h"
#include "classfolder/frmnewclone.h"
#include "sr1_fixture.h"
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// One key pressed where the focus is in a new class dialog (in the options, on the first option):
// whether the dialog closes, and that no class folder is made. Return on an option proceeds with
// it, to the name dialog, which the test cancels.
struct NewClassKeyCase {
    const char* name;
    bool inNameDialog; // else in the options dialog
    Qt::Key key;
    bool closes;
    int answer = 99; // the options dialog's, when it closes
};
void PrintTo(const NewClassKeyCase& c, std::ostream* os) { *os << c.name; }

class NewClassKeysTest : public FrmSR1Test, public ::testing::WithParamInterface<NewClassKeyCase> {};

TEST_P(NewClassKeysTest, EscapeLeavesReturnInTheOptionsProceedsAndNoKeyMakesAClass)
{
    const NewClassKeyCase c = GetParam();
    open();
    const QStringList before = qortest::Entries(qormod::ClassPath);
    if (QDate::currentDate().month() < 8)
        script.expectMessageDialog(QStringLiteral("It's "), platform::MessageDialog::Button::Action, true);
    bool closed = false;
    script.onModal<frmNewClassOptions>([c, &closed](frmNewClassOptions& d) {
        QTest::mouseClick(d.optNewClass(0), Qt::LeftButton);
        if (c.inNameDialog) {
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            return;
        }
        qortest::PressInWindow(&d, c.key);
        closed = !d.isVisible();
        EXPECT_EQ(qormod::anon, c.closes ? c.answer : 0);
        if (!closed)
            QTest::mouseClick(d.cmdNewClass(0), Qt::LeftButton); // Exit
    });
    if (!c.inNameDialog && c.answer == 0)
        script.onModal<frmNewClone>([](frmNewClone& d) { QTest::mouseClick(d.cmdCancel, Qt::LeftButton); });
    if (c.inNameDialog)
        script.onModal<frmNewClone>([c, &closed](frmNewClone& d) {
            QTest::keyClicks(d.txtName, QStringLiteral("Room 9"));
            ASSERT_TRUE(d.cmdOK->isEnabled());
            qortest::PressInWindow(&d, c.key);
            closed = !d.isVisible();
            EXPECT_EQ(d.txtName->text(), QStringLiteral("Room 9"));
            if (!closed)
                QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        });
    QTest::mouseClick(w->cmdNewClass, Qt::LeftButton);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(closed, c.closes);
    EXPECT_EQ(qortest::Entries(qormod::ClassPath), before) << "no class folder made";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, NewClassKeysTest,
    ::testing::Values(NewClassKeyCase{ "EscapeInTheOptions", false, Qt::Key_Escape, true },
                      NewClassKeyCase{ "ReturnInTheOptions", false, Qt::Key_Return, true, 0 },
                      NewClassKeyCase{ "EnterInTheOptions", false, Qt::Key_Enter, true, 0 },
                      NewClassKeyCase{ "EscapeInTheName", true, Qt::Key_Escape, true },
                      NewClassKeyCase{ "EnterInTheName", true, Qt::Key_Enter, false },
                      NewClassKeyCase{ "TabInTheName", true, Qt::Key_Tab, false }),
    [](const ::testing::TestParamInfo<NewClassKeyCase>& info) { return std::string(info.param.name); });

} // namespace
