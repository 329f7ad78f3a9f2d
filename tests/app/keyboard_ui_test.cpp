// The start window and the windows it opens, used with the keyboard alone and with a screen
// reader: Tab and Shift+Tab come round, every control is reached or has a key of its own, and
// every control has a name.
#include "app/frmexcalibur.h"
#include "keyboardwalk.h"
#include "settings/frmutilities.h"
#include "startwindow_fixture.h"

namespace {

using Check = std::function<void(QWidget*)>;

struct WindowCase {
    const char* name;
    // Opens the window from the start window as the teacher does and checks it while shown.
    void (*open)(frmstart* start, qortest::DialogScript& script, const Check& check);
};

class KeyboardAlone : public StartWindow, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(KeyboardAlone, EveryControlIsReachedAndNamed)
{
    qortest::DialogScript script;
    frmstart* start = Start(script);
    bool checked = false;
    GetParam().open(start, script, [&checked](QWidget* window) {
        checked = true;
        qortest::ExpectKeyboardReachable(window);
        qortest::ExpectAccessibleNames(window);
    });
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, KeyboardAlone,
    ::testing::Values(
        WindowCase{"StartWindow", [](frmstart* start, qortest::DialogScript&, const Check& check) { check(start); }},
        WindowCase{"Utilities",
                   [](frmstart* start, qortest::DialogScript& script, const Check& check) {
                       script.onModal<frmUtilities>([check](frmUtilities& d) { check(&d); });
                       start->cmdUtilities->click();
                   }},
        WindowCase{"About",
                   [](frmstart* start, qortest::DialogScript& script, const Check& check) {
                       script.onModal<frmExcalibur>([check](frmExcalibur& d) { check(&d); });
                       start->cmdAbout->click();
                   }},
        WindowCase{"CommentBaseManager",
                   [](frmstart* start, qortest::DialogScript&, const Check& check) {
                       start->cmdCBase->click();
                       check(frmCB1::instance());
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
