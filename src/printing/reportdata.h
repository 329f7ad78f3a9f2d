#pragma once
#include <QString>
#include <functional>

// What the report print window loads before it draws a student who is not the one open in
// the report window: the student's report, the class's grade records and, in a batch run,
// the next student whose row counts.
namespace printing {

enum class StudentData { Loaded, Cancelled, Deleted, Failed };

// Loads the report of the current student (qormod::WhichStudent) for printing. A missing
// file offers "Delete Student"; Deleted means the student left the class list and the
// window that asked should close. errorContext names the caller in an error message.
StudentData GetStudentData(bool ignoreCBase, const QString& errorContext);

// The grade records of the open class for the district layouts' grades tables.
struct GradeLookup {
    qint32 NumRec = 0;
    qint32 CurrentRecord = 0;

    // Reads the class's Grades.rec into qormod::RecordDB; a missing file says so and leaves
    // no records, so no other class's marks are ever printed.
    void LoadRecordDB();
    // Points CurrentRecord at the record of student id (by its last 8 characters, as the
    // grade sheet stores it); a student without one gets a blank record in memory.
    void FindStudent(const QString& id);
    // Gives the current student (qormod::StFile) a blank record in Grades.rec when
    // CurrentRecord is 0, and saves the file at once; false when the save failed.
    bool CheckRecordDB();
};

// Empties the last student's report data: heading, footing and every topic slot.
void ClearReportData();

// A batch run's step: makes the next student whose row counts (from row whichst on,
// counted from 0) current and gives true; gives false and clears the report data when no
// row is left.
bool GetNextStudent(const std::function<bool(qint32 row)>& rowCounts, qint32& whichst);

} // namespace printing
