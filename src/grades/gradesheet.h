#pragma once
// The grade sheet without its window: the class's grade records, the student order, the
// student shown and the texts of the 98 fields. Its window mirrors the fields.
#include "grades/graderules.h"
#include "platform/array.h"
#include <QString>
#include <QStringList>
#include <array>

namespace grades {

class GradeSheet {
public:
    using Fields = std::array<std::array<QString, Rows + 1>, ColumnCount>; // [column][row 1 to 14]

    // Working properties
    qint32 Currentrecord = 0; // the shown student's record in qormod::RecordDB; 0 = none
    qint32 NumRec = 0;
    qint32 WhichST = 0;        // class list index of the shown student
    qint32 CurrentStudent = 0; // row of the shown student in the order
    platform::Array<QString> Gall = platform::Array<QString>(12);
    FocusRecord focus;
    // The legacy window's way: nothing is written before something is typed (a record made
    // for the student shown waits for it), and a failed save is told in one message.
    bool writesOnlyTyped = false;
    District district = District::Other;
    SheetLayout layout;
    QStringList order;     // the hidden student order list
    QString studentName;   // the name heading
    Fields fields;         // the texts the sheet shows

    // The title the messages name the sheet by.
    QString Title() const;
    // The title bar's: the class as near the start as it goes, so that the sheet's narrow
    // window shows it before the student's name follows.
    QString WindowTitle() const;

    // Sets the sheet up for the open class and its current student. Messages of its own
    // (missing or unreadable Grades.rec, students sharing a record) are shown here.
    void Open();
    // Reads the class's Grades.rec into qormod::RecordDB; a missing file gives no records,
    // an unreadable one no records and no saving.
    void LoadRecordDB();
    // Finds the record of gradesID, or appends a blank one and saves.
    void FindStudent(const QString& gradesID);
    // Moves to the first (0), previous (1), next (2) or last (3) student; nothing without students.
    void change(int direction);

    // The fields into the shown student's record, padded to their widths.
    void Store();
    // Writes the records; false when they could not be written (the teacher has been told).
    bool SaveRecords();
    // The close step: stores and saves unless the teacher chose to leave without saving.
    // False when the grades could not be saved, so the sheet must stay open.
    bool CloseStep();
    // Set only by the window's own leave question; a close step uses it up.
    bool leaveWithoutSaving = false;

    // The fields show a record the teacher may edit.
    bool HasRecord() const { return Currentrecord > 0 && shownRecord == Currentrecord; }
    QString GradeLevel() const;

    // Students whose grades the teacher changed since Grades.rec was last written.
    QStringList unsaved;

    // The teacher's change of a field's text; returns the text the field keeps and a refusal's
    // message, which has been shown.
    Verdict Typed(Cell cell, const QString& text);

    // A shown value the district's checks would refuse if it were typed (a stored one, kept).
    bool Refused(Cell c) const;

    QString& field(Cell c) { return fields[c.column][static_cast<size_t>(c.row)]; }
    const QString& field(Cell c) const { return fields[c.column][static_cast<size_t>(c.row)]; }

private:
    // The checks of a value typed into the cell.
    Verdict Check(Cell cell, const QString& text) const;
    void ShowStudent();
    void Show();

    bool recordsRead = false; // Grades.rec was read, or is missing: the records may be written
    qint32 shownRecord = 0;   // the record the fields show
    QStringList sharedKeys;   // grades IDs that more than one student of the order has
};

} // namespace grades
