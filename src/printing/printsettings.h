#pragma once
#include <QString>
#include <QStringList>

// The report print window's rules that need no window: each student's report settings
// entry, the district format's label and attendance box, and the page-break topics.
namespace printing {

// Index (from 1) of the entry of qormod::ReportSettings for the student ID, letter case
// ignored; 0 for none. withoutBrackets compares the stored IDs with "[" and "]" removed.
qint32 FindReportEntry(const QString& id, bool withoutBrackets = false);

// The current student's font, size and blank-line removal for drawing: the student's own
// entry (qormod::INIdex) when it names a font, else the class's font with removeblanks; a
// font that is not installed becomes "Times".
void UseStudentFont(bool removeblanks);

// The current student's entry (qormod::INIdex, else found by ID), added at the end for a
// student who has none.
qint32 EnsureStudentEntry();

// Stores the report font, size and blank-line removal in the current student's entry, or in
// a new entry at the end (which becomes qormod::INIdex), and saves ReportSettings.ini.
void StoreStudentEntry();

// The topic title of a row of the report window's topic list ("03+: Maths" gives "Maths").
QString BreakTopicTitle(const QString& row);

// The district format's label and attendance box in the print window.
struct DistrictFormat {
    QString label;          // empty: the window keeps its own text
    bool attendanceBox = false;
    bool shiftClickTip = false; // the box tells of its Shift-click
    QStringList files;      // attendance files looked for (qormod::SchoolFile), first found wins
};
DistrictFormat DistrictFormatFor(const QString& district, bool laceSL);
// Whether one of the format's attendance files is there (the school's settings or program folder).
bool AttendanceFileFound(const DistrictFormat& format);

} // namespace printing
