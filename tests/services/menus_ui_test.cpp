// The menu bar of the send e-mail window: Contacts, then the same Edit menu as the editing
// windows' bar, whose items serve its fields, the recipient box among them.
#include "app/menubars.h"
#include "sendemail_fixture.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// One test body runs once for each listed field of the send window. A case holds a function that
// fetches its field, not a pointer to it, because the cases are made before any window exists.
struct SendEmailMenuCase {
    const char* name;
    QWidget* (*field)(frmsendEmail&);
    // GoogleTest finds this by argument lookup and prints the case's name in place of its raw
    // bytes.
    friend void PrintTo(const SendEmailMenuCase& c, std::ostream* os) { *os << c.name; }
};

class SendEmailMenus : public SendEmailTest, public ::testing::WithParamInterface<SendEmailMenuCase> {};

TEST_P(SendEmailMenus, TheBarHoldsContactsAndEditAndEditServesTheFocusedField)
{
    // Set at the end of the driver; if the driver never ran, its checks would be skipped silently
    // and this flag would still be false.
    bool checked = false;
    Open(QString(), [&checked](frmsendEmail& w) {
        qortest::ExpectMenuBar(w, MenuBarContacts::instance(),
                               {{"ContactsMenu", "Contacts", {{"mcontacts", "Edit Contacts", ""}}},
                                qortest::EditMenuLook()});
        qortest::ExpectEditMenuServes(w, GetParam().field(w));
        checked = true;
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    });
    EXPECT_TRUE(checked);
}

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Fields, SendEmailMenus,
    ::testing::Values(SendEmailMenuCase{"Recipient", [](frmsendEmail& w) -> QWidget* { return w.cboEmailTo; }},
                      SendEmailMenuCase{"Copies", [](frmsendEmail& w) -> QWidget* { return w.ccAddressFld; }},
                      SendEmailMenuCase{"Subject", [](frmsendEmail& w) -> QWidget* { return w.txtSubject; }},
                      SendEmailMenuCase{"Message", [](frmsendEmail& w) -> QWidget* { return w.txtBody; }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
