// The menu bar of the styled text editor, opened from the report window as the teacher opens
// it: the editing windows' Edit bar, and its items at work on the text and on an earlier
// term's read-only text.
#include "app/menubars.h"
#include "classfolder/frmsr1.h"
#include "edtext_fixture.h"
#include "studentreport/frmsr2.h"
#include "studentreport/reportloader.h"
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace {

struct EdTextMenuCase {
    const char* name;
    int tab;
    QWidget* (*field)(frmSR12_EdText&);
    friend void PrintTo(const EdTextMenuCase& c, std::ostream* os) { *os << c.name; }
};

class EdTextMenus : public EdTextTest, public ::testing::WithParamInterface<EdTextMenuCase> {
protected:
    void TearDown() override
    {
        if (frmSR2::exists())
            delete frmSR2::instance();
        if (frmSR1::exists())
            delete frmSR1::instance();
        EdTextTest::TearDown();
    }
};

TEST_P(EdTextMenus, TheEditBarServesTheFocusedTextArea)
{
    const EdTextMenuCase& c = GetParam();
    frmSR1::instance()->hide();
    ASSERT_EQ(studentreport::LoadStudent(Amy, studentreport::LoadWarnings{}, QStringLiteral("test")),
              studentreport::LoadOutcome::Loaded);
    frmSR2* report = frmSR2::instance();
    report->show();
    bool checked = false;
    script.onModal<frmSR12_EdText>([&](frmSR12_EdText& w) {
        w.SSTab1->setCurrentIndex(c.tab);
        qortest::ExpectEditBarServes(w, c.field(w));
        checked = true;
        if (c.field(w) == w.txtLeft) // its text was edited
            script.expectMessageDialog(QStringLiteral("Are you sure you want to Exit without saving changes?"),
                                       qortest::DialogScript::Button::Action);
        w.cmdCancel->click();
    });
    report->cmdSHEAD->click();
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(TextAreas, EdTextMenus,
                         ::testing::Values(
                             EdTextMenuCase{"Text", 0, [](frmSR12_EdText& w) -> QWidget* { return w.txtLeft; }},
                             EdTextMenuCase{"MostRecentTerm", 1, [](frmSR12_EdText& w) -> QWidget* { return w.tab1Text; }},
                             EdTextMenuCase{"PriorTerm", 2, [](frmSR12_EdText& w) -> QWidget* { return w.tab2Text; }}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
