// Names that differ from a taken one only in letter case clash: topics made, renamed, cloned
// or imported, and comment bases and overview folders imported from another data tree.
#include "cb_export_fixture.h"
#include "cb_import_fixture.h"
#include "cb_topics_fixture.h"
#include "commentbase/frmcpytp.h"
#include "commentbase/frmtopicutils.h"
#include "shared/frmnewname.h"
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using qortest::ClickRow;

namespace {

// Spellings of the fixture's topic "Reading" that differ only in case.
const char* const kClashReadingCases[] = {"READING", "reading", "rEADING"};

// The topic window of "Grade 4" (Reading 1.txt, Writing 2.txt, Work Habits 7.txt), shown.
class NameClashTopics : public TopicsFixture {
protected:
    void SetUp() override
    {
        TopicsFixture::SetUp();
        // Read only after the base SetUp, which lays out the comment base on disk. The bytes kept
        // here are the baseline for every later comparison, so nothing may edit Topics.txt before
        // this point.
        indexBefore = read(QStringLiteral("Topics.txt"));
    }

    frmCB2* openTopics()
    {
        frmCB2* w = frmCB2::instance();
        w->show();
        return w;
    }

    // The topic editor on Writing (row 2), shown.
    frmCB3* openWriting()
    {
        // The editor gets no argument telling it which topic to show; the choice travels through
        // these globals. The base must be loaded first, since the count of row 2 is read from the
        // loaded topics, and all of it has to be in place before the editor is made and shown.
        qormod::LdCBase();
        qormod::SQ = 2;
        qormod::TotalComments = qormod::StopicCount(2);
        frmCB3* ed = frmCB3::instance();
        ed->show();
        return ed;
    }

    // Only queues the answer: the handler runs later, when the prompt opens during the click that
    // leads to it. Call it before that click, in the order the windows will appear. The name is
    // captured by value because this function has returned by then.
    void typeInPrompt(const QString& name)
    {
        script.onModal<frmNewname>([name](frmNewname& d) {
            d.edit1->clear();
            QTest::keyClicks(d.edit1, name);
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
    }
    // Answers the prompt that comes back after a name was refused. Without this step the repeated
    // prompt would have no queued answer.
    void cancelPrompt()
    {
        script.onModal<frmNewname>([](frmNewname& d) { QTest::mouseClick(d.cmdNo, Qt::LeftButton); });
    }

    // The comment base on disk is as the fixture made it: no topic file added, index unchanged.
    void expectUnchanged(const QString& typed)
    {
        // Compares the bytes, so a change of spelling, order or count in the index would show even
        // where the set of files stays the same. The typed name serves only to label a failure.
        EXPECT_EQ(read(QStringLiteral("Topics.txt")), indexBefore) << typed.toStdString();
        EXPECT_EQ(QDir(box.programPath() + QStringLiteral("/Comments/Grade 4")).entryList(QDir::Files, QDir::Name),
                  (QStringList{"1.txt", "2.txt", "7.txt", "Topics.txt"}))
            << typed.toStdString();
    }

    QByteArray indexBefore;
};

// Checks a refusal in three places: the message, the files on disk and the topic count in memory.
// The closing case makes sure that the comparison is of whole names and not of beginnings.
TEST_F(NameClashTopics, ANewTopicNamedLikeAnotherInOtherCaseIsRefused)
{
    frmCB2* w = openTopics();
    for (const char* c : kClashReadingCases) {
        // One round in the order the teacher meets it: the name is typed, the message refuses it,
        // the prompt returns and is cancelled. The click below runs through all three steps before
        // it returns.
        typeInPrompt(qortest::S(c));
        script.expectMsgBox(QStringLiteral("There is already a Topic named ") + qortest::S(c) + QStringLiteral(". Try again."));
        cancelPrompt();
        QTest::mouseClick(w->cmdnewtopic, Qt::LeftButton);
        EXPECT_TRUE(script.done()) << c;
        expectUnchanged(qortest::S(c));
        EXPECT_EQ(qormod::TopicCount, 3) << c;
    }
    // "Readings" starts with the taken name "Reading" but is one letter longer, so it must be
    // accepted.
    typeInPrompt(QStringLiteral("Readings"));
    QTest::mouseClick(w->cmdnewtopic, Qt::LeftButton);
    EXPECT_TRUE(exists(QStringLiteral("8.txt"))) << "a name that truly differs is a new topic";
    // The record is the name, the file number, the row and the comment count. The highest file in
    // use is 7.txt, so the new one is 8.txt although 3 to 6 are free; the topic becomes the fourth
    // row and starts with one comment.
    EXPECT_TRUE(read(QStringLiteral("Topics.txt")).contains("\"Readings\"\r8\r4\r1\r"));
}

// The clash check has to leave out the topic being renamed, or a teacher could never correct the
// capitals of its name. The loop covers the names of another topic, the last part the topic's own.
TEST_F(NameClashTopics, RenamingToAnotherTopicsNameInOtherCaseIsRefusedButItsOwnIsTaken)
{
    frmCB3* ed = openWriting();
    for (const char* c : kClashReadingCases) {
        script.onModal<frmTopicUtils>([](frmTopicUtils& u) { QTest::mouseClick(u.cmdRename, Qt::LeftButton); });
        typeInPrompt(qortest::S(c));
        script.expectMsgBox(QStringLiteral("There is already a Topic named ") + qortest::S(c) + QStringLiteral(". Try again."));
        cancelPrompt();
        // This click opens the utilities window, whose handler clicks Rename and so opens the
        // prompt inside it. Everything queued above is used up before control comes back here.
        QTest::mouseClick(ed->cmdUtils, Qt::LeftButton);
        EXPECT_TRUE(script.done()) << c;
        // The names in memory are checked apart from the files, because a rename shows in memory
        // before the editor's OK is pressed, as the "WRITING" case below does.
        EXPECT_EQ(qormod::Stopic(1), QStringLiteral("Reading")) << c;
        EXPECT_EQ(qormod::Stopic(2), QStringLiteral("Writing")) << c;
        expectUnchanged(qortest::S(c));
    }
    // Its own name in other case is no clash.
    script.onModal<frmTopicUtils>([](frmTopicUtils& u) { QTest::mouseClick(u.cmdRename, Qt::LeftButton); });
    typeInPrompt(QStringLiteral("WRITING"));
    QTest::mouseClick(ed->cmdUtils, Qt::LeftButton);
    EXPECT_EQ(qormod::Stopic(2), QStringLiteral("WRITING"));
    // The index is looked at only after this click; the check above concerned the name in memory.
    QTest::mouseClick(ed->cmdok(0), Qt::LeftButton);
    // Only the name differs from the old record: file 2, row 2 and 5 comments stay, so the topic
    // still points at its own comment file.
    EXPECT_TRUE(read(QStringLiteral("Topics.txt")).contains("\"WRITING\"\r2\r2\r5\r"));
    EXPECT_TRUE(read(QStringLiteral("Topics.txt")).contains("\"Reading\"\r1\r1\r3\r"));
}

// Cloning is stricter than renaming. The source topic stays in the base beside its clone, so
// "WRITING" clashes with "Writing" here, though the same name is accepted when Writing itself is
// renamed.
TEST_F(NameClashTopics, ACloneNamedLikeAnyTopicInOtherCaseIsRefused)
{
    frmCB3* ed = openWriting();
    for (const char* c : {"READING", "reading", "rEADING", "WRITING"}) {
        script.onModal<frmTopicUtils>([](frmTopicUtils& u) { QTest::mouseClick(u.cmdClone, Qt::LeftButton); });
        typeInPrompt(qortest::S(c));
        // No cancelled prompt is queued after this message: a refused clone name ends the attempt,
        // while a refused new or changed name brings the prompt back.
        script.expectMsgBox(QStringLiteral("The topic name, ") + qortest::S(c) + QStringLiteral(", is already being used.\r") +
                            QStringLiteral("The cloned topic name must be different from all other topic names in this "
                                           "Comment Base."));
        QTest::mouseClick(ed->cmdUtils, Qt::LeftButton);
        EXPECT_TRUE(script.done()) << c;
        // A fatal check, because the next round clicks a button of the same editor through ed,
        // which must still exist.
        ASSERT_TRUE(frmCB3::exists()) << c;
        expectUnchanged(qortest::S(c));
        EXPECT_EQ(qormod::TopicCount, 3) << c;
    }
    script.onModal<frmTopicUtils>([](frmTopicUtils& u) { QTest::mouseClick(u.cmdClone, Qt::LeftButton); });
    typeInPrompt(QStringLiteral("Writing 2"));
    QTest::mouseClick(ed->cmdUtils, Qt::LeftButton);
    EXPECT_EQ(read(QStringLiteral("8.txt")), read(QStringLiteral("2.txt")));
    // The clone gets a file number and row of its own, 8 and 4, but carries over the count of 5
    // from Writing, in keeping with the identical comment file checked above.
    EXPECT_TRUE(read(QStringLiteral("Topics.txt")).contains("\"Writing 2\"\r8\r4\r5\r"));
}

// Other holds Science (1.txt) and Reading (2.txt).
TEST_F(NameClashTopics, AnImportedTopicNamedLikeATopicInOtherCaseReplacesItsComments)
{
    frmCB2* w = openTopics();
    const QByteArray otherReading = box.read(QStringLiteral("Comments/Other/2.txt"));
    // If both files held the same bytes to begin with, finding the imported content later would
    // prove nothing.
    ASSERT_NE(read(QStringLiteral("1.txt")), otherReading);
    for (const char* c : kClashReadingCases) {
        // Puts local content back each round. Otherwise the result of the round before would
        // satisfy the comparison even if this import did nothing.
        write(QStringLiteral("1.txt"), "Grade 4's own comment\r");
        script.onModal<frmCpyTp>([c](frmCpyTp& d) {
            ClickRow(d.lstFCB, QStringLiteral("Other"));
            ClickRow(d.lstFTop, QStringLiteral("Reading"));
            d.txtNewName->clear();
            QTest::keyClicks(d.txtNewName, qortest::S(c));
            // Asks whether the label would show within its window, whatever the state of the
            // window itself. The warning must already be there while the name is typed, before OK
            // is pressed.
            EXPECT_TRUE(d.lblMessage->isVisibleTo(&d)) << c;
            EXPECT_EQ(d.lblMessage->text(),
                      QStringLiteral("The selected topic name already exists in this Comment Base. If you wish to keep "
                                     "your current ") +
                          qortest::S(c) +
                          QStringLiteral(" topic, then you must modify the topic title as it will appear in this "
                                         "Comment Base."));
            // Pressing OK with the warning showing counts as consent: no further question is
            // queued, and the local comments are replaced.
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
        QTest::mouseClick(w->cmdImTopic, Qt::LeftButton);
        EXPECT_TRUE(script.done()) << c;
        // Reading lives in 1.txt here but in 2.txt in Other, so the content has to land in the
        // file of the local topic, not under the number it had at its source.
        EXPECT_EQ(read(QStringLiteral("1.txt")), otherReading) << c;
        EXPECT_FALSE(exists(QStringLiteral("8.txt"))) << c << ": no second topic of that name";
        EXPECT_EQ(qormod::TopicCount, 3) << c;
        EXPECT_EQ(qormod::Stopic(1), QStringLiteral("Reading")) << c;
        // The match is case-sensitive and includes the quotes, so the stored "Reading" does not
        // count as "READING". The local spelling wins over the typed one.
        EXPECT_FALSE(read(QStringLiteral("Topics.txt")).contains(QByteArray("\"") + c + "\"")) << c;
    }
    script.onModal<frmCpyTp>([](frmCpyTp& d) {
        ClickRow(d.lstFCB, QStringLiteral("Other"));
        ClickRow(d.lstFTop, QStringLiteral("Reading"));
        d.txtNewName->clear();
        QTest::keyClicks(d.txtNewName, QStringLiteral("Reading Two"));
        EXPECT_FALSE(d.lblMessage->isVisibleTo(&d));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdImTopic, Qt::LeftButton);
    // With a name of its own the topic takes the next file, 8.txt, and the count rises from 3 to
    // 4.
    EXPECT_EQ(read(QStringLiteral("8.txt")), otherReading);
    EXPECT_EQ(qormod::TopicCount, 4);
}

// ---- Import of a comment base or an overview folder whose name is taken in other case

class NameClashImport : public ImportTest {
protected:
    // Renames the source tree's item folder/name to renamed.
    void renameSource(const QString& folder, const QString& name, const QString& renamed)
    {
        // The path up to the name is shared by both ends, so the item only changes its name within
        // its folder. Callers must pass the name it has now, which is why they carry the last
        // spelling along from round to round.
        const QString base = source + QLatin1Char('/') + folder + QLatin1Char('/');
        ASSERT_TRUE(QDir().rename(base + name, base + renamed));
    }
};

// The question comes when the row is selected, not at OK: the cancelled rounds never press OK and
// still expect it.
TEST_F(NameClashImport, ACommentBaseNamedLikeALocalOneInOtherCaseAsksAndCancelKeepsBoth)
{
    QString previous = QStringLiteral("Grade 4");
    for (const char* c : {"GRADE 4", "grade 4", "gRADE 4"}) {
        renameSource(QStringLiteral("Comments"), previous, qortest::S(c));
        previous = qortest::S(c);
        Run(0, [this, c](frmCB1BImport& d) {
            Choose(d, source);
            // Queued before the row is clicked, since that click is what brings the conflict
            // window up.
            Conflict(2, qortest::S(c), [](frmConfl& f) { QTest::mouseClick(f.cmdCancel, Qt::LeftButton); });
            ClickRow(d.lstCB, qortest::S(c));
        });
        EXPECT_EQ(qortest::Entries(Local(QStringLiteral("Comments"))), (QStringList{"Grade 4", "Other"})) << c;
        // old.txt belongs to the local base, so its presence shows that the content survived too,
        // not just the folder name checked above.
        EXPECT_TRUE(QFileInfo::exists(Local(QStringLiteral("Comments/Grade 4/old.txt")))) << c;
    }
    // Overwrite replaces the local base under its own name; no second folder appears.
    Run(0, [this](frmCB1BImport& d) {
        // The source still bears the last spelling of the loop, "gRADE 4", and both the question
        // and the final message use it rather than the local "Grade 4".
        Choose(d, source);
        Conflict(2, QStringLiteral("gRADE 4"), [](frmConfl& f) { QTest::mouseClick(f.cmdOverwrite, Qt::LeftButton); });
        script.expectMsgBox(QStringLiteral("The comment base gRADE 4 was replaced by the one imported. The old comment "
                                           "base was moved to the Trash."));
        ClickRow(d.lstCB, QStringLiteral("gRADE 4"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    const QStringList comments = qortest::Entries(Local(QStringLiteral("Comments")));
    EXPECT_EQ(comments.size(), 2) << comments.join(QLatin1Char(',')).toStdString();
    // The marker file is gone, so the local base was replaced as a whole and not merged with the
    // imported one.
    EXPECT_FALSE(QFileInfo::exists(Local(QStringLiteral("Comments/Grade 4/old.txt"))));
}

TEST_F(NameClashImport, AnOverviewFolderNamedLikeALocalOneInOtherCaseAsksAndCancelKeepsBoth)
{
    QString previous = QStringLiteral("Spring");
    for (const char* c : {"SPRING", "spring", "sPRING"}) {
        renameSource(QStringLiteral("Overview"), previous, qortest::S(c));
        previous = qortest::S(c);
        Run(1, [this, c](frmCB1BImport& d) {
            Choose(d, source);
            Conflict(1, qortest::S(c), [](frmConfl& f) { QTest::mouseClick(f.cmdCancel, Qt::LeftButton); });
            ClickRow(d.lstCB, qortest::S(c));
        });
        EXPECT_EQ(qortest::Entries(Local(QStringLiteral("Overview"))), QStringList{QStringLiteral("Spring")}) << c;
        // The source has a folder of the same name, so the content "local" tells that the
        // teacher's own list was left alone.
        EXPECT_EQ(qortest::readAll(Local(QStringLiteral("Overview/Spring/OList.sov"))), "local") << c;
    }
    // A name that truly differs is imported beside it without a question.
    renameSource(QStringLiteral("Overview"), previous, QStringLiteral("Springs"));
    // No conflict is queued here, only the choice and OK: one added letter makes "Springs" a
    // different name.
    Run(1, [this](frmCB1BImport& d) {
        Choose(d, source);
        ClickRow(d.lstCB, QStringLiteral("Springs"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(qortest::Entries(Local(QStringLiteral("Overview"))), (QStringList{"Spring", "Springs"}));
}

// ---- Export of an overview folder to a tree that holds it in other letters

class NameClashExport : public ExportTest {};

TEST_F(NameClashExport, AnOverviewFolderAtTheDestinationInOtherCaseIsReplacedOnlyOnOk)
{
    sb.write(QStringLiteral("Overview/Term Notes/OList.sov"), "list");
    // Empty only in the first round, which creates the folder at the destination. Later rounds
    // rename that same folder, so there is never more than one spelling of it.
    QString previous;
    for (const char* c : {"TERM NOTES", "term notes", "tERM nOTES"}) {
        if (previous.isEmpty())
            qortest::writeFile(Exported(QStringLiteral("Overview/") + qortest::S(c) + QStringLiteral("/old.sov")), "old");
        else
            ASSERT_TRUE(QDir(Exported(QStringLiteral("Overview"))).rename(previous, qortest::S(c)));
        previous = qortest::S(c);
        Run(2, [this, c](frmCB1BExport& d) {
            Choose(d, dest);
            ClickRow(d.lstCB, QStringLiteral("Term Notes"));
            // On export the question comes at OK, unlike the import, where selecting the row is
            // enough. It names the folder as the local tree spells it, not as the destination
            // does.
            script.expectMessageDialog(QStringLiteral("\rThere is already an overview folder called Term Notes in this "
                                                      "folder."),
                                       platform::MessageDialog::Button::Cancel, true);
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            EXPECT_TRUE(script.done()) << c;
            // Cancelling the question leaves the export window open, so the handler has to leave
            // it by its own button.
            QTest::mouseClick(d.cmdExit, Qt::LeftButton);
        });
        EXPECT_EQ(qortest::Entries(Exported(QStringLiteral("Overview"))), QStringList{qortest::S(c)}) << c;
        // Only old.sov may be there; an OList.sov beside it would mean that files were copied in
        // spite of Cancel.
        EXPECT_EQ(qortest::Entries(Exported(QStringLiteral("Overview/") + qortest::S(c))), QStringList{"old.sov"}) << c;
    }
    Run(2, [this](frmCB1BExport& d) {
        Choose(d, dest);
        ClickRow(d.lstCB, QStringLiteral("Term Notes"));
        script.expectMessageDialog(QStringLiteral("\rThere is already an overview folder called Term Notes"),
                                   platform::MessageDialog::Button::Action, true);
        script.expectMsgBox(QStringLiteral("The overview folder has been exported. The old overview folder was moved to "
                                           "the Trash."));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    const QStringList overviews = qortest::Entries(Exported(QStringLiteral("Overview")));
    // Fatal, because first() below needs a non-empty list. The name is taken from the disk, so the
    // test does not insist on which spelling the replaced folder ends up with.
    ASSERT_EQ(overviews.size(), 1) << "the old folder replaced, no second one beside it";
    EXPECT_EQ(qortest::Entries(Exported(QStringLiteral("Overview/") + overviews.first())), QStringList{"OList.sov"});
}

} // namespace
