// The keys of the comment base windows, pressed where the teacher is.
#include "cb1_manager_fixture.h"
#include "editor_fixture.h"
#include "clistpicker_fixture.h"
#include "support/a11ycheck.h"
#include "commentbase/frmcb1.h"
#include "commentbase/frmcb2a.h"
#include "commentbase/frmcb5.h"
#include "commentbase/frmcpytp.h"
#include "commentbase/frmtopicutils.h"
#include "shared/frmnewname.h"
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <functional>

namespace {

// One key in the editor's comment list or edit area: where the focus goes and whether the edit
// area's caret, put at the start before, ends after the last character.
struct CbFocusKeyCase {
    const char* name;
    bool inList; // pressed in the comment list, else in the edit area
    Qt::Key key;
    bool focusMoves; // to the other of the two
    bool caretAtEnd;
};
void PrintTo(const CbFocusKeyCase& c, std::ostream* os) { *os << c.name; }

class CbFocusKeysTest : public EditorTest, public ::testing::WithParamInterface<CbFocusKeyCase> {};

TEST_P(CbFocusKeysTest, MovesTheFocusBetweenListAndEditArea)
{
    const CbFocusKeyCase c = GetParam();
    QApplication::setActiveWindow(ed);
    click(1, 2); // comment B in the edit area
    ASSERT_EQ(ed->txtSpell->toPlainText(), QStringLiteral("B"));
    QWidget* from = c.inList ? static_cast<QWidget*>(ed->lstComments) : ed->txtSpell;
    QWidget* other = c.inList ? static_cast<QWidget*>(ed->txtSpell) : ed->lstComments;
    from->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), from);
    ed->txtSpell->moveCursor(QTextCursor::Start);

    QTest::keyClick(from, c.key);
    EXPECT_EQ(QApplication::focusWidget(), c.focusMoves ? other : from);
    EXPECT_EQ(ed->txtSpell->textCursor().position(), c.caretAtEnd ? 1 : 0);
    EXPECT_EQ(comments(), (QStringList{ "A", "B", "C", "D", "E" }));
    EXPECT_EQ(qormod::SPWhich, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CbFocusKeysTest,
    ::testing::Values(CbFocusKeyCase{ "F4InTheListLeavesTheCaret", true, Qt::Key_F4, true, false },
                      CbFocusKeyCase{ "F9InTheListLeavesTheCaret", true, Qt::Key_F9, true, false },
                      CbFocusKeyCase{ "TabInTheList", true, Qt::Key_Tab, true, true },
                      CbFocusKeyCase{ "F3InTheList", true, Qt::Key_F3, false, false },
                      CbFocusKeyCase{ "F10InTheList", true, Qt::Key_F10, false, false },
                      CbFocusKeyCase{ "F4InTheEditArea", false, Qt::Key_F4, true, false },
                      CbFocusKeyCase{ "F9InTheEditArea", false, Qt::Key_F9, true, false },
                      CbFocusKeyCase{ "F3InTheEditArea", false, Qt::Key_F3, false, false },
                      CbFocusKeyCase{ "F10InTheEditArea", false, Qt::Key_F10, false, false }),
    [](const ::testing::TestParamInfo<CbFocusKeyCase>& info) { return std::string(info.param.name); });

TEST_F(EditorTest, F4AndF9InTheEditAreaKeepWhatWasTyped)
{
    for (const Qt::Key key : { Qt::Key_F4, Qt::Key_F9 }) {
        QApplication::setActiveWindow(ed);
        ed->txtSpell->setFocus();
        ed->txtSpell->moveCursor(QTextCursor::End);
        QTest::keyClicks(ed->txtSpell, QStringLiteral("x"));
        QTest::keyClick(ed->txtSpell, key);
        EXPECT_EQ(QApplication::focusWidget(), ed->lstComments);
        EXPECT_EQ(column(2).first(), qormod::T(1));
    }
    EXPECT_EQ(qormod::T(1), QStringLiteral("Axx"));
}

// Ctrl with a letter in the edit area is no key of the editor's own, whatever control character
// the window system types for it: Ctrl+C is not Enter, Ctrl+M not Return, Ctrl+[ not Escape,
// Ctrl+I not Tab.
TEST_F(EditorTest, CtrlLettersInTheEditAreaMoveNothing)
{
    QApplication::setActiveWindow(ed);
    ed->txtSpell->setFocus();
    for (const Qt::Key letter : { Qt::Key_C, Qt::Key_M, Qt::Key_J, Qt::Key_BracketLeft, Qt::Key_I, Qt::Key_A }) {
        qortest::PressControlLetter(ed->txtSpell, letter);
        EXPECT_TRUE(ed->isVisible()) << qortest::KeyName(letter);
        EXPECT_EQ(QApplication::focusWidget(), ed->txtSpell) << qortest::KeyName(letter);
        EXPECT_EQ(qormod::SPWhich, 1) << qortest::KeyName(letter);
        EXPECT_EQ(comments(), (QStringList{ "A", "B", "C", "D", "E" })) << qortest::KeyName(letter);
    }
    EXPECT_EQ(ed->txtSpell->textCursor().selectedText(), QStringLiteral("A")) << "Ctrl+A selects the whole comment";
}

// After Edit > Paste in the edit area, Undo (the menu's or Ctrl+Z) takes the paste back, not
// only the spelling marks the caret's move sets.
TEST_F(EditorTest, UndoTakesBackAPasteInTheEditArea)
{
    const qortest::SpellingWords words(box, {QStringLiteral("well")});
    qortest::ExpectUndoTakesBackAPaste(*ed, ed->txtSpell);
}

// The line keys in the comment list, on comment C.
struct CbLineKeyCase {
    const char* name;
    Qt::Key key;
    QStringList after;
    int current;
};
void PrintTo(const CbLineKeyCase& c, std::ostream* os) { *os << c.name; }

class CbLineKeysTest : public EditorTest, public ::testing::WithParamInterface<CbLineKeyCase> {};

TEST_P(CbLineKeysTest, ChangeTheLinesFromTheList)
{
    const CbLineKeyCase& c = GetParam();
    QApplication::setActiveWindow(ed);
    click(2, 2);
    ed->lstComments->setFocus();
    ASSERT_EQ(qormod::SPWhich, 3);
    QTest::keyPress(ed->lstComments, c.key);
    EXPECT_EQ(comments(), c.after);
    EXPECT_EQ(column(2), c.after);
    EXPECT_EQ(qormod::SPWhich, c.current);
}

const QString CbKeysBullet = QString(QChar(0x00B7)) + QStringLiteral(" ");

INSTANTIATE_TEST_SUITE_P(
    Keys, CbLineKeysTest,
    ::testing::Values(
        CbLineKeyCase{ "F8InsertsBeforeTheCurrent", Qt::Key_F8, { "A", "B", CbKeysBullet, "C", "D", "E" }, 3 },
        CbLineKeyCase{ "F7AppendsAtTheEnd", Qt::Key_F7, { "A", "B", "C", "D", "E", CbKeysBullet }, 6 },
        CbLineKeyCase{ "F6DoesNothing", Qt::Key_F6, { "A", "B", "C", "D", "E" }, 3 },
        CbLineKeyCase{ "F11DoesNothing", Qt::Key_F11, { "A", "B", "C", "D", "E" }, 3 }),
    [](const ::testing::TestParamInfo<CbLineKeyCase>& info) { return std::string(info.param.name); });

// A window of the topic utilities, reached from the editor as the teacher reaches it, and one
// key pressed where its focus is: Escape closes it, Return and Enter press no button but the
// framed one.
struct CbWindowKeyCase {
    const char* name;
    // Queues the windows on the way and the window itself, in which press runs.
    std::function<void(qortest::DialogScript&, std::function<void(QDialog&)>)> reach;
    // Where the window opens on a button: queues what pressing it shows, and answers it.
    std::function<void(qortest::DialogScript&)> framedButtonShows = {};
};
void PrintTo(const CbWindowKeyCase& c, std::ostream* os) { *os << c.name; }

class CbWindowKeysTest : public EditorTest, public ::testing::WithParamInterface<CbWindowKeyCase> {};

TEST_P(CbWindowKeysTest, EscapeClosesAndReturnAnswersNothing)
{
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape }) {
        bool open = false;
        GetParam().reach(script, [this, key, &open](QDialog& d) {
            if (key != Qt::Key_Escape && GetParam().framedButtonShows)
                GetParam().framedButtonShows(script);
            qortest::PressInWindow(&d, key);
            open = d.isVisible();
        });
        QTest::mouseClick(ed->cmdUtils, Qt::LeftButton);
        EXPECT_TRUE(script.done());
        EXPECT_EQ(open, key != Qt::Key_Escape) << qortest::KeyName(key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(comments(), (QStringList{ "A", "B", "C", "D", "E" }));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CbWindowKeysTest,
    ::testing::Values(
        CbWindowKeyCase{ "TopicUtilities",
                         [](qortest::DialogScript& s, std::function<void(QDialog&)> press) {
                             s.onModal<frmTopicUtils>([press](frmTopicUtils& u) { press(u); });
                         },
                         // "Rename this Topic" asks the new name.
                         [](qortest::DialogScript& s) {
                             s.onModal<frmNewname>([](frmNewname& n) { n.cmdNo->click(); });
                         } },
        CbWindowKeyCase{ "CommentsFromATextFile",
                         [](qortest::DialogScript& s, std::function<void(QDialog&)> press) {
                             s.onModal<frmTopicUtils>([](frmTopicUtils& u) { u.cmdGetText->click(); });
                             s.onModal<frmCB5>([press](frmCB5& d) { press(d); });
                         } },
        CbWindowKeyCase{ "CommentsFromAnotherCommentBase",
                         [](qortest::DialogScript& s, std::function<void(QDialog&)> press) {
                             s.onModal<frmTopicUtils>([](frmTopicUtils& u) { u.cmdAppendFromCBase->click(); });
                             s.onModal<frmCpyTp>([press](frmCpyTp& d) { press(d); });
                         } }),
    [](const ::testing::TestParamInfo<CbWindowKeyCase>& info) { return std::string(info.param.name); });

// The topic window, whose Set Order opens the topic order window.
class CbKeysTopicWindowTest : public TopicsFixture {
protected:
    void TearDown() override
    {
        if (frmCB1::exists())
            frmCB1::instance()->close();
        TopicsFixture::TearDown();
    }
};

TEST_F(CbKeysTopicWindowTest, EscapeInTheTopicOrderDropsTheOrderAndReturnAnswersNothing)
{
    frmCB2* w = frmCB2::instance();
    w->show();
    const QByteArray before = read(QStringLiteral("Topics.txt"));
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape }) {
        bool open = false;
        script.onModal<frmCB2A>([key, &open](frmCB2A& d) {
            d.lstTopics->setCurrentRow(2);
            d.lstTopics->setCurrentRow(0);
            d.lstTopics->setCurrentRow(0); // all three ordered
            ASSERT_TRUE(d.cmdsaveChanges->isEnabled());
            qortest::PressInWindow(&d, key);
            open = d.isVisible();
        });
        QTest::mouseClick(w->cmdsetorder, Qt::LeftButton);
        EXPECT_TRUE(script.done());
        EXPECT_EQ(open, key != Qt::Key_Escape) << qortest::KeyName(key);
        EXPECT_EQ(read(QStringLiteral("Topics.txt")), before) << qortest::KeyName(key);
    }
}

// The arrows in the manager's list browse the bases and open none; Return opens the one
// reached, as a click does.
TEST_F(Manager, TheArrowsBrowseTheBasesAndReturnOpensTheOneReached)
{
    frmCB1* cb = Open();
    ASSERT_EQ(qortest::Rows(cb->lstcomms), (QStringList{ "art", "Math", "Science" }));
    qortest::ExpectKeysOnlyBrowse(cb->lstcomms, [] { return frmCB2::exists(); });
    EXPECT_TRUE(cb->isVisible());
    QTest::keyClick(cb->lstcomms, Qt::Key_End);
    QTest::keyClick(cb->lstcomms, Qt::Key_Return);
    EXPECT_EQ(qormod::CommentBase, QStringLiteral("Science"));
    EXPECT_TRUE(frmCB2::exists() && frmCB2::instance()->isVisible());
    EXPECT_FALSE(cb->isVisible());
}

// Escape closes the picker; Return and Enter press the framed button, "Select Source" as the
// window opens, and never "Use Class List".
TEST_F(ClassListPicker, EscapeClosesAndReturnPressesTheFramedButtonAlone)
{
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape }) {
        frmCB1BImport* w = open();
        w->lstCB->setCurrentRow(0);
        ASSERT_TRUE(w->cmdOK->isEnabled());
        qormod::anons = QStringLiteral("left over");
        if (key != Qt::Key_Escape) {
            QApplication::setActiveWindow(w);
            EXPECT_EQ(QApplication::focusWidget(), w->cmdGetFolder);
            script.answerSelectFolder(platform::FolderItem());
        }
        qortest::PressInWindow(w, key);
        EXPECT_TRUE(script.done()) << qortest::KeyName(key);
        EXPECT_EQ(w->isVisible(), key != Qt::Key_Escape) << qortest::KeyName(key);
        EXPECT_EQ(qormod::anon, key == Qt::Key_Escape ? 0 : 5) << qortest::KeyName(key);
        if (w->isVisible())
            w->close();
    }
}

} // namespace
