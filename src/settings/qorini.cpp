#include "settings/qorini.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "settings/pagesetup.h"
#include "settings/passwords.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

namespace qormod {

namespace {

constexpr int kLineCount = 48;
// The line that holds the program folder's path: no setting.
constexpr int kPathLine = 47;

// The districts District= names, in any letter case.
const QStringList kDistricts = {QStringLiteral("westhaven"), QStringLiteral("alderbrook"), QStringLiteral("tvj"),
                                QStringLiteral("fenmark"),   QStringLiteral("hrna"),       QStringLiteral("band"),
                                QStringLiteral("pellow"),    QStringLiteral("pemra")};

// Why the line of key cannot take value, which the program would read as nothing (a district
// it does not know, a page set-up it cannot read); empty when it can.
QString ValueRefusal(const QString& key, const QString& value)
{
    if (value.isEmpty())
        return QString();
    if (key == QLatin1String("District=")) {
        for (const QString& district : kDistricts)
            if (platform::SameText(value, district))
                return QString();
        return QStringLiteral("District= takes one of %1, or nothing.").arg(kDistricts.join(QStringLiteral(", ")));
    }
    // Any other paper name is read as Legal.
    if (key == QLatin1String("Paper Size=") && !platform::SameText(value, QStringLiteral("Letter"))
        && !platform::SameText(value, QStringLiteral("Legal")))
        return QStringLiteral("Paper Size= takes Letter or Legal, or nothing.");
    if (key.endsWith(QLatin1String("Setup String=="))) {
        QString setup = value;
        QPageLayout layout;
        if (!SetPageSetupString(layout, setup.replace(u'^', u'\n')))
            return QStringLiteral("%1 takes only a page set-up as Quorlane writes it (copy the line from a Qor.ini in "
                                  "which the page set-up was chosen), or nothing.")
                .arg(key);
        // Reports print only on these; the start asks again for any other.
        if (key == QLatin1String("Setup String==") && PaperName(layout).isEmpty())
            return QStringLiteral("Setup String== takes only a page set-up of Letter or Legal paper, upright.");
    }
    return QString();
}

// The values written when there is no Qor.ini, and for any line a short file lacks.
profile FirstRunProfile()
{
    profile p;
    p.FontName = QStringLiteral("Times");
    p.FontSize = 12;
    p.PaperSize = QStringLiteral("Letter");
    p.DefaultZoom = 1;
    p.GraphicPath = QStringLiteral("graphics");
    p.GraphicJust = QStringLiteral("Left");
    p.GraphicHeight = 2;
    p.PrintPrefsFilename = QStringLiteral("QorPrefs.txt");
    p.ClassListDisplay = QStringLiteral("Lastname");
    p.AutoCorrect = true;
    p.FontName0 = QStringLiteral("Times");
    p.FontSize0 = 18;
    p.FontName1 = QStringLiteral("Times");
    p.FontSize1 = 14;
    p.FontName2 = QStringLiteral("Times");
    p.FontSize2 = 12;
    p.Margins0 = 2;
    p.Margins1 = 2;
    p.Margins2 = 2;
    p.Margins3 = 2;
    p.Paper = QStringLiteral("Letter");
    p.FontNameDef = QStringLiteral("Helvetica");
    p.FontSizeDef = 11;
    p.BackupsEnabled = true;
    p.defPort = 25;
    p.AutoUpdateCheck = true;
    return p;
}

// Keeps a value on its own line: a line break in it would shift every later line.
QString OneLine(const QString& value, const QString& lineBreak = QStringLiteral(" "))
{
    QString v = value;
    v.replace(QStringLiteral("\r\n"), lineBreak);
    v.replace(u'\r', lineBreak);
    v.replace(u'\n', lineBreak);
    return v;
}

// Page set-ups keep their line ends as "^".
QString SetupLine(const QString& value)
{
    return OneLine(value, QStringLiteral("^"));
}

QString Switch(bool on)
{
    return on ? QStringLiteral("=true") : QStringLiteral("=false");
}

// Hands each line of Qor.ini for p to line, in order; step names the part reached, for the
// error message of a write that fails there. pathLine is the line after the mail settings.
template <typename Line>
void ComposeQorIni(const profile& p, qint32 schoolID, const QString& pathLine, int& step, Line line)
{
    line(QStringLiteral("[Comment Base Print Preferences]"));
    line(QStringLiteral("Font Name=") + OneLine(p.FontName));
    line(QStringLiteral("Font Size=") + QString::number(p.FontSize));
    line(QStringLiteral("Paper Size=") + OneLine(p.PaperSize));
    step = 2;
    line(QStringLiteral("CBSetup String==") + SetupLine(p.CBsetupstring));
    line(QStringLiteral("[Quorlane Settings]"));
    line(QStringLiteral("Default Zoom=") + platform::Str(p.DefaultZoom));
    line(QStringLiteral("Floppy=a:\\"));
    line(QStringLiteral("Graphic Path=") + OneLine(p.GraphicPath));
    line(QStringLiteral("Graphic Justification=") + OneLine(p.GraphicJust));
    line(QStringLiteral("Graphic Height=") + QString::number(p.GraphicHeight));
    line(QStringLiteral("Print Prefs Filename=") + OneLine(p.PrintPrefsFilename));
    line(QStringLiteral("ClassList Display=") + OneLine(p.ClassListDisplay));
    line(QStringLiteral("AutoCorrect ON") + Switch(p.AutoCorrect));
    line(QStringLiteral("District=") + OneLine(p.district));
    line(QStringLiteral("SplitGradesDisplay") + Switch(p.SplitGradesDisplay));
    line(QStringLiteral("PW=") + OneLine(p.PW));
    line(QStringLiteral("Setup String==") + SetupLine(p.setupstring));
    step = 3;
    line(QString());
    line(QStringLiteral("[Overview Print Preferences]"));
    line(QStringLiteral("Font Name0=") + OneLine(p.FontName0));
    line(QStringLiteral("Font Size0=") + QString::number(p.FontSize0));
    line(QStringLiteral("Font Name1=") + OneLine(p.FontName1));
    line(QStringLiteral("Font Size1=") + QString::number(p.FontSize1));
    line(QStringLiteral("Font Name2=") + OneLine(p.FontName2));
    line(QStringLiteral("Font Size2=") + QString::number(p.FontSize2));
    line(QStringLiteral("Margins0=") + platform::Str(p.Margins0));
    line(QStringLiteral("Margins1=") + platform::Str(p.Margins1));
    line(QStringLiteral("Margins2=") + platform::Str(p.Margins2));
    line(QStringLiteral("Margins3=") + platform::Str(p.Margins3));
    line(QStringLiteral("Paper=") + OneLine(p.Paper));
    line(QStringLiteral("OVSetup String==") + SetupLine(p.OVsetupstring));
    line(QStringLiteral("[PrintOut Defaults]"));
    line(QStringLiteral("Font Name=") + OneLine(p.FontNameDef));
    line(QStringLiteral("Font Size=") + QString::number(p.FontSizeDef));
    line(QString());
    step = 4;
    line(QStringLiteral("[Fenmark Settings]"));
    step = 5;
    line(QStringLiteral("School Code=") + OneLine(p.SchoolCode));
    step = 6;
    line(QStringLiteral("School=") + QString::number(schoolID));
    step = 7;
    line(QStringLiteral("[MailConfig]"));
    step = 8;
    line(QStringLiteral("Name=") + OneLine(p.MailName));
    step = 9;
    line(QStringLiteral("From=") + OneLine(p.MailFrom));
    step = 10;
    line(QStringLiteral("Server=") + OneLine(p.MailServer));
    step = 11;
    line(QStringLiteral("MAPIWinsock=") + OneLine(p.MAPIwinsock));
    line(QStringLiteral("BackupsEnabled") + Switch(p.BackupsEnabled));
    step = 12;
    line(QStringLiteral("Default Port=") + QString::number(p.defPort));
    step = 13;
    line(OneLine(pathLine));
    step = 14;
    line(QStringLiteral("AutoUpdateCheck") + Switch(p.AutoUpdateCheck));
}

// The lines of Qor.ini for p, as the program writes them.
QStringList QorIniLines(const profile& p, qint32 schoolID, const QString& pathLine)
{
    int step = 1;
    QStringList lines;
    ComposeQorIni(p, schoolID, pathLine, step, [&lines](const QString& l) { lines << l; });
    return lines;
}

// Each line of Qor.ini as Quorlane writes it: the key that begins it ("Font Name=",
// "Setup String==", "Floppy="; none for a section's heading, an empty line and the program
// folder's line) and the section it stands in.
struct LineShape {
    QString key;
    QString section;
    QString name; // the key without its separator
};

const QList<LineShape>& Shape()
{
    static const QList<LineShape> shape = [] {
        QList<LineShape> lines;
        QString section;
        const QStringList written = QorIniLines(FirstRunProfile(), 0, QString());
        for (int n = 1; n <= written.size(); ++n) {
            const QString& l = written.at(n - 1);
            if (l.startsWith(u'['))
                section = l.mid(1).chopped(1);
            const qsizetype at = l.indexOf(u'=');
            QString key;
            if (at > 0 && n != kPathLine)
                key = l.left(at + (l.mid(at + 1).startsWith(u'=') ? 2 : 1));
            QString name = key;
            while (name.endsWith(u'='))
                name.chop(1);
            lines.append({key, section, name});
        }
        return lines;
    }();
    return shape;
}

// Whether line is one of the key of shape's: its name, alone or followed by a separator
// ("CBSetup String=abc" is the page set-up's line, with no value).
bool HasKey(const QString& line, const LineShape& shape)
{
    const QString& name = shape.name;
    return !name.isEmpty() && line.startsWith(name, Qt::CaseInsensitive) &&
           (line.size() == name.size() || line.at(name.size()) == u'=');
}

bool IsHeading(const QString& line)
{
    return line.startsWith(u'[') && line.endsWith(u']');
}

// The lines of the file put in the places Quorlane writes them, each by its key: a file edited
// by hand may have lost a line, gained an empty one or two swapped, and a line is never read as
// the setting of another place. A key that stands twice in the file ("Font Name=") is looked for
// in its section. A line ends at CR, LF or CR LF alike: an editor that writes other line ends
// must not cost every setting; no value holds a line break, so none is split.
class IniLines {
public:
    explicit IniLines(platform::TextInputStream& in)
    {
        QStringList file;
        while (!in.EndOfFile())
            file.append(in.ReadLine());
        Place(file);
    }
    explicit IniLines(const QStringList& file) { Place(file); }
    bool Has(int n) const { return n >= 1 && n <= placed.size() && placed.at(n - 1).has_value(); }
    const QString& Line(int n) const { return *placed.at(n - 1); }
    // The text after the first separator; empty when the line has none.
    QString Value(int n, const QString& sep = QStringLiteral("=")) const
    {
        const QString& line = Line(n);
        const int at = line.indexOf(sep);
        return at < 0 ? QString() : line.mid(at + sep.size());
    }
    // The program folder's line as the file has it, where it has one.
    const std::optional<QString>& PathLine() const { return pathLine; }
    // The lines that were not taken, each in words ("line 3, "Fnot Name=Times": ...").
    const QStringList& LeftOut() const { return leftOut; }

private:
    void Place(const QStringList& file)
    {
        const QList<LineShape>& shape = Shape();
        placed.resize(shape.size());
        QStringList sectionOf;
        QString section;
        for (const QString& l : file) {
            if (IsHeading(l.trimmed()))
                section = l.trimmed().mid(1).chopped(1);
            sectionOf << section;
        }
        QList<bool> taken(file.size(), false);
        const auto quoted = [&file](int i) { return QStringLiteral("line %1, \"%2\"").arg(i + 1).arg(file.at(i).left(60)); };
        for (int n = 1; n <= shape.size(); ++n) {
            const LineShape& s = shape.at(n - 1);
            if (s.key.isEmpty() || s.key == QLatin1String("Floppy="))
                continue;
            const bool twin = std::count_if(shape.begin(), shape.end(), [&s](const LineShape& o) { return o.key == s.key; }) > 1;
            QList<int> found;
            for (int i = 0; i < file.size(); ++i)
                if (HasKey(file.at(i), s) &&
                    (!twin || sectionOf.at(i).compare(s.section, Qt::CaseInsensitive) == 0))
                    found << i;
            // A file without that section's heading: only the place tells the twins apart.
            if (twin && found.isEmpty() && n <= file.size() && HasKey(file.at(n - 1), s))
                found << n - 1;
            const int at = found.size() == 1 ? found.first() : found.contains(n - 1) ? n - 1 : -1;
            if (at >= 0)
                placed[n - 1] = file.at(at);
            for (int i : found) {
                taken[i] = true;
                if (i == at)
                    continue;
                leftOut << (at >= 0 ? QStringLiteral("%1, repeats the \"%2\" of line %3, which Quorlane reads")
                                          .arg(quoted(i), s.key)
                                          .arg(at + 1)
                                    : QStringLiteral("%1, is one of several lines of \"%2\", none of which Quorlane reads")
                                          .arg(quoted(i), s.key));
            }
            // The program folder's line follows the port's.
            if (n == kPathLine - 1 && at >= 0)
                pathAt = at + 1;
        }
        const auto keyed = [&shape](const QString& line) {
            return IsHeading(line.trimmed()) || std::any_of(shape.begin(), shape.end(), [&line](const LineShape& o) {
                       return HasKey(line, o);
                   });
        };
        if (pathAt < 0 || pathAt >= file.size() || taken[pathAt] || keyed(file.at(pathAt)))
            pathAt = kPathLine - 1;
        if (pathAt < file.size() && !taken[pathAt] && !keyed(file.at(pathAt))) {
            taken[pathAt] = true;
            pathLine = file.at(pathAt);
        }
        // Past its 48 lines the file is not looked at, but for the settings that moved there.
        for (int i = 0; i < std::min<qsizetype>(file.size(), shape.size()); ++i) {
            const QString line = file.at(i).trimmed();
            const bool heading = IsHeading(line) && std::any_of(shape.begin(), shape.end(), [&line](const LineShape& o) {
                return line.mid(1).chopped(1).compare(o.section, Qt::CaseInsensitive) == 0;
            });
            if (taken[i] || line.isEmpty() || heading || line.startsWith(QLatin1String("Floppy="), Qt::CaseInsensitive))
                continue;
            const bool known = std::any_of(shape.begin(), shape.end(), [&line](const LineShape& o) {
                return HasKey(line, o);
            });
            leftOut << (known ? QStringLiteral("%1, stands outside its section").arg(quoted(i))
                              : QStringLiteral("%1, is no setting Quorlane knows").arg(quoted(i)));
        }
    }

    QList<std::optional<QString>> placed;
    int pathAt = -1;
    std::optional<QString> pathLine;
    QStringList leftOut;
};

// What Quorlane says of the lines of file it left out; empty where it took every line.
QString LeftOutNote(const platform::FolderItem& file, const IniLines& ini)
{
    if (ini.LeftOut().isEmpty())
        return QString();
    QString name = file.AbsolutePath();
    // A new teacher's file is the school's copied: that is the one to put right.
    const platform::FolderItem school = SchoolFile(QStringLiteral("Qor.ini"));
    if (!(school == file) && school.Exists() && !school.Directory()) {
        QFile mine(file.AbsolutePath()), theirs(school.AbsolutePath());
        if (mine.open(QIODevice::ReadOnly) && theirs.open(QIODevice::ReadOnly) &&
            mine.read(platform::SettingsFileMaxBytes) == theirs.read(platform::SettingsFileMaxBytes))
            name += QStringLiteral(" (a copy of the school's %1, which each new teacher gets)").arg(school.AbsolutePath());
    }
    return QStringLiteral("Quorlane left out lines of the settings file %1 that it cannot place:\n- %2\nThe settings "
                          "they were to hold keep their first-run values. Write each setting on a line of its own as "
                          "\"Key=value\", the key as Quorlane writes it, under its section's heading (quorlane "
                          "--set-setting 'Key=value' writes one).")
        .arg(name, ini.LeftOut().join(QStringLiteral("\n- ")));
}

// Replaces file with the lines for p; throws, with step set to the part reached.
void WriteQorIniFile(const platform::FolderItem& file, const profile& p, qint32 schoolID, const QString& pathLine,
                     int& step)
{
    RequireParentFolder(file);
    auto out = platform::TextOutputStream::Create(file, platform::Encoding::WindowsANSI, QStringLiteral("\r"));
    ComposeQorIni(p, schoolID, pathLine, step, [&out](const QString& l) { out->WriteLine(l); });
    out->Close(kCreatorCode);
}

void WriteQorIni(const profile& p, qint32 schoolID)
{
    int step = 1;
    try {
        WriteQorIniFile(QorIniFile(), p, schoolID, QorPath, step);
    } catch (const platform::IOException& e) {
        // Said in her words: what was not kept, and why.
        const QString full = platform::DiskFullReason(e.Why(), QorIniFile().Parent().AbsolutePath());
        platform::MsgBox(QStringLiteral("Your settings could not be saved: %1.")
                             .arg(full.isEmpty() ? e.Message() : full));
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("QorMod: QorIniSaveItems: Step ") + QString::number(step), e);
    }
}

// Fills p from the lines the file has; the others keep their first-run values.
// Returns true when the stored master password had to be upgraded.
bool ReadProfile(const IniLines& ini, profile& p)
{
    auto text = [&](int n, QString& field, const QString& sep = QStringLiteral("=")) {
        if (ini.Has(n))
            field = ini.Value(n, sep);
    };
    auto whole = [&](int n, qint32& field) {
        if (ini.Has(n))
            field = WholeNumber(ini.Value(n));
    };
    // A number past the range of any (an infinity) keeps its first-run value: it would be
    // written back as no number.
    auto number = [&](int n, double& field) {
        if (!ini.Has(n))
            return;
        const double value = platform::Val(ini.Value(n));
        if (std::isfinite(value))
            field = value;
    };
    auto onWhenTrue = [&](int n, bool& field) {
        if (ini.Has(n))
            field = platform::SameText(ini.Value(n), QStringLiteral("true"));
    };
    auto onUnlessFalse = [&](int n, bool& field) {
        if (ini.Has(n))
            field = !platform::SameText(ini.Value(n), QStringLiteral("false"));
    };
    const QString setupSep = QStringLiteral("==");

    text(2, p.FontName);
    whole(3, p.FontSize);
    text(4, p.PaperSize);
    text(5, p.CBsetupstring, setupSep);
    number(7, p.DefaultZoom);
    text(9, p.GraphicPath);
    text(10, p.GraphicJust);
    whole(11, p.GraphicHeight);
    text(12, p.PrintPrefsFilename);
    text(13, p.ClassListDisplay);
    onWhenTrue(14, p.AutoCorrect);
    text(15, p.district);
    onUnlessFalse(16, p.SplitGradesDisplay);
    bool upgraded = false;
    if (ini.Has(17)) {
        const QString stored = ini.Value(17);
        p.PW = UpgradePassword(stored);
        upgraded = p.PW != stored;
    }
    text(18, p.setupstring, setupSep);
    text(21, p.FontName0);
    whole(22, p.FontSize0);
    text(23, p.FontName1);
    whole(24, p.FontSize1);
    text(25, p.FontName2);
    whole(26, p.FontSize2);
    number(27, p.Margins0);
    number(28, p.Margins1);
    number(29, p.Margins2);
    number(30, p.Margins3);
    text(31, p.Paper);
    text(32, p.OVsetupstring, setupSep);
    text(34, p.FontNameDef);
    whole(35, p.FontSizeDef);
    text(38, p.SchoolCode);
    whole(39, p.AlderbrookSchoolID);
    text(41, p.MailName);
    text(42, p.MailFrom);
    text(43, p.MailServer);
    text(44, p.MAPIwinsock);
    onUnlessFalse(45, p.BackupsEnabled);
    whole(46, p.defPort);
    onUnlessFalse(48, p.AutoUpdateCheck);
    return upgraded;
}

void SetDistrict()
{
    District.clear();
    for (const QString& key : kDistricts)
        if (platform::SameText(QorProfile->district, key))
            District = key;
}

void SetDistrictMasterFile()
{
    const platform::FolderItem program(QorPath);
    if (District == QStringLiteral("fenmark")) {
        DistrictMasterFile.clear();
        platform::FolderItem newest;
        // The school's settings folder first: a name in both is read from there (SchoolFile).
        for (const platform::FolderItem& folder : {platform::SchoolSettingsFolder(), program}) {
            for (const platform::FolderItem& child : folder.Children()) {
                if (!child.Name().startsWith(QStringLiteral("MASTER"), Qt::CaseInsensitive))
                    continue;
                const platform::FolderItem item = SchoolFile(child.Name());
                if (newest.IsNull() || item.ModificationDate() >= newest.ModificationDate())
                    newest = item;
            }
        }
        if (!newest.IsNull())
            DistrictMasterFile = newest.Name();
    } else if (District == QStringLiteral("tvj")) {
        platform::FolderItem dat = program.Child(QStringLiteral("Master.dat"));
        platform::FolderItem csv = program.Child(QStringLiteral("Master.csv"));
        if (platform::SchoolSettingsFolder().Child(QStringLiteral("Master.dat")).Exists()) {
            DistrictMasterFile = QStringLiteral("Master.dat");
        } else if (dat.Exists() && csv.Exists()) {
            if (csv.ModificationDate() < dat.ModificationDate()) {
                csv.Delete();
            } else {
                dat.Delete();
                csv.Rename(QStringLiteral("Master.dat"));
            }
            DistrictMasterFile = QStringLiteral("Master.dat");
        } else if (dat.Exists()) {
            DistrictMasterFile = QStringLiteral("Master.dat");
        } else if (csv.Exists()) {
            // A lone export becomes the master file, so the name given is a file that exists.
            csv.Rename(QStringLiteral("Master.dat"));
            DistrictMasterFile = QStringLiteral("Master.dat");
        } else {
            DistrictMasterFile = QStringLiteral("'");
        }
    } else {
        DistrictMasterFile.clear();
        const platform::FolderItem master = SchoolFile(QStringLiteral("Master.dat"));
        const platform::FolderItem turbo = SchoolFile(QStringLiteral("Turbo.dat"));
        if (master.Exists() && turbo.Exists())
            DistrictMasterFile = turbo.ModificationDate() > master.ModificationDate() ? QStringLiteral("Turbo.dat")
                                                                                       : QStringLiteral("Master.dat");
        else if (master.Exists())
            DistrictMasterFile = QStringLiteral("Master.dat");
        else if (turbo.Exists())
            DistrictMasterFile = QStringLiteral("Turbo.dat");
    }
}

} // namespace

platform::FolderItem QorIniFile()
{
    return SettingsFolder().Child(QStringLiteral("Qor.ini"));
}

void QoriniGetItems()
{
    try {
        const platform::FolderItem file = QorIniFile();
        if (file.Exists()) {
            // First-run values stand until the file is read, so a file that cannot be read
            // still leaves the program a usable profile.
            QorProfile = New<profile>(FirstRunProfile());
            auto in = platform::TextInputStream::Open(file, platform::Encoding::WindowsANSI, platform::SettingsFileMaxBytes);
            const IniLines ini(*in);
            in->Close();
            profile p = FirstRunProfile();
            const bool upgraded = ReadProfile(ini, p);
            QorProfile = New<profile>(p);
            if (const QString note = LeftOutNote(file, ini); !note.isEmpty())
                platform::MsgBox(note);
            // An older reversible master password must not stay on disk.
            if (upgraded)
                WriteQorIni(p, p.AlderbrookSchoolID);
        } else {
            QorProfile = New<profile>(FirstRunProfile());
            QoriniSaveItems();
        }
        SetDistrict();
        SetDistrictMasterFile();
        if (QorProfile->SplitGradesDisplay)
            SplitGrades = true;
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("QorMod: QorIniGetItems"), e);
    }
}

void QoriniSaveItems()
{
    if (QorProfile.IsNil()) {
        ShowError(QStringLiteral("QorMod: QorIniSaveItems: Step 1"), platform::NilObjectException());
        return;
    }
    WriteQorIni(*QorProfile, AlderbrookSchoolID);
}

SettingChange SetQorIniSetting(const platform::FolderItem& file, const QString& setting, const QString& section)
{
    SettingChange change;
    auto in = platform::TextInputStream::Open(file, platform::Encoding::WindowsANSI, platform::SettingsFileMaxBytes);
    const IniLines ini(*in);
    in->Close();
    profile p = FirstRunProfile();
    ReadProfile(ini, p);
    change.leftOut = LeftOutNote(file, ini);
    const QString pathLine = ini.PathLine().value_or(QorPath);
    // The file as the program would write it now, and each line's key ("Font Name=",
    // "Setup String==") and section.
    QStringList lines = QorIniLines(p, p.AlderbrookSchoolID, pathLine);
    QStringList keys, sections;
    for (const LineShape& l : Shape()) {
        keys << l.key;
        sections << l.section;
    }
    QString wantedSection = section.trimmed();
    if (wantedSection.startsWith(u'[') && wantedSection.endsWith(u']'))
        wantedSection = wantedSection.mid(1).chopped(1);
    QList<int> found;
    for (int n = 1; n <= keys.size(); ++n) {
        const QString& key = keys.at(n - 1);
        if (!key.isEmpty() && setting.startsWith(key, Qt::CaseInsensitive) &&
            (wantedSection.isEmpty() || sections.at(n - 1).compare(wantedSection, Qt::CaseInsensitive) == 0))
            found << n;
    }
    const QString name = setting.section(u'=', 0, 0);
    if (found.isEmpty()) {
        change.error = wantedSection.isEmpty()
                           ? QStringLiteral("Qor.ini has no setting \"%1\".").arg(name)
                           : QStringLiteral("Qor.ini has no setting \"%1\" in [%2].").arg(name, wantedSection);
        return change;
    }
    if (found.size() > 1) {
        QStringList where;
        for (int n : found)
            where << QStringLiteral("line %1 in [%2]").arg(n).arg(sections.at(n - 1));
        change.error = QStringLiteral("\"%1\" stands %2 times in Qor.ini: %3. Name the one to change by its section "
                                      "(--section '%4').")
                           .arg(name, QString::number(found.size()), where.join(QStringLiteral(", ")),
                                sections.at(found.last() - 1));
        return change;
    }
    const int n = found.first();
    const QString& key = keys.at(n - 1);
    const QString asked = key + setting.mid(key.size());
    change.line = n;
    change.section = sections.at(n - 1);
    change.key = key;
    change.oldValue = lines.at(n - 1).mid(key.size());
    change.newValue = asked.mid(key.size());
    // What the program reads from the changed line and writes back must be the line asked
    // for, in the characters the file is kept in: else the setting would not be what was set.
    lines[n - 1] = asked;
    profile changed = FirstRunProfile();
    ReadProfile(IniLines(lines), changed);
    const QString kept = QorIniLines(changed, changed.AlderbrookSchoolID, pathLine).at(n - 1);
    const bool encodable =
        platform::Decode(platform::Encode(asked, platform::Encoding::WindowsANSI), platform::Encoding::WindowsANSI) == asked;
    if (kept != asked || !encodable) {
        if (key == QLatin1String("PW="))
            change.error = QStringLiteral("PW= holds the master password only in its stored form: set the password in "
                                          "Quorlane's Utilities, or empty PW= to remove it.");
        else if (!encodable)
            change.error = QStringLiteral("Qor.ini is kept in Windows ANSI characters, which cannot hold \"%1\".")
                               .arg(change.newValue);
        else
            change.error = QStringLiteral("Line %1 (%2) cannot hold \"%3\": Quorlane would read it as \"%4\".")
                               .arg(QString::number(n), key, change.newValue, kept.mid(key.size()));
        change.line = 0;
        return change;
    }
    if (const QString why = ValueRefusal(key, change.newValue); !why.isEmpty()) {
        change.error = why;
        change.line = 0;
        return change;
    }
    int step = 1;
    WriteQorIniFile(file, changed, changed.AlderbrookSchoolID, pathLine, step);
    return change;
}

} // namespace qormod
