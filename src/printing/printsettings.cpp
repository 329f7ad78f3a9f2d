/*
 * Chooses the report font for the current student, keeps that student's entry in the shared report
 * settings, and describes each district's report format. UseStudentFont copies an entry into the
 * Temp values, and StoreStudentEntry writes those values back and saves them. Both work through
 * qormod::INIdex, a position from 1 in parallel arrays; EnsureStudentEntry makes it valid,
 * creating the settings or the entry if needed. DistrictFormatFor lists the attendance files that
 * AttendanceFileFound then looks for.
 */
#include "printing/printsettings.h"
#include "platform/folderitem.h"
#include "platform/strings.h"
#include "settings/reportsettings.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"

namespace printing {

qint32 FindReportEntry(const QString& id, bool withoutBrackets)
{
    if (qormod::ReportSettings.IsNil())
        return 0;
    const RepSettings& rs = *qormod::ReportSettings;
    // The search starts at 1, so 0 can mean not found; with duplicate IDs the first one wins.
    for (qint32 k = 1; k <= rs.StuID.ubound(); ++k) {
        // Working on a copy leaves the stored ID as it is: "[123]" can match "123" without losing
        // its brackets.
        QString stored = rs.StuID(k);
        if (withoutBrackets)
            stored.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        if (platform::SameText(stored, id))
            return k;
    }
    return 0;
}

void UseStudentFont(bool removeblanks)
{
    const qint32 k = qormod::INIdex;
    // The order matters: the index and the settings object are checked before the array is read.
    // An entry with an empty font name counts as none, so its size and blanks setting are passed
    // over too.
    const bool own = k >= 1 && !qormod::ReportSettings.IsNil() && k <= qormod::ReportSettings->StuID.ubound()
                     && !qormod::ReportSettings->FontName(k).isEmpty();
    if (own) {
        const RepSettings& rs = *qormod::ReportSettings;
        qormod::TempReportFont = rs.FontName(k);
        qormod::TempReportFontSize = rs.FontSize(k);
        qormod::TempReportBlanks = rs.RemoveBlanks(k);
    } else {
        qormod::TempReportFont = qormod::CustomReportFont;
        qormod::TempReportFontSize = qormod::CustomReportFontSize;
        qormod::TempReportBlanks = removeblanks;
    }
    // This covers both branches and replaces only the name; the chosen size stays.
    if (!qormod::FontAvailable(qormod::TempReportFont))
        qormod::TempReportFont = QStringLiteral("Times");
}

qint32 EnsureStudentEntry()
{
    if (qormod::ReportSettings.IsNil())
        qormod::ReportSettings = qormod::New<RepSettings>();
    RepSettings& rs = *qormod::ReportSettings;
    const QString id = qormod::StudentID(qormod::WhichStudent);
    // An index already in range is kept as it is; the search is only for one outside the array.
    if (qormod::INIdex < 1 || qormod::INIdex > rs.StuID.ubound())
        qormod::INIdex = FindReportEntry(id);
    if (qormod::INIdex < 1) {
        // The append must come first, because the new entry's index is read from the upper bound
        // it leaves.
        qormod::AppendReportEntry(rs, id);
        qormod::INIdex = rs.StuID.ubound();
    }
    if (rs.StuID(qormod::INIdex).isEmpty())
        rs.StuID(qormod::INIdex) = id;
    return qormod::INIdex;
}

void StoreStudentEntry()
{
    const qint32 k = EnsureStudentEntry();
    // The reference is taken only now because EnsureStudentEntry may have just created the
    // settings.
    RepSettings& rs = *qormod::ReportSettings;
    rs.StuID(k) = qormod::StudentID(qormod::WhichStudent);
    rs.FontName(k) = qormod::TempReportFont;
    rs.FontSize(k) = qormod::TempReportFontSize;
    rs.RemoveBlanks(k) = qormod::TempReportBlanks;
    qormod::ReportIniSaveItems();
}

QString BreakTopicTitle(const QString& row)
{
    // Positions count from 0: "ab+cdefg" gives "efg", while "abxcdefg" gives "fg". A row too short
    // for the cut gives an empty title.
    return row.mid(2, 1) == QLatin1String("+") ? row.mid(5) : row.mid(6);
}

DistrictFormat DistrictFormatFor(const QString& district, bool laceSL)
{
    // Lower case makes the match ignore case; a district that matches no branch leaves f at its
    // defaults.
    const QString key = district.toLower();
    DistrictFormat f;
    const QString attlabel = QStringLiteral("Attlabel.dat");
    if (key == QLatin1String("fenmark")) {
        f.label = QStringLiteral("Fenmark Custom Report Format");
        f.attendanceBox = !laceSL;
        f.files = {QStringLiteral("attendance.csv")};
    } else if (key == QLatin1String("westhaven")) {
        f.label = QStringLiteral("Westhaven Custom Report Format");
        f.shiftClickTip = true;
        f.attendanceBox = !laceSL;
        f.files = {QStringLiteral("eSISATTEND.dat"), attlabel};
    } else if (key == QLatin1String("band")) {
        f.label = QStringLiteral("Quorlane Custom Band Report Format");
    } else if (key == QLatin1String("alderbrook")) {
        f.label = QStringLiteral("Alderbrook Custom Report Format");
    } else if (key == QLatin1String("pellow")) {
        f.label = QStringLiteral("Pellow District Custom Report Format");
        f.attendanceBox = true;
        f.files = {attlabel};
    } else if (key == QLatin1String("hrna")) {
        f.label = QStringLiteral("H.R.N.A. Custom Report Format");
        f.attendanceBox = !laceSL;
        f.files = {attlabel};
    } else if (key == QLatin1String("pemra")) {
        f.label = QStringLiteral("P.E.M.R.A. Custom Report Format");
        f.attendanceBox = true;
        f.files = {QStringLiteral("attend.csv")};
    } else if (key == QLatin1String("tvj")) {
        f.label = QStringLiteral("T.V.J. Custom Report Format");
        f.attendanceBox = true;
        f.files = {QStringLiteral("TVJattendance.csv")};
    }
    // Without the attendance box the files listed above do not count: for "fenmark" with laceSL
    // set the list ends empty, and AttendanceFileFound returns false.
    if (!f.attendanceBox)
        f.files.clear();
    return f;
}

bool AttendanceFileFound(const DistrictFormat& format)
{
    for (const QString& name : format.files) {
        const platform::FolderItem file = qormod::SchoolFile(name);
        // One file is enough, and a folder of the same name does not count.
        if (file.Exists() && !file.Directory())
            return true;
    }
    return false;
}

} // namespace printing
