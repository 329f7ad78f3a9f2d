#pragma once
// Class lists of the open class: the sorted student list, the grade levels, the subjects of
// a grade list, and the grid and grade lists drawn page by page (preview pictures or the
// printer, through the same Graphics calls).
#include "platform/array.h"
#include "shared/stugrades.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class Graphics;
}
namespace printing {
class PageSource;
}

namespace classlist {

// Ascending text order of the sorts and the font list: letter case counts only between
// otherwise equal texts.
bool TextLess(const QString& a, const QString& b);

// ---- the visible student list

enum class Arrangement { Surnames, FirstNames, FirstNamesOnly };

struct SortOptions {
    Arrangement arrangement = Arrangement::Surnames;
    bool byGrades = true;  // "Sort by Grades"
    bool showGrade = true; // "Show grade with student name"
    bool split = false;    // the class spans two or more grade levels
    bool indent = false;   // "Indent female names"
};

// One student of the class in sort order. key is what the sort compares; name is the shown
// name (the name part, then "~" and the grade level where the key has one).
struct SortEntry {
    QString key;
    QString name;
    QString gender;
    QString id;
};

// The class's students (qormod's class arrays) in the arrangement asked for. Grouped by the
// grade levels of sortgrades when split and byGrades (students of no listed grade level,
// an empty one included, follow as a group of their own); otherwise one sorted sequence.
QList<SortEntry> SortClass(const SortOptions& options, const QStringList& sortgrades);

// A row of the visible list: report templates (IDs beginning with "Tem") have none; girls'
// names are indented by three spaces when asked.
struct ListRow {
    QString name;
    QString id;
    QString gender;
    bool ticked = false;
};
bool HasRow(const SortEntry& entry);
QList<ListRow> VisibleRows(const QList<SortEntry>& entries, bool indent);
// The name of a row after "Indent female names" changed, in place.
QString Indented(const QString& name, const QString& gender, bool indent);

// The distinct grade levels of the class list (letter case ignored), in class list order.
QStringList GradeLevels();
// Whether the class list has a row that is no report template.
bool HasStudents();

// ---- the subjects of a grade list

// A row of the subject list: its name and the grade record slot (1 to 14) it is read from.
struct SubjectRow {
    QString name;
    int slot = 0;
    bool ticked = true;
};
// "June Final Grades": "Language Arts" (slot 1), then the named subjects 4 to 14; any other
// term: the named subjects 1 to 14.
QList<SubjectRow> SubjectRows(bool finalGrades);

// The text of a grade cell: the term's grade (index 0 to 2: term 1 to 3, 3: final grades)
// with the spaces at its end removed, then, for terms 1 to 3 with effort marks, four spaces
// and the effort mark. Other indexes print nothing.
QString GradeCell(const Stugrades& record, int term, int slot, bool effort);
// The record of a student: the first whose ID equals the last 8 characters of the student
// ID, letter case ignored; 0 when none.
int FindRecord(const platform::Array<Stugrades>& records, const QString& studentId);

// ---- page texts

QString Month(int month);
// "5-March-2013".
QString DateText(int day, int month, int year);
// A shown name split at its first "~": the name and the grade level as stored (trimmed).
void SplitGrade(const QString& shown, QString& name, QString& grade);

// ---- the lists

// The header fields printed on the first page.
struct Header {
    QString school, teacher, division, grade, date, year, room;
};

struct GridOptions {
    Header header;
    QString font = QStringLiteral("Helvetica");
    int size = 12;
    int columns = 8;     // blank columns
    int rowHeightMm = 6;
    int extraRows = 0;
    bool topRow = true;
    bool bottomRow = true;
    bool showID = false; // the ID list: five columns with the students' IDs
    int fontSizeDef = 12;
    int pageHeight = 792;
    QList<ListRow> rows;
};
// Draws the grid list (or the ID list); gives the number of pages.
int MakeList(printing::PageSource& pages, const GridOptions& o);

struct GradeOptions {
    Header header;
    // The list font: the header of later pages is drawn in it.
    QString listFont = QStringLiteral("Helvetica");
    int listSize = 12;
    int term = 0; // the index of the chosen term
    bool effort = false;
    QList<SubjectRow> subjects;
    QList<ListRow> rows;
    platform::Array<Stugrades> records{platform::Array<Stugrades>(0)}; // elements 1 to n
    int rowHeightMm = 6;
    int pageHeight = 792;
};
int MakeGradesList(printing::PageSource& pages, const GradeOptions& o);

// The one-line header of page n (2 and up): "Division " + division + "      Page " + n,
// bold, in font and size.
void NewPage(platform::Graphics& g, int n, const QString& division, const QString& font, int size);

} // namespace classlist
