#pragma once
// The file work behind the import window: reading the source comment base's index, and
// copying a comment base or an overview folder into the local data tree whole or not at all.
#include "platform/folderitem.h"
#include "shared/topicstxt.h"
#include <QList>
#include <QString>

namespace commentbase {

// The most topics a comment base takes in.
constexpr int ImportTopicMax = 30;

// Do a and b name the same folder, links and letter case resolved?
bool SameFolder(const platform::FolderItem& a, const platform::FolderItem& b);

// The name of the first item of folder (files too) that is name, ignoring case; empty when
// none is.
QString ClashingName(const platform::FolderItem& folder, const QString& name);

// Reads a source comment base's Topics.txt into index. Returns the teacher's message when it
// cannot be taken in ("Error reading Topics.txt file" for a missing or unreadable file, "This
// is not a Quorlane Version 3.0 file." for another signature), else an empty string.
QString ReadSourceIndex(const platform::FolderItem& topicsFile, topicstxt::Index& index);

// The index of the first ImportTopicMax topics of index (in index order) with their own print
// flags, their report places renumbered 1 to ImportTopicMax in their old order, listed in
// report order.
topicstxt::Index CutIndex(const topicstxt::Index& index);

// Copies the comment base of source whose index is index into folder under name: its
// Topics.txt (written from index when cut), then the file of each topic the index names
// (a topic without its file has nothing to copy). An item of that name in folder is replaced
// only once every copy is made, and then goes to the Trash (note says so). Returns the
// teacher's message, or an empty string.
QString ImportCommentBase(const platform::FolderItem& source, const topicstxt::Index& index, bool cut,
                          const platform::FolderItem& folder, const QString& name, QString* note = nullptr);

// Copies every item of source into folder under name, replacing an item of that name once
// every copy is made; that one goes to the Trash (note says so). Returns the teacher's
// message, or an empty string.
QString ImportOverview(const platform::FolderItem& source, const platform::FolderItem& folder, const QString& name,
                       QString* note = nullptr);

} // namespace commentbase
