/*
 * Drives the class folder window, frmSR1, through its own controls and checks what comes of it in
 * three places: the widgets, the qormod globals that name the open class and the data paths, and
 * the files in a sandbox on disk. A test usually writes its class folders first, sets the globals
 * it needs, calls open(), which leaves the window in w, and then clicks rows or buttons. Message
 * boxes, folder pickers and modal windows are answered from script, so a reply must be queued
 * before the click that brings the question up: that click does not return until the dialog has
 * closed. Backups are made beside the window, so tests that look for an archive call backupsMade()
 * first. Tests that let the window be destroyed set w to nullptr afterwards, since the pointer no
 * longer leads to a living window.
 */
#include "sr1_fixture.h"
#include "support/a11ycheck.h"
#include "app/frmfenmarkpsrwarning.h"
#include "app/frmstart.h"
#include "classfolder/frmbackup.h"
#include "classfolder/frmcloneintro.h"
#include "classfolder/frmemailedclassduplicatenames.h"
#include "classfolder/frmexportclass.h"
#include "classfolder/frmimex.h"
#include "classfolder/frmnewclassoptions.h"
#include "classfolder/frmnewclone.h"
#include "classfolder/frmnewclassfrommaster.h"
#include "classfolder/frmnewfolderfrommastermultidiv.h"
#include "classfolder/frmsr1.h"
#include "classfolder/frmupdate.h"
#include "services/email/frmsendemail.h"
#include "services/smtppeer.h"
#include "platform/shell.h"
#include "printing/classlist/frmprintclass.h"
#include "printing/frmcustom.h"
#include "printing/frmreportprint.h"
#include "settings/customprefs.h"
#include "settings/frmpw.h"
#include "settings/passwords.h"
#include "shared/frmnewname.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QApplication>
#include <QDir>
#include <QPageLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <QProgressBar>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>

using platform::FolderItem;
using Button = platform::MessageDialog::Button;

namespace {

// Checks the state before a class is entered: no rename button, and the frame of student files
// disabled. The caption of chkCustom depends on qormod::District; with fenmark set before opening
// it reads "Use Fenmark Format", as the format switch test checks.
TEST_F(FrmSR1Test, OneInstanceUntilClosed)
{
    open();
    EXPECT_EQ(frmSR1::instance(), w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quorlane - Student Reports"));
    // The ampersand is part of text(): Qt draws it as the underline of the x, so the comparison
    // must include it.
    EXPECT_EQ(w->FileQuit()->text(), QStringLiteral("E&xit"));
    EXPECT_FALSE(w->cmdRenameClass->isVisible());
    EXPECT_FALSE(w->fraStudentFiles->isEnabled());
    EXPECT_EQ(w->chkCustom->text(), QStringLiteral("Use Brindlecove Format"));
}

TEST_F(FrmSR1Test, AClassFolderNamedInAnotherCharacterSetIsReportedUntilRenamed)
{
    writeClass(QStringLiteral("Room 1"));
    // "Clésse" as a Windows volume wrote it: é is the one byte E9, not UTF-8.
    const QByteArray raw = QFile::encodeName(qormod::ClassPath) + QByteArray("/Cl\xe9sse");
    // The folder is made by the system call with the bytes as they stand. A QString path would go
    // through QFile::encodeName, which writes é as the two bytes C3 A9, and the name on disk would
    // then be an ordinary one.
    ASSERT_EQ(::mkdir(raw.constData(), 0777), 0);
    // With true as the second argument the text given here is just the opening of the message: the
    // folder names follow it, and the check on script.messages() below finds "Clésse" further on
    // in the same box.
    script.expectMsgBox(QStringLiteral("These folders in ") + qormod::ClassPath +
                            QStringLiteral(" are not listed: their names were written by another system"),
                        true);
    open();
    EXPECT_TRUE(script.done());
    ASSERT_FALSE(script.messages().isEmpty());
    EXPECT_TRUE(script.messages().last().contains(qortest::S("\n   \"Clésse\"\n"))) << script.messages().last().toStdString();
    EXPECT_EQ(folders(), QStringList{QStringLiteral("Room 1")});

    // Listed again, it is not reported again; renamed, it is listed.
    w->GetClasses();
    // Both names go in as bytes: raw holds the single byte E9, encodeName gives the UTF-8 form.
    // The rename changes the encoding and not the letters a reader sees, which is enough for
    // GetClasses() to list the folder.
    ASSERT_EQ(::rename(raw.constData(), QFile::encodeName(qormod::ClassPath + qortest::S("/Clésse")).constData()), 0);
    w->GetClasses();
    EXPECT_EQ(folders(), QStringList({qortest::S("Clésse"), QStringLiteral("Room 1")}));
}

TEST_F(FrmSR1Test, ListsClassFoldersLeavingOutHiddenOnes)
{
    writeClass(QStringLiteral("Room 1"));
    writeClass(QStringLiteral("room 2"));
    writeClass(QStringLiteral("Secret"));
    // An empty file without an extension is listed among the classes, while notes.txt, which has
    // content and an extension, is not. Both are here so that a change to the filter shows on
    // either side.
    sandbox.write(QStringLiteral("Classes/EmptyFile"), QByteArray());
    sandbox.write(QStringLiteral("Classes/notes.txt"), "not a class");
    // The entries of the hidden list are quoted and end with a carriage return; the first one is
    // empty. SECRET in capitals hides the folder Secret, so names are matched without regard to
    // letter case.
    sandbox.write(QStringLiteral("Classes/Hidden.txt"), "\"\"\r\"SECRET\"\r");
    // A word left over in anons from elsewhere must not outlast the opening: open() is expected to
    // leave it empty.
    qormod::anons = QStringLiteral("something");
    open();
    EXPECT_EQ(folders(), QStringList({"EmptyFile", "Room 1", "room 2"}));
    EXPECT_TRUE(w->ChkHidden->isEnabled());
    EXPECT_EQ(qormod::anons, QString());
    QTest::mouseClick(w->ChkHidden, Qt::LeftButton);
    // The order goes by character code, so capitals come before small letters: Secret (S is 83)
    // stands after Room 1 (R is 82) and before room 2 (r is 114).
    EXPECT_EQ(folders(), QStringList({"EmptyFile", "Room 1", "Secret", "room 2"}));
    QTest::mouseClick(w->ChkHidden, Qt::LeftButton);
    EXPECT_EQ(folders(), QStringList({"EmptyFile", "Room 1", "room 2"}));

    // A hidden list that names nobody disables the box; a missing one is made.
    sandbox.write(QStringLiteral("Classes/Hidden.txt"), "\"\"\r\r");
    w->GetClasses();
    EXPECT_FALSE(w->ChkHidden->isEnabled());
    QFile::remove(qormod::ClassPath + QStringLiteral("/Hidden.txt"));
    w->GetClasses();
    // The new list holds just the empty first entry, so nothing is hidden and the box stays
    // disabled. It is written as hidden.txt in small letters, while the one removed was
    // Hidden.txt; a file system that tells letter case apart holds these as two different files.
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/hidden.txt")), QByteArray("\"\"\r"));
    EXPECT_FALSE(w->ChkHidden->isChecked());
    EXPECT_FALSE(w->ChkHidden->isEnabled());
}

TEST_F(FrmSR1Test, OpeningSetsTheDataPathsAndMakesMissingFolders)
{
    // Writing a file here makes the folder as clist in small letters. CListPath can then show that
    // the folder was looked up on disk, because a data root made from nothing gets the spelling
    // CList, as the browse test checks.
    sandbox.write(QStringLiteral("clist/keep.txt"), "x");
    open();
    EXPECT_EQ(w->popPath->itemText(0), qormod::QorPath + QStringLiteral("Classes"));
    EXPECT_EQ(w->popPath->currentIndex(), 0);
    // A screen reader hears the location with its label as the box gets the focus.
    QApplication::setActiveWindow(w);
    // Qt gives a widget the focus at once when its window is the active one; in an inactive window
    // the focus would wait, and nothing would be spoken. That is why the window is activated just
    // before this.
    w->popPath->setFocus();
    EXPECT_EQ(qortest::SpokenLabels(w->popPath),
              QStringLiteral("Location of Class Folders: ") + qormod::QorPath + QStringLiteral("Classes"));
    EXPECT_EQ(qormod::ClassPath, qormod::QorPath + QStringLiteral("Classes"));
    EXPECT_EQ(qormod::CommentsPath, qormod::QorPath + QStringLiteral("Comments"));
    // The class list folder is found in the letter case it has on disk.
    EXPECT_EQ(qormod::CListPath, qormod::QorPath + QStringLiteral("clist"));
    EXPECT_EQ(qormod::TextPath, qormod::QorPath + QStringLiteral("text"));
    EXPECT_EQ(qormod::OverPath, qormod::QorPath + QStringLiteral("Overview"));
    for (const char* name : {"Comments", "text", "Overview"})
        EXPECT_TRUE(QDir(qormod::QorPath + QString::fromLatin1(name)).exists()) << name;
    // Opening does not make the backup folder. It comes with the first backup, or at once when a
    // new data root is created by browsing.
    EXPECT_FALSE(QDir(qormod::QorPath + QStringLiteral("Q4BAK")).exists());
}

TEST_F(FrmSR1Test, BrowseMakesADataRootAndTheMenuSwitchesBack)
{
    // The folder lies beside the program folder and not inside it, so the paths checked below
    // cannot be mistaken for ones under QorPath. cleanPath takes the "/../" out, because the
    // window is expected to hold the plain absolute path.
    QDir().mkpath(sandbox.programPath() + QStringLiteral("/../Other"));
    const FolderItem other(QDir::cleanPath(sandbox.programPath() + QStringLiteral("/../Other")));
    writeClass(QStringLiteral("Home"));
    open();
    // The picker's answer and the reply to the question that follows it are both queued now, since
    // one click on the browse button goes through the two of them before it returns.
    script.answerSelectFolder(other).expectMessageDialog(
        QStringLiteral("Other is not a Quorlane4 folder.  Do you want a Quorlane4 folder to be created here?"),
        Button::Action);
    QTest::mouseClick(w->cmdSelectPath1, Qt::LeftButton);
    ASSERT_TRUE(script.lastMessageDialog());
    EXPECT_EQ(script.lastMessageDialog()->title, QStringLiteral("Quorlane - Not a Quorlane4 folder"));
    EXPECT_EQ(script.lastMessageDialog()->actionCaption, QStringLiteral("Create folder"));
    // The folder picked does not itself become the root; a Quorlane4 folder is made inside it.
    // Picking .../Other gives AlternatePath .../Other/Quorlane4/ with its closing slash, and
    // ClassPath .../Other/Quorlane4/Classes without one. Code that joins names to these paths
    // depends on that difference.
    const QString root = other.AbsolutePath() + QStringLiteral("/Quorlane4/");
    EXPECT_EQ(qormod::AlternatePath, root);
    EXPECT_TRUE(qormod::AltPath);
    EXPECT_EQ(qormod::ClassPath, root + QStringLiteral("Classes"));
    for (const char* name : {"Classes", "Comments", "CList", "text", "Overview", "Q4BAK"})
        EXPECT_TRUE(QDir(root + QString::fromLatin1(name)).exists()) << name;
    EXPECT_EQ(w->popPath->currentText(), root + QStringLiteral("Classes"));
    EXPECT_EQ(folders(), QStringList());

    // Browsing to its Classes folder uses the same root and adds an equal row; the first is chosen.
    const int rows = w->popPath->count();
    script.answerSelectFolder(FolderItem(root + QStringLiteral("Classes")));
    QTest::mouseClick(w->cmdSelectPath1, Qt::LeftButton);
    // If rows was 2, for example, the first browse left its location at index 1. The second adds
    // the same text at index 2, so the count is 3, and the selection is index 1 again, which is
    // rows - 1.
    EXPECT_EQ(w->popPath->count(), rows + 1);
    EXPECT_EQ(w->popPath->currentIndex(), rows - 1);

    // Row 0 is the data folder of the program itself. Choosing it moves ClassPath back under
    // QorPath and lists that folder's classes again, so Home returns.
    w->popPath->setCurrentIndex(0);
    EXPECT_EQ(qormod::ClassPath, qormod::QorPath + QStringLiteral("Classes"));
    EXPECT_EQ(folders(), QStringList{QStringLiteral("Home")});

    // A data root that is not there is made when the teacher agrees, else row 0 comes back.
    const QString missing = other.AbsolutePath() + QStringLiteral("/Far/Quorlane4/Classes");
    // The parent folder exists but has no Quorlane4 in it. That is the case where the window asks
    // whether to create the folders.
    QDir().mkpath(other.AbsolutePath() + QStringLiteral("/Far"));
    w->popPath->addItem(missing);
    script.expectMessageDialog(
        QStringLiteral("There are no Quorlane folders in the selected path.   Do you want to create them?"), Button::Cancel);
    // Changing the row from code runs the window's handler just as a choice would, so the question
    // is put and answered inside this call. The index read on the next line is the one the handler
    // settled on.
    w->popPath->setCurrentIndex(w->popPath->count() - 1);
    EXPECT_EQ(w->popPath->currentIndex(), 0);
    EXPECT_FALSE(QDir(other.AbsolutePath() + QStringLiteral("/Far/Quorlane4")).exists());
    script.expectMessageDialog(
        QStringLiteral("There are no Quorlane folders in the selected path.   Do you want to create them?"), Button::Action);
    // Cancel put the box back on row 0, so choosing the last row is a change once more. QComboBox
    // reports an index that differs from the present one and stays silent when the same index is
    // set twice.
    w->popPath->setCurrentIndex(w->popPath->count() - 1);
    EXPECT_EQ(qormod::ClassPath, missing);
    EXPECT_TRUE(QDir(missing).exists());
}

TEST_F(FrmSR1Test, VolumeRowsOpenTheirQuorlane4FolderOrGoBackToTheFirstRow)
{
    const QStringList volumes = sandbox.setVolumes({QStringLiteral("Disk"), QStringLiteral("Odd")});
    qortest::writeFile(volumes[0] + QStringLiteral("/Quorlane4/Classes/Away/CList.txt"), kEmptyList);
    // A plain file has the name the data folder would need, so the folder can neither be opened
    // nor made. This brings about the failure without touching permissions.
    qortest::writeFile(volumes[1] + QStringLiteral("/Quorlane4"), "a file, not a folder");
    writeClass(QStringLiteral("Home"));
    open();
    // One row for the program's own data folder and one for each of the two volumes. The volume
    // rows are there whether or not the volume holds a usable Quorlane4 folder; row 2 turns out to
    // be bad when it is chosen.
    ASSERT_EQ(w->popPath->count(), 3);
    EXPECT_EQ(w->popPath->itemText(1), volumes[0] + QStringLiteral("/Quorlane4/Classes"));
    w->popPath->setCurrentIndex(1);
    EXPECT_EQ(qormod::ClassPath, volumes[0] + QStringLiteral("/Quorlane4/Classes"));
    EXPECT_EQ(qormod::CommentsPath, volumes[0] + QStringLiteral("/Quorlane4/Comments"));
    EXPECT_EQ(folders(), QStringList{QStringLiteral("Away")});

    script.expectMsgBox(QStringLiteral("Unable to create Quorlane folders.  Please select another path."));
    w->popPath->setCurrentIndex(2);
    EXPECT_TRUE(script.done());
    // After the failure the box and the paths must agree again: the selection goes back to row 0,
    // ClassPath back to DefClassPath, and the list shows Home. Otherwise the window would show one
    // location and work in another.
    EXPECT_EQ(w->popPath->currentIndex(), 0);
    EXPECT_EQ(qormod::ClassPath, qormod::DefClassPath);
    EXPECT_EQ(folders(), QStringList{QStringLiteral("Home")});
}

// At the keyboard the arrows only show a location; Return, or a row chosen in the open list, uses
// it, and where it holds no Quorlane folders asks first with No as the default.
TEST_F(FrmSR1Test, TheLocationIsUsedOnAChoiceNotOnAnArrow)
{
    // Disk holds a data folder with one class and Bare holds nothing, so row 1 can be used
    // straight away while row 2 needs a question first. The two ways a location comes into use are
    // both covered by that.
    const QStringList volumes = sandbox.setVolumes({QStringLiteral("Disk"), QStringLiteral("Bare")});
    qortest::writeFile(volumes[0] + QStringLiteral("/Quorlane4/Classes/Away/CList.txt"), kEmptyList);
    writeClass(QStringLiteral("Home"));
    open();
    ASSERT_EQ(w->popPath->count(), 3);
    const qsizetype shown = script.messages().size();
    // The lambda tells the helper whether a location has been put to use. There are two signs of
    // it: ClassPath has left its default, or a message has come up since shown was counted, which
    // is how the bare volume would make itself known.
    qortest::ExpectKeysOnlyShowRows(w->popPath, [&] {
        return qormod::ClassPath != qormod::DefClassPath || script.messages().size() != shown;
    });
    // The string that comes back joins the dialog's title and its two button captions with bars,
    // so one comparison covers the three of them.
    EXPECT_EQ(qortest::AnswerMakeFoldersByReturn(w->popPath, script),
              QStringLiteral("Quorlane - Not a Quorlane4 folder|Create folders|Cancel"));
    // Answering with Return takes the default, which is not to create anything: the volume stays
    // bare and the box is back on row 0.
    EXPECT_FALSE(QFileInfo::exists(volumes[1] + QStringLiteral("/Quorlane4")));
    EXPECT_EQ(w->popPath->currentIndex(), 0);
    EXPECT_EQ(folders(), QStringList{QStringLiteral("Home")});

    qortest::ChooseFromOpenList(w->popPath, 1);
    EXPECT_EQ(qormod::ClassPath, volumes[0] + QStringLiteral("/Quorlane4/Classes"));
    EXPECT_EQ(folders(), QStringList{QStringLiteral("Away")});
}

TEST_F(FrmSR1Test, CreateEnterRenameAndDeleteAClassThroughTheControls)
{
    writeClass(QStringLiteral("Existing"));
    open();
    // From January to July the New Class button first raises a question that begins "It's ". The
    // test runs by the real date, so it queues a reply in those months and none from August on;
    // without this condition it would fail for part of the year.
    if (QDate::currentDate().month() < 8)
        script.expectMessageDialog(QStringLiteral("It's "), Button::Action, true);
    // One click on New Class runs through three modal windows: the options, the name and the
    // custom settings. Their handlers are queued here in the order in which the windows open.
    script.onModal<frmNewClassOptions>([](frmNewClassOptions& d) {
        EXPECT_FALSE(d.optNewClass(2)->isEnabled()); // no schoolwide file
        QTest::mouseClick(d.optNewClass(0), Qt::LeftButton);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    script.onModal<frmNewClone>([](frmNewClone& d) {
        EXPECT_FALSE(d.cmdOK->isEnabled());
        // Keys are sent one by one so that the field's own filtering is at work: the colon and the
        // slash of " Room: 9/" are dropped and " Room 9" stays. The leading space is still there
        // in the field but gone from the class name, which is "Room 9" in the next window.
        QTest::keyClicks(d.txtName, QStringLiteral(" Room: 9/"));
        EXPECT_EQ(d.txtName->text(), QStringLiteral(" Room 9"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    script.onModal<frmCustom>([](frmCustom& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Now enter the custom settings for this new class"));
        EXPECT_EQ(d.lblClass->text(), QStringLiteral("Class: Room 9"));
        d.txtCustomData(0)->setText(QStringLiteral("Hillside"));
        d.cmdSave->click();
    });
    QTest::mouseClick(w->cmdNewClass, Qt::LeftButton);
    // Custom.txt holds a numbered label and then its value, text in quotes, with a carriage return
    // after either. Hillside, typed into field 0 of the form, has to be found under the label
    // 6-School.
    EXPECT_TRUE(sandbox.read(QStringLiteral("Classes/Room 9/Custom.txt")).contains("6-School\r\"Hillside\"\r"));
    EXPECT_EQ(folders(), QStringList({"Existing", "Room 9"}));
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Room 9/CList.txt")), kEmptyList);
    // A new class starts with the files checked here, while ReportSettings.ini is not among them.
    // The empty heading is written as "0" and an empty quoted string, not as an empty file.
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Room 9/Heading.txt")), QByteArray("0\r\"\"\r"));
    EXPECT_TRUE(sandbox.exists(QStringLiteral("Classes/Room 9/Custom.txt")));
    EXPECT_TRUE(sandbox.exists(QStringLiteral("Classes/Room 9/Grades.rec")));
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/Room 9/ReportSettings.ini")));
    // QorClass names the new class as soon as it is made, although the window has not entered it
    // yet; the row is clicked further down.
    EXPECT_EQ(qormod::QorClass, QStringLiteral("Room 9"));

    // The same name in other letters is refused.
    if (QDate::currentDate().month() < 8)
        script.expectMessageDialog(QStringLiteral("It's "), Button::Action, true);
    script.onModal<frmNewClassOptions>([](frmNewClassOptions& d) {
        QTest::mouseClick(d.optNewClass(0), Qt::LeftButton);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    script.onModal<frmNewClone>([](frmNewClone& d) {
        QTest::keyClicks(d.txtName, QStringLiteral("ROOM 9"));
        // Return in the name field does the same as the OK button used above, so both ways of
        // confirming are covered.
        QTest::keyClick(d.txtName, Qt::Key_Return);
    });
    script.expectMsgBox(QStringLiteral("There is already a Class Folder named ROOM 9. Try again."));
    // No handler for the custom settings is queued this time, because the refusal comes before
    // that window would open.
    QTest::mouseClick(w->cmdNewClass, Qt::LeftButton);

    // Enter it.
    clickRow(QStringLiteral("Room 9"));
    EXPECT_EQ(qormod::QorClass, QStringLiteral("Room 9"));
    EXPECT_TRUE(w->cmdRenameClass->isVisible());
    EXPECT_EQ(w->lblChooseClass->text(), QStringLiteral("Class: Room 9"));
    EXPECT_EQ(w->fraStudentFiles->title(), QStringLiteral("Room 9: Student Files"));
    // A screen reader hears what the sort options sort by.
    EXPECT_EQ(w->OptFlip(0)->accessibleName(), QStringLiteral("Sort by Surnames"));
    EXPECT_EQ(w->OptFlip(1)->accessibleName(), QStringLiteral("Sort by First Names"));
    EXPECT_EQ(w->chkSortByGrades->accessibleName(), QStringLiteral("Sort also by Grades"));
    // No district is set: the class starts in the standard layout.
    EXPECT_FALSE(w->chkCustom->isChecked());
    EXPECT_EQ(w->cmdHeaderEdit->text(), QStringLiteral("Edit the Report Heading Text"));
    EXPECT_FALSE(w->cmdBatchImport->isEnabled());
    EXPECT_TRUE(w->cmdNewStudent->isEnabled());
    // Entering a class also records it in DefaultClass, the name the window opens on when it is
    // made again; the test on reopening without a password relies on it.
    EXPECT_EQ(qormod::DefaultClass, QStringLiteral("Room 9"));

    // Rename: to its own name in other letters is refused; to a free name renames the folder.
    script.onModal<frmNewname>([](frmNewname& d) {
        d.edit1->setText(QStringLiteral("room 9"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    script.expectMsgBox(QStringLiteral("There is already a class named room 9.  Please try again."));
    QTest::mouseClick(w->cmdRenameClass, Qt::LeftButton);
    script.onModal<frmNewname>([](frmNewname& d) {
        // The colon goes in through setText and not as a keystroke. OK with this name must leave
        // the folder alone, which the check for Room 9 on disk confirms before a good name is
        // tried.
        d.edit1->setText(QStringLiteral("Room:10"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdRenameClass, Qt::LeftButton);
    EXPECT_TRUE(sandbox.exists(QStringLiteral("Classes/Room 9")));
    script.onModal<frmNewname>([](frmNewname& d) {
        d.edit1->setText(QStringLiteral("Room 10"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdRenameClass, Qt::LeftButton);
    EXPECT_EQ(folders(), QStringList({"Existing", "Room 10"}));
    EXPECT_EQ(qormod::QorClass, QStringLiteral("Room 10"));
    // QorClass has followed the rename, but the buttons for an entered class are hidden. The row
    // therefore has to be clicked again before the delete button can be used.
    EXPECT_FALSE(w->cmdRenameClass->isVisible());

    // Delete: Cancel keeps it, Delete Class moves it to the Trash. Where no Trash can take it, it
    // is deleted only when the teacher agrees.
    clickRow(QStringLiteral("Room 10"));
    // The question ends with the full path of the class, so the teacher sees which data folder is
    // meant. The text is kept in a variable because the dialog comes up several times below.
    const QString question = QStringLiteral("\nAll the student files in this class folder will be moved to the Trash!\n"
                                            "Are you sure you want to delete \n") +
                             qormod::ClassPath + QStringLiteral("/Room 10 ?");
    script.expectMessageDialog(question, Button::Cancel, true);
    QTest::mouseClick(w->cmdDeleteClass, Qt::LeftButton);
    EXPECT_TRUE(sandbox.exists(QStringLiteral("Classes/Room 10/CList.txt")));
    const QString noTrash = QStringLiteral("Quorlane cannot move the class Room 10 to the Trash");
    sandbox.withoutTrash();
    // Two questions follow one click when no Trash can take the folder: the usual one, answered
    // yes, and then whether to go on without a Trash, answered with Cancel. The class must survive
    // that second answer.
    script.expectMessageDialog(question, Button::Action, true);
    script.expectMessageDialog(noTrash, Button::Cancel, true);
    QTest::mouseClick(w->cmdDeleteClass, Qt::LeftButton);
    EXPECT_TRUE(sandbox.exists(QStringLiteral("Classes/Room 10/CList.txt")));
    // The class is still open after the refusal, so the next click can try the deletion again
    // without entering the class anew.
    EXPECT_TRUE(w->cmdDeleteClass->isVisible());
    sandbox.withoutTrash(false);
    script.expectMessageDialog(question, Button::Action, true);
    script.expectMsgBox(QStringLiteral("The class Room 10 was moved to the Trash."));
    QTest::mouseClick(w->cmdDeleteClass, Qt::LeftButton);
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/Room 10")));
    EXPECT_EQ(folders(), QStringList({"Existing"}));
    EXPECT_EQ(sandbox.trashed(), QStringList{"Room 10 from Classes/Room 10"});
    // The sandbox has its Trash in the share folder beside the program folder; deleted items lie
    // under files, as the freedesktop.org layout for the Trash has it. Finding CList.txt there
    // shows that the folder was moved with its contents.
    EXPECT_TRUE(sandbox.exists(QStringLiteral("../share/Trash/files/Room 10/CList.txt")));

    // With no Trash, Delete there deletes it.
    clickRow(QStringLiteral("Existing"));
    sandbox.withoutTrash();
    // The path begins with a slash, so "\n/" marks the place just before it. Cutting there leaves
    // the part of the question that is the same for any class, and the dialog for Existing can be
    // matched with the text written for Room 10.
    script.expectMessageDialog(question.left(question.indexOf(QStringLiteral("\n/"))), Button::Action, true);
    script.expectMessageDialog(QStringLiteral("Quorlane cannot move the class Existing to the Trash"), Button::Action, true);
    script.expectMsgBox(QStringLiteral("The class Existing was deleted."));
    QTest::mouseClick(w->cmdDeleteClass, Qt::LeftButton);
    EXPECT_EQ(folders(), QStringList());
    // The count stays at 1, the entry for Room 10: Existing was deleted outright and did not go
    // through the Trash.
    EXPECT_EQ(sandbox.trashed().size(), 1);
    EXPECT_TRUE(script.done());
}

// What a teacher restoring a backup over the open class is told: closing the window leaves the
// class open (the backup window still refuses it), picking another class closes it and backs it
// up as it is, the newest backup.
TEST_F(FrmSR1Test, TheOpenClassStaysOpenUntilAnotherIsPickedWhichBacksItUp)
{
    writeClass(QStringLiteral("Room 1"));
    writeClass(QStringLiteral("Room 2"));
    // Switched on before the window opens, since this test is about when the backup of a class
    // left behind is made.
    qormod::BackupsEnabled = true;
    open();
    clickRow(QStringLiteral("Room 1"));
    // Closing brings up the start window, whose start-up asks for the page set-up here.
    script.expectMsgBox(QStringLiteral("Quorlane needs your Page Setup information"), true)
        .answerPageSetup(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()))
        .expectMsgBox(QStringLiteral("Quorlane can't find its dictionary file."), true);
    w->close();
    // The window deletes itself through a deferred delete, which Qt carries out when control
    // returns to the event loop. The test does not return there, so it delivers the event itself;
    // without this line frmSR1::exists() would still be true.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(script.done());
    ASSERT_FALSE(frmSR1::exists());
    w = nullptr;
    // Opened again as the start window's Student Reports opens it.
    qormod::DefaultClass.clear();
    // DefaultClass was emptied, so the window comes up with no class on show and the delete button
    // hidden. QorClass still names Room 1, and that global is what decides which class counts as
    // open.
    open();
    EXPECT_FALSE(w->cmdDeleteClass->isVisible());
    EXPECT_EQ(qormod::QorClass, QStringLiteral("Room 1"));
    // Closing and opening again made no backup. The one checked at the end can therefore come from
    // nothing but the pick of Room 2.
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Q4BAK/BU-Room 1")));
    qortest::SpokenEvents spoken;
    clickRow(QStringLiteral("Room 2"));
    EXPECT_EQ(qormod::QorClass, QStringLiteral("Room 2"));
    // A screen reader hears the class entered and its count.
    EXPECT_EQ(spoken.Notices(), QStringList{w->fraStudentFiles->title()});
    EXPECT_TRUE(w->fraStudentFiles->title().startsWith(QStringLiteral("Room 2: ")));
    // The archive is written beside the window, so the test waits for it before looking into the
    // folder.
    backupsMade();
    EXPECT_EQ(qortest::Entries(sandbox.programPath() + QStringLiteral("/Q4BAK/BU-Room 1")), QStringList{"01.4BU"});
    // The start window came up when the class folder window closed. It is removed here so that it
    // does not remain for the next test.
    if (frmstart::exists())
        delete frmstart::instance();
}

TEST_F(FrmSR1Test, NewTermCancelledAndOtherWindowsOpen)
{
    sandbox.write(QStringLiteral("Classes/Room 1/CList.txt"), qortest::fixture(QStringLiteral("classfolder/CList.txt")));
    QDir().mkpath(qormod::QorPath + QStringLiteral("clist"));
    open();
    clickRow(QStringLiteral("Room 1"));
    ASSERT_EQ(qormod::QorClass, QStringLiteral("Room 1"));
    // Button 1 of the introduction leaves without starting a new term: Room 1 is still listed
    // afterwards.
    script.onModal<frmCloneIntro>([](frmCloneIntro& d) { QTest::mouseClick(d.cmdProceed(1), Qt::LeftButton); });
    QTest::mouseClick(w->cmdClone, Qt::LeftButton);
    // The class list copy was made first, and the window was reset afterwards.
    EXPECT_EQ(sandbox.read(QStringLiteral("clist/Room 1.txt")), qortest::fixture(QStringLiteral("classfolder/CList.txt")));
    EXPECT_FALSE(w->cmdClone->isVisible());
    EXPECT_EQ(folders(), QStringList{QStringLiteral("Room 1")});

    const QString before = qormod::ClassPath;
    script.onModal<frmImEx>([](frmImEx& d) {
        // The handler moves ClassPath while the import and export window is open, as a window that
        // works in another folder may leave it. The class folder window has to put its own value
        // back once that window closes.
        qormod::ClassPath = QStringLiteral("/elsewhere");
        QTest::mouseClick(d.cmdExit, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdImEx, Qt::LeftButton);
    EXPECT_EQ(qormod::ClassPath, before);
    EXPECT_TRUE(script.done());
}

// The export window names the class it exports; the class folder window keeps the class it shows.
TEST_F(FrmSR1Test, ClassExportWindowLeavesTheEnteredClass)
{
    sandbox.write(QStringLiteral("Classes/Room 1/CList.txt"), qortest::fixture(QStringLiteral("classfolder/CList.txt")));
    sandbox.write(QStringLiteral("Classes/Room 2/CList.txt"), qortest::fixture(QStringLiteral("classfolder/CList.txt")));
    open();
    clickRow(QStringLiteral("Room 1"));
    ASSERT_EQ(qormod::QorClass, QStringLiteral("Room 1"));
    script.expectMsgBox(QStringLiteral("You must select a destination for this export."));
    script.onModal<frmExportClass>([](frmExportClass& d) {
        // The rows are in name order from 0, so row 1 is Room 2. Choosing it changes the global
        // QorClass while the export window is open, and the class folder window must restore Room
        // 1 when it returns.
        d.lstClasses->setCurrentRow(1);
        EXPECT_EQ(qormod::QorClass, QStringLiteral("Room 2"));
        QTest::mouseClick(d.cmdExit, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdExportClass, Qt::LeftButton);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(qormod::QorClass, QStringLiteral("Room 1"));
    // The label is checked as well as the global: the two must go on naming the same class, or
    // later actions would work on a class other than the one shown.
    EXPECT_EQ(w->lblChooseClass->text(), QStringLiteral("Class: Room 1"));
}

// After a class folder is imported the window enters the imported class, so the student list
// on show is the imported class's; leaving the import window without importing changes nothing.
TEST_F(FrmSR1Test, ImportClassFolderEntersTheImportedClass)
{
    sandbox.write(QStringLiteral("Classes/Room 1/CList.txt"), qortest::fixture(QStringLiteral("classfolder/CList.txt")));
    // A second data folder inside the sandbox serves as the source. It holds one class, Room 2, so
    // row 0 in the import window's list is that class.
    sandbox.write(QStringLiteral("Away/Quorlane4/Classes/Room 2/CList.txt"),
                  qortest::fixture(QStringLiteral("classfolder/CList.txt")));
    // CListPath is set and its folder made before opening, because the import also puts a copy of
    // the class list there; the last check of this test looks for Clist/Room 2.txt.
    qormod::CListPath = qormod::QorPath + QStringLiteral("Clist");
    QDir().mkpath(qormod::CListPath);
    open();
    clickRow(QStringLiteral("Room 1"));
    script.expectMsgBox(QStringLiteral("You must select a source folder for this import."));
    script.onModal<frmUpdate>([](frmUpdate& u) { u.cmdExit->click(); });
    QTest::mouseClick(w->cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(qormod::QorClass, QStringLiteral("Room 1"));

    // The same message is due as in the first round, although the handler below goes on to choose
    // a source folder.
    script.expectMsgBox(QStringLiteral("You must select a source folder for this import."));
    script.onModal<frmUpdate>([this](frmUpdate& u) {
        // The picker's answer is queued inside the handler, right before the button that needs it,
        // so it cannot be taken by something that happens earlier.
        script.answerSelectFolder(FolderItem(sandbox.programPath() + QStringLiteral("/Away/Quorlane4")));
        u.cmdGetFolder->click();
        u.lstClasses->setCurrentRow(0);
        u.cmdOK->click();
    });
    QTest::mouseClick(w->cmdUpdate, Qt::LeftButton);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(folders(), QStringList({QStringLiteral("Room 1"), QStringLiteral("Room 2")}));
    EXPECT_EQ(qormod::QorClass, QStringLiteral("Room 2"));
    EXPECT_EQ(w->lblChooseClass->text(), QStringLiteral("Class: Room 2"));
    EXPECT_TRUE(sandbox.exists(QStringLiteral("Clist/Room 2.txt")));
}

TEST_F(FrmSR1Test, ChecklistsOpensTheClassListPrintWindowOnTheEnteredClass)
{
    sandbox.write(QStringLiteral("Classes/Room 1/CList.txt"), qortest::fixture(QStringLiteral("classfolder/CList.txt")));
    open();
    clickRow(QStringLiteral("Room 1"));
    // The handler runs while the print window is open, inside the click further down. The
    // assertion on the count comes first because topLevelItem() gives a null pointer for a row
    // that is not there, and the lines after it read from rows 0 and 1.
    script.onModal<frmPrintClass>([](frmPrintClass& d) {
        // Two grade levels: the list is grouped and shows them.
        ASSERT_EQ(d.lstvisible->topLevelItemCount(), 2);
        EXPECT_EQ(d.lstvisible->topLevelItem(0)->text(1), QString::fromUtf8("Lef\u00e8vre, Amy~5"));
        EXPECT_EQ(d.lstvisible->topLevelItem(1)->text(1), QStringLiteral("Olsen, Pete~6"));
        EXPECT_TRUE(d.Split);
        d.cmdExit->click();
    });
    QTest::mouseClick(w->cmdPrintClass, Qt::LeftButton);
    EXPECT_TRUE(script.done());
    // The closed print window is waiting for its deferred delete, which is delivered here so that
    // exists() tells whether the window really went away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmPrintClass::exists());
}

// New Class options 3 and 4 left without a class list: no class is made and the class folder
// window is reset.
class NewClassFromTheMasterFileLeft : public FrmSR1Test, public ::testing::WithParamInterface<int> {};

TEST_P(NewClassFromTheMasterFileLeft, ResetsTheWindow)
{
    sandbox.write(QStringLiteral("Classes/Room 1/CList.txt"), qortest::fixture(QStringLiteral("classfolder/CList.txt")));
    sandbox.write(QStringLiteral("Master.dat"), "4B,LEE,ANNA,ANNIE,F,04,1234,987,Mrs Lee,12\r\n");
    // The third option needs a schoolwide file; the test that creates a class finds it disabled
    // without one. So a master file of one student is written and named before the window opens.
    qormod::DistrictMasterFile = QStringLiteral("Master.dat");
    open();
    clickRow(QStringLiteral("Room 1"));
    ASSERT_EQ(qormod::QorClass, QStringLiteral("Room 1"));
    const int option = GetParam();
    if (QDate::currentDate().month() < 8)
        script.expectMessageDialog(QStringLiteral("It's "), Button::Action, true);
    script.onModal<frmNewClassOptions>([option](frmNewClassOptions& d) {
        QTest::mouseClick(d.optNewClass(option), Qt::LeftButton);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    // The two options lead to different windows, each with its own way out: cmdExit in one,
    // cmdCancel in the other. Just the handler for the chosen option is queued, so script.done()
    // also shows that the right window came up.
    if (option == 2)
        script.onModal<frmNewClassFromMaster>([](frmNewClassFromMaster& d) { d.cmdExit->click(); });
    else
        script.onModal<frmNewFolderFromMasterMultiDiv>([](frmNewFolderFromMasterMultiDiv& d) { d.cmdCancel->click(); });
    QTest::mouseClick(w->cmdNewClass, Qt::LeftButton);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(folders(), QStringList{QStringLiteral("Room 1")});
    // "Class Folders" on the label and a disabled frame are the signs of a window that has been
    // reset. Room 1 was open before, so this also shows that leaving the new-class window closes
    // the open class.
    EXPECT_EQ(w->lblChooseClass->text(), QStringLiteral("Class Folders"));
    EXPECT_FALSE(w->fraStudentFiles->isEnabled());
}

// The parameter is the index into optNewClass, counted from 0, so 2 and 3 stand for the third and
// fourth options on the form.
INSTANTIATE_TEST_SUITE_P(Options, NewClassFromTheMasterFileLeft, ::testing::Values(2, 3));

// Reset leaves no class open: the folders are listed afresh, the student list is empty and
// the class password entered before is forgotten.
TEST_F(FrmSR1Test, ResetForgetsTheClassAndItsPassword)
{
    sandbox.write(QStringLiteral("Classes/Locked/CList.txt"), qortest::fixture(QStringLiteral("classfolder/CList.txt")));
    // writeCustom takes a function that sets the qormod globals to be stored in the class's
    // Custom.txt. What goes into the file is the hash, and the typed password is later compared
    // with it through CheckPassword().
    writeCustom(QStringLiteral("Locked"), [] { qormod::ClassPW = qormod::HashPassword(QStringLiteral("Class7")); });
    open();
    script.onModal<frmPW>([](frmPW& d) {
        QTest::keyClicks(d.textPW, QStringLiteral("Class7"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    clickRow(QStringLiteral("Locked"));
    ASSERT_TRUE(script.done());
    ASSERT_EQ(w->lstFiles->count(), 3);
    ASSERT_TRUE(qormod::CheckPassword(QStringLiteral("Class7"), qormod::ClassPW));
    // This class is made after the folders were listed. It can appear below just because reset()
    // reads the folders again.
    writeClass(QStringLiteral("Later"));

    w->reset();
    EXPECT_EQ(qormod::ClassPW, QString());
    EXPECT_EQ(w->lstFiles->count(), 0);
    EXPECT_EQ(folders(), QStringList({"Later", "Locked"}));
    EXPECT_FALSE(w->fraStudentFiles->isEnabled());
    EXPECT_EQ(w->lblChooseClass->text(), QStringLiteral("Class Folders"));
}

TEST_F(FrmSR1Test, ClassPasswordIsAskedUntilRightOrGivenUp)
{
    sandbox.write(QStringLiteral("Classes/Locked/CList.txt"), qortest::fixture(QStringLiteral("classfolder/CList.txt")));
    writeCustom(QStringLiteral("Locked"), [] {
        qormod::Custom = false;
        qormod::ClassPW = qormod::HashPassword(QStringLiteral("Class7"));
    });
    open();
    // Queues one password window in which the given text is typed and OK pressed. The lambda takes
    // typed by value as a pointer; the callers pass string literals, which live as long as the
    // program, so the pointer is still good when the window opens later.
    auto attempt = [this](const char* typed) {
        script.onModal<frmPW>([typed](frmPW& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Password required to Enter Class"));
            QTest::keyClicks(d.textPW, QString::fromLatin1(typed));
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
    };
    // Three near misses: wrong letter case, a space too many and a different word. The comparison
    // has to be exact, with nothing trimmed and capitals told apart from small letters.
    for (const char* wrong : {"class7", "Class7 ", "x"}) {
        attempt(wrong);
        script.expectMessageDialog(QStringLiteral("Unsuccessful password entry."), Button::Cancel); // Retry
    }
    attempt("Class7");
    // This one click goes through four password windows, three refused and the last accepted,
    // together with three retry questions. So the whole exchange has to be in the queue
    // beforehand.
    clickRow(QStringLiteral("Locked"));
    EXPECT_TRUE(script.done());
    // The accepted password raises Passed to 2; leaving the window by Escape is expected to bring
    // that value down to 1.
    EXPECT_EQ(qormod::Passed, 2);
    EXPECT_EQ(qormod::QorClass, QStringLiteral("Locked"));
    EXPECT_EQ(w->lstFiles->count(), 3);
    EXPECT_EQ(w->fraStudentFiles->title(), QStringLiteral("Locked: 2 student files"));

    // Giving up leaves no class open, not even the one entered before.
    w->lstFolders->clearSelection();
    attempt("nope");
    script.expectMessageDialog(QStringLiteral("Unsuccessful password entry."), Button::Action); // Continue
    clickRow(QStringLiteral("Locked"));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(qormod::QorClass, QString());
    EXPECT_EQ(qormod::ClassPW, QString());
    // Giving up empties the globals along with the widgets. Were StudentCount or the list left as
    // they were, the window would go on showing students of a class it no longer has open.
    EXPECT_EQ(qormod::StudentCount, 0);
    EXPECT_EQ(w->lstFiles->count(), 0);
    EXPECT_FALSE(w->cmdRenameClass->isVisible());
    EXPECT_EQ(w->fraStudentFiles->title(), QStringLiteral(" Student Files:"));
}

TEST_F(FrmSR1Test, MissingAndPreviousVersionClassLists)
{
    // The folder has a student file and a subfolder but no CList.txt. The nested file is there to
    // show later that the whole tree goes to the Trash, and until then that declining leaves it in
    // place.
    sandbox.write(QStringLiteral("Classes/NoList/a.stu"), "a");
    sandbox.write(QStringLiteral("Classes/NoList/sub/b.stu"), "b");
    sandbox.write(QStringLiteral("Classes/Old3/CList.txt"), qortest::fixture(QStringLiteral("classfolder/CList-v3.txt")));
    open();
    const QString missing = QStringLiteral("\nThe NoList folder is missing the CList.txt file, or it is badly mangled.");
    script.expectMessageDialog(missing, Button::Cancel, true);
    clickRow(QStringLiteral("NoList"));
    EXPECT_EQ(qormod::QorClass, QString());
    EXPECT_TRUE(sandbox.exists(QStringLiteral("Classes/NoList/sub/b.stu")));
    // Entry stopped at the missing class list, before the step that gives a class without settings
    // its Custom.txt. A folder that cannot be opened must not gain new files.
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/NoList/Custom.txt")));

    const QString v3 = QStringLiteral("This class was not created with Quorlane 4.\n");
    script.expectMessageDialog(v3, Button::Cancel, true); // NO
    clickRow(QStringLiteral("Old3"));
    // The refusal is noted in this global as the word NoConvert. On disk the folder still has
    // CList.txt as its one file, so declining wrote nothing into it.
    EXPECT_EQ(qormod::AutoConverttoQor4, QStringLiteral("NoConvert"));
    EXPECT_EQ(qormod::QorClass, QString());
    EXPECT_EQ(QDir(qormod::ClassPath + QStringLiteral("/Old3")).entryList(QDir::Files), QStringList{"CList.txt"});

    w->lstFolders->clearSelection();
    script.expectMessageDialog(v3, Button::Action, true); // YES
    // Its comment base was never imported: nothing changes and no "Conversion done".
    script.expectMsgBox(QStringLiteral("Before you can convert this class you must import the comment bases "
                                       "associated with it.  (The comment BaseBase is missing.)"));
    clickRow(QStringLiteral("Old3"));
    EXPECT_TRUE(script.done());
    // anons carries a short word between parts of the program. Here cancel marks a conversion that
    // was broken off; the refresh test uses the same variable for a request to the window.
    EXPECT_EQ(qormod::anons, QStringLiteral("cancel"));
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Old3/CList.txt")),
              qortest::fixture(QStringLiteral("classfolder/CList-v3.txt")));

    w->lstFolders->clearSelection();
    script.expectMessageDialog(missing, Button::Action, true);
    script.expectMsgBox(QStringLiteral("The class NoList was moved to the Trash."));
    clickRow(QStringLiteral("NoList"));
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/NoList")));
    EXPECT_EQ(sandbox.read(QStringLiteral("../share/Trash/files/NoList/sub/b.stu")), QByteArray("b"));
    EXPECT_EQ(folders(), QStringList{QStringLiteral("Old3")});
    // The label has a closing colon in this state, while reset() leaves "Class Folders" without
    // one. The comparison is exact, so the two must not be mixed up.
    EXPECT_EQ(w->lblChooseClass->text(), QStringLiteral("Class Folders:"));
}

TEST_F(FrmSR1Test, ConvertingAPreviousVersionClassThenEnteringIt)
{
    sandbox.copyFixture(QStringLiteral("classfolder/v3/Room7"), QStringLiteral("Classes/Room7"));
    sandbox.copyFixture(QStringLiteral("classfolder/v3/Comments"), QStringLiteral("Comments"));
    // The comment bases have to be where the conversion looks for them. The test before this one
    // shows what happens without them: the message about a missing base, and no change to the
    // class.
    qormod::CommentsPath = sandbox.programPath() + QStringLiteral("/Comments");
    open();
    script.expectMessageDialog(QStringLiteral("This class was not created with Quorlane 4.\n"), Button::Action, true);
    script.expectMsgBox(QStringLiteral("Conversion done. Click on class folder name again to enter.\n\nThe old version-3 "
                                       "class was moved to the Trash."));
    clickRow(QStringLiteral("Room7"));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(sandbox.trashed(), QStringList{"Room7 from Classes/Room7"});
    // The version-3 class list is compared byte for byte in the Trash, so the conversion must have
    // kept the old folder whole and written its result to a new one.
    EXPECT_EQ(sandbox.read(QStringLiteral("../share/Trash/files/Room7/CList.txt")),
              qortest::fixture(QStringLiteral("classfolder/v3/Room7/CList.txt")));
    EXPECT_EQ(qormod::AutoConverttoQor4, QString());
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Room7/CList.txt")),
              qortest::fixture(QStringLiteral("classfolder/v3/converted/CList.txt")));
    // The message tells the teacher to click the name again. With the row no longer selected, that
    // click counts as a new pick and enters the class.
    EXPECT_TRUE(w->lstFolders->selectedItems().isEmpty());

    clickRow(QStringLiteral("Room7"));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(qormod::StudentCount, 4);
    EXPECT_EQ(w->lblChooseClass->text(), QStringLiteral("Class: Room7"));
}

TEST_F(FrmSR1Test, EnteringAnotherClassBacksUpTheOneLeft)
{
    writeClass(QStringLiteral("Alpha"));
    writeClass(QStringLiteral("Beta"));
    // The name is in small letters on purpose: the rule about names beginning with BAK has to hold
    // whatever their case.
    writeClass(QStringLiteral("bak7"));
    qormod::BackupsEnabled = true;
    open();
    clickRow(QStringLiteral("Alpha"));
    // Entering the first class leaves none behind, so there is nothing to back up and the backup
    // folder is not even made.
    EXPECT_FALSE(QDir(qormod::QorPath + QStringLiteral("Q4BAK")).exists());
    clickRow(QStringLiteral("Beta"));
    backupsMade();
    EXPECT_TRUE(sandbox.exists(QStringLiteral("Q4BAK/BU-Alpha/01.4BU")));
    clickRow(QStringLiteral("bak7"));
    backupsMade();
    EXPECT_TRUE(sandbox.exists(QStringLiteral("Q4BAK/BU-Beta/01.4BU")));
    const QString reminder = QStringLiteral("Reminder: Class names beginning with BAK will not be backed up.\n\n"
                                            "Suggestion: Either rename or delete any BAK class folders.");
    // The reminder belongs to leaving bak7, since entering it above raised nothing. One is queued
    // although bak7 is left three times below.
    script.expectMsgBox(reminder);
    clickRow(QStringLiteral("Alpha"));
    clickRow(QStringLiteral("bak7"));
    // Alpha as its backup holds it is not packed again; changed, it is.
    backupsMade();
    EXPECT_EQ(qortest::Entries(sandbox.programPath() + QStringLiteral("/Q4BAK/BU-Alpha")), QStringList{"01.4BU"});
    // An added file makes Alpha differ from what 01.4BU holds, so the next time it is left a
    // second archive, 02.4BU, has to be made beside the first.
    sandbox.write(QStringLiteral("Classes/Alpha/Notes.txt"), "new");
    clickRow(QStringLiteral("Alpha"));
    clickRow(QStringLiteral("bak7"));
    clickRow(QStringLiteral("Alpha"));
    backupsMade();
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Q4BAK/BU-bak7")));
    EXPECT_TRUE(sandbox.exists(QStringLiteral("Q4BAK/BU-Alpha/02.4BU")));
    EXPECT_TRUE(script.done());

    // With the switch off nothing is made.
    qormod::BackupsEnabled = false;
    // Beta is changed first, so that a missing 02.4BU can be put down to the switch and not to a
    // class that had nothing new to back up.
    sandbox.write(QStringLiteral("Classes/Beta/Notes.txt"), "new");
    clickRow(QStringLiteral("Beta"));
    clickRow(QStringLiteral("Alpha"));
    backupsMade();
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Q4BAK/BU-Beta/02.4BU")));
}

// The pick answers at once, whatever the class left holds: its backup is made beside the
// window, whose bar shows it; picking again meanwhile backs that class up after it, and each
// backup is made whole.
TEST_F(FrmSR1Test, APickAnswersWhileTheBackupOfTheClassLeftIsMadeBesideIt)
{
    for (const char* name : {"Alpha", "Beta", "Gamma"})
        writeClass(QString::fromLatin1(name));
    qormod::BackupsEnabled = true;
    open();
    clickRow(QStringLiteral("Alpha"));
    // The backups wait here until the test lets them go on.
    BackupsHeld held;
    // The shared object that runs the backups is asked later whether it is still busy; the window
    // itself gives no return value to check.
    BackupsBeside& backups = BackupsBeside::instance();
    qortest::SpokenEvents spoken;
    clickRow(QStringLiteral("Beta"));
    EXPECT_EQ(qormod::QorClass, QStringLiteral("Beta"));
    EXPECT_TRUE(w->fraStudentFiles->title().startsWith(QStringLiteral("Beta: ")));
    // Waits until the backup has come to the held point. Without this the checks that follow could
    // run before it had started and would say nothing about a backup under way.
    ASSERT_TRUE(held.cameToHold());
    ASSERT_TRUE(qortest::WaitUntil([&] { return w->prgBackup->isVisible(); }));
    EXPECT_EQ(w->prgBackup->accessibleName(), QStringLiteral("Backing up Alpha"));
    // Heard with its class as it comes, and its end.
    EXPECT_TRUE(spoken.Notices().contains(QStringLiteral("Backing up Alpha")));
    // No archive has its final name while the backup is under way, so one found there later can be
    // taken as finished.
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Q4BAK/BU-Alpha/01.4BU")));
    // Picking again while Alpha's backup is held leaves Beta, whose backup has to wait its turn.
    // The class on show changes at once all the same.
    clickRow(QStringLiteral("Gamma"));
    EXPECT_EQ(qormod::QorClass, QStringLiteral("Gamma"));
    EXPECT_TRUE(backups.Busy());
    held.release();
    backupsMade();
    EXPECT_FALSE(w->prgBackup->isVisible());
    EXPECT_TRUE(spoken.Notices().contains(QStringLiteral("The backup of Alpha is made.")));
    for (const char* name : {"Alpha", "Beta"}) {
        // arg() is applied to the last literal alone and not to the joined path, so a percent sign
        // in the sandbox's own path cannot be taken for a place to fill in.
        const QString archive = sandbox.programPath() + QStringLiteral("/Q4BAK/BU-%1/01.4BU").arg(QString::fromLatin1(name));
        // CheckArchive() gives back the reason why an archive is bad, so an empty string means
        // that it can be read whole.
        EXPECT_EQ(platform::CheckArchive(FolderItem(archive)), QString()) << name;
    }
    EXPECT_TRUE(script.done());
}

// A link in the class left is not followed into its backup, a second file of one name cannot
// go in beside the first, and the teacher is told each item left out and why; the rest is backed up.
TEST_F(FrmSR1Test, ABackupNamesTheItemsItLeftOut)
{
    writeClass(QStringLiteral("Alpha"));
    writeClass(QStringLiteral("Beta"));
    // The archive holds file names without their folders, so Old/CList.txt would go in under the
    // same name as the class list itself. The class list is the one that has to be kept.
    sandbox.write(QStringLiteral("Classes/Alpha/Old/CList.txt"), kEmptyList);
    sandbox.write(QStringLiteral("Elsewhere/secret.txt"), "secret");
    // QFile::link takes the target first and the name of the link second. The link leads to a
    // folder outside the class, and the file secret.txt in it must not turn up in the archive.
    ASSERT_TRUE(QFile::link(sandbox.programPath() + QStringLiteral("/Elsewhere"),
                            qormod::ClassPath + QStringLiteral("/Alpha/Shared")));
    qormod::BackupsEnabled = true;
    open();
    clickRow(QStringLiteral("Alpha"));
    script.expectMsgBox(QStringLiteral("These items of the class folder were not backed up, each for the reason given; "
                                       "the rest is backed up:\n\nOld/CList.txt (a second file of this name; the "
                                       "archive holds CList.txt)\nShared (a link)"));
    clickRow(QStringLiteral("Beta"));
    backupsMade();
    EXPECT_TRUE(script.done());
    qortest::Shell list;
    // With -Z1 unzip prints the names in the archive one to a line and nothing else, so a plain
    // search for a name is enough. An exit code of 0 also means that a program other than Quorlane
    // can read the file.
    ASSERT_EQ(list.Execute(QStringLiteral("unzip"), {QStringLiteral("-Z1"), qormod::QorPath + QStringLiteral("Q4BAK/BU-Alpha/01.4BU")}), 0);
    EXPECT_TRUE(list.Result().contains(QStringLiteral("CList.txt\n")));
    EXPECT_FALSE(list.Result().contains(QStringLiteral("secret"))) << list.Result().toStdString();
    EXPECT_FALSE(list.Result().contains(QStringLiteral("Shared"))) << list.Result().toStdString();
}

TEST_F(FrmSR1Test, CustomFormatSwitchWritesSettingsAndBlankGrades)
{
    sandbox.write(QStringLiteral("Classes/Room 1/CList.txt"), qortest::fixture(QStringLiteral("classfolder/CList.txt")));
    writeCustom(QStringLiteral("Room 1"), [] { qormod::Custom = false; });
    qormod::District = QStringLiteral("fenmark");
    open();
    EXPECT_EQ(w->chkCustom->text(), QStringLiteral("Use Fenmark Format"));
    clickRow(QStringLiteral("Room 1"));
    EXPECT_FALSE(w->chkCustom->isChecked());
    EXPECT_EQ(w->cmdHeaderEdit->text(), QStringLiteral("Edit the Report Heading Text"));
    // A class in the standard layout has no use for grade records, so entering it does not make
    // the file. It comes with the first tick of the box.
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/Room 1/Grades.rec")));

    QTest::mouseClick(w->chkCustom, Qt::LeftButton);
    EXPECT_TRUE(qormod::Custom);
    EXPECT_EQ(w->cmdHeaderEdit->text(), QStringLiteral("Edit Custom Report Data"));
    const platform::Array<Stugrades> records =
        qormod::ReadGradeRecords(FolderItem(qormod::ClassPath + QStringLiteral("/Room 1/Grades.rec")));
    // ubound() is the highest index, and the records are read from 1 up: three students in the
    // class list give records 1 to 3, each with the student's ID and blank grades.
    ASSERT_EQ(records.ubound(), 3);
    EXPECT_EQ(records(1).GradesID, QStringLiteral("10234567"));
    EXPECT_EQ(records(2).GradesID, QStringLiteral("Tem1"));
    EXPECT_EQ(records(3).GradesID, QStringLiteral("00001234"));
    EXPECT_TRUE(sandbox.read(QStringLiteral("Classes/Room 1/Custom.txt")).contains("#TRUE#"));

    // Grades already there stay; unticking writes only the settings.
    sandbox.write(QStringLiteral("Classes/Room 1/Grades.rec"), "kept");
    // Off and on again: the second tick finds a Grades.rec and must leave it alone. The word
    // "kept" is no list of records, so a rewrite would be noticed at once. The click after the
    // check turns the format off for good.
    QTest::mouseClick(w->chkCustom, Qt::LeftButton);
    QTest::mouseClick(w->chkCustom, Qt::LeftButton);
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Room 1/Grades.rec")), QByteArray("kept"));
    QTest::mouseClick(w->chkCustom, Qt::LeftButton);
    EXPECT_FALSE(qormod::Custom);
    EXPECT_EQ(w->cmdHeaderEdit->text(), QStringLiteral("Edit the Report Heading Text"));
}

TEST_F(FrmSR1Test, ClassWithoutSettingsGetsTheDistrictDefaults)
{
    writeClass(QStringLiteral("Fresh"));
    // Written in capitals here and in small letters in the Fine Arts test; both are taken as the
    // same district.
    qormod::District = QStringLiteral("WESTHAVEN");
    open();
    clickRow(QStringLiteral("Fresh"));
    EXPECT_TRUE(qormod::Custom);
    EXPECT_TRUE(w->chkCustom->isChecked());
    // The defaults for this district fill the subject list in memory as well as writing the files,
    // so the window can work with them straight after the entry.
    EXPECT_EQ(qormod::CustomSubject(8), QStringLiteral("Fine Arts"));
    EXPECT_EQ(qormod::FenmarkCustomReportPaper, QStringLiteral("Letter"));
    EXPECT_TRUE(sandbox.exists(QStringLiteral("Classes/Fresh/Custom.txt")));
    EXPECT_TRUE(sandbox.exists(QStringLiteral("Classes/Fresh/Heading.txt")));
}

TEST_F(FrmSR1Test, WithoutADistrictAClassStartsInTheStandardLayoutAndNoEmptyPrintWindowOpens)
{
    sandbox.write(QStringLiteral("Classes/Fresh/CList.txt"), qortest::fixture(QStringLiteral("classfolder/CList.txt")));
    open();
    clickRow(QStringLiteral("Fresh"));
    EXPECT_FALSE(qormod::Custom);
    EXPECT_FALSE(w->chkCustom->isChecked());
    // The first setting in the file is the format switch, and it is written as #FALSE#, so the
    // next opening of this class will not depend on a default.
    EXPECT_TRUE(sandbox.read(QStringLiteral("Classes/Fresh/Custom.txt")).startsWith("1-Use Custom Report Format?\r#FALSE#"));

    // Ticked by hand there is still no layout: the teacher is told what to change, and no print
    // window opens.
    QTest::mouseClick(w->chkCustom, Qt::LeftButton);
    ASSERT_TRUE(qormod::Custom);
    // The print window would run modally inside the click; a window opened is closed there.
    bool opened = false;
    // A timer of 0 ms fires when an event loop next runs. If a print window did open modally
    // inside the click, its own loop would run this, note the window and close it, and so let the
    // click return; otherwise the test would hang there.
    QTimer::singleShot(0, [&opened] {
        opened = frmReportPrint::exists();
        if (opened)
            frmReportPrint::instance()->close();
    });
    script.expectMsgBox(QStringLiteral("This class uses the custom report format, but no school district is set"), true);
    QTest::mouseClick(w->cmdBtchPrint, Qt::LeftButton);
    // The lambda holds a reference to opened, so it has to have run before that variable goes out
    // of scope. When no window opened, this is the first event loop to reach it.
    QCoreApplication::processEvents(); // the check above has its turn
    EXPECT_FALSE(opened);
    EXPECT_FALSE(frmReportPrint::exists());
    EXPECT_TRUE(script.messages().last().contains(QLatin1String("Turn off the custom report format")));
}

TEST_F(FrmSR1Test, WesthavenTermThreeGetsFineArts)
{
    writeClass(QStringLiteral("Full"));
    writeClass(QStringLiteral("Room"));
    // Returns a second lambda, which does the work when writeCustom calls it. That one holds full
    // by value, because the parameter is gone by then.
    auto term3 = [](bool full) {
        return [full] {
            qormod::Custom = true;
            qormod::CustomDefault = QStringLiteral("Intermediate");
            qormod::CustomTerm = QStringLiteral("3");
            // The subjects are global and keep what the class written before put there. They are
            // cleared first so that nothing of Full gets into Room.
            for (int i = 1; i <= 14; ++i)
                qormod::CustomSubject(i).clear();
            // Full uses subjects 1 to 10, which leaves no free place among the ten. Room uses 1 to
            // 7, so 8 is the first one free. In both of them Fine Arts stands at 12 to begin with.
            for (int i = 1; i <= (full ? 10 : 7); ++i)
                qormod::CustomSubject(i) = QStringLiteral("Subject %1").arg(i);
            qormod::CustomSubject(12) = QStringLiteral("Fine Arts");
        };
    };
    writeCustom(QStringLiteral("Full"), term3(true));
    writeCustom(QStringLiteral("Room"), term3(false));
    qormod::District = QStringLiteral("westhaven");
    open();
    script.expectMsgBox(QStringLiteral("    As of 2001-2002, Westhaven Intermediate Reports require that a Fine Arts final "
                                       "grade be entered. All ten"),
                        true);
    clickRow(QStringLiteral("Full"));
    // With the ten places taken Fine Arts cannot be put in. The entry at 12 is emptied, and the
    // message tells the teacher about it.
    EXPECT_TRUE(qormod::CustomSubject(12).isEmpty());
    script.expectMsgBox(QStringLiteral("    As of 2001-2002, Westhaven Intermediate Reports require that a Fine Arts final "
                                       "grade be entered. For this class, Fine Arts has been added"),
                        true);
    clickRow(QStringLiteral("Room"));
    EXPECT_EQ(qormod::CustomSubject(8), QStringLiteral("Fine Arts"));
    EXPECT_TRUE(script.done());
    // Emptying the value and loading the settings again shows that the added subject was saved in
    // the class's file and did not just sit in memory.
    qormod::CustomSubject(8).clear();
    qormod::LoadCustomPrefs();
    EXPECT_EQ(qormod::CustomSubject(8), QStringLiteral("Fine Arts"));
}

// An attendance file last changed 40 days ago, past the age the window asks about.
void WriteOldAttendance(const QString& path)
{
    qortest::writeFile(path, "a,b");
    QFile f(path);
    // setFileTime() works on an open file. The content is written before this, because a later
    // write would set the modification time to the present again; ReadWrite opens the file without
    // emptying it.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-40), QFileDevice::FileModificationTime));
}

TEST_F(FrmSR1Test, OldAttendanceFileIsOfferedForDeletion)
{
    writeClass(QStringLiteral("Room"));
    qormod::District = QStringLiteral("fenmark");
    // The file name the window looks for goes with the district: Attendance.csv in the program's
    // folder for fenmark, while the test after this one uses TVJattendance.csv for tvj.
    WriteOldAttendance(qormod::QorPath + QStringLiteral("Attendance.csv"));
    open();
    script.expectMessageDialog(QStringLiteral("The attendance file on this computer was last modified on "), Button::Cancel,
                               true);
    clickRow(QStringLiteral("Room"));
    EXPECT_TRUE(w->anon2);
    EXPECT_TRUE(sandbox.exists(QStringLiteral("Attendance.csv")));
    // Picks the same class afresh, so the check of the file's age runs again. Keeping the file the
    // first time does not silence the question for later entries.
    w->lstFolders->clearSelection();
    script.expectMessageDialog(QStringLiteral("The attendance file on this computer was last modified on "), Button::Action,
                               true);
    script.expectMsgBox(QStringLiteral("The attendance file Attendance.csv was moved to the Trash."));
    clickRow(QStringLiteral("Room"));
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Attendance.csv")));
    EXPECT_EQ(sandbox.trashed(), QStringList{"Attendance.csv from Attendance.csv"});
    EXPECT_TRUE(script.done());
}

TEST_F(FrmSR1Test, OldAttendanceFileOfTheSchoolFolderIsTold)
{
    writeClass(QStringLiteral("Room"));
    qormod::District = QStringLiteral("tvj");
    // The folder is asked for through the platform layer instead of being written out, because the
    // message is expected to name the same path.
    const QString school = platform::SchoolSettingsFolder().AbsolutePath();
    WriteOldAttendance(school + QStringLiteral("/TVJattendance.csv"));
    open();
    // The copy serves every account: the teacher is told who replaces it, and nothing offers to delete it.
    script.expectMessageDialog(QStringLiteral("The attendance file on this computer was last modified on "), Button::Action,
                               true);
    clickRow(QStringLiteral("Room"));
    EXPECT_TRUE(w->anon2);
    EXPECT_TRUE(script.done());
    const auto& told = script.lastMessageDialog();
    // Checked before its fields are read: lastMessageDialog() gives an optional, and reading an
    // empty one would be undefined.
    ASSERT_TRUE(told);
    // With the school's copy there is nothing to decide, so the dialog has no Cancel button and
    // its one button reads OK. The same opening line is used as for the file that can be deleted,
    // so the difference has to be checked here.
    EXPECT_FALSE(told->cancelVisible);
    EXPECT_EQ(told->actionCaption, QStringLiteral("OK"));
    EXPECT_TRUE(told->message.endsWith(QStringLiteral("It is the school's copy for every account of this computer:\n") + school +
                                        QStringLiteral("/TVJattendance.csv\nAsk the school's administrator to replace it.")))
        << told->message.toStdString();
    EXPECT_TRUE(QFile::exists(school + QStringLiteral("/TVJattendance.csv")));
}

TEST_F(FrmSR1Test, RefreshRequestReloadsTheList)
{
    writeClass(QStringLiteral("Room"));
    open();
    clickRow(QStringLiteral("Room"));
    EXPECT_EQ(w->lstFiles->count(), 0);
    // The class list grows on disk while the window shows the old, empty one. The rows can change
    // just when the window reads the file again.
    sandbox.write(QStringLiteral("Classes/Room/CList.txt"), qortest::fixture(QStringLiteral("classfolder/CList.txt")));
    qormod::anons = QStringLiteral("other");
    // Called directly to show that a word other than REFRESH is ignored: the list on show stays
    // empty though the file has students by now.
    w->Timer1_Action();
    EXPECT_EQ(w->lstFiles->count(), 0);
    qormod::anons = QStringLiteral("REFRESH");
    // The window's timer picks the request up on its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->lstFiles->count() == 3; }, qortest::kPatienceMs));
    // The request is cleared once served; if it stayed, the list would be read again at the next
    // tick as well.
    EXPECT_EQ(qormod::anons, QString());
}

TEST_F(FrmSR1Test, ReceivesAClassMadeWithZip)
{
    sandbox.write(QStringLiteral("outbox/CList.txt"), qortest::fixture(QStringLiteral("classfolder/CList.txt")));
    sandbox.write(QStringLiteral("outbox/10234567.stu"), "report");
    // The class name is what stands between Q4Class_ and .Q4, so this archive becomes the class
    // Room12.
    const QString archive = sandbox.programPath() + QStringLiteral("/Q4Class_Room12.Q4");
    qortest::Shell zip;
    // -j stores the files without their folders, the flat form the program's own archives have,
    // and -q keeps zip from printing. An archive made by another program must be accepted too.
    ASSERT_EQ(zip.Execute(QStringLiteral("zip"), {QStringLiteral("-j"), QStringLiteral("-q"), archive,
                                                  sandbox.programPath() + QStringLiteral("/outbox/CList.txt"),
                                                  sandbox.programPath() + QStringLiteral("/outbox/10234567.stu")}),
              0);
    open();
    script.answerOpenFile(FolderItem(archive));
    QTest::mouseClick(w->cmdGetEmailed, Qt::LeftButton);
    EXPECT_EQ(folders(), QStringList{QStringLiteral("Room12")});
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Room12/10234567.stu")), QByteArray("report"));
    // The received file is removed after it has been unpacked, so it has to be put in place again
    // before each of the next rounds.
    EXPECT_FALSE(QFile::exists(archive));

    // A taken name: saved under another name, or the class of that name overwritten.
    sandbox.copyFixture(QStringLiteral("classfolder/Q4Class_Room12.Q4"), QStringLiteral("Q4Class_Room12.Q4"));
    script.answerOpenFile(FolderItem(archive));
    script.onModal<frmEmailedClassDuplicateNames>([](frmEmailedClassDuplicateNames& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Folder Already Exists"));
        EXPECT_EQ(d.cmdOverwrite->text(), QStringLiteral("Overwrite: Room12"));
        d.Text1->setText(QStringLiteral("Room12b"));
        QTest::mouseClick(d.cmdsaveAs, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdGetEmailed, Qt::LeftButton);
    EXPECT_EQ(folders(), QStringList({"Room12", "Room12b"}));
    // Saving under another name must not touch the class that was there first: its report still
    // has the content from the first archive.
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Room12/10234567.stu")), QByteArray("report"));
    EXPECT_TRUE(sandbox.exists(QStringLiteral("Classes/Room12b/Heading.txt")));
    EXPECT_FALSE(QFile::exists(archive));

    sandbox.copyFixture(QStringLiteral("classfolder/Q4Class_Room12.Q4"), QStringLiteral("Q4Class_Room12.Q4"));
    script.answerOpenFile(FolderItem(archive));
    script.onModal<frmEmailedClassDuplicateNames>(
        [](frmEmailedClassDuplicateNames& d) { QTest::mouseClick(d.cmdOverwrite, Qt::LeftButton); });
    script.expectMsgBox(QStringLiteral("The class Room12 was replaced by the one received. The old class Room12 was moved to "
                                       "the Trash."));
    QTest::mouseClick(w->cmdGetEmailed, Qt::LeftButton);
    EXPECT_EQ(folders(), QStringList({"Room12", "Room12b"}));
    // Room12b was unpacked from the same archive, so its report serves as the expected content for
    // the class that has just been overwritten.
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Room12/10234567.stu")),
              sandbox.read(QStringLiteral("Classes/Room12b/10234567.stu")));
    // No second folder with a marked name may stay beside the class after the exchange; the old
    // one is found in the Trash instead.
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/Room12-O-L-D")));
    EXPECT_FALSE(QFile::exists(archive));
    // The class replaced is in the Trash.
    EXPECT_EQ(sandbox.trashed(), QStringList{"Room12 from Classes/Room12"});
    EXPECT_EQ(sandbox.read(QStringLiteral("../share/Trash/files/Room12/10234567.stu")), QByteArray("report"));

    // Cancel keeps both and the received file; unsafe names and other files are refused.
    sandbox.copyFixture(QStringLiteral("classfolder/Q4Class_Room12.Q4"), QStringLiteral("Q4Class_Room12.Q4"));
    script.answerOpenFile(FolderItem(archive));
    script.onModal<frmEmailedClassDuplicateNames>(
        [](frmEmailedClassDuplicateNames& d) { QTest::mouseClick(d.cmdCancel, Qt::LeftButton); });
    QTest::mouseClick(w->cmdGetEmailed, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(archive));
    // Without the prefix Q4Class_ and the ending .Q4, the first name leaves "." and the second
    // leaves nothing, neither of which can name a class folder. The third has the wrong ending.
    // The three get the same message.
    for (const char* name : {"Q4Class_..Q4", "Q4Class_.Q4", "Q4Class_Room.zip"}) {
        sandbox.write(QString::fromLatin1(name), "x");
        script.answerOpenFile(FolderItem(sandbox.programPath() + QLatin1Char('/') + QString::fromLatin1(name)))
            .expectMsgBox(QStringLiteral("The selected file is not an emailed Quorlane class file."));
        QTest::mouseClick(w->cmdGetEmailed, Qt::LeftButton);
    }
    // This archive has a proper name, so it gets past the check on names and is refused for its
    // contents. The message differs accordingly, and no class folder may be left behind.
    sandbox.copyFixture(QStringLiteral("classfolder/Q4Class_Climb.Q4"), QStringLiteral("Q4Class_Climb.Q4"));
    script.answerOpenFile(FolderItem(sandbox.programPath() + QStringLiteral("/Q4Class_Climb.Q4")))
        .expectMsgBox(QStringLiteral("The archive \"Q4Class_Climb.Q4\" was refused"), true);
    QTest::mouseClick(w->cmdGetEmailed, Qt::LeftButton);
    EXPECT_EQ(folders(), QStringList({"Room12", "Room12b"}));
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/Climb")));
    EXPECT_TRUE(script.done());
}

// A class received over the open one: nothing the window read of the old class stays on show
// (a new student added to that list would write the old class list over the new one).
TEST_F(FrmSR1Test, ReceivingOverTheOpenClassLeavesNoneOfTheOldOneOnShow)
{
    // A class list is the word Quorlane, the number of students and then one record for each,
    // every item closed by a carriage return. The first field of the record is the ID, and the
    // report of that student is the file with this name and the ending .stu.
    writeClass(QStringLiteral("Room12"), "\"Quorlane\"\r1\r\"99999999\",\"Old\",\"Otto\",\"Otto\",\"M\",\"4\",\"\",\"\"\r");
    sandbox.write(QStringLiteral("Classes/Room12/99999999.stu"), "old report");
    open();
    clickRow(QStringLiteral("Room12"));
    ASSERT_EQ(w->lstFiles->count(), 1);
    ASSERT_TRUE(w->cmdNewStudent->isEnabled());

    sandbox.copyFixture(QStringLiteral("classfolder/Q4Class_Room12.Q4"), QStringLiteral("Q4Class_Room12.Q4"));
    script.answerOpenFile(FolderItem(sandbox.programPath() + QStringLiteral("/Q4Class_Room12.Q4")));
    script.onModal<frmEmailedClassDuplicateNames>(
        [](frmEmailedClassDuplicateNames& d) { QTest::mouseClick(d.cmdOverwrite, Qt::LeftButton); });
    script.expectMsgBox(QStringLiteral("The class Room12 was replaced by the one received. The old class Room12 was moved to "
                                       "the Trash."));
    QTest::mouseClick(w->cmdGetEmailed, Qt::LeftButton);
    // The new list is on disk, but the window does not enter the class. It goes back to having
    // none open, so the list, the label and the globals are empty together, and the teacher picks
    // the class to see the new students.
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Room12/CList.txt")), qortest::fixture(QStringLiteral("classfolder/CList.txt")));
    EXPECT_EQ(w->lstFiles->count(), 0);
    EXPECT_FALSE(w->cmdNewStudent->isEnabled());
    EXPECT_EQ(w->lblChooseClass->text(), QStringLiteral("Class Folders"));
    EXPECT_EQ(qormod::QorClass, QString());
    EXPECT_EQ(qormod::StudentCount, 0);
    EXPECT_TRUE(script.done());
}

TEST_F(FrmSR1Test, EmailArchivesAreMadeAndOnlyTheyAreCleanedUp)
{
    writeClass(QStringLiteral("Room"));
    sandbox.write(QStringLiteral("Classes/Room/Old/CList.txt"), kEmptyList);
    // It has the ending of the program's own e-mail archives but was not made in this test.
    // Cleaning up after sending has to remove the archive just sent and leave this one, so a sweep
    // by ending alone would fail.
    sandbox.write(QStringLiteral("QorCBaseOther.QXQ4"), "not ours");
    open();
    clickRow(QStringLiteral("Room"));
    // The archive is there while the e-mail window shows it, and gone once it has closed.
    QDir().mkpath(sandbox.prefsPath() + QStringLiteral("/Quorlane4"));
    // Queues one visit to the e-mail window. The check that the archive exists runs while the
    // window is open, and the caller checks after the click that it is gone, so the two together
    // fix how long the file lives.
    auto sendWindow = [this](const char* archive, const char* title) {
        script.onModal<frmsendEmail>([this, archive, title](frmsendEmail& d) {
            EXPECT_EQ(d.txtAttach->text(), QString::fromLatin1(archive));
            EXPECT_EQ(d.windowTitle(), QString::fromLatin1(title));
            EXPECT_TRUE(sandbox.exists(QString::fromLatin1(archive)));
            QTest::mouseClick(d.cmdExit, Qt::LeftButton);
        });
    };
    // What the archive cannot hold is told once, and the rest is sent.
    script.expectMsgBox(QStringLiteral("These items of the class folder will not be sent, each for the reason given; "
                                       "the rest is sent:\n\nOld/CList.txt (a second file of this name; the archive "
                                       "holds CList.txt)"));
    sendWindow("Q4Class_Room.Q4", "Quorlane - Email Class Folder");
    QTest::mouseClick(w->cmdEmailClass, Qt::LeftButton);
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Q4Class_Room.Q4")));
    EXPECT_TRUE(sandbox.exists(QStringLiteral("QorCBaseOther.QXQ4")));

    // There is no Room.txt in the class list folder yet, so the button stops with this message.
    // The copy is written after that and the same button then opens the e-mail window.
    script.expectMsgBox(QStringLiteral("Can't find the class list file."));
    QTest::mouseClick(w->cmdEmailClasslist, Qt::LeftButton);
    qortest::writeFile(qormod::CListPath + QStringLiteral("/Room.txt"), kEmptyList);
    sendWindow("QorCList_Room.QXQ4", "Quorlane - Email Classlist File");
    QTest::mouseClick(w->cmdEmailClasslist, Qt::LeftButton);
    EXPECT_FALSE(sandbox.exists(QStringLiteral("QorCList_Room.QXQ4")));
    EXPECT_TRUE(sandbox.exists(QStringLiteral("QorCBaseOther.QXQ4")));

    // Why the archive was not made comes before the line about the class list.
    QDir().mkpath(qormod::QorPath + QStringLiteral("QorCList_Room.QXQ4"));
    script.expectMsgBox(QStringLiteral("The archive \"") + qormod::QorPath + QStringLiteral("QorCList_Room.QXQ4\" cannot be "
                                                                                        "written there."),
                        true);
    QTest::mouseClick(w->cmdEmailClasslist, Qt::LeftButton);
    const QString shown = script.messages().last();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("\n- The class list file has not been zipped for emailing.")));
    // 56 is the length of the last line with the line break before it: one character for the
    // break, two for the dash and space, and 53 for the sentence. What remains is the reason,
    // which must not end in a blank or an empty line.
    EXPECT_FALSE(shown.chopped(56).back().isSpace()) << shown.toStdString();
    EXPECT_TRUE(script.done());
}

// With the data folders in a chosen data folder outside the program folder, the class list copy
// that is e-mailed is the one in that data folder's class list folder.
TEST_F(FrmSR1Test, EmailClasslistSendsTheCopyInTheDataFolderInUse)
{
    qortest::SmtpPeer peer;
    // The test needs a mail server of its own on this computer. Where that cannot be started, the
    // test is skipped with the reason and does not count as a failure.
    if (!peer.running())
        GTEST_SKIP() << peer.why().toStdString();
    const QString root = QDir::cleanPath(sandbox.programPath() + QStringLiteral("/../Away")) + QStringLiteral("/Quorlane4/");
    qortest::writeFile(root + QStringLiteral("Classes/Room/CList.txt"), kEmptyList);
    // The text differs from the class list in Classes/Room, so the attachment shows which of the
    // two files was sent.
    qortest::writeFile(root + QStringLiteral("CList/Room.txt"), "Quorlane\r1\rAway copy\r");
    QDir().mkpath(sandbox.prefsPath() + QStringLiteral("/Quorlane4"));
    qormod::QorProfile->MailServer = QStringLiteral("127.0.0.1");
    qormod::QorProfile->MailFrom = QStringLiteral("jo@school.example");
    qormod::QorProfile->defPort = peer.Port();
    open();
    // Browsing to the Classes folder takes the Quorlane4 folder above it as the root, and
    // CListPath moves along with it. The assertion after the click makes sure of that before
    // anything is sent.
    script.answerSelectFolder(FolderItem(root + QStringLiteral("Classes")));
    QTest::mouseClick(w->cmdSelectPath1, Qt::LeftButton);
    ASSERT_EQ(qormod::CListPath, root + QStringLiteral("CList"));
    clickRow(QStringLiteral("Room"));
    script.onModal<frmsendEmail>([](frmsendEmail& d) {
        EXPECT_EQ(d.txtAttach->text(), QStringLiteral("QorCList_Room.QXQ4"));
        d.cboEmailTo->setEditText(QStringLiteral("a@x.example"));
        QTest::mouseClick(d.cmdSend, Qt::LeftButton);
        // The window closes itself once the message has gone. The handler waits for that, because
        // returning earlier would leave the sending unfinished.
        EXPECT_TRUE(qortest::WaitUntil([&] { return !d.isVisible(); }));
    });
    script.expectMsgBox(QStringLiteral("Message Sent successfully"));
    QTest::mouseClick(w->cmdEmailClasslist, Qt::LeftButton);
    EXPECT_TRUE(script.done());
    ASSERT_EQ(peer.received(), 1);
    const QJsonArray attachments = peer.message(1)[QStringLiteral("attachments")].toArray();
    ASSERT_EQ(attachments.size(), 1);
    // The attachment comes as base64 text in the peer's record of the message; decoding it gives
    // back the bytes of the archive.
    const QByteArray archive = QByteArray::fromBase64(attachments[0].toObject()[QStringLiteral("data")].toString().toLatin1());
    sandbox.write(QStringLiteral("Received/QorCList_Room.QXQ4"), archive);
    const QString received = sandbox.programPath() + QStringLiteral("/Received/");
    // UnzipArchive() answers with an empty string when it has worked and with a reason otherwise,
    // so the comparison prints the reason if this fails.
    ASSERT_EQ(platform::UnzipArchive(FolderItem(received + QStringLiteral("QorCList_Room.QXQ4")), FolderItem(received)), QString());
    // The archive was unpacked into the folder it lies in, so that folder lists the archive itself
    // and the one file it held.
    EXPECT_EQ(qortest::Entries(received), (QStringList{QStringLiteral("QorCList_Room.QXQ4"), QStringLiteral("Room.txt")}));
    EXPECT_EQ(qortest::readAll(received + QStringLiteral("Room.txt")), QByteArray("Quorlane\r1\rAway copy\r"));
    EXPECT_FALSE(sandbox.exists(QStringLiteral("QorCList_Room.QXQ4")));
}

// With a path that finds no program at all, a class is backed up, restored and e-mailed all
// the same: the program runs nothing outside itself for its archives.
TEST_F(FrmSR1Test, BackupRestoreAndEmailRunNoOtherProgram)
{
    qortest::SmtpPeer peer;
    if (!peer.running())
        GTEST_SKIP() << peer.why().toStdString();
    const QByteArray report = "\"Ann Lee\"\r1\r";
    writeClass(QStringLiteral("Room"), "\"Quorlane\"\r1\r\"A1\",\"Lee\",\"Ann\",\"Ann\",\"F\",\"4\",\"\",\"Base\"\r");
    sandbox.write(QStringLiteral("Classes/Room/A1.stu"), report);
    writeClass(QStringLiteral("Other"));
    QDir().mkpath(sandbox.prefsPath() + QStringLiteral("/Quorlane4"));
    qormod::QorProfile->MailServer = QStringLiteral("127.0.0.1");
    qormod::QorProfile->MailFrom = QStringLiteral("jo@school.example");
    qormod::QorProfile->defPort = peer.Port();
    qormod::BackupsEnabled = true;
    // An empty folder becomes the whole search path, so a program started by its bare name cannot
    // be found.
    QTemporaryDir nothing;
    struct PathBack {
        // Reads the path when back is created, which is before it is changed below. The destructor
        // puts it back however the test ends, also when an assertion returns early; later tests
        // start programs such as trash-put and need it.
        const QByteArray path = qgetenv("PATH");
        ~PathBack() { qputenv("PATH", path); }
    } back;
    qputenv("PATH", QFile::encodeName(nothing.path()));

    open();
    clickRow(QStringLiteral("Room"));
    clickRow(QStringLiteral("Other")); // leaving Room backs it up
    backupsMade();
    ASSERT_TRUE(sandbox.exists(QStringLiteral("Q4BAK/BU-Room/01.4BU")));

    script.onModal<frmImEx>([this](frmImEx& d) {
        // The backup window is opened from inside the import and export window, so its handler is
        // queued from within the first one, just before the button that opens it.
        script.onModal<frmBackup>([this](frmBackup& b) {
            qortest::ClickRow(b.lstFolders, QStringLiteral("Room"));
            // A list widget gets its mouse events through its viewport, and the row's rectangle is
            // given in the viewport's coordinates, so the click is sent there and to the middle of
            // row 0.
            QTest::mouseClick(b.lstClasses->viewport(), Qt::LeftButton, {},
                              b.lstClasses->visualItemRect(b.lstClasses->item(0)).center());
            // The message quotes the text of the row that was chosen, which is known once the
            // backup window has filled its list. So it can be queued here and not at the start of
            // the test.
            script.expectMsgBox(QStringLiteral("The backup of Room made ") + b.lstClasses->item(0)->text() +
                                QStringLiteral(" was restored as the class BAKRoom.\n\nReminder: Class names beginning "
                                               "with BAK will not be backed up.\n\nSuggestion: Either rename or delete "
                                               "any BAK class folders."));
            QTest::mouseClick(b.cmdOK(0), Qt::LeftButton);
        });
        QTest::mouseClick(d.cmdBackup, Qt::LeftButton);
        QTest::mouseClick(d.cmdExit, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdImEx, Qt::LeftButton);
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/BAKRoom/A1.stu")), report);
    // The restored class list is compared with the original byte for byte. The restored class has
    // a name of its own, so Room is still there to compare with.
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/BAKRoom/CList.txt")), sandbox.read(QStringLiteral("Classes/Room/CList.txt")));

    clickRow(QStringLiteral("Room"));
    script.onModal<frmsendEmail>([](frmsendEmail& d) {
        EXPECT_EQ(d.txtAttach->text(), QStringLiteral("Q4Class_Room.Q4"));
        d.cboEmailTo->setEditText(QStringLiteral("a@x.example"));
        QTest::mouseClick(d.cmdSend, Qt::LeftButton);
        EXPECT_TRUE(qortest::WaitUntil([&] { return !d.isVisible(); }));
    });
    script.expectMsgBox(QStringLiteral("Message Sent successfully"));
    QTest::mouseClick(w->cmdEmailClass, Qt::LeftButton);
    EXPECT_TRUE(script.done());
    ASSERT_EQ(peer.received(), 1);
    const QJsonArray attachments = peer.message(1)[QStringLiteral("attachments")].toArray();
    ASSERT_EQ(attachments.size(), 1);
    sandbox.write(QStringLiteral("Received/Q4Class_Room.Q4"),
                  QByteArray::fromBase64(attachments[0].toObject()[QStringLiteral("data")].toString().toLatin1()));
    const QString received = sandbox.programPath() + QStringLiteral("/Received/");
    ASSERT_EQ(platform::UnzipArchive(FolderItem(received + QStringLiteral("Q4Class_Room.Q4")), FolderItem(received)), QString());
    EXPECT_EQ(qortest::readAll(received + QStringLiteral("A1.stu")), report);
}

// Student files taken back from the Trash (with trash-cli's own trash-restore) are offered
// back into the class list when the class is opened, in one question naming each: No leaves
// the list and asks again at the next opening, Yes lists them as the newest backup listed them
// (or, with no backup of them, by the report's name). Hidden files, folders and links named
// like report files are no students.
TEST_F(FrmSR1Test, StudentFilesBackFromTheTrashAreOfferedBackIntoTheClassList)
{
    // The fields run from the ID through surname, first name and the name used, to grade and
    // comment base. Ann Lee is known as Annie, and the question further down has to use that name.
    const QByteArray ann = "\"A1\",\"Lee\",\"Ann\",\"Annie\",\"F\",\"4\",\"P1\",\"Base\"\r";
    const QByteArray bo = "\"B2\",\"Chan\",\"Bo\",\"Bo\",\"M\",\"4\",\"P2\",\"Base\"\r";
    const QByteArray cy = "\"C3\",\"Moe\",\"Cy\",\"Cy\",\"M\",\"5\",\"P3\",\"Base\"\r";
    writeClass(QStringLiteral("Room"), "\"Quorlane\"\r3\r" + ann + bo + cy);
    for (const char* file : {"A1.stu", "B2.stu", "C3.stu"})
        sandbox.write(QStringLiteral("Classes/Room/") + QLatin1String(file), "\"Someone\"\r1\r");
    writeClass(QStringLiteral("Other"));
    qormod::BackupsEnabled = true;
    open();
    clickRow(QStringLiteral("Room"));
    clickRow(QStringLiteral("Other")); // the backup lists all three
    backupsMade();

    // Ann and Cy deleted as the program deletes a student: out of the list, the file in the Trash.
    writeClass(QStringLiteral("Room"), "\"Quorlane\"\r1\r" + bo);
    const QString room = qormod::ClassPath + QStringLiteral("/Room/");
    // Runs a program with the given input and fails the test unless it ends with code 0. Closing
    // the write channel matters: the program sees the end of its input and does not wait for more.
    const auto trashCli = [](const QString& program, const QStringList& arguments, const QByteArray& input) {
        QProcess run;
        run.start(program, arguments);
        run.write(input);
        run.closeWriteChannel();
        ASSERT_TRUE(run.waitForFinished(qortest::kPatienceMs) && run.exitCode() == 0)
            << program.toStdString() << ": " << run.readAllStandardError().toStdString();
    };
    trashCli(QStringLiteral("trash-put"), {room + QStringLiteral("A1.stu"), room + QStringLiteral("C3.stu")}, {});
    ASSERT_FALSE(QFile::exists(room + QStringLiteral("A1.stu")));
    // trash-restore lists what it found for the path and asks for a number; "0" picks the first.
    // The files are brought back one at a time so that each listing has a single entry to pick.
    for (const char* file : {"A1.stu", "C3.stu"})
        trashCli(QStringLiteral("trash-restore"), {room + QLatin1String(file)}, "0\n");
    ASSERT_TRUE(QFile::exists(room + QStringLiteral("A1.stu")));
    // One no backup knows, and what is no student.
    sandbox.write(QStringLiteral("Classes/Room/D4.stu"), "\"Dee Ray\"\r1\r");
    // This file, the unfinished save after it, the folder E5.stu and the link F6.stu are traps:
    // they have the look of report files but must not be named in the question.
    sandbox.write(QStringLiteral("Classes/Room/._D4.stu"), "resource fork");
    sandbox.write(QStringLiteral("Classes/Room/.qorsave-B2.stu-k3j9"), "half a report");
    QDir().mkpath(room + QStringLiteral("E5.stu"));
    ASSERT_TRUE(QFile::link(room + QStringLiteral("B2.stu"), room + QStringLiteral("F6.stu")));

    const QString question = QStringLiteral(
        "The student files of these students are in the class folder, but the class list does not list them (as "
        "when deleted student files are taken back from the Trash):\n\nAnnie Lee (A1.stu)\nCy Moe (C3.stu)\n"
        "Dee Ray (D4.stu)\n\nAdd these students to the class list?");
    script.expectMessageDialog(question, Button::Cancel);
    clickRow(QStringLiteral("Room"));
    ASSERT_TRUE(script.lastMessageDialog().has_value());
    EXPECT_EQ(script.lastMessageDialog()->cancelCaption, QStringLiteral("No"));
    EXPECT_EQ(qormod::StudentCount, 1);
    // No leaves the class list exactly as it was, so the three students are still missing from it
    // and the question is due again at the next opening.
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Room/CList.txt")), "\"Quorlane\"\r1\r" + bo);

    // The link F6.stu stays in the class folder for the rest of the test, so whenever Room is left
    // and backed up afresh this message comes as well.
    const QString linkLeftOut = QStringLiteral("These items of the class folder were not backed up, each for the reason "
                                               "given; the rest is backed up:\n\nF6.stu (a link)");
    script.expectMsgBox(linkLeftOut);
    clickRow(QStringLiteral("Other"));
    script.expectMessageDialog(question, Button::Action);
    clickRow(QStringLiteral("Room"));
    EXPECT_EQ(qormod::StudentCount, 4);
    EXPECT_EQ(w->lstFiles->count(), 4);
    // Bo keeps his place, then Ann and Cy come back with the full records held in the backup. D4
    // is in no backup, so his record is built from the name in his report: "Dee Ray" gives the
    // surname Ray and Dee for both other names, with sex, grade and the seventh field empty.
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Room/CList.txt")),
              "\"Quorlane\"\r4\r" + bo + ann + cy + "\"D4\",\"Ray\",\"Dee\",\"Dee\",\"\",\"\",\"\",\"Base\"\r");

    // Listed again, nothing is asked.
    script.expectMsgBox(linkLeftOut);
    clickRow(QStringLiteral("Other"));
    clickRow(QStringLiteral("Room"));
    EXPECT_TRUE(script.done());

    // One student is asked about by name.
    writeClass(QStringLiteral("Room"), "\"Quorlane\"\r3\r" + bo + ann + cy);
    script.expectMsgBox(linkLeftOut);
    clickRow(QStringLiteral("Other"));
    // With one student missing the wording changes to the singular and puts the name into the
    // sentence itself. Dee is the one, because the list written just above has the other three.
    script.expectMessageDialog(QStringLiteral("The student file of Dee Ray (D4.stu) is in the class folder, but the class "
                                              "list does not list this student (as when a deleted student file is taken "
                                              "back from the Trash).\n\nAdd this student to the class list?"),
                               Button::Cancel);
    clickRow(QStringLiteral("Room"));
    EXPECT_EQ(qormod::StudentCount, 3);
    EXPECT_TRUE(script.done());
}

// Many such students are named up to a dozen lines, so the question and its buttons fit the
// screen; Yes takes back every one of them.
TEST_F(FrmSR1Test, ManyStudentFilesBackAreAskedAboutInAQuestionThatFits)
{
    writeClass(QStringLiteral("Room"), "\"Quorlane\"\r0\r");
    QStringList named;
    // Thirty students, with the IDs S10 to S39. Two digits throughout keep the order of the names
    // the same as that of the numbers, so the expected lines can be built in this loop.
    for (int i = 10; i < 40; ++i) {
        const QString id = QString::number(i);
        sandbox.write(QStringLiteral("Classes/Room/S%1.stu").arg(id), "\"Pat No" + id.toLatin1() + "\"\r1\r");
        // The first eleven, S10 to S20, are named. The remaining 30 - 11 = 19 are counted in the
        // line "and 19 more", which makes twelve lines together.
        if (named.size() < 11)
            named << QStringLiteral("Pat No%1 (S%1.stu)").arg(id);
    }
    open();
    script.expectMessageDialog(QStringLiteral("The student files of these students are in the class folder, but the class "
                                              "list does not list them (as when deleted student files are taken back "
                                              "from the Trash):\n\n") +
                                   named.join(QLatin1Char('\n')) +
                                   QStringLiteral("\nand 19 more\n\nAdd these students to the class list?"),
                               Button::Action);
    clickRow(QStringLiteral("Room"));
    EXPECT_EQ(qormod::StudentCount, 30);
    EXPECT_TRUE(script.done());
}

// A class list that cannot take the student back (no room for it) is told, the list stays
// as it was, and the class opens all the same.
TEST_F(FrmSR1Test, AStudentThatCannotBeListedAgainIsToldAndTheClassOpens)
{
    const QByteArray list = "\"Quorlane\"\r1\r\"B2\",\"Chan\",\"Bo\",\"Bo\",\"M\",\"4\",\"P2\",\"Base\"\r";
    writeClass(QStringLiteral("Room"), list);
    sandbox.write(QStringLiteral("Classes/Room/B2.stu"), "\"Bo Chan\"\r1\r");
    sandbox.write(QStringLiteral("Classes/Room/A1.stu"), "\"Ann Lee\"\r1\r");
    // The settings and the heading are written beforehand, so that opening the class under the
    // limit has no need to create them.
    writeCustom(QStringLiteral("Room"), [] {});
    sandbox.write(QStringLiteral("Classes/Room/Heading.txt"), "Heading");
    open();
    script.expectMessageDialog(QStringLiteral("The student file of Ann Lee (A1.stu)"), Button::Action, true);
    script.expectMsgBox(QStringLiteral("Unknown error: Quorlane - Student Reports: OfferStrayStudents\n\nCannot write "),
                        true);
    // The class goes on opening: its report settings are read (and, as the disk is full, not saved).
    script.expectMsgBox(QStringLiteral("Unknown error: QorMod: ReportIniSaveItems"), true);
    {
        // From here to the closing brace the process cannot write a file past 16 bytes, which
        // stands in for a full disk. The word Quorlane in quotes, the count and their two carriage
        // returns already take 13, so a list with any student in it does not fit.
        const qortest::ProcessLimit full(RLIMIT_FSIZE, 16);
        clickRow(QStringLiteral("Room"));
    }
    EXPECT_TRUE(script.done());
    // Compared with the bytes written at the start: a save that fails half-way must not leave a
    // shortened class list behind.
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Room/CList.txt")), list);
    EXPECT_EQ(qormod::StudentCount, 1);
    EXPECT_EQ(w->lstFiles->count(), 1);
}

// Entering a Fenmark primary class shows the PSR notice, every time, until the program
// folder holds PSRwarning.txt; no other class shows it.
TEST_F(FrmSR1Test, AFenmarkPrimaryClassShowsThePSRNoticeUntilItsMarkerExists)
{
    // The first two rows show that letter case does not matter for the district or the format, the
    // third that the marker silences the notice. The last two change the format and then the
    // district, so each condition is seen to count on its own.
    const struct {
        const char* district;
        const char* format;
        bool marker;
        bool shown;
    } cases[] = {
        {"fenmark", "Primary", false, true},
        {"FENMARK", "primary", false, true},
        {"fenmark", "Primary", true, false},
        {"fenmark", "Intermediate", false, false},
        {"westhaven", "Primary", false, false},
    };
    // A second class to go to between entries. Its format is not Primary, so entering it raises no
    // notice in any of the cases.
    writeClass(QStringLiteral("Other"));
    writeCustom(QStringLiteral("Other"), [] { qormod::CustomDefault = QStringLiteral("Intermediate"); });
    writeClass(QStringLiteral("Room"));
    for (const auto& c : cases) {
        const std::string label = std::string(c.district) + " " + c.format + (c.marker ? " marked" : "");
        writeCustom(QStringLiteral("Room"), [&c] { qormod::CustomDefault = QString::fromLatin1(c.format); });
        qormod::District = QString::fromLatin1(c.district);
        // The sandbox lasts for the whole loop, so the marker has to be removed where a case does
        // not want it as well as written where it does.
        if (c.marker)
            sandbox.write(QStringLiteral("PSRwarning.txt"), frmFenmarkPSRWarning::MarkerLine().toUtf8());
        else
            QFile::remove(sandbox.programPath() + QStringLiteral("/PSRwarning.txt"));
        open();
        // Each entry, not only the first, while there is no marker.
        for (int entry = 0; entry < 2; ++entry) {
            int shown = 0;
            if (c.shown)
                script.onModal<frmFenmarkPSRWarning>([&shown](frmFenmarkPSRWarning& d) {
                    ++shown;
                    d.cmdContinue->click();
                });
            clickRow(QStringLiteral("Room"));
            EXPECT_EQ(qormod::QorClass, QStringLiteral("Room")) << label;
            // Counted in the handler, so a notice that should not have come and one that was left
            // out are told apart, and the label names the case in the output.
            EXPECT_EQ(shown, c.shown ? 1 : 0) << label << ", entry " << entry;
            EXPECT_TRUE(script.done()) << label;
            clickRow(QStringLiteral("Other"));
        }
        // Pressing Continue must not write the marker by itself; the file is there after the two
        // entries just when the case put it there.
        EXPECT_EQ(sandbox.exists(QStringLiteral("PSRwarning.txt")), c.marker) << label;
        // The next case needs a window opened under its own district, so this one is destroyed and
        // w cleared before open() is called again.
        delete w;
        w = nullptr;
    }
}

TEST_F(FrmSR1Test, Screenshot)
{
    sandbox.write(QStringLiteral("Classes/Room 1/CList.txt"), qortest::fixture(QStringLiteral("classfolder/CList.txt")));
    writeClass(QStringLiteral("Room 2"));
    qormod::District = QStringLiteral("fenmark");
    open();
    clickRow(QStringLiteral("Room 1"));
    const QImage shot = w->grab().toImage();
    EXPECT_EQ(shot.width(), 733);
    // The picture is saved just when this variable names a folder. In an ordinary run the test
    // draws the window with a class entered and checks the width of the picture.
    const QByteArray out = qgetenv("QOR_SCREENSHOT_DIR");
    if (!out.isEmpty())
        shot.save(QString::fromLocal8Bit(out) + QStringLiteral("/frmSR1.png"));
}

} // namespace

namespace {

TEST_F(FrmSR1Test, ReopensOnTheClassReadLastWithoutAskingItsPassword)
{
    sandbox.write(QStringLiteral("Classes/Locked/CList.txt"), qortest::fixture(QStringLiteral("classfolder/CList.txt")));
    writeCustom(QStringLiteral("Locked"), [] {
        qormod::Custom = true;
        qormod::ClassPW = qormod::HashPassword(QStringLiteral("Class7"));
    });
    qormod::DefaultClass = QStringLiteral("Locked");
    qormod::Custom = true;
    // The display setting of the profile decides which sort option is ticked at the start:
    // Firstname ticks OptFlip(1) and leaves OptFlip(0), the surnames, unticked.
    qormod::QorProfile->ClassListDisplay = QStringLiteral("Firstname");
    // No password window is queued, although the class has a password. DefaultClass names it, and
    // on that path the window enters it without asking.
    open();
    EXPECT_EQ(qormod::QorClass, QStringLiteral("Locked"));
    EXPECT_EQ(w->lstFiles->count(), 3);
    EXPECT_TRUE(w->chkCustom->isChecked());
    EXPECT_EQ(w->cmdHeaderEdit->text(), QStringLiteral("Edit Custom Report Data"));
    EXPECT_TRUE(w->OptFlip(1)->isChecked());
    EXPECT_FALSE(w->OptFlip(0)->isChecked());
    // Reading the settings back from the window's own program change wrote nothing.
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/Locked/Grades.rec")));
}

TEST_F(FrmSR1Test, ResizingKeepsTheAnchors)
{
    open();
    const QRect list = w->lstFolders->geometry();
    const QRect exit = w->cmdExit->geometry();
    const QRect files = w->lstFiles->geometry();
    const QRect browse = w->cmdSelectPath1->geometry();
    w->resize(w->width() + 100, w->height() + 50);
    QCoreApplication::processEvents();
    // adjusted() moves the edges one by one, in the order left, top, right, bottom. With the
    // window 100 wider and 50 higher the folder list grows downward by 50, the exit button moves
    // down by 50, the student list grows both ways and the browse button stays where it was.
    EXPECT_EQ(w->lstFolders->geometry(), list.adjusted(0, 0, 0, 50));
    EXPECT_EQ(w->cmdExit->geometry(), exit.translated(0, 50));
    EXPECT_EQ(w->lstFiles->geometry(), files.adjusted(0, 0, 100, 50));
    EXPECT_EQ(w->cmdSelectPath1->geometry(), browse);
}

TEST_F(FrmSR1Test, ShrunkAsFarAsItGoesNoButtonLiesOnAnother)
{
    open();
    const QSize design = w->size();
    QWidget* areas[] = {w->centralWidget(), w->fraStudentFiles};
    for (QWidget* area : areas) {
        // Each area is tested from the design size, because the pass before has left the window
        // shrunk.
        w->resize(design);
        QCoreApplication::processEvents();
        EXPECT_GT(qortest::ExpectUsableWhenShrunk(w, area), 3);
    }
}

TEST_F(FrmSR1Test, EscapeLeavesForTheStartWindow)
{
    writeClass(QStringLiteral("Room"));
    frmstart* start = startWindowBehind();
    const QString classPath = qormod::ClassPath;
    // A fresh profile, so the window starts with default settings. The assertion after opening
    // makes sure that ClassPath still leads to the folder where Room was written.
    qormod::QorProfile = qormod::New<profile>();
    open();
    ASSERT_EQ(qormod::ClassPath, classPath);
    clickRow(QStringLiteral("Room"));
    qormod::Passed = 2;
    // A QPointer becomes null when its object is destroyed. It can be asked after the window is
    // gone, which a plain pointer such as w cannot.
    QPointer<frmSR1> guard(w);
    // Keys that must not close the window. Return and Enter are among them because a dialog
    // commonly takes them for its default button.
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Return, Qt::Key_Enter}) {
        qortest::PressInWindow(w, key);
        EXPECT_TRUE(w->isVisible()) << qortest::KeyName(key);
    }
    qortest::PressInWindow(w, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Passed was set to 2 above, as after an accepted class password. Leaving must bring it down
    // to 1, so that the class is not still taken as unlocked.
    EXPECT_EQ(qormod::Passed, 1);
    EXPECT_TRUE(guard.isNull());
    EXPECT_FALSE(frmSR1::exists());
    EXPECT_TRUE(start->isVisible());
    // Escape has destroyed the window, so w is cleared, and the start window, which the test holds
    // itself, is deleted last.
    w = nullptr;
    delete start;
}

} // namespace

// What a backup made beside the window comes to waits while the teacher types into a field,
// whatever window it is in: the keys stay with the field, and the message comes once she has
// left it.
TEST_F(FrmSR1Test, ABackupsMessageWaitsWhileTheTeacherTypesIntoAField)
{
    writeClass(QStringLiteral("Alpha"));
    writeClass(QStringLiteral("Beta"));
    sandbox.write(QStringLiteral("Elsewhere/notes.txt"), "notes");
    // The link cannot go into the archive, so the backup of Alpha is certain to end with something
    // to tell the teacher.
    ASSERT_TRUE(QFile::link(sandbox.programPath() + QStringLiteral("/Elsewhere"),
                            qormod::ClassPath + QStringLiteral("/Alpha/Shared")));
    qormod::BackupsEnabled = true;
    open();
    clickRow(QStringLiteral("Alpha"));
    // Holds the backup back until the focus is in a field. Otherwise it could finish, and its
    // message come up, before there was any typing to interrupt.
    BackupsHeld held;
    clickRow(QStringLiteral("Beta"));
    ASSERT_TRUE(held.cameToHold());

    // A window with no tie to the class folder window. The rule has to hold for the focus anywhere
    // in the program and not just in frmSR1.
    QWidget elsewhere;
    auto* field = new QLineEdit(&elsewhere);
    auto* button = new QPushButton(QStringLiteral("Done"), &elsewhere);
    button->move(0, 40);
    elsewhere.show();
    elsewhere.activateWindow();
    // The field takes the focus when its window is active, and activation comes from the window
    // system with some delay, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    held.release();
    // The backup is finished after this line, so the empty list of messages below means that the
    // message is being held back and not that it is still to be made.
    backupsMade();
    EXPECT_TRUE(script.messages().isEmpty()) << "opened over the teacher's typing";
    // Types into whatever has the focus instead of naming the field: if something had taken the
    // focus, the letters would go there and the check on the field's text would fail.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Term"));
    EXPECT_EQ(field->text(), QStringLiteral("Term"));

    // Queued after the check that nothing has been shown, and before the focus moves, since the
    // message may come up as soon as it does.
    script.expectMsgBox(QStringLiteral("These items of the class folder were not backed up, each for the reason given; "
                                       "the rest is backed up:\n\nShared (a link)"));
    // A button takes no typing, so moving the focus to it counts as having left the field. The
    // message is not raised inside this call, which is why the next line waits for it.
    button->setFocus();
    EXPECT_TRUE(qortest::WaitUntil([&] { return script.done(); }));
}
