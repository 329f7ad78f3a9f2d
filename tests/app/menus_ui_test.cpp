// The menu bars of the start window and of the class folder window, opened as the teacher
// opens them.
#include "app/app.h"
#include "app/menubars.h"
#include "startwindow_fixture.h"
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Both tests expect this same File menu, so a change to it must hold in both windows.
const qortest::MenuLook kStartFileMenu{"FileMenu", "&File", {{"FileQuit", "E&xit", ""}}};

TEST_F(StartWindow, TheStartWindowShowsFileEditAndScreen)
{
    qortest::DialogScript script;
    frmstart* start = Start(script);
    qortest::ExpectMenuBar(*start, MenuBar1::instance(),
                           {kStartFileMenu, qortest::EditMenuLook(),
                            {"mScreen",
                             "Screen",
                             {{"FileScreenResolution", "Change Screen Resolution", ""},
                              {"FileRestoreScreen", "Restore Default Screen Resolution", "Ctrl+W"}}}});
    QAction* quit = qortest::MenuItemIn(*start, QStringLiteral("FileQuit"));
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->menuRole(), QAction::QuitRole);

    // Its command key restores the screen: there is no Close command.
    start->activateWindow();
    // Qt matches a window's shortcuts only while that window is active, so a key sent earlier
    // could be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(start, qortest::kPatienceMs));
    // Shown first, so that finding it hidden afterwards proves the key reached the restore
    // command.
    start->lblRestore->setVisible(true);
    QTest::keyClick(start, Qt::Key_W, Qt::ControlModifier);
    // isHidden() tells that the label itself was hidden; isVisible() would also turn false if
    // Ctrl+W had closed the window around it.
    EXPECT_TRUE(start->lblRestore->isHidden());
    EXPECT_TRUE(start->isVisible());
}

TEST_F(StartWindow, TheClassFolderWindowsExitIsThePlainQuitWithoutTheSettingsSave)
{
    qortest::DialogScript script;
    frmstart* start = Start(script);
    start->cmdReports->click();
    ASSERT_TRUE(frmSR1::exists());
    frmSR1* folders = frmSR1::instance();
    ASSERT_TRUE(folders->isVisible());
    qortest::ExpectMenuBar(*folders, MenuBarHelp::instance(), {kStartFileMenu});
    QAction* quit = qortest::MenuItemIn(*folders, QStringLiteral("FileQuit"));
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->menuRole(), QAction::QuitRole);

    // The file's bytes are taken before the mail name changes in memory, so a save during the exit
    // would write the new name and break the comparison at the end.
    const QByteArray settings = qortest::readAll(settingsFile());
    qormod::QorProfile->MailName = QStringLiteral("Not saved");
    quit->trigger();
    // Objects given to deleteLater() go only when their event is delivered, and no event loop runs
    // here; this delivers it before exists() is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmSR1::exists());
    EXPECT_FALSE(start->isVisible());
    EXPECT_TRUE(app::QuitRequested());
    EXPECT_EQ(qortest::readAll(settingsFile()), settings);
}

} // namespace
