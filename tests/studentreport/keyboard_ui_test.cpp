// The report window, the topic comment chooser and its topic view from the keyboard alone and
// with a screen reader: Tab and Shift+Tab come round or a control has a key of its own, every
// control has a name to speak, and Return opens a topic as a click does.
#include "chooserfixture.h"
#include "support/a11ycheck.h"
#include "support/keyboardwalk.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

TEST_F(FrmSR2Test, EveryControlOfTheReportWindowIsReachedAndNamed)
{
    openSpecialPrograms(true); // the student information fields shown too
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    qortest::ExpectFocusShown(w, w->lstTOPICS);
    qortest::ExpectKeyboardReachable(w);
    qortest::ExpectReadingOrder(w);
    qortest::ExpectAccessibleNames(w);
    qortest::ExpectOwnNames(w);
    EXPECT_EQ(w->cmdNextStu(0)->accessibleName(), QStringLiteral("Previous student"));
    EXPECT_EQ(w->cmdNextStu(1)->accessibleName(), QStringLiteral("Next student"));
}

// The save buttons stand side by side over Exit: the focus frame of each shows whole.
TEST_F(FrmSR2Test, TheFocusFrameShowsWholeInTheButtonGrid)
{
    open(Amy);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    for (QPushButton* b : {w->cmdSaveOnly, w->cmdSaveExit, w->cmdRename, w->cmdSHEAD}) {
        qortest::ExpectFocusFrameWhole(w, b);
        qortest::SaveScreenshot(w, QStringLiteral("frmSR2-focus-") + b->text());
    }
}

// Return on a topic opens it, also when it is the topic opened last, still selected.
TEST_F(FrmSR3Test, ReturnOnATopicOpensIt)
{
    open(Amy);
    int opened = 0;
    for (int round = 0; round < 2; ++round)
        script.onModal<frmSR3>([&opened](frmSR3& d) {
            ++opened;
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Edit Student Report: Writing"));
            d.cmdCancel->click();
        });
    // The keys move through the topics and open none.
    qortest::ExpectKeysOnlyBrowse(w->lstTOPICS, [&opened] { return opened > 0; });
    w->lstTOPICS->selectionModel()->setCurrentIndex(w->lstTOPICS->model()->index(WritingRow, 0),
                                                    QItemSelectionModel::NoUpdate);
    QTest::keyClick(w->lstTOPICS, Qt::Key_Return);
    EXPECT_EQ(opened, 1);
    {
        const QSignalBlocker quiet(w->lstTOPICS);
        w->lstTOPICS->setCurrentRow(WritingRow); // selected already
    }
    QTest::keyClick(w->lstTOPICS, Qt::Key_Return);
    EXPECT_EQ(opened, 2);
}

// The chooser keeps its Tab path between the comment list and the edit box, for fast entry:
// every other control has an Alt+letter of its own, the go-to box through its label.
TEST_F(FrmSR3Test, EveryControlOfTheChooserIsReachedOrKeyedAndNamed)
{
    open(Amy);
    chooseIn(WritingRow, [this](frmSR3& d) {
        qortest::ExpectFocusShown(&d, d.lstComments);
        qortest::ExpectKeyboardReachable(&d, {}, {d.lstComments, d.txtSpell});
        qortest::ExpectReadingOrder(&d);
        qortest::ExpectAccessibleNames(&d);
        qortest::ExpectOwnNames(&d);
        // The window system hands Alt+letter keys to the window the teacher works in.
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        // Alt+G takes the teacher to the go-to box, whose hint tells what Return does there.
        QTest::keyClick(&d, Qt::Key_G, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), d.cboGoto);
        // Alt+L clears the checks (a button presses as its key is let go), and the edit box does not
        // type the letter.
        ASSERT_TRUE(boxTicked(d, 0));
        d.txtSpell->setFocus();
        const QString text = d.txtSpell->toPlainText();
        QTest::keyClick(d.txtSpell, Qt::Key_L, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&d] { return !boxTicked(d, 0); }, qortest::kPatienceMs));
        EXPECT_EQ(d.txtSpell->toPlainText(), text);
        EXPECT_EQ(QApplication::focusWidget(), d.txtSpell) << "the key leaves the focus where the teacher types";
        // F5 ticks in the list too, as the hint under the go-to box says.
        EXPECT_TRUE(d.lblGOTO2->text().startsWith(QStringLiteral("Press F5")));
        d.lstComments->setFocus();
        d.lstComments->setCurrentItem(d.lstComments->topLevelItem(0));
        QTest::keyClick(d.lstComments, Qt::Key_F5);
        EXPECT_TRUE(boxTicked(d, 0));
        // Ctrl+Tab and Ctrl+Shift+Tab show the other terms from the list, which keeps Tab.
        QTest::keyClick(d.lstComments, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(d.TabPanel1->currentIndex(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyRelease(&d, Qt::Key_Shift);
        EXPECT_EQ(d.TabPanel1->currentIndex(), 0);
        qortest::ExpectKeysDescribed(&d, {QStringLiteral("F5"), QStringLiteral("Ctrl+Tab"),
                                          QStringLiteral("Alt+L: Clear Checks"), QStringLiteral("Alt+G: Go to")});
        cancelChanges(d);
    });
}

TEST_F(FrmSR3Test, TheTopicViewIsReachedAndNamed)
{
    open(Amy);
    chooseIn(WritingRow, [this](frmSR3& d) {
        script.onModal<frmSR3_view>([](frmSR3_view& v) {
            qortest::ExpectFocusShown(&v);
            qortest::ExpectKeyboardReachable(&v);
            qortest::ExpectReadingOrder(&v);
            qortest::ExpectAccessibleNames(&v);
            qortest::ExpectOwnNames(&v);
        });
        d.cmdView->click();
        d.cmdCancel->click();
    });
}

} // namespace
