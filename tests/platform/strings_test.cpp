/*
 * Pins down the platform text functions, whose positions and fields count from one and whose
 * comparisons mostly ignore case. Most tests walk a table of inputs and expected results and print
 * the failing input, so a further rule is usually one more row. Some functions are held against
 * each other: CaseKey must agree with SameText on every pair of a list, and CountFields sets the
 * range in which NthField finds a field. The tests share no state and can run in any order.
 */
#include "qt_print.h"
#include "platform/strings.h"
#include <QStringList>
#include <optional>
#include <gtest/gtest.h>

using namespace platform;

TEST(Strings, LeftRightMidLen)
{
    EXPECT_EQ(Len(QStringLiteral("Quorlane")), 8);
    EXPECT_EQ(Left(QStringLiteral("Quorlane"), 4), QStringLiteral("Quor"));
    // A count beyond the text gives all of it, and zero or less gives an empty text; neither is an
    // error.
    EXPECT_EQ(Left(QStringLiteral("Quor"), 10), QStringLiteral("Quor"));
    EXPECT_EQ(Left(QStringLiteral("Quor"), 0), QString());
    EXPECT_EQ(Left(QStringLiteral("Quor"), -1), QString());
    EXPECT_EQ(Right(QStringLiteral("Quorlane"), 4), QStringLiteral("lane"));
    EXPECT_EQ(Right(QStringLiteral("ab"), 5), QStringLiteral("ab"));

    // A length of -1 means up to the end. A start below one is moved to one before the length is
    // counted, so start 0 with length 2 gives "Qu" and not "Q". A start past the last character
    // gives an empty text.
    const struct {
        int start;
        int length;
        const char* result;
    } mids[] = {
        { 1, -1, "Quorlane" }, { 5, -1, "lane" }, { 5, 2, "la" }, { 8, 5, "e" }, { 9, -1, "" },
        { 20, 2, "" }, { 1, 0, "" }, { 0, 2, "Qu" }, { -3, -1, "Quorlane" },
    };
    for (const auto& m : mids)
        EXPECT_EQ(Mid(QStringLiteral("Quorlane"), m.start, m.length), QString::fromUtf8(m.result)) << m.start << "," << m.length;
}

// Texts have the same CaseKey exactly when SameText holds for them.
TEST(Strings, CaseKeyEqualExactlyWhenSameText)
{
    // The list does not say which texts are the same, only that both functions must agree. It
    // holds the hard cases: sharp s beside "ss", the Kelvin sign, final sigma, dotted capital I,
    // an accent as a separate character, and letters that take two UTF-16 units.
    const QStringList texts = {
        QStringLiteral("CList.txt"), QStringLiteral("clist.TXT"), QStringLiteral("CLIST.txt "), QStringLiteral("Stra\u00DFe"),
        QStringLiteral("STRASSE"), QStringLiteral("strasse"), QStringLiteral("\u212Aelvin"), QStringLiteral("kelvin"),
        QStringLiteral("\u03A3\u03BF\u03C6\u03AF\u03B1"), QStringLiteral("\u03C3\u03BF\u03C6\u03AF\u03B1"),
        QStringLiteral("\u03C2\u03BF\u03C6\u03AF\u03B1"), QStringLiteral("\u0130stanbul"), QStringLiteral("istanbul"),
        QStringLiteral("\u00C9l\u00E8ve"), QStringLiteral("\u00E9L\u00C8VE"), QStringLiteral("e\u0301l\u00E8ve"),
        QStringLiteral("\U00010400x"), QStringLiteral("\U00010428X"), QStringLiteral("10234567"), QString(),
    };
    // Twenty texts make 400 pairs, each text also with itself and each pair in both orders, so a
    // lopsided comparison would show.
    for (const QString& a : texts)
        for (const QString& b : texts)
            EXPECT_EQ(CaseKey(a) == CaseKey(b), SameText(a, b)) << a.toStdString() << " / " << b.toStdString();
}

TEST(Strings, InStrIgnoresCase)
{
    // The result counts from the beginning of the text, not from start: "bc" in "abcabc" from 3 is
    // at 5. Zero means not found. An empty search text is found at start itself, up to one past
    // the end: 4 in "abc" gives 4, but 5 gives 0.
    const struct {
        int start;
        const char* s;
        const char* find;
        int at;
    } cases[] = {
        { 1, "Report Card", "card", 8 }, { 1, "Report Card", "CARD", 8 }, { 1, "Report Card", "x", 0 },
        { 1, "abcabc", "bc", 2 }, { 3, "abcabc", "bc", 5 }, { 6, "abcabc", "bc", 0 }, { 1, "", "a", 0 },
        { 1, "abc", "", 1 }, { 3, "abc", "", 3 }, { 4, "abc", "", 4 }, { 5, "abc", "", 0 }, { 0, "abc", "a", 1 },
        { 1, "\u00C9L\u00C8VE", "\u00E9l\u00E8ve", 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(InStr(c.start, QString::fromUtf8(c.s), QString::fromUtf8(c.find)), c.at) << c.s << " / " << c.find;
    EXPECT_EQ(InStr(QStringLiteral("Report Card"), QStringLiteral("CARD")), 8);
    // InStrB, unlike InStr, heeds case.
    EXPECT_EQ(InStrB(QStringLiteral("Report Card"), QStringLiteral("CARD")), 0);
    EXPECT_EQ(InStrB(QStringLiteral("Report Card"), QStringLiteral("Card")), 8);
}

TEST(Strings, FieldsCountedFromOne)
{
    // There is one field more than there are separators, so an empty text has one empty field and
    // a trailing comma opens another. Quotation marks mean nothing here: splitting at "\",\""
    // leaves the outer ones on the first and last field.
    const struct {
        const char* s;
        const char* sep;
        int count;
        QStringList fields;
    } cases[] = {
        { "a,b,c", ",", 3, { "a", "b", "c" } },
        { "a,,c,", ",", 4, { "a", "", "c", "" } },
        { "", ",", 1, { "" } },
        { "no separator", ",", 1, { "no separator" } },
        { "oneXtwoxthree", "x", 3, { "one", "two", "three" } }, // separator ignores case
        { "a::b::c", "::", 3, { "a", "b", "c" } },
        { "\"Smith\",\"John\"", "\",\"", 2, { "\"Smith", "John\"" } },
    };
    for (const auto& c : cases) {
        const QString s = QString::fromUtf8(c.s);
        const QString sep = QString::fromUtf8(c.sep);
        EXPECT_EQ(CountFields(s, sep), c.count) << c.s;
        for (int i = 0; i < c.fields.size(); ++i)
            EXPECT_EQ(NthField(s, sep, i + 1), c.fields[i]) << c.s << " field " << i + 1;
        // Outside the range the result is empty, just as for an empty field; only CountFields
        // tells the two apart.
        EXPECT_EQ(NthField(s, sep, c.count + 1), QString()) << c.s;
        EXPECT_EQ(NthField(s, sep, 0), QString()) << c.s;
    }
    EXPECT_EQ(CountFields(QStringLiteral("a,b"), QString()), 0);
    EXPECT_EQ(NthField(QStringLiteral("a,b"), QString(), 1), QString());
}

TEST(Strings, ValReadsTheLeadingNumber)
{
    // Reading stops at the first character that cannot continue the number: "1e" is 1 because the
    // exponent has no digits, and "1,234" is 1. Text without a number gives 0, the same as a
    // written zero.
    const struct {
        const char* s;
        double value;
    } cases[] = {
        { "42", 42 }, { "  42", 42 }, { "-3.5", -3.5 }, { "+7", 7 }, { "12abc", 12 }, { "3.14.15", 3.14 },
        { ".5", 0.5 }, { "5.", 5 }, { "1e3", 1000 }, { "2.5E-1x", 0.25 }, { "1e", 1 }, { "abc", 0 }, { "", 0 },
        { "-", 0 }, { ".", 0 }, { "&hFF", 255 }, { "&h1g", 1 }, { "&hzz", 0 }, { "1,234", 1 }, { "\t8", 8 },
        { "0089", 89 }, { "-0042", -42 }, { "999999999999999", 999999999999999.0 },
        { "12345678901234567890", 12345678901234567890.0 },
        // Sixteen and more hexadecimal digits grow past 64 bits without wrapping.
        { "&hFFFFFFFFFFFFFFFF", 18446744073709551615.0 }, { "&h10000000000000000", 18446744073709551616.0 },
    };
    // The comparison allows a few units in the last place. Sixteen F digits expect the same double
    // as the next row, because 2^64 - 1 has no exact double and rounds to 2^64.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.s)), c.value) << c.s;
}

TEST(Strings, WholeValIsNoneOutsideThe32BitRange)
{
    // Fractions are cut towards zero, so "-3.7" gives -3. Text without a number is still 0; no
    // value means that the number does not fit. The lowest value is written as a subtraction
    // because 2147483648 is itself too large for an int.
    const struct {
        const char* s;
        std::optional<qint32> value;
    } cases[] = {
        { "2147483647", 2147483647 }, { "-2147483648", -2147483647 - 1 }, { "12.9", 12 }, { "-3.7", -3 },
        { "abc", 0 }, { "2147483648", std::nullopt }, { "-2147483649", std::nullopt }, { "1e30", std::nullopt },
        { "&hFFFFFFFFFFFFFFFF", std::nullopt }, { "-1e400", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeVal(QString::fromUtf8(c.s)), c.value) << c.s;
}

TEST(Strings, StrGivesTheShortestText)
{
    // 0.1 + 0.2 is stored as 0.30000000000000004, so "0.3" needs rounding to fewer digits than a
    // double can carry. 1234567 must not turn into exponent form.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        { 0, "0" }, { 42, "42" }, { -7, "-7" }, { 3.5, "3.5" }, { 0.1 + 0.2, "0.3" }, { 1234567, "1234567" },
        { -0.25, "-0.25" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Str(c.value), QString::fromUtf8(c.text)) << c.value;
}

TEST(Strings, FormatDigitPatterns)
{
    // A 0 always shows a digit and a # only where one is needed, so zero under "##" is an empty
    // text. Digits before the point are never cut: 12345 under "0000" stays whole. Halves round
    // away from zero as the number is written: 2.675 gives 2.68 although its stored value lies
    // slightly below.
    const struct {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        { 1, "0000", "0001" }, { 27, "0000", "0027" }, { 12345, "0000", "12345" }, { 0, "0000", "0000" },
        { 5, "00", "05" }, { 12, "00", "12" }, { 9.6, "00", "10" },
        { 7, "##", "7" }, { 42, "##", "42" }, { 0, "##", "" }, { 123, "##", "123" },
        // margins in inches: no zero before the decimal point, one decimal always shown
        { 18.0 / 28, "##.0", ".6" }, { 56.0 / 28, "##.0", "2.0" }, { 36.0 / 28, "##.0", "1.3" },
        { 3.25, "##.0", "3.3" }, { 0.04, "##.0", ".0" }, { 12.34, "##.0", "12.3" },
        { 2.675, "0.00", "2.68" }, { 1.005, "0.00", "1.01" }, { 0.5, "0", "1" }, { 1.5, "0", "2" }, { 2.5, "0", "3" },
        { 3.25, "0.##", "3.25" }, { 3.2, "0.##", "3.2" }, { 3, "0.##", "3" },
        { -2.5, "0.0", "-2.5" }, { -0.04, "0.0", "0.0" }, { -2.675, "0.00", "-2.68" },
        { 9.96, "##.0", "10.0" }, { 99.5, "00", "100" }, { 1e-7, "0.00", "0.00" }, { 123456789.125, "0.00", "123456789.13" },
    };
    // Rounding comes before the sign and width are settled: -0.04 under "0.0" loses its minus, and
    // 9.96 under "##.0" grows to "10.0".
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text)) << c.value << " " << c.pattern;
}

TEST(Strings, TrimCaseReplaceCompare)
{
    EXPECT_EQ(Trim(QStringLiteral(" \t a b \r\n")), QStringLiteral("a b"));
    EXPECT_EQ(LTrim(QStringLiteral("  a ")), QStringLiteral("a "));
    EXPECT_EQ(RTrim(QStringLiteral("  a ")), QStringLiteral("  a"));
    EXPECT_EQ(Uppercase(QStringLiteral("\u00e9cole")), QStringLiteral("\u00c9COLE"));
    EXPECT_EQ(Lowercase(QStringLiteral("ABC")), QStringLiteral("abc"));
    // Only a blank starts a new word, so the letter after the hyphen stays small.
    EXPECT_EQ(Titlecase(QStringLiteral("jOHN smith-jones")), QStringLiteral("John Smith-jones"));
    // Replace changes the first match alone and finds it regardless of case.
    EXPECT_EQ(Replace(QStringLiteral("One one ONE"), QStringLiteral("one"), QStringLiteral("1")), QStringLiteral("1 one ONE"));
    EXPECT_EQ(ReplaceAll(QStringLiteral("One one ONE"), QStringLiteral("one"), QStringLiteral("1")), QStringLiteral("1 1 1"));
    EXPECT_EQ(ReplaceAll(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
    // Inserted text is not searched again; otherwise replacing "a" with "aa" would never end.
    EXPECT_EQ(ReplaceAll(QStringLiteral("aaa"), QStringLiteral("a"), QStringLiteral("aa")), QStringLiteral("aaaaaa"));
    EXPECT_EQ(StrComp(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
    // By character codes "abc" would come after "ABD", so the order too must ignore case.
    EXPECT_LT(StrComp(QStringLiteral("abc"), QStringLiteral("ABD")), 0);
    EXPECT_GT(StrComp(QStringLiteral("b"), QStringLiteral("A")), 0);
    EXPECT_TRUE(SameText(QStringLiteral("CList"), QStringLiteral("clist")));
    EXPECT_EQ(Chr(13), QStringLiteral("\r"));
    EXPECT_EQ(Chr(0x201C), QStringLiteral("\u201C"));
    EXPECT_EQ(Asc(QStringLiteral("A")), 65);
    EXPECT_EQ(Asc(QString()), 0);
}
