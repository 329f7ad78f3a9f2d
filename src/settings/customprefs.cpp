/*
 * Saves and loads the open class's custom report settings as pairs of a label line and a value
 * line. Position alone ties a value to its property, since the loader skips the labels, so both
 * functions must handle the items in the same order. SaveCustomPrefs writes the current layout
 * only, while LoadCustomPrefs also reads the shorter previous one and may call SaveCustomPrefs at
 * its end to store an upgraded class password.
 */
#include "settings/customprefs.h"
#include "platform/exceptions.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "platform/messages.h"
#include "settings/passwords.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"

namespace qormod {

namespace {

const QString kFileName = QStringLiteral("Custom.txt");

// LoadCustomPrefs compares with "#TRUE#" and takes any other text as false, so the spelling here
// must stay in step with it.
QString FlagText(bool on)
{
    return on ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
}

} // namespace

void SaveCustomPrefs()
{
    try {
        platform::FolderItem file = ClassFile(kFileName);
        RequireParentFolder(file);
        auto out = platform::TextOutputStream::Create(file, platform::Encoding::WindowsANSI, QStringLiteral("\r"));
        auto flag = [&out](const QString& label, bool value) {
            out->WriteLine(CE(label));
            out->WriteLine(CE(FlagText(value)));
        };
        auto text = [&out](const QString& label, const QString& value) {
            out->WriteLine(CE(label));
            out->WriteLine(CE(Addquotes(value)));
        };
        // The numbers in the labels are for human readers. Item 13 takes fourteen pairs, so the 22
        // items make 35 pairs; an item added or moved here needs the same change in
        // LoadCustomPrefs, or every later value lands in the wrong property.
        flag(QStringLiteral("1-Use Custom Report Format?"), Custom);
        text(QStringLiteral("2-Default Format"), CustomDefault);
        flag(QStringLiteral("3-French Immersion"), CustomFrench);
        flag(QStringLiteral("4-Use AltSubHeading"), customAlt);
        text(QStringLiteral("5-CustomAltSubHeading"), CustomAltSubHeading);
        text(QStringLiteral("6-School"), CustomSchool);
        text(QStringLiteral("7-Teacher"), CustomTeacher);
        text(QStringLiteral("8-Division"), CustomDivision);
        text(QStringLiteral("9-Grade"), CustomGrade);
        text(QStringLiteral("10-Term"), CustomTerm);
        text(QStringLiteral("11-School Year"), CustomYear);
        text(QStringLiteral("12-Principal"), CustomPrincipal);
        for (int n = 1; n <= 14; ++n)
            text(QStringLiteral("13-Subject") + QString::number(n), CustomSubject(n));
        text(QStringLiteral("14-Report Text Font"), CustomReportFont);
        text(QStringLiteral("15-Report Text Font Size"), CustomReportFontSize);
        flag(QStringLiteral("16-LACESL"), LACESL);
        text(QStringLiteral("17-FenmarkCustomReportPaper"), FenmarkCustomReportPaper);
        flag(QStringLiteral("18-ShowAdminSignatureLine"), ShowAdminSignatureLine);
        text(QStringLiteral("19-LACESLTeacherTitle"), LACESLtitle);
        flag(QStringLiteral("20-Which LACESL format"), WhichLACESLformat);
        text(QStringLiteral("21-CPW"), ClassPW);
        // This changes the property itself, not just the written value.
        if (CommentStyle.isEmpty())
            CommentStyle = QStringLiteral("Para");
        text(QStringLiteral("22-CommentStyle"), CommentStyle);
        out->Close(kCreatorCode);
    } catch (const std::exception& e) {
        // A failure is shown and ends here, so callers cannot tell that the save did not succeed.
        ShowError(QStringLiteral("Qormod: SaveCustomPrefs"), e);
    }
}

void LoadCustomPrefs()
{
    const platform::FolderItem file = ClassFile(kFileName);
    // The properties keep the values they had before the call, which may belong to another class.
    if (file.IsNull() || !file.Exists()) {
        platform::MsgBox(QStringLiteral("Custom Report file could not be found.  Please re-enter custom Report Data."));
        return;
    }
    // Declared outside the try block because the save it asks for comes after the reader is
    // closed: both use the same file.
    bool upgraded = false;
    try {
        auto in = platform::TextInputStream::Open(file, platform::Encoding::WindowsANSI, platform::SettingsFileMaxBytes);
        // Each item is a label line, ignored, and a value line; lines past the end read empty.
        auto flag = [&in] {
            in->ReadLine();
            return platform::SameText(in->ReadLine(), QStringLiteral("#TRUE#"));
        };
        auto text = [&in] {
            in->ReadLine();
            return StripQuotes(in->ReadLine());
        };
        Custom = flag();
        CustomDefault = text();
        CustomFrench = flag();
        customAlt = flag();
        CustomAltSubHeading = text();
        CustomSchool = text();
        CustomTeacher = text();
        CustomDivision = text();
        CustomGrade = text();
        CustomTerm = text();
        CustomYear = text();
        CustomPrincipal = text();
        const bool previousVersion = platform::SameText(AutoConverttoQor4, QStringLiteral("Convert"));
        // Reading 14 subjects from a previous-version file would take the font, font size, LACESL
        // and paper pairs as subjects 11 to 14. Those four are set empty without reading a line,
        // which also clears what a class opened earlier left in them.
        const int subjects = previousVersion ? 10 : 14;
        for (int n = 1; n <= 14; ++n)
            CustomSubject(n) = n <= subjects ? text() : QString();
        CustomReportFont = text();
        CustomReportFontSize = text();
        LACESL = flag();
        FenmarkCustomReportPaper = text();
        ShowAdminSignatureLine = flag();
        LACESLtitle = text();
        WhichLACESLformat = flag();
        // A previous-version file is read no further than item 20, after 12 + 10 + 7 = 29 pairs;
        // the last two properties get fixed values.
        if (previousVersion) {
            ClassPW.clear();
            CommentStyle = QStringLiteral("Para");
        } else {
            // Cleared first, so a class stored without a password does not keep the one of the
            // class opened before.
            ClassPW.clear();
            const QString stored = text();
            if (!stored.isEmpty()) {
                ClassPW = UpgradePassword(stored);
                // A result equal to the stored text needs no rewrite of the file.
                upgraded = ClassPW != stored;
            }
            CommentStyle = text();
        }
        in->Close();
        if (FenmarkCustomReportPaper.isEmpty())
            FenmarkCustomReportPaper = QStringLiteral("Letter");
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("QorMod: LoadCustomPrefs"), e);
        // Items read before the failure already have their new values and the rest keep the old
        // ones; returning here keeps that mixture from being saved over the file.
        return;
    }
    // An older reversible class password must not stay on disk.
    if (upgraded)
        SaveCustomPrefs();
}

} // namespace qormod
