// The two windows that make a class list of the schoolwide master file: one division
// (frmNewClassFromMaster) and several (frmNewFolderFromMasterMultiDiv).
#include "classfolder/frmnewclassfrommaster.h"
#include "classfolder/frmnewfolderfrommastermultidiv.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The master file the tests read: a heading line and five student lines, with CR LF ends. SHORT
// has only three fields and is the fifth line when the heading is counted, which gives the 5 in
// kBadLine. The divisions are mixed, 4B before 4A, so that file order and sorted order differ, and
// the ID X12B shows that an ID need not be a number.
const QByteArray kMaster = "Hrm,Surname,Given,Used,Sex,Grade,ID,PEN,Teacher,Room\r\n"
                           "4B,LEE,ANNA,ANNIE,F,04,1234,987,Mrs Lee,12\r\n"
                           "4A,AHMED,OMAR,OMAR,M,04,1240,990,Mr Brown,14\r\n"
                           "4B,MCDONALD,MARY-ANNE,MARY,F,04,X12B,988,Mrs Lee,12\r\n"
                           "4B,SHORT,LINE\r\n"
                           "4B,ZOVIZA,ZEZEDI,SAM,M,05,1236,989,Mrs Lee,12\r\n";

// Fixture for both windows. Each test starts with the same master file and an empty class list
// folder. A window hands its result back in two parts: the class list in CList/temp.txt and the
// path of that file in qormod::anons, which is left empty when the window is cancelled. The tests
// therefore check both.
class MasterWindowsTest : public ::testing::Test {
protected:
    qortest::Sandbox sb;
    qortest::DialogScript script;

    void SetUp() override
    {
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        qormod::QorPath = sb.programPath() + QStringLiteral("/");
        qormod::CListPath = qormod::QorPath + QStringLiteral("CList");
        QDir().mkpath(qormod::CListPath);
        qormod::District = QStringLiteral("hrna");
        qormod::DistrictMasterFile = QStringLiteral("Master.dat");
        sb.write(QStringLiteral("Master.dat"), kMaster);
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qormod::ResetState();
    }
    // Reads column 1, where the student's text is; column 0 holds only the tick box.
    static QStringList Rows(const QTreeWidget* list)
    {
        QStringList rows;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            rows << list->topLevelItem(r)->text(1);
        return rows;
    }
    static QStringList Rows(const QListWidget* list)
    {
        QStringList rows;
        for (int r = 0; r < list->count(); ++r)
            rows << list->item(r)->text();
        return rows;
    }
    static void Tick(QTreeWidget* list, int row, bool on)
    {
        // Setting the state in code sends the same change signal as a click, so the window updates
        // its count and its lists.
        list->topLevelItem(row)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
    QByteArray TempFile() const { return sb.read(QStringLiteral("CList/temp.txt")); }
    static const QString kBadLine;

    void OneDivision(const std::function<void(frmNewClassFromMaster&)>& drive)
    {
        // The script is registered first because ShowModal returns only when drive has closed the
        // window. The check after it catches a message that was expected but never shown.
        script.onModal<frmNewClassFromMaster>(drive);
        platform::ShowModal(*frmNewClassFromMaster::instance());
        EXPECT_TRUE(script.done());
    }
    void SeveralDivisions(const std::function<void(frmNewFolderFromMasterMultiDiv&)>& drive)
    {
        script.onModal<frmNewFolderFromMasterMultiDiv>(drive);
        platform::ShowModal(*frmNewFolderFromMasterMultiDiv::instance());
        EXPECT_TRUE(script.done());
    }
};

const QString MasterWindowsTest::kBadLine =
    QStringLiteral("These lines of the school master file do not have the fields of a student and were left out: 5.\r\r"
                   "Check the school master file with the school office.");

TEST_F(MasterWindowsTest, OneDivisionTicksMixedCaseAndProceed)
{
    script.expectMsgBox(kBadLine);
    OneDivision([this](frmNewClassFromMaster& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Create New Class Folder"));
        // Each division is listed once and in sorted order, though 4B comes first in the file.
        EXPECT_EQ(Rows(d.lstDiv), (QStringList{"4A", "4B"}));
        EXPECT_TRUE(d.lblselected->text().isEmpty());
        d.lstDiv->setCurrentRow(1);
        // The students of the division come in file order, with the name used in brackets. SHORT
        // is in 4B too, but was left out as a bad line.
        EXPECT_EQ(Rows(d.lstStudents), (QStringList{"LEE, ANNA (ANNIE)", "MCDONALD, MARY-ANNE (MARY)",
                                                    "ZOVIZA, ZEZEDI (SAM)"}));
        EXPECT_EQ(d.lblselected->text(), QStringLiteral("3 students selected"));
        EXPECT_EQ(qormod::CustomDivision, QStringLiteral("4B"));
        // "Mrs Lee" in the file is cut to "Lee" here, while the fenmark test keeps "Mr Brown"
        // whole.
        EXPECT_EQ(qormod::CustomTeacher, QStringLiteral("Lee"));
        Tick(d.lstStudents, 0, false);
        Tick(d.lstStudents, 2, false);
        EXPECT_EQ(d.lblselected->text(), QStringLiteral("1 students selected"));
        // Mixed Case lists every student again, all ticked.
        d.chkMixed->click();
        // More than the first letter is put right: the D in McDonald and the second half of
        // Mary-Anne are capitals too.
        EXPECT_EQ(Rows(d.lstStudents), (QStringList{"Lee, Anna (Annie)", "McDonald, Mary-Anne (Mary)",
                                                    "Zoviza, Zezedi (Sam)"}));
        EXPECT_EQ(d.lblselected->text(), QStringLiteral("3 students selected"));
        // Unticks Anna after the list was made again, so two students are left for the file.
        Tick(d.lstStudents, 0, false);
        qortest::SaveScreenshot(&d, QStringLiteral("frmnewclassfrommaster"));
        d.cmdSave->click();
        EXPECT_FALSE(d.isVisible());
    });
    // The path handed back tells the opener that a class list was made and where it is.
    EXPECT_EQ(qormod::anons, sb.programPath() + QStringLiteral("/CList/temp.txt"));
    // In file order; the ID as the school has it.
    EXPECT_EQ(TempFile(), "\"Quorlane\"\r2\r\"X12B\",\"McDonald\",\"Mary-Anne\",\"Mary\",\"F\",\"4\",\"988\",\"\"\r"
                          "\"1236\",\"Zoviza\",\"Zezedi\",\"Sam\",\"M\",\"5\",\"989\",\"\"\r");
}

TEST_F(MasterWindowsTest, OneDivisionExitReturnAndNothingTicked)
{
    // Old content is put there first, so that Exit can be seen to leave the file alone.
    sb.write(QStringLiteral("CList/temp.txt"), "older");
    qormod::District = QStringLiteral("fenmark");
    script.expectMsgBox(kBadLine);
    OneDivision([](frmNewClassFromMaster& d) {
        // For this district the names are in mixed case from the start, without a click on the
        // box.
        EXPECT_TRUE(d.chkMixed->isChecked());
        d.lstDiv->setCurrentRow(0);
        EXPECT_EQ(Rows(d.lstStudents), QStringList{"Ahmed, Omar (Omar)"});
        EXPECT_EQ(qormod::CustomTeacher, QStringLiteral("Mr Brown"));
        d.cmdExit->click();
    });
    EXPECT_TRUE(qormod::anons.isEmpty());
    EXPECT_EQ(TempFile(), "older");

    // A value left over from before must not pass for a result, so leaving the window has to clear
    // it.
    qormod::anons = QStringLiteral("left by the opener");
    script.expectMsgBox(kBadLine);
    OneDivision([](frmNewClassFromMaster& d) {
        qortest::PressInWindow(&d, Qt::Key_Enter); // the keypad's Enter is not Return
        EXPECT_TRUE(d.isVisible());
        qortest::PressInWindow(&d, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(qormod::anons.isEmpty());

    // Proceed before a division is chosen: a class list of no student.
    script.expectMsgBox(kBadLine);
    OneDivision([](frmNewClassFromMaster& d) { d.cmdSave->click(); });
    // The file is still written in full form, a heading and a count of 0, and takes the place of
    // the older content.
    EXPECT_EQ(TempFile(), "\"Quorlane\"\r0\r");
}

TEST_F(MasterWindowsTest, WithoutTheMasterFileOrTheClassListFolder)
{
    QFile::remove(sb.programPath() + QStringLiteral("/Master.dat"));
    script.expectMsgBox(QStringLiteral("School master file NOT FOUND!"));
    OneDivision([](frmNewClassFromMaster& d) {
        EXPECT_EQ(d.lstDiv->count(), 0);
        d.cmdExit->click();
    });
    // The message is expected afresh for each window, as both look for the master file when they
    // open.
    script.expectMsgBox(QStringLiteral("School master file NOT FOUND!"));
    SeveralDivisions([](frmNewFolderFromMasterMultiDiv& d) {
        EXPECT_EQ(d.lstMaster->topLevelItemCount(), 0);
        // With no student to tick there is nothing to proceed with, so the button is disabled.
        EXPECT_FALSE(d.cmdSave->isEnabled());
        d.cmdCancel->click();
    });
    EXPECT_FALSE(sb.exists(QStringLiteral("CList/temp.txt")));

    // Proceed that cannot write reports it, keeps the window open and hands nothing back.
    sb.write(QStringLiteral("Master.dat"), kMaster);
    // The window still opens, as the master file is there; only the writing of temp.txt can fail
    // now.
    QDir(qormod::CListPath).removeRecursively();
    script.expectMsgBox(kBadLine);
    SeveralDivisions([this](frmNewFolderFromMasterMultiDiv& d) {
        Tick(d.lstMaster, 0, true);
        // Expected from inside the script, since this message comes with the click on Proceed and
        // the one about the bad line comes at opening.
        script.expectMsgBox(QStringLiteral("Nil Object Exception: An error occurred creating the class. Use a directory "
                                           "utility to delete the files that may already have been created in the new "
                                           "folder.\r\rCreating New Class Folder: cmdSave"),
                            true);
        d.cmdSave->click();
        EXPECT_TRUE(d.isVisible());
        d.cmdCancel->click();
    });
    EXPECT_TRUE(qormod::anons.isEmpty());
}

TEST_F(MasterWindowsTest, SeveralDivisions)
{
    script.expectMsgBox(kBadLine);
    SeveralDivisions([this](frmNewFolderFromMasterMultiDiv& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Creating New Class Folder"));
        // All divisions stand together in file order. The rows show the name used, ANNIE, and not
        // the given name ANNA.
        EXPECT_EQ(Rows(d.lstMaster), (QStringList{"4B- LEE, ANNIE", "4A- AHMED, OMAR", "4B- MCDONALD, MARY",
                                                  "4B- ZOVIZA, SAM"}));
        // Newly ticked students go below; an untick puts the list in file order.
        Tick(d.lstMaster, 3, true);
        Tick(d.lstMaster, 1, true);
        // Row 3 was ticked before row 1, so Sam stands above Omar. The untick below rebuilds the
        // list by file position, which turns the two round.
        EXPECT_EQ(Rows(d.lstCustom), (QStringList{"4B- ZOVIZA, SAM", "4A- AHMED, OMAR"}));
        Tick(d.lstMaster, 0, true);
        Tick(d.lstMaster, 0, false);
        EXPECT_EQ(Rows(d.lstCustom), (QStringList{"4A- AHMED, OMAR", "4B- ZOVIZA, SAM"}));
        EXPECT_EQ(d.lblStudentTotal->text(), QStringLiteral("2 students selected"));
        d.cmdClearAll->click();
        EXPECT_EQ(d.lstCustom->count(), 0);
        EXPECT_EQ(d.lblStudentTotal->text(), QStringLiteral("0 students selected"));
        // The ticks are made from the bottom up, so that the order of the file written shows which
        // order Proceed uses.
        Tick(d.lstMaster, 3, true);
        Tick(d.lstMaster, 2, true);
        Tick(d.lstMaster, 1, true);
        // Changing the case keeps the three ticks here, whereas the window for one division ticks
        // everyone again.
        d.chkMixed->click();
        // The file changes after opening: Proceed writes the students the teacher ticked.
        sb.write(QStringLiteral("Master.dat"), "4C,OTHER,ONE,ONE,F,4,1,2\r\n" + kMaster);
        qortest::SaveScreenshot(&d, QStringLiteral("frmnewfolderfrommastermultidiv"));
        d.cmdSave->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(qormod::anons, sb.programPath() + QStringLiteral("/CList/temp.txt"));
    // The file order is kept, Ahmed, McDonald, Zoviza, although they were ticked in reverse, and
    // OTHER is not among them.
    EXPECT_EQ(TempFile(), "\"Quorlane\"\r3\r\"1240\",\"Ahmed\",\"Omar\",\"Omar\",\"M\",\"4\",\"990\",\"\"\r"
                          "\"X12B\",\"McDonald\",\"Mary-Anne\",\"Mary\",\"F\",\"4\",\"988\",\"\"\r"
                          "\"1236\",\"Zoviza\",\"Zezedi\",\"Sam\",\"M\",\"5\",\"989\",\"\"\r");

    // The line was moved down by the line added.
    script.expectMsgBox(QString(kBadLine).replace(QStringLiteral("out: 5."), QStringLiteral("out: 6.")));
    SeveralDivisions([](frmNewFolderFromMasterMultiDiv& d) {
        qortest::PressInWindow(&d, Qt::Key_Enter); // the keypad's Enter is not Return
        EXPECT_TRUE(d.isVisible());
        qortest::PressInWindow(&d, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    // The path from the successful run above was still in place, so leaving with Return must have
    // cleared it.
    EXPECT_TRUE(qormod::anons.isEmpty());
}

} // namespace
