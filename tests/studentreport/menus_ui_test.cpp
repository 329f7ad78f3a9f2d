// The menu bars of the report window and the topic comment chooser, opened as the teacher
// opens them: the editing windows' Edit bar, and its items at work on each text control.
#include "app/menubars.h"
#include "reportwindow_fixture.h"
#include "studentreport/frmsr3.h"
#include "text/frmmagicspellerta.h"
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <functional>

namespace {

class ReportMenus;
// Opens a window and hands it, with one of its text controls, to check while it is open.
using ReportMenuOpener = std::function<void(ReportMenus&, const std::function<void(QWidget&, QWidget*)>&)>;

struct ReportMenuCase {
    const char* name;
    ReportMenuOpener open;
    friend void PrintTo(const ReportMenuCase& c, std::ostream* os) { *os << c.name; }
};

class ReportMenus : public ChooserTest, public ::testing::WithParamInterface<ReportMenuCase> {
public:
    using FrmSR2Test::openSpecialPrograms;
    using FrmSR2Test::w;
    // The chooser opened on the writing topic from Amy's report.
    void openChooser(const std::function<void(frmSR3&)>& drive)
    {
        open(Amy);
        chooseIn(1, [this, drive](frmSR3& d) {
            drive(d);
            if (d.Changed())
                cancelChanges(d);
            else
                d.cmdCancel->click();
        });
        EXPECT_TRUE(script.done());
    }
};

TEST_P(ReportMenus, TheEditBarServesTheFocusedTextControl)
{
    bool checked = false;
    GetParam().open(*this, [&checked](QWidget& window, QWidget* field) {
        qortest::ExpectEditBarServes(window, field);
        checked = true;
    });
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ReportMenus,
    ::testing::Values(
        ReportMenuCase{"ReportDivision",
                       [](ReportMenus& t, const auto& check) {
                           t.openSpecialPrograms(true);
                           check(*t.w, t.w->txtLACESLdiv);
                       }},
        ReportMenuCase{"ReportTeacher",
                       [](ReportMenus& t, const auto& check) {
                           t.openSpecialPrograms(true);
                           check(*t.w, t.w->txtLACESLct);
                       }},
        ReportMenuCase{"ChooserEditBox",
                       [](ReportMenus& t, const auto& check) {
                           t.openChooser([&check](frmSR3& d) { check(d, d.txtSpell); });
                       }},
        ReportMenuCase{"ChooserEarlierTerm",
                       [](ReportMenus& t, const auto& check) {
                           t.openChooser([&check](frmSR3& d) {
                               d.TabPanel1->setCurrentWidget(d.tab1text);
                               check(d, d.tab1text);
                           });
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
