// The batch import window and its result window, driven as the teacher does on the fixture
// data tree (source class 5A into the open class 6B).
#include "commentbase/frmbatrpt.h"
#include "commentbase/frmbtchi.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include "studentreport/stufile.h"
#include "batch_fixture.h"
#include "batchwindow_fixture.h"
#include "support/support.h"
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using platform::FolderItem;
using qortest::Rows;
using qortest::ClickRow;

namespace {

// One import from start to end: class, comment base, topic, then OK. Each list is filled by the
// choice before it, and OK stays disabled until a topic is chosen. What was written to disk and
// the restored path are checked after the window has closed.
TEST_F(FrmBtchITest, ImportsTheChosenTopicAndShowsTheResult)
{
    Show([this](frmBtchI& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Quorlane - Batch Import Topic Comments"));
        EXPECT_EQ(w.FraTo->title(), QStringLiteral("To: ") + qormod::ClassPath + QStringLiteral("/6B"));
        EXPECT_EQ(w.txttocbase->toPlainText(), QStringLiteral("Gr6\n"));
        // The names of the open class, kept to compare with the starred list after the import.
        EXPECT_EQ(w.txtToStudents->toPlainText(), QStringLiteral("Annie Lee-Smith\nBob Ray\nDee Fox\nEve Kim\nGus Hill\n"));
        // The open class is no source of its own.
        EXPECT_EQ(Rows(w.lstFromClasses), QStringList{QStringLiteral("5A")});
        EXPECT_EQ(w.fraFrom->title(), QStringLiteral("From: ") + qormod::ClassPath);
        EXPECT_FALSE(w.cmdOK->isEnabled());

        ClickRow(w.lstFromClasses, QStringLiteral("5A"));
        EXPECT_EQ(Rows(w.lstFromCBase), QStringList({QStringLiteral("Gr5"), QStringLiteral("Gr9")}));
        EXPECT_EQ(w.lblFromCbase->text(), QStringLiteral("3. Select source Comment Base."));
        ClickRow(w.lstFromCBase, QStringLiteral("Gr5"));
        // Choosing among several comment bases lists their templates too.
        EXPECT_EQ(w.txtfromstudents->toPlainText(),
                  QStringLiteral("Ann Lee\nBob Ray\n Class Template\nCy Ode\nEve Kim\n"));
        // The topics are not in alphabetical order, unlike the classes and comment bases above
        // them.
        EXPECT_EQ(Rows(w.lstFromTopics), QStringList({"Reading", "Math", "Art", "Music"}));
        EXPECT_FALSE(w.cmdOK->isEnabled());
        ClickRow(w.lstFromTopics, QStringLiteral("Reading"));
        ASSERT_TRUE(w.cmdOK->isEnabled());
        EXPECT_EQ(w.cmdOK->text(), QStringLiteral("Batch Import Topic Comments"));

        // The result window is modal and opens during the click on OK, so its handler has to be
        // queued before that click.
        script.onModal<frmBatRpt>([](frmBatRpt& r) {
            EXPECT_EQ(r.windowTitle(), QStringLiteral("Batch Import - Results of Import"));
            const QString text = r.txtT->toPlainText();
            EXPECT_TRUE(text.startsWith(QStringLiteral("Topic: Reading\nAnn Lee\n        \u00b7 introductory comments.")));
            // The result closes with the students who received nothing: Bob Ray, Dee Fox and Gus
            // Hill, the same three that stay without a star in the window below.
            EXPECT_TRUE(text.endsWith(QStringLiteral("     Bob Ray\n     Dee Fox\n     Gus Hill\n")));
            EXPECT_TRUE(r.txtT->isReadOnly());
            r.cmdOK->click();
        });
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        // The result is kept in anons with CR line ends; the text field showed the same lines with
        // LF.
        EXPECT_TRUE(qormod::anons.startsWith(QStringLiteral("Topic: Reading\r")));
        // Annie Lee-Smith is starred although 5A lists her as Ann Lee, and Bob Ray is not although
        // his name is in both classes. So an equal name is neither needed for an import nor enough
        // for one.
        EXPECT_EQ(w.txtToStudents->toPlainText(),
                  QStringLiteral("* Annie Lee-Smith\nBob Ray\nDee Fox\n* Eve Kim\nGus Hill\n"));
        // OK goes off after a run, so a second click cannot repeat the same import without a new
        // choice.
        EXPECT_FALSE(w.cmdOK->isEnabled());
        // The next choice starts from an unmarked list; OK waits for a topic.
        ClickRow(w.lstFromTopics, QStringLiteral("Math"));
        EXPECT_EQ(w.txtToStudents->toPlainText(), QStringLiteral("Annie Lee-Smith\nBob Ray\nDee Fox\nEve Kim\nGus Hill\n"));
        w.cmdExit->click();
    });
    // Read back from the student's file, which shows that the import was saved and not merely
    // displayed.
    EXPECT_EQ(stufile::read(sb.read(QStringLiteral("Classes/6B/A1001.stu"))).report.topics[1].open,
              QStringLiteral("Intro line"));
    // The window must leave the comments path as it found it, whatever source was chosen.
    EXPECT_EQ(qormod::CommentsPath, qormod::QorPath + QStringLiteral("Comments"));
}

// The helper answers true where a label had to leave its designed rectangle to show its whole
// text, and false where the rectangle stands. Each expected answer therefore also records which
// labels are too small as designed.
TEST_F(FrmBtchITest, LabelsStandAsDesignedUnlessThatWouldCutTheirText)
{
    Show([](frmBtchI& w) {
        // With 16 points of height this one line fits, so the design stands; the labels with only
        // 12 do not.
        EXPECT_FALSE(qortest::ExpectDesignUnlessCut(w.lblFromClass, &w, QRect(19, 74, 228, 16)));
        // 12 points of height cut the foot of "1." and of the lower line of the text.
        EXPECT_TRUE(qortest::ExpectDesignUnlessCut(w.lbl1, &w, QRect(19, 49, 17, 12)));
        EXPECT_TRUE(qortest::ExpectDesignUnlessCut(w.lblStudents(1), &w, QRect(268, 76, 162, 12)));
        EXPECT_FALSE(qortest::ExpectDesignUnlessCut(w.lblFromCbase, &w, QRect(19, 184, 228, 16)));
        // "4. Select source topic." loses the foot of its "p" in 12 points of height.
        EXPECT_TRUE(qortest::ExpectDesignUnlessCut(w.lblFromTopic, &w, QRect(462, 76, 166, 12)));
        // Text of 18 points needs more than the 16 designed; the title grows downwards only.
        EXPECT_TRUE(qortest::ExpectDesignUnlessCut(w.lblTitle, &w, QRect(21, 3, 694, 16)));
        EXPECT_EQ(w.lblTitle->geometry().topLeft(), QPoint(21, 3));
        EXPECT_EQ(w.lblTitle->width(), 694);
        // The title may grow, but not over the frame that begins below it.
        EXPECT_LE(w.lblTitle->geometry().bottom(), w.fraFrom->y());
        w.cmdExit->click();
    });
}

// The topic Music can be chosen but the import itself refuses it. Afterwards the topic and comment
// base lists and the source students are empty, so the choice has to be made again from further
// back.
TEST_F(FrmBtchITest, ARefusedRunEmptiesTheSourceChoices)
{
    Show([this](frmBtchI& w) {
        ClickRow(w.lstFromClasses, QStringLiteral("5A"));
        ClickRow(w.lstFromCBase, QStringLiteral("Gr5"));
        ClickRow(w.lstFromTopics, QStringLiteral("Music"));
        script.expectMsgBox(QStringLiteral("The Topic, Music, does not exist"), true);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        EXPECT_EQ(w.lstFromTopics->count(), 0);
        EXPECT_EQ(w.lstFromCBase->count(), 0);
        EXPECT_TRUE(w.txtfromstudents->toPlainText().isEmpty());
        EXPECT_FALSE(w.cmdOK->isEnabled());
        // Escape closes the window, as the Exit button does in the other tests.
        QTest::keyClick(&w, Qt::Key_Escape);
    });
}

// The comment base of the open class is checked as the window opens. Without it both frames are
// hidden, the title gives the reason and Exit is the one command left.
TEST_F(FrmBtchITest, AMissingCommentBaseLeavesOnlyExit)
{
    // The folder is removed and the message announced before Show, because both matter while the
    // window is opening.
    QDir(qormod::CommentsPath + QStringLiteral("/Gr6")).removeRecursively();
    script.expectMsgBox(QStringLiteral("The Comment Base Gr6 is missing, or some of the required files in the Gr6 "
                                       "folder cannot be located."));
    Show([](frmBtchI& w) {
        EXPECT_TRUE(w.fraFrom->isHidden());
        EXPECT_TRUE(w.FraTo->isHidden());
        EXPECT_EQ(w.lblTitle->text(), QStringLiteral("Batch Import not possible: Comment Base(s) missing"));
        EXPECT_FALSE(w.cmdOK->isEnabled());
        EXPECT_TRUE(w.cmdExit->isVisible());
        // A path that is plainly wrong is put in while the window is open. The check after closing
        // then proves that the path is set back and was not just left alone.
        qormod::CommentsPath = QStringLiteral("/elsewhere");
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_EQ(qormod::CommentsPath, qormod::QorPath + QStringLiteral("Comments"));
}

// The open class lives in a Quorlane4 tree on a volume, entered from the class folder
// window (no import window chose that volume): the window starts on that tree, and a
// volume mounted later keeps it chosen.
TEST_F(FrmBtchITest, OpensOnTheTreeOfTheOpenClass)
{
    const QString tree = sb.setVolumes({QStringLiteral("Stick")}).first() + QStringLiteral("/Quorlane4");
    ASSERT_TRUE(QDir().mkpath(tree));
    // The folders are moved, not copied, so the program folder has no classes left. A window that
    // started there could not list 5A.
    ASSERT_TRUE(QDir().rename(qormod::ClassPath, tree + QStringLiteral("/Classes")));
    ASSERT_TRUE(QDir().rename(qormod::CommentsPath, tree + QStringLiteral("/Comments")));
    qormod::ClassPath = tree + QStringLiteral("/Classes");
    qormod::CommentsPath = tree + QStringLiteral("/Comments");
    // The state is filled in by hand as the class folder window would leave it, with the count of
    // volumes matching the one mounted.
    qormod::numvolumes = platform::VolumeCount();
    Show([&](frmBtchI& w) {
        // The second row is the tree of the open class; the first row would be the wrong start
        // here.
        EXPECT_EQ(w.popPath->currentIndex(), 1);
        EXPECT_EQ(w.state.frompath, tree + QStringLiteral("/Classes"));
        EXPECT_EQ(Rows(w.lstFromClasses), QStringList{QStringLiteral("5A")});

        // Card is put in front of Stick, so the row of the tree may move. From here on the choice
        // is checked by its text and not by its number.
        sb.setVolumes({QStringLiteral("Card"), QStringLiteral("Stick")});
        // Called directly, so the test need not wait for the timer to notice the new volume.
        w.Timer1_Action();
        EXPECT_EQ(w.popPath->currentText(), tree + QStringLiteral("/Classes"));
        EXPECT_EQ(Rows(w.lstFromClasses), QStringList{QStringLiteral("5A")});
        w.cmdExit->click();
    });
}

// Another source: the Classes folder inside a Quorlane4 folder takes that folder, a folder
// holding one takes the one inside, anything else is refused with the menu as it was.
TEST_F(FrmBtchITest, SelectOtherSourceFindsTheQuorlane4Folder)
{
    const QString other = sb.programPath() + QStringLiteral("/Away/Quorlane4");
    // Only Classes is made here. The window still points frompath2 at a Comments folder next to
    // it, whether or not one exists.
    QDir().mkpath(other + QStringLiteral("/Classes/7C"));
    QDir().mkpath(other + QStringLiteral("/Classes/6B"));
    QDir().mkpath(sb.programPath() + QStringLiteral("/Plain"));
    Show([&](frmBtchI& w) {
        script.answerSelectFolder(FolderItem(other + QStringLiteral("/Classes")));
        QTest::mouseClick(w.cmdNewFolder, Qt::LeftButton);
        EXPECT_EQ(w.popPath->count(), 2);
        // The menu shows the Quorlane4 folder with a trailing slash, although its Classes folder
        // was the one picked.
        EXPECT_EQ(w.popPath->currentText(), other + QStringLiteral("/"));
        EXPECT_EQ(w.state.frompath, other + QStringLiteral("/Classes"));
        EXPECT_EQ(w.state.frompath2, other + QStringLiteral("/Comments"));
        // A class of the open class's name in another tree is a source.
        EXPECT_EQ(Rows(w.lstFromClasses), QStringList({QStringLiteral("6B"), QStringLiteral("7C")}));
        EXPECT_EQ(w.fraFrom->title(), QStringLiteral("From: ") + other + QStringLiteral("/Classes"));

        script.answerSelectFolder(FolderItem(sb.programPath() + QStringLiteral("/Away")));
        QTest::mouseClick(w.cmdNewFolder, Qt::LeftButton);
        // Away leads to the same Quorlane4 folder, and its row is added once more: three rows,
        // with the source unchanged.
        EXPECT_EQ(w.popPath->count(), 3);
        EXPECT_EQ(w.state.frompath, other + QStringLiteral("/Classes"));

        script.answerSelectFolder(FolderItem(sb.programPath() + QStringLiteral("/Plain")));
        // Plain neither is nor holds a Quorlane4 folder. The answer is queued before the click
        // because the message opens during it.
        script.expectMessageDialog(QStringLiteral("Plain is not a Quorlane4 folder. Please try again."),
                                   qortest::DialogScript::Button::Action);
        QTest::mouseClick(w.cmdNewFolder, Qt::LeftButton);
        ASSERT_TRUE(script.lastMessageDialog());
        EXPECT_EQ(script.lastMessageDialog()->title, QStringLiteral("Quorlane - Not a Quorlane4 folder"));
        // Still three rows and the same classes: the refusal leaves the earlier source in use.
        EXPECT_EQ(w.popPath->count(), 3);
        EXPECT_EQ(Rows(w.lstFromClasses), QStringList({QStringLiteral("6B"), QStringLiteral("7C")}));
        w.cmdExit->click();
    });
}

// Runs once for each closing key. Typing and the keypad's Enter must neither close the window nor
// change its text, while Home and End move the cursor although the field is read-only.
TEST_F(FrmBtchITest, TheResultWindowClosesOnReturnAndEscapeOnly)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        // Set before the window is asked for, as this is the text it shows.
        qormod::anons = QStringLiteral("Topic: Art\rLine two\rLast");
        script.onModal<frmBatRpt>([key](frmBatRpt& r) {
            EXPECT_EQ(r.txtT->toPlainText(), QStringLiteral("Topic: Art\nLine two\nLast"));
            QTest::keyClick(r.txtT, Qt::Key_End);
            // The cursor position equals the length of the text only when End goes to the end of
            // the whole text and not just of the line.
            EXPECT_EQ(r.txtT->textCursor().position(), r.txtT->toPlainText().size());
            QTest::keyClick(r.txtT, Qt::Key_Home);
            EXPECT_EQ(r.txtT->textCursor().position(), 0);
            QTest::keyClick(r.txtT, Qt::Key_X);
            QTest::keyClick(r.txtT, Qt::Key_Enter); // the keypad's Enter leaves it open
            EXPECT_TRUE(r.isVisible());
            EXPECT_EQ(r.txtT->toPlainText(), QStringLiteral("Topic: Art\nLine two\nLast"));
            QTest::keyClick(r.txtT, key);
            EXPECT_FALSE(r.isVisible());
        });
        platform::ShowModal(*frmBatRpt::instance());
        // Closing leaves the result in anons as it was, still with its CR line ends.
        EXPECT_EQ(qormod::anons, QStringLiteral("Topic: Art\rLine two\rLast"));
        // Carries out a pending deletion of the window, since no event loop runs between the
        // passes. The next pass is then not given the window closed in this one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Makes sure both handlers ran; a window that never opened would otherwise pass with none of
    // its checks made.
    EXPECT_TRUE(script.done());
}

} // namespace
