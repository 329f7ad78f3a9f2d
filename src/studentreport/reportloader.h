#pragma once
// Loading a student's report into the module state and saving it back: used by the class
// folder window's student list and by the report window. Shows messages through the
// platform's message layer; the two load warnings are windows, handed in by the caller.
#include "platform/folderitem.h"
#include "studentreport/stufile.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace studentreport {

enum class LoadOutcome {
    Loaded,
    ReportMissing,      // "stfile"
    CommentBaseMissing, // "topics"
    RevisionCancelled,  // the comment-base-changed warning was cancelled
    TopicCancelled,     // an unsupported-topic warning was cancelled
    Refused,            // the student's ID cannot name a file: told, nothing read
    Failed,             // an error was reported
};

struct LoadWarnings {
    std::function<bool()> revisionContinue;     // frmRevWarning; true for Continue
    std::function<bool(int slot)> topicContinue; // frmRevWarning2 for one slot
};

// The open class's folder, or a null item when no usable class is open.
platform::FolderItem ClassFolder();
// The open student's report file (StFile in the class folder); null when StFile is unusable.
platform::FolderItem ReportFile();

// Makes student index current: comment base, file name, names and gender.
void SetCurrentStudent(int index);
// Report templates stand in the class list with "Template" in their surname.
bool IsTemplateStudent(int index);

// Loads student index: report file, comment base, report and class heading. errorContext
// names the caller in the message of an unexpected error.
LoadOutcome LoadStudent(int index, const LoadWarnings& warnings, const QString& errorContext);

// Loads student index's report for printing: the comment base only withCommentBase, no
// revision or topic warnings, nothing filled in. Gives Loaded, ReportMissing or Refused;
// throws on a damaged file. A report that is not read leaves no texts, PSR values or topics.
LoadOutcome LoadReportData(int index, bool withCommentBase);
// Leaves no student's report texts, PSR values or topics in the module.
void ClearReportData();

// Sizes the per-slot arrays for a file of records topic records.
void IncTopicCountCheck(int records);
// Makes room for slot in the per-slot arrays, the comment arrays included.
void EnsureSlot(int slot);

// A heading file (the class's Heading.txt, an overview's Heading.sov): line 1 the alignment
// code, then the text, bare or in double quotes; reading drops every double quote, so both
// forms read the same. A missing file reads as alignment 0 and no text.
struct Heading {
    qint32 format = 0;
    QString text;
    // The text's lines as the file holds them (double quotes dropped); printed overviews
    // draw a heading line by line.
    QStringList lines;
};
Heading ReadHeadingBytes(const QByteArray& bytes);
Heading ReadHeadingFile(const platform::FolderItem& file);
// The file for format and text (its double quotes dropped), quoted or bare; CR line ends.
QByteArray HeadingBytes(qint32 format, const QString& text, bool quoted);
// Replaces file with HeadingBytes.
void WriteHeadingFile(const platform::FolderItem& file, qint32 format, const QString& text, bool quoted);

// The class heading Heading.txt into TextFormat and HeaderText; a class without one has an
// empty heading. WriteHeading replaces the file with the alignment held and text, quoted
// unless bare (the heading editor writes it bare).
void ReadHeading();
void WriteHeading(const QString& text, bool quoted = true);

// The missing-file message and its answer. OK takes the student out of the class list
// (the report file is kept); returns whether the student was removed.
QString MissingFileMessage(LoadOutcome kind);
bool OfferRemoval(LoadOutcome kind);
// Rewrites CList.txt of the open class without student index; the module arrays stay.
void RemoveStudentFromClass(int index);
// Asks the delete question over parent, naming the student under it as the class list does,
// and, on Yes, moves student index's report file to the Trash and takes the student out of the
// class list, which is saved. Returns whether the student was deleted; throws on a failure.
bool DeleteStudentFile(int index, QWidget* parent);

// The special-programs name line is in force (LACESL or a Fenmark non-enrolling class).
bool SpecialProgramsNameLine();
// The report held in the module state as its file holds it, topics in report order.
stufile::Report ReportFromState(const QString& nameLine);
// Replaces the open student's report file atomically; throws on failure (old file kept).
void SaveStudentReport(const QString& nameLine);

// The topic list of the report window: a row for each loaded topic, in report order.
struct TopicList {
    QStringList rows;
    QStringList spoken; // each row as a screen reader reads it: "Living Things: 2 comments"
    QList<int> topics;  // each row's topic: its index in the loaded topic arrays
    int total = 0; // comments chosen in listed topics
};
TopicList BuildTopicList();
// The first slot owned by topic file number fileNumber, or 0.
int FindSlot(int fileNumber);

// Empty when newID may take the report file of student index; otherwise why not.
QString ReportNameProblem(int index, const QString& newID);
// Renames the report file from oldFile to the file of newID and moves the student's grade
// record and report settings to the new ID. Empty when done; otherwise the message.
QString RenameStudentReport(const QString& oldFile, const QString& oldID, const QString& newID);

} // namespace studentreport
