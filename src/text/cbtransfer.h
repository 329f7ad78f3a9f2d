#pragma once
// Text between the styled text editor and a comment base: the rules of the transfer window.
// A Transfer holds its own copy of the chosen comment base's index and topic, so the topic
// the caller has open (qormod's topic arrays, SQ, T and TotalComments) is never touched.
#include "platform/folderitem.h"
#include "shared/topicstxt.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace cbtransfer {

// A row of the data path list: the comments folder it lists, shown as that folder's path.
struct PathRow {
    QString text;
    QString folder;
};

// The program's comments folder; the Quorlane4/Comments folder of the import volume (once
// one was chosen) and of the alternate data folder (when one was chosen); then that of each
// mounted volume, unless it is the current comments folder.
QList<PathRow> PathRows();
// The row chosen at opening: the one of the current comments folder, else the alternate
// data folder's when there is one, else the first.
int PreselectedRow(const QList<PathRow>& rows);

// The text as one comment line: CR LF, and every other line break, becomes one blank.
QString OneLine(QString text);
// A row of the comment list: the number in at least two digits, ". " and the comment.
QString Row(int n, const QString& comment);
// The comment of such a row.
QString RowComment(const QString& row);
// The composition after a comment was picked: by "Point" (any case) on a line of its own,
// by any other style after a blank.
QString Compose(const QString& composed, const QString& comment, const QString& style);
// The editor's text with the text got from a comment base after it: "Para" joins them
// directly, any other style starts the got text on a new line.
QString AppendToText(const QString& text, const QString& got, const QString& style);
// Removes the emphasis markers "[b]", "[i]" and "[bi]", any case.
QString RemoveEmphasis(QString text);

// The message for a topic file shorter than its topic's count.
QString ShortFileMessage(int expected, int found);

class Transfer {
public:
    // Lists the comment bases (the sub-folders) of a comments folder; a missing or empty
    // one gives none. Forgets the comment base and topic chosen before.
    QStringList ChoosePath(const QString& folder);
    // Reads the index of the comment base name of the chosen folder and gives its topic
    // names. An index that cannot be read is told and gives none; nothing is then written.
    QStringList ChooseBase(const QString& name);
    // Reads the comments of the first topic of that name (any case); false, with nothing
    // loaded, when there is none or its file is missing (told). A file shorter than the
    // topic's count is told and gives the comments it holds.
    bool ChooseTopic(const QString& name);

    bool TopicLoaded() const { return topic >= 0; }
    const QStringList& Comments() const { return comments; }
    // "<base> - Subject/Topic: <topic> : <n> comments"
    QString TopicCaption() const;
    // "ADD AS COMMENT #<n + 1>: <text>"
    QString AddCaption(const QString& text) const;

    // Appends text as the loaded topic's last comment: rewrites its comment file and the
    // index with the new count. False, with nothing written, when the topic file is missing
    // (told). A failure to write the index is told and the comment stays added.
    bool Add(const QString& text);

private:
    platform::FolderItem ChosenFolder() const;
    platform::FolderItem TopicFile() const;

    QString whichpath;
    QString base;
    bool indexRead = false;
    topicstxt::Index index;
    int topic = -1; // the loaded topic's place in index.topics
    QStringList comments;
};

} // namespace cbtransfer
