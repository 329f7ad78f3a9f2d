/*
 * Drives the legacy grade window through its fields, buttons and keys, and compares Grades.rec
 * byte for byte with what should be stored. A test opens the window either modally from a report
 * template, where the work runs in a callback while the window is up, or directly with open() for
 * checks of layout and typing. The pointer g names the open window in both cases, and the helpers
 * type(), text() and name() work through it, so they need a window to be open. Records made or
 * changed while moving between students stay in memory until the window closes with a save. The
 * typing rules of the districts are tested from one table, with a new window for each entry.
 */
#include "grades/frmgradesold.h"
#include "support/keyboardwalk.h"
#include "grades_fixture.h"
#include "gradewindow_keys.h"
#include "platform/ui.h"
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace grades;
using namespace gradestest;

namespace {

// Adds the window's opening, closing and typing to the shared class fixture. The tests rely on its
// students Adams, Brown and Zane, of whom Brown has no stored record.
class LegacyWindowTest : public GradesClass {
protected:
    void TearDown() override
    {
        // A test that opened the window directly may leave it open. exists() is asked first
        // because instance() would make a new window. The flag is set before Close() so that
        // cleaning up writes no grades, and the events are processed before the base fixture takes
        // its own things down.
        if (frmgradesOLD::exists()) {
            frmgradesOLD::instance()->sheet.leaveWithoutSaving = true;
            frmgradesOLD::instance()->Close();
        }
        QApplication::processEvents();
        GradesClass::TearDown();
    }

    // The report window of the open template: its grades button opens the window modally,
    // and drive works in it while it is open.
    void openForTemplate(std::function<void(frmgradesOLD&)> drive)
    {
        // These globals must be set before the window opens. Position 3 is the template's place in
        // the order Adams, Brown, Report Template, Zane.
        qormod::Tem = true;
        qormod::WhichStudent = 3;
        qormod::Student = QStringLiteral("Report Template");
        opener.setGeometry(300, 200, 400, 300);
        opener.show();
        // drive is captured by value and g is set before it runs, so the helpers already work
        // inside it. After the modal call g goes back to null, because the window it pointed to
        // has closed.
        script.onModal<frmgradesOLD>([this, drive](frmgradesOLD& d) {
            g = &d;
            QApplication::setActiveWindow(&d);
            drive(d);
        });
        frmgrades::ShowBeside(&opener);
        QApplication::processEvents();
        g = nullptr;
    }
    // The window opened on its own, for the field tables.
    frmgradesOLD* open()
    {
        // Returns with the window still open, unlike openForTemplate. The window is made active so
        // that setting the focus on a field takes effect.
        g = frmgradesOLD::instance();
        g->show();
        QApplication::setActiveWindow(g);
        return g;
    }
    void type(Cell c, const QString& keys) const
    {
        // The keys go in one at a time, as a user would type them, so the field's checks run on
        // each key and not on the finished text.
        g->Field(c)->setFocus();
        QTest::keyClicks(g->Field(c), keys);
    }
    QString text(Cell c) const { return g->Field(c)->text(); }
    QString name() const { return g->lblStudentName->text(); }

    QWidget opener;
    frmgradesOLD* g = nullptr;
};

TEST_F(LegacyWindowTest, ATemplateOpensItModallyWithItsOwnRecordAndViewingWritesNothing)
{
    openForTemplate([this](frmgradesOLD& d) {
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Grades for Class: Div 3 (AutoSave): Report Template"));
        EXPECT_EQ(d.size(), QSize(513, 537));
        // QRect::right() is the left edge plus the width minus 1, so adding 1 gives the first
        // pixel past the opener's frame.
        EXPECT_EQ(d.x(), opener.frameGeometry().right() + 1) << "beside the report window";
        EXPECT_EQ(name(), QStringLiteral("Report Template"));
        EXPECT_TRUE(d.sheet.HasRecord());
        EXPECT_EQ(text({ T1Grade, 1 }), QString()) << "the template's record, not a student's";
        EXPECT_EQ(d.focusWidget(), d.Field({ T1Grade, 1 })) << "the first field of term 1";

        // Order: Adams, Brown, Report Template, Zane. Moves pass over the template; Brown's
        // "SYSTEM01" is a student's ID like any other.
        QTest::mouseClick(d.CMDdir(2), Qt::LeftButton);
        // The template is third, so the next student is Zane. The "B" comes from her stored record
        // and shows that the fields follow the move.
        EXPECT_EQ(name(), QStringLiteral("Zane, Yves"));
        EXPECT_EQ(text({ T2Grade, 2 }), QStringLiteral("B"));
        QTest::mouseClick(d.CMDdir(1), Qt::LeftButton);
        EXPECT_EQ(name(), QStringLiteral("Brown, Bo"));
        QTest::mouseClick(d.CMDdir(2), Qt::LeftButton);
        EXPECT_EQ(name(), QStringLiteral("Zane, Yves"));
        QTest::mouseClick(d.CMDdir(0), Qt::LeftButton);
        EXPECT_EQ(name(), QStringLiteral("Adams, Xena"));
        EXPECT_EQ(text({ T1Grade, 1 }), QStringLiteral("A"));
        // Both keys are tried where the list wraps: Adams is first, so the previous student is
        // Zane, and from Zane, who is last, the next is Adams again.
        QTest::keyClick(d.Field({ T1Grade, 1 }), Qt::Key_PageDown);
        EXPECT_EQ(name(), QStringLiteral("Zane, Yves")) << "Page Down goes to the previous student";
        QTest::keyClick(d.Field({ T1Grade, 1 }), Qt::Key_PageUp);
        EXPECT_EQ(name(), QStringLiteral("Adams, Xena")) << "Page Up goes to the next student";
        QTest::keyClick(d.Field({ T1Grade, 1 }), Qt::Key_End);
        EXPECT_EQ(name(), QStringLiteral("Zane, Yves"));
        QTest::keyClick(d.Field({ T1Grade, 1 }), Qt::Key_Up);
        EXPECT_EQ(name(), QStringLiteral("Zane, Yves")) << "an arrow is no move";
        QTest::keyClick(d.Field({ T1Grade, 1 }), Qt::Key_Home);
        EXPECT_EQ(name(), QStringLiteral("Adams, Xena"));
        QTest::keyClick(d.Field({ T1Grade, 1 }), Qt::Key_End);
        EXPECT_EQ(name(), QStringLiteral("Zane, Yves"));
        QTest::mouseClick(d.cmdDone, Qt::LeftButton);
    });
    EXPECT_FALSE(frmgradesOLD::exists());
    EXPECT_FALSE(qormod::GradesOpen);
    // The opener was placed at x 300, so 0 shows that it was moved to the left edge to make room.
    EXPECT_EQ(opener.x(), 0);
    EXPECT_EQ(grades(), stored + "\r") << "records made for Brown and the template are not written for being shown";
}

TEST_F(LegacyWindowTest, WhatIsTypedIsSavedWithTheTemplatesRecord)
{
    openForTemplate([this](frmgradesOLD& d) {
        // One small "b" becomes "B", and Return goes on to the effort field of the same row.
        type({ T1Grade, 2 }, QStringLiteral("b"));
        QTest::keyClick(d.Field({ T1Grade, 2 }), Qt::Key_Return);
        EXPECT_TRUE(d.Field({ T1Effort, 2 })->hasFocus());
        type({ T1Effort, 2 }, QStringLiteral("g"));
        QTest::mouseClick(d.CMDdir(2), Qt::LeftButton); // Zane
        EXPECT_EQ(grades(), stored + "\r") << "moving writes nothing";
        // The "-" key alone enters "C-". The two moves after it leave Zane and come back, so the
        // value read next has been through the record in memory and not just stayed in the field.
        type({ T3Grade, 1 }, QStringLiteral("-"));
        QTest::mouseClick(d.CMDdir(1), Qt::LeftButton); // back past the template to Brown
        QTest::mouseClick(d.CMDdir(2), Qt::LeftButton);
        EXPECT_EQ(text({ T3Grade, 1 }), QStringLiteral("C-")) << "kept in memory";
        QTest::mouseClick(d.cmdDone, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_FALSE(frmgradesOLD::exists());
    // The stored records come first, in their old order. After them come the new ones in the order
    // they were made: the template's when the window opened, then Brown's when the moves reached
    // him. His blank record is written too, since a save writes all records in memory.
    EXPECT_EQ(grades(), Record("10000002", { { T1Grade, 1, "A" }, { T1Effort, 1, "G" }, { Final, 5, "C+" } }) +
                            Record("10000001", { { T2Grade, 2, "B" }, { T3Grade, 1, "C-" } }) +
                            Record("Tem1", { { T1Grade, 2, "B" }, { T1Effort, 2, "G" } }) + Record("SYSTEM01") + "\r");
}

// Another window's "NoSave" left in the shared answer text does not stand for the teacher's.
TEST_F(LegacyWindowTest, ClosingSavesTypedGradesWhateverTheSharedAnswerHolds)
{
    openForTemplate([this](frmgradesOLD& d) {
        type({ T1Grade, 2 }, QStringLiteral("b"));
        qormod::anons = QStringLiteral("NoSave");
        d.close();
    });
    EXPECT_FALSE(frmgradesOLD::exists());
    // Brown was not visited here, so the template's is the one record added to the stored ones.
    EXPECT_EQ(grades(), stored + Record("Tem1", { { T1Grade, 2, "B" } }) + "\r");
}

TEST_F(LegacyWindowTest, EscapeLeavesWithoutWritingEvenAfterMovingToAStudentWithoutARecord)
{
    openForTemplate([this](frmgradesOLD& d) {
        type({ T2Grade, 1 }, QStringLiteral("a"));
        QTest::mouseClick(d.CMDdir(1), Qt::LeftButton); // Brown, who has no record yet
        // The question names the student shown and the template. Brown is in it although nothing
        // was typed for him, because moving to him made a record.
        const QString start =
            QStringLiteral("Do you really want to leave the Grades section without saving changes made to \n\n");
        // The first answer cancels and must leave the window open with its grades. The second
        // confirms and lets it close. The first try uses the button and the second the Escape key,
        // so both ways out are covered.
        script.expectMessageDialog(start + QStringLiteral("Brown, Bo's and Report Template's grades?"),
                                   qortest::DialogScript::Button::Cancel);
        QTest::mouseClick(d.cmdEscape, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        script.expectMessageDialog(start + QStringLiteral("Brown, Bo's and Report Template's grades?"),
                                   qortest::DialogScript::Button::Action);
        QTest::keyClick(d.Field({ T1Grade, 1 }), Qt::Key_Escape);
    });
    EXPECT_FALSE(frmgradesOLD::exists());
    // The shared answer text must be left empty, so that this choice does not carry over to
    // another window.
    EXPECT_EQ(qormod::anons, QString());
    EXPECT_EQ(grades(), stored + "\r");
}

TEST_F(LegacyWindowTest, AFailedSaveKeepsTheWindowOpenWithOneMessage)
{
    openForTemplate([this](frmgradesOLD& d) {
        type({ T2Grade, 1 }, QStringLiteral("b"));
        // Without the class folder the save has nowhere to write. Grades.rec goes with it, so the
        // later save has to come from memory alone.
        QDir(box.programPath() + QStringLiteral("/Classes/Div 3")).removeRecursively();
        script.expectMsgBox(QStringLiteral("Nil Object Exception: QorMod: File Error Saving RecordDB(0)\n\nNo class folder\n\n"
                                           "The grades could not be saved, so the grade window stays open and keeps them."));
        QTest::mouseClick(d.cmdDone, Qt::LeftButton);
        // Counts the messages because a failed save passes through more than one step, and the
        // teacher should be told once.
        EXPECT_EQ(script.messages().size(), 1);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(text({ T2Grade, 1 }), QStringLiteral("B"));
        EXPECT_TRUE(qormod::GradesOpen);
        // The folder is back: the next try writes.
        box.write(QStringLiteral("Classes/Div 3/CList.txt"), "\"Quorlane\"\r");
        // The same button is used again on the same window, which shows that the failed try left
        // it able to save.
        QTest::mouseClick(d.cmdDone, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    // All three records are back, including the two that were not touched, although the file had
    // been deleted.
    EXPECT_EQ(grades(), Record("10000002", { { T1Grade, 1, "A" }, { T1Effort, 1, "G" }, { Final, 5, "C+" } }) +
                            Record("10000001", { { T2Grade, 2, "B" } }) + Record("Tem1", { { T2Grade, 1, "B" } }) + "\r");
}

TEST_F(LegacyWindowTest, AGradesFileThatCannotBeReadOpensNothingForWriting)
{
    // The file has to go first, because mkpath cannot make a folder where a file of that name
    // stands.
    QFile::remove(gradesPath());
    ASSERT_TRUE(QDir().mkpath(gradesPath())); // a folder where the file should be
    script.expectMsgBox(QStringLiteral("Nil Object Exception: Quorlane - Grades for Class: Div 3              "
                                       "(AutoSave): LoadRecordDB\n\nGrades.rec not found"));
    openForTemplate([this](frmgradesOLD& d) {
        EXPECT_FALSE(d.sheet.HasRecord());
        EXPECT_FALSE(d.Field({ T1Grade, 1 })->isEnabled());
        // Moving to another student must not make a record either. With the stored grades unread,
        // a later save would replace them with nearly empty ones.
        QTest::mouseClick(d.CMDdir(2), Qt::LeftButton);
        EXPECT_FALSE(d.Field({ T1Grade, 1 })->isEnabled());
        QTest::mouseClick(d.cmdDone, Qt::LeftButton);
    });
    EXPECT_FALSE(frmgradesOLD::exists());
    // The folder still stands in the file's place, so Done wrote nothing over it.
    EXPECT_TRUE(QFileInfo(gradesPath()).isDir());
}

TEST_F(LegacyWindowTest, StoredGradesAreShownAsStoredAndKept)
{
    qormod::District = QStringLiteral("pellow");
    // Holds values that typing would not give. In this district a typed "F" is refused in term 1,
    // and typed grades become capitals, while "sg" is stored in small letters. Showing must
    // neither check nor change them.
    stored = Record("10000002", { { T1Grade, 1, "F" }, { T2Grade, 2, "sg" }, { T1Effort, 3, "G" }, { Final, 1, "NM" } }) +
             Record("10000001");
    writeGrades(stored + "\r");
    open();
    EXPECT_EQ(name(), QStringLiteral("Adams, Xena"));
    EXPECT_EQ(text({ T1Grade, 1 }), QStringLiteral("F"));
    EXPECT_EQ(text({ T2Grade, 2 }), QStringLiteral("sg"));
    EXPECT_EQ(text({ T1Effort, 3 }), QStringLiteral("G"));
    EXPECT_EQ(text({ Final, 1 }), QStringLiteral("NM"));
    EXPECT_TRUE(script.messages().isEmpty()) << "showing checks nothing";
    // Goes to the last student before closing, so the odd values also have to survive being left
    // for another record and the close.
    QTest::mouseClick(g->CMDdir(3), Qt::LeftButton);
    QTest::mouseClick(g->cmdDone, Qt::LeftButton);
    EXPECT_FALSE(frmgradesOLD::exists());
    EXPECT_EQ(grades(), stored + "\r");
}

// The legacy window takes a grade 4 student's Core French row off wherever it stands; the
// grade sheet only in rows 1 to 10.
// Every field, subject label and frame where the window's form puts them, in window
// coordinates.
TEST_F(LegacyWindowTest, FieldsLabelsAndFramesStandWhereTheFormPutsThem)
{
    open();
    // The fields are children of the term frames, so their own positions count from the frame.
    // mapTo turns them into window coordinates, which can be compared with one table.
    const auto at = [this](const QWidget* w) { return QRect(w->mapTo(g, QPoint()), w->size()); };
    const int lefts[] = { 190, 230, 274, 315, 363, 403, 445 };
    for (int c = 0; c < ColumnCount; ++c) {
        const Column column = static_cast<Column>(c);
        const int width = Width(column) == 2 ? 30 : 20;
        for (int r = 1; r <= Rows; ++r) {
            // Rows are 30 pixels apart from 82, so row 6 would stand at 82 + 30 * 5 = 232. The
            // term 1 grade field of that row is the one exception, a pixel lower at 233.
            const int top = column == T1Grade && r == 6 ? 233 : 82 + 30 * (r - 1);
            EXPECT_EQ(at(g->Field({ column, r })), QRect(lefts[c], top, width, 20)) << "column " << c << " row " << r;
            EXPECT_EQ(g->Field({ column, r })->maxLength(), Width(column));
            EXPECT_EQ(g->Field({ column, r })->parentWidget(), g->fraTerm(Term(column)));
        }
    }
    for (int r = 1; r <= Rows; ++r)
        EXPECT_EQ(at(g->lblSubject(r)), QRect(10, 82 + 30 * (r - 1), r == 3 ? 166 : 160, 23)) << r;
    // The frames are indexed by term, not from left to right: index 0 is the final grades at the
    // right edge, and 1 to 3 are the terms.
    const QRect frames[] = { { 437, 48, 68, 452 }, { 182, 48, 78, 452 }, { 266, 48, 81, 452 }, { 355, 48, 78, 452 } };
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ(at(g->fraTerm(i)), frames[i]) << i;
    // The buttons are 49 wide but only 47 apart, so each overlaps the next by 2 pixels.
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ(at(g->CMDdir(i)), QRect(266 + 47 * i, 506, 49, 18)) << i;
}

// A member made apart from the form takes its set's first member's design, its set's
// handlers and index 0.
TEST_F(LegacyWindowTest, AFurtherMemberOfASetIsMadeLikeItsFirst)
{
    open();
    const auto at = [this](const QWidget* w) { return QRect(w->mapTo(g, QPoint()), w->size()); };
    using Set = frmgrades::ControlSet;

    auto* t3 = qobject_cast<QLineEdit*>(g->Constructor(Set::txtT3Grade));
    ASSERT_TRUE(t3);
    EXPECT_EQ(t3->objectName(), QStringLiteral("txtT3Grade"));
    // Top 142 is row 3 (82 + 30 * 2), while the effort field below lands on row 1 and the subject
    // label on row 2. The pattern for a new member is thus not taken from the same row in every
    // set.
    EXPECT_EQ(at(t3), QRect(363, 142, 30, 20));
    EXPECT_EQ(t3->maxLength(), 2);
    EXPECT_EQ(t3->parentWidget(), g->fraTerm(3));
    EXPECT_EQ(g->txtT3Grade(0), t3);
    EXPECT_TRUE(t3->isVisible());
    t3->setFocus();
    // The two keys are sent in separate calls, so the field holds "C" when "+" arrives and has to
    // join them to "C+".
    QTest::keyClicks(t3, QStringLiteral("c"));
    QTest::keyClicks(t3, QStringLiteral("+"));
    EXPECT_EQ(t3->text(), QStringLiteral("C+")) << "the term-3 grade handlers";

    auto* t1 = qobject_cast<QLineEdit*>(g->Constructor(Set::txtT1Effort));
    ASSERT_TRUE(t1);
    EXPECT_EQ(at(t1), QRect(230, 82, 20, 20));
    EXPECT_EQ(t1->maxLength(), 1);
    // An "x" is no effort mark and leaves the field empty, so the new field has the effort
    // handlers and not just the looks.
    QTest::keyClicks(t1, QStringLiteral("x"));
    EXPECT_EQ(t1->text(), QString()) << "the effort check";

    QWidget* subject = g->Constructor(Set::lblSubject);
    EXPECT_EQ(at(subject), QRect(10, 112, 160, 23));
    EXPECT_EQ(qobject_cast<QLabel*>(subject)->text(), QStringLiteral("Label:"));
    QWidget* frame = g->Constructor(Set::fraTerm);
    EXPECT_EQ(at(frame), QRect(182, 48, 78, 452));
    EXPECT_EQ(qobject_cast<QGroupBox*>(frame)->title(), QStringLiteral("Term 1"));
    EXPECT_EQ(g->Constructor(Set::lblGradeEffort)->parentWidget(), g->fraTerm(1));

    auto* arrow = qobject_cast<QPushButton*>(g->Constructor(Set::CMDdir));
    ASSERT_TRUE(arrow);
    EXPECT_EQ(at(arrow), QRect(266, 506, 49, 18));
    EXPECT_EQ(arrow->text(), QStringLiteral("<<"));
    // The window opens on Adams, so it first goes to the last student. Otherwise a new button that
    // did nothing would pass as well.
    QTest::mouseClick(g->CMDdir(3), Qt::LeftButton);
    EXPECT_EQ(name(), QStringLiteral("Zane, Yves"));
    QTest::mouseClick(arrow, Qt::LeftButton);
    EXPECT_EQ(name(), QStringLiteral("Adams, Xena")) << "index 0: to the first student";
}

TEST_F(LegacyWindowTest, WesthavenTakesCoreFrenchOffInEveryRowForGradeFour)
{
    qormod::District = QStringLiteral("westhaven");
    // Takes row 3 and rows from 10 on, up to the last, because the row to hide is found by its
    // subject name.
    for (int row : { 3, 10, 11, 12, 14 }) {
        SCOPED_TRACE(row);
        // CustomSubject is shared between the passes, so the names are set afresh to clear "Core
        // French" from the row of the pass before.
        qormod::CustomSubject(3) = QStringLiteral("Social Studies");
        for (int r = 6; r <= 14; ++r)
            qormod::CustomSubject(r) = QStringLiteral("Subject ") + QString::number(r);
        qormod::CustomSubject(row) = QStringLiteral("Core French");
        open(); // Adams, grade 4
        EXPECT_FALSE(g->lblSubject(row)->isVisible());
        for (int c = 0; c < ColumnCount; ++c)
            EXPECT_FALSE(g->Field({ static_cast<Column>(c), row })->isVisible()) << c;
        // A row with another subject must stay visible. Row 3 serves for this, except in the pass
        // where row 3 is itself hidden, which looks at row 4.
        EXPECT_TRUE(g->lblSubject(row == 3 ? 4 : 3)->isVisible());
        // The window stays open during this move, so the row has to be shown again for each
        // student and not only set once at opening.
        QTest::mouseClick(g->CMDdir(2), Qt::LeftButton); // Brown, grade 5
        EXPECT_TRUE(g->lblSubject(row)->isVisible());
        EXPECT_TRUE(g->Field({ T1Grade, row })->isVisible());
        // Moving to Brown made a record, so the window is told to leave without saving. The events
        // are processed after Close() so that the old window is gone and open() in the next pass
        // makes one with the new subjects.
        g->sheet.leaveWithoutSaving = true;
        g->Close();
        QApplication::processEvents();
    }
}

TEST_F(LegacyWindowTest, WesthavenTermThreeNotesPanelCoversTheWindow)
{
    qormod::District = QStringLiteral("westhaven");
    qormod::CustomTerm = QStringLiteral("3");
    open();
    // The button is asserted first, because the panel can only be opened through it.
    ASSERT_TRUE(g->cmdHelp->isVisible());
    QTest::mouseClick(g->cmdHelp, Qt::LeftButton);
    EXPECT_TRUE(g->Placard1->isVisible());
    // In the 513 by 537 window the panel reaches to x 509 and y 532, which leaves only a narrow
    // edge uncovered.
    EXPECT_EQ(g->Placard1->geometry(), QRect(2, 4, 507, 528));
    EXPECT_EQ(g->fraGradesExplained->mapTo(g, QPoint()), QPoint(12, 10));
    EXPECT_EQ(g->lblGradesExplained->mapTo(g, QPoint()), QPoint(42, 41));
    EXPECT_EQ(g->cmdBack->mapTo(g, QPoint()), QPoint(423, 492));
    EXPECT_TRUE(g->lblGradesExplained->text().startsWith(QStringLiteral("Allowable intermediate final grades:\n\n")));
    QTest::mouseClick(g->cmdBack, Qt::LeftButton);
    EXPECT_FALSE(g->Placard1->isVisible());
}

// What typing gives in a field of the row, by district: the keys in, the field's text out and
// the message shown, if any. first is typed first into the row's field of column before.
struct Typing {
    const char* district;
    Column column;
    const char* keys;
    const char* out;
    // Null means that no message may appear, which the test checks by counting the messages.
    const char* message = nullptr;
    Column before = T1Grade;
    // Null skips the first typing. An entry that only needs another row still has to fill before
    // and first, as the one for "I" in row 1 does.
    const char* first = nullptr;
    // Adams, who is shown on opening, has no stored grades in row 2, so the typing starts from
    // empty fields.
    int row = 2;
};

class FieldRules : public LegacyWindowTest, public ::testing::WithParamInterface<Typing> {};

TEST_P(FieldRules, KeysInFieldOut)
{
    const Typing& t = GetParam();
    // The district is set before the window is made, as in the other tests that depend on it.
    qormod::District = QString::fromLatin1(t.district);
    open();
    // This typing comes before any message is expected, so the earlier term's grade must be
    // accepted silently.
    if (t.first)
        type({ t.before, t.row }, QString::fromLatin1(t.first));
    if (t.message)
        script.expectMsgBox(QString::fromLatin1(t.message));
    type({ t.column, t.row }, QString::fromLatin1(t.keys));
    EXPECT_EQ(text({ t.column, t.row }), QString::fromLatin1(t.out));
    // The cursor has to stand after the whole text, also when one key gave two characters: "s"
    // giving "SG" leaves it at 2.
    EXPECT_EQ(g->Field({ t.column, t.row })->cursorPosition(), static_cast<int>(qstrlen(t.out)));
    EXPECT_EQ(script.messages().size(), t.message ? 1 : 0);
}

// The refusal of an "F" has three wordings: this one for term 1, which has no earlier term, the
// next for terms 2 and 3, and the third for the final grade.
const char* const FTerm1 = "You cannot give an 'F' in term 1, because you must first give an 'I'";
const char* const FLater = "You cannot give an 'F' this term, because you have not previously given an 'I'";
const char* const FFinal = "You cannot give an 'F' here, because you have not previously given an 'I'";
const char* const NMFinal = "You cannot give 'NM' as a Final Grade.";
const char* const IFinal = "I is not an allowed as a Final Grade letter.";

// For pellow, an "i" typed in term 2 lets the "f" in term 3 through as "F". With a "b" in term 1
// instead, the same "f" leaves the field empty and shows the FLater message. The same key can
// differ by district: "n" gives "NM" in westhaven, "NA" in tvj and nothing in fenmark.
INSTANTIATE_TEST_SUITE_P(
    Districts, FieldRules,
    ::testing::Values(
        // Typed grades: capitals, codes of the district only.
        Typing{ "", T1Grade, "b", "B" }, Typing{ "", T2Grade, "c+", "C+" }, Typing{ "", T3Grade, "cc", "" },
        Typing{ "", T1Grade, "q", "" }, Typing{ "alderbrook", T1Grade, "w", "W" }, Typing{ "westhaven", T1Grade, "w", "" },
        Typing{ "tvj", T2Grade, "f", "" }, Typing{ "tvj", T2Grade, "m", "M" },
        // Shortcut keys.
        Typing{ "westhaven", T1Grade, "s", "SG" }, Typing{ "pellow", T1Grade, "s", "" },
        Typing{ "westhaven", T1Grade, "n", "NM" }, Typing{ "tvj", T1Grade, "n", "NA" }, Typing{ "fenmark", T1Grade, "n", "" },
        Typing{ "westhaven", T3Grade, "t", "" }, Typing{ "fenmark", T3Grade, "t", "TS" }, Typing{ "tvj", T3Grade, "t", "" },
        Typing{ "", T1Grade, "=", "C+" }, Typing{ "pellow", T2Grade, "-", "C-" },
        Typing{ "", T1Grade, "8", "*" }, Typing{ "fenmark", T1Grade, "8", "**" }, Typing{ "tvj", T1Grade, "8", "" },
        Typing{ "fenmark", T2Grade, "*", "**" }, Typing{ "pellow", T2Grade, "*", "*" }, Typing{ "tvj", T2Grade, "*", "" },
        // Pellow: an "F" needs an "I" in an earlier term of the row.
        Typing{ "pellow", T1Grade, "f", "", FTerm1 }, Typing{ "pellow", T2Grade, "f", "", FLater },
        Typing{ "pellow", T2Grade, "f", "F", nullptr, T1Grade, "i" }, Typing{ "pellow", T3Grade, "f", "F", nullptr, T2Grade, "i" },
        Typing{ "pellow", T3Grade, "f", "", FLater, T1Grade, "b" }, Typing{ "westhaven", T1Grade, "f", "F" },
        // Final grades.
        Typing{ "pellow", Final, "f", "", FFinal }, Typing{ "pellow", Final, "f", "F", nullptr, T3Grade, "i" },
        Typing{ "westhaven", Final, "n", "", NMFinal }, Typing{ "", Final, "nm", "", NMFinal }, Typing{ "pellow", Final, "n", "" },
        Typing{ "fenmark", Final, "i", "", IFinal, T1Grade, nullptr, 1 }, Typing{ "westhaven", Final, "i", "I" },
        // Effort marks.
        Typing{ "", T1Effort, "g", "G" }, Typing{ "westhaven", T2Effort, "a", "" }, Typing{ "", T3Effort, "1", "" },
        Typing{ "pellow", T1Effort, "3", "3" }, Typing{ "pellow", T3Effort, "5", "" }, Typing{ "Pellow", T2Effort, "g", "" }));

} // namespace

namespace {

// The legacy window keeps the sheet's Tab through the fields alone and its keys and names.
TEST_F(LegacyWindowTest, TabStopsOnFieldsAloneAndEveryButtonHasAKeyAndEveryFieldAName)
{
    open();
    // The walk with Tab needs a known start, so the focus is put on the first field of term 1.
    g->Field({ T1Grade, 1 })->setFocus();
    ExpectFieldsAloneAndKeyedButtons(g);
}

} // namespace
