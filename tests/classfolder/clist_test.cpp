/*
 * Pins down the class list format in both directions: bytes are parsed into a ClassList, composed
 * back to bytes, written to disk and copied to and from the global arrays in qormod. Expected
 * bytes come from fixtures or inline literals in which a lone carriage return ends each line:
 * signature first, then the student count, then one line per student. Parsing is expected to
 * tolerate damage, while impossible counts, oversized files and missing files must throw. Tests
 * that touch disk stay inside a per-test sandbox.
 */
#include "classfolder/clist.h"
#include "platform/exceptions.h"
#include "platform/textstream.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using platform::FolderItem;
using qortest::S;

namespace {

// Gives each test its own sandbox and resets the qormod globals on both sides, because that state
// outlives a single test and would otherwise leak student arrays or paths into the next one.
class CListTest : public ::testing::Test {
protected:
    qortest::Sandbox sandbox;
    void SetUp() override { qormod::ResetState(); }
    void TearDown() override { qormod::ResetState(); }
    FolderItem file(const QString& name) const { return FolderItem(sandbox.programPath()).Child(name); }
};

TEST_F(CListTest, ReadsTheFixtureAndWritesItBackByteForByte)
{
    const QByteArray bytes = qortest::fixture(QStringLiteral("classfolder/CList.txt"));
    const ClassList list = ParseClassList(bytes);
    EXPECT_TRUE(list.IsCurrent());
    // ASSERT rather than EXPECT, since the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(list.students.size(), 3);
    const CListStudent& a = list.students[0];
    EXPECT_EQ(a.ID, QStringLiteral("10234567"));
    EXPECT_EQ(a.Surname, S("Lefèvre")); // Windows ANSI 0xE8
    EXPECT_EQ(a.Firstname, S("Amélie"));
    EXPECT_EQ(a.Used, QStringLiteral("Amy"));
    EXPECT_EQ(a.Gender, QStringLiteral("F"));
    EXPECT_EQ(a.Grade, QStringLiteral("5"));
    EXPECT_EQ(a.PEN, QStringLiteral("123456789"));
    EXPECT_EQ(a.CBase, QStringLiteral("Grade5"));
    EXPECT_EQ(list.students[1].Surname, QStringLiteral("Class Template"));
    EXPECT_EQ(list.students[1].Firstname, QString());
    // Twelve digits do not fit in 32 bits, so an ID has to stay text all the way through.
    EXPECT_EQ(list.students[2].ID, QStringLiteral("200000001234"));

    EXPECT_EQ(ComposeClassList(list), bytes);
    WriteClassList(file(QStringLiteral("CList.txt")), list);
    EXPECT_EQ(sandbox.read(QStringLiteral("CList.txt")), bytes);
}

TEST_F(CListTest, NewEmptyClassHasTheBareSignature)
{
    ClassList empty;
    empty.signature = CListSignature;
    EXPECT_EQ(ComposeClassList(empty, false), qortest::fixture(QStringLiteral("classfolder/CList-empty.txt")));
    EXPECT_EQ(ComposeClassList(empty), QByteArray("\"Quorlane\"\r0\r"));
    // The form composed with false must also be recognised as current when read back, not only the
    // quoted default.
    const ClassList back = ParseClassList(ComposeClassList(empty, false));
    EXPECT_TRUE(back.IsCurrent());
    EXPECT_TRUE(back.students.isEmpty());
}

TEST_F(CListTest, PreviousVersionSignatureIsNotCurrent)
{
    const ClassList v3 = ParseClassList(qortest::fixture(QStringLiteral("classfolder/CList-v3.txt")));
    EXPECT_FALSE(v3.IsCurrent());
    EXPECT_TRUE(v3.IsPreviousVersion());
    // Near misses count as neither current nor previous: an empty signature line, and a 4 added
    // with or without a space and quotes.
    for (const char* first : {"", "Quorlane4", "\"Quorlane 4\""}) {
        const ClassList other = ParseClassList(QByteArray(first) + "\r0\r");
        EXPECT_FALSE(other.IsCurrent()) << first;
        EXPECT_FALSE(other.IsPreviousVersion()) << first;
    }
    // Input with no lines at all must still return a list instead of throwing.
    EXPECT_FALSE(ParseClassList(QByteArray()).IsCurrent());
}

TEST_F(CListTest, DamagedListReadsAsThePartSays)
{
    // Capital signature, mixed line ends, a count of 4 over two lines, a comma and a quote in values.
    const ClassList list = ParseClassList(qortest::fixture(QStringLiteral("classfolder/CList-damaged.txt")));
    EXPECT_TRUE(list.IsCurrent());
    // The count line decides the size, not the number of lines present: 4 is declared over two
    // lines, so indexes 2 and 3 exist but are blank.
    ASSERT_EQ(list.students.size(), 4);
    // A comma inside quotes stays in the value: no field shifts.
    EXPECT_EQ(list.students[0].Surname, QStringLiteral("Smith, Jr."));
    EXPECT_EQ(list.students[0].Firstname, QStringLiteral("John"));
    EXPECT_EQ(list.students[0].CBase, QStringLiteral("Base7"));
    // The quote inside a value is removed on reading.
    EXPECT_EQ(list.students[1].Surname, QStringLiteral("ONeil"));
    EXPECT_EQ(list.students[1].CBase, QStringLiteral("Base7"));
    // Missing lines read as empty students.
    for (int i : {2, 3}) {
        EXPECT_EQ(list.students[i].ID, QString());
        EXPECT_EQ(list.students[i].CBase, QString());
    }
}

TEST_F(CListTest, FieldsAreSplitOutsideQuotesOnly)
{
    // A quote opens a quoted stretch only at the start of a field, leading spaces aside. In 5"10,x
    // it comes after text, so the comma still splits and gives 510 and x. An unclosed opening
    // quote runs to the end of the line and swallows its commas. Stripping removes the quotes but
    // keeps the spaces around them, and an empty line yields one empty field, not none.
    struct Case {
        const char* line;
        QStringList stripped;
        QStringList raw; // stripQuotes off
    } cases[] = {
        {R"("444","Lee, Jr","Bob","M")", {"444", "Lee, Jr", "Bob", "M"}, {R"("444")", R"("Lee, Jr")", R"("Bob")", R"("M")"}},
        {R"(1,"Brown",Tom,,)", {"1", "Brown", "Tom", "", ""}, {"1", R"("Brown")", "Tom", "", ""}},
        {R"("O"Neil","Sue")", {"ONeil", "Sue"}, {R"("O"Neil")", R"("Sue")"}},
        {R"("a" , "b, c")", {"a ", " b, c"}, {R"("a" )", R"( "b, c")"}},
        {R"(5"10,x)", {"510", "x"}, {R"(5"10)", "x"}},
        {R"("open, to the end,x)", {"open, to the end,x"}, {R"("open, to the end,x)"}},
        {"", {""}, {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassListFields(QString::fromUtf8(c.line)), c.stripped) << c.line;
        EXPECT_EQ(ClassListFields(QString::fromUtf8(c.line), false), c.raw) << c.line;
    }
}

TEST_F(CListTest, CountLine)
{
    // The count is read leniently: 1.9 is cut to 1 rather than rounded, a leading space is
    // skipped, and text, an empty line or a negative number gives 0. Three student lines follow in
    // every case, so the size can only come from the count.
    struct Case {
        const char* count;
        int students;
    } cases[] = {{"2", 2}, {"abc", 0}, {"-3", 0}, {"", 0}, {"1.9", 1}, {" 1", 1}, {"0", 0}};
    for (const Case& c : cases) {
        const QByteArray bytes = QByteArray("\"Quorlane\"\r") + c.count + "\r\"1\"\r\"2\"\r\"3\"\r";
        EXPECT_EQ(ParseClassList(bytes).students.size(), c.students) << c.count;
    }
    // Lines after the last student are ignored.
    EXPECT_EQ(ParseClassList("\"Quorlane\"\r1\r\"a\"\r\"b\"\r").students.size(), 1);
    // A damaged count that no class can have is refused instead of filling memory.
    EXPECT_THROW(ParseClassList("\"Quorlane\"\r999999999\r"), platform::TypeMismatchException);
}

TEST_F(CListTest, WriterKeepsEveryFieldInPlace)
{
    ClassList list;
    list.signature = CListSignature;
    // The initialiser is positional and follows the column order of the file: ID, Surname,
    // Firstname, Used, Gender, Grade, PEN, CBase.
    list.students.append(CListStudent{QStringLiteral("1"), QStringLiteral("Smith, Jr."), QStringLiteral("Mary \"Mo\""),
                                      QStringLiteral("Mo\r\nX"), QStringLiteral("F"), QStringLiteral("7"),
                                      QStringLiteral("9"), QStringLiteral("Base7")});
    const QByteArray bytes = ComposeClassList(list);
    // Characters that would break the format are replaced one for one: comma by semicolon, double
    // quote by apostrophe, and CR and LF by a space each, hence two spaces in Mo  X. The columns
    // after them therefore keep their position, which the Gender and CBase checks confirm.
    EXPECT_EQ(bytes, QByteArray("\"Quorlane\"\r1\r\"1\",\"Smith; Jr.\",\"Mary 'Mo'\",\"Mo  X\",\"F\",\"7\",\"9\",\"Base7\"\r"));
    const ClassList back = ParseClassList(bytes);
    ASSERT_EQ(back.students.size(), 1);
    EXPECT_EQ(back.students[0].Gender, QStringLiteral("F"));
    EXPECT_EQ(back.students[0].CBase, QStringLiteral("Base7"));
}

TEST_F(CListTest, TypedNamesWithACommaOrQuoteAreRefused)
{
    // An empty result means the value is accepted; any other text means it is refused. Unlike the
    // writer, this check reports the character instead of replacing it.
    EXPECT_EQ(CListValueProblem(QStringLiteral("O'Neil-Smith")), QString());
    EXPECT_NE(CListValueProblem(QStringLiteral("Smith, Jr.")), QString());
    EXPECT_NE(CListValueProblem(QStringLiteral("Mo \"Jo\"")), QString());
}

TEST_F(CListTest, ModuleArraysRoundTrip)
{
    LoadClassListIntoModule(ParseClassList(qortest::fixture(QStringLiteral("classfolder/CList.txt"))));
    EXPECT_EQ(qormod::StudentCount, 3);
    // The module arrays count students from 1 and leave slot 0 blank, so students[0] of the list
    // lands in StudentUsed(1).
    EXPECT_EQ(qormod::StudentID.ubound(), 3);
    EXPECT_EQ(qormod::StudentID(0), QString());
    EXPECT_EQ(qormod::StudentUsed(1), QStringLiteral("Amy"));
    EXPECT_EQ(qormod::StudentCBase(3), QStringLiteral("Grade6"));

    // The save takes no arguments, so the separator, class path and class name must be in the
    // globals before it is called.
    qormod::SEP = QStringLiteral("/");
    qormod::ClassPath = sandbox.programPath() + QStringLiteral("/Classes");
    qormod::QorClass = QStringLiteral("Room 5");
    QDir().mkpath(qormod::ClassPath + QStringLiteral("/room 5"));
    SaveModuleClassList();
    // The existing folder is found whatever the letter case.
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/room 5/CList.txt")),
              qortest::fixture(QStringLiteral("classfolder/CList.txt")));
}

// A class list far larger than 9,999 students can need is refused before it is read.
TEST_F(CListTest, FarTooLargeListIsRefusedUnread)
{
    sandbox.write(QStringLiteral("CList.txt"), qortest::fixture(QStringLiteral("classfolder/CList.txt")));
    QFile big(file(QStringLiteral("CList.txt")).AbsolutePath());
    // One byte over the limit is enough. The file still begins with a valid list, so the
    // IOException comes from its size and not from its content.
    ASSERT_TRUE(big.resize(platform::ClassFileMaxBytes + 1));
    EXPECT_THROW(ReadClassList(file(QStringLiteral("CList.txt"))), platform::IOException);
}

TEST_F(CListTest, MissingListCannotBeRead)
{
    EXPECT_THROW(ReadClassList(file(QStringLiteral("nothere.txt"))), platform::NilObjectException);
    // A default-constructed FolderItem must fail with the same exception as a path that does not
    // exist.
    EXPECT_THROW(ReadClassList(FolderItem()), platform::NilObjectException);
    sandbox.write(QStringLiteral("x/CList.txt"), qortest::fixture(QStringLiteral("classfolder/CList-empty.txt")));
    // Child has to find CList.txt when asked for clist.TXT, even where the file system is
    // case-sensitive.
    EXPECT_TRUE(ReadClassList(FolderItem(sandbox.programPath() + QStringLiteral("/x")).Child(QStringLiteral("clist.TXT")))
                    .IsCurrent());
}

} // namespace
