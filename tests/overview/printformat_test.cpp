// The print format window's rules: size rows, margin fields and the paper of a page set-up.
#include "overview/printformat.h"
#include <gtest/gtest.h>

TEST(PrintFormat, SizesNotOfferedFallBackToEachRolesDefault)
{
    // A size has its own row in each role: 18 is row 6 for role 0, 14 is row 4 for role 1 and 12
    // is row 3 for role 2.
    EXPECT_EQ(overview::SizeRow(0, 18), 6);
    EXPECT_EQ(overview::SizeRow(1, 14), 4);
    EXPECT_EQ(overview::SizeRow(2, 12), 3);
    // Size 13 falls back to row 7 or 5 depending on the role; role 2 falls back to row 3, the same
    // row as its size 12.
    EXPECT_EQ(overview::SizeRow(0, 13), 7);
    EXPECT_EQ(overview::SizeRow(1, 13), 5);
    EXPECT_EQ(overview::SizeRow(2, 0), 3);
}

TEST(PrintFormat, MarginFieldsAreCappedAtTwelve)
{
    struct Case {
        const char* typed;
        const char* shown;
        double value;
    } cases[] = {{"15", "12", 12}, {"12.5", "12", 12}, {"12", "12", 12}, {"abc", "abc", 0}, {"-1", "-1", -1},
                 {"1.5", "1.5", 1.5}};
    for (const Case& c : cases) {
        // Only the upper end is capped: "12.5" becomes "12", while "abc" stays as typed and counts
        // as 0, and "-1" passes through to be refused by MarginsProblem.
        const QString shown = overview::CappedMargin(QLatin1String(c.typed));
        EXPECT_EQ(shown, QLatin1String(c.shown)) << c.typed;
        EXPECT_EQ(overview::MarginValue(shown), c.value) << c.typed;
    }
    EXPECT_EQ(overview::MarginText(2), QStringLiteral("2"));
    EXPECT_EQ(overview::MarginText(1.5), QStringLiteral("1.5"));
    // Page set-up margins come in points and are shown in centimetres with one decimal and no
    // leading zero: 18 points are 0.635 cm, shown as ".6", and 56 are 1.98 cm, shown as "2.0".
    EXPECT_EQ(overview::SetupMarginText(18), QStringLiteral(".6"));
    EXPECT_EQ(overview::SetupMarginText(56), QStringLiteral("2.0"));
}

TEST(PrintFormat, PaperAndMarginsOfAPageSetUp)
{
    // QMarginsF takes left, top, right, bottom, in points by default here; four different values
    // reveal any swapped sides.
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(18, 56, 28, 14));
    EXPECT_EQ(overview::PaperOf(letter), overview::Paper::Letter);
    const overview::SetupMargins m = overview::MarginsOf(letter);
    EXPECT_EQ(m.left, 18);
    EXPECT_EQ(m.top, 56);
    EXPECT_EQ(m.right, 28);
    EXPECT_EQ(m.bottom, 14);
    EXPECT_EQ(overview::PaperOf(QPageLayout(QPageSize(QPageSize::Legal), QPageLayout::Portrait, QMarginsF())),
              overview::Paper::Legal);
    for (QPageSize::PageSizeId other : {QPageSize::A4, QPageSize::Ledger})
        EXPECT_EQ(overview::PaperOf(QPageLayout(QPageSize(other), QPageLayout::Portrait, QMarginsF())),
                  overview::Paper::Unsupported);
}

TEST(PrintFormat, MarginsAreCheckedTogether)
{
    const double fine[4] = {2, 2, 2, 2};
    EXPECT_TRUE(overview::MarginsProblem(fine, 612, 792).isEmpty());
    // The last two values are the left and right pair: 12 + 12 = 24 cm, about 680 points, is more
    // than the width of 612.
    const double wide[4] = {2, 2, 12, 12};
    EXPECT_TRUE(overview::MarginsProblem(wide, 612, 792).startsWith(QLatin1String("The left and right margins")));
    const double tall[4] = {12, 12, 2, 2};
    EXPECT_TRUE(overview::MarginsProblem(tall, 612, 792).isEmpty());
    // The same 680 points fit a height of 792 but not 392.
    EXPECT_FALSE(overview::MarginsProblem(tall, 612, 792 - 400).isEmpty());
    const double negative[4] = {-1, 2, 2, 2};
    EXPECT_FALSE(overview::MarginsProblem(negative, 612, 792).isEmpty());
}
