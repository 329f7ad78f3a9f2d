// The name and question prompts used with the keyboard alone and with a screen reader: Tab and
// Shift+Tab come round, every control is reached, and every control has a name.
#include "a11ycheck.h"
#include "keyboardwalk.h"
#include "shared/frmnewname.h"
#include "shared/inputbox.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <gtest/gtest.h>

namespace {

void ExpectUsableWithoutMouse(QWidget* window)
{
    qortest::ExpectFocusShown(window);
    qortest::ExpectKeyboardReachable(window);
    qortest::ExpectReadingOrder(window);
    qortest::ExpectAccessibleNames(window);
    qortest::ExpectOwnNames(window);
}

TEST(Prompts, EveryControlIsReachedAndNamed)
{
    qormod::ResetState();
    qortest::DialogScript script;
    script.onModal<frmNewname>([](frmNewname& d) { ExpectUsableWithoutMouse(&d); })
        .onModal<InputBox>([](InputBox& d) { ExpectUsableWithoutMouse(&d); });
    qormod::NewName(QStringLiteral("Enter name for new Comment Base Topic."), QString(), 0);
    qormod::ShowInputBox(QStringLiteral("Date the reports go home:"), QStringLiteral("Term 1"));
    EXPECT_TRUE(script.done());
}

} // namespace
