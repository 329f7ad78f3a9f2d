/*
 * Drives the topic window of a comment base, and the dialogs opened from it, and compares
 * captions, list rows, files on disk and shared globals with exact expected values. A modal dialog
 * holds up the call that opens it, so a test first queues a handler or an expected message on the
 * script and then triggers the action. The handler works the dialog and ends it, and the checks
 * after the action read the result. Window, dialogs and tests share state such as CommentBase,
 * CBVersion, TopicCount and Stopic, so a source base loaded by the copy window shows up there too.
 */
#include "support/a11ycheck.h"
#include "cb_topics_fixture.h"
#include "commentbase/frmcb1.h"
#include "commentbase/frmcb2a.h"
#include "commentbase/frmcb3.h"
#include "commentbase/frmcpytp.h"
#include "services/email/frmsendemail.h"
#include "settings/profile.h"
#include <QDir>
#include <QFile>
#include "shared/frmnewname.h"
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace qormod;

namespace {

// One index record in four entries: the name in its own quotation marks, the number of the topic
// file, the place in the list, and a further number. File number and place are independent: Work
// Habits stands third but lives in 7.txt.
const QStringList Reading = { "\"Reading\"", "1", "1", "3" };
const QStringList Writing = { "\"Writing\"", "2", "2", "5" };
const QStringList WorkHabits = { "\"Work Habits\"", "7", "3", "2" };

// The tests start from the open base Grade 4 at revision 4, with Reading, Writing and Work Habits
// in files 1, 2 and 7 and print flags true, false, true. A second base, Other, holds Science in
// 1.txt and Reading in 2.txt, which gives one import without a name clash and one with it.
class TopicWindowTest : public TopicsFixture {
protected:
    void TearDown() override
    {
        // Leaving the topic window can bring frmCB1 up, so a test may end with it open. exists()
        // is asked first so that teardown does not fetch a window that no test opened.
        if (frmCB1::exists())
            frmCB1::instance()->close();
        TopicsFixture::TearDown();
    }

    // Goes through instance(), which opens the window when there is none, so call it while the
    // window under test is still open.
    QStringList rows() const
    {
        QStringList out;
        for (int r = 0; r < frmCB2::instance()->lstedcom->count(); ++r)
            out << frmCB2::instance()->lstedcom->item(r)->text();
        return out;
    }

    // Queues one answer to the name dialog. The name is captured by value because the handler runs
    // after this method has returned.
    void typeName(const QString& name)
    {
        script.onModal<frmNewname>([name](frmNewname& d) {
            d.edit1->setText(name);
            d.cmdOK_Action();
        });
    }
    // Needed after a refused name: the name dialog comes up a second time, and without a queued
    // answer nothing would end it.
    void cancelName()
    {
        script.onModal<frmNewname>([](frmNewname& d) { d.cmdNo_Action(); });
    }

    // A Grade 4 index of n topics named T1..Tn in files 1..n.
    void writeTopics(int n)
    {
        // For n = 2 the records are "T1",1,1,1 and "T2",2,2,1, with one flag for each topic. File
        // number equals place here, so the next free file is n + 1.
        QStringList records, flags;
        for (int k = 1; k <= n; ++k) {
            records << QStringLiteral("\"T%1\"").arg(k) << QString::number(k) << QString::number(k) << QStringLiteral("1");
            flags << QStringLiteral("#TRUE#");
        }
        write(QStringLiteral("Topics.txt"), index(4, records, flags));
    }
};

TEST_F(TopicWindowTest, OpensWithTheTopicsTheirNumberAndTheRevision)
{
    frmCB2* w = frmCB2::instance();
    // The title names the base, which a screen reader speaks as the window opens.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quorlane - Edit Comment Base: Grade 4"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name), w->windowTitle());
    EXPECT_EQ(w->lbledcom->text(), QStringLiteral("Edit/Print Comment Base: Grade 4"));
    EXPECT_EQ(w->lblPath->text(), QStringLiteral("Comment Base location: ") + CommentsPath + QStringLiteral("/Grade 4"));
    // The captions at opening are worded and spaced differently from those after a change, which
    // read "Number of topics:4" and "Revision Number:5". Both forms are compared to the letter.
    EXPECT_EQ(w->lblTopics->text(), QStringLiteral("Number of topics: 3"));
    EXPECT_EQ(w->lblVersion->text(), QStringLiteral("Version Number:  4"));
    EXPECT_EQ(rows(), (QStringList{ "Reading", "Writing", "Work Habits" }));
}

TEST_F(TopicWindowTest, AMissingIndexLeavesOnlyExitAndEmail)
{
    // Writing a readme creates the folder without a Topics.txt, so the base is found but its index
    // is not.
    box.write(QStringLiteral("Comments/Empty/readme"), "x");
    CommentBase = QStringLiteral("Empty");
    // Queued before instance(), because the message comes up while the window is being opened.
    script.expectMsgBox(QStringLiteral("The Comment Base Empty is missing, or some of the required files in the Empty folder cannot be located."));
    frmCB2* w = frmCB2::instance();
    EXPECT_FALSE(w->lstedcom->isEnabled());
    EXPECT_EQ(w->lstedcom->count(), 0);
    EXPECT_FALSE(w->cmdnewtopic->isEnabled());
    EXPECT_FALSE(w->cmdImTopic->isEnabled());
    EXPECT_FALSE(w->cmdsetorder->isEnabled());
    EXPECT_TRUE(w->cmdexit->isEnabled());
    EXPECT_TRUE(w->cmdEmailCbase->isEnabled());
    // With no index read there is no count to show, and the label carries its placeholder text.
    EXPECT_EQ(w->lblTopics->text(), QStringLiteral("Label:"));
}

TEST_F(TopicWindowTest, ReturnOpensTheTopicTheListStandsOnAsAClickDoes)
{
    frmCB2* w = frmCB2::instance();
    w->show();
    QStringList opened;
    // The keys move through the topics and open none.
    qortest::ExpectKeysOnlyBrowse(w->lstedcom, [&opened] { return !opened.isEmpty(); });
    // Row 2 is made current without being selected, so Return has to act on the current row. A
    // handler that looked at the selection would find nothing here.
    w->lstedcom->clearSelection();
    w->lstedcom->setCurrentRow(2, QItemSelectionModel::NoUpdate);
    ASSERT_TRUE(w->lstedcom->selectedItems().isEmpty());
    script.onModal<frmCB3>([&opened](frmCB3& d) {
        opened << d.windowTitle();
        d.cmdCancel->click();
    });
    QTest::keyClick(w->lstedcom, Qt::Key_Return);
    // The list is filled again after the editor: Return on the row again opens it again.
    w->lstedcom->setCurrentRow(2, QItemSelectionModel::NoUpdate);
    script.onModal<frmCB3>([&opened](frmCB3& d) {
        opened << d.windowTitle();
        d.cmdCancel->click();
    });
    // Key_Return is the main key and Key_Enter the one on the keypad; both must open the editor.
    // The two equal titles collected in opened prove that each key did so once.
    QTest::keyClick(w->lstedcom, Qt::Key_Enter);
    EXPECT_EQ(opened, QStringList(2, QStringLiteral("Edit/Print: Grade 4  Topic: Work Habits")));
}

// Back from the editor, saved or not, the list stands on the topic edited and a screen reader
// is told of that row.
TEST_F(TopicWindowTest, BackFromTheEditorTheRowIsKeptAndTold)
{
    frmCB2* w = frmCB2::instance();
    w->show();
    // A widget gets keyboard focus only in the active window, so the window is activated before
    // setFocus.
    QApplication::setActiveWindow(w);
    w->lstedcom->setFocus();
    w->lstedcom->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    // Starts recording after the row and focus are set, so that those steps do not count as the
    // announcement being tested.
    qortest::SpokenEvents spoken;
    script.onModal<frmCB3>([](frmCB3& d) { d.cmdok(0)->click(); });
    QTest::keyClick(w->lstedcom, Qt::Key_Return);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(w->lstedcom->currentRow(), 1);
    EXPECT_EQ(qortest::FocusedRowName(w->lstedcom), QStringLiteral("Writing"));
    const QList<qortest::SpokenEvents::Event> told = spoken.Of(QAccessible::Focus, w->lstedcom);
    ASSERT_FALSE(told.isEmpty()) << "a screen reader is told of the row after the list is filled again";
    // The child index counts from 0 like the list rows, so 1 is Writing.
    EXPECT_EQ(told.last().child, 1);
}

// The revision goes from 4 to 5 with the first topic, stays at 5 for the second, and reaches 6
// after the window has been left and opened again.
TEST_F(TopicWindowTest, NewTopicsWriteTheirFileAndTheIndexRaisingTheRevisionOnce)
{
    frmCB2* w = frmCB2::instance();
    typeName(QStringLiteral("Spelling"));
    w->cmdnewtopic_Action();
    EXPECT_EQ(read(QStringLiteral("8.txt")), QByteArray("\xB7 \r")) << "one above the highest file number, 7";
    // Spelling gets file 8, one above 7, but place 4, one above the number of topics. Its print
    // flag starts as true.
    EXPECT_EQ(read(QStringLiteral("Topics.txt")),
              index(5, Reading + Writing + WorkHabits + QStringList{ "\"Spelling\"", "8", "4", "1" },
                    { "#TRUE#", "#FALSE#", "#TRUE#", "#TRUE#" }));
    EXPECT_EQ(w->lblVersion->text(), QStringLiteral("Revision Number:5"));
    EXPECT_EQ(w->lblTopics->text(), QStringLiteral("Number of topics:4"));

    typeName(QStringLiteral("Art"));
    w->cmdnewtopic_Action();
    EXPECT_TRUE(exists(QStringLiteral("9.txt")));
    EXPECT_EQ(CBVersion, 5) << "a second change in the same visit";
    EXPECT_EQ(rows().last(), QStringLiteral("Art"));

    // Leaving and coming back: the next change raises it again.
    w->cmdexit_Action();
    EXPECT_FALSE(frmCB2::exists());
    // Leaving closed the first window, so w must not be used from here on; a fresh pointer is
    // fetched.
    frmCB2* again = frmCB2::instance();
    typeName(QStringLiteral("Music"));
    again->cmdnewtopic_Action();
    EXPECT_EQ(CBVersion, 6);
}

// A screen reader hears that a new topic was made, and the count of topics.
TEST_F(TopicWindowTest, ANewTopicIsTold)
{
    frmCB2* w = frmCB2::instance();
    w->show();
    qortest::SpokenEvents spoken;
    typeName(QStringLiteral("Spelling"));
    w->cmdnewtopic->click();
    // Comparing the whole list also fails if the notice is given twice or if another one is added.
    EXPECT_EQ(spoken.Notices(), QStringList{"Topic Spelling added. Number of topics:4"});
}

TEST_F(TopicWindowTest, NamesAreUniqueIgnoringCaseAndLoseTheirQuotes)
{
    frmCB2* w = frmCB2::instance();
    const QByteArray before = read(QStringLiteral("Topics.txt"));
    // "reading" clashes with "Reading". The refusal leads back to the name dialog, hence three
    // queued steps for one action: the name, the message, the cancel.
    typeName(QStringLiteral("reading"));
    script.expectMsgBox(QStringLiteral("There is already a Topic named reading. Try again."));
    cancelName();
    w->cmdnewtopic_Action();
    EXPECT_EQ(read(QStringLiteral("Topics.txt")), before) << "refused and then cancelled: nothing written";
    EXPECT_EQ(CBVersion, 4);

    // Both characters are stripped, which leaves an empty name, and an empty name creates no
    // topic.
    typeName(QStringLiteral("\"\""));
    script.expectMsgBox(QStringLiteral("Your text in this area may NOT contain quotation marks."), true);
    w->cmdnewtopic_Action();
    EXPECT_EQ(read(QStringLiteral("Topics.txt")), before) << "a name of quotation marks only creates nothing";

    typeName(QStringLiteral("My \"Art\""));
    script.expectMsgBox(QStringLiteral("Your text in this area may NOT contain quotation marks."), true);
    w->cmdnewtopic_Action();
    // Stopic counts from 1. The new topic lands at 4, directly after the three original ones, so
    // the refused attempts took up no place.
    EXPECT_EQ(Stopic(4), QStringLiteral("My Art"));
}

TEST_F(TopicWindowTest, ThirtyTopicsAtMost)
{
    // With 29 topics one more still fits, which tests both sides of the limit: the 30th is
    // accepted and a 31st refused.
    writeTopics(29);
    frmCB2* w = frmCB2::instance();
    typeName(QStringLiteral("Last"));
    w->cmdnewtopic_Action();
    EXPECT_EQ(TopicCount, 30);
    EXPECT_TRUE(exists(QStringLiteral("30.txt")));

    const QByteArray full = read(QStringLiteral("Topics.txt"));
    // No name dialog or copy window is queued for the two refused actions: the limit must be
    // checked before either opens.
    script.expectMsgBox(QStringLiteral("You already have 30 topics.  Please delete one before adding another."));
    w->cmdnewtopic_Action();
    script.expectMsgBox(QStringLiteral("You already have 30 topics.  Please delete one before adding another."));
    w->cmdImTopic_Action();
    EXPECT_EQ(TopicCount, 30);
    EXPECT_EQ(read(QStringLiteral("Topics.txt")), full);
}

TEST_F(TopicWindowTest, AMissingTopicFileIsDeletedOnlyWhenTheTeacherAgrees)
{
    // Removes the file of Writing, the topic in row 1, while its record stays in the index.
    QFile::remove(box.programPath() + QStringLiteral("/Comments/Grade 4/2.txt"));
    const QByteArray before = read(QStringLiteral("Topics.txt"));
    const QString message = QStringLiteral("The Grade 4 folder is missing the Writing topic file, or it is very badly damaged.  "
                                           "(The file should be named 2.txt.)\n\nClick on OK to permanently delete this topic, "
                                           "OR click on Cancel to exit without deleting.");
    frmCB2* w = frmCB2::instance();
    script.expectMessageDialog(message, qortest::DialogScript::Button::Cancel);
    w->lstedcom->setCurrentRow(1);
    EXPECT_EQ(read(QStringLiteral("Topics.txt")), before);
    ASSERT_TRUE(frmCB2::exists());

    script.expectMessageDialog(message, qortest::DialogScript::Button::Action);
    // The same row is chosen again. Qt signals only a change, so this works because the list no
    // longer stands on row 1 after Cancel.
    w->lstedcom->setCurrentRow(1);
    // Work Habits moves from place 3 to 2 but keeps file number 7 and its own flag. Topic files
    // are not renamed when a topic goes, and the revision rises to 5.
    EXPECT_EQ(read(QStringLiteral("Topics.txt")),
              index(5, Reading + QStringList{ "\"Work Habits\"", "7", "2", "2" }, { "#TRUE#", "#TRUE#" }))
        << "the remaining topics, places from 1, print flags kept";
    EXPECT_FALSE(frmCB2::exists());
    EXPECT_TRUE(frmCB1::exists() && frmCB1::instance()->isVisible());
}

TEST_F(TopicWindowTest, OrderIsSetByClickingTheTopicsInTurn)
{
    frmCB2* w = frmCB2::instance();
    script.onModal<frmCB2A>([](frmCB2A& d) {
        EXPECT_EQ(d.lblSetOrder->text(), QStringLiteral("Edit Topics Sequence: Grade 4"));
        EXPECT_FALSE(d.cmdsaveChanges->isEnabled());
        // A clicked topic leaves this list and joins lstRevised, so the rows below move up. After
        // Work Habits goes, row 0 is Reading, and after Reading goes, row 0 is Writing.
        d.lstTopics->setCurrentRow(2); // Work Habits
        EXPECT_EQ(d.lblInstr->text(), QStringLiteral(" Instructions: Click on the next topic you wish to be presented on a student's report."));
        EXPECT_FALSE(d.cmdsaveChanges->isEnabled());
        d.lstTopics->setCurrentRow(0); // Reading
        d.lstTopics->setCurrentRow(0); // Writing
        EXPECT_EQ(d.lblInstr->text(), QStringLiteral(" All done."));
        EXPECT_EQ(d.lstRevised->count(), 3);
        d.cmdsaveChanges_Action();
    });
    w->cmdsetorder_Action();
    // Only the places are renumbered, 1 to 3 in the clicked order. File numbers and print flags
    // travel with their topics, so the flags now read true, true, false.
    EXPECT_EQ(read(QStringLiteral("Topics.txt")),
              index(5, QStringList{ "\"Work Habits\"", "7", "1", "2", "\"Reading\"", "1", "2", "3", "\"Writing\"", "2", "3", "5" },
                    { "#TRUE#", "#TRUE#", "#FALSE#" }));
    EXPECT_EQ(rows(), (QStringList{ "Work Habits", "Reading", "Writing" }));

    // A partly built order is dropped on Escape.
    const QByteArray saved = read(QStringLiteral("Topics.txt"));
    script.onModal<frmCB2A>([](frmCB2A& d) {
        d.lstTopics->setCurrentRow(1);
        // Character 27 is Escape, passed as a one-character string as the handlers take it.
        d.Event_KeyDown(QString(QChar(27)));
    });
    w->cmdsetorder_Action();
    EXPECT_EQ(read(QStringLiteral("Topics.txt")), saved);
}

TEST_F(TopicWindowTest, ImportAddsATopicOfAnotherCommentBase)
{
    frmCB2* w = frmCB2::instance();
    script.onModal<frmCpyTp>([](frmCpyTp& d) {
        EXPECT_EQ(d.CopyMode, QStringLiteral("CopyNewTopic"));
        // An ASSERT inside a handler leaves the lambda, not the test, so the checks after the
        // action still run.
        ASSERT_EQ(d.lstFCB->count(), 1) << "the open comment base is never a source";
        d.lstFCB->setCurrentRow(0);
        ASSERT_EQ(d.lstFTop->count(), 2);
        d.lstFTop->setCurrentRow(0); // Science
        EXPECT_EQ(d.txtNewName->text(), QStringLiteral("Science"));
        EXPECT_FALSE(d.OverWriteFile);
        EXPECT_EQ(d.cmdOK->text(), QStringLiteral("Continue with import"));
        d.cmdOK_Action();
    });
    w->cmdImTopic_Action();
    // The copy takes the next free number of the receiving base, 8, whatever number the file had
    // in the source.
    EXPECT_EQ(read(QStringLiteral("8.txt")), box.read(QStringLiteral("Comments/Other/1.txt")));
    // Unlike a topic made by name, an imported one starts with its print flag false.
    EXPECT_EQ(read(QStringLiteral("Topics.txt")),
              index(4, Reading + Writing + WorkHabits + QStringList{ "\"Science\"", "8", "4", "2" },
                    { "#TRUE#", "#FALSE#", "#TRUE#", "#FALSE#" }))
        << "an added topic leaves the revision as it was";
    EXPECT_EQ(rows().last(), QStringLiteral("Science"));
    EXPECT_EQ(w->lblTopics->text(), QStringLiteral("Number of topics:4"));
    // Choosing a source makes that base current for a while, so the open one has to be back after
    // the import.
    EXPECT_EQ(CommentBase, QStringLiteral("Grade 4"));
}

TEST_F(TopicWindowTest, ImportReplacesTheCommentsOfATopicOfTheSameNameAndRaisesTheRevision)
{
    frmCB2* w = frmCB2::instance();
    script.onModal<frmCpyTp>([](frmCpyTp& d) {
        d.lstFCB->setCurrentRow(0);
        d.lstFTop->setCurrentRow(1); // Reading
        EXPECT_TRUE(d.OverWriteFile);
        EXPECT_TRUE(d.lblMessage->isVisibleTo(&d));
        d.cmdOK_Action();
    });
    w->cmdImTopic_Action();
    // Source file 2.txt is written over 1.txt, the file that Reading has in the open base.
    EXPECT_EQ(read(QStringLiteral("1.txt")), box.read(QStringLiteral("Comments/Other/2.txt")));
    // Reading keeps its file number, place and flag. Its last number changes from 3 to 1 with the
    // new contents, and the revision rises, which it does not for an added topic.
    EXPECT_EQ(read(QStringLiteral("Topics.txt")),
              index(5, QStringList{ "\"Reading\"", "1", "1", "1" } + Writing + WorkHabits, { "#TRUE#", "#FALSE#", "#TRUE#" }));
}

TEST_F(TopicWindowTest, ImportIntoATopicThatIsGoneAddsItInsteadOfOverwritingAnother)
{
    frmCB2* w = frmCB2::instance();
    const QByteArray first = read(QStringLiteral("1.txt"));
    script.onModal<frmCpyTp>([this](frmCpyTp& d) {
        d.lstFCB->setCurrentRow(0);
        d.lstFTop->setCurrentRow(1); // Reading: a clash when the window opened
        // The flag was set when the row was chosen and is out of date once the index changes. The
        // OK action must look the name up again, or it would write over 1.txt.
        ASSERT_TRUE(d.OverWriteFile);
        // Meanwhile Reading is gone from the comment base.
        write(QStringLiteral("Topics.txt"), index(4, Writing + WorkHabits, { "#FALSE#", "#TRUE#" }));
        d.cmdOK_Action();
    });
    w->cmdImTopic_Action();
    EXPECT_EQ(read(QStringLiteral("1.txt")), first);
    // Writing and Work Habits remain, in files 2 and 7, so Reading comes in as the third topic in
    // file 8.
    EXPECT_EQ(read(QStringLiteral("8.txt")), box.read(QStringLiteral("Comments/Other/2.txt")));
    EXPECT_EQ(TopicCount, 3);
    EXPECT_EQ(Stopic(3), QStringLiteral("Reading"));
    EXPECT_EQ(StopicFile(3), 8);
}

// A source topic whose file is gone is not copied, as a new topic (Science) or in place of one
// (Reading): the index, the topic files and the revision stay as they were.
TEST_F(TopicWindowTest, ImportOfASourceTopicWithoutItsFileChangesNothing)
{
    QFile::remove(box.programPath() + QStringLiteral("/Comments/Other/1.txt"));
    QFile::remove(box.programPath() + QStringLiteral("/Comments/Other/2.txt"));
    const QByteArray topics = read(QStringLiteral("Topics.txt"));
    const QByteArray reading = read(QStringLiteral("1.txt"));
    // Row 0 is Science, the adding case, and row 1 is Reading, the replacing case. Both passes use
    // the same topic window, so anything left by the first would show in the second.
    for (const int row : {0, 1}) {
        SCOPED_TRACE(row);
        script.onModal<frmCpyTp>([this, row](frmCpyTp& d) {
            d.lstFCB->setCurrentRow(0);
            d.lstFTop->setCurrentRow(row);
            ASSERT_EQ(d.OverWriteFile, row == 1);
            script.expectMsgBox(QStringLiteral("Cannot copy comments file: Error "), true);
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            EXPECT_TRUE(d.isVisible()) << "the window stays for another choice";
            // The failed copy does not close the window, so the handler has to, or the click that
            // opened it would not return.
            d.Event_KeyDown(QString(QChar(27)));
        });
        QTest::mouseClick(frmCB2::instance()->cmdImTopic, Qt::LeftButton);
        EXPECT_TRUE(script.done());
        EXPECT_EQ(read(QStringLiteral("Topics.txt")), topics);
        EXPECT_EQ(read(QStringLiteral("1.txt")), reading);
        // 8.txt is the name Science would have been given.
        EXPECT_FALSE(box.exists(QStringLiteral("Comments/Grade 4/8.txt")));
        EXPECT_EQ(TopicCount, 3);
        EXPECT_EQ(CBVersion, 4);
    }
}

TEST_F(TopicWindowTest, AVolumeRowListsTheCommentBasesOfThatVolume)
{
    const QStringList volumes = box.setVolumes({ QStringLiteral("Disk"), QStringLiteral("Blank") });
    qortest::writeFile(volumes[0] + QStringLiteral("/Quorlane4/Comments/Spare/Topics.txt"), "Quorlane 2.0\r1\r0\r");
    script.onModal<frmCpyTp>([&](frmCpyTp& d) {
        // Row 0 is the program's own folder, followed by one row for each of the two volumes.
        ASSERT_EQ(d.popPath->count(), 3);
        EXPECT_EQ(d.popPath->itemText(1), volumes[0] + QStringLiteral("/Quorlane4/Comments"));
        d.popPath->setCurrentIndex(1);
        EXPECT_EQ(d.FromComPath, volumes[0] + QStringLiteral("/Quorlane4/Comments"));
        ASSERT_EQ(d.lstFCB->count(), 1);
        EXPECT_EQ(d.lstFCB->item(0)->text(), QStringLiteral("Spare"));
        script.expectMsgBox(QStringLiteral("There is no Comment Base folder on this disk."));
        // Blank has no comment base folder. The message is shown and the bases listed for the
        // previous row are cleared, so none can be picked by mistake.
        d.popPath->setCurrentIndex(2);
        EXPECT_EQ(d.lstFCB->count(), 0);
        d.Event_KeyDown(QString(QChar(27)));
    });
    frmCB2::instance()->cmdImTopic_Action();
    EXPECT_TRUE(script.done());
}

// The open comment base "Grade 4" is never offered as a source under any spelling of its name:
// not in the program's folder, on a volume, or in a chosen folder.
TEST_F(TopicWindowTest, TheCopyWindowNeverListsTheOpenCommentBaseInAnyLetterCase)
{
    // Where file names ignore case these calls find the existing folder; elsewhere they make
    // separate ones. The expected lists hold in both cases.
    QDir().mkpath(box.programPath() + QStringLiteral("/Comments/GRADE 4"));
    QDir().mkpath(box.programPath() + QStringLiteral("/Comments/grade 4"));
    const QStringList volumes = box.setVolumes({ QStringLiteral("Disk") });
    for (const char* name : { "grade 4", "Spare" })
        QDir().mkpath(volumes[0] + QStringLiteral("/Quorlane4/Comments/") + QLatin1String(name));
    const QString chosen = box.programPath() + QStringLiteral("/../Chosen");
    // "Grade 44" must stay in the list: it shows that the whole name is compared and not just its
    // beginning.
    for (const char* name : { "gRaDe 4", "Third", "Grade 44" })
        QDir().mkpath(chosen + QStringLiteral("/Comments/") + QLatin1String(name));
    const auto listed = [](const frmCpyTp& d) {
        QStringList names = qortest::Rows(d.lstFCB);
        // Sorted so that the comparison does not depend on the order in which folders are listed.
        names.sort();
        return names;
    };
    script.onModal<frmCpyTp>([&](frmCpyTp& d) {
        EXPECT_EQ(listed(d), QStringList{ "Other" });
        d.popPath->setCurrentIndex(1);
        EXPECT_EQ(listed(d), QStringList{ "Spare" });
        script.answerSelectFolder(platform::FolderItem(QDir::cleanPath(chosen)));
        QTest::mouseClick(d.cmdSource, Qt::LeftButton);
        EXPECT_EQ(listed(d), (QStringList{ "Grade 44", "Third" }));
        d.popPath->setCurrentIndex(0);
        EXPECT_EQ(listed(d), QStringList{ "Other" }) << "and again later";
        d.Event_KeyDown(QString(QChar(27)));
    });
    QTest::mouseClick(frmCB2::instance()->cmdImTopic, Qt::LeftButton);
    EXPECT_TRUE(script.done());
}

TEST_F(TopicWindowTest, ExitingTheCopyWindowPutsTheOpenCommentBaseBack)
{
    frmCB2* w = frmCB2::instance();
    script.onModal<frmCpyTp>([](frmCpyTp& d) {
        d.lstFCB->setCurrentRow(0);
        // Choosing a source base loads its topics into the same shared arrays as the open base.
        // Leaving without an import must therefore load the open base again, or the window would
        // work on the topics of Other.
        EXPECT_EQ(Stopic(1), QStringLiteral("Science"));
        d.Event_KeyDown(QString(QChar(27)));
    });
    w->cmdImTopic_Action();
    EXPECT_EQ(CommentBase, QStringLiteral("Grade 4"));
    EXPECT_EQ(rows(), (QStringList{ "Reading", "Writing", "Work Habits" }));
}

TEST_F(TopicWindowTest, EmailingPacksTheFolderAndLeavesNoArchiveBehind)
{
    qormod::QorProfile = std::make_shared<profile>();
    QDir().mkpath(box.prefsPath() + QStringLiteral("/Quorlane4"));
    // The link points to the program folder, which itself contains this comment base. Following it
    // while packing would lead back into the folder being packed.
    ASSERT_TRUE(QFile::link(box.programPath(), CommentsPath + QStringLiteral("/Grade 4/Shared")));
    frmCB2* w = frmCB2::instance();
    // What the archive cannot hold is told, and the rest is sent.
    script.expectMsgBox(QStringLiteral("These items of the Comment Base folder will not be sent, each for the reason "
                                       "given; the rest is sent:\n\nShared (a link)"));
    script.onModal<frmsendEmail>([this](frmsendEmail& d) {
        EXPECT_EQ(d.txtAttach->text(), QStringLiteral("QorCBaseGrade 4.QXQ4"));
        EXPECT_EQ(d.txtSubject->text(), QStringLiteral("Quorlane4/XQ Comment Base: Grade 4"));
        // The archive must exist while the email window is up, and be gone once that window has
        // closed.
        EXPECT_TRUE(box.exists(QStringLiteral("QorCBaseGrade 4.QXQ4")));
        QTest::mouseClick(d.cmdExit, Qt::LeftButton);
    });
    w->cmdEmailCbase_Action();
    EXPECT_FALSE(box.exists(QStringLiteral("QorCBaseGrade 4.QXQ4")));

    // No folder has this name, so the action ends with the message and no email window is queued.
    CommentBase = QStringLiteral("Gone");
    script.expectMsgBox(QStringLiteral("Can't find the Comment Base folder."));
    w->cmdEmailCbase_Action();
}

TEST_F(TopicWindowTest, EmailMessagesShowOverTheStandardPointer)
{
    // Notes whether the busy pointer was up as each message was shown.
    struct PointerAtMessages : qortest::DialogScript {
        QList<bool> busy;
        // Notes the pointer first and then hands the text on to the base class, which still checks
        // it against the expected message. overrideCursor() is null when no special pointer is
        // set.
        void msgBox(const QString& text) override
        {
            busy << (QApplication::overrideCursor() != nullptr);
            DialogScript::msgBox(text);
        }
    } pointer;
    qormod::QorProfile = std::make_shared<profile>();
    QDir().mkpath(box.prefsPath() + QStringLiteral("/Quorlane4"));
    frmCB2* w = frmCB2::instance();
    CommentBase = QStringLiteral("Gone");
    pointer.expectMsgBox(QStringLiteral("Can't find the Comment Base folder."));
    w->cmdEmailCbase_Action();
    CommentBase = QStringLiteral("Grade 4");
    // Starts as true so that the test fails if the handler for the email window does not run.
    bool busyUnderWindow = true;
    pointer.onModal<frmsendEmail>([&](frmsendEmail& d) {
        busyUnderWindow = QApplication::overrideCursor() != nullptr;
        QTest::mouseClick(d.cmdExit, Qt::LeftButton);
    });
    w->cmdEmailCbase_Action();
    EXPECT_TRUE(pointer.done());
    EXPECT_FALSE(busyUnderWindow);
    // A single entry also proves that the second call, with a folder that exists, showed no
    // message.
    EXPECT_EQ(pointer.busy, (QList<bool>{ false }));
}

TEST_F(TopicWindowTest, EscapeLeavesAsExitDoes)
{
    frmCB2* w = frmCB2::instance();
    // Set by hand, as after a change that raised the revision, so the test can see that leaving
    // clears it. A flag left set would carry over into the next visit.
    CBVersionInc = true;
    EXPECT_FALSE(w->Event_KeyDown(QStringLiteral("a")));
    EXPECT_TRUE(frmCB2::exists());
    // Both keys return false, so the result does not tell whether the window closed; exists()
    // does.
    EXPECT_FALSE(w->Event_KeyDown(QString(QChar(27))));
    EXPECT_FALSE(frmCB2::exists());
    EXPECT_FALSE(CBVersionInc);
}

TEST_F(TopicWindowTest, EscapeTypedInTheTopicListLeaves)
{
    frmCB2* w = frmCB2::instance();
    w->show();
    // The key goes to the list itself and not to Event_KeyDown, so this covers the path from the
    // focused control to the window.
    QTest::keyClick(w->lstedcom, Qt::Key_Escape);
    EXPECT_FALSE(frmCB2::exists());
}

} // namespace

TEST_F(TopicWindowTest, ShrunkAsFarAsItGoesNoControlLiesOnAnother)
{
    frmCB2* w = frmCB2::instance();
    // Qt's default minimum height is 0, so this fails if the window sets no lower limit and could
    // be shrunk until its controls overlap.
    EXPECT_GT(w->minimumHeight(), 200);
    EXPECT_GT(qortest::ExpectUsableWhenShrunk(w, w), 8);
}
