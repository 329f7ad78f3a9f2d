/*
 * Checks the window that offers ways to create student files and reports the choice as a button
 * index in qormod::anon. The captions depend on qormod::Tem, and the schoolwide button depends on
 * whether the file named in DistrictMasterFile is found under QorPath. Tests therefore set these
 * globals before calling frmTEM1::instance(), then press buttons or keys and read anon.
 */
#include "classfolder/frmtem1.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Gives each test a fresh program folder and reset globals, and removes a window left over so the
// next test builds its own.
class OptionsChooser : public ::testing::Test {
protected:
    qortest::Sandbox sandbox;
    void SetUp() override
    {
        qormod::ResetState();
        qormod::QorPath = sandbox.programPath() + QStringLiteral("/");
    }
    void TearDown() override
    {
        // exists() is asked first because instance() would create a window just to delete it.
        if (frmTEM1::exists())
            delete frmTEM1::instance();
        qormod::ResetState();
    }
};

TEST_F(OptionsChooser, TemplateModeWithTheSchoolwideFile)
{
    // The file on disk and the configured name differ in case, so the button is enabled only if
    // the lookup ignores case.
    sandbox.write(QStringLiteral("Master.dat"), "x");
    qormod::DistrictMasterFile = QStringLiteral("master.dat");
    qormod::Tem = true;
    frmTEM1* w = frmTEM1::instance();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quorlane - Report Template"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Report Template Options"));
    EXPECT_EQ(w->lblI->text(), QStringLiteral("You may create new student files using this Template in three ways:"));
    const QStringList captions = {QStringLiteral("Create Individual Student Files Manually"),
                                  QStringLiteral("Use Schoolwide Data File with this Template"),
                                  QStringLiteral("Use Class List file with this Template"), QStringLiteral("Exit")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w->cmdW[i]->text(), captions[i]);
        EXPECT_TRUE(w->cmdW[i]->isEnabled());
    }
    EXPECT_EQ(w->cmdW[3]->geometry(), QRect(53, 207, 300, 24));
    w->show();
    w->cmdW[2]->click();
    // The answer is the index of the button clicked: 2 for the class list.
    EXPECT_EQ(qormod::anon, 2);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(OptionsChooser, NewStudentModeWithoutTheSchoolwideFile)
{
    qormod::DistrictMasterFile = QStringLiteral("Master.dat"); // not in the program folder
    // No button answers 7, since they give 0 to 3, so a 7 that is still there proves that nothing
    // was chosen.
    qormod::anon = 7;
    frmTEM1* w = frmTEM1::instance();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("New Student Options"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("New Student Options"));
    EXPECT_EQ(w->lblI->text(), QStringLiteral("You may create new student files in two ways:"));
    EXPECT_EQ(w->cmdW[1]->text(), QStringLiteral("Create new student using Schoolwide data file"));
    EXPECT_EQ(w->cmdW[2]->text(), QStringLiteral("Create new student using Classlist file"));
    EXPECT_FALSE(w->cmdW[1]->isEnabled());
    w->show();
    w->cmdW[1]->click();
    EXPECT_EQ(qormod::anon, 7); // a disabled button answers nothing
    // A letter chooses nothing (Return presses the framed button: the windows' Return test).
    qortest::PressInWindow(w, Qt::Key_A);
    EXPECT_EQ(qormod::anon, 7);
    EXPECT_TRUE(w->isVisible());
    qortest::PressInWindow(w, Qt::Key_Escape);
    // Escape gives the same answer as the Exit button, index 3.
    EXPECT_EQ(qormod::anon, 3);
    EXPECT_FALSE(w->isVisible());
}

// The window opens on its first way; Return and Enter press the button framed, as Space does.
TEST_F(OptionsChooser, ReturnPressesTheFramedWay)
{
    // Each case pairs a key with the button that has focus; anon must end as that button's index,
    // for example Enter on button 2 gives 2.
    const struct {
        Qt::Key key;
        int button;
    } cases[] = {{Qt::Key_Return, 0}, {Qt::Key_Enter, 2}, {Qt::Key_Return, 3}};
    for (const auto& c : cases) {
        qormod::anon = 7;
        frmTEM1* w = frmTEM1::instance();
        w->show();
        // Without an active window, QApplication::focusWidget() would not report the first button.
        QApplication::setActiveWindow(w);
        EXPECT_EQ(QApplication::focusWidget(), w->cmdW[0]);
        w->cmdW[c.button]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->cmdW[c.button], c.key);
        EXPECT_EQ(qormod::anon, c.button) << qortest::KeyName(c.key);
        EXPECT_FALSE(w->isVisible()) << qortest::KeyName(c.key);
        // Deferred deletes wait for an event loop, which this test does not run. Sending them here
        // lets the next pass open a new window, with focus on its first way again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// No schoolwide file name is set here. Joined to QorPath, an empty name gives the program folder
// itself, which exists, so testing for existence alone would enable the button.
TEST_F(OptionsChooser, AnEmptyNameNeverCountsAsTheFile)
{
    qormod::Tem = true;
    frmTEM1* w = frmTEM1::instance();
    EXPECT_FALSE(w->cmdW[1]->isEnabled());
    EXPECT_EQ(w->lblI->text(), QStringLiteral("You may create new student files using this Template in two ways:"));
}

} // namespace
