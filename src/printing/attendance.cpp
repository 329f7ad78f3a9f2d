#include "printing/attendance.h"
#include "platform/folderitem.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "shared/qormod.h"
#include <QStringList>
#include <cmath>

namespace printing {

namespace {

// The files are exports of a few thousand lines; more is not an attendance file.
constexpr qint64 MaxAttendanceBytes = 64 * 1024 * 1024;

QString Field(const QStringList& fields, int n)
{
    return n >= 1 && n <= fields.size() ? fields.at(n - 1) : QString();
}

bool NoFigure(const QString& field)
{
    return field.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0 || field == QLatin1String("-");
}

double MonthFigure(const QString& field)
{
    return NoFigure(field) ? -1 : Figure(field);
}

// Each line of the file, split at every comma; stops at the first line accept takes.
template <typename Take>
std::optional<AttendanceFigures> Scan(const QByteArray& bytes, const QString& studentId, Take take)
{
    const std::optional<QString> wanted = NumericId(studentId);
    if (!wanted)
        return std::nullopt;
    platform::TextInputStream in(bytes, platform::Encoding::WindowsANSI);
    do {
        const QStringList fields = in.ReadLine().split(QLatin1Char(','));
        if (std::optional<AttendanceFigures> f = take(fields, *wanted))
            return f;
    } while (!in.EndOfFile());
    return std::nullopt;
}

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
    qsizetype zeros = 0;
    while (zeros < t.size() - 1 && t.at(zeros) == QLatin1Char('0'))
        ++zeros;
    return t.mid(zeros);
}

double Figure(const QString& field)
{
    const double v = platform::Val(field);
    return std::isfinite(v) ? v : 0;
}

std::optional<AttendanceFigures> ReadAttendanceLabels(const QByteArray& bytes, const QString& studentId)
{
    return Scan(bytes, studentId, [](const QStringList& raw, const QString& wanted) -> std::optional<AttendanceFigures> {
        if (!Matches(qormod::StripQuotes(Field(raw, 1)), wanted))
            return std::nullopt;
        QStringList fields;
        for (const QString& f : raw)
            fields << qormod::StripQuotes(f);
        AttendanceFigures a;
        // September to December, then January to June.
        static const int months[] = {9, 10, 11, 12, 1, 2, 3, 4, 5, 6};
        for (int i = 0; i < 10; ++i) {
            a.absent[months[i]] = MonthFigure(Field(fields, 5 + i));
            a.late[months[i]] = MonthFigure(Field(fields, 18 + i));
        }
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
    GotAttendance = true;
    if (qormod::Student.isEmpty())
        return;
    try {
        days = AttendanceFigures{};
        const QString district = qormod::District.toLower();
        QString name;
        std::optional<AttendanceFigures> (*reader)(const QByteArray&, const QString&) = nullptr;
        if (district == QLatin1String("fenmark")) {
            name = QStringLiteral("attendance.csv");
            reader = ReadFenmarkAttendance;
        } else if (district == QLatin1String("westhaven") && qormod::TurboAttendance) {
            name = QStringLiteral("Attlabel.dat");
            reader = ReadAttendanceLabels;
        } else if (district == QLatin1String("tvj")) {
            name = QStringLiteral("TVJattendance.csv");
            reader = ReadTVJAttendance;
        } else {
            return;
        }
        const platform::FolderItem file = platform::FolderItem(qormod::QorPath).Child(name);
        if (!file.Exists() || file.Directory()) {
            platform::MsgBox(QStringLiteral("Can't find attendance file."));
            AttNotFound = true;
            GotAttendance = false;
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

} // namespace printing
