/*
 * Looks up the current student's absences and lates in the attendance export of the district.
 * GetAttendance picks the file by district and hands its bytes to one of three comma-separated
 * readers, which stop at the first line with the student's numeric id, or to LookUpESIS, which
 * matches records by surname, preferred name, division and grade and may ask the user. The figures
 * end up in days; GotAttendance and AttNotFound record the outcome, and either one set makes a
 * further GetAttendance return at once. FoundAtt and Twins carry the state of the eSIS search from
 * the scans to the questions asked after them.
 */
#include "printing/attendance.h"
#include "printing/esis.h"
#include "platform/folderitem.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "settings/repsettings.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include <QStringList>
#include <cmath>

namespace printing {

namespace {

// The files are exports of a few thousand lines; more is not an attendance file.
constexpr qint64 MaxAttendanceBytes = 64 * 1024 * 1024;

// The field is compared untrimmed, so a mark with spaces around it is read as a figure instead.
bool NoFigure(const QString& field)
{
    return field.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0 || field == QLatin1String("-");
}

// Each line of the file, split at every comma; stops at the first line accept takes.
template <typename Take>
std::optional<AttendanceFigures> Scan(const QByteArray& bytes, const QString& studentId, Take take)
{
    // An id that is not purely digits ends the search before a line is read, and the caller gets
    // the same empty result as for a student not in the file.
    const std::optional<QString> wanted = NumericId(studentId);
    if (!wanted)
        return std::nullopt;
    platform::TextInputStream in(bytes, platform::Encoding::WindowsANSI);
    do {
        // Empty fields are kept, so the field numbers the readers use hold on every line. A comma
        // inside quotes splits too and moves the fields after it up by one.
        const QStringList fields = in.ReadLine().split(QLatin1Char(','));
        if (std::optional<AttendanceFigures> f = take(fields, *wanted))
            return f;
    } while (!in.EndOfFile());
    return std::nullopt;
}

// Both sides are compared without leading zeros, so "00412" in the file matches a wanted "412". A
// heading or an empty field gives no id and matches nothing.
bool Matches(const QString& field, const QString& wanted)
{
    const std::optional<QString> id = NumericId(field);
    return id && *id == wanted;
}

} // namespace

std::optional<QString> NumericId(const QString& id)
{
    const QString t = id.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    // Stops before the last digit, so "000" becomes "0" and not an empty id, while "0070" becomes
    // "70".
    qsizetype zeros = 0;
    while (zeros < t.size() - 1 && t.at(zeros) == QLatin1Char('0'))
        ++zeros;
    return t.mid(zeros);
}

// An infinite or undefined value becomes 0, so the figures stored are always finite.
double Figure(const QString& field)
{
    const double v = platform::Val(field);
    return std::isfinite(v) ? v : 0;
}

// -1 marks a month without a figure, which keeps it apart from a month with 0 days.
double MonthFigure(const QString& field)
{
    return NoFigure(field) ? -1 : Figure(field);
}

// Fields are numbered from 1. A number past the end of a short line gives an empty string, so the
// readers need no length check of their own.
QString Field(const QStringList& fields, int n)
{
    return n >= 1 && n <= fields.size() ? fields.at(n - 1) : QString();
}

std::optional<AttendanceFigures> ReadAttendanceLabels(const QByteArray& bytes, const QString& studentId)
{
    return Scan(bytes, studentId, [](const QStringList& raw, const QString& wanted) -> std::optional<AttendanceFigures> {
        // Only the id is unquoted here; the other fields follow once the line is known to be the
        // student's.
        if (!Matches(qormod::StripQuotes(Field(raw, 1)), wanted))
            return std::nullopt;
        QStringList fields;
        for (const QString& f : raw)
            fields << qormod::StripQuotes(f);
        AttendanceFigures a;
        // September to December, then January to June.
        static const int months[] = {9, 10, 11, 12, 1, 2, 3, 4, 5, 6};
        for (int i = 0; i < 10; ++i) {
            // Absences stand in fields 5 to 14 and lates in 18 to 27. For January i is 4, so
            // absent[1] comes from field 9 and late[1] from field 22. July and August are not in
            // the file and keep their initial values.
            a.absent[months[i]] = MonthFigure(Field(fields, 5 + i));
            a.late[months[i]] = MonthFigure(Field(fields, 18 + i));
        }
        // Index 0 is read from fields of its own, not summed from the months, where a -1 would
        // spoil the sum.
        a.absent[0] = Figure(Field(fields, 16));
        a.late[0] = Figure(Field(fields, 29));
        return a;
    });
}

std::optional<AttendanceFigures> ReadFenmarkAttendance(const QByteArray& bytes, const QString& studentId)
{
    return Scan(bytes, studentId, [](const QStringList& fields, const QString& wanted) -> std::optional<AttendanceFigures> {
        if (!Matches(qormod::StripQuotes(Field(fields, 2)), wanted))
            return std::nullopt;
        AttendanceFigures a;
        // Absent and late alternate from field 6 on: month 1 is in fields 6 and 7, month 12 in 28
        // and 29, just before the pair for index 0.
        for (int m = 1; m <= 12; ++m) {
            a.absent[m] = Figure(Field(fields, 2 * m + 4));
            a.late[m] = Figure(Field(fields, 2 * m + 5));
        }
        a.absent[0] = Figure(Field(fields, 30));
        a.late[0] = Figure(Field(fields, 31));
        return a;
    });
}

std::optional<AttendanceFigures> ReadTVJAttendance(const QByteArray& bytes, const QString& studentId)
{
    return Scan(bytes, studentId, [](const QStringList& fields, const QString& wanted) -> std::optional<AttendanceFigures> {
        if (!Matches(Field(fields, 5), wanted))
            return std::nullopt;
        AttendanceFigures a;
        // The index is the position of the pair in the line: 1 is in fields 6 and 7, 10 in 24 and
        // 25. An empty absent field leaves the whole pair without a figure, even if the late field
        // is filled.
        for (int s = 1; s <= 10; ++s) {
            const QString absent = Field(fields, 2 * s + 4);
            if (absent.isEmpty()) {
                a.absent[s] = a.late[s] = -1;
                continue;
            }
            a.absent[s] = Figure(absent);
            a.late[s] = Figure(Field(fields, 2 * s + 5));
        }
        a.absent[0] = Figure(Field(fields, 26));
        a.late[0] = Figure(Field(fields, 27));
        return a;
    });
}

void Attendance::GetAttendance(const QString& errorContext)
{
    if (GotAttendance || AttNotFound)
        return;
    // Set before the work, so an empty student, a district without an attendance file or an
    // exception also counts as done and is not tried again. The paths that find nothing take it
    // back and set AttNotFound instead.
    GotAttendance = true;
    if (qormod::Student.isEmpty())
        return;
    try {
        days = AttendanceFigures{};
        FoundAtt = 0;
        Twins = 0;
        const QString district = qormod::District.toLower();
        QString name;
        // Stays null for the eSIS file, which is searched by identity and not by id; the test
        // below sends that case to LookUpESIS.
        std::optional<AttendanceFigures> (*reader)(const QByteArray&, const QString&) = nullptr;
        if (district == QLatin1String("fenmark")) {
            name = QStringLiteral("attendance.csv");
            reader = ReadFenmarkAttendance;
        } else if (district == QLatin1String("westhaven") && qormod::TurboAttendance) {
            // Must come before the plain westhaven test further down, which would otherwise take
            // this case too.
            name = QStringLiteral("Attlabel.dat");
            reader = ReadAttendanceLabels;
        } else if (district == QLatin1String("tvj")) {
            name = QStringLiteral("TVJattendance.csv");
            reader = ReadTVJAttendance;
        } else if (district == QLatin1String("westhaven")) {
            name = QStringLiteral("eSISATTEND.dat");
        } else {
            return;
        }
        const platform::FolderItem file = qormod::SchoolFile(name);
        if (!file.Exists() || file.Directory()) {
            platform::MsgBox(QStringLiteral("Can't find attendance file."));
            AttNotFound = true;
            GotAttendance = false;
            return;
        }
        if (!reader) {
            LookUpESIS(platform::ReadFileBytes(file, MaxAttendanceBytes));
            return;
        }
        const QString id = qormod::StudentID(qormod::WhichStudent);
        const std::optional<AttendanceFigures> found =
            reader(platform::ReadFileBytes(file, MaxAttendanceBytes), id);
        if (!found) {
            platform::MsgBox(QStringLiteral("Attendance Data for ") + qormod::Student + QStringLiteral(" not found."));
            AttNotFound = true;
            GotAttendance = false;
            return;
        }
        days = *found;
    } catch (const std::exception& e) {
        qormod::ShowError(errorContext, e);
    }
}

// A recordNumber above 0 picks that record by its place in the list, counted from 1, and ignores
// the identity; 0 matches by identity; a negative one finds nothing.
void Attendance::Scan(const QList<ESISRecord>& records, const ESISIdentity& search, qint32 recordNumber)
{
    if (recordNumber < 0)
        return;
    for (int n = 1; n <= records.size(); ++n) {
        const ESISRecord& r = records.at(n - 1);
        bool match;
        if (recordNumber > 0) {
            match = n == recordNumber;
        } else {
            match = SameIdentity(Normalised(r.id), search);
            // Counts matches by identity only, so a record picked by number never leads to the
            // message about several students.
            if (match)
                ++Twins;
        }
        if (!match)
            continue;
        // A later match overwrites an earlier one.
        days = r.figures;
        // Steps 0 to 1 for a match on the class's data and 2 to 3 for one on the hand-chosen
        // identity. Further matches leave 1 or 3 as it is.
        if (FoundAtt == 0 || FoundAtt == 2)
            ++FoundAtt;
    }
}

void Attendance::LookUpESIS(const QByteArray& file)
{
    const QList<ESISRecord> records = ReadESISFile(file);
    const qint32 w = qormod::WhichStudent;
    const QString name = qormod::StudentUsed(w) + QLatin1Char(' ') + qormod::StudentSurname(w);
    const ESISIdentity fromClass = Normalised(
        {qormod::StudentSurname(w), qormod::StudentUsed(w), qormod::CustomDivision, qormod::StudentGrade(w)});
    // Gives the student's index in the report settings, or 0 when there are no settings or the
    // index is out of range. It is worked out anew on each call, so a choice made in the chooser
    // counts on the next pass.
    const auto entry = [] {
        const qint32 k = qormod::INIdex;
        return !qormod::ReportSettings.IsNil() && k >= 1 && k <= qormod::ReportSettings->StuID.ubound() ? k : 0;
    };
    const auto recordNumber = [&] {
        return entry() ? static_cast<qint32>(platform::Val(qormod::ReportSettings->eSISAttendUseThisRecord(entry()))) : 0;
    };
    // Needs a nonzero entry(), as it reads the settings unchecked. FoundAtt is 3 only after a
    // search that made this test, so the later call for the message is covered too.
    const auto handChosen = [&] {
        const RepSettings& rs = *qormod::ReportSettings;
        const qint32 k = entry();
        return Normalised({rs.eSISAttendSurname(k), rs.eSISAttendPreferredName(k), rs.eSISAttendDivision(k),
                           rs.eSISAttendGrade(k)});
    };
    const QString nl = QStringLiteral("\n");
    for (;;) {
        Scan(records, fromClass, recordNumber());
        if (FoundAtt == 0 && entry() && !qormod::ReportSettings->eSISAttendSurname(entry()).isEmpty()) {
            // Marks the hand-chosen search as begun: 2 left afterwards means that it found nothing
            // either.
            FoundAtt = 2;
            Scan(records, handChosen(), recordNumber());
        }
        if (FoundAtt != 0 && FoundAtt != 2)
            break;
        platform::MessageDialog d;
        d.icon = platform::MessageDialog::Icon::Caution;
        d.title = QStringLiteral("Quorlane - Attendance Not Found for ") + name;
        qormod::anons = QStringLiteral("Attendance Data for ") + name + QStringLiteral(" was not found.") + nl + nl
                        + QStringLiteral("Note: With eSIS-derived attendance files, the student Surname, Preferred "
                                         "Name, Grade and Division in Quorlane must be exactly the same as entered in "
                                         "eSIS.")
                        + nl + nl + QStringLiteral("If any of these has been altered in Quorlane for ") + name
                        + QStringLiteral(", then the correct attendance data will not be located.") + nl + nl
                        + QStringLiteral("Click on YES to locate ") + name
                        + QStringLiteral(" from the eSIS attendance file yourself.");
        d.message = qormod::anons;
        d.actionCaption = QStringLiteral("Yes");
        d.cancelCaption = QStringLiteral("No");
        d.cancelVisible = true;
        // A chooser closed without a choice is a No: no attendance rather than zeros.
        if (d.ShowModal() == platform::MessageDialog::Button::Action && window.chooseRecord && window.chooseRecord()) {
            // Back to 0 before the next pass. Left at 2, a match on the class's data would become
            // 3 and be taken for a hand-chosen one. Twins needs no reset, since a pass that gets
            // here matched nothing.
            FoundAtt = 0;
            AttNotFound = false;
            GotAttendance = true;
            continue;
        }
        AttNotFound = true;
        GotAttendance = false;
        break;
    }

    const qint32 number = recordNumber();
    // A match on the class's own data, with no record number set, is taken without a question. In
    // a batch the question is left out and the result stands.
    if (!window.batch && (FoundAtt == 3 || number > 0)) {
        platform::MessageDialog d;
        d.icon = platform::MessageDialog::Icon::Caution;
        d.title = QStringLiteral("Quorlane - Attendance information for ") + name;
        const QString accept = QStringLiteral("Click YES to accept or NO to show no attendance on this report and to "
                                              "cancel the settings.");
        if (number > 0) {
            qormod::anons = QStringLiteral("Settings indicate that this student is using eSIS attendance data that has "
                                           "been selected from a numbered list of student attendance data.")
                            + nl
                            + QStringLiteral("This is usually the case when there are students in the class with "
                                             "identical names.")
                            + nl + nl + accept;
        } else {
            const ESISIdentity chosen = handChosen();
            qormod::anons =
                QStringLiteral("Settings indicate that this student is using eSIS attendance data that has at least "
                               "one difference between the eSIS and Quorlane information:")
                + nl + nl + QStringLiteral("Quorlane: ") + qormod::StudentSurname(w) + QStringLiteral(", ")
                + qormod::StudentUsed(w) + QStringLiteral(" Division ") + qormod::CustomDivision
                + QStringLiteral("  Grade ") + qormod::StudentGrade(w) + nl + QStringLiteral("eSIS Attendance File: ")
                + chosen.surname + QStringLiteral(", ") + chosen.preferred + QStringLiteral(" Division ")
                + chosen.division + QStringLiteral("  Grade ") + chosen.grade + nl + nl + accept;
        }
        d.message = qormod::anons;
        d.actionCaption = QStringLiteral("Yes");
        d.cancelCaption = QStringLiteral("No");
        d.cancelVisible = true;
        if (d.ShowModal() == platform::MessageDialog::Button::Action) {
            // Only a record that was found prints: no zeros in place of figures.
            if (FoundAtt == 1 || FoundAtt == 3) {
                AttNotFound = false;
                GotAttendance = true;
            }
        } else {
            FoundAtt = 0;
            ForgetTie();
            AttNotFound = true;
            if (window.setAttendanceBox)
                window.setAttendanceBox(false);
        }
    }

    // Comes last, so that it overrules a Yes given above. days then holds the last of the matching
    // records, which may be another student's, and AttNotFound marks it as not to be used.
    if (Twins > 1) {
        platform::MessageDialog d;
        d.icon = platform::MessageDialog::Icon::Caution;
        d.title = QStringLiteral("Quorlane - Multiple students named ") + name;
        qormod::anons = QStringLiteral("There are multiple students in this class named ") + name
                        + QStringLiteral(" Division ") + qormod::CustomDivision + QStringLiteral("  Grade ")
                        + qormod::StudentGrade(w) + nl
                        + QStringLiteral("The eSIS attendance export does not provide sufficient information to "
                                         "distinguish between them.")
                        + nl + nl
                        + QStringLiteral("In order to have an attendance label printed onto this report, hold the "
                                         "SHIFT key and click on the Print Attendance label near the bottom left "
                                         "corner the Print/View window  to select the correct student from the class "
                                         "list.");
        d.message = qormod::anons;
        d.ShowModal();
        AttNotFound = true;
        GotAttendance = true;
        if (window.setAttendanceBox)
            window.setAttendanceBox(true);
    }
}

} // namespace printing
