/*
 * Fixes the day through SetClock; an empty function brings the system date back.
 */
#include "platform/clock.h"
#include <gtest/gtest.h>

TEST(Clock, AFixedDayHoldsUntilTheSystemClockComesBack)
{
    platform::SetClock([] { return QDate(2013, 6, 30); });
    EXPECT_EQ(platform::Today(), QDate(2013, 6, 30));
    platform::SetClock({});
    EXPECT_EQ(platform::Today(), QDate::currentDate());
}
