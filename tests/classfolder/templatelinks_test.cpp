/*
 * Checks how templates of a class list are ticked, relinked to another comment base and copied,
 * and which folders are offered as data folders. The template tests feed a class list written in
 * the test to TemplateLinks and follow one object through changing ticks. The folder tests set the
 * path globals and two sandbox volumes, then compare whole row lists, so order and duplicates
 * count too.
 */
#include "classfolder/datafolderrows.h"
#include "classfolder/templatelinks.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <gtest/gtest.h>

using namespace newstudents;

namespace {

ClassList Source()
{
    // Templates() gets rows 0 Tem0, 1 X and 2 Tem2. Tem7 has a template's kind of ID but the
    // surname Math, so it is not among them.
    return ParseClassList("\"Quorlane\"\r5\r\"Tem0\",\"Template A\",\"\",\"\",\"\",\"\",\"\",\"CB1\"\r"
                          "\"S1\",\"Lee\",\"Ann\",\"Ann\",\"F\",\"5\",\"\",\"CB1\"\r"
                          "\"Tem7\",\"Math\",\"\",\"\",\"\",\"\",\"\",\"CB2\"\r"
                          "\"X\",\"template b\",\"\",\"\",\"\",\"\",\"\",\"CB2\"\r"
                          "\"Tem2\",\"TEMPLATE C\",\"\",\"\",\"\",\"\",\"\",\"CB3\"\r");
}

TEST(TemplateLinks, TickedTemplatesGiveEntriesCaptionAndCopies)
{
    TemplateLinks links;
    links.Read(Source());
    // The surname makes a template, whatever the ID.
    ASSERT_EQ(links.Templates().size(), 3);
    EXPECT_EQ(links.Templates()[1].Surname, QStringLiteral("template b"));
    EXPECT_EQ(links.CopyCaption(), QStringLiteral("Proceed"));
    EXPECT_EQ(links.WarningCommentBase(-1), QString());

    links.SetTicked(2, true);
    EXPECT_EQ(links.CopyCaption(), QStringLiteral("Copy TEMPLATE C"));
    links.SetTicked(0, true);
    EXPECT_EQ(links.CopyCaption(), QStringLiteral("Copy 2 Templates"));
    // The entries keep the list's order, not the order of ticking: row 2 was ticked before row 0.
    EXPECT_EQ(links.LinkEntries(), (QStringList{QStringLiteral("Template A linked to: CB1"),
                                                QStringLiteral("TEMPLATE C linked to: CB3")}));
    // The warning names the chosen template's comment base, else the first ticked one's.
    EXPECT_EQ(links.WarningCommentBase(1), QStringLiteral("CB3"));
    EXPECT_EQ(links.WarningCommentBase(-1), QStringLiteral("CB1"));

    // The 1 counts ticked entries, not templates: with rows 0 and 2 ticked it means TEMPLATE C.
    // Ticking row 1 then moves TEMPLATE C to entry 2, and its new base has to move with it.
    links.Relink(1, QStringLiteral("New"));
    links.SetTicked(1, true); // a relink outlives a change of the ticks
    EXPECT_EQ(links.LinkEntries().last(), QStringLiteral("TEMPLATE C linked to: New"));
    const QList<CListStudent> copies = links.ToCopy();
    ASSERT_EQ(copies.size(), 3);
    EXPECT_EQ(copies[0].ID, QStringLiteral("Tem0"));
    // A copy carries the relinked base, not the CB3 read from the list.
    EXPECT_EQ(copies[2].CBase, QStringLiteral("New"));
    links.SetTicked(9, true); // no such row
    EXPECT_EQ(links.TickedRows().size(), 3);
}

TEST(TemplateLinks, MoreThanTenTemplatesAreAllListed)
{
    QByteArray bytes = "\"Quorlane\"\r12\r";
    // The loop makes as many records as the count in the header says.
    for (int i = 0; i < 12; ++i)
        bytes += "\"Tem" + QByteArray::number(i) + "\",\"Template" + QByteArray::number(i) + "\",\"\",\"\",\"\",\"\",\"\",\"CB\"\r";
    TemplateLinks links;
    links.Read(ParseClassList(bytes));
    EXPECT_EQ(links.Templates().size(), 12);
}

TEST(TemplateLinks, WarningHasAFifthLineForFenmark)
{
    const QString plain = RelinkWarning(QStringLiteral("Grade5"), QStringLiteral("westhaven"));
    EXPECT_EQ(plain.split(QLatin1Char('\n')).size(), 4);
    EXPECT_TRUE(plain.split(QLatin1Char('\n'))[1].startsWith(QStringLiteral("Grade5 Comment Base, there will")));
    EXPECT_EQ(RelinkWarning(QStringLiteral("Grade5"), QStringLiteral("FenMark")).split(QLatin1Char('\n')).size(), 5);
}

class DataFolderRows : public ::testing::Test {
protected:
    qortest::Sandbox sandbox;
    QStringList volumes;
    void SetUp() override
    {
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        qormod::QorPath = sandbox.programPath() + QStringLiteral("/");
        qormod::DefClassPath = qormod::QorPath + QStringLiteral("Classes");
        volumes = sandbox.setVolumes({QStringLiteral("USB"), QStringLiteral("Disk")});
    }
    void TearDown() override { qormod::ResetState(); }
};

TEST_F(DataFolderRows, ClassFoldersListTheCurrentOnceAndSelectIt)
{
    // The current folder is also the default here, so it takes one row: three rows with the two
    // volumes, not four.
    qormod::ClassPath = qormod::DefClassPath;
    const QStringList own = ClassFolderRows();
    ASSERT_EQ(own.size(), 3);
    EXPECT_EQ(own[1], volumes[0] + QStringLiteral("/Quorlane4/Classes"));
    EXPECT_EQ(DataFolderRow(own, qormod::ClassPath, qormod::DefClassPath), 0);

    // Now the current folder lies on the second volume. It moves up behind the default and is not
    // listed again in the volume's own place.
    qormod::ClassPath = volumes[1] + QStringLiteral("/Quorlane4/Classes");
    const QStringList other = ClassFolderRows();
    EXPECT_EQ(other, (QStringList{qormod::DefClassPath, qormod::ClassPath, volumes[0] + QStringLiteral("/Quorlane4/Classes")}));
    // Neither letter case nor a closing slash keeps a path from finding its row.
    EXPECT_EQ(DataFolderRow(other, qormod::ClassPath.toUpper() + QStringLiteral("/"), qormod::DefClassPath), 1);
    // A folder that is not listed falls back to the default folder's row.
    EXPECT_EQ(DataFolderRow(other, QStringLiteral("/nowhere"), qormod::DefClassPath), 0);
}

TEST_F(DataFolderRows, ClassListFoldersHaveOneRowPerVolume)
{
    EXPECT_EQ(ClassListFolderRows(), (QStringList{qormod::QorPath + QStringLiteral("CList"),
                                                  volumes[0] + QStringLiteral("/Quorlane4/CList"),
                                                  volumes[1] + QStringLiteral("/Quorlane4/CList")}));
}

} // namespace
