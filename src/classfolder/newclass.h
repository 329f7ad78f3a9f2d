#pragma once
// A new class folder: for the next term from the open class (clone or template), or for the
// students of a class list file. Everything is checked first, then built in a hidden working
// folder beside the classes and moved into place whole; a build that fails or is abandoned
// leaves nothing behind.
#include "classfolder/clist.h"
#include "platform/beside.h"
#include "platform/folderitem.h"
#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>

namespace newclass {

// The longest new class folder name.
inline constexpr int NameMaxLength = 26;

enum class Mode { Clone = 0, Template = 1, ClassList = 2 };
// How the students get their comment bases.
enum class Option { None = 0, Keep = 1, OneForAll = 2, PerStudent = 3 };

// The typed name as the folder gets it: no blanks around it, at most 26 characters.
QString FolderName(const QString& typed);
// True when an item of the classes folder (a hidden class or a file included) has name,
// ignoring case.
bool NameTaken(const QString& name);
// Empty when name can name a new class folder: letters, digits and blanks, not taken.
QString NameProblem(const QString& name);

// The name offered for a class of one division of the schoolwide file: "Div", the division,
// the term and school years of today, and the teacher's name without a title.
QString SuggestedName(const QString& division, const QString& teacher, const QString& district, const QDate& today);

// The students of the cloning window with their ticks: row r stands for student r + 1 of
// the module's class arrays.
class StudentList {
public:
    // Lists the module's students; no row ticked. Grades lead the rows of a split class.
    void Fill();
    int Count() const { return static_cast<int>(rows.size()); }
    QString Text(int row) const { return rows.at(row).text; }
    bool IsTemplate(int row) const;
    bool Ticked(int row) const { return rows.at(row).ticked; }
    void SetTicked(int row, bool on) { rows[row].ticked = on; }
    // Ticks every row but the templates.
    void CheckAll();
    void Clear();
    int TickedCount() const;
    QString CountCaption() const;
    bool SplitClass() const { return split; }
    // The first ticked row from row on; -1 when there is none.
    int NextTicked(int row) const;

private:
    struct Row {
        QString text;
        bool ticked = false;
    };
    QList<Row> rows;
    bool split = false;
};

// A report template rather than a student: its ID begins with "Tem".
bool IsTemplateID(const QString& id);

// Reads a class list file into the module's class arrays. A file that is no class list
// gets its message and false, and the arrays stay as they were; one that cannot be read
// throws NilObjectException.
bool LoadClassListFile(const QString& path);

// The revision of a comment base (line 2 of its Topics.txt), also put into qormod::CBVersion,
// with line 1 left in qormod::anons; none, after the message
// "File Error ... Can't find Comment Base topics file", when there is no such file.
std::optional<int> GetCBVersion(const QString& commentBase);

// A new class's heading file: alignment 0 and an empty text.
void WriteEmptyHeading(const platform::FolderItem& file);

// Gives the module the starting custom settings and blank grade records of a class made
// from a class list (every listed student gets a record).
void ApplyClassListDefaults(const QDate& today);

// A failure whose message the teacher has already seen.
class Reported : public std::runtime_error {
public:
    Reported() : std::runtime_error("reported") {}
};

// One new class folder being built.
class Build {
public:
    Build(Mode mode, Option option, const QString& name, const QString& commentBase);
    // A build neither finished nor abandoned is abandoned.
    ~Build();
    Build(const Build&) = delete;
    Build& operator=(const Build&) = delete;

    // Whether student (an index of the class arrays) gets a report file in this build.
    bool WritesFile(int student) const;
    // Why the students given (in order) cannot be written into the new class; empty when
    // the build may go on. Nothing is made.
    QStringList Check(const QList<int>& students) const;
    // Why student cannot join those written so far; empty when it can.
    QString StudentProblem(int student) const;

    // Makes the working folder and the class's own files; the report texts of termStudents
    // go into the previous-term files, written by Finish. Throws after abandoning when a file
    // cannot be made.
    void Begin(const QList<int>& termStudents, const QDate& today = QDate::currentDate());
    // Writes student's new report file, linked to the student's own comment base (option 1),
    // the class's (option 2) or commentBase (option 3).
    void AddStudent(int student, const QString& commentBase = QString());
    // Writes the class list of the students added and moves the folder into place.
    void Finish();
    // Removes the working folder and puts the module back as it was.
    void Abandon();

    bool Started() const { return !work.IsNull(); }
    bool Finished() const { return finished; }

private:
    struct Saved;
    void CopyIfThere(const QString& fileName);
    void WriteClassFiles(const QDate& today);
    // Begins making the previous-term files from the reports of termStudents; Finish writes them.
    void StartTermFiles(const QList<int>& termStudents);
    platform::FolderItem WorkFile(const QString& fileName) const;
    CListStudent StudentAt(int student) const;

    Mode mode;
    Option option;
    QString name;
    QString commentBase;
    platform::FolderItem work;
    QList<int> added;
    QList<CListStudent> addedStudents; // as they were added, for the ID checks
    QSet<QString> addedFiles;          // the CaseKey of the last 8 characters of their IDs
    QHash<QString, int> revisions;     // of the comment bases read so far
    QString classVolume;               // of the classes folder, found at the first student
    bool finished = false;
    std::unique_ptr<Saved> saved;
    // The old reports read beside the window, and their term files once read: name and bytes of each.
    using TermFiles = QList<std::pair<QString, QByteArray>>;
    platform::Beside<> termReader;
    std::optional<platform::Outcome<TermFiles>> termFiles;
};

} // namespace newclass
