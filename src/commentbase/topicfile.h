#pragma once
#include "platform/folderitem.h"
#include <QString>
#include <QStringList>

// The comment file of a topic: named by the topic's file number and ".txt" in the comment
// base folder, one unquoted comment per line in Windows ANSI, each line ended by CR. The
// topic's count in Topics.txt says how many lines are comments.
namespace topicfile {

// The longest comment a topic may hold, and what the teacher is told past it.
inline constexpr int MaxCommentLength = 1900;
QString TooLongMessage();

// The folder of the loaded comment base (qormod::CommentsPath, qormod::CommentBase).
platform::FolderItem CommentBaseFolder();
// Only a positive whole number names a topic file.
bool IsFileNumber(int fileNumber);
// The comment file of that number in the loaded comment base; a null item when the number
// names no file.
platform::FolderItem TopicFile(int fileNumber);

// The message for a file with fewer lines than its topic's count.
QString ShortFileMessage(int expected, int found);

// Up to count comments of a topic file, as stored; fewer when the file ends first. Throws
// NilObjectException when the file cannot be read.
QStringList ReadComments(const platform::FolderItem& file, int count);
// Replaces the file with the comments, one a line, as given. Throws when it cannot be
// written; the old file is then kept.
void WriteComments(const platform::FolderItem& file, const QStringList& comments, const QString& creator = QString());

// Reads the topic at row qormod::SQ into qormod::T, qormod::CK and qormod::TotalComments,
// each comment through qormod::retrievequotes. A short file shows ShortFileMessage and the
// count becomes the lines found; lines past the count are ignored. Throws
// NilObjectException when the file cannot be read.
void Read();

// Replaces the file named sq2 + ".txt" with comments 1 to qormod::TotalComments, each
// through qormod::replacequotes and trimmed (stored back into qormod::T). Throws when the
// file cannot be written; the old file is then kept.
void Write(const QString& sq2);

// Writes the file of a new topic: one line, the bullet and a blank.
void WriteNewTopic(int fileNumber);

// Every line of a topic file, as stored (no quote conversion), whatever the topic's count;
// an empty file gives one empty line. Throws NilObjectException when it cannot be read.
QStringList ReadAllLines(const platform::FolderItem& file);

} // namespace topicfile
