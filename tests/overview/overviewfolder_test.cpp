// Overview folders and their topic lists on disk: loading into the shared topic arrays,
// numbering and adding topics, rewriting the list, listing and creating folders.
#include "overview/overviewfolder.h"
#include "overview/sovfiles.h"
#include "platform/exceptions.h"
#include "shared/qormod.h"
#include "support.h"
#include <gtest/gtest.h>

using platform::FolderItem;

namespace {

// Tests the folder functions without any window, through the shared topic arrays in qormod and the
// bytes they leave on disk. GetOList fills the arrays from OList.sov, so it runs before FindTopic,
// NextTopicNumber, AddTopic and SV_OList, which work on what is loaded. OpenFolder finds the
// folder from OverPath and OFolder, which SetUp sets after clearing the state left by other tests.
class OverviewFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        qormod::ResetState();
        qormod::OverPath = sb.programPath() + QStringLiteral("/Overview");
        sb.copyFixture(QStringLiteral("overview/Spring"), QStringLiteral("Overview/Spring"));
        qormod::OFolder = QStringLiteral("Spring");
    }
    QByteArray read(const QString& file) { return sb.read(QStringLiteral("Overview/Spring/") + file); }
    // Writes topics T1, T2 and so on, numbered from 1; with 0 entries the loop adds none and the
    // list is empty.
    void writeList(int entries)
    {
        QList<overview::OListEntry> list;
        for (int i = 1; i <= entries; ++i)
            list.append({QStringLiteral("T%1").arg(i), i});
        sb.write(QStringLiteral("Overview/Spring/OList.sov"), overview::WriteOList(list, true));
    }
    qortest::Sandbox sb;
};

} // namespace

TEST_F(OverviewFolder, LoadsTheListFromIndexZeroWithMarkedRows)
{
    const QList<overview::TopicRow> rows = overview::GetOList(overview::OpenFolder());
    ASSERT_EQ(qormod::TopicCount, 3);
    EXPECT_EQ(qormod::Stopic(0), QStringLiteral("Reading"));
    // A deleted entry keeps its place and its file number; only its name is empty.
    EXPECT_EQ(qormod::StopicFile(1), 9);
    EXPECT_EQ(qormod::Stopic(2), QStringLiteral("Math"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0).text, QStringLiteral("* Reading"));
    EXPECT_EQ(rows.at(1).text, QString());
    EXPECT_EQ(rows.at(2).text, QStringLiteral("Math")); // 7.sov holds only its quotes
    // The row carries its array index, which matches its position because the deleted entry has a
    // row too.
    EXPECT_EQ(rows.at(2).index, 2);
    EXPECT_EQ(qormod::TopicCountMax, 20);
}

TEST_F(OverviewFolder, CapacityStartsAtTwentyAndGrowsByTen)
{
    // Capacity stays above the count: 19 entries fit in 20, but 20 entries already need 30. The
    // closing 0 follows 50, so it also shows that a load brings the capacity back down.
    for (const auto& [entries, max] : {std::pair{19, 20}, {20, 30}, {45, 50}, {0, 20}}) {
        writeList(entries);
        overview::GetOList(overview::OpenFolder());
        EXPECT_EQ(qormod::TopicCount, entries);
        EXPECT_EQ(qormod::TopicCountMax, max) << entries;
        EXPECT_EQ(qormod::Stopic.ubound(), max);
    }
    writeList(19);
    overview::GetOList(overview::OpenFolder());
    // The twentieth topic brings the count up to the capacity of 20, so the arrays grow to 30.
    overview::AddTopic(overview::OpenFolder(), QStringLiteral("New"));
    EXPECT_EQ(qormod::TopicCountMax, 30);
}

TEST_F(OverviewFolder, AFailedLoadLeavesTheArraysAsTheyWere)
{
    overview::GetOList(overview::OpenFolder());
    qormod::OFolder = QStringLiteral("Missing");
    // The arrays may change only once the list has been read, so Spring's three topics must
    // survive the failure.
    EXPECT_THROW(overview::GetOList(overview::OpenFolder()), platform::NilObjectException);
    EXPECT_EQ(qormod::TopicCount, 3);
    EXPECT_EQ(qormod::Stopic(2), QStringLiteral("Math"));
}

TEST_F(OverviewFolder, NewTopicsAreNumberedPastTheHighestAndListedWithEveryEntry)
{
    overview::GetOList(overview::OpenFolder());
    EXPECT_EQ(overview::NextTopicNumber(), 10); // the deleted entry's 9 counts
    overview::AddTopic(overview::OpenFolder(), QStringLiteral("Art"));
    // A new topic's file starts as an empty quoted text, two bytes.
    EXPECT_EQ(read(QStringLiteral("10.sov")), QByteArray("\"\""));
    EXPECT_EQ(read(QStringLiteral("OList.sov")),
              QByteArray("QorOverview\r\"Reading\"\r3\r\"\"\r9\r\"Math\"\r7\r\"Art\"\r10\r"));
    EXPECT_EQ(qormod::TopicCount, 4);

    // The editor's writer drops deleted entries; the next number falls back with them.
    overview::SV_OList(overview::OpenFolder());
    EXPECT_EQ(read(QStringLiteral("OList.sov")), QByteArray("QorOverview\r\"Reading\"\r3\r\"Math\"\r7\r\"Art\"\r10\r"));
    overview::GetOList(overview::OpenFolder());
    // After the reload Art stands at index 2. With its name cleared, SV_OList drops it, which
    // leaves 3 and 7, so the next number is 8.
    qormod::Stopic(2).clear();
    overview::SV_OList(overview::OpenFolder());
    overview::GetOList(overview::OpenFolder());
    EXPECT_EQ(overview::NextTopicNumber(), 8);

    sb.write(QStringLiteral("Overview/Spring/OList.sov"), "QorOverview\r");
    overview::GetOList(overview::OpenFolder());
    // With no topics at all, numbering starts at 1.
    EXPECT_EQ(overview::NextTopicNumber(), 1);
}

TEST_F(OverviewFolder, FindTopicIgnoresCaseAndFallsBackToTheFirst)
{
    overview::GetOList(overview::OpenFolder());
    EXPECT_EQ(overview::FindTopic(QStringLiteral("MATH")), 2);
    // 0 is also the index of Reading, so the result alone does not tell a match from a miss.
    EXPECT_EQ(overview::FindTopic(QStringLiteral("Nothing")), 0);
}

TEST_F(OverviewFolder, HeadingCaptionCountsBytesPastTheEmptyHeading)
{
    const FolderItem folder = overview::OpenFolder();
    EXPECT_EQ(overview::HeadingCaption(folder), QStringLiteral("* Overview Heading"));
    // These five bytes are exactly an empty heading, so there is no star; the x below makes six,
    // and the star returns.
    sb.write(QStringLiteral("Overview/Spring/Heading.sov"), "0\r\"\"\r");
    EXPECT_EQ(overview::HeadingCaption(folder), QStringLiteral("Overview Heading"));
    sb.write(QStringLiteral("Overview/Spring/Heading.sov"), "0\r\"x\"\r");
    EXPECT_EQ(overview::HeadingCaption(folder), QStringLiteral("* Overview Heading"));
}

TEST_F(OverviewFolder, ListsSubFoldersLessHiddenOnesSorted)
{
    sb.write(QStringLiteral("Overview/alpha/OList.sov"), "QorOverview\r");
    sb.write(QStringLiteral("Overview/Zed/OList.sov"), "QorOverview\r");
    sb.write(QStringLiteral("Overview/Hidden.txt"), "\"zed\"\r");
    // A plain file, like Hidden.txt; neither may appear among the folders.
    sb.write(QStringLiteral("Overview/Empty file"), "");
    const FolderItem over(qormod::OverPath);
    // ZED hides Zed, so hidden names match whatever their case. The order ignores case too: by
    // character code, alpha would come after Spring.
    EXPECT_EQ(overview::OverviewFolders(over, {QStringLiteral("ZED")}, false), (QStringList{"alpha", "Spring"}));
    EXPECT_EQ(overview::OverviewFolders(over, {QStringLiteral("ZED")}, true), (QStringList{"alpha", "Spring", "Zed"}));
}

TEST_F(OverviewFolder, ANewFolderHoldsAnEmptyListAndHeading)
{
    overview::CreateOverviewFolder(FolderItem(qormod::OverPath), QStringLiteral("Spring 2027"));
    EXPECT_EQ(sb.read(QStringLiteral("Overview/Spring 2027/OList.sov")), QByteArray("QorOverview\r"));
    EXPECT_EQ(sb.read(QStringLiteral("Overview/Spring 2027/Heading.sov")), QByteArray("0\r\"\"\r"));
    // Making the same folder again throws instead of emptying the one that is there.
    EXPECT_THROW(overview::CreateOverviewFolder(FolderItem(qormod::OverPath), QStringLiteral("Spring 2027")),
                 platform::NilObjectException);
    // This path would lead out of the Overview folder.
    EXPECT_THROW(overview::CreateOverviewFolder(FolderItem(qormod::OverPath), QStringLiteral("../x")),
                 platform::NilObjectException);
    EXPECT_TRUE(overview::IsValidFolderName(QStringLiteral("Term 2 notes")));
    // The last name has only letters and digits, so it is refused for its length of 31 characters.
    for (const char* bad : {"", "a.b", "a/b", "..", "abcdefghijklmnopqrstuvwxyz12345"})
        EXPECT_FALSE(overview::IsValidFolderName(QLatin1String(bad))) << bad;
}
