#pragma once
// The class list file CList.txt: the one reader and the one writer of the program.
// Line 1 the signature, line 2 the student count, then one line per student of eight
// quoted fields joined by commas. Windows ANSI, lines ended by CR.
#include "platform/folderitem.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct CListStudent {
    QString ID;
    QString Surname;
    QString Firstname;
    QString Used;
    QString Gender;
    QString Grade;
    QString PEN;
    QString CBase;
};

struct ClassList {
    QString signature; // line 1 with its double quotes removed
    QList<CListStudent> students;

    // "Quorlane" in any case: a class list of this version.
    bool IsCurrent() const;
    // "Quorlane32": a class list of the previous version. Readers of class lists taken in
    // from outside a class folder accept it beside the current signature.
    bool IsPreviousVersion() const;
};

// The signature of a current class list.
inline const QString CListSignature = QStringLiteral("Quorlane");

// More students than this means the count line is damaged, not a class.
constexpr int CListMaxStudents = 9999;

// The fields of one line of a class list or a schoolwide master file, split at commas. A
// field that begins with a double quote runs to the quote that closes it (the one before a
// comma or the line's end), so a comma inside quotes stays in its value and no field after
// it shifts. stripQuotes removes every double quote from each field.
QStringList ClassListFields(const QString& line, bool stripQuotes = true);

// One student line read into a student.
using StudentLineReader = std::function<CListStudent(const QString& line)>;

// Reads class list bytes: a count that is not a positive number gives no students, missing
// student lines give empty students, lines after the last student are ignored. Each student
// line goes through student; without one its fields are ClassListFields with quotes removed.
// Throws platform::TypeMismatchException for a count above CListMaxStudents.
ClassList ParseClassList(const QByteArray& bytes, const StudentLineReader& student = {});
// Reads a class list file; throws platform::NilObjectException when it cannot be read and
// platform::IOException, unread, when it is larger than platform::ClassFileMaxBytes.
ClassList ReadClassList(const platform::FolderItem& file);

// The file's bytes. quotedSignature false writes the bare signature of a new empty class.
QByteArray ComposeClassList(const ClassList& list, bool quotedSignature = true);
// Replaces file with list (atomically) and gives it the creator code "Qor2".
// Throws platform::IOException when it cannot be written; the old file stays.
void WriteClassList(const platform::FolderItem& file, const ClassList& list, bool quotedSignature = true);

// The open class's list in the module arrays and StudentCount, and back.
void LoadClassListIntoModule(const ClassList& list);
ClassList ModuleClassList();
// Writes the module's class list to CList.txt of the open class folder.
void SaveModuleClassList();

// A value as it can stand in a field: a comma or a double quote would shift or lose
// fields, so each comma becomes ";" and each double quote "'"; line breaks become blanks.
QString CListSafeValue(const QString& value);
// For windows where a name is typed: empty when value can stand in the class list,
// otherwise the message that tells the teacher why not.
QString CListValueProblem(const QString& value);
