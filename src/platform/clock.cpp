/*
 * Today() takes the date from a replaceable function and falls back to the system's local date
 * when none is set.
 */
#include "platform/clock.h"

namespace platform {

namespace {

std::function<QDate()>& Clock()
{
    static std::function<QDate()> clock;
    return clock;
}

} // namespace

QDate Today()
{
    return Clock() ? Clock()() : QDate::currentDate();
}

void SetClock(std::function<QDate()> clock)
{
    Clock() = std::move(clock);
}

} // namespace platform
