#pragma once
#include <QString>

namespace app {

// "Quorlane seems to be running on lab-07 since 9:12." for the one-copy lock (SingleCopy) in
// settingsFolder when a copy on another machine holds it (homes on a server); empty when there
// is none, or the lock is this machine's.
QString RunningElsewhere(const QString& settingsFolder);

} // namespace app
