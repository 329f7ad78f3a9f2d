/*
 * Fills the shared qormod globals that the report layouts read, so one student is current at a
 * time and each load replaces what the last one left. In a batch run, GetNextStudent picks the
 * student by setting qormod::WhichStudent, which GetStudentData then uses to load the report.
 * Grades take a separate path: LoadRecordDB reads the class's records, then FindStudent points at
 * one of them. Records count from 1, and a CurrentRecord of 0 means that none was found.
 */
#include "printing/reportdata.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "shared/qormod.h"
#include "shared/stugrades.h"
#include "studentreport/reportloader.h"

using platform::MessageDialog;

namespace printing {

namespace {

QString missingFileMessage()
{
    const QString s = qormod::Student;
    return QStringLiteral("The student file for ") + s + QStringLiteral(" is missing or is badly mangled.\r") +
           QStringLiteral("The missing student file is called ") + qormod::StFile + QStringLiteral(".\r") +
           QStringLiteral("It should be located in the ") + qormod::QorClass +
           QStringLiteral(" folder inside the Classes folder.\r\r") + QStringLiteral("Click on Delete Student to remove ") +
           s + QStringLiteral(" from the class list,\r") + QStringLiteral("OR click on CANCEL to exit without changes.");
}

// A damaged term-1 performance code is reset, and the teacher told, so it is chosen again.
void checkFenmarkPSR()
{
    // The intact code is 31 characters long, so only a longer one counts as damaged; a shorter or
    // empty one passes.
    if (qormod::District.compare(QLatin1String("fenmark"), Qt::CaseInsensitive) != 0 || qormod::PSRComment3.size() <= 31)
        return;
    // This replacement is itself 31 characters, so the next check leaves it alone and the notice
    // isn't repeated.
    qormod::PSRComment3 = QStringLiteral("TERM1 xxxxxxxxx TERM2 xxxxxxxxx");
    const qint32 w = qormod::WhichStudent;
    platform::MsgBox(QStringLiteral("IMPORTANT NOTICE\r\rThe Term 1 Performance Comments for this student, ") +
                     qormod::StudentUsed(w) + QLatin1Char(' ') + qormod::StudentSurname(w) +
                     QStringLiteral(", have been corrupted.\r\rThe term 1 Performance Comments will have to be "
                                    "re-selected before the Performance Data for this class can be saved."));
}

} // namespace

// Turns the loader's outcome into a StudentData value. An exception from loading, deleting or the
// code check is shown under errorContext and becomes Failed, so none derived from std::exception
// reaches the caller.
StudentData GetStudentData(bool ignoreCBase, const QString& errorContext)
{
    try {
        const studentreport::LoadOutcome outcome = studentreport::LoadReportData(qormod::WhichStudent, !ignoreCBase);
        if (outcome == studentreport::LoadOutcome::Refused)
            return StudentData::Cancelled;
        if (outcome == studentreport::LoadOutcome::ReportMissing) {
            qormod::anons = missingFileMessage();
            MessageDialog d;
            d.icon = MessageDialog::Icon::Question;
            d.title = QStringLiteral("Quorlane - Missing Student File");
            d.message = qormod::anons;
            d.actionCaption = QStringLiteral("Delete Student");
            d.cancelVisible = true;
            // Any answer but the action button leaves both the file and the class list untouched.
            if (d.ShowModal() != MessageDialog::Button::Action)
                return StudentData::Cancelled;
            studentreport::ReportFile().Delete();
            studentreport::RemoveStudentFromClass(qormod::WhichStudent);
            return StudentData::Deleted;
        }
        checkFenmarkPSR();
        return StudentData::Loaded;
    } catch (const std::exception& e) {
        qormod::ShowError(errorContext, e);
        return StudentData::Failed;
    }
}

void GradeLookup::LoadRecordDB()
{
    const platform::FolderItem file = qormod::GradesFile();
    if (file.IsNull() || !file.Exists()) {
        platform::MsgBox(QStringLiteral("Unable to locate Grades file for this class."));
        qormod::RecordDB = platform::Array<Stugrades>(0);
    } else {
        qormod::RecordDB = qormod::ReadGradeRecords(file);
    }
    // The upper bound equals the number of records because slot 0 holds no student's record.
    // CurrentRecord isn't reset here, so FindStudent must run after each load.
    NumRec = qormod::RecordDB.ubound();
}

void GradeLookup::FindStudent(const QString& id)
{
    // The key stays empty when the ID isn't in the class list.
    QString key;
    for (qint32 i = 1; i <= qormod::StudentCount; ++i)
        if (qormod::StudentID(i).compare(id, Qt::CaseInsensitive) == 0) {
            key = id.right(8);
            break;
        }
    CurrentRecord = 0;
    for (qint32 i = 1; i <= NumRec && CurrentRecord == 0; ++i)
        if (qormod::RecordDB(i).GradesID.compare(key, Qt::CaseInsensitive) == 0)
            CurrentRecord = i;
    if (CurrentRecord != 0)
        return;
    Stugrades blank;
    blank.GradesID = key;
    // Nobody of the class (no student shown) has no marks, and no record is made for them.
    if (key.isEmpty() || id.contains(QLatin1String("Tem"), Qt::CaseInsensitive)) {
        // Slot 0 is blanked because CurrentRecord is still 0 here, so reading
        // RecordDB(CurrentRecord) gives empty marks.
        qormod::RecordDB(0) = blank;
        return;
    }
    qormod::RecordDB.append(blank);
    NumRec = qormod::RecordDB.ubound();
    // With 20 records loaded, the new one becomes number 21. Nothing is written to disk here.
    CurrentRecord = NumRec;
}

bool GradeLookup::CheckRecordDB()
{
    if (CurrentRecord != 0)
        return true;
    // Blanks as wide as the file's fields keep its fixed record length.
    Stugrades blank;
    // The ID is the student file's name less its last four characters, so "12345678.abc" gives
    // "12345678". The min matters because chopped() must not be asked to remove more than the
    // string holds.
    blank.GradesID = qormod::StFile.chopped(std::min<qsizetype>(4, qormod::StFile.size()));
    for (const StugradesColumn& column : StugradesColumns)
        for (qint32 j = 1; j <= 14; ++j)
            (blank.*column.values)(j) = QString(column.width, QLatin1Char(' '));
    qormod::RecordDB.append(blank);
    return qormod::SaveRecordDB();
}

// Empties the slots in place, so the arrays keep their sizes.
void ClearReportData()
{
    qormod::Shead.clear();
    qormod::Sfoot.clear();
    for (auto& v : qormod::SfilNum)
        v = 0;
    for (auto& v : qormod::Scomments)
        v = 0;
    for (auto* a : {&qormod::Sopen, &qormod::Sclose})
        for (auto& v : *a)
            v.clear();
}

bool GetNextStudent(const std::function<bool(qint32 row)>& rowCounts, qint32& whichst)
{
    // Cleared before the search, so no earlier name remains when no row is left.
    qormod::Student.clear();
    for (qint32 i = whichst; i <= qormod::StudentCount - 1; ++i) {
        // Rows count from 0 but MasterList from 1. Stored before the row is tested, this is also
        // the row where the next call resumes: if row 1 counts, whichst becomes 2, which names
        // MasterList(2) now and row 2 next time.
        whichst = i + 1;
        if (!rowCounts(i))
            continue;
        const QString entry = qormod::MasterList(whichst);
        const qint32 tilde = static_cast<qint32>(entry.indexOf(QLatin1Char('~'))) + 1;
        // The number after the tilde is the student's index in the class: "Smith, Ann~12" gives
        // 12. Without a tilde, the whole entry is read as the number.
        qormod::WhichStudent = static_cast<qint32>(platform::Val(entry.mid(tilde)));
        const qint32 w = qormod::WhichStudent;
        qormod::Student = qormod::StudentFirstname(w) + QLatin1Char(' ') + qormod::StudentSurname(w);
        qormod::Sex = qormod::StudentGender(w);
        return true;
    }
    ClearReportData();
    return false;
}

} // namespace printing
