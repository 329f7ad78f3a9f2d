#pragma once
// The student report file (.stu): the one reader and the one writer of the program.
// Windows ANSI lines: the name line, the comment base revision, six PSR values, the report's
// opening and closing texts, then one record per used topic up to the end of the file.
#include "platform/textstream.h"
#include <QByteArray>
#include <QList>
#include <QString>

namespace stufile {

struct Comment {
    qint32 number = 0; // the comment's number in its topic file, 1 or more
    QString text;      // one line; a leading "~" continues the comment before
};

struct Topic {
    qint32 fileNumber = 0;
    QString title; // "T" or "F" (print the title) and the topic name, quotes removed
    QString open;
    QList<Comment> comments;
    QString close;
};

struct Report {
    QString nameLine; // quotes removed
    qint32 cbVersion = 0;
    QString psrGrade, psrYear, psrComment1, psrComment2, psrComment3, psrComment4;
    QString head; // the report's opening text
    QString foot; // the report's closing text
    QList<Topic> topics;
};

struct ReadResult {
    Report report;
    QString errorText; // empty when the bytes could be read
};

// Reads a whole file. A truncated file gives what it holds (missing lines read as empty);
// a comment count larger than what follows ends with the comments found. Multi-line texts
// come back with "\n" between their lines.
ReadResult read(const QByteArray& bytes);

// The file's bytes, every line ended by CR. Straight double quotes cannot be stored in a
// quoted value and line ends cannot stand in a one-line value: both are dropped so that
// what is written reads back the same.
QByteArray write(const Report& report);

// Reads only the name line and the revision (lines 1 and 2).
Report readHeader(const QByteArray& bytes);

// The marker of a file made from a template and not yet saved.
inline const QString NewFromTemplateMarker = QStringLiteral("NEWFROMTEMPLATE");
bool IsTemplateMade(const QString& nameLine);

// The division and classroom teacher of the special-programs name line
// ("name~division~teacher"); with one "~" only the teacher; with none both empty.
struct NameParts {
    QString division;
    QString teacher;
};
NameParts SplitNameLine(const QString& nameLine);

// The lines of a report file, one value at a time; past the end every read gives "".
class LineReader {
public:
    explicit LineReader(const QByteArray& bytes);
    bool atEnd() const;
    QString next();
    qint32 number();      // a number line
    QString quotedValue(); // a one-line value, quotes removed
    // A text that may run over several lines: lines gathered until one ends with the
    // closing quote or the file ends; inner line ends come back as "\n".
    QString quotedText();

private:
    platform::TextInputStream in;
};

// A student's report file name: the last 8 characters of the ID and ".stu".
QString FileName(const QString& studentID);

// The number a line begins with ("12abc" is 12), within the 32-bit range; anything else is 0.
qint32 NumberOf(const QString& line);

} // namespace stufile
