// The print windows from the keyboard alone and with a screen reader: Tab and Shift+Tab come
// round every control or it has a key of its own, and every control has a name to speak.
#include "classlist_window_fixture.h"
#include "customwindow_fixture.h"
#include "print_window_fixture.h"
#include "printeditor_fixture.h"
#include "printing/classlist/frmlistfont.h"
#include "printing/frmesisattend.h"
#include "printing/frmgraphicsettings.h"
#include "printing/frmreportfont.h"
#include "support/a11ycheck.h"
#include "support/keyboardwalk.h"
#include <QAccessible>
#include <QLineEdit>
#include <QScrollBar>

namespace {

// The focus shown as the window opens, Tab round it (in reading order, where it goes so), and
// every control named.
void ExpectReachedAndNamed(QWidget* window, bool inReadingOrder = true)
{
    qortest::ExpectFocusShown(window);
    qortest::ExpectKeyboardReachable(window);
    if (inReadingOrder)
        qortest::ExpectReadingOrder(window);
    qortest::ExpectAccessibleNames(window);
    qortest::ExpectOwnNames(window);
}

// One student, then the batch with its tick column, each zoomed in so both scroll bars show.
class PrintWindowKeys : public PrintWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(PrintWindowKeys, EveryControlIsReachedAndNamed)
{
    if (GetParam())
        openBatch();
    else
        openForStudent(Amy);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    for (int i = 0; i < 3; ++i)
        w->UpDownArrows1_Up();
    ASSERT_TRUE(w->vScroll->isVisible());
    EXPECT_EQ(w->focusWidget(), w->cmdbutton(4));
    ExpectReachedAndNamed(w);
    EXPECT_EQ(w->cmdbutton(0)->accessibleName(), QStringLiteral("Previous page"));
    EXPECT_EQ(w->cmdbutton(1)->accessibleName(), QStringLiteral("Next page"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w->cmdSetZoom)->text(QAccessible::Name), QStringLiteral("Set zoom"));
    // The arrow keys scroll the page from its scroll bar, which a click on the page leaves alone.
    w->vScroll->setFocus();
    const int before = w->vScroll->value();
    QTest::keyClick(w->vScroll, Qt::Key_Down);
    EXPECT_GT(w->vScroll->value(), before);
}

INSTANTIATE_TEST_SUITE_P(Modes, PrintWindowKeys, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Batch" : "OneStudent"; });

// Westhaven's own format, with its attendance box.
TEST_F(PrintWindow, TheDistrictFormatIsReachedAndNamed)
{
    qormod::District = QStringLiteral("westhaven");
    qormod::Custom = true;
    writeWesthavenLogo();
    script.expectMsgBox(QStringLiteral("Unable to locate Grades file for this class."));
    openForStudent(Amy);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(w->chkAttendance->isVisible());
    ExpectReachedAndNamed(w);
}

TEST_F(CustomWindow, EveryControlIsReachedAndNamed)
{
    // Subjects as a class names them, which no field's name repeats.
    for (int k = 1; k <= 14; ++k)
        qormod::CustomSubject(k) = QStringLiteral("Art ") + QString::number(k);
    open([](frmCustom& w) {
        ASSERT_TRUE(w.optDefault(1)->isChecked());
        EXPECT_EQ(w.focusWidget(), w.optDefault(1)) << "the window opens on the kind of report chosen";
        ExpectReachedAndNamed(&w);
        const QAccessibleInterface* field = QAccessible::queryAccessibleInterface(w.txtSubjects(13));
        EXPECT_EQ(field->text(QAccessible::Name), QStringLiteral("Subject 14"));
        w.cmdCancel->click();
    });
}

TEST_F(PrintEditor, EveryControlIsReachedAndNamed)
{
    open([](frmSR2_Print& w) {
        // Fonts and sizes are spoken with their values as they get the focus.
        w.ChooseFont(0)->setFocus();
        w.Choosesize(3)->setFocus();
        EXPECT_EQ(qortest::SpokenLabels(w.ChooseFont(0)), QStringLiteral("Heading - Top Line: ") + w.ChooseFont(0)->currentText());
        EXPECT_EQ(qortest::SpokenLabels(w.Choosesize(3)), QStringLiteral("Report Text size: ") + w.Choosesize(3)->currentText());
        ExpectReachedAndNamed(&w, false);
        // Round the window from the buttons at its top, the formats beside them come last.
        qortest::ExpectReadingOrder(&w, {{w.cmdSetup, w.optFormat(w.wf())}});
        w.reject();
    });
}

TEST_F(ClassListWindow, EveryControlIsReachedAndNamed)
{
    open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // The room, which the class's settings leave empty, is typed first.
    qortest::ExpectFocusShown(w, w->txtCustomData(6));
    ExpectReachedAndNamed(w);
}

// The small windows the print windows open, shown as they open.
template <class T>
void ExpectShownReachedAndNamed()
{
    T* w = T::instance();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ExpectReachedAndNamed(w);
    w->hide();
    delete w;
}

TEST_F(PrintWindow, TheSmallPrintWindowsAreReachedAndNamed)
{
    ExpectShownReachedAndNamed<frmGraphicSettings>();
    ExpectShownReachedAndNamed<frmReportFont>();
    ExpectShownReachedAndNamed<frmListFont>();
    script.expectMsgBox(QStringLiteral("Error opening attendance file: eSISATTEND.dat"));
    ExpectShownReachedAndNamed<frmeSISAttend>();
}

} // namespace
