#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The names in a folder, looked up without regard to letter case. A folder looked in is
// listed once and then kept up to date from the kernel's change notices (inotify), so
// finding that a name is not there costs no listing, however big the folder. Where no
// notices can be had (a network file system, inotify unavailable) every lookup lists.
namespace platform::folderindex {

// The entry of folder whose name equals name without regard to case (QString::compare),
// the first in sorted order when several do; none when no entry does.
std::optional<QString> FindIgnoringCase(const QString& folder, const QString& name);

// The entries of folder whose names begin with prefix, letter case ignored.
QStringList StartingWith(const QString& folder, const QString& prefix);

} // namespace platform::folderindex
