#pragma once
// What the teacher sees of the class backups made beside the window (BackupsBeside).
#include <functional>

class QProgressBar;

// Shows on bar how far the backup being made has come and, for a screen reader and in its tool
// tip, which class it backs up. False when none is being made.
bool ShowBackupProgress(QProgressBar* bar);

// When class backups are still being made, puts every window away but one that shows how far
// they have come, and runs then on this thread once every one has ended whole (and told what it
// came to). False, with nothing done, when none is being made. Asked again meanwhile, it only
// waits on: then runs once.
bool EndAfterBackups(std::function<void()> then);
