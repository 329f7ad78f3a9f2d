#pragma once
#include <QDate>
#include <functional>

namespace platform {

// Today's date. Every rule that depends on the day asks here, so tests can fix the day.
QDate Today();
// Puts clock in place of the system's; an empty function brings the system's clock back.
void SetClock(std::function<QDate()> clock);

} // namespace platform
