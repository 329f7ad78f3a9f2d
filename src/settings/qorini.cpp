#include "settings/qorini.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "settings/pagesetup.h"
#include "settings/passwords.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include <QCryptographicHash>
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
// it does not know, a page set-up it cannot read) or which no value of its looks like; empty
// when it can.
QString UnreadableValue(const QString& key, const QString& value)
{
    if (value.isEmpty())
        return QString();
    if (key == QLatin1String("District=")) {
        for (const QString& district : kDistricts)
            if (platform::SameText(value, district))
                return QString();
        return QStringLiteral("District= takes one of %1, or nothing.").arg(kDistricts.join(QStringLiteral(", ")));
    }
    // A school's name or a switch's word, which an older version read into these by position,
    // reaches no mail server.
    if (key == QLatin1String("Server=")
        && std::any_of(value.begin(), value.end(), [](QChar c) {
               return !(c.isLetterOrNumber() || QStringLiteral(".-_:[]").contains(c)) || c.unicode() > 0x7f;
           }))
        return QStringLiteral("Server= takes the host name or address of a mail server, or nothing.");
    if (key == QLatin1String("Default Port=") && (WholeNumber(value) < 1 || WholeNumber(value) > 65535))
        return QStringLiteral("Default Port= takes a port number from 1 to 65535.");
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
    }
    return QString();
}

// Why the line of key cannot take value as --set-setting sets it: UnreadableValue, or a report
// page set-up of a paper reports do not print on, for which the start asks again.
QString ValueRefusal(const QString& key, const QString& value)
{
    if (const QString why = UnreadableValue(key, value); !why.isEmpty())
        return why;
    QPageLayout layout;
    QString setup = value;
    if (key == QLatin1String("Setup String==") && !value.isEmpty()
        && SetPageSetupString(layout, setup.replace(u'^', u'\n')) && PaperName(layout).isEmpty())
        return QStringLiteral("Setup String== takes only a page set-up of Letter or Legal paper, upright.");
    return QString();
}

// The settings into which an older version, which read the file by position, read another
// line's value (a class list order, the school's name, a switch), which no valid value of
// theirs looks like.
bool MisreadByPosition(const QString& key)
{
    return key == QLatin1String("District=") || key == QLatin1String("Server=") || key == QLatin1String("Default Port=");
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

bool IsComment(const QString& line)
{
    const QString l = line.trimmed();
    return l.startsWith(u';') || l.startsWith(u'#');
}

// A value's blanks and tabs at its end, which an editor leaves unseen: not part of it.
QString WithoutTrailingBlanks(const QString& line)
{
    qsizetype end = line.size();
    while (end > 0 && (line.at(end - 1) == u' ' || line.at(end - 1) == u'\t'))
        --end;
    return line.left(end);
}

// The lines of the file put in the places Quorlane writes them, each by its key: a file edited
// by hand may have lost a line, gained an empty one or two swapped, and a line is never read as
// the setting of another place. A key that stands twice in the file ("Font Name=") is looked for
// in its section. A line ends at CR, LF or CR LF alike: an editor that writes other line ends
// must not cost every setting; no value holds a line break, so none is split. Comment lines (";",
// "#") and empty lines are read as nothing.
class IniLines {
public:
    // Throws when file cannot be read. A last line without its line end is a file cut short
    // in the middle of that line: it is left out, not read as its setting.
    static IniLines Read(const platform::FolderItem& file)
    {
        auto in = platform::TextInputStream::Open(file, platform::Encoding::WindowsANSI, platform::SettingsFileMaxBytes);
        const QString text = in->ReadAll();
        in->Close();
        QStringList lines;
        qsizetype start = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) != u'\r' && text.at(i) != u'\n')
                continue;
            lines << text.mid(start, i - start);
            if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
        IniLines ini(lines);
        if (start < text.size())
            ini.leftOut << QStringLiteral("line %1, \"%2\", has no line end: the file was cut short there, so Quorlane "
                                          "leaves that line out")
                               .arg(lines.size() + 1)
                               .arg(text.mid(start).left(60));
        return ini;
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
    // The file's line that holds place n, in words ("line 15, "District=tvj"").
    QString FileLine(int n) const { return Quoted(placedAt.at(n - 1)); }
    // The program folder's line as the file has it, where it has one.
    const std::optional<QString>& PathLine() const { return pathLine; }
    // The lines that were not taken, each in words ("line 3, "Fnot Name=Times": ...").
    const QStringList& LeftOut() const { return leftOut; }
    // The lines taken without the blanks after their values, in the same words.
    const QStringList& Blanks() const { return blanks; }

private:
    // The file's line i, counted from 0, in words.
    QString Quoted(int i) const { return QStringLiteral("line %1, \"%2\"").arg(i + 1).arg(text.at(i).left(60)); }

    void Place(const QStringList& original)
    {
        text = original;
        QStringList file;
        for (const QString& l : original)
            file << WithoutTrailingBlanks(l);
        const QList<LineShape>& shape = Shape();
        placed.resize(shape.size());
        placedAt.resize(shape.size());
        QStringList sectionOf;
        QString section;
        for (const QString& l : file) {
            if (IsHeading(l.trimmed()))
                section = l.trimmed().mid(1).chopped(1);
            sectionOf << section;
        }
        QList<bool> taken(file.size(), false);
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
            if (at >= 0) {
                placed[n - 1] = file.at(at);
                placedAt[n - 1] = at;
                if (file.at(at) != original.at(at))
                    blanks << Quoted(at) + QStringLiteral(", ends in blanks or tabs, which are not part of its value");
            }
            for (int i : found) {
                taken[i] = true;
                if (i == at)
                    continue;
                leftOut << (at >= 0 ? QStringLiteral("%1, repeats the \"%2\" of line %3, which Quorlane reads")
                                          .arg(Quoted(i), s.key)
                                          .arg(at + 1)
                                    : QStringLiteral("%1, is one of several lines of \"%2\", none of which Quorlane reads")
                                          .arg(Quoted(i), s.key));
            }
            // The program folder's line follows the port's.
            if (n == kPathLine - 1 && at >= 0)
                pathAt = at + 1;
        }
        // Not the program folder's line: a heading, a comment or a setting's line.
        const auto keyed = [&shape](const QString& line) {
            return IsHeading(line.trimmed()) || IsComment(line)
                   || std::any_of(shape.begin(), shape.end(), [&line](const LineShape& o) { return HasKey(line, o); });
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
            if (taken[i] || line.isEmpty() || IsComment(line) || heading
                || line.startsWith(QLatin1String("Floppy="), Qt::CaseInsensitive))
                continue;
            const bool known = std::any_of(shape.begin(), shape.end(), [&line](const LineShape& o) {
                return HasKey(line, o);
            });
            leftOut << (known ? QStringLiteral("%1, stands outside its section").arg(Quoted(i))
                              : QStringLiteral("%1, is no setting Quorlane knows").arg(Quoted(i)));
        }
    }

    QStringList text;
    QList<std::optional<QString>> placed;
    QList<int> placedAt;
    int pathAt = -1;
    std::optional<QString> pathLine;
    QStringList leftOut;
    QStringList blanks;
};

// Where the line of key has its value: after "==" for a page set-up, else after "=".
QString Separator(const QString& key)
{
    return key.endsWith(QLatin1String("==")) ? QStringLiteral("==") : QStringLiteral("=");
}

// The mistakes of a file of the school's, in words, by line: the lines left out, the blanks
// after a value, and the values no setting takes.
QStringList SchoolMistakes(const IniLines& ini)
{
    QStringList mistakes = ini.LeftOut() + ini.Blanks();
    const QList<LineShape>& shape = Shape();
    for (int n = 1; n <= shape.size(); ++n) {
        const QString& key = shape.at(n - 1).key;
        if (key.isEmpty() || !ini.Has(n))
            continue;
        if (const QString why = UnreadableValue(key, ini.Value(n, Separator(key))); !why.isEmpty())
            mistakes << ini.FileLine(n) + QStringLiteral(": ") + why;
    }
    const auto lineOf = [](const QString& m) { return m.section(u' ', 1, 1).section(u',', 0, 0).toInt(); };
    std::stable_sort(mistakes.begin(), mistakes.end(),
                     [&lineOf](const QString& a, const QString& b) { return lineOf(a) < lineOf(b); });
    return mistakes;
}

// What Quorlane says of the lines of the teacher's file it left out; empty where it took every
// line.
QString LeftOutNote(const platform::FolderItem& file, const IniLines& ini)
{
    if (ini.LeftOut().isEmpty())
        return QString();
    return QStringLiteral("Quorlane left out lines of the settings file %1 that it cannot place:\n- %2\nThe settings "
                          "they were to hold take your school's values. Write each setting on a line of its own as "
                          "\"Key=value\", the key as Quorlane writes it, under its section's heading (quorlane "
                          "--set-setting 'Key=value' writes one).")
        .arg(file.AbsolutePath(), ini.LeftOut().join(QStringLiteral("\n- ")));
}

// What the administrator is told of the school's file; empty where it has no mistake.
QString SchoolNote(const platform::FolderItem& file, const QStringList& mistakes)
{
    if (mistakes.isEmpty())
        return QString();
    return QStringLiteral("The school's settings file %1, which every teacher's settings follow, has mistakes:\n- %2\n"
                          "A line left out leaves its setting at the value Quorlane starts with, for every teacher who "
                          "has not changed it. Write each setting on a line of its own as \"Key=value\", the key as "
                          "Quorlane writes it, under its section's heading (quorlane --set-setting 'Key=value' "
                          "--program-folder writes one); a line that begins with ; or # is a comment.")
        .arg(file.AbsolutePath(), mistakes.join(QStringLiteral("\n- ")));
}

// The copy of the school's Qor.ini that the teacher's own was last made from: a setting of hers
// that still holds the value it holds there is the school's, which she never changed.
platform::FolderItem SchoolCopyFile()
{
    return SettingsFolder().Child(QStringLiteral("SchoolQor.ini"));
}

// What the teacher was last told of the school's file: its digest, or "unreadable".
platform::FolderItem ToldFile()
{
    return SettingsFolder().Child(QStringLiteral("SchoolQor.told"));
}

QByteArray FileBytes(const platform::FolderItem& file)
{
    QFile f(file.AbsolutePath());
    return f.open(QIODevice::ReadOnly) ? f.read(platform::SettingsFileMaxBytes) : QByteArray();
}

// The school's Qor.ini, as every teacher's settings follow it.
struct SchoolSettings {
    platform::FolderItem file;
    std::optional<IniLines> ini; // none when there is no file, or it cannot be read
    QString unreadable;          // why it cannot be read
};

SchoolSettings ReadSchoolSettings()
{
    SchoolSettings school{SchoolFile(QStringLiteral("Qor.ini")), std::nullopt, QString()};
    if (!school.file.Exists())
        return school;
    try {
        school.ini = IniLines::Read(school.file);
    } catch (const std::exception& e) {
        QFile f(school.file.AbsolutePath());
        school.unreadable = f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(e.what()) : f.errorString();
    }
    return school;
}

// The school's mistakes go to the system log, where the administrator looks, and to the
// teacher in one line, once for each school file that has them.
void TellSchoolsMistakes(const SchoolSettings& school)
{
    QStringList mistakes;
    QByteArray told = "unreadable";
    if (!school.unreadable.isEmpty()) {
        mistakes << QStringLiteral("cannot be read: ") + school.unreadable;
    } else if (school.ini) {
        mistakes = SchoolMistakes(*school.ini);
        told = QCryptographicHash::hash(FileBytes(school.file), QCryptographicHash::Sha256).toHex();
    }
    platform::FolderItem marker = ToldFile();
    if (mistakes.isEmpty()) {
        if (marker.Exists())
            marker.Delete();
        return;
    }
    if (FileBytes(marker).trimmed() == told)
        return;
    QStringList logged;
    for (const QString& mistake : mistakes)
        logged << school.file.AbsolutePath() + QStringLiteral(": ") + mistake;
    platform::LogForAdministrator(logged);
    platform::MsgBox(school.unreadable.isEmpty()
                         ? QStringLiteral("Your school's settings file %1 has mistakes, which Quorlane works around: "
                                          "please tell your school's administrator (quorlane --check-settings lists them).")
                               .arg(school.file.AbsolutePath())
                         : QStringLiteral("Quorlane cannot read your school's settings file %1, so your settings do not "
                                          "follow the school's: please tell your school's administrator.")
                               .arg(school.file.AbsolutePath()));
    try {
        platform::WriteFileAtomic(marker, told + '\n');
    } catch (const std::exception&) {
        // Told again at the next start.
    }
}

void WriteLines(const platform::FolderItem& file, const QStringList& lines)
{
    RequireParentFolder(file);
    auto out = platform::TextOutputStream::Create(file, platform::Encoding::WindowsANSI, QStringLiteral("\r"));
    for (const QString& l : lines)
        out->WriteLine(l);
    out->Close(kCreatorCode);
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
        return;
    }
    // After the teacher's file: cut off between the two, the next start takes a setting that
    // holds the school's value for the school's, as it is.
    if (SchoolSettingsAtStart.isEmpty())
        return;
    try {
        WriteLines(SchoolCopyFile(), SchoolSettingsAtStart);
    } catch (const std::exception&) {
        // The copy of an earlier start stays: her settings then follow the school's from it.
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

// The lines of ini as Quorlane writes them, the master password as the file holds it: its
// upgrade draws a new salt at every reading.
QStringList Canonical(const IniLines& ini)
{
    profile p = FirstRunProfile();
    ReadProfile(ini, p);
    if (ini.Has(17))
        p.PW = ini.Value(17);
    return QorIniLines(p, p.AlderbrookSchoolID, QString());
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
        // First-run values stand until the file is read, so a file that cannot be read still
        // leaves the program a usable profile.
        QorProfile = New<profile>(FirstRunProfile());
        const SchoolSettings school = ReadSchoolSettings();
        std::optional<IniLines> copy;
        if (const platform::FolderItem copied = SchoolCopyFile(); copied.Exists()) {
            try {
                copy = IniLines::Read(copied);
            } catch (const std::exception&) {
                // Then her settings hold the school's values where they equal them.
            }
        }
        // A school's file that cannot be read leaves her settings as they were made last.
        const QStringList schools = Canonical(school.ini ? *school.ini : copy ? *copy : IniLines(QStringList()));
        const QStringList madeFrom = copy ? Canonical(*copy) : schools;
        QStringList lines = schools;
        QStringList setBack;
        const bool hers = file.Exists();
        if (hers) {
            const IniLines ini = IniLines::Read(file);
            const QStringList own = Canonical(ini);
            const QList<LineShape>& shape = Shape();
            // Hers is what differs from the school's values she was given: the rest follows the school.
            for (int n = 1; n <= shape.size(); ++n) {
                const QString& key = shape.at(n - 1).key;
                const QString& line = own.at(n - 1);
                if (key.isEmpty() || !ini.Has(n) || line == madeFrom.at(n - 1) || line == schools.at(n - 1))
                    continue;
                if (!MisreadByPosition(key) || UnreadableValue(key, line.mid(key.size())).isEmpty()) {
                    lines[n - 1] = line;
                    continue;
                }
                // What an older version read into a setting from another line.
                const QString now = schools.at(n - 1).mid(key.size());
                setBack << QStringLiteral("%1 was \"%2\", now %3")
                               .arg(shape.at(n - 1).name, line.mid(key.size()),
                                    now.isEmpty() ? QStringLiteral("empty") : QStringLiteral("\"%1\"").arg(now));
            }
            // A new teacher's copy of the school's file: its mistakes are the school's, told below.
            if (FileBytes(file) != FileBytes(school.file))
                if (const QString note = LeftOutNote(file, ini); !note.isEmpty())
                    platform::MsgBox(note);
        }
        SchoolSettingsAtStart = schools;
        profile p = FirstRunProfile();
        const bool upgraded = ReadProfile(IniLines(lines), p);
        QorProfile = New<profile>(p);
        TellSchoolsMistakes(school);
        if (!setBack.isEmpty())
            platform::MsgBox(QStringLiteral("Some of your settings held values that no setting takes, perhaps written by "
                                            "an older version of Quorlane. Quorlane has set them back to your school's:\n- ")
                             + setBack.join(QStringLiteral("\n- ")));
        // An older reversible master password must not stay on disk, nor a value set back.
        if (!hers || upgraded || !setBack.isEmpty())
            WriteQorIni(p, p.AlderbrookSchoolID);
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

void CopySchoolsQorIni()
{
    platform::FolderItem school = SchoolFile(QStringLiteral("Qor.ini"));
    // Her settings were made from the school's as it is now, which the next start compares with.
    if (school.Exists() && school.CopyFileTo(QorIniFile()))
        school.CopyFileTo(SchoolCopyFile());
}

bool MakeNewTeachersSettings()
{
    if (const platform::FolderItem folder = SettingsFolder();
        !folder.Exists() && !platform::MakeFolderPath(folder.AbsolutePath()))
        return false;
    if (platform::FolderItem prefs = SchoolFile(QStringLiteral("QorPrefs.txt")); prefs.Exists())
        prefs.CopyFileTo(SettingsFolder().Child(QStringLiteral("QorPrefs.txt")));
    CopySchoolsQorIni();
    return true;
}

QString SchoolsLine(const QString& name, const QString& section)
{
    QString wanted = section.trimmed();
    if (IsHeading(wanted))
        wanted = wanted.mid(1).chopped(1);
    const SchoolSettings school = ReadSchoolSettings();
    const QStringList lines = Canonical(school.ini ? *school.ini : IniLines(QStringList()));
    const QList<LineShape>& shape = Shape();
    for (int n = 1; n <= shape.size(); ++n)
        if (!shape.at(n - 1).key.isEmpty() && shape.at(n - 1).name.compare(name.trimmed(), Qt::CaseInsensitive) == 0
            && (wanted.isEmpty() || shape.at(n - 1).section.compare(wanted, Qt::CaseInsensitive) == 0))
            return lines.at(n - 1);
    return name + u'=';
}

QString SchoolQorIniNote()
{
    const SchoolSettings school = ReadSchoolSettings();
    if (!school.unreadable.isEmpty())
        return QStringLiteral("The school's settings file %1, which every teacher's settings follow, cannot be read (%2): "
                              "each teacher then keeps the settings she had. Let every account read it (chmod 644 %1).")
            .arg(school.file.AbsolutePath(), school.unreadable);
    return school.ini ? SchoolNote(school.file, SchoolMistakes(*school.ini)) : QString();
}

SettingChange SetQorIniSetting(const platform::FolderItem& file, const QString& setting, const QString& section)
{
    SettingChange change;
    const IniLines ini = IniLines::Read(file);
    // A line the teacher's file lacks follows the school's, where the school's lacks one Quorlane's own.
    const bool schools = file == SchoolFile(QStringLiteral("Qor.ini"));
    profile p = FirstRunProfile();
    if (const SchoolSettings school = ReadSchoolSettings(); !schools && school.ini)
        ReadProfile(*school.ini, p);
    ReadProfile(ini, p);
    change.leftOut = schools ? SchoolNote(file, SchoolMistakes(ini)) : LeftOutNote(file, ini);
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
