#pragma once
// Batch import of one topic's comments: the working state of the batch import window and
// what it does with files, apart from its controls. Copies the record of one comment base
// topic from the report files of a source class's students into the report files of the open
// class's students with the same student ID, and composes the result report.
#include "platform/folderitem.h"
#include "studentreport/stufile.h"
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace batchimport {

// The window's title, also the start of every error context of its methods.
inline const QString Title = QStringLiteral("Quorlane - Batch Import Topic Comments");

struct Student {
    QString ID;
    QString Surname;
    QString Used;
    QString CBase;
};

struct TopicRow {
    QString name;
    qint32 file = 0;
    qint32 seq = 0;
    qint32 count = 0;
    bool print = true;
};

// A report template stands in a class list with "Template" in its surname.
bool IsTemplate(const Student& s);

class BatchImport {
public:
    // Destination class and paths
    QString toclasspath;
    QString toclass;
    QString tocommentspath;
    QString Origpath;
    QList<Student> to; // class list order; student bb of the run is to[bb - 1]
    // Destination comment base in hand and its topics
    QString ToCBase;
    QList<TopicRow> toTopics;
    // Source data path, class, comment base and topic
    QString frompath;  // the source Classes folder
    QString frompath2; // the source Comments folder
    QString fromclass;
    QList<Student> from;
    QString fromCBase;
    QList<TopicRow> fromTopics;
    qint32 fromSTopicSel = 0; // from 1
    // Destination students written by the last run, by index from 1
    QSet<int> marked;
    bool BatchDone = false;

    // Reads the destination class list. False when it was refused (earlier version, with its
    // message) or could not be read (error message); the student table then stays as it was.
    bool GetToStudents();
    // The destination list: one line per student who is not a template, "* " before each one
    // written by the run; every line ended by CR.
    QString ToStudentsText() const;
    // The distinct comment bases of the destination students, in order of first appearance.
    QStringList ToCBaseNames() const;
    // Loads every destination comment base once, then the first again. False when one is
    // missing ("cancel" then stays in qormod::anons).
    bool GetToCBases();
    // Loads ToCBase from tocommentspath into the destination topic table; a base that cannot
    // be loaded leaves the table empty, never another base's topics.
    void GetToCBase();
    // Loads fromCBase from frompath2 into the source topic table; false when it is missing.
    bool BatchGetFromTopics();

    // Reads the source class list of cls in frompath. Refused: an earlier version's list
    // (message shown; the source students stay as they were).
    enum class FromClass { Read, Refused };
    FromClass ReadFromClass(const QString& cls);
    // The distinct comment bases of the source students, ascending, spelled as first met.
    QStringList FromCBaseRows() const;
    // The source students linked to cbase, CR after each; templates left out when asked.
    QString FromStudentsText(const QString& cbase, bool leaveOutTemplates) const;

    // The run of the OK button. Every matched student's topic is checked before any file is
    // written: a refusal shows its message and writes nothing.
    struct RunResult {
        bool refused = false;
        QString report; // lines separated by CR
    };
    RunResult Run();

    // Reads source student aa's report: the record of the chosen topic, or none (also when the
    // file cannot be read, after its message). Appends the three summary lines to result
    // when the file was read.
    std::optional<stufile::Topic> GetFromStudentComments(int aa, QString& result);

    // Where the chosen topic lies in a destination student's comment base.
    struct DestTopic {
        QString name;
        qint32 file = 0;
        qint32 topicCount = 0; // topics of that comment base: the most records a report may hold
        bool print = true;
    };
    // Reads destination student bb's report, puts source into the record of the topic (or a
    // new last record) and rewrites the file whole. True when the file was rewritten; false
    // after a message, with the file as it was.
    bool PutToStudentComments(int bb, const DestTopic& topic, const stufile::Topic& source);

private:
    platform::FolderItem ReportFile(const QString& classes, const QString& cls, const QString& id) const;
};

} // namespace batchimport
