// The performance code line, the code files of earlier terms, and the fixed lists and rules
// of the PSR chooser.
#include "classfolder/termfiles.h"
#include "psr/psrcodes.h"
#include <QDate>
#include <gtest/gtest.h>

using namespace psrcodes;

namespace {

// Cuts the decoded vector down to its first nine entries, the Term 1 pop-ups. A shorter vector
// gives a shorter result instead of reading past its end, so the comparison fails cleanly.
QVector<int> Term1(const QVector<int>& all) { return all.mid(0, 9); }

} // namespace

// ---- Decoding: what the pop-ups show for a stored line

struct DecodeCase {
    // Becomes the last part of the test's name through the lambda of the instantiation, so it has
    // to be unique and made of letters and digits, as GoogleTest demands.
    const char* name;
    QString line3;
    // Chooses how the same characters are read: "1" is position 1 of the full list but position 0
    // of the kindergarten list.
    bool kChild;
    // Nine list positions counted from 0, with -1 where the pop-up has no statement.
    QVector<int> term1;
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, Term1GroupGivesPositions)
{
    const DecodeCase& c = GetParam();
    // The second line has to be passed but plays no part, since Term1 drops the entries that come
    // from it.
    EXPECT_EQ(Term1(Decode(c.line3, DefaultLine4, c.kChild)), c.term1);
}

// In the full list a digit is its own position, A is 10, B is 11 and x is -1, so "12x4567AB" gives
// 1, 2, -1, 4, 5, 6, 7, 10, 11. In the kindergarten list each position is one below its digit: "1"
// is 0 and "9" is 8. Group words and letters are read in any case.
INSTANTIATE_TEST_SUITE_P(
    Lines, DecodeTest,
    ::testing::Values(
        DecodeCase{"Plain", QStringLiteral("TERM1 12x4567AB TERM2 xxxxxxxxx"), false, {1, 2, -1, 4, 5, 6, 7, 10, 11}},
        DecodeCase{"Kindergarten", QStringLiteral("TERM1 1x3456789 TERM2 xxxxxxxxx"), true, {0, -1, 2, 3, 4, 5, 6, 7, 8}},
        // 0, A and B name no statement of a kindergarten list.
        DecodeCase{"KindergartenOutOfList", QStringLiteral("TERM1 0AB1xxxxx TERM2 xxxxxxxxx"), true,
                   {-1, -1, -1, 0, -1, -1, -1, -1, -1}},
        DecodeCase{"LowerCase", QStringLiteral("term1 XaBxxxxxx TERM2 xxxxxxxxx"), false,
                   {-1, 10, 11, -1, -1, -1, -1, -1, -1}},
        // A character outside the alphabet or a missing position is no statement, never 0.
        DecodeCase{"Damaged", QStringLiteral("TERM1 1?3 "), false, {1, -1, 3, -1, -1, -1, -1, -1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The positions lie in one vector in the order of the groups: 0 to 8 for Term 1, 9 to 17 for Term
// 2, 18 to 26 for Term 3 and 27 to 31 for the PSR. The "3" is the fifth character of TERM3, so it
// lands at 18 + 4 = 22, and the "B" is the fifth of FINAL, at 27 + 4 = 31.
TEST(CodeLine, EveryGroupReachesItsPopUps)
{
    const QVector<int> p = Decode(QStringLiteral("TERM1 xxxxxxxx1 TERM2 2xxxxxxxx"),
                                  QStringLiteral("TERM3 xxxx3xxxx FINAL xxxxB"), false);
    // Comparing the whole vector, with -1 in the other places, also catches a code that turns up
    // in a second pop-up.
    QVector<int> expected(AllCodes, -1);
    expected[8] = 1;   // Social Studies, Term 1
    expected[9] = 2;   // Reading, Term 2
    expected[22] = 3;  // French Writing, Term 3
    expected[31] = 11; // Social Studies, PSR
    EXPECT_EQ(p, expected);
}

TEST(CodeLine, EncodingInvertsDecodingAndKeepsTheLengths)
{
    // Both lists are tried because the flag changes the characters that are written, not only the
    // range of positions.
    for (const bool kChild : {false, true}) {
        QVector<int> p(AllCodes, -1);
        // Sets every second pop-up and leaves those between at -1, so a shift by one place cannot
        // pass. The value i / 2 climbs from 0 and wraps at the list length, which takes in the
        // first and the last entry of the list.
        for (int i = 0; i < AllCodes; i += 2)
            p[i] = (i / 2) % ListLength(kChild);
        const Lines lines = Encode(p, kChild);
        EXPECT_EQ(lines.line3.size(), 31);
        EXPECT_EQ(lines.line4.size(), 27);
        // Encoding and decoding need the same flag; a line written with one and read with the
        // other would give shifted positions.
        EXPECT_EQ(Decode(lines.line3, lines.line4, kChild), p) << kChild;
    }
    // A student without any choice has to give exactly the default lines, so that an untouched
    // record and an emptied one look the same.
    const Lines none = Encode(QVector<int>(AllCodes, -1), false);
    EXPECT_EQ(none.line3, DefaultLine3);
    EXPECT_EQ(none.line4, DefaultLine4);

    QVector<int> p(AllCodes, -1);
    p[0] = 10; // meeting, AIP
    p[1] = 11;
    EXPECT_EQ(Encode(p, false).line3, QStringLiteral("TERM1 ABxxxxxxx TERM2 xxxxxxxxx"));
    p[0] = 0; // kindergarten: first entry "1", fourth "4", ninth "9"
    p[1] = 3;
    p[2] = 8;
    // Entries 0 to 2 were overwritten and the rest are still -1, so the same vector serves for
    // both lists. Position 3 is written as "4" here, while the full list writes it as "3".
    EXPECT_EQ(Encode(p, true).line3, QStringLiteral("TERM1 149xxxxxx TERM2 xxxxxxxxx"));
}

TEST(CodeLine, DefaultsOnlyWhereTheWordIsMissing)
{
    QString l3, l4;
    // Both strings are changed in place; two empty ones become the two default lines.
    CompleteDefaults(l3, l4);
    EXPECT_EQ(l3, DefaultLine3);
    EXPECT_EQ(l4, DefaultLine4);
    // The lower-case word counts as present, and its group is neither padded to nine characters
    // nor given a TERM2 part. Codes that are already there are not replaced by a default.
    l3 = QStringLiteral("term1 123");
    l4 = QStringLiteral("FINAL");
    CompleteDefaults(l3, l4);
    EXPECT_EQ(l3, QStringLiteral("term1 123"));
    EXPECT_EQ(l4, DefaultLine4);
}

TEST(CodeLine, Term1CodesFillOnlyTheTerm1Group)
{
    // Only the Term 1 group decides. It is empty here, with capital X counting like x, so earlier
    // codes are wanted although Term 2 is filled.
    EXPECT_TRUE(NeedsEarlierCodes(QStringLiteral("term1 XXXXXXXXX TERM2 123456789")));
    // One code among the nine is enough to count the group as filled, which keeps a choice already
    // made from being overwritten.
    EXPECT_FALSE(NeedsEarlierCodes(QStringLiteral("TERM1 xxxx1xxxx TERM2 xxxxxxxxx")));
    QString l3 = DefaultLine3;
    // Replaces the nine characters after TERM1 in place; the TERM2 group of the line stays as it
    // was.
    TakeTerm1Codes(l3, QStringLiteral("123456789"));
    EXPECT_EQ(l3, QStringLiteral("TERM1 123456789 TERM2 xxxxxxxxx"));
}

// ---- The code files a new term leaves: lines in, codes out

struct CodeFileCase {
    const char* name;
    // Decides the form a record must have: for "1" nine code characters, for "2" a whole line with
    // its TERM1 and TERM2 groups.
    const char* term;
    QByteArray bytes;
    // The records that have to survive, in file order. An empty list means that the reader drops
    // all lines of the file.
    QList<termfiles::CodeLine> lines;
};

class CodeFileTest : public ::testing::TestWithParam<CodeFileCase> {};

// Feeds the raw bytes of a file to the reader and compares ID and codes record by record.
TEST_P(CodeFileTest, ReadsOnlyWellFormedLines)
{
    const CodeFileCase& c = GetParam();
    const QList<termfiles::CodeLine> got = termfiles::ReadPerformanceCodes(QString::fromLatin1(c.term), c.bytes);
    // Stops the test when the counts differ; otherwise the loop would index past the end of the
    // shorter expected list.
    ASSERT_EQ(got.size(), c.lines.size());
    for (int i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got.at(i).studentID, c.lines.at(i).studentID);
        EXPECT_EQ(got.at(i).codes, c.lines.at(i).codes);
    }
}

// A line may end in CR or LF. For Term 1, eight or ten codes, the letter C, an ID without codes
// and a line without a proper ID are dropped, while an extra third field is ignored. For Term 2, a
// TERM1 group one character short, bare codes and TERM3 in place of TERM2 are dropped. A bad line
// does not stop the reading: student 5 comes after five of them.
INSTANTIATE_TEST_SUITE_P(
    Files, CodeFileTest,
    ::testing::Values(
        CodeFileCase{"Term1", "1", "\"1001\",\"12x4567AB\"\r\"1002\",\"xxxxxxxxx\"\n",
                     {{"1001", "12x4567AB"}, {"1002", "xxxxxxxxx"}}},
        CodeFileCase{"Term1ShortLongOrForeign", "1",
                     "\"1\",\"12345678\"\r\"2\",\"1234567890\"\r\"3\",\"1234C6789\"\r\"4\"\r\",\"123456789\"\r"
                     "\"5\",\"123456789\",\"extra\"\r",
                     {{"5", "123456789"}}},
        CodeFileCase{"Term2WholeLine", "2", "\"1001\",\"TERM1 123456789 TERM2 987654321\"\r",
                     {{"1001", "TERM1 123456789 TERM2 987654321"}}},
        CodeFileCase{"Term2Shifted", "2",
                     "\"1\",\"TERM1 12345678 TERM2 987654321\"\r\"2\",\"123456789\"\r"
                     "\"3\",\"TERM1 123456789 TERM3 987654321\"\r",
                     {}},
        CodeFileCase{"Empty", "1", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CodeFile, WriterAndReaderAgree)
{
    // "TEM1" passes through writer and reader. Neither of them filters by ID; leaving out such
    // students is the work of the copying step.
    const QList<termfiles::CodeLine> lines = {{"1001", "12x4567AB"}, {"TEM1", "xxxxxxxxx"}};
    const QByteArray bytes = termfiles::WritePerformanceCodes(lines);
    // Both fields are quoted and each record, the last one too, ends with a single CR.
    EXPECT_EQ(bytes, QByteArray("\"1001\",\"12x4567AB\"\r\"TEM1\",\"xxxxxxxxx\"\r"));
    EXPECT_EQ(termfiles::ReadPerformanceCodes(QStringLiteral("1"), bytes).size(), 2);
}

// ---- Statement and comment lists

TEST(Lists, FenmarkStatementsAndTheKindergartenLists)
{
    // The twelve statements fall into three blocks of four: plain expectations from 0, outcomes on
    // the IEP from 4 and outcomes on the AIP from 8. The stored codes are positions in this list,
    // so moving an entry would change the meaning of lines already saved.
    const QStringList full = Statements(QStringLiteral("Reading"), false);
    ASSERT_EQ(full.size(), 12);
    EXPECT_EQ(full.first(), QStringLiteral("is not yet meeting expectations in Reading"));
    EXPECT_EQ(full.at(4), QStringLiteral("is not yet meeting learning outcomes in Reading as outlined on the IEP"));
    EXPECT_EQ(full.at(10), QStringLiteral("is meeting the learning outcomes in Reading as outlined on the AIP"));
    EXPECT_EQ(full.last(), QStringLiteral("is exceeding the learning outcomes in Reading as outlined on the AIP"));
    // The kindergarten list has no "not yet" statement, which leaves three per block, nine in all.
    // Its blocks therefore start at 0, 3 and 6.
    const QStringList k = Statements(PsrSubject(1), true);
    ASSERT_EQ(k.size(), 9);
    EXPECT_EQ(k.first(), QStringLiteral("is approaching expectations in Fr Language Arts"));
    EXPECT_EQ(k.at(3), QStringLiteral("is approaching the learning outcomes in Fr Language Arts as outlined on the IEP"));
    EXPECT_EQ(k.at(6), QStringLiteral("is approaching the learning outcomes in Fr Language Arts as outlined on the AIP"));
    EXPECT_TRUE(k.filter(QStringLiteral("not yet")).isEmpty());
    EXPECT_EQ(TermSubject(5), QStringLiteral("Fr Oral Language"));
}

TEST(Lists, HrnaAndTvjEntriesAreFoundByTextInAnyCase)
{
    // Asserted, not just expected, because entries of this list are read by position further down.
    ASSERT_EQ(HrnaLiteracy().size(), 10);
    EXPECT_EQ(TvjComments().size(), 16);
    EXPECT_EQ(FindEntry(HrnaLiteracy(), QStringLiteral("MEETS EXPECTATIONS FOR GRADE LEVEL IN LITERACY.")), 2);
    EXPECT_EQ(FindEntry(HrnaNumeracy(), QStringLiteral("Approaching expectations for grade level in numeracy, "
                                                       "Resource Team support provided.")),
              5);
    // Literacy and numeracy entries differ in their text, so an entry of one list is not found in
    // the other and gives -1.
    EXPECT_EQ(FindEntry(HrnaNumeracy(), HrnaLiteracy().at(0)), -1);
    // The no-comment entry stands last in its list: position 9 of 10 here and 15 of 16 in the TVJ
    // list.
    EXPECT_EQ(FindEntry(HrnaLiteracy(), NoComment), 9);
    EXPECT_EQ(FindEntry(TvjComments(), QStringLiteral("Met widely held expectations of students in this age range. "
                                                      "Received Resource Centre support for Math.")),
              6);
    EXPECT_EQ(FindEntry(TvjComments(), NoComment), 15);
    EXPECT_EQ(NoComment.size(), 22);
}

// Goes through the pairs of a literacy and a numeracy comment. The IEP comment cannot be chosen
// for both. Under literacy it may stand with no numeracy comment, but under numeracy it needs a
// literacy comment beside it. A pair without the IEP comment needs a real comment on both sides.
TEST(Rules, HrnaPairs)
{
    const QString C = IEPComment, X = NoComment, G = HrnaLiteracy().at(0), H = HrnaNumeracy().at(3);
    const QString both = QStringLiteral("Turbo School will not accept");
    const QString numeracy = QStringLiteral("The 'Continues to work towards the goals of the IEP' must be selected");
    const QString none = QStringLiteral("A literacy and a numeracy comment must be selected.");
    const struct {
        // An empty refusal marks a pair that is accepted.
        QString l, n, refusal;
    } cases[] = {{C, C, both}, {X, C, numeracy}, {X, X, none}, {G, X, none}, {X, H, none},
                 {C, X, {}},   {G, C, {}},       {C, H, {}},   {G, H, {}}};
    for (const auto& c : cases) {
        const QString got = HrnaRefusal(c.l, c.n);
        // Accepted pairs need a check of their own: any text starts with an empty string, so
        // startsWith would pass for them even if a refusal came back.
        if (c.refusal.isEmpty())
            EXPECT_TRUE(got.isEmpty()) << c.l.toStdString() << " / " << c.n.toStdString();
        else
            EXPECT_TRUE(got.startsWith(c.refusal)) << c.l.toStdString() << " / " << c.n.toStdString();
    }
}

// ---- Opening rules

TEST(Rules, ProposedGrade)
{
    // A stored grade is its own position: K is 0 and 5 is 5. Without one, the class grade proposes
    // the next: K gives 1, 3 gives 4, 7 gives 8. Position 9 means no proposal, as for 8, whose
    // successor is off the list, or for "Gr". A stored "____" also gives 9 and does not fall back
    // on the class grade. "2.5" counts as 2 and gives 3.
    const struct {
        const char* stored;
        const char* grade;
        int position;
    } cases[] = {{"____", "3", 9}, {"K", "3", 0}, {"5", "", 5}, {"", "K", 1}, {"", "k", 1}, {"", "3", 4},
                 {"", "7", 8},     {"", "8", 9},  {"", "0", 9}, {"", "", 9},  {"", "Gr", 9}, {"12", "", 9},
                 {"9", "", 9},     {"", "2.5", 3}};
    for (const auto& c : cases)
        EXPECT_EQ(GradeChoice(QString::fromLatin1(c.stored), QString::fromLatin1(c.grade)), c.position)
            << c.stored << " / " << c.grade;
}

TEST(Rules, YearListReachesTheClassYear)
{
    // A fixed day keeps the list the same whenever the test is run.
    const QDate today(2026, 12, 17);
    // The second year of the pair is the one chosen, so "2012 - 2013" shows 2013. A year after the
    // usual end, such as 2031, lengthens the list; one before its start, such as 2005, is not
    // added.
    const struct {
        const char* classYear;
        const char* shown; // "" for none
    } cases[] = {{"2012 - 2013", "2013"}, {"2005 - 2006", "2006"}, {"2016 - 2017", "2017"},
                 {"2026 - 2027", "2027"}, {"2030 - 2031", "2031"}, {"2004 - 2005", ""}, {"", ""}, {"next", ""}};
    for (const auto& c : cases) {
        const QStringList years = YearEntries(QString::fromLatin1(c.classYear), today);
        EXPECT_EQ(years.first(), QStringLiteral("2006"));
        // The list reaches at least two years past the given day, 2026 + 2, even when the class
        // year is empty or unreadable.
        EXPECT_GE(years.last().toInt(), 2028);
        // The position holds only for the very list passed in, because the length of that list
        // depends on the class year. A negative result means that no year is chosen.
        const int p = YearChoice(QString::fromLatin1(c.classYear), years);
        EXPECT_EQ(p < 0 ? QString() : years.at(p), QString::fromLatin1(c.shown)) << c.classYear;
    }
}

TEST(Rules, LayoutByDistrictAndReportType)
{
    // The subtype matters for the two custom Fenmark types. A primary resource room gets the
    // primary layout in both, but an intermediate one gets the short layout only when enrolling.
    // District and type are compared in any case, and a combination without a layout gives None.
    const struct {
        const char *district, *type, *sub;
        Layout layout;
    } cases[] = {
        {"hrna", "Intermediate", "", Layout::Short},
        {"fenmark", "Primary", "", Layout::FenmarkPrimary},
        {"FENMARK", "primary", "", Layout::FenmarkPrimary},
        {"fenmark", "CustomFenmarkEnrolling", "Primary Resource Room", Layout::FenmarkPrimary},
        {"fenmark", "CustomFenmarkEnrolling", "Intermediate Resource Room", Layout::Short},
        {"fenmark", "CustomFenmarkEnrolling", "", Layout::None},
        {"fenmark", "CustomFenmarkNonEnrolling", "Intermediate Resource Room", Layout::None},
        {"fenmark", "CustomFenmarkNonEnrolling", "Primary Resource Room", Layout::FenmarkPrimary},
        {"hrna", "Primary", "", Layout::Hrna},
        {"tvj", "Custom", "", Layout::Tvj},
        {"westhaven", "Primary", "", Layout::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LayoutFor(QString::fromLatin1(c.district), QString::fromLatin1(c.type), QString::fromLatin1(c.sub)),
                  c.layout)
            << c.district << " " << c.type << " " << c.sub;
}

TEST(Rules, TermStepByTermAndFrench)
{
    // Turns the flags into the list of positions that are on, so that a failure shows which rows
    // differ.
    const auto enabled = [](const QVector<bool>& v) {
        QList<int> on;
        for (int i = 0; i < v.size(); ++i)
            if (v.at(i))
                on << i;
        return on;
    };
    // Rows keep the numbering of the decoded vector, nine to a term. Within a term, 0 to 2 are the
    // English language rows, 3 to 5 the French ones and 6 to 8 the other subjects. Without French,
    // 3 to 5 stay off.
    TermRows r = TermStep(QStringLiteral("1"), false, QStringLiteral("2"));
    EXPECT_EQ(r.page, 0);
    EXPECT_EQ(enabled(r.term), QList<int>({0, 1, 2, 6, 7, 8}));
    EXPECT_FALSE(r.copyTerm1 || r.copyTerm2);
    EXPECT_TRUE(enabled(r.psr).isEmpty());

    // Term 2 moves the same pattern up by nine, 0 becoming 9, and offers the copy from Term 1
    // only.
    r = TermStep(QStringLiteral("2"), false, QString());
    EXPECT_EQ(r.page, 1);
    EXPECT_EQ(enabled(r.term), QList<int>({9, 10, 11, 15, 16, 17}));
    EXPECT_TRUE(r.copyTerm1 && !r.copyTerm2);

    // In French at grade 2 the English rows 18 to 20 and the first PSR row stay off.
    r = TermStep(QStringLiteral("3"), true, QStringLiteral("2"));
    EXPECT_EQ(r.page, 2);
    EXPECT_EQ(enabled(r.term), QList<int>({21, 22, 23, 24, 25, 26}));
    EXPECT_EQ(enabled(r.psr), QList<int>({1, 2, 3, 4}));
    EXPECT_TRUE(r.copyTerm2);

    // From the same call with grade 3, the English rows and the first PSR row are open as well,
    // beside the French ones.
    r = TermStep(QStringLiteral("3"), true, QStringLiteral("3"));
    EXPECT_EQ(enabled(r.term), QList<int>({18, 19, 20, 21, 22, 23, 24, 25, 26}));
    EXPECT_EQ(enabled(r.psr), QList<int>({0, 1, 2, 3, 4}));

    r = TermStep(QStringLiteral("1"), true, QStringLiteral("K"));
    EXPECT_EQ(enabled(r.term), QList<int>({3, 4, 5, 6, 7, 8}));

    // Without a term there is no page to show, hence -1, and no term row is enabled.
    r = TermStep(QString(), false, QString());
    EXPECT_EQ(r.page, -1);
    EXPECT_TRUE(enabled(r.term).isEmpty());
}
