#pragma once
// Overview folders and their topic lists: what the overview window, the topic editor and
// the folder name dialog do to the files, apart from the windows.
#include "platform/folderitem.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace overview {

// The open overview folder, OverPath joined with OFolder; null when either cannot name one.
platform::FolderItem OpenFolder();

// The caption of the heading button: a heading file longer than the empty one's 5 bytes
// holds a heading.
bool HasHeading(const platform::FolderItem& folder);
QString HeadingCaption(const platform::FolderItem& folder);

// A row of the topic list: its text ("* " before the name of a topic with text) and the
// index of its entry in the topic arrays.
struct TopicRow {
    QString text;
    int index = 0;
};
// Reads folder's OList.sov into Stopic and StopicFile from index 0 and TopicCount, with
// TopicCountMax starting at 20 and grown by ReMax; gives the rows in list order. The whole
// file is read before the arrays change, so a failure (it throws) leaves them as they were.
QList<TopicRow> GetOList(const platform::FolderItem& folder);
// Grows Stopic and StopicFile by 10 places.
void ReMax();
// One more than the highest file number of the list (deleted entries count), 1 for none.
qint32 NextTopicNumber();
// Appends a topic named name with the next number, writes its empty text file and the list
// with every entry (empty names too).
void AddTopic(const platform::FolderItem& folder, const QString& name);
// Rewrites folder's OList.sov from the arrays, leaving out deleted entries.
void SV_OList(const platform::FolderItem& folder);
// The index of the first entry named name, ignoring case; 0 when none is.
int FindTopic(const QString& name);

// The overview folders of overPath, sorted ignoring case: its sub-folders, less those named
// in hidden (ignoring case) unless showHidden. Files are never listed.
QStringList OverviewFolders(const platform::FolderItem& overPath, const QStringList& hidden, bool showHidden);
// Makes overPath/name with a topic list holding only its signature and an empty heading.
void CreateOverviewFolder(const platform::FolderItem& overPath, const QString& name);
// Names of overview folders: letters, digits and spaces, at most 30.
inline constexpr int FolderNameMax = 30;
bool IsFolderNameCharacter(QChar c);
bool IsValidFolderName(const QString& name);

} // namespace overview
