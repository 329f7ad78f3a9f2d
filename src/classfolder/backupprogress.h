#pragma once
// What the teacher sees and hears of the class backups made beside the window (BackupsBeside).
#include <QString>
#include <functional>

class QProgressBar;
class QWidget;

// Shows on bar how far the backup being made has come and, for a screen reader and in its tool
// tip, which class it backs up. False when none is being made.
bool ShowBackupProgress(QProgressBar* bar);

// Has a screen reader in window told that the backup of className is made.
void TellBackupMade(QWidget* window, const QString& className);

// Runs then once the backups of className (of every class for "") have ended and told what
// they came to: at once when none is being made. Meanwhile window keeps painting and answers
// only its close (which drops then): it shows, and a screen reader hears, what it waits for and
// how far the backup has come.
void AfterBackups(QWidget* window, const QString& className, std::function<void()> then);

// When class backups are still being made, puts every window away but one that shows how far
// they have come, and runs then on this thread once every one has ended whole (and told what it
// came to). False, with nothing done, when none is being made. Asked again meanwhile, it only
// waits on: then runs once.
bool EndAfterBackups(std::function<void()> then);
