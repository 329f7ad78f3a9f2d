#pragma once
// A new class from the schoolwide master file: the students of one or several divisions as
// the two class windows list them, and the class list "temp.txt" they hand to the new-class
// window. The lines are read by the one master file reader of the new-student window.
#include "classfolder/clist.h"
#include "classfolder/newstudents.h"
#include "platform/folderitem.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace masterclass {

// The schoolwide master file of the program folder (null when none is named).
platform::FolderItem MasterFile();
// Is there a master file to read?
bool MasterFileFound();

// A line of the master file needs this many fields to hold a student: the layout's last
// field the class list takes (the student ID, or with "tvj" the grade) is field 7.
constexpr int MasterFieldsNeeded = 7;

struct MasterRead {
    QList<newstudents::Candidate> students; // in file order, values without double quotes
    QList<int> badLines;                    // student lines that do not fit the layout, left out
};

// The student lines of the master file for district (compared without case). forOneDivision:
// lines whose division is empty or begins "Hrm" never count; otherwise they count only when
// the file has no header line (its first line begins "Hrm"). With "tvj" the first line is
// the header and a division "Division" marks another.
MasterRead ReadStudents(const QByteArray& bytes, const QString& district, bool forOneDivision);

// The divisions once each (written as first seen, compared without case), sorted as text.
QStringList DivisionList(const QList<newstudents::Candidate>& students);

// The students of division (compared without case), in file order.
QList<newstudents::Candidate> Roster(const QList<newstudents::Candidate>& students, const QString& division);

// The teacher of a division from its first student: "fenmark" field 9 in mixed case,
// "westhaven" the first letter of field 10, ". " and the second word of field 9, another
// district the second word of field 9, "tvj" none.
QString TeacherOf(const newstudents::Candidate& first, const QString& district);

// The message for lines left out, or an empty string when there are none.
QString BadLinesMessage(const QList<int>& lines);

// The class list line of a student: names in mixed case when mixed; the ID, gender, grade and
// PEN as read, so an ID always matches the school's records.
CListStudent ClassListStudent(const newstudents::Candidate& c, bool mixed);

// Writes "temp.txt" in the class list folder clistFolder (signature, count, one line per
// student) and returns it. Throws platform::NilObjectException when the folder is missing and
// platform::IOException when the file cannot be written; an older file then stays.
platform::FolderItem WriteTempClassList(const platform::FolderItem& clistFolder, const QList<CListStudent>& students);

} // namespace masterclass
