// The comment base manager: its list and hidden folders, the data folder chooser, the name
// dialog's rules and commands, and receiving e-mailed comment bases.
#include "app/app.h"
#include "app/frmstart.h"
#include "classfolder/frmemailedclassduplicatenames.h"
#include "commentbase/frmcb1.h"
#include "commentbase/frmcb1bimport.h"
#include "commentbase/frmcb1a.h"
#include "commentbase/frmcb1receive.h"
#include "commentbase/frmcb2.h"
#include "settings/pagesetup.h"
#include "shared/qormod.h"
#include "support/a11ycheck.h"
#include "support.h"
#include "cb1_manager_fixture.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using qortest::Rows;

namespace {

// The names in folder by name, hidden ones left out.
QStringList VisibleEntries(const QString& folder)
{
    // The order follows letter case, so capitals come first and "art" stands last, unlike in the
    // windows' lists. Names that begin with a dot are left out because QDir::Hidden is not asked
    // for.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

// Runs zip with an argument list in folder; the archive path is relative to it or absolute.
void Zip(const QString& folder, const QStringList& arguments)
{
    // Needs the zip program on the search path. A failed ASSERT ends only this helper; the calling
    // test goes on.
    QProcess zip;
    zip.setWorkingDirectory(folder);
    zip.start(QStringLiteral("zip"), QStringList{QStringLiteral("-q")} + arguments);
    ASSERT_TRUE(zip.waitForFinished(qortest::kPatienceMs));
    // The output is added to the message so that a failure shows what zip complained about.
    ASSERT_EQ(zip.exitCode(), 0) << zip.readAll().toStdString();
}

// ---- The list and the hidden folders

TEST_F(Manager, FirstListingCreatesAnEmptyHiddenList)
{
    // With no list of hidden names yet, opening the window writes one that holds a single empty
    // name. That empty name hides nothing, so the box stays disabled.
    frmCB1* cb = Open();
    EXPECT_EQ(cb->windowTitle(), QStringLiteral("Quorlane - Comment Bases"));
    // The rows are sorted without regard to letter case, and the entries Notes and Resource.frk of
    // the same folder are not among them.
    EXPECT_EQ(Rows(cb->lstcomms), (QStringList{"art", "Math", "Science"}));
    EXPECT_EQ(qortest::readAll(Hidden()), QByteArray("\"\"\r"));
    EXPECT_FALSE(cb->chkHidden->isEnabled());
    EXPECT_FALSE(cb->chkHidden->isChecked());
    // Opening the window also sets the other data paths beside the comments folder, here those of
    // the program folder.
    EXPECT_EQ(qormod::CommentsPath, comments);
    EXPECT_EQ(qormod::ClassPath, sb.programPath() + QStringLiteral("/Classes"));
    EXPECT_EQ(qormod::TextPath, sb.programPath() + QStringLiteral("/text"));
    EXPECT_EQ(cb->popPath->currentIndex(), 0);
    EXPECT_EQ(cb->popPath->currentText(), comments);
}

TEST_F(Manager, HiddenNamesAreLeftOutUntilTheBoxIsTicked)
{
    // Names are compared without regard to letter case, so "SCIENCE" hides Science. The empty name
    // and the empty line are passed over, while a name without a folder is still listed as hidden.
    qortest::writeFile(Hidden(), "\"SCIENCE\"\r\"\"\r\r\"No such base\"\r");
    frmCB1* cb = Open();
    EXPECT_EQ(Rows(cb->lstcomms), (QStringList{"art", "Math"}));
    EXPECT_EQ(Rows(cb->lstHidden), (QStringList{"SCIENCE", "No such base"}));
    EXPECT_TRUE(cb->chkHidden->isEnabled());

    cb->chkHidden->click();
    EXPECT_EQ(Rows(cb->lstcomms), (QStringList{"art", "Math", "Science"}));
    cb->chkHidden->click();
    EXPECT_EQ(Rows(cb->lstcomms), (QStringList{"art", "Math"}));
    // Ticking the box only changes what is shown; the file keeps even its empty lines.
    EXPECT_EQ(qortest::readAll(Hidden()), QByteArray("\"SCIENCE\"\r\"\"\r\r\"No such base\"\r"));
}

TEST_F(Manager, NamesMatchingNoFolderStillEnableTheBox)
{
    // This file ends its line with LF instead of CR and is read all the same.
    qortest::writeFile(Hidden(), "\"Gone\"\n");
    frmCB1* cb = Open();
    EXPECT_EQ(Rows(cb->lstcomms), (QStringList{"art", "Math", "Science"}));
    // Any real name in the file enables the box, even when the three rows are complete without it.
    EXPECT_TRUE(cb->chkHidden->isEnabled());
}

// The folder vanishes while the window is open. The listing fails with a message, and the rows
// already shown stay instead of being emptied.
TEST_F(Manager, MissingCommentsFolderKeepsTheRows)
{
    frmCB1* cb = Open();
    ASSERT_TRUE(QDir(comments).removeRecursively());
    script.expectMsgBox(QStringLiteral("Nil Object Exception: Quorlane - Comment Bases: GetComms\n\n"), true);
    // The action is called directly because the box is disabled when nothing is hidden, and a
    // click on it would do nothing.
    cb->chkHidden_Action();
    EXPECT_EQ(Rows(cb->lstcomms), (QStringList{"art", "Math", "Science"}));
    EXPECT_EQ(qormod::anons, QStringLiteral("Quorlane - Comment Bases: GetComms"));
    EXPECT_TRUE(cb->cmdHidden->isEnabled());
}

// The manager is only hidden while the topics are open and comes back as the same window, with its
// row still selected. The same row must open again although the selection does not change, so the
// click itself has to count.
TEST_F(Manager, ChoosingABaseOpensItAndTheSameBaseOpensAgainAfterReturning)
{
    frmCB1* cb = Open();
    // Row 1 is Math. Its place is kept because the second click has to hit the very same row.
    const QRect row = cb->lstcomms->visualItemRect(cb->lstcomms->item(1));
    QTest::mouseClick(cb->lstcomms->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(qormod::CommentBase, QStringLiteral("Math"));
    ASSERT_TRUE(frmCB2::exists());
    EXPECT_TRUE(frmCB2::instance()->isVisible());
    EXPECT_FALSE(cb->isVisible());

    frmCB2::instance()->cmdexit_Action();
    // The closed topics window is deleted later by an event; sending that event now makes sure the
    // next exists() speaks of a new window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(frmCB1::exists());
    EXPECT_EQ(frmCB1::instance(), cb);
    EXPECT_TRUE(cb->isVisible());
    EXPECT_EQ(cb->lstcomms->currentRow(), 1);

    // Clicking the row that is still selected opens it again.
    QTest::mouseClick(cb->lstcomms->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_TRUE(frmCB2::exists());
    EXPECT_FALSE(cb->isVisible());
}

// Tab must reach the list without opening anything; only Return or Enter opens the base that the
// list stands on.
TEST_F(Manager, ReturnOpensTheBaseTheListStandsOnAsAClickDoes)
{
    frmCB1* cb = Open();
    // A widget can have the keyboard focus only in the active window, so the window is made active
    // before the keys are sent.
    QApplication::setActiveWindow(cb);
    // The limit of 20 makes the test fail at the check below, and not run forever, if Tab never
    // reaches the list.
    for (int tabs = 0; tabs < 20 && QApplication::focusWidget() != cb->lstcomms; ++tabs)
        qortest::PressInWindow(cb, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), cb->lstcomms);
    ASSERT_TRUE(cb->lstcomms->currentItem());
    // The name is read from the list, so the test does not depend on which row is current on
    // arrival.
    const QString standsOn = cb->lstcomms->currentItem()->text();
    EXPECT_FALSE(frmCB2::exists()) << "reaching the list opens nothing";
    qortest::PressInWindow(cb, Qt::Key_Return);
    EXPECT_EQ(qormod::CommentBase, standsOn);
    ASSERT_TRUE(frmCB2::exists());
    EXPECT_TRUE(frmCB2::instance()->isVisible());
    EXPECT_FALSE(cb->isVisible());

    // Back from the topics, Return opens the same base again.
    frmCB2::instance()->cmdexit_Action();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(cb->isVisible());
    QApplication::setActiveWindow(cb);
    cb->lstcomms->setFocus(Qt::TabFocusReason);
    // Return was tried above; the keypad's Enter has to do the same.
    qortest::PressInWindow(cb, Qt::Key_Enter);
    EXPECT_TRUE(frmCB2::exists());
    EXPECT_FALSE(cb->isVisible());
}

TEST_F(Manager, ImportOpensTheImportWindowAndListsTheBasesAgain)
{
    frmCB1* cb = Open();
    // The message and the window are both announced before the click, since everything up to the
    // closing of the import window happens within it.
    script.expectMsgBox(QStringLiteral("You must select a source folder for this import."));
    script.onModal<frmCB1BImport>([](frmCB1BImport& d) {
        // The manager opens the window with anon at 0, the value that sets this use apart from
        // others of the same window.
        EXPECT_EQ(qormod::anon, 0);
        d.cmdExit->click();
    });
    cb->cmdImport->click();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(Rows(cb->lstcomms), (QStringList{"art", "Math", "Science"}));
}

// Return on the window itself does nothing. Escape removes the manager for good, whereas opening a
// comment base only hides it.
TEST_F(Manager, EscapeLeavesForTheStartWindow)
{
    frmCB1* cb = Open();
    QTest::keyClick(cb, Qt::Key_Return);
    EXPECT_TRUE(cb->isVisible());
    QTest::keyClick(cb, Qt::Key_Escape);
    EXPECT_FALSE(frmCB1::exists());
    EXPECT_TRUE(frmstart::instance()->isVisible());
}

// ---- The data folder chooser

TEST_F(Manager, CurrentDataFolderElsewhereIsTheSecondRowAndGetsItsSubFolders)
{
    // This data folder starts with nothing but Comments, so the other four folders found later
    // must have been made on opening.
    const QString other = sb.prefsPath() + QStringLiteral("/Disk/Quorlane4");
    qortest::writeFile(other + QStringLiteral("/Comments/History/Topics.txt"), kNewIndex);
    frmCB1* cb = Open();
    // The manager is closed before the path changes because the chooser takes up the current
    // folder when the window is opened.
    cb->cmdExit->click();
    qormod::CommentsPath = other + QStringLiteral("/Comments");

    frmstart::instance()->cmdCBase->click();
    cb = frmCB1::instance();
    EXPECT_EQ(cb->popPath->currentIndex(), 1);
    EXPECT_EQ(Rows(cb->lstcomms), QStringList{"History"});
    for (const char* sub : {"Classes", "Comments", "CList", "text", "Overview"})
        EXPECT_TRUE(QFileInfo(other + QLatin1Char('/') + QString::fromLatin1(sub)).isDir()) << sub;
    // The path of the overview folder moves along with the comments path and does not stay in the
    // program folder.
    EXPECT_EQ(qormod::OverPath, other + QStringLiteral("/Overview"));

    // The first row is the way back to the program folder's data.
    cb->popPath->setCurrentIndex(0);
    // Changing the row switches the path and lists the comment bases again in one step.
    EXPECT_EQ(qormod::CommentsPath, comments);
    EXPECT_EQ(Rows(cb->lstcomms), (QStringList{"art", "Math", "Science"}));
}

TEST_F(Manager, VolumeRowsOpenTheirQuorlane4FolderOrGoBackToTheFirstRow)
{
    const QStringList volumes = sb.setVolumes({QStringLiteral("Disk"), QStringLiteral("Odd")});
    qortest::writeFile(volumes[0] + QStringLiteral("/Quorlane4/Comments/History/Topics.txt"), kNewIndex);
    // A plain file named Quorlane4 stands where the folder would have to go, so making the folder
    // must fail on this volume.
    qortest::writeFile(volumes[1] + QStringLiteral("/Quorlane4"), "a file, not a folder");
    frmCB1* cb = Open();
    // One row for the program folder and one for each of the two volumes, in their order.
    ASSERT_EQ(cb->popPath->count(), 3);
    EXPECT_EQ(cb->popPath->itemText(1), volumes[0] + QStringLiteral("/Quorlane4/Comments"));
    cb->popPath->setCurrentIndex(1);
    EXPECT_EQ(qormod::CommentsPath, volumes[0] + QStringLiteral("/Quorlane4/Comments"));
    EXPECT_EQ(Rows(cb->lstcomms), QStringList{"History"});

    script.expectMsgBox(QStringLiteral("Unable to create Quorlane folders.  Please select another path."));
    cb->popPath->setCurrentIndex(2);
    EXPECT_TRUE(script.done());
    // After the failure the chooser and the path go back together; a row showing one place while
    // another is in use would mislead the teacher.
    EXPECT_EQ(cb->popPath->currentIndex(), 0);
    EXPECT_EQ(qormod::CommentsPath, comments);
    EXPECT_EQ(Rows(cb->lstcomms), (QStringList{"art", "Math", "Science"}));
}

// At the keyboard the arrows only show a location; Return, or a row chosen in the open list, uses
// it, and where it holds no Quorlane folders asks first with No as the default.
TEST_F(Manager, TheLocationIsUsedOnAChoiceNotOnAnArrow)
{
    const QStringList volumes = sb.setVolumes({QStringLiteral("Disk"), QStringLiteral("Bare")});
    qortest::writeFile(volumes[0] + QStringLiteral("/Quorlane4/Comments/History/Topics.txt"), kNewIndex);
    frmCB1* cb = Open();
    ASSERT_EQ(cb->popPath->count(), 3);
    // Messages shown so far are counted first, so that only those caused by the keys are noticed.
    const qsizetype shown = script.messages().size();
    // The condition says whether a location was used: either the path has changed or a message has
    // appeared. It has to stay false while the arrows move through the rows.
    qortest::ExpectKeysOnlyShowRows(cb->popPath, [&] {
        return qormod::CommentsPath != comments || script.messages().size() != shown;
    });
    // Row 2 has no Quorlane4 folder, so Return brings the question. The Return that answers it
    // falls on No, and nothing is made on Bare.
    EXPECT_EQ(qortest::AnswerMakeFoldersByReturn(cb->popPath, script),
              QStringLiteral("Not A Quorlane Folder|Yes|No"));
    EXPECT_FALSE(QFileInfo::exists(volumes[1] + QStringLiteral("/Quorlane4")));
    EXPECT_EQ(cb->popPath->currentIndex(), 0);
    EXPECT_EQ(qormod::CommentsPath, comments);

    // A row picked in the open list counts as a choice at once, with no Return after it.
    qortest::ChooseFromOpenList(cb->popPath, 1);
    EXPECT_EQ(qormod::CommentsPath, volumes[0] + QStringLiteral("/Quorlane4/Comments"));
    EXPECT_EQ(Rows(cb->lstcomms), QStringList{"History"});
}

// The comments path points to a folder that does not exist when the manager opens. The question
// comes while the window is opening, so its answer is queued before the click in the start window.
TEST_F(Manager, MissingDataFolderIsCreatedOnYesAndLeftOnNo)
{
    frmCB1* cb = Open();
    cb->cmdExit->click();
    const QString gone = sb.prefsPath() + QStringLiteral("/Stick/Quorlane4");
    // The place itself exists; only the Quorlane4 folder in it is missing.
    QDir().mkpath(sb.prefsPath() + QStringLiteral("/Stick"));
    const QString question = QStringLiteral("There are no Quorlane folders in the selected path.   Do you want to create them?");

    // No: the program folder's data folder instead, asked once.
    qormod::CommentsPath = gone + QStringLiteral("/Comments");
    script.expectMessageDialog(question, qortest::DialogScript::Button::Cancel);
    frmstart::instance()->cmdCBase->click();
    cb = frmCB1::instance();
    EXPECT_EQ(qormod::CommentsPath, comments);
    EXPECT_EQ(cb->popPath->currentIndex(), 0);
    // No leaves no trace: not even an empty folder is made.
    EXPECT_FALSE(QFileInfo::exists(gone));
    cb->cmdExit->click();

    // Yes: made with its five folders; no comment base in it.
    qormod::CommentsPath = gone + QStringLiteral("/Comments");
    script.expectMessageDialog(question, qortest::DialogScript::Button::Action);
    frmstart::instance()->cmdCBase->click();
    cb = frmCB1::instance();
    // In this order CList precedes Classes because a capital L sorts before a small l.
    EXPECT_EQ(VisibleEntries(gone), (QStringList{"CList", "Classes", "Comments", "Overview", "text"}));
    EXPECT_EQ(qormod::CommentsPath, gone + QStringLiteral("/Comments"));
    EXPECT_TRUE(Rows(cb->lstcomms).isEmpty());
}

// The first picked folder holds no Quorlane4 folder, so the manager offers to make one inside it.
// Cancel must leave the paths and the disk as they were, and only the second time, with the action
// button, does the alternate path come into use.
TEST_F(Manager, BrowseToAFolderMakesItsQuorlane4Folder)
{
    frmCB1* cb = Open();
    const QString picked = sb.prefsPath() + QStringLiteral("/My Files");
    QDir().mkpath(picked);
    const QString question =
        QStringLiteral("My Files is not a Quorlane4 folder.  Do you want a Quorlane4 folder to be created here?");

    // The two answers are queued in the order they are needed: first the folder chosen, then the
    // reply to the question about it.
    script.answerSelectFolder(platform::FolderItem(picked));
    script.expectMessageDialog(question, qortest::DialogScript::Button::Cancel);
    cb->cmdSelectPath->click();
    ASSERT_TRUE(script.lastMessageDialog());
    EXPECT_EQ(script.lastMessageDialog()->title, QStringLiteral("Quorlane - Not a Quorlane4 folder"));
    EXPECT_EQ(script.lastMessageDialog()->actionCaption, QStringLiteral("Create folder"));
    EXPECT_FALSE(QFileInfo::exists(picked + QStringLiteral("/Quorlane4")));
    EXPECT_FALSE(qormod::AltPath);
    EXPECT_EQ(qormod::CommentsPath, comments);

    script.answerSelectFolder(platform::FolderItem(picked));
    script.expectMessageDialog(question, qortest::DialogScript::Button::Action);
    cb->cmdSelectPath->click();
    const QString data = picked + QStringLiteral("/Quorlane4");
    EXPECT_EQ(VisibleEntries(data), (QStringList{"CList", "Classes", "Comments", "Overview", "text"}));
    EXPECT_TRUE(qormod::AltPath);
    // AlternatePath ends with a slash and CommentsPath does not, which matters to code that joins
    // names to them.
    EXPECT_EQ(qormod::AlternatePath, data + QLatin1Char('/'));
    EXPECT_EQ(qormod::CommentsPath, data + QStringLiteral("/Comments"));
    EXPECT_EQ(cb->popPath->currentText(), data + QStringLiteral("/Comments"));
    EXPECT_TRUE(Rows(cb->lstcomms).isEmpty());

    // Its Comments folder, or the Quorlane4 folder itself, is taken without a question; the
    // same row is added again and the first equal row chosen.
    const int rows = cb->popPath->count();
    // With 2 rows before, for example, the count becomes 3 and row 1 stays chosen, since the
    // search for the text stops at its first match.
    script.answerSelectFolder(platform::FolderItem(data + QStringLiteral("/Comments")));
    cb->cmdSelectPath->click();
    EXPECT_EQ(cb->popPath->count(), rows + 1);
    EXPECT_EQ(cb->popPath->currentIndex(), rows - 1);
}

// ---- The name dialog

TEST_F(Manager, NameFieldTakesLettersDigitsAndSpacesOnly)
{
    frmCB1* cb = Open();
    script.onModal<frmCB1A>([](frmCB1A& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Comment Base Utility"));
        EXPECT_EQ(d.lblTitle->text(), QStringLiteral("Create a New Comment Base"));
        EXPECT_EQ(d.cmdOK->text(), QStringLiteral("Create New Base"));
        EXPECT_EQ(d.lblSelect->text(), QStringLiteral("Enter new name:"));
        EXPECT_FALSE(d.cmdOK->isEnabled());
        // The dot, hyphen, slash, underscore, colon, exclamation mark and comma are dropped and
        // the space stays: "Grade4 Science".
        QTest::keyClicks(d.txtCBname, QStringLiteral("Gr.ade-4/_: Sci!e,nce"));
        EXPECT_EQ(d.txtCBname->text(), QStringLiteral("Grade4 Science"));
        EXPECT_TRUE(d.cmdOK->isEnabled());
        // Left puts the cursor before the last e, so Backspace removes the c: "Grade4 Sciene". Up
        // and the keypad's Enter then change nothing and leave the dialog open.
        QTest::keyClick(d.txtCBname, Qt::Key_Left);
        QTest::keyClick(d.txtCBname, Qt::Key_Backspace);
        QTest::keyClick(d.txtCBname, Qt::Key_Up);
        QTest::keyClick(d.txtCBname, Qt::Key_Enter);
        EXPECT_EQ(d.txtCBname->text(), QStringLiteral("Grade4 Sciene"));
        EXPECT_TRUE(d.isVisible());
        d.txtCBname->clear();
        // One key more than the field takes: of 31 letters 30 remain.
        QTest::keyClicks(d.txtCBname, QString(31, QLatin1Char('x')));
        EXPECT_EQ(d.txtCBname->text().size(), 30);
        QTest::keyClick(d.txtCBname, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    cb->cmdNewCB->click();
    // Escape must leave the folder as it was, apart from the Hidden.txt that opening the manager
    // made.
    EXPECT_EQ(VisibleEntries(comments), (QStringList{"Hidden.txt", "Math", "Notes", "Resource.frk", "Science", "art"}));
}

// The name is compared with everything in the comments folder, whatever its letter case. A comment
// base hidden from the list counts too, and so does an entry that is not listed as one.
TEST_F(Manager, CreateRefusesAnyExistingNameIgnoringCase)
{
    qortest::writeFile(Hidden(), "\"Science\"\r");
    frmCB1* cb = Open();
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {{"math", "math"}, {"SCIENCE", "SCIENCE"}, {"notes", "notes"}};
    for (const Case& c : cases) {
        script.onModal<frmCB1A>([&c](frmCB1A& d) {
            QTest::keyClicks(d.txtCBname, QString::fromLatin1(c.typed));
            d.cmdOK->click();
            EXPECT_TRUE(d.isVisible());
            // A refused name stays in the field so that it can be corrected; the rename dialog
            // empties it instead.
            EXPECT_EQ(d.txtCBname->text(), QString::fromLatin1(c.typed));
            d.cmdCancel->click();
        });
        script.expectMsgBox(QStringLiteral("There is already a comment base folder named ") + QString::fromLatin1(c.shown)
                            + QStringLiteral(".  Please enter a new name."));
        cb->cmdNewCB->click();
    }
    // Choosing a base copies its name; Return then meets the same refusal.
    script.onModal<frmCB1A>([](frmCB1A& d) {
        // The dialog lists more than the manager does: Science although it is hidden, and
        // Resource.frk as well.
        EXPECT_EQ(Rows(d.lstcomms), (QStringList{"art", "Math", "Resource.frk", "Science"}));
        d.lstcomms->setCurrentRow(1);
        EXPECT_EQ(d.txtCBname->text(), QStringLiteral("Math"));
        EXPECT_TRUE(d.cmdOK->isEnabled());
        QTest::keyClick(d.txtCBname, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        // The name follows the selection both ways: without a row the field is empty and OK is
        // disabled.
        d.lstcomms->clearSelection();
        EXPECT_TRUE(d.txtCBname->text().isEmpty());
        EXPECT_FALSE(d.cmdOK->isEnabled());
        d.reject();
    });
    script.expectMsgBox(QStringLiteral("There is already a comment base folder named Math.  Please enter a new name."));
    cb->cmdNewCB->click();
    // Where letter case counts in file names, a folder "math" could have been made next to Math,
    // so its absence is checked.
    EXPECT_FALSE(QFileInfo::exists(comments + QStringLiteral("/math")));
}

// Both ways of confirming, the button and Return, must trim the name, make the folder with its
// index and close the dialog.
TEST_F(Manager, CreateMakesAFreshIndexByOkOrReturn)
{
    frmCB1* cb = Open();
    script.onModal<frmCB1A>([](frmCB1A& d) {
        QTest::keyClicks(d.txtCBname, QStringLiteral("  Biology  "));
        d.cmdOK->click();
        EXPECT_EQ(d.txtCBname->text(), QStringLiteral("Biology"));
    });
    // Begins listening before the click, or the announcement made during it would be missed.
    qortest::SpokenEvents spoken;
    cb->cmdNewCB->click();
    // A screen reader hears that it was made.
    EXPECT_EQ(spoken.Notices(), QStringList{"Comment base Biology made."});
    // A new comment base is an index and nothing else; topic files come later.
    EXPECT_EQ(VisibleEntries(comments + QStringLiteral("/Biology")), QStringList{"Topics.txt"});
    EXPECT_EQ(qortest::readAll(comments + QStringLiteral("/Biology/Topics.txt")), kNewIndex);
    EXPECT_TRUE(Rows(cb->lstcomms).contains(QStringLiteral("Biology")));

    script.onModal<frmCB1A>([](frmCB1A& d) {
        // Return with an empty field does nothing, just as the disabled button would.
        QTest::keyClick(d.txtCBname, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClicks(d.txtCBname, QStringLiteral("Health "));
        QTest::keyClick(d.txtCBname, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    cb->cmdNewCB->click();
    EXPECT_EQ(qortest::readAll(comments + QStringLiteral("/Health/Topics.txt")), kNewIndex);
    // The new names are sorted in among the old ones without regard to letter case.
    EXPECT_EQ(Rows(cb->lstcomms), (QStringList{"art", "Biology", "Health", "Math", "Science"}));
}

// An empty name joined to the comments path gives the comments folder itself. Creating, deleting
// and renaming must each stop before that, even when blanks have enabled OK.
TEST_F(Manager, BlankNameNeverActsOnTheCommentsFolder)
{
    frmCB1* cb = Open();
    for (int mode : {1, 2, 3}) {
        script.onModal<frmCB1A>([](frmCB1A& d) {
            // anon tells the dialog's use, 1 being a new comment base. The other two need a chosen
            // row before they can act at all.
            if (qormod::anon != 1)
                d.lstcomms->setCurrentRow(1);
            // The field is disabled when deleting, so it is enabled here by force to get blanks
            // into every use of the dialog.
            d.txtCBname->setEnabled(true);
            d.txtCBname->setText(QStringLiteral("   "));
            EXPECT_TRUE(d.cmdOK->isEnabled());
            d.cmdOK->click();
            EXPECT_TRUE(d.isVisible());
            // The blanks are trimmed away, the empty name is refused and OK goes off again.
            EXPECT_TRUE(d.txtCBname->text().isEmpty());
            EXPECT_FALSE(d.cmdOK->isEnabled());
            d.reject();
        });
        switch (mode) {
        case 1: cb->cmdNewCB->click(); break;
        case 2: cb->cmdDeleteCB->click(); break;
        default: cb->cmdRenameCB->click(); break;
        }
    }
    // Compared after all three uses, so a folder removed, renamed or added by any of them would
    // show.
    EXPECT_EQ(VisibleEntries(comments), (QStringList{"Hidden.txt", "Math", "Notes", "Resource.frk", "Science", "art"}));
}

// Three passes: a delete that reaches the Trash, one that finds no Trash and is cancelled, and one
// cancelled in the dialog. Only the first may remove anything.
TEST_F(Manager, DeleteRemovesTheChosenBase)
{
    AddBase(QStringLiteral("Old Reports"), "Quorlane 2.0\r7\r1\r\"Work Habits\"\r1\r1\r#TRUE#\r");
    qortest::writeFile(comments + QStringLiteral("/Old Reports/1.txt"), "Works well.\r");
    frmCB1* cb = Open();
    script.onModal<frmCB1A>([](frmCB1A& d) {
        EXPECT_EQ(d.lblTitle->text(), QStringLiteral("Delete a Comment Base"));
        EXPECT_EQ(d.cmdOK->text(), QStringLiteral("Confirm to Delete"));
        EXPECT_EQ(d.lblInstr->text(),
                  QStringLiteral("Click on the Comment Base you wish to delete. It will be moved to the Trash."));
        // The name cannot be typed when deleting; it comes from the chosen row alone.
        EXPECT_FALSE(d.txtCBname->isEnabled());
        EXPECT_FALSE(d.cmdOK->isEnabled());
        // The dialog lists Resource.frk too, but Old Reports still comes before it: art, Math, Old
        // Reports.
        d.lstcomms->setCurrentRow(2);
        EXPECT_EQ(d.txtCBname->text(), QStringLiteral("Old Reports"));
        EXPECT_EQ(d.lblTitle->text(), QStringLiteral("Delete Comment Base: Old Reports"));
        EXPECT_EQ(d.lblSelect->text(), QStringLiteral("To be deleted:"));
        d.cmdOK->click();
        EXPECT_FALSE(d.isVisible());
    });
    script.expectMsgBox(QStringLiteral("The comment base Old Reports was moved to the Trash."));
    cb->cmdDeleteCB->click();
    EXPECT_FALSE(QFileInfo::exists(comments + QStringLiteral("/Old Reports")));
    EXPECT_EQ(Rows(cb->lstcomms), (QStringList{"art", "Math", "Science"}));
    EXPECT_EQ(sb.trashed(), QStringList{"Old Reports from Comments/Old Reports"});
    // The comments themselves must have reached the Trash, so that a comment base deleted by
    // mistake can be brought back.
    EXPECT_EQ(qortest::readAll(sb.trashPath() + QStringLiteral("/files/Old Reports/1.txt")), QByteArray("Works well.\r"));

    // Where no Trash can take it, Cancel at the question that follows keeps it.
    sb.withoutTrash();
    script.onModal<frmCB1A>([](frmCB1A& d) {
        d.lstcomms->setCurrentRow(0);
        d.cmdOK->click();
        // After Cancel the dialog is still open with the base untouched, and another row could be
        // chosen.
        EXPECT_TRUE(d.isVisible());
        d.cmdCancel->click();
    });
    // The question is announced after the dialog's handler but before the click that leads to
    // both.
    script.expectMessageDialog(QStringLiteral("Quorlane cannot move the comment base art to the Trash"),
                               qortest::DialogScript::Button::Cancel, true);
    cb->cmdDeleteCB->click();
    EXPECT_TRUE(QFileInfo(comments + QStringLiteral("/art/Topics.txt")).isFile());
    EXPECT_EQ(Rows(cb->lstcomms), (QStringList{"art", "Math", "Science"}));
    // Gives the Trash back for the rest of the test.
    sb.withoutTrash(false);

    // Cancel changes nothing.
    script.onModal<frmCB1A>([](frmCB1A& d) {
        d.lstcomms->setCurrentRow(0);
        d.cmdCancel->click();
    });
    cb->cmdDeleteCB->click();
    EXPECT_TRUE(QFileInfo(comments + QStringLiteral("/art")).isDir());
}

// Two folders differ only by a space at the end. Trimming the chosen name, as is done with typed
// ones, would delete Math in place of "Math ".
TEST_F(Manager, DeleteTakesTheChosenFolderExactlyAsListed)
{
    AddBase(QStringLiteral("Math "));
    frmCB1* cb = Open();
    script.onModal<frmCB1A>([](frmCB1A& d) {
        // Looked up by its exact text, so the test does not rely on how the two names are sorted.
        const QList<QListWidgetItem*> found = d.lstcomms->findItems(QStringLiteral("Math "), Qt::MatchExactly);
        // A failed check here leaves only the handler, not the test around it.
        ASSERT_EQ(found.size(), 1);
        d.lstcomms->setCurrentItem(found.first());
        d.cmdOK->click();
        EXPECT_FALSE(d.isVisible());
    });
    // The two spaces are intended: one belongs to the name and one to the sentence.
    script.expectMsgBox(QStringLiteral("The comment base Math  was moved to the Trash."));
    cb->cmdDeleteCB->click();
    EXPECT_FALSE(QFileInfo::exists(comments + QStringLiteral("/Math ")));
    EXPECT_TRUE(QFileInfo(comments + QStringLiteral("/Math/Topics.txt")).isFile());
}

// A rename refused and then repeated in the same dialog, followed by one that changes only the
// letter case.
TEST_F(Manager, RenameKeepsTheFilesAndRefusesATakenName)
{
    qortest::writeFile(comments + QStringLiteral("/Math/3.txt"), "Adds fractions.\r");
    frmCB1* cb = Open();
    script.onModal<frmCB1A>([](frmCB1A& d) {
        EXPECT_EQ(d.cmdOK->text(), QStringLiteral("Confirm to Rename"));
        EXPECT_FALSE(d.txtCBname->isEnabled());
        d.lstcomms->setCurrentRow(1);
        // Choosing a row enables the field and fills it with the present name, which is then
        // edited.
        EXPECT_TRUE(d.txtCBname->isEnabled());
        EXPECT_EQ(d.txtCBname->text(), QStringLiteral("Math"));
        EXPECT_EQ(d.lblTitle->text(), QStringLiteral("Rename Comment Base: Math"));
        EXPECT_EQ(d.lblSelect->text(), QStringLiteral("To be renamed as:"));

        // Science exists under another letter case, which is enough to refuse the name. Here the
        // field is emptied and OK is disabled, unlike the refusal of a new comment base.
        d.txtCBname->setText(QStringLiteral("science"));
        d.cmdOK->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.txtCBname->text().isEmpty());
        EXPECT_FALSE(d.cmdOK->isEnabled());

        QTest::keyClicks(d.txtCBname, QStringLiteral("Numeracy"));
        // Return confirms the rename as the button does.
        QTest::keyClick(d.txtCBname, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    script.expectMsgBox(QStringLiteral("There is already a Comment Base named science.  Please try again."));
    cb->cmdRenameCB->click();
    EXPECT_FALSE(QFileInfo::exists(comments + QStringLiteral("/Math")));
    // The folder keeps its index and topic file, so the rename moved it and did not start a fresh
    // comment base.
    EXPECT_EQ(VisibleEntries(comments + QStringLiteral("/Numeracy")), (QStringList{"3.txt", "Topics.txt"}));
    EXPECT_EQ(qortest::readAll(comments + QStringLiteral("/Numeracy/3.txt")), QByteArray("Adds fractions.\r"));
    EXPECT_EQ(Rows(cb->lstcomms), (QStringList{"art", "Numeracy", "Science"}));

    // Other letter case only: nothing changes, the dialog closes.
    script.onModal<frmCB1A>([](frmCB1A& d) {
        d.lstcomms->setCurrentRow(0);
        // "ART" and "art" count as the same name, so this is neither refused as taken nor carried
        // out.
        d.txtCBname->setText(QStringLiteral("ART"));
        d.cmdOK->click();
        EXPECT_FALSE(d.isVisible());
    });
    cb->cmdRenameCB->click();
    EXPECT_TRUE(QFileInfo(comments + QStringLiteral("/art")).isDir());
    EXPECT_FALSE(VisibleEntries(comments).contains(QStringLiteral("ART")));
}

// ---- Receiving an e-mailed comment base

class Receive : public Manager {
protected:
    void SetUp() override
    {
        // The manager's own preparation comes first because sb is used right after it.
        Manager::SetUp();
        mail = sb.prefsPath() + QStringLiteral("/Desktop");
        QDir().mkpath(mail + QStringLiteral("/Geography"));
        // The smallest useful comment base: an index with the single topic Maps and the file 1.txt
        // that goes with it.
        qortest::writeFile(mail + QStringLiteral("/Geography/Topics.txt"), "Quorlane 2.0\r3\r1\r\"Maps\"\r1\r1\r#TRUE#\r");
        qortest::writeFile(mail + QStringLiteral("/Geography/1.txt"), "Reads maps well.\r");
    }

    // An archive of the Geography files stored without folder names, as the sending side makes it.
    QString GoodArchive(const QString& fileName)
    {
        const QString archive = mail + QLatin1Char('/') + fileName;
        // The option -j drops folder names, so the archive holds Topics.txt and 1.txt at its top
        // level.
        Zip(mail + QStringLiteral("/Geography"), {QStringLiteral("-j"), archive, QStringLiteral("Topics.txt"),
                                                  QStringLiteral("1.txt")});
        return archive;
    }

    QString mail;
};

TEST_F(Receive, GoodArchiveBecomesACommentBase)
{
    frmCB1* cb = Open();
    // The name of the new comment base is what stands between the first eight characters and the
    // ending, "Geography Two". The ending is accepted in small letters.
    const QString archive = GoodArchive(QStringLiteral("QorCBaseGeography Two.qxq4"));
    script.answerOpenFile(platform::FolderItem(archive));
    cb->cmdGetMailedCBase->click();
    const QString base = comments + QStringLiteral("/Geography Two");
    EXPECT_EQ(VisibleEntries(base), (QStringList{"1.txt", "Topics.txt"}));
    EXPECT_EQ(qortest::readAll(base + QStringLiteral("/1.txt")), QByteArray("Reads maps well.\r"));
    // The received file is removed once the comment base is in place; in the cases that fail it
    // stays.
    EXPECT_FALSE(QFileInfo::exists(archive));
    EXPECT_EQ(Rows(cb->lstcomms), (QStringList{"art", "Geography Two", "Math", "Science"}));
    EXPECT_TRUE(script.messages().size() == 1); // the dictionary notice only
}

TEST_F(Receive, CancelAndWrongFilesChangeNothing)
{
    frmCB1* cb = Open();
    // Taken after the manager has opened, so that the Hidden.txt it makes is not mistaken for a
    // change.
    const QStringList before = VisibleEntries(comments);
    // An item without a path stands for cancelling the file dialog; no message may follow.
    script.answerOpenFile(platform::FolderItem());
    cb->cmdGetMailedCBase->click();

    const QString refused = QStringLiteral("The selected file is not an emailed Quorlane comment base file.");
    // Not ending in QXQ4, and names that make no folder: ".." and "" and ".".
    for (const char* name : {"QorCBaseMath.zip", "QorCBase...QXQ4", "QorCBase.QXQ4", "QorCBase..QXQ4"}) {
        const QString path = mail + QLatin1Char('/') + QString::fromLatin1(name);
        qortest::writeFile(path, "PK");
        script.answerOpenFile(platform::FolderItem(path));
        script.expectMsgBox(refused);
        cb->cmdGetMailedCBase->click();
        EXPECT_TRUE(QFileInfo::exists(path)) << name;
    }
    EXPECT_EQ(VisibleEntries(comments), before);
    // The name ".." would have led to the program folder, so its other data must still be there.
    EXPECT_TRUE(QFileInfo(sb.programPath() + QStringLiteral("/Classes")).isDir());
}

TEST_F(Receive, DamagedAndHostileArchivesLeaveNothingBehind)
{
    frmCB1* cb = Open();
    const QStringList before = VisibleEntries(comments);

    const QString damaged = mail + QStringLiteral("/QorCBaseBroken.QXQ4");
    // Half of a good archive: the table of contents of a ZIP file stands at its end, so it is cut
    // off here.
    QByteArray bytes = qortest::readAll(GoodArchive(QStringLiteral("whole.zip")));
    qortest::writeFile(damaged, bytes.left(bytes.size() / 2));

    // An entry climbing out with "../", made by zip from inside the folder.
    qortest::writeFile(mail + QStringLiteral("/evil.txt"), "outside");
    const QString climbing = mail + QStringLiteral("/QorCBaseClimb.QXQ4");
    // Without -j the second entry keeps its "../" and would land one folder above the place of
    // unpacking.
    Zip(mail + QStringLiteral("/Geography"), {climbing, QStringLiteral("Topics.txt"), QStringLiteral("../evil.txt")});

    for (const QString& archive : {damaged, climbing}) {
        script.answerOpenFile(platform::FolderItem(archive));
        script.expectMsgBox(QString(), true);
        cb->cmdGetMailedCBase->click();
        // The wording of the fault may vary with its cause, so only the closing line common to
        // both archives is compared.
        const QString shown = script.messages().last();
        EXPECT_TRUE(shown.endsWith(QStringLiteral("\n- The Comment Base has not been created."))) << shown.toStdString();
        EXPECT_TRUE(QFileInfo::exists(archive));
        // Neither a half-filled folder nor a working folder may remain.
        EXPECT_EQ(VisibleEntries(comments), before);
    }
    // One step up from a new comment base is the comments folder, and one step up from the
    // comments folder is the program folder; the file must be in neither.
    EXPECT_FALSE(QFileInfo::exists(sb.programPath() + QStringLiteral("/evil.txt")));
    EXPECT_FALSE(QFileInfo::exists(comments + QStringLiteral("/evil.txt")));
}

// Four rounds on the same folder: saved under another name, cancelled, overwritten, and
// overwritten with no name. Each builds on what the one before left, so their order matters.
TEST_F(Receive, ExistingNameIsSavedAsAnotherOverwrittenOrKept)
{
    frmCB1* cb = Open();
    // MATH meets the existing Math, because names are compared without regard to letter case.
    QString archive = GoodArchive(QStringLiteral("QorCBaseMATH.QXQ4"));
    // Save As: a name that is taken too asks again, a free one receives the comment base.
    script.answerOpenFile(platform::FolderItem(archive));
    script.onModal<frmEmailedClassDuplicateNames>([](frmEmailedClassDuplicateNames& d) {
        EXPECT_EQ(d.lblInstr->text(), QStringLiteral(" A folder named MATH already exists. Choose whether to overwrite "
                                                     "the existing folder or to save under a different name."));
        EXPECT_EQ(d.cmdOverwrite->text(), QStringLiteral("Overwrite: MATH"));
        EXPECT_EQ(d.Text1->text(), QStringLiteral("MATH"));
        // Science exists, so the question is asked a second time, now about this name; the second
        // handler below answers it.
        d.Text1->setText(QStringLiteral("science"));
        QTest::mouseClick(d.cmdsaveAs, Qt::LeftButton);
    });
    script.onModal<frmEmailedClassDuplicateNames>([](frmEmailedClassDuplicateNames& d) {
        EXPECT_EQ(d.cmdOverwrite->text(), QStringLiteral("Overwrite: science"));
        d.Text1->setText(QStringLiteral("Maths 2"));
        QTest::mouseClick(d.cmdsaveAs, Qt::LeftButton);
    });
    cb->cmdGetMailedCBase->click();
    EXPECT_EQ(VisibleEntries(comments + QStringLiteral("/Maths 2")), (QStringList{"1.txt", "Topics.txt"}));
    // The comment base whose name was in the way is untouched by Save As.
    EXPECT_EQ(VisibleEntries(comments + QStringLiteral("/Math")), QStringList{"Topics.txt"});
    EXPECT_FALSE(QFileInfo::exists(archive));
    EXPECT_EQ(Rows(cb->lstcomms), (QStringList{"art", "Math", "Maths 2", "Science"}));

    // Escape cancels: nothing changes and the received file stays.
    archive = GoodArchive(QStringLiteral("QorCBaseMath.QXQ4"));
    script.answerOpenFile(platform::FolderItem(archive));
    script.onModal<frmEmailedClassDuplicateNames>([](frmEmailedClassDuplicateNames& d) {
        QTest::keyClick(d.Text1, Qt::Key_Escape);
        // After Escape anon is 2 and anons still holds the name that was asked about.
        EXPECT_EQ(qormod::anon, 2);
        EXPECT_EQ(qormod::anons, QStringLiteral("Math"));
    });
    cb->cmdGetMailedCBase->click();
    EXPECT_EQ(VisibleEntries(comments + QStringLiteral("/Math")), QStringList{"Topics.txt"});
    EXPECT_TRUE(QFileInfo::exists(archive));

    // Overwrite replaces the comment base of that name.
    script.answerOpenFile(platform::FolderItem(archive));
    script.onModal<frmEmailedClassDuplicateNames>(
        [](frmEmailedClassDuplicateNames& d) { QTest::mouseClick(d.cmdOverwrite, Qt::LeftButton); });
    script.expectMsgBox(QStringLiteral("The Comment Base Math was replaced by the one received. The old comment base was "
                                       "moved to the Trash."));
    cb->cmdGetMailedCBase->click();
    EXPECT_EQ(VisibleEntries(comments + QStringLiteral("/Math")), (QStringList{"1.txt", "Topics.txt"}));
    EXPECT_FALSE(QFileInfo::exists(archive));
    EXPECT_EQ(sb.trashed(), QStringList{"Math from Comments/Math"});
    // While a replace runs the old folder may carry the mark "-O-L-D"; none may be left when it is
    // done.
    EXPECT_FALSE(VisibleEntries(comments).join(QLatin1Char(' ')).contains(QStringLiteral("-O-L-D")));

    // Overwrite with the name emptied would be the comments folder itself: refused.
    archive = GoodArchive(QStringLiteral("QorCBaseMath.QXQ4"));
    script.answerOpenFile(platform::FolderItem(archive));
    script.onModal<frmEmailedClassDuplicateNames>([](frmEmailedClassDuplicateNames& d) {
        // Saving with no name asks again, now about overwriting "", which is the comments folder
        // itself.
        d.Text1->clear();
        QTest::mouseClick(d.cmdsaveAs, Qt::LeftButton);
    });
    script.onModal<frmEmailedClassDuplicateNames>([](frmEmailedClassDuplicateNames& d) {
        EXPECT_EQ(d.cmdOverwrite->text(), QStringLiteral("Overwrite: "));
        QTest::mouseClick(d.cmdOverwrite, Qt::LeftButton);
    });
    script.expectMsgBox(QStringLiteral("Unable to create Comment Base folder."));
    cb->cmdGetMailedCBase->click();
    EXPECT_TRUE(QFileInfo::exists(archive));
    // The list is as it was: the refusal removed no comment base and made none.
    EXPECT_EQ(Rows(cb->lstcomms), (QStringList{"art", "Math", "Maths 2", "Science"}));
    EXPECT_TRUE(script.done());
}

// Killed before each rename of a replace in turn, then run to the end: after the next start
// the comment base under its name is the old one or the new one, whole, and nothing else is left.
TEST_F(Receive, AKillAtAnyRenameLeavesTheOldBaseOrTheNewOneAfterTheNextStart)
{
    const platform::FolderItem folder(comments);
    // No window is opened here, so the paths it would have set are filled in by hand.
    qormod::CommentsPath = comments;
    qormod::SEP = QStringLiteral("/");
    // Hidden.txt is missing from this list because no manager was opened to make it.
    const QStringList others{"art", "Math", "Notes", "Resource.frk", "Science"};
    const auto afterNextStart = [&]() -> QString {
        // Does the cleaning up that a start of the program does, before anything is judged.
        platform::RemoveLeftovers(platform::FolderItem(sb.programPath()));
        // Hidden entries are included, so a working folder whose name begins with a dot would be
        // seen as well.
        const QStringList all = QDir(comments).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                                         QDir::Name | QDir::IgnoreCase);
        if (all != others)
            return QStringLiteral("comments: ") + all.join(QStringLiteral(", "));
        const QString base = comments + QStringLiteral("/Math");
        const QStringList files = VisibleEntries(base);
        // The old base replaced is whole in the Trash.
        const QByteArray trashed = qortest::readAll(sb.trashPath() + QStringLiteral("/files/Math/9.txt"));
        // Empties the Trash after reading it, or the old comment base from this step would be
        // taken for that of the next.
        platform::RemoveTree(platform::FolderItem(sb.trashPath()));
        if (files == QStringList{"9.txt", "Topics.txt"} && qortest::readAll(base + QStringLiteral("/9.txt")) == "Old comment.\r")
            return QStringLiteral("old");
        // The new comment base counts as a good outcome only if the old one can be found in the
        // Trash with its text.
        if (files == QStringList{"1.txt", "Topics.txt"} && qortest::readAll(base + QStringLiteral("/1.txt")) == "Reads maps well.\r")
            return trashed == "Old comment.\r" ? QStringLiteral("new") : QStringLiteral("new, the old base lost");
        return QStringLiteral("files: ") + files.join(QStringLiteral(", "));
    };
    // A file system that can swap two folders needs fewer steps than one that cannot, so both ways
    // are tried.
    for (const bool noSwap : {false, true}) {
        SCOPED_TRACE(noSwap ? "file system without a swap" : "swap");
        QStringList seen;
        for (int step = 0; step < 6; ++step) {
            // Restores the starting point, whether the last step left the old comment base or the
            // new one.
            QDir(comments + QStringLiteral("/Math")).removeRecursively();
            AddBase(QStringLiteral("Math"));
            qortest::writeFile(comments + QStringLiteral("/Math/9.txt"), "Old comment.\r");
            const QString archive = GoodArchive(QStringLiteral("QorCBaseMath.QXQ4"));
            const bool killed = qortest::KilledBeforeRename(
                step, [&] { commentbase::UnpackEmailedCommentBase(platform::FolderItem(archive), folder, QStringLiteral("Math")); },
                noSwap);
            seen << afterNextStart();
            // A run that was not stopped had no more renames to come, so later steps would only
            // repeat it.
            if (!killed)
                break;
        }
        // With the swap the fourth run goes through, which means three renames, and the third run
        // already ends with the new comment base. Without it six results are expected, the full
        // length of the loop, and the first four still give the old one.
        EXPECT_EQ(seen.join(QStringLiteral(" / ")).toStdString(),
                  noSwap ? "old / old / old / old / new / new" : "old / old / new / new");
    }
}

// The ending is checked without regard to letter case and must be complete.
TEST(ReceiveNames, FromTheFileName)
{
    EXPECT_TRUE(commentbase::IsEmailedCommentBaseFile(QStringLiteral("QorCBaseMath.qxq4")));
    EXPECT_FALSE(commentbase::IsEmailedCommentBaseFile(QStringLiteral("QorCBaseMath.QXQ")));
    EXPECT_EQ(commentbase::EmailedCommentBaseName(QStringLiteral("QorCBaseScience.QXQ4")), QStringLiteral("Science"));
    EXPECT_EQ(commentbase::EmailedCommentBaseName(QStringLiteral("QorCBaseMath.qxq4")), QStringLiteral("Math"));
    // The name is found by position: eight characters are cut off in front whatever they are, then
    // the ending.
    EXPECT_EQ(commentbase::EmailedCommentBaseName(QStringLiteral("XXXXXXXXArt 2.QXQ4")), QStringLiteral("Art 2"));
    // Taking the name out does not judge it, so ".." comes back as it is; the caller has to refuse
    // it.
    EXPECT_EQ(commentbase::EmailedCommentBaseName(QStringLiteral("QorCBase...QXQ4")), QStringLiteral(".."));
}

// Overwriting, once the teacher has chosen it: the old base is moved aside and comes back on failure.
TEST_F(Receive, OverwriteReplacesOnSuccessAndRestoresOnFailure)
{
    // A file that only the old comment base has, so that old and new can be told apart afterwards.
    qortest::writeFile(comments + QStringLiteral("/Math/9.txt"), "Old comment.\r");
    const platform::FolderItem folder(comments);
    qormod::CommentsPath = comments;
    qormod::SEP = QStringLiteral("/");

    // A damaged archive: the old Math is back with its files, no marked folder remains.
    const QString damaged = mail + QStringLiteral("/QorCBaseMath.QXQ4");
    // Begins with the four bytes that open an entry in a ZIP file, but nothing usable follows.
    qortest::writeFile(damaged, "PK\x03\x04 not really");
    // Asked for as "math", yet the folder that comes back must still be Math, in its own letter
    // case.
    const QString fault = commentbase::UnpackEmailedCommentBase(platform::FolderItem(damaged), folder, QStringLiteral("math"));
    EXPECT_TRUE(fault.endsWith(QStringLiteral("- The Comment Base has not been created.")));
    EXPECT_EQ(VisibleEntries(comments + QStringLiteral("/Math")), (QStringList{"9.txt", "Topics.txt"}));
    EXPECT_FALSE(VisibleEntries(comments).join(QLatin1Char(' ')).contains(QStringLiteral("-O-L-D")));
    EXPECT_TRUE(QFileInfo::exists(damaged));

    // A good one replaces it.
    const QString good = GoodArchive(QStringLiteral("QorCBaseMath2.QXQ4"));
    // An empty result means success; any other is the message to show.
    EXPECT_TRUE(commentbase::UnpackEmailedCommentBase(platform::FolderItem(good), folder, QStringLiteral("Math")).isEmpty());
    EXPECT_EQ(VisibleEntries(comments + QStringLiteral("/Math")), (QStringList{"1.txt", "Topics.txt"}));
    EXPECT_FALSE(VisibleEntries(comments).join(QLatin1Char(' ')).contains(QStringLiteral("-O-L-D")));
    EXPECT_FALSE(QFileInfo::exists(good));

    // A marked name, or a marked folder in the way, is refused and nothing changes.
    AddBase(QStringLiteral("Art-O-L-D"));
    const QString another = GoodArchive(QStringLiteral("QorCBaseArt.QXQ4"));
    // The mark is recognised in small letters too.
    EXPECT_TRUE(commentbase::UnpackEmailedCommentBase(platform::FolderItem(another), folder, QStringLiteral("art-o-l-d"))
                    .startsWith(QStringLiteral("Quorlane cannot Unzip this Comment Base folder because the Comment Base "
                                               "name contains the string -'O-L-D'\n\nPlease rename")));
    EXPECT_EQ(commentbase::UnpackEmailedCommentBase(platform::FolderItem(another), folder, QStringLiteral("Art")),
              QStringLiteral("Quorlane cannot replace the Comment Base Art because a folder named Art-O-L-D is in the "
                             "way.  Please rename or remove that folder first."));
    // Both folders keep just their index: the refusal comes before anything has been moved.
    EXPECT_EQ(VisibleEntries(comments + QStringLiteral("/Art-O-L-D")), QStringList{"Topics.txt"});
    EXPECT_EQ(VisibleEntries(comments + QStringLiteral("/art")), QStringList{"Topics.txt"});
    EXPECT_TRUE(QFileInfo::exists(another));
    // The function refuses ".." itself, even when it is called without the check of the file name.
    EXPECT_FALSE(commentbase::UnpackEmailedCommentBase(platform::FolderItem(another), folder, QStringLiteral("..")).isEmpty());
}

} // namespace
