// The styled text editor used with the keyboard alone and with a screen reader: Tab and Shift+Tab
// come round, every control is reached or has a key of its own, and every control has a name.
#include "edtext_fixture.h"
#include "a11ycheck.h"
#include "keyboardwalk.h"
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>

namespace {

TEST_F(EdTextTest, EveryControlOfTheEditorIsReachedAndNamed)
{
    frmSR12_EdText* w = open(2);
    w->show();
    // Tab and Shift+Tab type blanks in the text; Copy and Paste are the Edit menu's keys.
    qortest::ExpectFocusShown(w);
    qortest::ExpectKeyboardReachable(w, {{w->cmdCopy(0), QKeySequence::Copy}, {w->cmdCopy(1), QKeySequence::Paste}},
                                     {w->txtLeft});
    qortest::ExpectAccessibleNames(w);
    qortest::ExpectOwnNames(w);
    qortest::ExpectKeysDescribed(w, {QStringLiteral("Alt+L: Clear All Text"), QStringLiteral("Alt+O: OK")});
}

// Tab from the buttons below the text goes their rows in reading order, OK before Cancel below
// it, in the report text editor and in the class heading's.
TEST_F(EdTextTest, TabGoesTheButtonsInReadingOrder)
{
    for (const int mode : {2, 1}) {
        frmSR12_EdText* w = open(mode);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->cmdClear->setFocus(Qt::TabFocusReason);
        QList<QWidget*> row = qortest::TabWalk(w).reached;
        const qsizetype cancel = row.indexOf(w->cmdCancel);
        ASSERT_GT(cancel, 0) << "mode " << mode;
        row = row.mid(0, cancel + 1);
        for (const qortest::TabJump& jump : qortest::StepsAgainstReadingOrder(row))
            ADD_FAILURE() << "mode " << mode << ": Tab goes from " << qortest::Describe(jump.from) << " to "
                          << qortest::Describe(jump.to);
        // Every button shown right of and below Clear All Text comes before Cancel, OK among them.
        for (QPushButton* b : {w->cmdGetFromCBase, w->cmdSelectedTextAddToCBase, w->cmdOK})
            EXPECT_TRUE(row.contains(b)) << "mode " << mode << ": " << qortest::Describe(b) << " after Cancel";
        // The walk ends typing a Tab into the text: leaving drops it.
        script.expectMessageDialog(QStringLiteral("Are you sure you want to Exit without saving changes?"),
                                   qortest::DialogScript::Button::Action);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Ctrl+Tab and Ctrl+Shift+Tab show the other terms, also from the text that keeps Tab.
TEST_F(EdTextTest, CtrlTabGoesThroughTheTerms)
{
    frmSR12_EdText* w = open(2);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->txtLeft->setFocus();
    ASSERT_EQ(w->SSTab1->currentIndex(), 0);
    QTest::keyClick(w->txtLeft, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w->SSTab1->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyRelease(w, Qt::Key_Shift);
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    EXPECT_FALSE(w->SSTab1->tabToolTip(1).isEmpty());
}

} // namespace

namespace {

TEST_F(EdTextTest, AltBSetsBoldWhereTheTeacherTypes)
{
    frmSR12_EdText* w = open(2);
    w->show();
    QApplication::setActiveWindow(w);
    w->txtLeft->setFocus();
    QTest::keyClick(w->txtLeft, Qt::Key_B, Qt::AltModifier);
    ASSERT_TRUE(qortest::WaitUntil([w] { return w->txtLeft->currentCharFormat().fontWeight() == QFont::Bold; }));
    QTest::keyClicks(w->txtLeft, QStringLiteral("Bold"));
    EXPECT_EQ(QApplication::focusWidget(), w->txtLeft);
    QTextCursor at(w->txtLeft->document());
    at.setPosition(2);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
}

} // namespace
