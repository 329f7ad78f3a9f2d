// The classes utilities window: which buttons its opening allows, the copy group box, the
// e-mail of the attendance and schoolwide files and the archives received.
#include "classfolder/frmbackup.h"
#include "classfolder/frmhidden.h"
#include "classfolder/frmimex.h"
#include "commentbase/frmcb1bimport.h"
#include "platform/shell.h"
#include "services/email/frmsendemail.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using platform::FolderItem;
using qortest::S;

namespace {

// Fixture for the utilities window. It builds a program folder with a class folder, a preferences
// folder and a pretended USB volume, but leaves opening to the test: the window decides which
// buttons are enabled when it opens, so district, settings and files have to be in place before
// open().
class ImEx : public ::testing::Test {
protected:
    qortest::Sandbox sb;
    qortest::DialogScript script;
    QString usb;
    // The window under test, or null when none has been opened or the test has let go of it;
    // TearDown closes it only when it is set.
    frmImEx* w = nullptr;

    void SetUp() override
    {
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        qormod::QorPath = sb.programPath() + QLatin1Char('/');
        qormod::ClassPath = qormod::QorPath + QStringLiteral("Classes");
        qormod::QorProfile = qormod::New<profile>();
        QDir().mkpath(qormod::ClassPath);
        // The e-mail window keeps its server settings in the preferences.
        QDir().mkpath(sb.prefsPath() + QStringLiteral("/Quorlane4"));
        // Path of the pretended volume, used both as a copy destination and as the place received
        // archives come from.
        usb = sb.setVolumes({QStringLiteral("USB")}).first();
    }
    void TearDown() override
    {
        if (w)
            w->close();
        // Closing only posts the deletion, so it is delivered here before the check that the
        // window is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmImEx::exists());
        // Fails the test if a scripted dialog, answer or message was never asked for.
        EXPECT_TRUE(script.done());
        qormod::ResetState();
    }
    void open()
    {
        w = frmImEx::instance();
        w->show();
    }
    // Returns the names stored in a zip archive, which unzip -Z1 prints one to a line. Empty parts
    // are skipped, so the last line end adds no entry. The unzip command must be available.
    QStringList entries(const QString& archive) const
    {
        qortest::Shell list;
        list.Execute(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
        return list.Result().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

// One opening of the window: the district, the files present and the master file setting, followed
// by whether the attendance and the schoolwide buttons should be enabled.
struct OpeningCase {
    const char* district;
    const char* files; // in the program folder, separated by "|"
    const char* master;
    bool attendance;
    bool schoolwide;
};

class ImExOpening : public ImEx, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(ImExOpening, ButtonsFollowDistrictAndFiles)
{
    const OpeningCase c = GetParam();
    // The content is a mere "x", as only the presence of a file counts for the buttons. An empty
    // list makes no file at all.
    for (const QString& f : S(c.files).split(QLatin1Char('|'), Qt::SkipEmptyParts))
        sb.write(f, "x");
    qormod::District = S(c.district);
    qormod::DistrictMasterFile = S(c.master);
    open();
    EXPECT_EQ(w->cmdExportAttendance->isEnabled(), c.attendance);
    EXPECT_EQ(w->cmdEmailAttendance->isEnabled(), c.attendance);
    EXPECT_EQ(w->cmdExportSchoolwide->isEnabled(), c.schoolwide);
    EXPECT_EQ(w->cmdEmailSchoolwide->isEnabled(), c.schoolwide);
    // Backup does not depend on the district or the files. It stays disabled in every case because
    // no case turns BackupsEnabled on.
    EXPECT_FALSE(w->cmdBackup->isEnabled());
    // These buttons need no file, so they are enabled in every case, even with no district set.
    for (QPushButton* b : {w->cmdAttendance, w->cmdSchoolWide, w->cmdGetEmailedCList, w->cmdGetEmailedAttendance,
                           w->cmdGetEmailedSchoolwide, w->cmdDelClist, w->cmdHidden, w->cmdExit})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    EXPECT_FALSE(w->fraExportAttendance->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Districts, ImExOpening,
    ::testing::Values(OpeningCase{"tvj", "TVJattendance.csv", "", true, false},
                      OpeningCase{"tvj", "Master.dat", "'", false, false},
                      OpeningCase{"westhaven", "eSISATTEND.dat", "Master.dat", true, false},
                      OpeningCase{"westhaven", "Attlabel.dat|Master.dat", "Master.dat", true, true},
                      OpeningCase{"westhaven", "", "", false, false},
                      OpeningCase{"FENMARK", "attendance.csv|Master2013.dat", "Master2013.dat", true, true},
                      OpeningCase{"band", "bandAttend.dat", "", true, false},
                      OpeningCase{"alderbrook", "Attlabel.dat|Attendance.csv", "", false, false},
                      OpeningCase{"", "Attlabel.dat", "", false, false}));

// Return presses the framed button, as Space does.
TEST_F(ImEx, ReturnPressesTheFramedButton)
{
    open();
    QApplication::setActiveWindow(w);
    w->cmdExit->setFocus(Qt::TabFocusReason);
    const QPointer<frmImEx> window(w);
    // The key press may close and delete the window. Clearing w keeps TearDown from touching it,
    // and the QPointer turns null by itself if the object goes.
    w = nullptr;
    QTest::keyClick(window->cmdExit, Qt::Key_Return);
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

TEST_F(ImEx, CopyGroupBoxCopiesTheFileOfEachKind)
{
    qormod::District = QStringLiteral("westhaven");
    // Both attendance files are present, so this setting decides which is copied: eSISATTEND.dat,
    // and not Attlabel.dat.
    qormod::eSISAttendance = true;
    qormod::BackupsEnabled = true;
    sb.write(QStringLiteral("eSISATTEND.dat"), "esis");
    sb.write(QStringLiteral("Attlabel.dat"), "turbo");
    sb.write(QStringLiteral("Master.dat"), "students");
    // An earlier copy at the destination shows that the export replaces a file of the same name.
    qortest::writeFile(usb + QStringLiteral("/eSISATTEND.dat"), "older copy");
    qormod::DistrictMasterFile = QStringLiteral("Master.dat");
    open();
    EXPECT_TRUE(w->cmdBackup->isEnabled());
    script.onModal<frmBackup>([](frmBackup& d) { d.close(); });
    QTest::mouseClick(w->cmdBackup, Qt::LeftButton);
    QTest::mouseClick(w->cmdExportAttendance, Qt::LeftButton);
    // The copy view takes the place of the schoolwide box and the Exit button, while the title
    // stays.
    EXPECT_TRUE(w->fraExportAttendance->isVisible());
    EXPECT_FALSE(w->fraSchoolwide->isVisible());
    EXPECT_FALSE(w->cmdExit->isVisible());
    EXPECT_TRUE(w->lblTitle->isVisible());
    EXPECT_EQ(w->fraExportAttendance->title(), S("Export Attendance File"));
    // Nothing can be copied until a destination has been chosen; the button then carries the path
    // in its text.
    EXPECT_FALSE(w->cmdCopyFile->isEnabled());

    script.answerSelectFolder(FolderItem(usb));
    QTest::mouseClick(w->cmdSelectDestination, Qt::LeftButton);
    EXPECT_EQ(w->cmdCopyFile->text(), S("Export to ") + usb);
    QTest::mouseClick(w->cmdCopyFile, Qt::LeftButton);
    EXPECT_EQ(qortest::readAll(usb + QStringLiteral("/eSISATTEND.dat")), QByteArray("esis"));
    EXPECT_FALSE(QFileInfo::exists(usb + QStringLiteral("/Attlabel.dat")));
    // A successful copy closes the copy view by itself and brings the attendance box back.
    EXPECT_FALSE(w->fraExportAttendance->isVisible());
    EXPECT_TRUE(w->fraAttend->isVisible());

    QTest::mouseClick(w->cmdExportSchoolwide, Qt::LeftButton);
    EXPECT_EQ(w->fraExportAttendance->title(), S("Export Schoolwide data file"));
    EXPECT_EQ(w->cmdCopyFile->text(), S("Copying ... "));
    // The same group box serves both kinds of file. The destination chosen for the attendance file
    // does not carry over, so the button is disabled again.
    EXPECT_FALSE(w->cmdCopyFile->isEnabled());
    const QString gone = usb + QStringLiteral("/gone");
    QDir().mkpath(gone);
    script.answerSelectFolder(FolderItem(gone));
    QTest::mouseClick(w->cmdSelectDestination, Qt::LeftButton);
    // The folder is removed between choosing it and copying, so the check has to be made at the
    // copy and not only at the choice.
    QDir(gone).removeRecursively();
    script.expectMsgBox(S("The destination folder cannot be found.  Please select another"));
    QTest::mouseClick(w->cmdCopyFile, Qt::LeftButton);
    // After the message the view stays open with its button enabled, ready for another
    // destination.
    EXPECT_TRUE(w->cmdCopyFile->isEnabled());
    EXPECT_TRUE(w->fraExportAttendance->isVisible());
    QTest::mouseClick(w->cmdExitExportAttendance, Qt::LeftButton);
    EXPECT_TRUE(w->fraSchoolwide->isVisible());
    EXPECT_TRUE(w->cmdExit->isVisible());

    // Escape in the copy view closes the whole window.
    QTest::mouseClick(w->cmdExportAttendance, Qt::LeftButton);
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ImEx, AttendanceFileIsSentAloneAndTheArchiveRemovedAfterwards)
{
    qormod::District = QStringLiteral("pemra");
    sb.write(QStringLiteral("Attend.csv"), "pemra");
    // A file with the archive's name is already there. It must be replaced, as the archive may
    // hold nothing but the attendance file.
    sb.write(QStringLiteral("QorAttend.QXQ4"), "left over");
    open();
    script.onModal<frmsendEmail>([this](frmsendEmail& d) {
        EXPECT_EQ(d.txtAttach->text(), S("QorAttend.QXQ4"));
        EXPECT_EQ(d.windowTitle(), S("Quorlane - Email Attendance File"));
        // The archive is looked at while the e-mail window is open, because it is removed once
        // that window closes.
        EXPECT_EQ(entries(sb.programPath() + QStringLiteral("/QorAttend.QXQ4")), QStringList{S("Attend.csv")});
        QTest::mouseClick(d.cmdExit, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdEmailAttendance, Qt::LeftButton);
    EXPECT_FALSE(sb.exists(QStringLiteral("QorAttend.QXQ4")));

    // The buttons are settled at opening: called anyway, the handlers say what is missing.
    qormod::DistrictMasterFile = QStringLiteral("'");
    script.expectMsgBox(S("No Schoolwide Data File present."));
    // Called directly, since a click on a disabled button does nothing. A lone quote as the
    // setting means that there is no file, which gives a different message from a file that is
    // named but missing.
    w->cmdEmailSchoolwide_Action();
    qormod::DistrictMasterFile = QStringLiteral("Master.dat");
    script.expectMsgBox(S("Can't find the Schoolwide Data File."));
    w->cmdEmailSchoolwide_Action();
    qormod::District = QStringLiteral("alderbrook");
    script.expectMsgBox(S("Can't find the attendance file."));
    w->cmdEmailAttendance_Action();
}

TEST_F(ImEx, ReceivedArchivesAndOtherWindows)
{
    // Made with zip as the sender makes it.
    qortest::writeFile(usb + QStringLiteral("/Master.dat"), "students");
    qortest::Shell zip;
    // The -j option drops the folder part, so the archive holds plain "Master.dat" and unpacks
    // straight into the program folder.
    ASSERT_EQ(zip.Execute(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-j"), usb + QStringLiteral("/Master.QXQ4"),
                                                  usb + QStringLiteral("/Master.dat")}),
              0);
    open();
    script.answerOpenFile(FolderItem(usb + QStringLiteral("/Master.QXQ4")));
    script.expectMsgBox(S("The Schoolwide Data File has been copied into your Quorlane folder and is now ready for use."));
    QTest::mouseClick(w->cmdGetEmailedSchoolwide, Qt::LeftButton);
    EXPECT_EQ(sb.read(QStringLiteral("Master.dat")), QByteArray("students"));
    // The received archive is deleted once its file has been copied, and the master file setting
    // is left as it was, empty.
    EXPECT_FALSE(QFileInfo::exists(usb + QStringLiteral("/Master.QXQ4")));
    EXPECT_TRUE(qormod::DistrictMasterFile.isEmpty());

    // An empty FolderItem stands for a cancelled file dialog; the button must then do nothing, not
    // even show a message.
    script.answerOpenFile(FolderItem());
    QTest::mouseClick(w->cmdGetEmailedCList, Qt::LeftButton);

    script.onModal<frmHidden>([](frmHidden& d) {
        EXPECT_EQ(qormod::anon, 2);
        d.close();
    });
    // A stray mode is left in place to show that the button sets 2 itself and clears it to 0
    // afterwards.
    qormod::anon = 5;
    QTest::mouseClick(w->cmdHidden, Qt::LeftButton);
    EXPECT_EQ(qormod::anon, 0);

    QDir().mkpath(sb.programPath() + QStringLiteral("/Clist"));
    script.onModal<frmCB1BImport>([](frmCB1BImport& d) {
        EXPECT_EQ(d.windowTitle(), S("Delete a Class List File"));
        QTest::mouseClick(d.cmdExit, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdDelClist, Qt::LeftButton);
    // Unlike the hide/show button, this one leaves its mode set after the window has closed.
    EXPECT_EQ(qormod::anon, 3);
    QTest::mouseClick(w->cmdExit, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
}

} // namespace
