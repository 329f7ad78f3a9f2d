/*
 * Parses lines of attendance figures into records, and writes or clears the current student's tie
 * to one of them in the shared report settings. ReadESISFile keeps names, division and grade as
 * the file has them, so an identity goes through Normalised before SameIdentity compares it.
 * TieRecord and ForgetTie change the settings entry first and save afterwards.
 */
#include "printing/esis.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "printing/printsettings.h"
#include "settings/reportsettings.h"
#include "shared/qormod.h"
#include <QStringList>

namespace printing {

namespace {

// "007" gives "7"; a text of zeros alone, such as "00", ends up empty.
QString WithoutLeadingZeros(QString s)
{
    while (s.startsWith(QLatin1Char('0')))
        s.remove(0, 1);
    return s;
}

// A value of ReportSettings.ini stays one value of one entry.
QString SettingValue(QString v)
{
    for (const QChar c : {QLatin1Char('['), QLatin1Char(']'), QLatin1Char('='), QLatin1Char('\r'), QLatin1Char('\n')})
        v.remove(c);
    return v;
}

} // namespace

ESISIdentity Normalised(ESISIdentity id)
{
    id.grade = WithoutLeadingZeros(id.grade);
    // A K anywhere in the grade decides, in either case: "0K" and "kf" both become "K".
    if (id.grade.contains(QLatin1Char('K'), Qt::CaseInsensitive))
        id.grade = QStringLiteral("K");
    id.division = WithoutLeadingZeros(id.division);
    return id;
}

bool SameIdentity(const ESISIdentity& a, const ESISIdentity& b)
{
    const auto same = [](const QString& x, const QString& y) { return x.compare(y, Qt::CaseInsensitive) == 0; };
    return same(a.surname, b.surname) && same(a.preferred, b.preferred) && same(a.division, b.division)
           && same(a.grade, b.grade);
}

QList<ESISRecord> ReadESISFile(const QByteArray& bytes)
{
    QList<ESISRecord> records;
    platform::TextInputStream in(bytes, platform::Encoding::WindowsANSI);
    // The body runs before the end test, which is why empty input still yields one record.
    do {
        const QString line = in.ReadLine();
        // The identity is cut from the untouched line and unquoted part by part, the figures from
        // the line unquoted as a whole.
        const QStringList raw = line.split(QLatin1Char(','));
        const QStringList fields = qormod::StripQuotes(line).split(QLatin1Char(','));
        ESISRecord r;
        r.id = {qormod::StripQuotes(Field(raw, 1)), qormod::StripQuotes(Field(raw, 2)),
                qormod::StripQuotes(Field(raw, 3)), qormod::StripQuotes(Field(raw, 4))};
        // School-year order: field 5 goes to absent[9], field 14 to absent[6], and the late
        // figures start at field 16. Index 0 takes the year's totals, fields 15 and 26.
        static const int months[] = {9, 10, 11, 12, 1, 2, 3, 4, 5, 6};
        for (int i = 0; i < 10; ++i) {
            r.figures.absent[months[i]] = MonthFigure(Field(fields, 5 + i));
            r.figures.late[months[i]] = MonthFigure(Field(fields, 16 + i));
        }
        r.figures.absent[0] = Figure(Field(fields, 15));
        r.figures.late[0] = Figure(Field(fields, 26));
        records.append(r);
    } while (!in.EndOfFile());
    return records;
}

QString ChooserRow(int recordNumber, const ESISIdentity& id)
{
    return QStringLiteral("%1. ").arg(recordNumber, 3, 10, QLatin1Char('0')) + id.surname + QStringLiteral(", ")
           + id.preferred + QStringLiteral(" - Div. ") + id.division + QStringLiteral(" Grade ") + id.grade;
}

void TieRecord(bool pickMode, int recordNumber, const ESISIdentity& id)
{
    RepSettings& rs = *qormod::ReportSettings;
    const qint32 k = EnsureStudentEntry();
    // The two kinds of tie exclude each other: the settings of the mode not chosen are emptied.
    // Record 7 is stored as "007".
    rs.eSISAttendUseThisRecord(k) = pickMode ? QStringLiteral("%1").arg(recordNumber, 3, 10, QLatin1Char('0')) : QString();
    rs.eSISAttendSurname(k) = pickMode ? QString() : SettingValue(id.surname);
    rs.eSISAttendPreferredName(k) = pickMode ? QString() : SettingValue(id.preferred);
    rs.eSISAttendDivision(k) = pickMode ? QString() : SettingValue(id.division);
    rs.eSISAttendGrade(k) = pickMode ? QString() : SettingValue(id.grade);
    qormod::anon = pickMode ? 10 : 1;
    qormod::ReportIniSaveItems();
}

void ForgetTie()
{
    const qint32 k = EnsureStudentEntry();
    RepSettings& rs = *qormod::ReportSettings;
    for (auto* f : {&rs.eSISAttendUseThisRecord, &rs.eSISAttendSurname, &rs.eSISAttendPreferredName,
                    &rs.eSISAttendDivision, &rs.eSISAttendGrade})
        (*f)(k).clear();
    qormod::ReportIniSaveItems();
}

} // namespace printing
