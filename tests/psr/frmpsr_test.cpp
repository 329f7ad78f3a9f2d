// The PSR export window and its review window, driven through their controls: the
// TurboSchool files of fixture classes byte for byte, cancelled and refused exports that keep
// the earlier one, the Fenmark form, and the opener in the class folder window.
#include "classfolder/clist.h"
#include "classfolder/frmsr1.h"
#include "platform/desktop.h"
#include "platform/ui.h"
#include "support/a11ycheck.h"
#include "support/keyboardwalk.h"
#include "printing/pdftools.h"
#include "psr/frmpsr.h"
#include "psr/frmpsrdisplay.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "studentreport/reportfixture.h"
#include "support/support.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using Button = qortest::DialogScript::Button;

// Each test queues the dialogs it expects in `inner`, then calls show(), which opens the window,
// works it and checks that the script is used up. The queue must follow the order in which the
// export asks: folder, messages and grade questions, review, then the question about an earlier
// file.
class PSRExportTest : public ::testing::Test {
protected:
    qortest::Sandbox sb;
    qortest::DialogScript script;
    // The folder that stands for the floppy disk. It lies inside the sandbox, and tests hand it to
    // folder() as the answer to the folder dialog.
    QString disk;

    void SetUp() override
    {
        // The settings are globals shared by all tests in the process. The reset has to come
        // first, or it would undo the values assigned below.
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        qormod::QorPath = sb.programPath() + QStringLiteral("/");
        qormod::ClassPath = qormod::QorPath + QStringLiteral("Classes");
        qormod::QorProfile = qormod::New<profile>();
        qormod::QorProfile->ClassListDisplay = QStringLiteral("Lastname");
        qormod::District = QStringLiteral("westhaven");
        qormod::CustomYear = QStringLiteral("2025 - 2026");
        qormod::CustomSchool = QStringLiteral("Harbourview Elementary");
        qormod::CustomDivision = QStringLiteral("7");
        qormod::CustomTerm = QStringLiteral("3");
        // Subjects 1 to 5 are filled. The fourth has 37 characters and the fifth 39, both longer
        // than the 25 that the export has room for, so the intermediate tests meet shortened
        // names.
        qormod::CustomSubject = platform::Array<QString>(14);
        qormod::CustomSubject(1) = QStringLiteral("English Language Arts 6");
        qormod::CustomSubject(2) = QStringLiteral("Mathematics");
        qormod::CustomSubject(3) = QStringLiteral("Science");
        qormod::CustomSubject(4) = QStringLiteral("Physical and Health Education Program");
        qormod::CustomSubject(5) = QStringLiteral("Applied Design, Skills and Technologies");
        disk = sb.programPath() + QStringLiteral("/Disk");
        QDir().mkpath(disk);
    }
    void TearDown() override
    {
        // Windows released with a deferred delete stay alive until such events are delivered.
        // Delivering them here lets the two exists() checks tell a window that was left open from
        // one that only waits for its deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmPSR::exists());
        EXPECT_FALSE(frmPSRDisplay::exists());
        qormod::ResetState();
    }
    // Copies the fixture class into the sandbox, then loads its CList.txt into the globals and
    // builds the master list from it. The copy must come before the read, and the load before
    // MakeMasterList(). The type goes into CustomDefault. District is left alone, so a test may
    // change it any time before show().
    void openClass(const QString& name, const QString& type)
    {
        sb.copyFixture(QStringLiteral("psr/westhaven/") + name, QStringLiteral("Classes/") + name);
        qormod::QorClass = name;
        qormod::CustomDefault = type;
        LoadClassListIntoModule(ReadClassList(platform::FolderItem(qormod::ClassPath).Child(name).Child("CList.txt")));
        qormod::MakeMasterList();
    }
    // What the export shows while the window is open, queued after the window itself.
    std::vector<std::function<void()>> inner;
    void msg(const QString& text, bool prefix = false)
    {
        // The step runs later, inside show(), when the caller's arguments are gone, so the lambda
        // takes copies of them. The other helpers do the same.
        inner.push_back([=, this] { script.expectMsgBox(text, prefix); });
    }
    void folder(const platform::FolderItem& item)
    {
        inner.push_back([=, this] { script.answerSelectFolder(item); });
    }
    void question(const QString& text, Button answer)
    {
        // The last argument is true, so the start of the question is enough, as in "There is
        // already a PSR Export file" further down.
        inner.push_back([=, this] { script.expectMessageDialog(text, answer, true); });
    }
    // Shows the export window as its opener does; drive works it while it is shown.
    void show(std::function<void(frmPSR&)> drive)
    {
        // The export window opens first and the other dialogs open from within it, so its handler
        // goes into the script ahead of the steps in `inner`.
        script.onModal<frmPSR>(std::move(drive));
        for (const auto& f : inner)
            f();
        // A test may call show() several times. Without the clear, steps of an earlier run would
        // be queued again.
        inner.clear();
        platform::ShowModal(*frmPSR::instance());
        // Fails when a queued dialog never appeared, so a test also proves that each expected
        // message was really shown.
        EXPECT_TRUE(script.done());
    }
    // The list as text, one entry for each row: "x Brown, Zoe" when ticked, two blanks in place of
    // the "x " when not. The check box is in column 0 and the name in column 1.
    static QStringList rows(frmPSR& d)
    {
        QStringList r;
        for (int i = 0; i < d.lstFiles->topLevelItemCount(); ++i)
            r << (d.Ticked(i) ? "x " : "  ") + d.lstFiles->topLevelItem(i)->text(1);
        return r;
    }
    // The grade-level question for one student, answered with code (or cancelled when empty).
    void gradeLevel(const QString& expectedLabelStart, const QString& code, const QStringList& offered)
    {
        inner.push_back([=, this] { script.onModal<frmPSRDisplay>([=](frmPSRDisplay& d) {
            // One window class serves both the grade question and the review. The visible frame
            // and the height tell which of the two was opened: 200 here, 500 in review().
            EXPECT_TRUE(d.fraGEInt->isVisible());
            EXPECT_FALSE(d.txtDisplay->isVisible());
            EXPECT_EQ(d.height(), 200);
            EXPECT_TRUE(d.lblGEInt->text().startsWith(expectedLabelStart)) << d.lblGEInt->text().toStdString();
            QStringList items;
            for (int i = 0; i < d.cboGEInt->count(); ++i)
                items << d.cboGEInt->itemText(i);
            // Compares the whole list, so a code that is missing, added or in another place fails.
            EXPECT_EQ(items, offered);
            if (code.isEmpty()) {
                QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
                return;
            }
            QTest::mouseClick(d.cmdGEIntOK, Qt::LeftButton); // nothing chosen: stays open
            EXPECT_TRUE(d.isVisible());
            d.cboGEInt->setCurrentText(code);
            QTest::mouseClick(d.cmdGEIntOK, Qt::LeftButton);
        }); });
    }
    // The review of the export text, saved or cancelled.
    void review(bool save, std::function<void(frmPSRDisplay&)> check = {})
    {
        inner.push_back([=, this] { script.onModal<frmPSRDisplay>([=](frmPSRDisplay& d) {
            EXPECT_TRUE(d.txtDisplay->isVisible());
            EXPECT_FALSE(d.fraGEInt->isVisible());
            EXPECT_EQ(d.height(), 500);
            // The check has to run before the click, because Save and Cancel both end the review.
            if (check)
                check(d);
            // The review has its own cancel button, cmdCancel2. The one used in gradeLevel(),
            // cmdCancel, belongs to the grade question.
            QTest::mouseClick(save ? d.cmdSave : d.cmdCancel2, Qt::LeftButton);
        }); });
    }
    // Returns raw bytes, so comparisons with the fixtures also cover line ends and trailing
    // blanks.
    QByteArray onDisk(const QString& name) const { return qortest::readAll(disk + QStringLiteral("/") + name); }
};

// The codes offered for each class type, in the order of the combo box. Grade 8 is not among the
// intermediate codes and grade 4 not among the primary ones, which is why Olsen and Diaz are asked
// about.
const QStringList kIntermediate = {"04", "05", "06", "07", "EU"};
const QStringList kPrimary = {"KF", "KH", "01", "02", "03", "EU"};

TEST_F(PSRExportTest, PrimaryExportWritesTheTurboSchoolFiles)
{
    // Diaz is in grade 4 in this primary class and is answered with "03". The export then reports
    // the change of grade K to KH before it shows the review.
    openClass(QStringLiteral("Room2"), QStringLiteral("Primary"));
    folder(platform::FolderItem(disk));
    // A primary grade TurboSchool does not take is confirmed like an intermediate one.
    gradeLevel(QStringLiteral("Student #66600002:Diaz, Rosa\nis currently in Grade 4.\n For the purposes"), "03", kPrimary);
    msg(QStringLiteral("Turbo-School expects Kindergarten students to be designated as either KF or "
                                       "KH.\rThe grade K students in this class have been changed to KH."));
    review(true, [](frmPSRDisplay& d) {
        const QString shown = d.txtDisplay->toPlainText();
        // The record line joins the last six digits of the student number and the chosen grade:
        // 66600002 with "03" gives "##60000203".
        EXPECT_TRUE(shown.startsWith("PSRData Export: Division 7: \n\n##60000203 DIAZ\n")) << shown.toStdString();
        // The review shows the phrases in full; only the file has them shortened.
        EXPECT_TRUE(shown.contains("Amy reads for grade level.\nResource Team support in math.\n"));
        qortest::SaveScreenshot(&d, QStringLiteral("frmpsrdisplay"));
    });
    show([](frmPSR& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Quorlane Export PSR Data"));
        // At opening every student is ticked and the template is not, so a click on the export
        // button takes the whole class.
        EXPECT_EQ(rows(d), QStringList({"x Brown, Zoe", "  Class Template", "x Diaz, Rosa", "x Lefevre, Amy",
                                        "x Olsen, Pete"}));
        EXPECT_EQ(d.cmdExport->text(), QStringLiteral("Process PSR Data"));
        EXPECT_TRUE(d.ChkFloppy->isVisible());
        EXPECT_TRUE(d.fraWesthavenEU->isVisible());
        EXPECT_FALSE(d.cboSchoolCode->isVisible());
        EXPECT_TRUE(d.lblI->text().startsWith("1. Insert a formatted floppy disk into the disk drive.\n\n2. Check"));
        qortest::SaveScreenshot(&d, QStringLiteral("frmpsr-westhaven"));
        QTest::mouseClick(d.cmdExport, Qt::LeftButton);
    });
    // The files are compared only after show() has returned, when the export is over and the
    // window closed.
    EXPECT_EQ(onDisk("Rem2Turb.dat"), qortest::fixture("psr/westhaven/Rem2Turb-primary.dat"));
    EXPECT_EQ(onDisk("remote.id"), qortest::fixture("psr/westhaven/remote.id"));
    EXPECT_EQ(onDisk("orbiter.exe"), qortest::fixture("psr/westhaven/orbiter.exe"));
    // The path is kept with its closing separator, so a file name can be appended directly.
    EXPECT_EQ(qormod::tempfloppy, disk + QStringLiteral("/"));
    // Nothing is staged in the program folder, and nothing but the three files lands on the disk.
    EXPECT_FALSE(sb.exists(QStringLiteral("Rem2Turb.dat")));
    // Hidden files are counted as well, so a leftover temporary file with a leading dot would also
    // break the count of three.
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(PSRExportTest, IntermediateExportWritesTheTurboSchoolFilesToTheDesktop)
{
    // No folder() step is queued here: after the click on ChkFloppy the files go to a fixed folder
    // on the desktop and no folder is asked for.
    openClass(QStringLiteral("Room6"), QStringLiteral("Intermediate"));
    msg(QStringLiteral("You have chosen to save PSR data to your desktop instead of a floppy drive."),
                        true);
    // "Applied Design, Skills and Technologies" has 39 characters. The first 25, in capitals, are
    // "APPLIED DESIGN, SKILLS AN".
    msg(QStringLiteral("Turbo-School will accept subject names up to only 25 characters in length.  The "
                                       "subject APPLIED DESIGN, SKILLS AND TECHNOLOGIES will be abbreviated to APPLIED "
                                       "DESIGN, SKILLS AN in this  PSR export."));
    gradeLevel(QStringLiteral("Student #55512345:Olsen, Pete\nis currently in Grade 8."), "07", kIntermediate);
    review(true, [](frmPSRDisplay& d) {
        // Each subject fills 25 columns and the mark follows at once. "MATHEMATICS" gets 14 blanks
        // before its "B", while the longer physical education name is cut after "EDUCA", so its
        // "P" stands right against it. 55512345 with "07" gives "##51234507".
        EXPECT_TRUE(d.txtDisplay->toPlainText().endsWith("END OF 234567\n\n##51234507 OLSEN\nMATHEMATICS              "
                                                         "B \nPHYSICAL AND HEALTH EDUCAP \nEND OF 512345\n\n"));
    });
    show([](frmPSR& d) {
        QTest::mouseClick(d.ChkFloppy, Qt::LeftButton);
        EXPECT_EQ(d.cmdExport->text(), QStringLiteral("Save to Desktop"));
        QTest::mouseClick(d.cmdExport, Qt::LeftButton);
    });
    const QString folder = platform::DesktopFolder().AbsolutePath() + QStringLiteral("/QorPSR/");
    EXPECT_EQ(qortest::readAll(folder + "Rem2Turb.dat"), qortest::fixture("psr/westhaven/Rem2Turb-intermediate.dat"));
    EXPECT_EQ(qortest::readAll(folder + "remote.id"), qortest::fixture("psr/westhaven/remote.id"));
    EXPECT_EQ(qormod::tempfloppy, folder);
    // The chosen grade stands in memory for the rest of the session.
    EXPECT_EQ(qormod::StudentGrade(3), QStringLiteral("07"));
}

TEST_F(PSRExportTest, CancelledOrRefusedExportsKeepTheEarlierOne)
{
    openClass(QStringLiteral("Room6"), QStringLiteral("Intermediate"));
    qortest::writeFile(disk + "/Rem2Turb.dat", "earlier data");
    qortest::writeFile(disk + "/remote.id", "earlier id");
    // Reads the disk anew at each call. orbiter.exe was not put there beforehand, so its presence
    // would show that an export had begun to write.
    const auto untouched = [&] {
        EXPECT_EQ(onDisk("Rem2Turb.dat"), QByteArray("earlier data"));
        EXPECT_EQ(onDisk("remote.id"), QByteArray("earlier id"));
        EXPECT_FALSE(QFileInfo::exists(disk + "/orbiter.exe"));
    };

    // Cancelled in the review.
    folder(platform::FolderItem(disk));
    msg(QStringLiteral("Turbo-School will accept"), true);
    gradeLevel(QStringLiteral("Student #55512345"), "06", kIntermediate);
    review(false);
    show([](frmPSR& d) {
        QTest::mouseClick(d.cmdExport, Qt::LeftButton);
        // The click returns only when the export and all its nested dialogs are over, so the flag
        // can be read on the next line.
        EXPECT_TRUE(d.CancelIt);
    });
    untouched();

    // The question about the earlier file comes before anything is written; declining keeps all of it.
    // (The grade chosen before stands for the session; Olsen is asked again here.)
    qormod::StudentGrade(3) = QStringLiteral("8");
    folder(platform::FolderItem(disk));
    msg(QStringLiteral("Turbo-School will accept"), true);
    gradeLevel(QStringLiteral("Student #55512345"), "06", kIntermediate);
    review(true);
    // This question comes after the review was saved. Cancel must therefore leave all three files
    // as they were, though the text was already accepted.
    question(QStringLiteral("There is already a PSR Export file on this disk.\r\rClick OK to "
                                              "overwrite the existing file."), Button::Cancel);
    show([](frmPSR& d) { QTest::mouseClick(d.cmdExport, Qt::LeftButton); });
    untouched();
    // Stops the test here if no question was recorded, since the next line reads the optional's
    // content.
    ASSERT_TRUE(script.lastMessageDialog().has_value());
    EXPECT_EQ(script.lastMessageDialog()->title, QStringLiteral("Quorlane - PSR File Exists"));

    // Cancelling the grade level of a student ends the gathering with the students before it.
    qormod::StudentGrade(3) = QStringLiteral("8");
    folder(platform::FolderItem(disk));
    msg(QStringLiteral("Turbo-School will accept"), true);
    gradeLevel(QStringLiteral("Student #55512345"), QString(), kIntermediate);
    review(true, [](frmPSRDisplay& d) { EXPECT_TRUE(d.txtDisplay->toPlainText().endsWith("END OF 234567\n\n")); });
    // Both earlier files are still on the disk after the two runs above, so the question comes
    // again. This time Action lets the export overwrite them.
    question(QStringLiteral("There is already a PSR Export file"), Button::Action);
    show([](frmPSR& d) { QTest::mouseClick(d.cmdExport, Qt::LeftButton); });
    // The file ends its lines with CR LF and stops after one of them, whereas the review shows
    // plain line feeds and a blank line after each student.
    EXPECT_TRUE(onDisk("Rem2Turb.dat").endsWith("END OF 234567\r\n"));
    EXPECT_FALSE(onDisk("Rem2Turb.dat").contains("OLSEN"));

    // A folder dialog cancelled writes nothing and asks nothing more.
    folder(platform::FolderItem());
    show([](frmPSR& d) { QTest::mouseClick(d.cmdExport, Qt::LeftButton); });
}

TEST_F(PSRExportTest, AFailedExportIsOneMessageAndTheWindowStays)
{
    openClass(QStringLiteral("Room6"), QStringLiteral("Intermediate"));
    // A school name remote.id cannot hold stops the export before anything is asked.
    qormod::CustomSchool = QString(41, QLatin1Char('S'));
    // Only this message is queued. With a name of 41 characters the export ends before the folder
    // dialog, the grade question and the review.
    msg(QStringLiteral("The school name "), true);
    show([](frmPSR& d) {
        QTest::mouseClick(d.cmdExport, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.cmdExport->text(), QStringLiteral("Process PSR Data"));
        EXPECT_TRUE(d.cmdExport->isEnabled());
        // The refusal leaves the window open and ready for another try, so the test has to close
        // it itself.
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });

    // A destination that cannot be written: the one message, never "File Saved".
    qormod::CustomSchool = QStringLiteral("Elm");
    // A folder with the name of the data file makes writing that file fail on any platform. It
    // also counts as an earlier export, so the overwrite question still appears.
    QDir().mkpath(disk + "/Rem2Turb.dat");
    folder(platform::FolderItem(disk));
    msg(QStringLiteral("Turbo-School will accept"), true);
    gradeLevel(QStringLiteral("Student #55512345"), "06", kIntermediate);
    review(true);
    question(QStringLiteral("There is already a PSR Export file"), Button::Action);
    msg(QStringLiteral("The file was not saved properly.  Try another disk, or export to the desktop "
                                       "and drag the files to a floppy disk."));
    show([](frmPSR& d) {
        QTest::mouseClick(d.cmdExport, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.cmdExport->text(), QStringLiteral("Process PSR Data"));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    // The filter lists files only, so the blocking folder does not count. An empty list shows that
    // remote.id and orbiter.exe were not left behind without the data file.
    EXPECT_TRUE(QDir(disk).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QDir(disk + "/Rem2Turb.dat").removeRecursively();

    // A missing Grades.rec is told once for the whole export.
    QFile::remove(sb.programPath() + "/Classes/Room6/Grades.rec");
    folder(platform::FolderItem(disk));
    // Queued once although several students are ticked. No grade question is queued either, and
    // the review below holds the heading alone.
    msg(QStringLiteral("Unable to locate Grades file for this class."));
    review(false, [](frmPSRDisplay& d) {
        EXPECT_EQ(d.txtDisplay->toPlainText(), QStringLiteral("PSRData Export: Division 7: \n\n"));
    });
    show([](frmPSR& d) { QTest::mouseClick(d.cmdExport, Qt::LeftButton); });
}

TEST_F(PSRExportTest, TicksTemplatesAndButtons)
{
    openClass(QStringLiteral("Room2"), QStringLiteral("Primary"));
    // Set before show(), because the window arranges its controls for the district when it opens.
    qormod::District = QStringLiteral("HRNA");
    // One message for the whole run: it belongs to the single tick on the template. The buttons
    // that tick and clear all rows must pass over the template without a word.
    msg(QStringLiteral("Template files may not be exported."));
    show([](frmPSR& d) {
        EXPECT_FALSE(d.fraWesthavenEU->isVisible());
        // Ticking a template is refused; unticking never asks.
        d.lstFiles->topLevelItem(1)->setCheckState(0, Qt::Checked);
        EXPECT_FALSE(d.Ticked(1));
        QTest::mouseClick(d.cmdCheckClears(1), Qt::LeftButton);
        EXPECT_EQ(rows(d), QStringList({"  Brown, Zoe", "  Class Template", "  Diaz, Rosa", "  Lefevre, Amy",
                                        "  Olsen, Pete"}));
        // The button follows the ticks: disabled when the last one goes, enabled again with the
        // first one, whether set by hand or by the buttons.
        EXPECT_FALSE(d.cmdExport->isEnabled());
        EXPECT_EQ(d.lstFiles->currentItem(), d.lstFiles->topLevelItem(0));
        d.lstFiles->topLevelItem(3)->setCheckState(0, Qt::Checked);
        EXPECT_TRUE(d.cmdExport->isEnabled());
        d.lstFiles->topLevelItem(3)->setCheckState(0, Qt::Unchecked);
        EXPECT_FALSE(d.cmdExport->isEnabled());
        QTest::mouseClick(d.cmdCheckClears(0), Qt::LeftButton);
        EXPECT_EQ(rows(d), QStringList({"x Brown, Zoe", "  Class Template", "x Diaz, Rosa", "x Lefevre, Amy",
                                        "x Olsen, Pete"}));
        EXPECT_TRUE(d.cmdExport->isEnabled());
        // Two clicks bring the check box back to where it was but not the caption: it now reads
        // "Save to Floppy Disk" instead of the opening "Process PSR Data".
        QTest::mouseClick(d.ChkFloppy, Qt::LeftButton);
        QTest::mouseClick(d.ChkFloppy, Qt::LeftButton);
        EXPECT_EQ(d.cmdExport->text(), QStringLiteral("Save to Floppy Disk"));
        // Return does not export; Escape closes.
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(&d, Qt::Key_Escape);
    });

    // A district without an export says so rather than claiming a saved file.
    qormod::District = QStringLiteral("alderbrook");
    msg(QStringLiteral("There is no PSR data export for this district."));
    show([](frmPSR& d) {
        EXPECT_TRUE(d.ChkFloppy->isVisible());
        QTest::mouseClick(d.cmdExport, Qt::LeftButton);
    });
}

TEST_F(PSRExportTest, FenmarkFormSavesAfterTheReviewAndACancelKeepsTheEarlierFiles)
{
    openClass(QStringLiteral("Room2"), QStringLiteral("Primary"));
    qormod::District = QStringLiteral("Fenmark");
    qormod::CustomTerm = QStringLiteral("1");
    // Stored in small letters to show that the window finds the code regardless of case and
    // selects "HA".
    qormod::QorProfile->SchoolCode = QStringLiteral("ha");
    const QString folder = sb.programPath() + QStringLiteral("/PSRDataFiles/");
    // Earlier files for the division and for the term. The first run cancels the review, and both
    // must come through it unchanged.
    qortest::writeFile(folder + "HATerm1Div7.txt", "earlier division");
    qortest::writeFile(folder + "HATerm1.txt", "earlier term\r");

    review(false, [](frmPSRDisplay& d) {
        EXPECT_EQ(d.txtDisplay->toPlainText(),
                  QStringLiteral("Fenmark School Board PSRData Export: Division 7: HAPSRDiv7.txt\n\n10234567,Lefevre,Amy,"
                                 "READING,is meeting the learning outcomes in Reading,\n"));
    });
    show([](frmPSR& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Save PSR Data file"));
        EXPECT_FALSE(d.fraCheckList->isVisible());
        EXPECT_TRUE(d.cboSchoolCode->isVisible());
        EXPECT_EQ(d.cboSchoolCode->count(), 27);
        EXPECT_EQ(d.cboSchoolCode->currentText(), QStringLiteral("HA"));
        EXPECT_EQ(d.cmdExport->text(), QStringLiteral("Save file: HATerm1Div07.txt"));
        EXPECT_TRUE(d.lblI->text().startsWith("\n\nThe PSRData file for Division 7 will be saved"));
        qortest::SaveScreenshot(&d, QStringLiteral("frmpsr-fenmark"));
        QTest::mouseClick(d.cmdExport, Qt::LeftButton);
    });
    EXPECT_EQ(qortest::readAll(folder + "HATerm1Div7.txt"), QByteArray("earlier division"));
    EXPECT_EQ(qortest::readAll(folder + "HATerm1.txt"), QByteArray("earlier term\r"));

    // Saved: the division file replaced, the term file added to.
    qormod::QorProfile->SchoolCode.clear();
    review(true);
    show([](frmPSR& d) {
        EXPECT_EQ(d.cmdExport->text(), QStringLiteral("Save file: "));
        // Without a school code there is no file name to build, so the export stays disabled until
        // a code is chosen.
        EXPECT_FALSE(d.cmdExport->isEnabled());
        d.cboSchoolCode->setCurrentText(QStringLiteral("SP"));
        EXPECT_EQ(d.cmdExport->text(), QStringLiteral("Save PSRData file: SPPSRDiv7.txt"));
        QTest::mouseClick(d.cmdExport, Qt::LeftButton);
    });
    // The code picked in the window is written back to the profile.
    EXPECT_EQ(qormod::QorProfile->SchoolCode, QStringLiteral("SP"));
    EXPECT_EQ(qortest::readAll(folder + "SPTerm1Div7.txt"),
              QByteArray("10234567,Lefevre,Amy,READING,is meeting the learning outcomes in Reading,\r"));
    // No term file existed for SP, so adding the division's lines to it gives the same content as
    // the division file.
    EXPECT_EQ(qortest::readAll(folder + "SPTerm1.txt"), qortest::readAll(folder + "SPTerm1Div7.txt"));
    EXPECT_EQ(qortest::readAll(folder + "HATerm1Div7.txt"), QByteArray("earlier division"));
}

TEST_F(PSRExportTest, DisplayWindowAnswersAndPrintsEveryPage)
{
    qormod::District = QStringLiteral("westhaven");
    qormod::CustomDivision.clear();
    // Save leaves the opener's text; Escape answers CancelIt.
    for (const bool save : {true, false}) {
        qormod::anon = 0;
        // The text goes in through `anons` and the answer comes back the same way, with `anon`
        // choosing the mode. CR LF becomes one line break and a lone line feed is dropped, so
        // "a\r\nb\nc" is shown as "a" and "bc".
        qormod::anons = QStringLiteral("a\r\nb\nc");
        script.onModal<frmPSRDisplay>([save](frmPSRDisplay& d) {
            EXPECT_EQ(d.txtDisplay->toPlainText(), QStringLiteral("PSRData Export: Division : \n\na\nbc"));
            if (save)
                QTest::mouseClick(d.cmdSave, Qt::LeftButton);
            else
                QTest::keyClick(&d, Qt::Key_Escape);
        });
        platform::ShowModal(*frmPSRDisplay::instance());
        EXPECT_EQ(qormod::anons, save ? QStringLiteral("a\r\nb\nc") : QStringLiteral("CancelIt"));
        // Deletes the closed window now, so the next pass gets a new one that reads the globals
        // again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A grade received as "eu" preselects EU.
    openClass(QStringLiteral("Room6"), QStringLiteral("Intermediate"));
    // The student's place in the list loaded just above. The first one is Lefevre, whose name the
    // frame's title must show.
    qormod::WhichStudent = 1;
    qormod::anon = 1;
    qormod::anons = QStringLiteral("eu");
    script.onModal<frmPSRDisplay>([](frmPSRDisplay& d) {
        EXPECT_EQ(d.cboGEInt->currentText(), QStringLiteral("EU"));
        EXPECT_EQ(d.fraGEInt->title(), QStringLiteral("Set/Confirm Current Grade Level: Lefevre"));
        qortest::SaveScreenshot(&d, QStringLiteral("frmpsrdisplay-grade"));
        // Neither OK nor Cancel is the default button.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            qortest::PressInWindow(&d, key);
            EXPECT_TRUE(d.isVisible()) << qortest::KeyName(key);
        }
        // Neither key answered the question: the value is still the one passed in. Only the click
        // on OK turns it into the listed "EU".
        EXPECT_EQ(qormod::anons, QStringLiteral("eu"));
        QTest::mouseClick(d.cmdGEIntOK, Qt::LeftButton);
    });
    platform::ShowModal(*frmPSRDisplay::instance());
    EXPECT_EQ(qormod::anons, QStringLiteral("EU"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Print: runs of 75 blanks dropped, and a long text goes on over further pages.
    EXPECT_EQ(psr::PrintableDisplayText(QString(150, ' ') + "a\n" + QString(100, ' ') + "b"),
              "a" + QString(25, ' ') + "b");
    // 120 lines are more than one page holds. Finding "LINE120" on the last page shows that the
    // text was carried on and not cut off.
    QString text;
    for (int i = 1; i <= 120; ++i)
        text += QStringLiteral("LINE%1\r\n").arg(i);
    qormod::anon = 0;
    qormod::anons = text;
    const QString pdf = sb.programPath() + QStringLiteral("/review.pdf");
    script.onModal<frmPSRDisplay>([](frmPSRDisplay& d) {
        QTest::mouseClick(d.cmdPrint, Qt::LeftButton);
        // Printing leaves the review open, so Save is still needed to end it.
        QTest::mouseClick(d.cmdSave, Qt::LeftButton);
    });
    script.answerPrintDialog(platform::PrintTarget{QString(), pdf});
    platform::ShowModal(*frmPSRDisplay::instance());
    const qortest::PdfInfo info = qortest::ReadPdf(pdf);
    // Stops the test if there are too few pages, before first() and last() are used on the list.
    ASSERT_GE(info.pages.size(), 2);
    EXPECT_TRUE(info.pages.first().contains("PSRData Export: Division :"));
    EXPECT_TRUE(info.pages.last().contains("LINE120"));
}

TEST(PSRExportOpener, ClassFolderWindowOpensTheExport)
{
    ReportFixture f;
    qortest::DialogScript script;
    qormod::District = QStringLiteral("westhaven");
    frmSR1* w = frmSR1::instance();
    // This test does not use the class above: ReportFixture supplies the class data, and the
    // script and district are set up here.
    w->show();
    script.onModal<frmPSR>([](frmPSR& d) {
        EXPECT_EQ(d.lstFiles->topLevelItemCount(), 4);
        EXPECT_EQ(d.lstFiles->topLevelItem(0)->text(1), QStringLiteral("Brown, Zoe"));
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    w->cmdExportPSR_Action();
    EXPECT_TRUE(script.done());
    // The class folder window is not modal and nothing closes it, so the test deletes it. The
    // export window goes with the deferred deletes after it.
    delete frmSR1::instance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmPSR::exists());
}

} // namespace

namespace {

TEST_F(PSRExportTest, EveryControlIsReachedAndNamed)
{
    openClass(QStringLiteral("Room2"), QStringLiteral("Primary"));
    show([](frmPSR& d) {
        qortest::ExpectFocusShown(&d);
        qortest::ExpectKeyboardReachable(&d);
        qortest::ExpectReadingOrder(&d);
        qortest::ExpectAccessibleNames(&d);
        qortest::ExpectOwnNames(&d);
        // Closes the window without exporting, so no further dialog has to be queued.
        d.reject();
    });
}

} // namespace
