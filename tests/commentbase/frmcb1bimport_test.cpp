/*
 * Drives the window frmCB1BImport through picking a class list, importing a comment base or
 * overview folder, and deleting class lists. The window talks to its caller through globals:
 * qormod::anon selects deletion when set to 3 beforehand and carries an outcome number after a
 * pick or an exit, while qormod::anons carries the chosen path or name. Answers to folder pickers,
 * message boxes and nested windows are queued on the script before the click or row change that
 * raises them, because that call does not return until the dialog is answered. The tests then
 * compare the captions, the globals and the files left on a temporary disk tree.
 */
#include "cb_import_fixture.h"
#include "commentbase/frmcb1.h"
#include "commentbase/frmcb1bimport.h"
#include "commentbase/frmconfl.h"
#include "clistpicker_fixture.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using qortest::Entries;
using qortest::Pick;

namespace {

// The plain path: the program folder's row is current at opening, a row of the list is picked and
// OK hands the file over through the globals.
TEST_F(ClassListPicker, NewStudentsPickAClassListOfTheProgramFolder)
{
    frmCB1BImport* w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Adding new student files to class folder"));
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("New Student Files\nfrom Class List file"));
    EXPECT_EQ(w->lblCB->text(), QStringLiteral("Select the Class List file to use."));
    EXPECT_EQ(w->lblList->text(), QStringLiteral("2. Select Class List file:"));
    EXPECT_TRUE(w->popPath->isVisible());
    // One row for the program folder and one for each of the two volumes the fixture sets up.
    EXPECT_EQ(w->popPath->count(), 3);
    EXPECT_EQ(w->popPath->currentIndex(), 0);
    // Rows show file names without their extension, whether it is written .txt or .TXT.
    // Hidden.txt, which the deletion tests find in this same folder, must not be listed.
    EXPECT_EQ(rows(w->lstCB), (QStringList{QStringLiteral("6B"), QStringLiteral("Room9")}));
    EXPECT_FALSE(w->cmdOK->isEnabled());
    EXPECT_EQ(w->cmdOK->geometry(), QRect(48, 332, 500, 26));
    // Qt ignores click() on a disabled button, so the window must still be open afterwards.
    w->cmdOK->click(); // nothing picked yet
    EXPECT_TRUE(w->isVisible());
    w->lstCB->setCurrentRow(1);
    EXPECT_EQ(w->cmdOK->text(), QStringLiteral("Use Class List: Room9"));
    w->cmdOK->click();
    EXPECT_FALSE(w->isVisible());
    // The result is the full path with the extension as it is on disk, Room9.TXT, so it cannot be
    // built from the row text alone.
    EXPECT_EQ(qormod::anons, sandbox.programPath() + QStringLiteral("/CList/Room9.TXT"));
    // A pick from the program folder's row leaves 2 here; the pick from the first volume's row in
    // the next test leaves 3.
    EXPECT_EQ(qormod::anon, 2);
}

TEST_F(ClassListPicker, AVolumeWithoutClassListsAndExit)
{
    frmCB1BImport* w = open();
    w->popPath->setCurrentIndex(2); // no Quorlane4 there
    // The two placeholder rows are one sentence split over two lines. They are not files, so the
    // list is disabled to keep them from being picked.
    EXPECT_EQ(rows(w->lstCB), (QStringList{QStringLiteral("No Class Lists"), QStringLiteral("on this drive")}));
    EXPECT_FALSE(w->lstCB->isEnabled());
    EXPECT_EQ(w->cmdOK->text(), QStringLiteral("Use Class List: "));
    // Choosing a volume without Quorlane4 must not record it as the volume last used; the next
    // row, which has that folder, does get recorded even though it has no class lists.
    EXPECT_TRUE(qormod::Floppy.isEmpty());
    w->popPath->setCurrentIndex(1); // Quorlane4 without a class list folder
    EXPECT_EQ(qormod::Floppy, volumes[0] + QStringLiteral("/"));
    EXPECT_FALSE(w->lstCB->isEnabled());
    sandbox.write(QStringLiteral("../Volumes/USB/Quorlane4/CList/Away.txt"), "\"Quorlane\"\r0\r");
    // Setting a combo box to the index it already has emits no change signal, so the test leaves
    // row 1 and comes back to have the new file read.
    w->popPath->setCurrentIndex(0);
    w->popPath->setCurrentIndex(1);
    EXPECT_EQ(rows(w->lstCB), QStringList{QStringLiteral("Away")});
    w->lstCB->setCurrentRow(0);
    w->cmdOK->click();
    EXPECT_EQ(qormod::anon, 3);

    w = open();
    // A value is planted so that the check for an empty string below proves that leaving the
    // window clears it, and not just that it was empty before.
    qormod::anons = QStringLiteral("left over");
    // Character 27 is Escape, handed straight to the key handler; it must close the window like an
    // exit, with 0 and an empty path as the result.
    w->Event_KeyDown(QString(QChar(27)));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(qormod::anon, 0);
    EXPECT_TRUE(qormod::anons.isEmpty());
}

TEST_F(ClassListPicker, SelectSourceAndTheVolumeWatch)
{
    const QString source = sandbox.programPath() + QStringLiteral("/../Elsewhere");
    // The folder is spelled clist here and CList elsewhere. Its file must still be listed, so the
    // search below a chosen folder may not depend on case.
    sandbox.write(QStringLiteral("../Elsewhere/clist/Far.txt"), "\"Quorlane\"\r0\r");
    frmCB1BImport* w = open();
    script.answerSelectFolder(platform::FolderItem(QDir::cleanPath(source)));
    // A row of the program folder is picked first so that there is an old pick for the change of
    // source to drop.
    w->lstCB->setCurrentRow(1);
    EXPECT_EQ(w->cmdOK->text(), QStringLiteral("Use Class List: Room9"));
    w->cmdGetFolder->click();
    EXPECT_EQ(rows(w->lstCB), QStringList{QStringLiteral("Far")});
    // The earlier pick is gone with its source: the button waits for a row of the new one.
    EXPECT_EQ(w->cmdOK->text(), QStringLiteral("Use Class List: "));
    EXPECT_FALSE(w->cmdOK->isEnabled());
    w->lstCB->setCurrentRow(0);
    EXPECT_EQ(w->cmdOK->text(), QStringLiteral("Use Class List: Far"));
    EXPECT_TRUE(w->cmdOK->isEnabled());
    // An empty FolderItem is the answer of a cancelled folder picker; the list and its source must
    // survive it.
    script.answerSelectFolder(platform::FolderItem());
    w->cmdGetFolder->click(); // cancelled: nothing changes
    EXPECT_EQ(rows(w->lstCB), QStringList{QStringLiteral("Far")});
    // A volume comes: the rows are made again and the program folder is listed.
    sandbox.setVolumes({QStringLiteral("USB"), QStringLiteral("Empty"), QStringLiteral("New")});
    // The timer's handler is called by hand, so the test does not depend on real time. Three
    // volumes and the program folder make the four rows expected below.
    w->Timer1_Action();
    EXPECT_EQ(w->popPath->count(), 4);
    EXPECT_EQ(qormod::numvolumes, 3);
    // The list goes back to the program folder's files; Far, from the folder picked by hand, is
    // gone because the remade rows do not include that folder.
    EXPECT_EQ(rows(w->lstCB), (QStringList{QStringLiteral("6B"), QStringLiteral("Room9")}));
}

TEST_F(ClassListPicker, TheCurrentClassListFolderIsChosenAtOpening)
{
    // The path is in capitals and ends in a slash, unlike the row's text. Row 1 must be found all
    // the same, otherwise a stored path in another spelling would open the window on the wrong
    // folder.
    qormod::CListPath = volumes[0].toUpper() + QStringLiteral("/QUORLANE4/CLIST/");
    frmCB1BImport* w = open();
    EXPECT_EQ(w->popPath->currentIndex(), 1);
    // The volume starts without this folder, which the placeholder check in the earlier test
    // relies on, so it has to have been made by the time the window is open.
    EXPECT_TRUE(QDir(volumes[0] + QStringLiteral("/Quorlane4/CList")).exists());
    EXPECT_TRUE(w->lstCB->isEnabled()); // no placeholder rows at opening
    EXPECT_EQ(w->lstCB->count(), 0);
}

// With the teacher's data folder outside the program folder (a system install), its class lists
// are the first row and the one the window opens on; the program folder's and the volumes' rows
// follow as before, and coming back to the first row leaves the volume last used as it was.
TEST_F(ClassListPicker, TheTeachersOwnClassListsComeFirst)
{
    const QString home = QDir::cleanPath(sandbox.programPath() + QStringLiteral("/../Home/Quorlane4"));
    // The folder lies outside both the program folder and the volumes, so no ordinary row matches
    // CListPath and a row of its own has to be added in front.
    qortest::writeFile(home + QStringLiteral("/CList/Mine.txt"), "\"Quorlane\"\r0\r");
    qormod::CListPath = home + QStringLiteral("/CList");
    frmCB1BImport* w = open();
    QStringList paths;
    for (int i = 0; i < w->popPath->count(); ++i)
        paths << w->popPath->itemText(i);
    EXPECT_EQ(paths, (QStringList{home + QStringLiteral("/CList"), sandbox.programPath() + QStringLiteral("/CList"),
                                                      volumes[0] + QStringLiteral("/Quorlane4/CList"),
                                                      volumes[1] + QStringLiteral("/Quorlane4/CList")}));
    EXPECT_EQ(w->popPath->currentIndex(), 0);
    EXPECT_EQ(rows(w->lstCB), QStringList{QStringLiteral("Mine")});

    // Real key presses are used from here on, so the test covers what a user stepping through the
    // rows with the keyboard sets off. It goes from row 0 to 1, then 2, then back to 0.
    w->popPath->setFocus();
    QTest::keyClick(w->popPath, Qt::Key_Down); // the program folder's
    EXPECT_EQ(rows(w->lstCB), (QStringList{QStringLiteral("6B"), QStringLiteral("Room9")}));
    QTest::keyClick(w->popPath, Qt::Key_Down); // a volume's
    EXPECT_EQ(qormod::Floppy, volumes[0] + QStringLiteral("/"));
    // Cleared by hand so that a write on the way back to the first row would show; the volume's
    // own row has just set it.
    qormod::Floppy.clear();
    QTest::keyClick(w->popPath, Qt::Key_Home);
    EXPECT_EQ(w->popPath->currentIndex(), 0);
    EXPECT_TRUE(qormod::Floppy.isEmpty());
    // A volume comes: the rows are made again, and the first is chosen.
    sandbox.setVolumes({QStringLiteral("USB"), QStringLiteral("Empty"), QStringLiteral("New")});
    w->Timer1_Action();
    // The teacher's folder, the program folder and three volumes: 1 + 1 + 3 = 5.
    EXPECT_EQ(w->popPath->count(), 5);
    EXPECT_EQ(w->popPath->currentIndex(), 0);
    qortest::Pick(w->lstCB, QStringLiteral("Mine"));
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(qormod::anons, home + QStringLiteral("/CList/Mine.txt"));
}

// ---- Comment base and overview import, from a data tree on a second volume

using Button = platform::MessageDialog::Button;

TEST_F(ImportTest, ACommentBaseUnderANewNameAfterTwoClashes)
{
    // This is a plain file and not a folder, and it differs in case from the name typed later.
    // Both still count as a clash, since a folder of that name could not be made beside it on
    // every file system.
    sb.write(QStringLiteral("Comments/Notes"), "a file of that name");
    script.expectMsgBox(kSelectSource);
    // The handler is registered before the import button is clicked: the click opens the window
    // modally, and the handler runs inside that call. Without it nothing would close the window.
    script.onModal<frmCB1BImport>([this](frmCB1BImport& d) {
        EXPECT_EQ(d.lblCB->text(), kSelectSource);
        EXPECT_FALSE(d.cmdOK->isEnabled());
        EXPECT_FALSE(d.popPath->isVisible());
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Import Comment Base")) << "named before a source is chosen";
        Choose(d, source);
        EXPECT_EQ(d.cmdOK->text(), QStringLiteral("Import"));
        EXPECT_FALSE(d.cmdOK->isEnabled()); // nothing picked yet
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Import Comment Base"));
        EXPECT_EQ(d.lblCB->text(), QStringLiteral("Select the Comment Base to import."));
        EXPECT_EQ(rows(d.lstCB), QStringList{QStringLiteral("Grade 4")});
        // Both answers are queued before the pick, because picking a row is what checks the name.
        // Grade 4 is taken, so notes is tried; notes is taken too, so Grade 4 Copy is tried, and
        // that one is free. The first argument is 2 for comment bases and 1 for overview folders
        // throughout these tests.
        Conflict(2, QStringLiteral("Grade 4"), NewName(QStringLiteral("notes")));
        Conflict(2, QStringLiteral("notes"), NewName(QStringLiteral("Grade 4 Copy")));
        Pick(d.lstCB, QStringLiteral("Grade 4"));
        EXPECT_EQ(d.cmdOK->text(), QStringLiteral("Confirm to Import Grade 4 as Grade 4 Copy"));
        d.cmdOK->click();
        EXPECT_FALSE(d.isVisible());
    });
    frmCB1* manager = frmCB1::instance();
    manager->show();
    manager->cmdImport->click();
    EXPECT_TRUE(script.done());
    // The index and the topic files it names; the local base of the old name is untouched.
    EXPECT_EQ(Entries(Local(QStringLiteral("Comments/Grade 4 Copy"))),
              (QStringList{"1.txt", "2.txt", "7.txt", "Topics.txt"}));
    // The index is copied byte for byte; taking the base under another name does not rewrite it.
    EXPECT_EQ(qortest::readAll(Local(QStringLiteral("Comments/Grade 4 Copy/Topics.txt"))),
              qortest::fixture(QStringLiteral("commentbase/Grade 4/Topics.txt")));
    EXPECT_TRUE(QFileInfo::exists(Local(QStringLiteral("Comments/Grade 4/old.txt"))));
    // The import also loads the topics into the globals. Stopic counts from 1, so with three
    // topics the last one is Stopic(3).
    EXPECT_EQ(qormod::TopicCount, 3);
    EXPECT_EQ(qormod::Stopic(3), QStringLiteral("Work Habits"));
}

TEST_F(ImportTest, OverwriteReplacesTheLocalBaseWholeAndCancelImportsNothing)
{
    Run(0, [this](frmCB1BImport& d) {
        Choose(d, source);
        // A name is typed before Overwrite is pressed. It must have no effect, which the folder
        // list below confirms by holding Grade 4 and Other and nothing called ignored.
        Conflict(2, QStringLiteral("Grade 4"), [](frmConfl& c) {
            QTest::keyClicks(c.txtName, QStringLiteral("ignored"));
            c.cmdOverwrite->click();
        });
        Pick(d.lstCB, QStringLiteral("Grade 4"));
        EXPECT_EQ(d.cmdOK->text(), QStringLiteral("Confirm to overwrite Grade 4"));
        script.expectMsgBox(QStringLiteral("The comment base Grade 4 was replaced by the one imported. The old comment "
                                           "base was moved to the Trash."));
        d.cmdOK->click();
    });
    EXPECT_EQ(Entries(Local(QStringLiteral("Comments/Grade 4"))), (QStringList{"1.txt", "2.txt", "7.txt", "Topics.txt"}));
    EXPECT_EQ(Entries(Local(QStringLiteral("Comments"))), (QStringList{"Grade 4", "Other"}));
    // The base replaced is in the Trash, with the file only it had.
    EXPECT_EQ(sb.trashed(), QStringList{"Grade 4 from Comments/Grade 4"});
    // old.txt exists in the local base and not in the imported one, so finding it here shows that
    // the whole folder was moved before the new one took its place, not merged with it.
    EXPECT_EQ(sb.read(QStringLiteral("../share/Trash/files/Grade 4/old.txt")), QByteArray("only the local copy has it"));

    Run(0, [this](frmCB1BImport& d) {
        Choose(d, source);
        // Cancelling the name clash also closes the import window itself, so no click on Exit or
        // OK follows the pick. The result is then 5 with an empty name.
        Conflict(2, QStringLiteral("Grade 4"), [](frmConfl& c) { c.cmdCancel->click(); });
        Pick(d.lstCB, QStringLiteral("Grade 4"));
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(qormod::anon, 5);
    EXPECT_TRUE(qormod::anons.isEmpty());
    EXPECT_EQ(Entries(Local(QStringLiteral("Comments"))), (QStringList{"Grade 4", "Other"}));
}

TEST_F(ImportTest, RefusalsChangeNothing)
{
    sb.write(QStringLiteral("../Volumes/USB/Quorlane4/Comments/Other/Topics.txt"), "Quorlane 3.0\r1\r0\r");
    // This base has a topic file but no Topics.txt, which makes reading its index fail.
    sb.write(QStringLiteral("../Volumes/USB/Quorlane4/Comments/Empty/1.txt"), "no index");
    struct Case {
        const char* base;
        // When true, the program folder itself is chosen as the source, so the base to import and
        // the local base are the same folder.
        bool fromLocalTree;
        const char* message;
    };
    const Case cases[] = {
        {"Other", false, "This is not a Quorlane Version 3.0 file."},
        {"Empty", false, "Error reading Topics.txt file"},
        {"Grade 4", true, "You are attempting to import a folder into itself.  This is not allowed."},
    };
    for (const Case& c : cases) {
        Run(0, [&](frmCB1BImport& d) {
            Choose(d, c.fromLocalTree ? sb.programPath() : source);
            // A clash is queued just for bases that exist locally: Other and Grade 4 raise the
            // question, Empty does not and would leave an answer unused.
            if (QFileInfo::exists(Local(QStringLiteral("Comments/")) + QString::fromLatin1(c.base)))
                Conflict(2, QString::fromLatin1(c.base), [](frmConfl& confl) { confl.cmdOverwrite->click(); });
            Pick(d.lstCB, QString::fromLatin1(c.base));
            script.expectMsgBox(QString::fromLatin1(c.message));
            d.cmdOK->click();
            // A refusal leaves the window open for another choice, so the test has to leave
            // through Exit.
            EXPECT_TRUE(d.isVisible()) << c.base;
            d.cmdExit->click();
        });
        // Overwrite was already agreed to for two of the cases, yet the local base must be intact:
        // the checks have to come before the old folder is moved away.
        EXPECT_TRUE(QFileInfo::exists(Local(QStringLiteral("Comments/Grade 4/old.txt")))) << c.base;
        EXPECT_EQ(Entries(Local(QStringLiteral("Comments"))), (QStringList{"Grade 4", "Other"})) << c.base;
    }
    // A source without Comments is no source; OK before a pick does nothing.
    Run(0, [this](frmCB1BImport& d) {
        // This folder exists inside a valid source but has no Comments folder below it, so it is
        // turned down and OK stays disabled.
        script.answerSelectFolder(platform::FolderItem(source + QStringLiteral("/Overview")));
        script.expectMsgBox(QStringLiteral("Could not find a Quorlane Comment Base Folder.  Be sure to select a Quorlane folder."));
        d.cmdGetFolder->click();
        EXPECT_FALSE(d.cmdOK->isEnabled());
        Choose(d, source);
        d.cmdOK->click();
        EXPECT_TRUE(d.isVisible());
        d.cmdExit->click();
    });
    EXPECT_TRUE(qormod::anons.isEmpty());
}

// A base "Big" of as many topics as the parameter on the volume, imported as "Big Two" past a
// local "Big": thirty is the most a base takes whole, more are cut to thirty.
class TopicCountImport : public ImportTest, public ::testing::WithParamInterface<int> {};

TEST_P(TopicCountImport, ThirtyTopicsComeWholeAndMoreAreCutToThirty)
{
    const int count = GetParam();
    const bool cut = count > 30;
    // The index is text with each line ended by a carriage return: three header lines, the third
    // being the topic count, then four lines per topic (quoted name, number, report place and a
    // further value), and after all topics one flag line for each.
    QByteArray index = "Quorlane 2.0\r6\r" + QByteArray::number(count) + "\r";
    QByteArray flags;
    const QString base = QStringLiteral("../Volumes/USB/Quorlane4/Comments/Big/");
    // Places are 100 - 2 * i: topic 1 has 98, topic 30 has 40 and topic 31 has 38. Topic 31
    // therefore stands first in report order but last in the index, and it is the one dropped,
    // which shows that the cut goes by index order.
    for (int i = 1; i <= count; ++i) {
        // Report places run backwards and skip numbers: the first 30 get 1 to 30 in their order.
        index += "\"Topic " + QByteArray::number(i) + "\"\r" + QByteArray::number(i) + "\r" +
                 QByteArray::number(100 - 2 * i) + "\r1\r";
        // Odd topics get true and even ones false, so a flag that came apart from its topic during
        // the reordering would show up.
        flags += i % 2 ? "#TRUE#\r" : "#FALSE#\r";
        sb.write(base + QString::number(i) + QStringLiteral(".txt"), "comment");
    }
    sb.write(base + QStringLiteral("Topics.txt"), index + flags);
    // A local base of the same name forces the rename, which lets the checks at the end tell the
    // old name from the new one.
    sb.write(QStringLiteral("Comments/Big/Topics.txt"), "the local base of that name");
    Run(0, [&](frmCB1BImport& d) {
        Choose(d, source);
        Conflict(2, QStringLiteral("Big"), NewName(QStringLiteral("Big Two")));
        Pick(d.lstCB, QStringLiteral("Big"));
        EXPECT_EQ(d.cmdOK->text(), QStringLiteral("Confirm to Import Big as Big Two"));
        // The warning is expected for 31 topics and not for 30, so the limit itself must pass
        // without a message.
        if (cut)
            script.expectMsgBox(QStringLiteral("Warning: This comment base has ") + QString::number(count)
                                + QStringLiteral(" topics.  Only the first 30 will be imported."));
        d.cmdOK->click();
        EXPECT_FALSE(d.isVisible());
    });
    const QStringList files = Entries(Local(QStringLiteral("Comments/Big Two")));
    EXPECT_EQ(files.size(), 31); // 30 topic files and the index
    EXPECT_TRUE(files.contains(QStringLiteral("30.txt")));
    EXPECT_FALSE(files.contains(QStringLiteral("31.txt")));
    EXPECT_EQ(qormod::TopicCount, 30);
    const QByteArray copied = qortest::readAll(Local(QStringLiteral("Comments/Big Two/Topics.txt")));
    if (!cut) {
        // Taken whole: the index as it was, and the base is still known by its own name.
        EXPECT_EQ(copied, index + flags);
        EXPECT_EQ(qormod::Stopic(30), QStringLiteral("Topic 30"));
        EXPECT_EQ(qormod::CommentBase, QStringLiteral("Big"));
        return;
    }
    // The mid() and value() calls below return short or empty results past the end of the list, so
    // an index that came out too short fails the comparisons and does not crash the test.
    const QStringList lines = QString::fromLatin1(copied).split(QLatin1Char('\r'));
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"Quorlane 2.0", "6", "30"}));
    // Report order: topic 30 comes first, at place 1; its own flag (even: false) goes with it.
    EXPECT_EQ(lines.mid(3, 4), (QStringList{"\"Topic 30\"", "30", "1", "1"}));
    // Topic 1 had the highest place, 98, so it becomes the last of the thirty, at place 30. Its
    // four lines start at 3 + 29 * 4 = 119.
    EXPECT_EQ(lines.mid(3 + 29 * 4, 4), (QStringList{"\"Topic 1\"", "1", "30", "1"}));
    // The flags start after the three header lines and thirty topics of four lines, at 3 + 30 * 4
    // = 123. The first belongs to topic 30 and the last, at 152, to topic 1.
    EXPECT_EQ(lines.value(3 + 30 * 4), QStringLiteral("#FALSE#"));
    EXPECT_EQ(lines.value(3 + 30 * 4 + 29), QStringLiteral("#TRUE#"));
    // The index rewritten is the new base's.
    EXPECT_EQ(qormod::CommentBase, QStringLiteral("Big Two"));
}

// The largest count taken whole and the smallest one that is cut.
INSTANTIATE_TEST_SUITE_P(ThirtyAndOne, TopicCountImport, ::testing::Values(30, 31));

TEST_F(ImportTest, AnOverviewFolderWithEveryItem)
{
    Run(1, [this](frmCB1BImport& d) {
        Choose(d, source);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Import Overview Folder"));
        EXPECT_EQ(d.lblTitle->text(), QStringLiteral("Import an Overview folder"));
        Conflict(1, QStringLiteral("Spring"), NewName(QStringLiteral("Spring Two")));
        Pick(d.lstCB, QStringLiteral("Spring"));
        EXPECT_EQ(d.cmdOK->text(), QStringLiteral("Confirm to Import Spring as Spring Two"));
        d.cmdOK->click();
    });
    // For an overview import the result is the bare name it was imported under, not a path as it
    // is for a class list.
    EXPECT_EQ(qormod::anons, QStringLiteral("Spring Two"));
    EXPECT_EQ(Entries(Local(QStringLiteral("Overview/Spring Two"))),
              (QStringList{"1.sov", "Heading.sov", "OList.sov", "Report.sov"}));
    // The local Spring folder keeps its own content when the import goes to another name; the
    // second run below starts from this state.
    EXPECT_EQ(qortest::readAll(Local(QStringLiteral("Overview/Spring/OList.sov"))), "local");

    Run(1, [this](frmCB1BImport& d) {
        Choose(d, source);
        Conflict(1, QStringLiteral("Spring"), [](frmConfl& c) { c.cmdOverwrite->click(); });
        Pick(d.lstCB, QStringLiteral("Spring"));
        // This caption has a colon where the one for comment bases has none; both texts are
        // compared to the letter.
        EXPECT_EQ(d.cmdOK->text(), QStringLiteral("Confirm to overwrite: Spring"));
        script.expectMsgBox(QStringLiteral("The overview folder Spring was replaced by the one imported. The old overview "
                                           "folder was moved to the Trash."));
        d.cmdOK->click();
    });
    // The text changed from local to that of the source's file, so the folder was really replaced.
    // Spring Two from the first run must still stand beside it.
    EXPECT_EQ(qortest::readAll(Local(QStringLiteral("Overview/Spring/OList.sov"))), "OList.sov");
    EXPECT_EQ(Entries(Local(QStringLiteral("Overview"))), (QStringList{"Spring", "Spring Two"}));
}

// ---- Class list deletion

TEST_F(ClassListPicker, DeletingOneClassListOrAll)
{
    // The mode has to be set before the window is shown, and it is set again before each new
    // window in this test.
    qormod::anon = 3;
    frmCB1BImport* w = frmCB1BImport::instance();
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Delete a Class List File"));
    EXPECT_EQ(w->cmdOK->text(), QStringLiteral("Delete"));
    EXPECT_TRUE(w->cmdAll->isVisible());
    EXPECT_TRUE(w->popPath->isVisible());
    EXPECT_EQ(rows(w->lstCB), (QStringList{QStringLiteral("6B"), QStringLiteral("Room9")}));
    w->lstCB->setCurrentRow(1);
    EXPECT_EQ(w->cmdOK->text(), QStringLiteral("Delete: Room9"));
    qortest::SaveScreenshot(w, QStringLiteral("frmcb1bimport_delete"));
    script.expectMsgBox(QStringLiteral("The class list file Room9 was moved to the Trash."));
    w->cmdOK->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(sandbox.exists(QStringLiteral("CList/Room9.TXT")));
    EXPECT_TRUE(sandbox.exists(QStringLiteral("CList/6B.txt")));
    // The Trash keeps the file's full name and where it came from, although the message to the
    // teacher uses the row's text.
    EXPECT_EQ(sandbox.trashed(), QStringList{"Room9.TXT from CList/Room9.TXT"});
    EXPECT_EQ(qormod::anon, 3);
    // The window is deleted before instance() is called again, so the next part works on a new one
    // without the old pick.
    delete w;

    sandbox.write(QStringLiteral("CList/7C.txt"), "\"Quorlane\"\r0\r");
    qormod::anon = 3;
    w = frmCB1BImport::instance();
    w->show();
    // Cancel on the warning must leave the files and the window as they are; the same click is
    // then repeated with the other answer.
    script.expectMessageDialog(QStringLiteral("Warning: you are about to delete all the class list files!"), Button::Cancel);
    w->cmdAll->click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(sandbox.exists(QStringLiteral("CList/7C.txt")));
    script.expectMessageDialog(QStringLiteral("Warning: you are about to delete all the class list files!"), Button::Action);
    script.expectMsgBox(QStringLiteral("The class list files 6B, 7C were moved to the Trash."));
    w->cmdAll->click();
    EXPECT_FALSE(w->isVisible());
    // ASSERT ends the test here if no dialog was recorded, since the lines below dereference the
    // optional.
    ASSERT_TRUE(script.lastMessageDialog().has_value());
    EXPECT_EQ(script.lastMessageDialog()->title, QStringLiteral("Quorlane - Delete Class Lists Files"));
    EXPECT_EQ(script.lastMessageDialog()->actionCaption, QStringLiteral("Continue"));
    // Deleting all covers the files shown as rows. Hidden.txt is not among them, so it stays in
    // the folder.
    EXPECT_EQ(Entries(sandbox.programPath() + QStringLiteral("/CList")), QStringList{QStringLiteral("Hidden.txt")});
    EXPECT_EQ(sandbox.trashed(), (QStringList{"6B.txt from CList/6B.txt", "7C.txt from CList/7C.txt",
                                              "Room9.TXT from CList/Room9.TXT"}));
    delete w;

    // The placeholder rows of an empty folder stand for no file.
    qormod::anon = 3;
    w = frmCB1BImport::instance();
    w->show();
    w->popPath->setCurrentIndex(1);
    EXPECT_EQ(rows(w->lstCB), (QStringList{QStringLiteral("No Class Lists"), QStringLiteral("on this drive")}));
    EXPECT_EQ(w->cmdOK->text(), QStringLiteral("Delete"));
    EXPECT_FALSE(w->cmdOK->isEnabled());
    // No message box is queued after this answer: with placeholder rows there is nothing to delete
    // and so nothing to report, and the program folder, whose row is not the current one, must not
    // be touched.
    script.expectMessageDialog(QStringLiteral("Warning: you are about to delete all the class list files!"), Button::Action);
    w->cmdAll->click();
    EXPECT_EQ(Entries(sandbox.programPath() + QStringLiteral("/CList")), QStringList{QStringLiteral("Hidden.txt")});
}

// Where no Trash can take a class list file, each is deleted only when the teacher agrees: Cancel
// keeps it (and, deleting all, the files after it), Delete deletes it and says so.
TEST_F(ClassListPicker, WithoutATrashDeletingAsksFirst)
{
    sandbox.write(QStringLiteral("CList/7C.txt"), "\"Quorlane\"\r0\r");
    sandbox.withoutTrash();
    // Builds the question for one file from its row text, without extension; the same wording
    // serves a single deletion and each file in a deletion of all.
    const auto question = [](const QString& row) {
        return QStringLiteral("Quorlane cannot move the class list file ") + row + QStringLiteral(" to the Trash");
    };
    qormod::anon = 3;
    frmCB1BImport* w = frmCB1BImport::instance();
    w->show();
    // Row 2 is Room9 because 7C, written above, sorts between it and 6B.
    w->lstCB->setCurrentRow(2);
    EXPECT_EQ(w->cmdOK->text(), QStringLiteral("Delete: Room9"));
    script.expectMessageDialog(question(QStringLiteral("Room9")), Button::Cancel, true);
    w->cmdOK->click();
    // Refusing a single deletion keeps the window open, so the same button can be clicked again
    // for the second answer.
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(sandbox.exists(QStringLiteral("CList/Room9.TXT")));
    script.expectMessageDialog(question(QStringLiteral("Room9")), Button::Action, true);
    script.expectMsgBox(QStringLiteral("The class list file Room9 was deleted."));
    w->cmdOK->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(sandbox.exists(QStringLiteral("CList/Room9.TXT")));
    delete w;

    qormod::anon = 3;
    w = frmCB1BImport::instance();
    w->show();
    script.expectMessageDialog(QStringLiteral("Warning: you are about to delete all the class list files!"), Button::Action);
    // The questions come in row order. 6B is agreed to and deleted, 7C is refused and stays, and
    // the closing message names just the file that went.
    script.expectMessageDialog(question(QStringLiteral("6B")), Button::Action, true);
    script.expectMessageDialog(question(QStringLiteral("7C")), Button::Cancel, true);
    script.expectMsgBox(QStringLiteral("The class list file 6B was deleted."));
    w->cmdAll->click();
    // Unlike a refused single deletion, stopping partway through deleting all still closes the
    // window.
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Entries(sandbox.programPath() + QStringLiteral("/CList")), (QStringList{"7C.txt", "Hidden.txt"}));
    EXPECT_TRUE(sandbox.trashed().isEmpty());
    EXPECT_TRUE(script.done());
}

// The clash is answered with Overwrite so that the picture shows a filled confirm button; leaving
// through Exit before OK means the import is not confirmed.
TEST_F(ImportTest, Screenshot)
{
    Run(0, [this](frmCB1BImport& d) {
        Choose(d, source);
        Conflict(2, QStringLiteral("Grade 4"), [](frmConfl& c) { c.cmdOverwrite->click(); });
        Pick(d.lstCB, QStringLiteral("Grade 4"));
        qortest::SaveScreenshot(&d, QStringLiteral("frmcb1bimport"));
        d.cmdExit->click();
    });
}

} // namespace
