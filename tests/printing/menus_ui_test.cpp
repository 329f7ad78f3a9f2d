// The menu bars of the print format editor and the custom report settings window, opened as
// the teacher opens them: the editing windows' Edit bar, and its items at work on each text
// control, locked subject lines and the editable heading box among them.
#include "app/menubars.h"
#include "customwindow_fixture.h"
#include "printeditor_fixture.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

using PrintingMenuCheck = std::function<void(QWidget& window, QWidget* field)>;

// Each window opens itself and hands each of its text controls to check.
class PrintFormatMenus : public PrintEditor {
protected:
    void eachField(const PrintingMenuCheck& check)
    {
        open([&check](frmSR2_Print& w) {
            check(w, w.txtN);
            check(w, w.txtC);
        });
    }
};

class CustomMenus : public CustomWindow {
protected:
    void eachField(const PrintingMenuCheck& check)
    {
        // The edit bar's work changes the fields: leaving asks.
        open([this, &check](frmCustom& w) {
            check(w, w.txtCustomData(0));
            check(w, w.txtSubjects(0));
            leaveChanged(w);
        });
        // A district's locked subject lines, and the heading box of its formats.
        qormod::District = QStringLiteral("fenmark");
        open([this, &check](frmCustom& w) {
            EXPECT_TRUE(w.txtSubjects(0)->isReadOnly());
            check(w, w.txtSubjects(0));
            w.optFenmarkFormats(4)->click();
            check(w, w.cboCustomHeading);
            leaveChanged(w);
        });
    }
};

template <class Window>
class PrintingMenus : public Window {};

using PrintingMenuWindows = ::testing::Types<PrintFormatMenus, CustomMenus>;
TYPED_TEST_SUITE(PrintingMenus, PrintingMenuWindows);

TYPED_TEST(PrintingMenus, TheEditBarServesTheFocusedTextControl)
{
    int checked = 0;
    this->eachField([&checked](QWidget& window, QWidget* field) {
        SCOPED_TRACE(std::string("text control ") + std::to_string(checked));
        qortest::ExpectEditBarServes(window, field);
        ++checked;
    });
    EXPECT_GT(checked, 1);
}

} // namespace
