// Every member of the comment editor's button rows and of its utilities' rows, clicked as the
// teacher clicks it: each does its own member's job.
#include "support/focusins.h"
#include "support/support.h"
#include "cb_print_fixture.h"
#include "cb_topics_fixture.h"
#include "commentbase/frmcb5.h"
#include "commentbase/frmcpytp.h"
#include "commentbase/frmtopicutils.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <functional>

using namespace qormod;

namespace {

// The text of a new, still empty comment: a middle dot and a space. InsertLine and AppendLine
// below expect it.
const QString CbArrBullet = QString(QChar(0x00B7)) + QStringLiteral(" ");

// The editor open on the topic Writing (comments A to E in file 2).
class CbArraysTest : public TopicsFixture {
public:
    void SetUp() override
    {
        TopicsFixture::SetUp();
        LdCBase();
        // instance() is given no topic, so the topic number and its comment count have to be in
        // the globals before the editor is made.
        SQ = 2;
        TotalComments = StopicCount(2);
        ed = frmCB3::instance();
        ed->show();
    }

    QStringList comments() const
    {
        // Reads the global comments, numbered from 1, and not the list widget, so it does not need
        // the editor to be open.
        QStringList out;
        for (int i = 1; i <= TotalComments; ++i)
            out << T(i);
        return out;
    }
    // The rows whose box is ticked.
    QList<int> ticked() const
    {
        QList<int> out;
        for (int r = 0; r < ed->lstComments->topLevelItemCount(); ++r)
            if (ed->RowTicked(r))
                out << r;
        return out;
    }
    // A click in the list at row and column (0 the check boxes, 2 the texts).
    void clickAt(int row, int col)
    {
        // Rows count from 0 while T() counts from 1: row 2 is T(3), comment C.
        QTreeWidgetItem* item = ed->lstComments->topLevelItem(row);
        ASSERT_TRUE(item);
        const QRect r = ed->lstComments->visualItemRect(item);
        // The x positions are fixed, 10 inside the check boxes and 200 inside the texts, and so
        // rely on the list not being scrolled sideways. The y position comes from the row itself.
        QTest::mouseClick(ed->lstComments->viewport(), Qt::LeftButton, {}, QPoint(col == 0 ? 10 : 200, r.center().y()));
    }

    // Not cleared when the editor closes. After a click that may close it, ask frmCB3::exists()
    // before using this pointer.
    frmCB3* ed = nullptr;
    // The case functions below are not members of the fixture, so they reach its dialog script and
    // its files through these two public methods.
    qortest::DialogScript& dialogs() { return script; }
    QByteArray file(const QString& name) const { return read(name); }
};

// A member of one of the editor's rows: the state it is clicked in, and what it leaves.
struct CbArrCase {
    const char* name;
    // A function and not a pointer, because the cases are built before any editor exists.
    std::function<QPushButton*(frmCB3&)> member;
    std::function<void(CbArraysTest&)> arrange;
    std::function<void(CbArraysTest&)> check;
};

// GoogleTest finds this by its name and signature and prints the case's name in messages, instead
// of the bytes of the struct.
void PrintTo(const CbArrCase& c, std::ostream* os)
{
    *os << c.name;
}

// A class of its own, so that the plain TEST_F tests on CbArraysTest need no parameter.
class CbArrMemberTest : public CbArraysTest, public ::testing::WithParamInterface<CbArrCase> {};

TEST_P(CbArrMemberTest, AClickDoesThatMembersJobAndLeavesTheFocusWhereItWas)
{
    // Comes before the focus is placed, since arranging clicks in the list, may type in the edit
    // field and may disable it.
    GetParam().arrange(*this);
    // The move mode disables the edit area; the focus is then in the list.
    QWidget* keep = ed->txtSpell->isEnabled() ? static_cast<QWidget*>(ed->txtSpell) : ed->lstComments;
    // A widget has the focus only while its window is active, so the window is activated first and
    // the events are processed before the check.
    ed->activateWindow();
    keep->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(keep->hasFocus());

    // The click may close the editor and destroy its button with it; QPointer then turns null
    // instead of dangling.
    QPointer<QPushButton> member = GetParam().member(*ed);
    ASSERT_TRUE(member && member->isVisible() && member->isEnabled());
    // Starts to watch just before the click, so focus changes made while arranging are not
    // counted.
    qortest::FocusIns focus{ member };
    QTest::mouseClick(member, Qt::LeftButton);
    EXPECT_EQ(focus.taken, 0) << "the member takes no focus";
    if (frmCB3::exists()) {
        EXPECT_EQ(ed->focusWidget(), keep) << "the focus stays where it was";
    }
    GetParam().check(*this);
}

void CbArrCurrentC(CbArraysTest& t)
{
    t.clickAt(2, 2);
}
// Delete mode on, B and D ticked.
void CbArrDeleteMode(CbArraysTest& t)
{
    QTest::mouseClick(t.ed->chkDelete, Qt::LeftButton);
    ASSERT_TRUE(t.ed->chkDelete->isChecked());
    // Rows 1 and 3 are B and D. The mode has to be on before they are ticked.
    t.clickAt(1, 0);
    t.clickAt(3, 0);
}
// Move mode on, B taken out.
void CbArrMoveMode(CbArraysTest& t)
{
    QTest::mouseClick(t.ed->chkMove, Qt::LeftButton);
    ASSERT_TRUE(t.ed->chkMove->isChecked());
    t.clickAt(1, 0);
}
// C made current and changed to "Cx".
void CbArrChanged(CbArraysTest& t)
{
    t.clickAt(2, 2);
    t.ed->txtSpell->setFocus();
    QTest::keyClicks(t.ed->txtSpell, QStringLiteral("x"));
    // The cursor stands behind the C, so the x is added at the end. The global comment changes
    // while typing, before any save, which is what the two save cases build on.
    ASSERT_EQ(T(3), QStringLiteral("Cx"));
}

INSTANTIATE_TEST_SUITE_P(
    Editor, CbArrMemberTest,
    ::testing::Values(
        CbArrCase{ "DeleteLine", [](frmCB3& e) { return e.cmdAdd(0); }, CbArrCurrentC,
                   [](CbArraysTest& t) {
                       EXPECT_EQ(t.comments(), (QStringList{ "A", "B", "D", "E" }));
                   } },
        CbArrCase{ "InsertLine", [](frmCB3& e) { return e.cmdAdd(1); }, CbArrCurrentC,
                   [](CbArraysTest& t) {
                       // The new line goes in above the current comment C, whereas AppendLine puts
                       // it at the end whichever comment is current.
                       EXPECT_EQ(t.comments(), (QStringList{ "A", "B", CbArrBullet, "C", "D", "E" }));
                   } },
        CbArrCase{ "AppendLine", [](frmCB3& e) { return e.cmdAdd(2); }, CbArrCurrentC,
                   [](CbArraysTest& t) {
                       EXPECT_EQ(t.comments(), (QStringList{ "A", "B", "C", "D", "E", CbArrBullet }));
                   } },
        CbArrCase{ "SaveThenExit", [](frmCB3& e) { return e.cmdok(0); }, CbArrChanged,
                   [](CbArraysTest& t) {
                       // Each comment in the file ends with a carriage return, the last one too.
                       EXPECT_EQ(t.file(QStringLiteral("2.txt")), QByteArray("A\rB\rCx\rD\rE\r"));
                       EXPECT_FALSE(frmCB3::exists());
                       EXPECT_EQ(CBVersion, 5);
                   } },
        CbArrCase{ "SaveOnly", [](frmCB3& e) { return e.cmdok(1); }, CbArrChanged,
                   [](CbArraysTest& t) {
                       EXPECT_EQ(t.file(QStringLiteral("2.txt")), QByteArray("A\rB\rCx\rD\rE\r"));
                       ASSERT_TRUE(frmCB3::exists());
                       EXPECT_FALSE(t.ed->commentschanged);
                       // Saving without leaving keeps the version at 4; SaveThenExit above ends
                       // with 5.
                       EXPECT_EQ(CBVersion, 4);
                   } },
        CbArrCase{ "DeleteChecked", [](frmCB3& e) { return e.cmdDelete(0); }, CbArrDeleteMode,
                   [](CbArraysTest& t) {
                       EXPECT_EQ(t.comments(), (QStringList{ "A", "C", "E" }));
                       // Deleting the ticked comments does not end delete mode; ExitDeleteMode
                       // below does, and it drops the ticks without deleting anything.
                       EXPECT_TRUE(t.ed->chkDelete->isChecked());
                   } },
        CbArrCase{ "ExitDeleteMode", [](frmCB3& e) { return e.cmdDelete(1); }, CbArrDeleteMode,
                   [](CbArraysTest& t) {
                       EXPECT_EQ(t.comments(), (QStringList{ "A", "B", "C", "D", "E" }));
                       EXPECT_FALSE(t.ed->chkDelete->isChecked());
                       EXPECT_TRUE(t.ticked().isEmpty());
                   } },
        CbArrCase{ "CheckAll", [](frmCB3& e) { return e.cmdDelete(2); }, CbArrDeleteMode,
                   [](CbArraysTest& t) {
                       EXPECT_EQ(t.ticked(), (QList<int>{ 0, 1, 2, 3, 4 }));
                       EXPECT_TRUE(t.ed->chkDelete->isChecked());
                   } },
        CbArrCase{ "ClearChecks", [](frmCB3& e) { return e.cmdDelete(3); }, CbArrDeleteMode,
                   [](CbArraysTest& t) {
                       EXPECT_TRUE(t.ticked().isEmpty());
                       EXPECT_EQ(t.comments(), (QStringList{ "A", "B", "C", "D", "E" }));
                       EXPECT_TRUE(t.ed->chkDelete->isChecked());
                   } },
        CbArrCase{ "SelectionsDone", [](frmCB3& e) { return e.cmdMMSelect(0); }, CbArrMoveMode,
                   [](CbArraysTest& t) {
                       EXPECT_EQ(t.ed->multimove, 2);
                       // B was taken out in move mode, so it is the comment now waiting to be put
                       // in.
                       EXPECT_TRUE(t.ed->lbltitle->text().endsWith(QStringLiteral("\nInserting: B")));
                       EXPECT_TRUE(frmCB3::exists());
                   } },
        CbArrCase{ "CancelMultiMove", [](frmCB3& e) { return e.cmdMMSelect(1); },
                   [](CbArraysTest& t) {
                       // The answer has to be registered while arranging: the click opens the
                       // question and does not return until it is answered.
                       CbArrMoveMode(t);
                       t.dialogs().expectMessageDialog(
                           QStringLiteral("Are you sure you want to Exit without saving changes?"),
                           qortest::DialogScript::Button::Action);
                   },
                   [](CbArraysTest& t) {
                       EXPECT_FALSE(frmCB3::exists());
                       // B had been taken out in the editor, but the file still holds all five
                       // comments.
                       EXPECT_EQ(t.file(QStringLiteral("2.txt")), QByteArray("A\rB\rC\rD\rE\r"));
                   } }),
    [](const ::testing::TestParamInfo<CbArrCase>& info) { return std::string(info.param.name); });

// The utilities' append from a text file: every button of its row, clicked in turn; the
// dialog is left once by Append and once by Cancel.
TEST_F(CbArraysTest, EachButtonOfTheTextFileAppendDoesItsOwnJob)
{
    box.write(QStringLiteral("Text/more.txt"), QByteArray("one\rtwo\rthree\r"));
    // 1 is Append and 4 is Cancel, and the order matters. The first pass adds "two" and the second
    // adds nothing, so both can expect the same six comments at the end.
    for (const int last : { 1, 4 }) {
        SCOPED_TRACE(last);
        // Both handlers are set up before the click on cmdUtils, which returns only when the
        // dialogs are closed. The first opens the append dialog from inside the utilities, and the
        // second then works in it.
        script.onModal<frmTopicUtils>([](frmTopicUtils& u) { QTest::mouseClick(u.cmdGetText, Qt::LeftButton); });
        script.onModal<frmCB5>([this, last](frmCB5& d) {
            // Shows the ticks as text, one character a row: x for ticked and a dot for not, so
            // "..." also proves that three lines were read.
            auto rows = [&d] {
                QString out;
                for (int r = 0; r < d.lstText->topLevelItemCount(); ++r)
                    out += d.lstText->topLevelItem(r)->checkState(0) == Qt::Checked ? QLatin1Char('x') : QLatin1Char('.');
                return out;
            };
            script.answerOpenFile(platform::FolderItem(box.programPath() + QStringLiteral("/Text/more.txt")));
            QTest::mouseClick(d.CmdA(0), Qt::LeftButton); // Get Text File
            EXPECT_EQ(rows(), QStringLiteral("..."));
            // Append is enabled although no line is ticked yet. A failed ASSERT leaves just this
            // handler, not the test.
            ASSERT_TRUE(d.CmdA(1)->isEnabled());
            QTest::mouseClick(d.CmdA(2), Qt::LeftButton); // Select All
            EXPECT_EQ(rows(), QStringLiteral("xxx"));
            QTest::mouseClick(d.CmdA(3), Qt::LeftButton); // Clear Selections
            EXPECT_EQ(rows(), QStringLiteral("..."));
            // Row 1 is the line "two", the one expected among the comments afterwards.
            d.lstText->topLevelItem(1)->setCheckState(0, Qt::Checked);
            QTest::mouseClick(d.CmdA(last), Qt::LeftButton); // Append, or Cancel
        });
        QTest::mouseClick(ed->cmdUtils, Qt::LeftButton);
        EXPECT_TRUE(script.done());
        EXPECT_EQ(comments(), (QStringList{ "A", "B", "C", "D", "E", "two" }))
            << "Append adds the ticked line, and Cancel nothing";
    }
}

// The import of comments from another comment base: Clear Checks and Check All.
TEST_F(CbArraysTest, ClearChecksAndCheckAllEachDoTheirOwn)
{
    script.onModal<frmTopicUtils>([](frmTopicUtils& u) { QTest::mouseClick(u.cmdAppendFromCBase, Qt::LeftButton); });
    script.onModal<frmCpyTp>([](frmCpyTp& d) {
        d.lstFCB->setCurrentRow(1); // Other
        d.lstFTop->setCurrentRow(0); // Science
        // The same button serves twice: here it brings up the comments of the chosen topic, and at
        // the end it appends the ticked ones.
        QTest::mouseClick(d.cmdOK, Qt::LeftButton); // Continue
        ASSERT_EQ(d.lsttext->topLevelItemCount(), 2);
        // One of the two rows is ticked by hand, so Check All has to add the other and not merely
        // turn the ticks round.
        d.lsttext->topLevelItem(1)->setCheckState(0, Qt::Checked);
        ASSERT_EQ(d.lblSelected->text(), QStringLiteral("1 comments selected"));
        QTest::mouseClick(d.cmdCheckAll(1), Qt::LeftButton);
        EXPECT_EQ(d.lblSelected->text(), QStringLiteral("2 comments selected"));
        EXPECT_EQ(d.lsttext->topLevelItem(0)->checkState(0), Qt::Checked);
        // The button follows the number of ticks: enabled with 2, disabled with 0.
        EXPECT_TRUE(d.cmdOK->isEnabled());
        QTest::mouseClick(d.cmdCheckAll(0), Qt::LeftButton);
        EXPECT_EQ(d.lblSelected->text(), QStringLiteral("0 comments selected"));
        EXPECT_EQ(d.lsttext->topLevelItem(1)->checkState(0), Qt::Unchecked);
        EXPECT_FALSE(d.cmdOK->isEnabled());
        // Ticked again after the clearing, as the append button is disabled without a tick.
        QTest::mouseClick(d.cmdCheckAll(1), Qt::LeftButton);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton); // Append these comments
    });
    QTest::mouseClick(ed->cmdUtils, Qt::LeftButton);
    // Skips the topic's own five comments, A to E, and leaves what was appended behind them.
    EXPECT_EQ(comments().mid(5), (QStringList{ "Observes carefully.", "Asks good questions." }));
}

// The topic print window, in a suite of its own.
class CbArrPrintTest : public TopicPrintWindow {};

// The topic print window's page buttons: 0 the page before, 1 the page after.
TEST_F(CbArrPrintTest, EachPageButtonTurnsItsOwnWay)
{
    open();
    // With a single page neither button could turn anything, so the test needs at least two.
    ASSERT_GE(w->pages, 2);
    qortest::ExpectPageButtonsTurn(w->cmdbutton(0), w->cmdbutton(1), w->lblPageNo, w->pages);
}

} // namespace
