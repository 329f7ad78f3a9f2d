// The start window and the windows it opens, used with the keyboard alone and with a screen
// reader: Tab and Shift+Tab come round, every control is reached or has a key of its own, and
// every control has a name.
#include "app/frmexcalibur.h"
#include "app/frmfenmarkpsrwarning.h"
#include "a11ycheck.h"
#include "keyboardwalk.h"
#include "services/screen/frmcapturewindow.h"
#include "services/update/selfupdater.h"
#include "settings/frmpw.h"
#include "settings/frmpword.h"
#include "settings/frmutilities.h"
#include "settings/passwords.h"
#include "startwindow_fixture.h"
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <algorithm>

namespace {

using Check = std::function<void(QWidget*)>;

// The cases are built as static test parameters, before any window exists, so open is a plain
// function pointer. Its lambdas capture nothing and get the start window, the script and the check
// as arguments.
struct WindowCase {
    const char* name;
    // Opens the window from the start window as the teacher does and checks it while shown.
    void (*open)(frmstart* start, qortest::DialogScript& script, const Check& check);
    // The program's password is set, so the start window asks for it.
    bool password = false;
};

class KeyboardAlone : public StartWindow, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(KeyboardAlone, EveryControlIsReachedAndNamed)
{
    // The script is declared before the start window is made and lives to the end of the test, so
    // handlers may hold it by reference.
    qortest::DialogScript script;
    frmstart* start = Start(script, GetParam().password
                                        ? Settings(QString(), 0, qormod::HashPassword(QStringLiteral("pw")))
                                        : Settings());
    // The expectations sit in a callback. Without this flag, a window that never opened would run
    // none of them and the test would still pass.
    bool checked = false;
    GetParam().open(start, script, [&checked](QWidget* window) {
        checked = true;
        qortest::ExpectFocusShown(window);
        qortest::ExpectKeyboardReachable(window);
        qortest::ExpectReadingOrder(window);
        qortest::ExpectAccessibleNames(window);
        qortest::ExpectOwnNames(window);
    });
    EXPECT_TRUE(checked);
}

// The last argument turns each case's name into the test's suffix, for example
// Windows/KeyboardAlone.EveryControlIsReachedAndNamed/About. GoogleTest needs these names to be
// unique and made of letters, digits or underscores, so a new case can't have a space in its name.
INSTANTIATE_TEST_SUITE_P(
    Windows, KeyboardAlone,
    ::testing::Values(
        WindowCase{"StartWindow",
                   [](frmstart* start, qortest::DialogScript&, const Check& check) {
                       EXPECT_EQ(start->focusWidget(), start->cmdCBase);
                       check(start);
                   }},
        WindowCase{"Utilities",
                   [](frmstart* start, qortest::DialogScript& script, const Check& check) {
                       // The handler is registered before the click, because a modal dialog holds
                       // up the click until it closes and nothing after it could check the open
                       // window.
                       script.onModal<frmUtilities>([check](frmUtilities& d) { check(&d); });
                       start->cmdUtilities->click();
                   }},
        WindowCase{"About",
                   [](frmstart* start, qortest::DialogScript& script, const Check& check) {
                       script.onModal<frmExcalibur>([check](frmExcalibur& d) { check(&d); });
                       start->cmdAbout->click();
                   }},
        WindowCase{"ChangePassword",
                   [](frmstart* start, qortest::DialogScript& script, const Check& check) {
                       // The inner handler is registered from inside the outer one, since cmdPW
                       // can only be clicked once frmUtilities is up. The check is captured by
                       // value, the script by reference.
                       script.onModal<frmUtilities>([&script, check](frmUtilities& d) {
                           script.onModal<frmPword>([check](frmPword& p) { check(&p); });
                           d.cmdPW->click();
                       });
                       start->cmdUtilities->click();
                   }},
        WindowCase{"PasswordPrompt",
                   [](frmstart* start, qortest::DialogScript& script, const Check& check) {
                       script.onModal<frmPW>([check](frmPW& d) { check(&d); });
                       // The check types no password, so the prompt ends without the right one and
                       // this message follows. It has to be expected before the click as well.
                       script.expectMsgBox(QStringLiteral("Unsuccessful password entry."));
                       start->cmdUtilities->click();
                   },
                   true},
        WindowCase{"Updates",
                   [](frmstart* start, qortest::DialogScript& script, const Check& check) {
                       script.onModal<SelfUpdater>([check](SelfUpdater& d) { check(&d); });
                       start->cmdUpdates->click();
                   }},
        WindowCase{"ScreenResolution",
                   [](frmstart* start, qortest::DialogScript& script, const Check& check) {
                       // The message is scripted ahead of the window, and both ahead of the
                       // trigger that brings them up.
                       script.expectMsgBox(QStringLiteral("No displays found."));
                       script.onModalRun<frmCaptureWindow>([check](frmCaptureWindow& d) { check(&d); });
                       start->FileScreenResolution()->trigger();
                   }},
        WindowCase{"CommentBaseManager",
                   [](frmstart* start, qortest::DialogScript&, const Check& check) {
                       // This window isn't scripted as a modal one: the click returns, and the
                       // check runs directly on the shared instance.
                       start->cmdCBase->click();
                       EXPECT_EQ(frmCB1::instance()->focusWidget(), frmCB1::instance()->lstcomms);
                       check(frmCB1::instance());
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// This test doesn't use the StartWindow fixture, so it sets up the state, the sandbox and the
// program path itself before it asks for the notice.
TEST(FenmarkNotice, EveryControlIsReachedAndNamed)
{
    qormod::ResetState();
    qortest::Sandbox sb;
    qormod::QorPath = sb.programPath() + QLatin1Char('/');
    frmFenmarkPSRWarning* notice = frmFenmarkPSRWarning::instance();
    notice->show();
    qortest::ExpectFocusShown(notice);
    qortest::ExpectKeyboardReachable(notice);
    qortest::ExpectReadingOrder(notice);
    qortest::ExpectAccessibleNames(notice);
    qortest::ExpectOwnNames(notice);
    notice->cmdContinue->click();
    // No event loop runs here, so objects waiting in deleteLater would outlive the test. This
    // deletes them now, while the sandbox still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

namespace {

// Escape in a menu opened from the menu bar gives the focus back to the button that had it,
// drawn, at once.
TEST_F(StartWindow, EscapeFromAMenuGivesTheFocusBack)
{
    qortest::DialogScript script;
    frmstart* start = Start(script);
    start->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // checks below need this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    ASSERT_EQ(QApplication::focusWidget(), start->cmdCBase);
    const QList<QAction*> menus = start->menuBar()->actions();
    // Hidden entries and entries without a menu are passed over, and the first one left is used.
    const auto shown = std::find_if(menus.begin(), menus.end(), [](QAction* a) { return a->isVisible() && a->menu(); });
    ASSERT_NE(shown, menus.end());
    QMenu* menu = (*shown)->menu();
    start->menuBar()->setActiveAction(*shown);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, qortest::kPatienceMs));
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_FALSE(menu->isVisible());
    // The focus is read with no wait after the key, so a focus that came back only later would
    // fail here.
    EXPECT_EQ(QApplication::focusWidget(), start->cmdCBase);
    qortest::ExpectFocusShown(start, start->cmdCBase);
}

} // namespace

namespace {

// Return and Enter press the framed button, as Space does.
TEST_F(StartWindow, ReturnPressesTheFramedButton)
{
    qortest::DialogScript script;
    frmstart* start = Start(script);
    start->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    // The count runs on over both keys: Return must bring it to 1 and Enter to 2. A key that opens
    // nothing leaves it one short.
    int shown = 0;
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        script.onModal<frmUtilities>([&shown](frmUtilities& d) {
            ++shown;
            // Closing the dialog lets the keyClick that opened it return.
            d.reject();
        });
        // The focus is set anew for each key, with the reason Qt gives when Tab moves it.
        start->cmdUtilities->setFocus(Qt::TabFocusReason);
        QTest::keyClick(start->cmdUtilities, key);
        EXPECT_EQ(shown, key == Qt::Key_Return ? 1 : 2) << qortest::KeyName(key);
    }
    EXPECT_TRUE(script.done());
}

// The buttons stand on one another by a pixel: the focus frame of each shows whole all the same.
TEST_F(StartWindow, TheFocusFrameShowsWholeBetweenTheButtons)
{
    qortest::DialogScript script;
    frmstart* start = Start(script);
    start->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    qortest::ExpectFocusFrameWhole(start, start->cmdCBase);
    qortest::SaveScreenshot(start, QStringLiteral("frmstart-focus"));
    qortest::ExpectFocusFrameWhole(start, start->cmdReports);
}

} // namespace
