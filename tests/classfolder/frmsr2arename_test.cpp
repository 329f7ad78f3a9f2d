/*
 * Drives the rename window as a user would and checks what reaches the shared qormod state and
 * CList.txt. Tests work on the fixture's open window w: they fill fields, then press OK, Exit or
 * Escape. Leaving without OK has to keep both the globals and the file as they were, while OK
 * writes the identity into the class list and leaves qormod::anons empty. The parameterised tests
 * at the end feed in student IDs that OK has to refuse.
 */
#include "../studentreport/reportfixture.h"
#include "classfolder/frmsr2arename.h"
#include "renamewindow_fixture.h"
#include "studentreport/reportloader.h"
#include "app/menubars.h"
#include "support/keyboardwalk.h"
#include <QMenuBar>
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

using Button = platform::MessageDialog::Button;

namespace {

TEST_F(FrmSR2ARenameTest, OpensOnTheStudent)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Rename Student: ") + qormod::Student);
    EXPECT_EQ(w->lblCBase->text(), QStringLiteral("Comment Base: Grade 4"));
    EXPECT_TRUE(w->optFemale->isChecked());
    EXPECT_FALSE(w->optMale->isChecked());
    const QStringList expected = {"Lefevre", "Amelie", "Amy", "5", "10234567", "123456789"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(w->txtdata[i]->text(), expected[i]) << i;
    EXPECT_TRUE(ok()->isEnabled());
    EXPECT_EQ(w->cmdCancel->text(), QStringLiteral("Exit"));
    EXPECT_EQ(w->txtdata[4]->maxLength(), 9);
    // The editing windows' bar sits above the fields.
    const QMenuBar* bar = w->findChild<QMenuBar*>();
    // An assertion that stops the test, because bar is dereferenced below.
    ASSERT_TRUE(bar);
    EXPECT_EQ(FindMenuItem(*w, QStringLiteral("EditPaste")), MenuBar2::instance().Find(QStringLiteral("EditPaste")));
    // Positions are relative to the menu bar, whose height depends on style and font. A bar 22
    // high puts the first field at y 35 and makes the window 421 high.
    EXPECT_EQ(w->txtdata[0]->y(), bar->height() + 13);
    EXPECT_EQ(w->size(), QSize(640, 399 + bar->height()));
}

// With a student open (OK usable), Tab goes the rows from the top, the gender in its row.
TEST_F(FrmSR2ARenameTest, TabGoesInReadingOrder)
{
    // Tab passes over a disabled button, so OK has to be usable before its place in the walk can
    // be compared.
    ASSERT_TRUE(ok()->isEnabled());
    qortest::ExpectReadingOrder(w);
    const qortest::FocusWalk walk = qortest::TabWalk(w);
    ASSERT_TRUE(walk.cameRound);
    EXPECT_LT(walk.reached.indexOf(w->optFemale), walk.reached.indexOf(ok()));
    EXPECT_LT(walk.reached.indexOf(ok()), walk.reached.indexOf(w->cmdCancel));
}

TEST_F(FrmSR2ARenameTest, TheCommentBaseIsCoveredByNoOtherControl)
{
    const QRect label = w->lblCBase->geometry();
    // Direct children alone are compared, since a widget's geometry is given in its parent's
    // coordinates and deeper widgets would use another origin.
    for (const QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (c != w->lblCBase && c->isVisible()) {
            EXPECT_FALSE(c->geometry().intersects(label)) << c->metaObject()->className() << " " << c->x() << "," << c->y();
        }
    }
}

TEST_F(FrmSR2ARenameTest, OkNeedsEveryFieldButThePenAndAGender)
{
    // Fields 0 to 4 are the required ones. Each is restored before the next is blanked, so one
    // field at a time is the cause of OK going off. Two spaces are used instead of an empty text
    // to show that blanks do not count as content.
    for (int field = 0; field <= 4; ++field) {
        const QString was = w->txtdata[field]->text();
        w->txtdata[field]->setText(QStringLiteral("  "));
        EXPECT_FALSE(ok()->isEnabled()) << field;
        w->txtdata[field]->setText(was);
        EXPECT_TRUE(ok()->isEnabled()) << field;
    }
    w->txtdata[5]->clear();
    EXPECT_TRUE(ok()->isEnabled());

    // Return in the PEN field steps the gender: Female -> neither -> Male -> Female.
    w->txtdata[5]->setFocus();
    QTest::keyClick(w->txtdata[5], Qt::Key_Return);
    // Starting from Female, the first Return leaves neither gender chosen, and that alone disables
    // OK although the required fields are filled.
    EXPECT_FALSE(w->optMale->isChecked() || w->optFemale->isChecked());
    EXPECT_FALSE(ok()->isEnabled());
    QTest::keyClick(w->txtdata[5], Qt::Key_Return);
    EXPECT_TRUE(w->optMale->isChecked());
    // The step to Male reaches qormod::Sex at once, without waiting for OK.
    EXPECT_EQ(qormod::Sex, QStringLiteral("M"));
    EXPECT_TRUE(ok()->isEnabled());
    QTest::keyClick(w->txtdata[5], Qt::Key_Return);
    EXPECT_TRUE(w->optFemale->isChecked());
    EXPECT_TRUE(w->txtdata[5]->text().isEmpty());
}

TEST_F(FrmSR2ARenameTest, FieldsFollowTheirFocus)
{
    type(1, QStringLiteral("Amelia"));
    QTest::keyClick(w->txtdata[1], Qt::Key_Return);
    // Return in field 1 copies its text to field 2, replacing the "Amy" that stood there.
    EXPECT_EQ(w->txtdata[2]->text(), QStringLiteral("Amelia"));

    w->txtdata[4]->setFocus();
    EXPECT_TRUE(w->lblMessage->text().startsWith(QStringLiteral("Warning: Be careful")));
    EXPECT_EQ(w->lblMessage->width(), 371);

    // The expected message is queued before the typing, so that the script can answer whenever the
    // box appears. Moving focus into field 0 and on to field 1 makes sure the field is left. Just
    // the quotation mark goes: Le "Fevre becomes Le Fevre.
    script.expectMsgBox(QStringLiteral("Your text in this area may NOT contain quotation marks."), true);
    type(0, QStringLiteral("Le \"Fevre"));
    w->txtdata[0]->setFocus();
    w->txtdata[1]->setFocus();
    EXPECT_EQ(w->txtdata[0]->text(), QStringLiteral("Le Fevre"));
}

TEST_F(FrmSR2ARenameTest, ExitAndEscapeSaveNothing)
{
    // The file's bytes are taken once and compared after both ways of leaving, so a write by
    // either one would show.
    const QByteArray before = f.read(QStringLiteral("CList.txt"));
    type(0, QStringLiteral("Changed"));
    QTest::mouseClick(w->optMale, Qt::LeftButton);
    QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
    EXPECT_TRUE(closed());
    EXPECT_EQ(qormod::anons, QStringLiteral("CancelPressed"));
    // Since the window can change qormod::Sex before OK, leaving it has to end with the old gender
    // back in place.
    EXPECT_EQ(qormod::Sex, QStringLiteral("F")) << "the report keeps her gender";
    EXPECT_EQ(qormod::StudentSurname(Amy), QStringLiteral("Lefevre"));

    open(Amy);
    // The reopened window reads the stored surname again, not the abandoned "Changed".
    EXPECT_EQ(w->txtdata[0]->text(), QStringLiteral("Lefevre"));
    QTest::mouseClick(w->optMale, Qt::LeftButton);
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(closed());
    EXPECT_EQ(qormod::anons, QStringLiteral("CancelPressed"));
    EXPECT_EQ(qormod::Sex, QStringLiteral("F"));
    EXPECT_EQ(f.read(QStringLiteral("CList.txt")), before);
}

TEST_F(FrmSR2ARenameTest, OkSavesTheIdentityIntoTheClassList)
{
    type(0, QStringLiteral("Smith "));
    type(4, QStringLiteral(" 10234567 ")); // blanks around the same ID: unchanged
    QTest::mouseClick(w->optMale, Qt::LeftButton);
    QTest::mouseClick(ok(), Qt::LeftButton);
    EXPECT_TRUE(closed());
    EXPECT_FALSE(qormod::IDNumberChanged);
    // An empty anons marks a confirmed rename, where Exit and Escape leave "CancelPressed".
    EXPECT_TRUE(qormod::anons.isEmpty());
    // The full name is built from the third field, "Amy", and not from "Amelie". The blank typed
    // after Smith is kept, here and in the stored surname.
    EXPECT_EQ(qormod::Student, QStringLiteral("Amy Smith "));
    const ClassList list = ReadClassList(f.file(QStringLiteral("CList.txt")));
    // The size is asserted first because entries 0 and 3 are read below. Entry 3 shows that the
    // other students' rows survive the rewrite.
    ASSERT_EQ(list.students.size(), 4);
    EXPECT_EQ(list.students[0].ID, QStringLiteral("10234567"));
    EXPECT_EQ(list.students[0].Surname, QStringLiteral("Smith "));
    EXPECT_EQ(list.students[0].Gender, QStringLiteral("M"));
    EXPECT_EQ(list.students[3].Surname, QStringLiteral("Brown"));
    EXPECT_TRUE(platform::FolderItem(qormod::CListPath).Child(QStringLiteral("Room12.txt")).Exists());
}

// A name with letters the class list cannot hold is stored with the nearest letters, and OK says
// which.
TEST_F(FrmSR2ARenameTest, LettersTheClassListCannotHoldAreToldAtOk)
{
    w->txtdata[0]->setText(QStringLiteral("Ngāta"));
    script.expectMsgBox(QStringLiteral("Quorlane's files hold only the letters of the Windows character set (Western "
                                       "European), so these were stored as the nearest letter: ā as a. They show so "
                                       "the next time this is opened."));
    QTest::mouseClick(ok(), Qt::LeftButton);
    EXPECT_TRUE(closed());
    // Confirms that the queued message was really shown, so a silent replacement of the letter
    // would fail.
    EXPECT_TRUE(script.done());
    EXPECT_EQ(ReadClassList(f.file(QStringLiteral("CList.txt"))).students[0].Surname, QStringLiteral("Ngata"));
}

// One refused ID: id is typed into the ID field, and named is the text the refusal dialog is
// expected to carry. Both are read as UTF-8.
struct Clash {
    const char* id;
    const char* named;
};
// Joins the rename fixture with a test parameter, so each clash starts with the same open window.
class FrmSR2ARenameClashTest : public FrmSR2ARenameTest, public ::testing::WithParamInterface<Clash> {};

TEST_P(FrmSR2ARenameClashTest, ATakenIdIsRefusedAndTheWindowStays)
{
    const QByteArray before = f.read(QStringLiteral("CList.txt"));
    script.expectMessageDialog(QString::fromUtf8(GetParam().named), Button::Action, true);
    type(4, QString::fromUtf8(GetParam().id));
    QTest::mouseClick(ok(), Qt::LeftButton);
    EXPECT_FALSE(closed());
    EXPECT_FALSE(qormod::IDNumberChanged);
    // After the refusal the field shows the student's old ID again, not the rejected one.
    EXPECT_EQ(w->txtdata[4]->text(), QStringLiteral("10234567"));
    EXPECT_EQ(f.read(QStringLiteral("CList.txt")), before);
}

// Covers an ID reserved for the class template, one held by another student, one whose report file
// name is taken and one that cannot be a file name. In the third the ID itself is new, but the
// file is named by its last eight characters: 955512345 leads to 55512345.stu.
INSTANTIATE_TEST_SUITE_P(
    Ids, FrmSR2ARenameClashTest,
    ::testing::Values(Clash{"tem1", "The Student ID, tem1, is already is use for  Class Template."},
                      Clash{"55512345", "The Student ID, 55512345, is already is use for Pete Olsen."},
                      Clash{"955512345", "The report file of Pete Olsen is already called 55512345.stu."},
                      Clash{"../x", "The student ID \"../x\" cannot be used as a file name."}));

} // namespace
