// The overview report's lines: appending topics, room for more, clearing and loading.
#include "overview/composition.h"
#include <gtest/gtest.h>

using overview::Composition;

TEST(Composition, AppendsThreeLinesPerTopicAndGrowsInStepsOfTwenty)
{
    Composition c;
    c.Reset();
    EXPECT_EQ(c.rptmax, 50);
    // rptmax repeats the array's upper bound; the two must grow together.
    EXPECT_EQ(c.rpt.ubound(), 50);
    c.Append(QStringLiteral("Reading"), QStringLiteral("Reads well."), true);
    EXPECT_EQ(c.Lines(), (QStringList{"[n]Reading", "Reads well.", "EndTopic"}));
    c.Append(QStringLiteral("Math"), QString(), false);
    // Lines count from 1 and a topic takes three, so the second topic starts at 3 + 1 = 4.
    EXPECT_EQ(c.rpt(4), QStringLiteral("[b]Math"));
    for (int topic = 3; topic <= 13; ++topic)
        c.Append(QStringLiteral("T"), QStringLiteral("x"), false);
    EXPECT_EQ(c.rptmax, 50);
    // Thirteen topics fill 39 lines. The fourteenth makes 42, and room grows from 50 to 70 with
    // eight lines still free.
    c.Append(QStringLiteral("Fourteenth"), QStringLiteral("x"), false);
    EXPECT_EQ(c.rptline, 42);
    EXPECT_EQ(c.rptmax, 70);
    EXPECT_EQ(c.rpt.ubound(), 70);
    for (int topic = 15; topic <= 21; ++topic)
        c.Append(QStringLiteral("T"), QStringLiteral("x"), false);
    EXPECT_EQ(c.rptline, 63);
    EXPECT_EQ(c.rptmax, 90);

    // Clearing resets the line count but keeps the room already gained.
    c.Clear();
    EXPECT_EQ(c.rptline, 0);
    EXPECT_EQ(c.rptmax, 90);
    c.Append(QStringLiteral("Again"), QString(), false);
    EXPECT_EQ(c.rpt(1), QStringLiteral("[b]Again"));
}

TEST(Composition, LoadingStartsAgainAtFifty)
{
    Composition c;
    c.Reset();
    // These 63 lines raise the room to 90, so the 70 found after loading 60 lines proves a fresh
    // start at 50 plus one step.
    for (int topic = 1; topic <= 21; ++topic)
        c.Append(QStringLiteral("T"), QStringLiteral("x"), false);
    QStringList lines;
    for (int n = 1; n <= 60; ++n)
        lines << QString::number(n);
    c.Load(lines);
    EXPECT_EQ(c.rptline, 60);
    EXPECT_EQ(c.rptmax, 70);
    EXPECT_EQ(c.Lines(), lines);
    c.Load({});
    EXPECT_EQ(c.rptline, 0);
    EXPECT_EQ(c.rptmax, 50);
}
