// The e-mail windows used with the keyboard alone and with a screen reader: Tab and Shift+Tab
// come round, every control is reached, and every control has a name.
#include "a11ycheck.h"
#include "keyboardwalk.h"
#include "sendemail_fixture.h"
#include "services/email/frmcontacts.h"

namespace {

void ExpectUsableWithoutMouse(QWidget* window)
{
    qortest::ExpectFocusShown(window);
    qortest::ExpectKeyboardReachable(window);
    qortest::ExpectReadingOrder(window);
    qortest::ExpectAccessibleNames(window);
    qortest::ExpectOwnNames(window);
}

TEST_F(SendEmailTest, EveryControlOfTheMailAndContactWindowsIsReachedAndNamed)
{
    sb.write(QStringLiteral("Q4Class_5B.Q4"), "PK\x03\x04 class archive");
    int checked = 0;
    Open(QStringLiteral("Q4Class_5B.Q4"), [&](frmsendEmail& w) {
        ExpectUsableWithoutMouse(&w);
        ++checked;
        script.onModal<frmContacts>([&checked](frmContacts& c) {
            ExpectUsableWithoutMouse(&c);
            ++checked;
        });
        w.mcontacts()->trigger();
        w.close();
    });
    EXPECT_EQ(checked, 2);
}

} // namespace
