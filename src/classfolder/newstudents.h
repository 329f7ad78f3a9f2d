#pragma once
// Adding students and report templates to the open class: the checks on what comes from
// outside, the readers of the lists a teacher picks from, and the one writer that puts new
// students into the class (report files, CList.txt, ReportSettings.ini) all or nothing.
#include "classfolder/clist.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace newstudents {

// A student who may be added, tied to the line of the file that named it.
struct Candidate {
    CListStudent student;
    QString division; // master file only
    QString teacher;  // master file only: field 9 as read
    QString room;     // master file only: field 10 as read
    int fields = 0;   // master file only: the number of fields of the line
    QString row;      // the text shown in the pick list
    int line = 0;     // line of the file, from 1
};

// Empty when student can join a class whose students are taken; otherwise the message that
// tells the teacher why not. IDs that share their last 8 characters would share one report
// file and one grade record, so they count as the same ID.
QString Problem(const CListStudent& student, const QList<CListStudent>& taken);

// The name and number of the next report template of a class whose surnames are given:
// BULLET "Template", then BULLET "Template1", "Template2", ... while the name is taken.
struct TemplateName {
    QString name;
    int number = 0;
};
TemplateName NextTemplateName(const QStringList& surnames, const QString& bullet);

// A class list file picked for import, one candidate per counted record. Throws
// platform::TypeMismatchException with the teacher's message for a file that is no class list.
QList<Candidate> ReadClassListCandidates(const QByteArray& bytes);

// The schoolwide master file. plain: the candidates of a plain new-student pick (for other
// districts a division beginning "Hrm" is left out); tvj: the TVJ field layout and header.
// Header lines ("Hrm S1") and empty lines are never listed; lines without a division only
// in the template pick of other districts (plain false, tvj false).
QList<Candidate> ReadMasterFile(const QByteArray& bytes, bool tvj, bool plain);

// The divisions of candidates in first-seen order.
QStringList Divisions(const QList<Candidate>& candidates);

// The revision of a comment base (line 2 of its Topics.txt). Throws
// platform::NilObjectException with the teacher's message when it cannot be read.
int CommentBaseRevision(const QString& commentBase);

// How the new report files begin.
struct FileSource {
    bool fromTemplate = false; // a copy of the open template (module report state)
    int revision = 0;          // line 2 of the file
    bool markerLine = false;   // line 1 "NEWFROMTEMPLATE" even for an empty file
};

// The report file bytes of a new student.
QByteArray NewReportFile(const Candidate& c, const FileSource& source);

// What the teacher is told when a file of the class cannot be named: each way of adding
// students has its own words. classListFirst: the class list is checked before the report files.
// listAlways: the class list and report settings are written even when every student is refused.
struct FileTexts {
    QString studentFile;
    QString classList;
    bool classListFirst = false;
    bool listAlways = false;
};
// Typed students and templates; students from the master file; students from a class list file.
extern const FileTexts TypedFileTexts;
extern const FileTexts SchoolwideFileTexts;
extern const FileTexts ClassListFileTexts;

// The refusal of a typed student whose ID a student of the open class has (case ignored);
// empty when none has it.
QString TypedDuplicate(const QString& id, const QString& used, const QString& surname);

struct AddResult {
    QStringList refusals; // one message per student left out
    int added = 0;
};

// Adds candidates to the open class in order, each with comment base commentBase (when
// not empty) and names in mixed case when mixedCase. A candidate with a Problem is left
// out with its message; when none is left nothing is written unless texts.listAlways. The report
// files, CList.txt and ReportSettings.ini are written first; only when all are written do the
// module arrays and ReportSettings take the new students. Throws platform::IOException (or NilObjectException, with texts' words when a
// file cannot be named in the class folder) on a failure, after putting every file back as it was.
AddResult AddStudents(const QList<Candidate>& candidates, const QString& commentBase, bool mixedCase,
                      const FileSource& source, const FileTexts& texts = TypedFileTexts);

// Makes the open class's list exactly the templates given (IDs, names and comment bases
// read from another class) and copies their report files from sourceClassFolder. Every
// template is checked first; throws with the teacher's message and changes nothing when one
// is unsafe, its report file is missing or the class list cannot be named.
void CopyTemplates(const QList<CListStudent>& templates, const platform::FolderItem& sourceClassFolder);

// The templates of another class's list (surname holding "Template", case ignored).
QList<CListStudent> TemplatesOf(const ClassList& list);

} // namespace newstudents
