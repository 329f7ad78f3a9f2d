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
