#pragma once
#include "platform/folderitem.h"
#include <QString>

// Changes to the topic slots of the loaded comment base (qormod's five topic arrays),
// beside qormod::LdCBase and qormod::SVCBase, which read and write Topics.txt.
namespace topicindex {

// The most topics a comment base holds, and the message when it is full.
inline constexpr int MaxTopics = 30;
QString FullMessage();

// The row (from 1) of the first topic named name, ignoring case, other than row except;
// 0 when none.
int FindTopic(const QString& name, int except = 0);
// The row of the topic whose comments lie in the file of that number; 0 when none.
int FindFile(int fileNumber);
// The file number a new topic takes: one above the highest in use, 1 in an empty base.
int NextFileNumber();
// Appends a topic as the last row and the last report place, growing the arrays as
// qormod::TopicCountCheck does.
void AddTopic(const QString& name, int fileNumber, int commentCount, bool printTitle);
// Takes the topic at row out of the arrays: the rows and report places after it close
// up, so the next qormod::SVCBase writes no record for it and no gap in the places.
void RemoveTopic(int row);
// Writes the index of a new, empty comment base into its folder: signature, revision 1 and
// no topics. Throws when it cannot be written.
void WriteEmptyIndex(const platform::FolderItem& folder);
// Raises qormod::CBVersion by one unless it was raised already in this visit.
void RaiseRevision();

} // namespace topicindex
