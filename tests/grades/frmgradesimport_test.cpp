// Copying another class's Grades.rec over the open class's one, through the window's buttons.
#include "grades/frmgradesimport.h"
#include "support/a11ycheck.h"
#include "support/keyboardwalk.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// One record of Grades.rec: the ID, then term 1 grade and effort of subject 1 as given, the
// rest blank.
QByteArray Term1Record(const char* id, const char* t1Grade, char t1Effort = ' ')
{
    // Builds a fixed 162-byte record: the ID fills bytes 0 to 7, the grade bytes 8 and 9, 26
    // blanks follow, and the effort mark lands at index 36. leftJustified pads but does not cut,
    // so an ID over 8 characters or a grade over 2 would push the effort mark out of its place.
    QByteArray r = QByteArray(id).leftJustified(8, ' ');
    r += QByteArray(t1Grade).leftJustified(2, ' ');
    r += QByteArray(26, ' ');
    r += t1Effort;
    r = r.leftJustified(162, ' ');
    return r;
}

// Each test starts with Room 2 as the open class and Room 1 as the class to copy from. Answers and
// expected messages are queued in script before the click that needs them, because a modal dialog
// holds up the click until it is answered.
class GradesImportTest : public ::testing::Test {
protected:
    qortest::Sandbox sb;
    qortest::DialogScript script;
    // One record against three, so the number of loaded records tells which class is in memory.
    // The "\r" stands once, after the last record, not after each one.
    const QByteArray own = Term1Record("1001", "A") + "\r";
    const QByteArray other = Term1Record("2001    ", "B+", 'G') + Term1Record("2002", "C") + Term1Record("2003", "") + "\r";

    void SetUp() override
    {
        // The qormod globals outlive a test, so they are reset before the values below are set.
        // LoadRecordDB comes last, once the path, the class name and the files are in place.
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        qormod::ClassPath = sb.programPath() + QStringLiteral("/Classes");
        qormod::QorClass = QStringLiteral("Room 2");
        qormod::CustomSubject = platform::Array<QString>(14);
        qormod::CustomSubject(1) = QStringLiteral("Reading");
        sb.write(QStringLiteral("Classes/Room 2/Grades.rec"), own);
        sb.write(QStringLiteral("Classes/Room 1/Grades.rec"), other);
        sb.write(QStringLiteral("Classes/Room 1/Grades.rec.bak"), other);
        sb.write(QStringLiteral("Classes/Empty/GRADES.REC"), "\r");
        qormod::LoadRecordDB();
    }
    void TearDown() override
    {
        // Deferred deletes wait for an event loop, and none is running here. They are carried out
        // by hand, so that the check below sees whether the window is really gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmGradesImport::exists());
        qormod::ResetState();
    }
    platform::FolderItem file(const QString& relative) const
    {
        return platform::FolderItem(sb.programPath() + QStringLiteral("/") + relative);
    }
    // The drive function is registered first because ShowModal does not return until the window
    // closes. Each drive must therefore end by closing the window, or the test would hang.
    void show(std::function<void(frmGradesImport&)> drive)
    {
        script.onModal<frmGradesImport>(std::move(drive));
        platform::ShowModal(*frmGradesImport::instance());
        EXPECT_TRUE(script.done());
    }
    QByteArray classFile() const { return sb.read(QStringLiteral("Classes/Room 2/Grades.rec")); }
};

TEST_F(GradesImportTest, LocatedFileIsBrowsedAndCopied)
{
    show([this](frmGradesImport& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Copy Grades.rec file from other class folder into Room 2"));
        EXPECT_FALSE(d.cmdCopy->isEnabled());
        EXPECT_FALSE(d.CMDdir(2)->isEnabled());
        EXPECT_EQ(d.lblT1Grades(1)->text(), QStringLiteral("x"));
        script.answerOpenFile(file(QStringLiteral("Classes/Room 1/Grades.rec")));
        d.cmdLocate->click();
        EXPECT_FALSE(d.cmdLocate->isEnabled());
        EXPECT_TRUE(d.cmdCopy->isEnabled());
        EXPECT_EQ(d.fraGrades->title(), QStringLiteral("Student ID: 2001"));
        EXPECT_EQ(d.lblSubject(1)->text(), QStringLiteral("Reading"));
        EXPECT_EQ(d.lblSubject(2)->text(), QString());
        EXPECT_EQ(d.lblT1Grades(1)->text(), QStringLiteral("B+"));
        EXPECT_EQ(d.lblT1Effort(1)->text(), QStringLiteral("G"));
        EXPECT_EQ(d.lblFinal(14)->text(), QString());
        // The list wraps at both ends with buttons 1 and 2: back from 2001 gives 2003, and on from
        // 2003 gives 2001. Button 3 jumps to the last record and button 0 to the first, which in
        // the final step is already shown.
        const struct {
            int button;
            const char* shown;
        } steps[] = {{1, "2003"}, {2, "2001"}, {2, "2002"}, {3, "2003"}, {2, "2001"}, {0, "2001"}};
        for (const auto& s : steps) {
            d.CMDdir(s.button)->click();
            EXPECT_EQ(d.fraGrades->title(), QStringLiteral("Student ID: ") + QString::fromLatin1(s.shown));
        }
        qortest::SaveScreenshot(&d, QStringLiteral("frmgradesimport"));
        d.cmdCopy->click();
        EXPECT_EQ(d.cmdCopy->text(), QStringLiteral("Complete"));
        EXPECT_FALSE(d.cmdCopy->isEnabled());
        d.cmdExit->click();
    });
    // The file is compared byte for byte, and the records in memory must be the copied ones too:
    // three of them, with 2002 second.
    EXPECT_EQ(classFile(), other);
    ASSERT_EQ(qormod::RecordDB.ubound(), 3);
    EXPECT_EQ(qormod::RecordDB(2).GradesID, QStringLiteral("2002"));
}

TEST_F(GradesImportTest, ClosedWithoutCopyingKeepsTheClassRecords)
{
    show([this](frmGradesImport& d) {
        // Another name is refused, and the teacher may pick again.
        script.answerOpenFile(file(QStringLiteral("Classes/Room 1/Grades.rec.bak")));
        // The .bak file holds the same bytes as the good Grades.rec, so only its name can cause
        // the refusal.
        script.expectMsgBox(QStringLiteral("Unable to load the selected file."));
        d.cmdLocate->click();
        EXPECT_TRUE(d.cmdLocate->isEnabled());
        EXPECT_FALSE(d.cmdCopy->isEnabled());
        script.answerOpenFile(file(QStringLiteral("Classes/Room 1/Grades.rec")));
        d.cmdLocate->click();
        // Browsing loads the other class into the shared RecordDB, so it has 3 records here.
        // Closing without a copy has to bring back the open class's single record, as checked
        // after the window is gone.
        EXPECT_EQ(qormod::RecordDB.ubound(), 3);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(classFile(), own);
    ASSERT_EQ(qormod::RecordDB.ubound(), 1);
    EXPECT_EQ(qormod::RecordDB(1).GradesID, QStringLiteral("1001"));
}

TEST_F(GradesImportTest, OwnFileEmptyFileAndAVanishedFileCopyNothing)
{
    show([this](frmGradesImport& d) {
        script.answerOpenFile(file(QStringLiteral("Classes/Room 2/Grades.rec")));
        d.cmdLocate->click();
        // The open class's own file can be browsed; it is the copy that is turned down, and the
        // button stays enabled afterwards.
        script.expectMsgBox(QStringLiteral("The selected Grades.rec file is the same as the current one.  No copy is necessary."));
        d.cmdCopy->click();
        EXPECT_TRUE(d.cmdCopy->isEnabled());
        d.cmdExit->click();
    });
    show([this](frmGradesImport& d) {
        // The name in capitals is accepted. A file of a lone "\r" has no records, so the subject
        // labels carry the notice and both copying and moving are disabled.
        script.answerOpenFile(file(QStringLiteral("Classes/Empty/GRADES.REC")));
        d.cmdLocate->click();
        EXPECT_EQ(d.fraGrades->title(), QStringLiteral("NO STUDENTS in this class:"));
        EXPECT_EQ(d.lblSubject(1)->text(), QStringLiteral("    There are no"));
        EXPECT_EQ(d.lblSubject(5)->text(), QStringLiteral("    Try another class."));
        EXPECT_FALSE(d.cmdCopy->isEnabled());
        EXPECT_FALSE(d.CMDdir(0)->isEnabled());
        d.cmdExit->click();
    });
    show([this](frmGradesImport& d) {
        script.answerOpenFile(file(QStringLiteral("Classes/Room 1/Grades.rec")));
        d.cmdLocate->click();
        // The file goes away after it was browsed, so the copy has to look for it again at the
        // click instead of relying on the earlier load.
        QFile::remove(sb.programPath() + QStringLiteral("/Classes/Room 1/Grades.rec"));
        script.expectMsgBox(QStringLiteral("Unable to locate the selected Grades file (") + d.from +
                            QStringLiteral(")\r... Unable to copy."));
        d.cmdCopy->click();
        d.cmdExit->click();
    });
    EXPECT_EQ(classFile(), own);
}

} // namespace

namespace {

TEST_F(GradesImportTest, EveryControlIsReachedAndNamed)
{
    show([](frmGradesImport& d) {
        qortest::ExpectFocusShown(&d);
        qortest::ExpectKeyboardReachable(&d);
        qortest::ExpectReadingOrder(&d);
        qortest::ExpectAccessibleNames(&d);
        qortest::ExpectOwnNames(&d);
        // Closes the window without a copy, which lets ShowModal return.
        d.reject();
    });
}

} // namespace
