// The export window: cloning a comment base from the manager, exporting a comment base, an
// overview folder and the open class's class list into a Quorlane4 tree, and copies that
// either complete or change nothing.
#include "cb_export_fixture.h"
#include "support/darkcheck.h"
#include "classfolder/frmsr1.h"
#include "commentbase/exportops.h"
#include "commentbase/frmcb1.h"
#include "commentbase/frmcb1bexport.h"
#include "shared/qormod.h"
#include "platform/ui.h"
#include "support/support.h"
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QFileInfo>
#include <gtest/gtest.h>

using platform::FolderItem;
using Button = platform::MessageDialog::Button;
using qortest::Rows;
using qortest::Entries;
using qortest::Pick;

namespace {

// The tests match message texts exactly, so the double spaces and the paired carriage returns
// count. The same text serves modes 1, 2 and 3.
const QString kIntoItself = QStringLiteral("You are attempting to export a folder to itself.  This is not allowed.\r\r"
                                           "Please select another destination.");


// ---- Opening

TEST_F(ExportTest, EachModeOpensWithItsTextsAndList)
{
    sb.write(QStringLiteral("Overview/Term Notes/OList.sov"), "x");
    sb.write(QStringLiteral("Overview/Hidden.txt"), "\"\"\r");
    // The class name must be set before mode 3 opens, because its button caption and its hint both
    // carry the name.
    qormod::QorClass = QStringLiteral("Room 4");

    // The number given to Run picks the mode: 1 exports a comment base, 2 an overview folder, 3
    // the class list, and 4 clones a comment base. The same window serves all four, so each run
    // checks both what is shown and what is hidden.
    Run(1, [](frmCB1BExport& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Export Comment Base"));
        EXPECT_EQ(d.lblTitle->text(), QStringLiteral("Export a Comment Base to ..."));
        EXPECT_EQ(d.lblGoing->text(), QStringLiteral("\nComment Bases:"));
        // Hidden comment bases are listed too; Hidden.txt itself is no row.
        EXPECT_EQ(Rows(d.lstCB), (QStringList{"Grade 4", "Other"}));
        EXPECT_EQ(d.cmdOK->text(), QStringLiteral("Export"));
        // The button waits for a destination here. Choosing a folder is enough to enable it, even
        // before a row is picked.
        EXPECT_FALSE(d.cmdOK->isEnabled());
        EXPECT_FALSE(d.cmdOK->icon().isNull());
        EXPECT_TRUE(d.cmdGetFolder->isVisible());
        EXPECT_FALSE(d.txtClone->isVisible());
        EXPECT_TRUE(d.lblCBases->text().startsWith(QStringLiteral("Select a Comment Base to export.\n\nNote: ")));
        EXPECT_EQ(d.lstCB->height(), 226);
    });
    Run(2, [](frmCB1BExport& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Export Overview Folder"));
        EXPECT_EQ(d.lblTitle->text(), QStringLiteral("Export an Overview Folder"));
        EXPECT_EQ(Rows(d.lstCB), QStringList{"Term Notes"});
    });
    Run(3, [](frmCB1BExport& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Export Class List File Only"));
        EXPECT_EQ(d.cmdOK->text(), QStringLiteral("Export Class List: Room 4"));
        EXPECT_FALSE(d.lstCB->isVisible());
        EXPECT_TRUE(d.txtCB->isVisible());
        EXPECT_EQ(d.lblGoing->text(), QStringLiteral("Current Class Lists\nin this folder:"));
        EXPECT_TRUE(d.lblCBases->text().startsWith(
            QStringLiteral("The Class List file for Room 4 will be exported to the destination folder.  This file")));
    });
    Run(4, [this](frmCB1BExport& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Clone Comment Base"));
        // Cloning stays inside the program's own comment base folder, so the label names that path
        // instead of a destination.
        EXPECT_EQ(d.lblGoing->text(), QStringLiteral("Comment Bases on folder\n") + qormod::CommentsPath);
        EXPECT_EQ(d.cmdOK->text(), QStringLiteral("Clone Comment Base"));
        EXPECT_TRUE(d.cmdOK->icon().isNull());
        EXPECT_FALSE(d.cmdGetFolder->isVisible());
        EXPECT_TRUE(d.txtClone->isVisible());
        // The list is 84 lower than the 226 of mode 1, and the name field is visible only in this
        // mode.
        EXPECT_EQ(d.lstCB->height(), 142);
        // With the folder button hidden the user cannot choose a destination, so the window has to
        // open with one already set.
        EXPECT_EQ(d.destfolder, sb.program().Parent());
    });
}

TEST_F(ExportTest, UnderADarkThemeEveryTextReads)
{
    // The object is held until the test ends, so the window is built, shown and checked while the
    // dark desktop is in force.
    const qortest::DarkDesktop dark;
    Run(1, [](frmCB1BExport& d) { qortest::ExpectReadable(&d); });
}

TEST_F(ExportTest, ALoneFolderIsListedExportedAndCloned)
{
    // Grade 4 alone, with no Hidden.txt beside it; the overview folder likewise.
    QDir(Base(QStringLiteral("Other"))).removeRecursively();
    // With Other and Hidden.txt both gone, Grade 4 is the single entry of its folder, which is the
    // edge case the listing has to get right.
    QFile::remove(Base(QStringLiteral("Hidden.txt")));
    sb.write(QStringLiteral("Overview/Term Notes/OList.sov"), "x");
    Run(1, [this](frmCB1BExport& d) {
        EXPECT_EQ(Rows(d.lstCB), QStringList{"Grade 4"});
        Choose(d, dest);
        Pick(d.lstCB, QStringLiteral("Grade 4"));
        d.cmdOK->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Entries(Exported(QStringLiteral("Comments"))), QStringList{"Grade 4"});
    Run(2, [](frmCB1BExport& d) { EXPECT_EQ(Rows(d.lstCB), QStringList{"Term Notes"}); });
    Run(4, [](frmCB1BExport& d) {
        EXPECT_EQ(Rows(d.lstCB), QStringList{"Grade 4"});
        Pick(d.lstCB, QStringLiteral("Grade 4"));
        // Picking the row has already put Grade 4 into the field. setText replaces the whole text,
        // so the clone gets a name that differs from its source.
        d.txtClone->setText(QStringLiteral("Grade 5"));
        d.cmdOK->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Entries(Base(QStringLiteral("Grade 5"))), (QStringList{"1.txt", "2.txt", "7.txt", "Topics.txt"}));

    // A folder of files only lists nothing.
    QDir(Base(QStringLiteral("Grade 4"))).removeRecursively();
    QDir(Base(QStringLiteral("Grade 5"))).removeRecursively();
    // Hidden.txt was removed earlier in this test. It is put back so that the folder holds one
    // file and no subfolder, rather than nothing at all.
    sb.write(QStringLiteral("Comments/Hidden.txt"), "\"\"\r");
    Run(1, [](frmCB1BExport& d) { EXPECT_EQ(Rows(d.lstCB), QStringList()); });
}

TEST_F(ExportTest, TheDestinationChoice)
{
    Run(1, [this](frmCB1BExport& d) {
        // A folder named Quorlane4, in any letter case, stands for the folder that holds it.
        QDir().mkpath(dest + QStringLiteral("/quorLANE4"));
        Choose(d, dest + QStringLiteral("/quorLANE4"));
        // The destination is the holder, not the chosen folder. Choosing dest/quorLANE4 gives
        // dest, and the export then works in dest/quorLANE4 instead of nesting a second tree
        // inside it. The title still shows the path in the letter case found on disk.
        EXPECT_EQ(d.destfolder, FolderItem(dest));
        EXPECT_EQ(d.lblTitle->text(), QStringLiteral("Export a Comment Base to ") + dest + QStringLiteral("/quorLANE4/"));
        EXPECT_TRUE(d.cmdOK->isEnabled());

        // Cancelling a later choice forgets the destination but keeps the title and the button.
        script.answerSelectFolder(FolderItem());
        // The null FolderItem queued as the answer plays the part of a cancelled folder choice.
        d.cmdGetFolder->click();
        EXPECT_TRUE(d.destfolder.IsNull());
        EXPECT_TRUE(d.cmdOK->isEnabled());
        EXPECT_TRUE(d.lblTitle->text().endsWith(QStringLiteral("/quorLANE4/")));
        Pick(d.lstCB, QStringLiteral("Grade 4"));
        // Since the button stayed enabled after the cancel, the missing destination is noticed
        // only on the click. The message has to be queued first because the box comes up inside
        // that click. Afterwards the button is disabled.
        script.expectMsgBox(QStringLiteral("You must select a destination folder for this export"));
        d.cmdOK->click();
        EXPECT_FALSE(d.cmdOK->isEnabled());
        EXPECT_TRUE(d.isVisible());
    });
    // In mode 1 choosing a destination makes no folders yet, and an export stopped for want of a
    // destination makes none either. Mode 3 differs: there the choice itself makes the tree.
    EXPECT_FALSE(QDir(dest + QStringLiteral("/quorLANE4/Comments")).exists());
}

// ---- Comment base export

TEST_F(ExportTest, ExportsTheIndexAndTheTopicFilesItNames)
{
    // Topic 7's file is missing; 9.txt is not in the index.
    QFile::remove(Base(QStringLiteral("Grade 4/7.txt")));
    sb.write(QStringLiteral("Comments/Grade 4/9.txt"), "not listed");
    Run(1, [this](frmCB1BExport& d) {
        Choose(d, dest);
        EXPECT_EQ(d.lblTitle->text(), QStringLiteral("Export a Comment Base to ") + dest + QStringLiteral("/Quorlane4/"));
        Pick(d.lstCB, QStringLiteral("Grade 4"));
        // Picking a row does two things: it writes the name into the shared qormod::CommentBase
        // and puts it on the button.
        EXPECT_EQ(qormod::CommentBase, QStringLiteral("Grade 4"));
        EXPECT_EQ(d.cmdOK->text(), QStringLiteral("Export Comment Base: Grade 4"));
        d.cmdOK->click();
        EXPECT_FALSE(d.isVisible());
    });
    // All three folders of the tree are made, although a comment base export fills only Comments.
    EXPECT_EQ(Entries(dest + QStringLiteral("/Quorlane4")), (QStringList{"CList", "Comments", "Overview"}));
    EXPECT_EQ(Entries(Exported(QStringLiteral("Comments"))), QStringList{"Grade 4"});
    // The index decides what is copied. 7.txt is named there but absent, so it is passed over
    // without a message, and 9.txt is present but not named, so it stays behind. A clone, by
    // contrast, takes every file of the folder.
    EXPECT_EQ(Entries(Exported(QStringLiteral("Comments/Grade 4"))), (QStringList{"1.txt", "2.txt", "Topics.txt"}));
    for (const char* file : {"Topics.txt", "1.txt", "2.txt"})
        EXPECT_EQ(qortest::readAll(Exported(QStringLiteral("Comments/Grade 4/") + QLatin1String(file))),
                  qortest::readAll(Base(QStringLiteral("Grade 4/") + QLatin1String(file))))
            << file;
    // The exported comment base is the loaded one now.
    EXPECT_EQ(qormod::CBVersion, 4);
    // The count comes from the index and not from the files found: topics 1, 2 and 7 make three,
    // even though 7.txt was deleted above.
    EXPECT_EQ(qormod::TopicCount, 3);
}

TEST_F(ExportTest, ABaseWithoutTopicsExportsItsIndexUnderTheTopicsCaption)
{
    // Lines in this index end in a carriage return alone, and the last one is 0, so there is no
    // topic file to copy after Topics.txt.
    sb.write(QStringLiteral("Comments/Empty/Topics.txt"), "Quorlane 2.0\r1\r0\r");
    Run(1, [this](frmCB1BExport& d) {
        Choose(d, dest);
        Pick(d.lstCB, QStringLiteral("Empty"));
        d.cmdOK->click();
        EXPECT_FALSE(d.isVisible());
        // The closed window keeps its last caption. With no topic file following the index, that
        // caption is still the one for Topics.
        EXPECT_EQ(d.cmdOK->text(), QStringLiteral("Exporting Comment Base: Empty") + qormod::SEP + QStringLiteral("Topics"));
    });
    EXPECT_EQ(Entries(Exported(QStringLiteral("Comments/Empty"))), QStringList{"Topics.txt"});
}

TEST_F(ExportTest, OnlyAPickedRowIsExported)
{
    // The module names the current base; the teacher has picked nothing.
    qormod::CommentBase = QStringLiteral("Other");
    // The global is set before the window opens, so this fails if the export relies on
    // qormod::CommentBase instead of the selected row.
    Run(1, [this](frmCB1BExport& d) {
        Choose(d, dest);
        script.expectMsgBox(QStringLiteral("You must select a file to export"));
        d.cmdOK->click();
        EXPECT_FALSE(d.cmdOK->isEnabled());
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Entries(Exported(QStringLiteral("Comments"))), QStringList());
        Pick(d.lstCB, QStringLiteral("Grade 4"));
        // Picking a row brings the button back after a refusal, so the teacher can go on in the
        // same window without choosing the destination again.
        EXPECT_TRUE(d.cmdOK->isEnabled());
        d.cmdOK->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Entries(Exported(QStringLiteral("Comments"))), QStringList{"Grade 4"});
}

TEST_F(ExportTest, AnExistingCommentBaseIsReplacedOnlyWhenTheTeacherAgrees)
{
    // The old folder is written as "grade 4" while the row says "Grade 4". The clash must be found
    // regardless of letter case, and the question uses the name from the row.
    qortest::writeFile(Exported(QStringLiteral("Comments/grade 4/Topics.txt")), "old");
    qortest::writeFile(Exported(QStringLiteral("Comments/grade 4/old only.txt")), "old");
    const QString question = QStringLiteral("\rThere is already a comment base called Grade 4 in this folder.\r\rClick OK "
                                            "to overwrite the old comment base -- OR -- click Cancel to quit this export.");
    Run(1, [&](frmCB1BExport& d) {
        Choose(d, dest);
        Pick(d.lstCB, QStringLiteral("Grade 4"));
        script.expectMessageDialog(question, Button::Cancel);
        d.cmdOK->click();
        // Cancel ends only this attempt: the window stays open, the old folder keeps its name and
        // content, and the second click below asks the same question again.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Entries(Exported(QStringLiteral("Comments"))), QStringList{"grade 4"});
        EXPECT_EQ(qortest::readAll(Exported(QStringLiteral("Comments/grade 4/Topics.txt"))), QByteArray("old"));

        script.expectMessageDialog(question, Button::Action);
        script.expectMsgBox(QStringLiteral("The comment base has been exported. The old comment base was moved to the "
                                           "Trash."));
        // Two boxes come up during this one click, first the question and then the report, so both
        // are queued beforehand in that order.
        d.cmdOK->click();
        EXPECT_FALSE(d.isVisible());
    });
    // The old folder went whole, files only it had included; nothing is left beside the new one.
    EXPECT_EQ(Entries(Exported(QStringLiteral("Comments"))), QStringList{"Grade 4"});
    // The replaced folder takes the letter case of the picked row, and "old only.txt" is gone from
    // it because the folders are swapped, not merged.
    EXPECT_EQ(Entries(Exported(QStringLiteral("Comments/Grade 4"))), (QStringList{"1.txt", "2.txt", "7.txt", "Topics.txt"}));
    // It is in the Trash, whole, listed at its place.
    EXPECT_EQ(sb.trashed(), QStringList{QStringLiteral("grade 4 from ") + Exported(QStringLiteral("Comments/grade 4"))});
    EXPECT_EQ(qortest::readAll(sb.trashPath() + QStringLiteral("/files/grade 4/old only.txt")), QByteArray("old"));
}

TEST_F(ExportTest, ExportingIntoTheTreeItComesFromIsRefused)
{
    // The open data tree is dest/Quorlane4; choosing dest would export each base onto itself.
    const QString tree = dest + QStringLiteral("/Quorlane4");
    // The folders are deliberately lower case. The export aims at Comments and CList, so it must
    // recognise the source as the same place in spite of the different spelling.
    qortest::writeFile(tree + QStringLiteral("/comments/Mine/Topics.txt"), "Quorlane 2.0\r1\r0\r");
    qortest::writeFile(tree + QStringLiteral("/comments/Mine2/Topics.txt"), "Quorlane 2.0\r1\r0\r");
    qortest::writeFile(tree + QStringLiteral("/clist/Room 4.txt"), "\"Quorlane\"\r0\r");
    qortest::writeFile(tree + QStringLiteral("/Overview/Notes/OList.sov"), "x");
    qortest::writeFile(tree + QStringLiteral("/Overview/Notes2/OList.sov"), "x");
    // All three source paths now point into dest/Quorlane4. With dest chosen, the target for Mine
    // is dest/Quorlane4/comments/Mine, which is the source folder itself.
    qormod::CommentsPath = tree + QStringLiteral("/comments");
    qormod::CListPath = tree + QStringLiteral("/clist");
    qormod::OverPath = tree + QStringLiteral("/Overview");
    qormod::QorClass = QStringLiteral("Room 4");

    // Each mode has its own source folder, so the refusal is checked in all three. Mode 3 has no
    // list to pick from, since it exports the open class.
    for (int mode : {1, 2, 3}) {
        Run(mode, [&](frmCB1BExport& d) {
            Choose(d, dest);
            if (mode != 3)
                Pick(d.lstCB, mode == 1 ? QStringLiteral("Mine") : QStringLiteral("Notes"));
            script.expectMsgBox(kIntoItself);
            d.cmdOK->click();
            EXPECT_FALSE(d.cmdOK->isEnabled()) << mode;
            EXPECT_TRUE(d.isVisible()) << mode;
        });
    }
    // Replacing a folder by itself could move the only copy to the Trash, so the sources are read
    // back to show they were not touched.
    EXPECT_EQ(qortest::readAll(tree + QStringLiteral("/comments/Mine/Topics.txt")), QByteArray("Quorlane 2.0\r1\r0\r"));
    EXPECT_EQ(qortest::readAll(tree + QStringLiteral("/clist/Room 4.txt")), QByteArray("\"Quorlane\"\r0\r"));
    EXPECT_EQ(Entries(tree + QStringLiteral("/Overview/Notes")), QStringList{"OList.sov"});
    // The tree's folders are made even for a refused export, in the letter case already there.
    EXPECT_EQ(Entries(tree), (QStringList{"Overview", "clist", "comments"}));
}

TEST_F(ExportTest, AMissingCommentBaseStopsTheExportWithTheLoadMessage)
{
    // Only the index is deleted. The folder remains, so Other is still listed and can be picked,
    // and the fault appears when the export tries to load it.
    QFile::remove(Base(QStringLiteral("Other/Topics.txt")));
    Run(1, [this](frmCB1BExport& d) {
        Choose(d, dest);
        Pick(d.lstCB, QStringLiteral("Other"));
        script.expectMsgBox(QStringLiteral("The Comment Base Other is missing, or some of the required files in the "
                                           "Other folder cannot be located."));
        d.cmdOK->click();
        EXPECT_TRUE(d.isVisible());
    });
    // Loading comes before copying, so a base that cannot be loaded leaves no empty folder of its
    // name at the destination.
    EXPECT_EQ(Entries(Exported(QStringLiteral("Comments"))), QStringList());
}

TEST_F(ExportTest, ADestinationThatCannotHoldTheTreeIsReportedAndChangesNothing)
{
    // A file stands where the Comments folder should be.
    qortest::writeFile(Exported(QStringLiteral("Comments")), "a file");
    Run(1, [this](frmCB1BExport& d) {
        Choose(d, dest);
        Pick(d.lstCB, QStringLiteral("Grade 4"));
        // The closing full stop of the message is written inside the last argument:
        // Exported("Comments.") yields the path followed by a dot.
        script.expectMsgBox(QStringLiteral("Quorlane could not create the folder Grade 4 in ") + Exported(QStringLiteral("Comments"))
                            + QStringLiteral(".  Nothing was changed in ") + Exported(QStringLiteral("Comments.")));
        d.cmdOK->click();
        EXPECT_TRUE(d.isVisible());
        // The caption changes to an "Exporting" text while the copy runs, so a failure has to
        // restore the text that names the picked base.
        EXPECT_EQ(d.cmdOK->text(), QStringLiteral("Export Comment Base: Grade 4"));
    });
    EXPECT_EQ(qortest::readAll(Exported(QStringLiteral("Comments"))), QByteArray("a file"));
}

// ---- The copy behind every export and the clone

TEST_F(ExportTest, AFailedCopyLeavesTheOldFolderAndNothingHalfMade)
{
    const QString target = away.path() + QStringLiteral("/Target");
    qortest::writeFile(target + QStringLiteral("/Keep/old.txt"), "old");
    qortest::writeFile(away.path() + QStringLiteral("/Source/a.txt"), "a");
    const FolderItem source(away.path() + QStringLiteral("/Source"));
    // The order matters: a.txt can be copied and gone.txt was never written. The failure therefore
    // comes after one file has already succeeded, which is when a half-made folder could be left
    // behind.
    const QList<FolderItem> items{source.Child(QStringLiteral("a.txt")), source.Child(QStringLiteral("gone.txt"))};

    const QString message =
        commentbase::CopyIntoNewFolder(items, FolderItem(target), QStringLiteral("Keep"), away.path(), QStringLiteral("folder"));
    // The returned text is the whole error report, naming the file, the target and the wanted
    // folder. An empty string means success, as the second call shows.
    EXPECT_EQ(message, QStringLiteral("Quorlane could not copy gone.txt into ") + target
                           + QStringLiteral(", so Keep was not copied.  Nothing was changed in ") + target
                           + QLatin1Char('.'));
    EXPECT_EQ(Entries(target), QStringList{"Keep"});
    EXPECT_EQ(Entries(target + QStringLiteral("/Keep")), QStringList{"old.txt"});

    // Complete, the copy takes the old folder's place under the name asked for.
    QStringList seen;
    // The note comes back separately from the error text. Its noun is the one passed in, here
    // "folder", which is how the windows can say "comment base" or "overview folder" in the same
    // sentence.
    QString note;
    EXPECT_EQ(commentbase::CopyIntoNewFolder({items.first()}, FolderItem(target), QStringLiteral("KEEP"), away.path(),
                                             QStringLiteral("folder"), &note,
                                             [&seen](const FolderItem& item) { seen << item.Name(); }),
              QString());
    // The callback receives the items of the copy, which lets a caller show progress. One item was
    // passed, so one name is seen.
    EXPECT_EQ(seen, QStringList{"a.txt"});
    // KEEP and Keep could stand side by side where the file system tells letter case apart. A
    // single entry shows that the old folder was matched without regard to case and moved away.
    EXPECT_EQ(Entries(target), QStringList{"KEEP"});
    EXPECT_EQ(Entries(target + QStringLiteral("/KEEP")), QStringList{"a.txt"});
    EXPECT_EQ(note, QStringLiteral("The old folder was moved to the Trash."));
    EXPECT_EQ(qortest::readAll(sb.trashPath() + QStringLiteral("/files/Keep/old.txt")), QByteArray("old"));
}

// ---- Overview export

TEST_F(ExportTest, ExportsEveryItemOfAnOverviewFolder)
{
    sb.write(QStringLiteral("Overview/Term Notes/OList.sov"), "list");
    sb.write(QStringLiteral("Overview/Term Notes/1.sov"), "one");
    sb.write(QStringLiteral("Overview/Term Notes/Heading.sov"), "head");
    // Spring is there but never picked, so it must not turn up at the destination.
    sb.write(QStringLiteral("Overview/Spring/OList.sov"), "list");
    // This file makes the folder exist beforehand, which brings up the overwrite question. It must
    // be missing from the result, since the old folder is replaced whole.
    qortest::writeFile(Exported(QStringLiteral("Overview/Term Notes/stale.sov")), "old");
    Run(2, [this](frmCB1BExport& d) {
        Choose(d, dest);
        EXPECT_EQ(d.lblTitle->text(), QStringLiteral("Export an Overview to ") + dest + QStringLiteral("/Quorlane4/"));
        // Without a picked folder there is nothing to export.
        script.expectMsgBox(QStringLiteral("You must select a file to export"));
        d.cmdOK->click();
        EXPECT_FALSE(d.cmdOK->isEnabled());
        Pick(d.lstCB, QStringLiteral("Term Notes"));
        EXPECT_EQ(d.cmdOK->text(), QStringLiteral("Export Overview Folder: Term Notes"));
        // This wording has two spaces after "Click OK", where the comment base question has one.
        script.expectMessageDialog(QStringLiteral("\rThere is already an overview folder called Term Notes in this "
                                                  "folder.\r\rClick OK  to overwrite the old overview folder -- OR -- "
                                                  "click Cancel to quit this export."),
                                   Button::Action);
        script.expectMsgBox(QStringLiteral("The overview folder has been exported. The old overview folder was moved to "
                                           "the Trash."));
        d.cmdOK->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Entries(Exported(QStringLiteral("Overview"))), QStringList{"Term Notes"});
    // An overview folder is copied file by file without consulting OList.sov, whose content here
    // is just the word "list" and names none of the others.
    EXPECT_EQ(Entries(Exported(QStringLiteral("Overview/Term Notes"))), (QStringList{"1.sov", "Heading.sov", "OList.sov"}));
    EXPECT_EQ(qortest::readAll(Exported(QStringLiteral("Overview/Term Notes/Heading.sov"))), QByteArray("head"));
}

// ---- Class list export, from the class folder window

class ClassListExport : public ExportTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the lines below read ClassPath and write through
        // the sandbox.
        ExportTest::SetUp();
        qormod::DefClassPath = qormod::ClassPath;
        qormod::QorProfile = qormod::New<profile>();
        qormod::BULLET = QString(QChar(0x00B7));
        QDir().mkpath(qormod::ClassPath);
        sb.write(QStringLiteral("CList/Room 4.txt"), "\"Quorlane\"\r1\r\"1\",\"Lee\",\"Ann\",\"\",\"F\",\"4\",\"\",\"\"\r");
    }
    // Opens the window from the class folder window's class list button, with Room 4 open.
    void RunFromClassWindow(const std::function<void(frmCB1BExport&)>& drive)
    {
        // The message box and then the export window come up inside cmdClist_Action, so both are
        // queued before the call. The call returns once drive has closed the window or the window
        // has closed itself.
        frmSR1* w = frmSR1::instance();
        qormod::QorClass = QStringLiteral("Room 4");
        script.expectMsgBox(kOpenMessage);
        script.onModal<frmCB1BExport>(drive);
        w->cmdClist_Action();
        // The class folder window passes the mode through the shared qormod::anon, where 3 is the
        // class list export.
        EXPECT_EQ(qormod::anon, 3);
        EXPECT_TRUE(script.done());
    }
};

TEST_F(ClassListExport, ListsTheDestinationsClassListsAndReplacesTheFileWithoutAsking)
{
    // The existing file differs from the source in the letter case of both its name and its
    // extension, and it must still count as the same class list.
    qortest::writeFile(Exported(QStringLiteral("CList/ROOM 4.TXT")), "old");
    qortest::writeFile(Exported(QStringLiteral("CList/Other.txt")), "x");
    QDir().mkpath(Exported(QStringLiteral("CList/folder")));
    RunFromClassWindow([this](frmCB1BExport& d) {
        Choose(d, dest);
        // Names are shown without their extension, one to a line with a newline after the last. A
        // subfolder of CList is listed along with the files.
        EXPECT_EQ(d.txtCB->toPlainText(), QStringLiteral("folder\nOther\nROOM 4\n"));
        EXPECT_EQ(d.lblTitle->text(), QStringLiteral("Export Class List to ") + dest + QStringLiteral("/Quorlane4/"));
        EXPECT_EQ(d.lblGoing->text(), QStringLiteral("Class Lists currently\nin this folder:"));
        d.cmdOK->click();
        EXPECT_FALSE(d.isVisible());
    });
    // The content is replaced but the old spelling ROOM 4.TXT stays, unlike a comment base folder,
    // which takes the new spelling. No question is queued, so one appearing would not be expected.
    EXPECT_EQ(qortest::readAll(Exported(QStringLiteral("CList/ROOM 4.TXT"))),
              qortest::readAll(qormod::CListPath + QStringLiteral("/Room 4.txt")));
    EXPECT_EQ(Entries(Exported(QStringLiteral("CList"))), (QStringList{"Other.txt", "ROOM 4.TXT", "folder"}));
}

TEST_F(ClassListExport, ChoosingADestinationMakesTheTreeAtOnce)
{
    RunFromClassWindow([this](frmCB1BExport& d) {
        Choose(d, dest);
        EXPECT_EQ(d.txtCB->toPlainText(), QString());
        // Leaving by Exit does not undo the tree: the three empty folders made by the choice
        // remain.
        d.cmdExit->click();
    });
    EXPECT_EQ(Entries(dest + QStringLiteral("/Quorlane4")), (QStringList{"CList", "Comments", "Overview"}));
    EXPECT_EQ(Entries(Exported(QStringLiteral("CList"))), QStringList());
}

TEST_F(ClassListExport, AMissingClassListIsReported)
{
    // The file is removed before the window opens. The window opens all the same, and the absence
    // is reported only when the export is clicked.
    QFile::remove(qormod::CListPath + QStringLiteral("/Room 4.txt"));
    RunFromClassWindow([this](frmCB1BExport& d) {
        Choose(d, dest);
        script.expectMsgBox(QStringLiteral("File Error ... Couldn't find Class List file"));
        d.cmdOK->click();
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(Entries(Exported(QStringLiteral("CList"))), QStringList());
}

// ---- Clone, from the comment base manager

class CloneTest : public ExportTest {
protected:
    frmCB1* Manager()
    {
        // instance() hands out one shared manager window, so a test can look at its list again
        // after a clone has finished.
        frmCB1* cb = frmCB1::instance();
        cb->show();
        return cb;
    }
    // Clicks the clone button; drive works the window.
    void Clone(const std::function<void(frmCB1BExport&)>& drive)
    {
        // The handler must be queued before the click, because the click does not return until the
        // modal window closes. Each drive therefore has to end with the window shut. The clone
        // route shows no opening message, so none is expected.
        script.onModal<frmCB1BExport>(drive);
        Manager()->cmdCloneCB->click();
        EXPECT_TRUE(script.done());
    }
    QString Parent() const { return sb.program().Parent().AbsolutePath(); }
};

TEST_F(CloneTest, ClonesEveryFileOfTheBaseUnderTheNewName)
{
    sb.write(QStringLiteral("Comments/Grade 4/9.txt"), "not in the index, cloned all the same");
    Clone([](frmCB1BExport& d) {
        Pick(d.lstCB, QStringLiteral("Grade 4"));
        // Picking a base proposes its own name. That name is already taken, so the button stays
        // disabled until the text is changed.
        EXPECT_EQ(d.txtClone->text(), QStringLiteral("Grade 4"));
        EXPECT_EQ(d.cmdOK->text(), QStringLiteral("Clone Grade 4  as  Grade 4"));
        EXPECT_FALSE(d.cmdOK->isEnabled());
        d.txtClone->selectAll();
        // A change of letter case alone is not a new name. The button comes on only with the added
        // " Copy", and the caption follows the field.
        QTest::keyClicks(d.txtClone, QStringLiteral("grade 4"));
        EXPECT_FALSE(d.cmdOK->isEnabled());
        QTest::keyClicks(d.txtClone, QStringLiteral(" Copy"));
        EXPECT_EQ(d.cmdOK->text(), QStringLiteral("Clone Grade 4  as  grade 4 Copy"));
        EXPECT_TRUE(d.cmdOK->isEnabled());
        d.cmdOK->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Entries(Base(QStringLiteral("grade 4 Copy"))), (QStringList{"1.txt", "2.txt", "7.txt", "9.txt", "Topics.txt"}));
    EXPECT_EQ(qortest::readAll(Base(QStringLiteral("grade 4 Copy/Topics.txt"))),
              qortest::readAll(Base(QStringLiteral("Grade 4/Topics.txt"))));
    // The manager lists the bases again; its hidden list still leaves Other out.
    EXPECT_EQ(Rows(frmCB1::instance()->lstcomms), (QStringList{"Grade 4", "grade 4 Copy"}));
    // The loaded comment base is untouched; nothing is made beside the program folder.
    EXPECT_EQ(qormod::TopicCount, 0);
    // The preset destination in this mode is the program's parent folder, which makes it the place
    // where a stray tree would appear.
    EXPECT_FALSE(QFileInfo::exists(Parent() + QStringLiteral("/Quorlane4")));
}

TEST_F(CloneTest, TheNameFieldTakesOnlyLettersDigitsAndSpaces)
{
    Clone([](frmCB1BExport& d) {
        Pick(d.lstCB, QStringLiteral("Other"));
        d.txtClone->selectAll();
        QTest::keyClick(d.txtClone, Qt::Key_Backspace);
        // Of these keys z, Z, 9 and the space are taken and the five signs are dropped, giving
        // "zZ9 ". The accented letter is refused too, and the x that follows makes "zZ9 x".
        QTest::keyClicks(d.txtClone, QStringLiteral("zZ-_.:/9 "));
        QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00e9"));
        QCoreApplication::sendEvent(d.txtClone, &accented);
        QTest::keyClicks(d.txtClone, QStringLiteral("x"));
        QTest::keyClick(d.txtClone, Qt::Key_Tab);
        QTest::keyClick(d.txtClone, Qt::Key_Up);
        EXPECT_EQ(d.txtClone->text(), QStringLiteral("zZ9 x"));
        // Left puts the cursor between the space and the x. Backspace then removes the space and
        // Delete the x, leaving "zZ9", so the editing keys still work under the filter.
        QTest::keyClick(d.txtClone, Qt::Key_Left);
        QTest::keyClick(d.txtClone, Qt::Key_Backspace);
        QTest::keyClick(d.txtClone, Qt::Key_Delete);
        EXPECT_EQ(d.txtClone->text(), QStringLiteral("zZ9"));
        // Control with a letter is refused: nothing pasted, cut or selected, and Ctrl+M and
        // Ctrl+[ are no Return or Escape.
        QGuiApplication::clipboard()->setText(QStringLiteral("Bad/Name"));
        for (const Qt::Key key : {Qt::Key_V, Qt::Key_X, Qt::Key_A, Qt::Key_Z, Qt::Key_H, Qt::Key_M, Qt::Key_BracketLeft}) {
            qortest::PressControlLetter(d.txtClone, key);
            // The q is a probe. Had the shortcut selected everything, q would replace the text;
            // had it pasted or erased, the result would not be "zZ9q". The Backspace at the end
            // restores "zZ9" for the next key.
            QTest::keyClicks(d.txtClone, QStringLiteral("q"));
            EXPECT_EQ(d.txtClone->text(), QStringLiteral("zZ9q")) << qortest::KeyName(key);
            EXPECT_TRUE(d.isVisible()) << qortest::KeyName(key);
            QTest::keyClick(d.txtClone, Qt::Key_Backspace);
        }
        // The field already holds three characters, so 27 of the 40 typed fit and the length stops
        // at 30.
        QTest::keyClicks(d.txtClone, QString(40, QLatin1Char('a')));
        EXPECT_EQ(d.txtClone->text().size(), 30);
        // Escape cannot be typed here, so it does not close the window.
        QTest::keyClick(d.txtClone, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        // The same key sent to the window itself, not to the name field, closes it without
        // cloning.
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Entries(sb.programPath() + QStringLiteral("/Comments")), (QStringList{"Grade 4", "Hidden.txt", "Other"}));
}

TEST_F(CloneTest, RefusedNames)
{
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"grade 4", "This Comment Base name already exists."},      // a listed base, another case
        {"  GRADE 4  ", "This Comment Base name already exists."},  // trimmed first
        {"Notes", "This Comment Base name already exists."},        // a file of that name
        {"Bad/Name", "A Comment Base name may hold only letters, digits and spaces."}, // not typed: put in whole
    };
    // The file is lower case and has no extension. It shows that the name check looks at files as
    // well as folders, again ignoring letter case.
    sb.write(QStringLiteral("Comments/notes"), "a file");
    for (const Case& c : cases) {
        Clone([&](frmCB1BExport& d) {
            // Other is the source in every case, so "grade 4" is not the proposed name. The button
            // is enabled and the refusal comes from the check made on the click.
            Pick(d.lstCB, QStringLiteral("Other"));
            // setText does not pass through the key filter, so names that cannot be typed still
            // reach the check behind the button.
            d.txtClone->setText(QString::fromLatin1(c.name));
            script.expectMsgBox(QString::fromLatin1(c.message));
            d.cmdOK->click();
            EXPECT_TRUE(d.isVisible()) << c.name;
            // A refused name leaves the button enabled, whereas a missing selection disables it.
            EXPECT_TRUE(d.cmdOK->isEnabled()) << c.name;
            d.cmdExit->click();
        });
    }
    EXPECT_EQ(Entries(sb.programPath() + QStringLiteral("/Comments")),
              (QStringList{"Grade 4", "Hidden.txt", "Other", "notes"}));
}

TEST_F(CloneTest, AnEmptyNameOrExitClonesNothing)
{
    Clone([](frmCB1BExport& d) {
        Pick(d.lstCB, QStringLiteral("Grade 4"));
        d.txtClone->selectAll();
        QTest::keyClick(d.txtClone, Qt::Key_Backspace);
        // A blank name cannot be confirmed, so nothing seems cloned that was not.
        EXPECT_FALSE(d.cmdOK->isEnabled());
        // Spaces are legal characters, but a name made only of them counts as empty.
        QTest::keyClicks(d.txtClone, QStringLiteral("   "));
        EXPECT_FALSE(d.cmdOK->isEnabled());
        d.cmdExit->click();
        EXPECT_FALSE(d.isVisible());
    });
    Clone([this](frmCB1BExport& d) {
        // Without a picked base there is nothing to clone.
        QTest::keyClicks(d.txtClone, QStringLiteral("New"));
        // Typing a name is enough to enable the button. The missing row is found on the click,
        // which reports it and disables the button again.
        EXPECT_TRUE(d.cmdOK->isEnabled());
        script.expectMsgBox(QStringLiteral("You must select a file to export"));
        d.cmdOK->click();
        EXPECT_FALSE(d.cmdOK->isEnabled());
        d.cmdExit->click();
    });
    EXPECT_EQ(Entries(sb.programPath() + QStringLiteral("/Comments")), (QStringList{"Grade 4", "Hidden.txt", "Other"}));
}

// ---- The export button of the manager

TEST_F(CloneTest, TheManagerExportButtonOpensTheCommentBaseExport)
{
    script.expectMsgBox(kOpenMessage);
    script.onModal<frmCB1BExport>([this](frmCB1BExport& d) {
        // The manager has set the mode number by the time the window is up, so it can be checked
        // from inside the drive.
        EXPECT_EQ(qormod::anon, 1);
        Choose(d, dest);
        Pick(d.lstCB, QStringLiteral("Other"));
        d.cmdOK->click();
    });
    Manager()->cmdExport->click();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(Entries(Exported(QStringLiteral("Comments"))), QStringList{"Other"});
    // The check comes after the modal window has closed, when the manager must be back to its
    // normal pointer.
    EXPECT_EQ(frmCB1::instance()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ExportTest, Screenshot)
{
    Run(1, [this](frmCB1BExport& d) {
        Choose(d, dest);
        Pick(d.lstCB, QStringLiteral("Grade 4"));
        // The picture is taken before Exit, while the window is still showing the chosen
        // destination and the picked row. Nothing is exported or cloned in this test.
        qortest::SaveScreenshot(&d, QStringLiteral("frmcb1bexport"));
        d.cmdExit->click();
    });
    Run(4, [](frmCB1BExport& d) {
        Pick(d.lstCB, QStringLiteral("Grade 4"));
        qortest::SaveScreenshot(&d, QStringLiteral("frmcb1bexport_clone"));
        d.cmdExit->click();
    });
}

} // namespace
