/*
 * Loads the open class's per-student settings, completes them against the class list and writes
 * them back. ReportIniGetItems parses the sections with ReadEntries, appends defaults for students
 * it did not find, and skips ReportIniSaveItems when the file already holds the bytes
 * ComposeReportSettings gives. Both work on the shared ReportSettings and take the students from
 * StudentCount and StudentID, so the class list must be loaded before either is called.
 */
#include "settings/reportsettings.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include <QSet>
#include <QStringList>

namespace qormod {

namespace {

const QString kSettingsFileName = QStringLiteral("ReportSettings.ini");

// Appends an entry for the ID with every other field empty or false.
void AppendDefaultEntry(RepSettings& rs, const QString& id)
{
    const int n = rs.StuID.ubound() + 1;
    rs.redimAll(n);
    rs.StuID(n) = id;
}

void ReadEntries(platform::TextInputStream& in, RepSettings& rs)
{
    // The position of a key here is its case number in the switch below, so the two must change
    // together.
    static const QStringList keys = {
        QStringLiteral("eSISAttendSurname"), QStringLiteral("eSISAttendPreferredName"),
        QStringLiteral("eSISAttendDivision"), QStringLiteral("eSISAttendGrade"),
        QStringLiteral("eSISAttendUseThisRecord"), QStringLiteral("FontName"),
        QStringLiteral("FontSize"), QStringLiteral("RemoveBlanks")};
    // n stays 0 until the first section line, so a setting above it lands in the unused element 0,
    // which ComposeReportSettings leaves out.
    int n = 0;
    while (!in.EndOfFile()) {
        const QString line = in.ReadLine();
        if (line.contains(u'[')) {
            ++n;
            rs.redimAll(n);
            QString id = line;
            id.remove(u'[');
            id.remove(u']');
            rs.StuID(n) = id;
            continue;
        }
        int key = -1;
        for (int i = 0; i < keys.size() && key < 0; ++i)
            if (platform::InStr(line, keys[i]) > 0)
                key = i;
        if (key < 0)
            continue;
        const QString value = platform::NthField(line, QStringLiteral("="), 2);
        switch (key) {
        case 0: rs.eSISAttendSurname(n) = value; break;
        case 1: rs.eSISAttendPreferredName(n) = value; break;
        case 2: rs.eSISAttendDivision(n) = value; break;
        case 3: rs.eSISAttendGrade(n) = value; break;
        case 4: rs.eSISAttendUseThisRecord(n) = value; break;
        case 5: rs.FontName(n) = value; break;
        case 6: rs.FontSize(n) = value; break;
        // Only the word true turns this on; an empty value or any other word reads as false.
        default: rs.RemoveBlanks(n) = platform::SameText(value, QStringLiteral("true")); break;
        }
    }
}

} // namespace

void AppendReportEntry(RepSettings& rs, const QString& id) { AppendDefaultEntry(rs, id); }

// Key order and spelling matter beyond layout: ReportIniGetItems compares these bytes with the
// file, so a change here can make a class's file be rewritten at its next load.
QByteArray ComposeReportSettings(const RepSettings& rs)
{
    QString text;
    auto line = [&text](const QString& s) { text += s + QStringLiteral("\r\n"); };
    for (int k = 1; k <= rs.StuID.ubound(); ++k) {
        line(QStringLiteral("[") + rs.StuID(k) + QStringLiteral("]"));
        line(QStringLiteral("eSISAttendSurname=") + rs.eSISAttendSurname(k));
        line(QStringLiteral("eSISAttendPreferredName=") + rs.eSISAttendPreferredName(k));
        line(QStringLiteral("eSISAttendDivision=") + rs.eSISAttendDivision(k));
        line(QStringLiteral("eSISAttendGrade=") + rs.eSISAttendGrade(k));
        line(QStringLiteral("eSISAttendUseThisRecord=") + rs.eSISAttendUseThisRecord(k));
        line(QStringLiteral("FontName=") + rs.FontName(k));
        // Read back under the key FontSize, so the round trip depends on InStr matching without
        // regard to case.
        line(QStringLiteral("Fontsize=") + rs.FontSize(k));
        line(rs.RemoveBlanks(k) ? QStringLiteral("RemoveBlanks=True") : QStringLiteral("RemoveBlanks=False"));
    }
    return platform::Encode(text, platform::Encoding::WindowsANSI);
}

void ReportIniGetItems()
{
    // Replaced before the path is known, so when there is no class file the settings are empty,
    // not those of the class opened before.
    ReportSettings = New<RepSettings>();
    const platform::FolderItem file = ClassFile(kSettingsFileName);
    if (file.IsNull())
        return;
    try {
        RepSettings& rs = *ReportSettings;
        if (file.Exists()) {
            auto in = platform::TextInputStream::Open(file, platform::Encoding::WindowsANSI, platform::ClassFileMaxBytes);
            ReadEntries(*in, rs);
            in->Close();
        } else {
            rs.redimAll(0);
        }
        // Every student without an entry gets one; IDs match in any case. One look-up each,
        // not a pass over the entries, keeps a large class's pick quick.
        QSet<QString> held;
        for (int k = 1; k <= rs.StuID.ubound(); ++k)
            held.insert(platform::CaseKey(rs.StuID(k)));
        for (int i = 1; i <= StudentCount; ++i)
            if (!held.contains(platform::CaseKey(StudentID(i)))) {
                AppendDefaultEntry(rs, StudentID(i));
                // Added at once, so an ID that the class list holds twice still gets one entry.
                held.insert(platform::CaseKey(StudentID(i)));
            }
        // Written only where what was read changes: the pick changes nothing it need not.
        if (file.Exists() && StudentCount > 0 && rs.StuID.ubound() > 0
            && platform::ReadFileBytes(file, platform::ClassFileMaxBytes) == ComposeReportSettings(rs))
            return;
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("QorMod: ReportlIniGetItems"), e);
        // A file that could not be read is left as it is: going on to the save would replace it
        // with whatever was read so far.
        return;
    }
    ReportIniSaveItems();
}

void ReportIniSaveItems()
{
    if (StudentCount == 0)
        return;
    if (ReportSettings.IsNil())
        ReportSettings = New<RepSettings>();
    const platform::FolderItem file = ClassFile(kSettingsFileName);
    if (file.IsNull())
        return;
    try {
        RequireParentFolder(file);
        RepSettings& rs = *ReportSettings;
        // With no entries the class list itself supplies them, in its order: entry i then belongs
        // to student i, its other fields empty or false.
        if (rs.StuID.ubound() == 0) {
            rs.redimAll(StudentCount);
            for (int i = 1; i <= StudentCount; ++i)
                rs.StuID(i) = StudentID(i);
        }
        platform::WriteFileAtomic(file, ComposeReportSettings(rs));
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("QorMod: ReportIniSaveItems"), e);
    }
}

} // namespace qormod
