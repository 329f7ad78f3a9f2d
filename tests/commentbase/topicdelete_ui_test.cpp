// Deleting a topic from the topic utilities window: its comments file goes to the Trash, or,
// where no Trash can take it, only after the teacher agrees.
#include "cb_topics_fixture.h"
#include "commentbase/frmtopicutils.h"
#include <QPushButton>
#include <optional>
#include <QTest>

namespace {

class TopicDelete : public TopicsFixture {
protected:
    // Deletes Writing (2.txt) through the topic editor's utilities, answering the program's
    // warning with OK and the question where no Trash takes the file with noTrash.
    void deleteWriting(std::optional<qortest::DialogScript::Button> noTrash)
    {
        qormod::LdCBase();
        qormod::SQ = 2;
        qormod::TotalComments = qormod::StopicCount(2);
        frmCB3* ed = frmCB3::instance();
        ed->show();
        script.onModal<frmTopicUtils>([](frmTopicUtils& u) { QTest::mouseClick(u.cmdDelete, Qt::LeftButton); });
        script.expectMessageDialog(QStringLiteral("Warning!  If there are student files that use this topic"),
                                   qortest::DialogScript::Button::Action, true);
        if (noTrash)
            script.expectMessageDialog(QStringLiteral("Quorlane cannot move the comments file of the topic Writing to the Trash"),
                                       *noTrash, true);
        if (!noTrash || *noTrash == qortest::DialogScript::Button::Action)
            script.expectMsgBox(QStringLiteral("The comments file of the topic Writing was ") +
                                (noTrash ? QStringLiteral("deleted.") : QStringLiteral("moved to the Trash.")));
        QTest::mouseClick(ed->cmdUtils, Qt::LeftButton);
        EXPECT_TRUE(script.done());
    }
};

TEST_F(TopicDelete, TheTopicsCommentsGoToTheTrash)
{
    const QByteArray comments = read(QStringLiteral("2.txt"));
    deleteWriting(std::nullopt);
    EXPECT_FALSE(exists(QStringLiteral("2.txt")));
    EXPECT_FALSE(read(QStringLiteral("Topics.txt")).contains("\"Writing\""));
    EXPECT_EQ(box.trashed(), QStringList{"2.txt from Comments/Grade 4/2.txt"});
    EXPECT_EQ(qortest::readAll(box.trashPath() + QStringLiteral("/files/2.txt")), comments);
}

TEST_F(TopicDelete, WithoutATrashCancelKeepsTheTopicAndDeleteDeletesIt)
{
    const QByteArray index = read(QStringLiteral("Topics.txt"));
    box.withoutTrash();
    deleteWriting(qortest::DialogScript::Button::Cancel);
    EXPECT_TRUE(exists(QStringLiteral("2.txt")));
    EXPECT_EQ(read(QStringLiteral("Topics.txt")), index);
    EXPECT_EQ(qormod::Stopic(2), QStringLiteral("Writing"));

    deleteWriting(qortest::DialogScript::Button::Action);
    EXPECT_FALSE(exists(QStringLiteral("2.txt")));
    EXPECT_FALSE(read(QStringLiteral("Topics.txt")).contains("\"Writing\""));
}

} // namespace
