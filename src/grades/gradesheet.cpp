/*
 * Carries one student's grades at a time between the class's records and the fields on screen.
 * Open loads qormod::RecordDB, builds the student order and shows a student; ShowStudent finds the
 * record and Show copies it into fields. Typed changes fields alone, Store copies them back into
 * the record and SaveRecords writes the records out. Currentrecord ties the steps together, and at
 * 0 no record belongs to the student and the fields are empty.
 */
#include "grades/gradesheet.h"
#include "platform/strings.h"
#include "platform/messages.h"
#include "shared/qormod.h"

using namespace platform;

namespace grades {

namespace {

Stugrades BlankRecord(const QString& gradesID)
{
    Stugrades g;
    g.GradesID = gradesID;
    // Spaces fill each value to its column's width; Show trims them, so a new record appears
    // empty.
    for (const StugradesColumn& c : StugradesColumns)
        for (int r = 1; r <= Rows; ++r)
            (g.*c.values)(r) = QString(c.width, QLatin1Char(' '));
    return g;
}

} // namespace

QString GradeSheet::Title() const
{
    return QStringLiteral("Quorlane - Grades for Class: ") + qormod::QorClass + QStringLiteral("              (AutoSave)");
}

QString GradeSheet::WindowTitle() const
{
    return QStringLiteral("Grades for Class: ") + qormod::QorClass + QStringLiteral(" (AutoSave)");
}

void GradeSheet::Open()
{
    qormod::GradesOpen = true;
    district = DistrictOf(qormod::District);
    Gall = grades::Gall(district);
    // When WhichStudent lies outside the class list, the sheet starts at the first row of the
    // order.
    const bool current = !qormod::Student.isEmpty() && qormod::WhichStudent >= 1 &&
                         qormod::WhichStudent <= qormod::StudentID.ubound();
    // A template open in the report window is shown with its own record, never a student's.
    order = StudentOrder(current && qormod::IsTemplateStudent(qormod::WhichStudent) ? qormod::WhichStudent : 0);
    LoadRecordDB();
    layout = LayoutFor(district, qormod::CustomDefault, qormod::CustomFrench, qormod::CustomTerm, qormod::CustomSubject);

    // Records are kept by the last 8 characters of the ID: students who share them would
    // see each other's grades, so their grades are neither shown nor stored.
    const std::vector<SharedRecord> shared = SharedRecords(order);
    if (!shared.empty()) {
        QString text = QStringLiteral("Grades are kept by the last 8 characters of the student ID. "
                                      "These students' IDs end alike, so they would share one grade record:") +
                       CR + CR;
        for (const SharedRecord& s : shared) {
            // Kept as match keys, so lookups must go through MatchKey too. The list has to be
            // complete before ShowStudent runs below, or FindStudent would open a shared record.
            sharedKeys << s.key;
            text += s.names.join(QStringLiteral(" and ")) + CR;
        }
        text += CR + QStringLiteral("Their grades are not shown or changed here until their student IDs differ in the last 8 characters.");
        MsgBox(text);
    }

    if (order.isEmpty())
        return;
    CurrentStudent = 0;
    for (int row = 0; current && row < order.size(); ++row) {
        if (SameText(qormod::StudentID(OrderIndex(order.at(row))), qormod::StudentID(qormod::WhichStudent))) {
            CurrentStudent = row;
            break;
        }
    }
    WhichST = OrderIndex(order.at(CurrentStudent));
    ShowStudent();
}

void GradeSheet::LoadRecordDB()
{
    // Whatever the outcome, no other class's records stay behind.
    qormod::RecordDB = Array<Stugrades>(0);
    NumRec = 0;
    recordsRead = false;
    const FolderItem file = qormod::GradesFile();
    try {
        if (file.IsNull() || !file.Exists()) {
            MsgBox(QStringLiteral("Unable to locate Grades file for this class."));
            // A file that does not exist yet counts as read with no records, so FindStudent may
            // start one. Without a location the flag stays false and nothing is added or written.
            recordsRead = !file.IsNull();
            return;
        }
        qormod::RecordDB = qormod::ReadGradeRecords(file);
        NumRec = qormod::RecordDB.ubound();
        recordsRead = true;
    } catch (const std::exception& e) {
        qormod::RecordDB = Array<Stugrades>(0);
        qormod::ShowError(Title() + QStringLiteral(": LoadRecordDB"), e);
    }
}

void GradeSheet::FindStudent(const QString& gradesID)
{
    try {
        Currentrecord = 0;
        const QString key = MatchKey(gradesID);
        for (int i = 1; i <= NumRec; ++i) {
            // If two records match, the first one is used.
            if (MatchKey(qormod::RecordDB(i).GradesID) == key) {
                Currentrecord = i;
                break;
            }
        }
        // Without the class's records a new one would replace them all on saving.
        if (Currentrecord == 0 && recordsRead) {
            qormod::RecordDB.append(BlankRecord(gradesID));
            NumRec = qormod::RecordDB.ubound();
            Currentrecord = NumRec;
            // The legacy way writes the new record with the first thing typed.
            if (!writesOnlyTyped && qormod::SaveRecordDB())
                unsaved.clear();
        }
    } catch (const std::exception& e) {
        qormod::ShowError(Title() + QStringLiteral(": FindStudent"), e);
    }
}

void GradeSheet::ShowStudent()
{
    const QString used = qormod::StudentUsed(WhichST);
    studentName = qormod::StudentSurname(WhichST);
    // A template without a used name appears as its surname alone, with no trailing comma.
    if (!used.isEmpty() || !qormod::IsTemplateStudent(WhichST))
        studentName += QStringLiteral(", ") + used;
    const QString key = GradesKey(qormod::StudentID(WhichST));
    if (sharedKeys.contains(MatchKey(key)))
        Currentrecord = 0;
    else
        FindStudent(key);
    Show();
}

void GradeSheet::Show()
{
    if (Currentrecord < 1 || Currentrecord > qormod::RecordDB.ubound()) {
        for (auto& column : fields)
            column.fill(QString());
        shownRecord = 0;
        return;
    }
    const Stugrades& rec = qormod::RecordDB(Currentrecord);
    for (int c = 0; c < ColumnCount; ++c) {
        for (int r = 1; r <= Rows; ++r) {
            const QString stored = RTrim((rec.*StugradesColumns[c].values)(r));
            QString& shown = fields[static_cast<size_t>(c)][static_cast<size_t>(r)];
            // A text that differs from the stored one only in case is left as it is.
            if (!SameText(shown, stored))
                shown = stored;
        }
    }
    shownRecord = Currentrecord;
}

void GradeSheet::change(int direction)
{
    if (order.isEmpty())
        return;
    try {
        // Must come first: ShowStudent moves Currentrecord and refills fields, after which the
        // typed grades of the student being left would be gone.
        Store();
        const int rows = static_cast<int>(order.size());
        const auto templateRow = [this](int row) { return qormod::IsTemplateStudent(OrderIndex(order.at(row))); };
        int row = MoveRow(CurrentStudent, rows, direction);
        // Templates (only an open one has a row) are passed over in the direction of travel,
        // once round at most.
        const int onward = direction == 0 || direction == 2 ? 2 : 1;
        // First and next search on forwards, previous and last backwards. With 4 rows and the
        // template in row 3, next from row 2 reaches 3 and goes on to 0, while last ends at 2.
        for (int tries = 1; tries < rows && templateRow(row); ++tries)
            row = MoveRow(row, rows, onward);
        // Still a template here means that the order holds no student, so the move goes nowhere.
        if (templateRow(row))
            row = CurrentStudent;
        CurrentStudent = row;
        WhichST = OrderIndex(order.at(CurrentStudent));
        ShowStudent();
    } catch (const std::exception& e) {
        qormod::ShowError(Title() + QStringLiteral(": change"), e);
    }
}

void GradeSheet::Store()
{
    if (!HasRecord())
        return;
    Stugrades& rec = qormod::RecordDB(Currentrecord);
    // Only the array in memory changes here, each value padded to its column's width.
    for (int c = 0; c < ColumnCount; ++c)
        for (int r = 1; r <= Rows; ++r)
            (rec.*StugradesColumns[c].values)(r) =
                qormod::Pad(fields[static_cast<size_t>(c)][static_cast<size_t>(r)], StugradesColumns[c].width);
}

// True means the caller may go on, even when there was nothing to write. After a failed save
// unsaved keeps its names.
bool GradeSheet::SaveRecords()
{
    // Records that could not be read are never written over: the sheet showed none of them.
    if (!recordsRead)
        return true;
    // Viewing changes nothing: without anything typed there is nothing to write.
    if (writesOnlyTyped && unsaved.isEmpty())
        return true;
    QString failure;
    if (qormod::SaveRecordDB(writesOnlyTyped ? &failure : nullptr)) {
        unsaved.clear();
        return true;
    }
    const QString stays = QStringLiteral("The grades could not be saved, so the grade window stays open and keeps them.");
    MsgBox(failure.isEmpty() ? stays : failure + QStringLiteral("\n\n") + stays);
    return false;
}

bool GradeSheet::CloseStep()
{
    if (leaveWithoutSaving) {
        // The flag serves a single close, so a later one stores and saves again.
        leaveWithoutSaving = false;
    } else {
        Store();
        // On failure GradesOpen stays set, because the window stays open.
        if (!SaveRecords())
            return false;
    }
    qormod::GradesOpen = false;
    return true;
}

QString GradeSheet::GradeLevel() const
{
    return WhichST >= 1 && WhichST <= qormod::StudentGrade.ubound() ? qormod::StudentGrade(WhichST) : QString();
}

Verdict GradeSheet::Check(Cell cell, const QString& text) const
{
    if (IsEffort(cell.column))
        return Verdict{ CheckEffort(district, text), QString() };
    const int r = cell.row;
    return CheckGrade(district, Gall, cell.column, text,
                      { field({ T1Grade, r }), field({ T2Grade, r }), field({ T3Grade, r }) });
}

bool GradeSheet::Refused(Cell c) const
{
    const Verdict v = Check(c, field(c));
    return v.text != field(c) || !v.message.isEmpty();
}

Verdict GradeSheet::Typed(Cell cell, const QString& text)
{
    const Verdict v = Check(cell, text);
    if (!v.message.isEmpty())
        MsgBox(v.message);
    // A refused grade leaves the field empty. The student is listed in unsaved even then, and with
    // writesOnlyTyped that entry is what lets SaveRecords write.
    field(cell) = v.text;
    if (!unsaved.contains(studentName))
        unsaved << studentName;
    return v;
}

} // namespace grades
