#pragma once
#include <QString>

namespace platform {

// Every call into a part of the program that is not built yet goes through here,
// so each such place can be found. Tells the teacher "<what> is not available yet."
void Unavailable(const QString& what);

} // namespace platform
