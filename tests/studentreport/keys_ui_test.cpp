// The keys of the topic comment chooser and of the windows it and the report window open,
// pressed in the control the teacher is in.
#include "chooserfixture.h"
#include "classfolder/frmrevwarning.h"
#include <QApplication>
#include <QTextEdit>

namespace {

// One key in the chooser's comment list or edit box: where the focus goes and whether the edit
// box's caret, put at the start before, ends after the last character.
struct ChooserKeyCase {
    const char* name;
    bool inList; // pressed in the comment list, else in the edit box
    Qt::Key key;
    bool focusMoves; // to the other of the two
    bool caretAtEnd;
};
void PrintTo(const ChooserKeyCase& c, std::ostream* os) { *os << c.name; }

class ChooserKeysTest : public FrmSR3Test, public ::testing::WithParamInterface<ChooserKeyCase> {};

TEST_P(ChooserKeysTest, MovesTheFocusBetweenListAndEditBox)
{
    const ChooserKeyCase c = GetParam();
    open(Amy);
    chooseIn(WritingRow, [c](frmSR3& d) {
        QApplication::setActiveWindow(&d);
        QWidget* from = c.inList ? static_cast<QWidget*>(d.lstComments) : d.txtSpell;
        QWidget* other = c.inList ? static_cast<QWidget*>(d.txtSpell) : d.lstComments;
        from->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), from);
        const int length = d.txtSpell->toPlainText().size();
        ASSERT_GT(length, 0);
        d.txtSpell->moveCursor(QTextCursor::Start);

        QTest::keyClick(from, c.key);
        EXPECT_EQ(QApplication::focusWidget(), c.focusMoves ? other : from);
        EXPECT_EQ(d.txtSpell->textCursor().position(), c.caretAtEnd ? length : 0);
        EXPECT_EQ(d.txtSpell->toPlainText().size(), length) << "the key typed nothing";
        d.cmdCancel->click();
    });
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ChooserKeysTest,
    ::testing::Values(ChooserKeyCase{ "F4InTheList", true, Qt::Key_F4, true, true },
                      ChooserKeyCase{ "F9InTheList", true, Qt::Key_F9, true, true },
                      ChooserKeyCase{ "TabInTheListLeavesTheCaret", true, Qt::Key_Tab, true, false },
                      ChooserKeyCase{ "F3InTheList", true, Qt::Key_F3, false, false },
                      ChooserKeyCase{ "F8InTheList", true, Qt::Key_F8, false, false },
                      ChooserKeyCase{ "F10InTheList", true, Qt::Key_F10, false, false },
                      ChooserKeyCase{ "F4InTheEditBox", false, Qt::Key_F4, true, false },
                      ChooserKeyCase{ "F9InTheEditBox", false, Qt::Key_F9, true, false },
                      ChooserKeyCase{ "TabInTheEditBox", false, Qt::Key_Tab, true, false },
                      ChooserKeyCase{ "F3InTheEditBox", false, Qt::Key_F3, false, false },
                      ChooserKeyCase{ "F8InTheEditBox", false, Qt::Key_F8, false, false },
                      ChooserKeyCase{ "F10InTheEditBox", false, Qt::Key_F10, false, false }),
    [](const ::testing::TestParamInfo<ChooserKeyCase>& info) { return std::string(info.param.name); });

// Ctrl with a letter in the edit box is no key of the chooser's own, whatever control character
// the window system types for it: Ctrl+C is not Enter, Ctrl+M not Return, Ctrl+I not Tab,
// Ctrl+[ not Escape; in the list neither.
TEST_F(FrmSR3Test, CtrlLettersInTheEditBoxMoveNothing)
{
    open(Amy);
    chooseIn(WritingRow, [](frmSR3& d) {
        QApplication::setActiveWindow(&d);
        d.lstComments->setFocus();
        for (const Qt::Key letter : { Qt::Key_I, Qt::Key_BracketLeft, Qt::Key_M }) {
            qortest::PressControlLetter(d.lstComments, letter);
            EXPECT_TRUE(d.isVisible()) << qortest::KeyName(letter);
            EXPECT_EQ(QApplication::focusWidget(), d.lstComments) << qortest::KeyName(letter);
        }
        d.txtSpell->setFocus();
        const QString text = d.txtSpell->toPlainText();
        for (const Qt::Key letter : { Qt::Key_C, Qt::Key_M, Qt::Key_J, Qt::Key_I, Qt::Key_BracketLeft, Qt::Key_A }) {
            qortest::PressControlLetter(d.txtSpell, letter);
            EXPECT_TRUE(d.isVisible()) << qortest::KeyName(letter);
            EXPECT_EQ(qormod::SPWhich, 1) << qortest::KeyName(letter);
            EXPECT_EQ(QApplication::focusWidget(), d.txtSpell) << qortest::KeyName(letter);
            EXPECT_EQ(d.txtSpell->toPlainText(), text) << qortest::KeyName(letter);
        }
        EXPECT_EQ(d.txtSpell->textCursor().selectedText(), text) << "Ctrl+A selects the whole comment";
        d.cmdCancel->click();
    });
}

// In a read-only text of several lines, Home and End go to the ends of the whole text, other
// keys change nothing, Return leaves the window open and Escape closes it.
void KeysExpectWholeTextEnds(QDialog& d, QTextEdit* area)
{
    QApplication::setActiveWindow(&d);
    area->setFocus();
    const QString text = area->toPlainText();
    ASSERT_GT(text.count(QLatin1Char('\n')), 1);
    const int middle = text.indexOf(QLatin1Char('\n')) + 1; // the start of the second line
    QTextCursor at = area->textCursor();
    at.setPosition(middle);
    area->setTextCursor(at);

    QTest::keyClick(area, Qt::Key_PageUp);
    EXPECT_EQ(area->textCursor().position(), middle) << "Page Up is not Home";
    QTest::keyClick(area, Qt::Key_End);
    EXPECT_EQ(area->textCursor().position(), text.size());
    QTest::keyClick(area, Qt::Key_Home);
    EXPECT_EQ(area->textCursor().position(), 0);
    QTest::keyClick(area, Qt::Key_X);
    QTest::keyClick(area, Qt::Key_Return);
    EXPECT_EQ(area->toPlainText(), text);
    EXPECT_TRUE(d.isVisible()) << "no button answers Return";
    QTest::keyClick(area, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(FrmSR3Test, KeysInTheTopicViewText)
{
    open(Amy);
    chooseIn(WritingRow, [this](frmSR3& d) {
        clickBox(d, 1); // three lines to view
        clickBox(d, 2);
        script.onModal<frmSR3_view>([](frmSR3_view& v) { KeysExpectWholeTextEnds(v, v.txtText); });
        QTest::mouseClick(d.cmdView, Qt::LeftButton);
        EXPECT_TRUE(script.done());
        cancelChanges(d);
    });
}

TEST_F(FrmSR3Test, KeysInTheRevisionWarningText)
{
    qormod::CommentBase = QStringLiteral("Grade 4");
    qormod::CBVersion = 7;
    qormod::CBVersionStu = 5;
    script.onModal<frmRevWarning>([](frmRevWarning& d) { KeysExpectWholeTextEnds(d, d.txt1); });
    EXPECT_FALSE(ShowRevisionWarning()) << "Escape answers Cancel";
}

} // namespace
