#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

// The attendance figures the district report formats print, read from the export that the
// school's information system left in the program folder or the school's settings folder.
namespace printing {

// Element 0 the year's total, 1 to 12 the months; -1 marks a month without a figure.
struct AttendanceFigures {
    std::array<double, 13> absent{};
    std::array<double, 13> late{};
};

// The readers of the outside files: the student's line by ID, or none. IDs match as digit
// strings (leading zeros aside); an ID that is not a number never matches, so a heading
// line or another student's line is never taken. The first matching line wins.
// Attlabel.dat: calendar months, "X" or "-" for a month without a figure.
std::optional<AttendanceFigures> ReadAttendanceLabels(const QByteArray& bytes, const QString& studentId);
// attendance.csv (Fenmark): twelve calendar months.
std::optional<AttendanceFigures> ReadFenmarkAttendance(const QByteArray& bytes, const QString& studentId);
// TVJattendance.csv: ten school months from September; an empty absence field has no figure.
std::optional<AttendanceFigures> ReadTVJAttendance(const QByteArray& bytes, const QString& studentId);

// An ID as a digit string without its leading zeros; none when it is not a number.
std::optional<QString> NumericId(const QString& id);
// A figure: the number the text begins with (fractions allowed), 0 for none or no finite number.
double Figure(const QString& field);
// A monthly figure: -1 for "X" or "-" (no figure that month), else as Figure.
double MonthFigure(const QString& field);
// Field n of a line split at its commas, counted from 1; "" when the line is shorter.
QString Field(const QStringList& fields, int n);

struct ESISIdentity;
struct ESISRecord;

// What the eSIS lookup needs of the print window.
struct ESISWindow {
    bool batch = false;
    // Opens the record chooser in lookup mode; true when the teacher tied a record.
    std::function<bool()> chooseRecord;
    // Ticks or clears the window's attendance box.
    std::function<void(bool)> setAttendanceBox;
};

// The attendance state of the student being drawn, looked up once per student.
struct Attendance {
    AttendanceFigures days;
    bool GotAttendance = false; // looked up for this student
    bool AttNotFound = false;   // not available for this student: no further lookup
    qint32 FoundAtt = 0;
    qint32 Twins = 0;           // eSIS records that matched the student's identity
    ESISWindow window;

    // A new student is to be drawn: the next lookup reads afresh.
    void Clear() { GotAttendance = AttNotFound = false; }
    // Looks the current student's attendance up in the district's file (once per student),
    // telling the teacher when the file or the student is missing.
    void GetAttendance(const QString& errorContext);

private:
    // The eSIS file: by identity or hand-chosen record, asking the teacher where it cannot tell.
    void LookUpESIS(const QByteArray& file);
    void Scan(const QList<ESISRecord>& records, const ESISIdentity& search, qint32 recordNumber);
};

} // namespace printing
