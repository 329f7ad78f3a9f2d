#pragma once
// Class folders of the previous major version (version 3): reading their class list and
// student report files, and converting a whole class to the current layout.
#include "classfolder/clist.h"
#include "platform/folderitem.h"
#include "shared/topicstxt.h"
#include "studentreport/stufile.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace v3class {

// The fields of a class list line: split at commas outside double quotes, every double
// quote removed. A line with fewer fields gives empty ones.
QStringList SplitFields(const QString& line, int count = 8);

// A grade level without its leading "0" characters ("07" is "7", "00" is empty).
QString StripLeadingZeros(const QString& grade);

// A version-3 class list: line 1 any signature, line 2 the count, then one line per
// student. Grade levels come back without leading zeros; missing lines give empty
// students. Throws platform::TypeMismatchException for a count above CListMaxStudents.
ClassList ParseClassList(const QByteArray& bytes);

struct Comment {
    qint32 number = 0;
    QString text; // the line as it stands, quotes kept
};

struct Topic {
    qint32 fileNumber = 0;
    QString open;
    QList<Comment> comments;
    QString close;
};

// A version-3 student report file: no PSR comments 3 and 4, topic titles not used.
struct Report {
    QString nameLine; // quotes removed
    qint32 cbVersion = 0;
    QString psrGrade, psrYear, psrComment1, psrComment2;
    QString head, foot;
    QList<Topic> topics;
};

// Reads to the end of the bytes; a truncated file gives what it holds.
Report ReadReport(const QByteArray& bytes);

// The report in the current layout: the name from the class list (with the division and
// teacher of the old name line in a LAC/ESL class), the comment base's revision, and the
// used topics in the comment base's report order, matched by file number.
stufile::Report ConvertReport(const Report& old, const QString& studentName, bool lacesl,
                              const topicstxt::Index& base);

struct Outcome {
    bool converted = false;
    bool cancelled = false; // a comment base is missing: the teacher imports it first
    QString message;        // why the class was left as it was; empty when converted
    QString note;           // where the version-3 class went once converted (the Trash)
};

// Converts the class in classFolder whole or not at all: the converted class is built in a
// working folder beside it and takes its place in one step; on any failure, or a kill at any
// moment, the class stays as it was.
Outcome ConvertClass(const platform::FolderItem& classFolder, const platform::FolderItem& commentsFolder,
                     bool lacesl);

} // namespace v3class
