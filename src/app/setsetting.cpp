/*
 * Handles the command line that changes settings without opening a window. IsSetSettingCommand
 * decides from the raw arguments whether this path applies, and RunSetSetting then parses them,
 * picks the file to change and hands over to SetDataFolder, SetSetting or CheckSettings. Their
 * results become the exit code: 0 for done, 1 for a refusal or for mistakes found, 2 for wrong
 * usage. A change to the teacher's own Qor.ini is made under the one-copy lock, which is held
 * until the change is written.
 */
#include "app/setsetting.h"
#include "app/datafolder.h"
#include "app/lockholder.h"
#include "app/singlecopy.h"
#include "app/version.h"
#include "platform/folderitem.h"
#include "settings/qorini.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace app {

namespace {

void Print(std::FILE* to, const QString& text)
{
    // Converted to the locale's encoding, since the terminal reads bytes and not Unicode strings.
    std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), to);
}

// Returns 1 so that a caller can refuse and end with one return statement. The message promises
// that nothing was changed, so whatever was made on the way has to be undone before the call.
int Refuse(QString why)
{
    // A system error's text ("Permission denied") ends without a full stop.
    if (!why.endsWith(u'.'))
        why += u'.';
    Print(stderr, QStringLiteral("quorlane: ") + why + QStringLiteral(" Nothing was changed."));
    return 1;
}

// DataFolder=: the first line of the school's DataFolder.txt, or (school false) of the
// teacher's own choice, kept in the settings folder; the notes after it stay.
int SetDataFolder(QString value, bool school)
{
    // Trimmed first, so a line break at either end is dropped and only one inside the name is
    // refused. The file keeps the folder on its first line alone, which a break inside would
    // split; a tab inside is refused as well.
    value = value.trimmed();
    for (const QChar c : value)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return Refuse(QStringLiteral("A folder's name holds no line break or other control character"));
    // Only the school's value serves several accounts, so a teacher's own choice skips this test.
    // cleanPath drops a slash at the end: for '/srv/data/' the message proposes '/srv/data/%u'.
    if (school && !NamesEachTeachersFolder(value))
        return Refuse(QStringLiteral("%1 would be one folder that every teacher shares, which the first teacher to start "
                                     "Quorlane would own. Name a folder for each teacher with %u, the teacher's account "
                                     "name, e.g. '%2/%u'")
                          .arg(value, QDir::cleanPath(value)));
    const platform::FolderItem file = school ? SchoolDataFolderFile() : KeptDataFolderFile();
    platform::FolderItem folder = file.Parent();
    // A teacher who never started has no settings folder yet: it is made, as her first start would.
    if (!folder.Exists() && !platform::MakeFolderPath(folder.AbsolutePath()))
        return Refuse((school ? QStringLiteral("Cannot make %1 (run it as root).") : QStringLiteral("Cannot make %1: %2"))
                          .arg(folder.AbsolutePath(), QString::fromLocal8Bit(std::strerror(errno))));
    try {
        const QString old = SetDataFolderLine(file, value);
        Print(stdout, QStringLiteral("%1 line 1 (DataFolder): \"%2\" -> \"%3\"").arg(file.AbsolutePath(), old, value));
        return 0;
    } catch (const std::exception& e) {
        return Refuse(QStringLiteral("Cannot change %1: %2").arg(file.AbsolutePath(), QString::fromLocal8Bit(e.what())));
    }
}

// Sets setting in file and says what changed; a file made for it (made) goes again when nothing
// was changed.
int SetSetting(platform::FolderItem file, const QString& setting, const QString& section, bool made)
{
    // Both ways to fail, an error in the result and an exception, leave their text here and meet
    // below, so the file made for the change is removed in either case.
    QString refused;
    try {
        const qormod::SettingChange change = qormod::SetQorIniSetting(file, setting, section);
        // What the start-up would say of the file; a change writes it without those lines.
        if (!change.leftOut.isEmpty())
            Print(stderr, QStringLiteral("quorlane: ") + change.leftOut);
        if (change.error.isEmpty()) {
            Print(stdout, QStringLiteral("%1 line %2 ([%3] %4): \"%5\" -> \"%6\"")
                              .arg(file.AbsolutePath(), QString::number(change.line), change.section, change.key,
                                   change.oldValue, change.newValue));
            return 0;
        }
        refused = change.error;
    } catch (const std::exception& e) {
        refused = QStringLiteral("Cannot change %1: %2").arg(file.AbsolutePath(), QString::fromLocal8Bit(e.what()));
    }
    // Done before Refuse says that nothing was changed. A file that stood there before is left
    // alone.
    if (made)
        file.Delete();
    return Refuse(refused);
}

// --check-settings: the school's Qor.ini's mistakes, for its administrator; 1 when it has any.
int CheckSettings()
{
    if (const QString note = qormod::SchoolQorIniNote(); !note.isEmpty()) {
        Print(stdout, note);
        return 1;
    }
    Print(stdout, QStringLiteral("%1: no mistakes.").arg(qormod::SchoolFile(QStringLiteral("Qor.ini")).AbsolutePath()));
    return 0;
}

} // namespace

// Looks at the plain arguments, so it can be asked before an application object exists. 'quorlane
// --set-setting District=tvj' gives true, and so does an unknown option with two dashes, which
// RunSetSetting then answers with its usage; '-style' gives false.
bool IsSetSettingCommand(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--", 2) == 0 || std::strcmp(argv[i], "-v") == 0 || std::strcmp(argv[i], "-h") == 0)
            return true;
    return false;
}

int RunSetSetting(int argc, char** argv)
{
    // A core application needs no display, so this also works over a remote shell. It must exist
    // before the program's own path is asked for below.
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Without options, opens Quorlane's start window. With --set-setting, "
                                                    "sets one setting of Qor.ini, or with DataFolder=folder the folder "
                                                    "for the data (the school's, for every teacher, with "
                                                    "--program-folder); Quorlane must not be running."));
    const QCommandLineOption setOption(QStringLiteral("set-setting"),
                                       QStringLiteral("The setting as its line is to read in Qor.ini, e.g. 'District=tvj'."),
                                       QStringLiteral("Key=value"));
    const QCommandLineOption sectionOption(QStringLiteral("section"),
                                           QStringLiteral("The section of a key that stands twice, e.g. 'PrintOut Defaults'."),
                                           QStringLiteral("section"));
    const QCommandLineOption programOption(QStringLiteral("program-folder"),
                                           QStringLiteral("Change the school's Qor.ini, which every teacher's settings follow "
                                                          "(/etc/quorlane/Qor.ini; for an "
                                                          "install in your home folder only when there is one, else the "
                                                          "program folder's) instead of your own."));
    const QCommandLineOption checkOption(QStringLiteral("check-settings"),
                                         QStringLiteral("Say each mistake of the school's Qor.ini (/etc/quorlane/Qor.ini, "
                                                        "else the program folder's), which every teacher's settings "
                                                        "follow, by its line."));
    const QCommandLineOption schoolOption(QStringLiteral("school-value"),
                                          QStringLiteral("Set your own setting of that name back to the school's value, "
                                                         "which it then follows, e.g. 'District'."),
                                          QStringLiteral("Key"));
    parser.addOptions({setOption, sectionOption, programOption, checkOption, schoolOption});
    const QCommandLineOption helpOption = parser.addHelpOption();
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion));
    const QCommandLineOption versionOption = parser.addVersionOption();
    // parse() only reports a mistake, where process() would end the program itself; this way a
    // wrong command line gets the help text and exit code 2.
    const bool parsed = parser.parse(application.arguments());
    if (parsed && parser.isSet(helpOption)) {
        Print(stdout, parser.helpText());
        return 0;
    }
    if (parsed && parser.isSet(versionOption)) {
        Print(stdout, QStringLiteral("quorlane ") + QCoreApplication::applicationVersion());
        return 0;
    }
    // Answered only when it is the sole option on the line.
    if (parsed && parser.isSet(checkOption) && parser.optionNames().size() == 1 && parser.positionalArguments().isEmpty())
        return CheckSettings();
    const bool toSchools = parsed && parser.isSet(schoolOption);
    // Either one --school-value, without --set-setting or --program-folder, or one --set-setting
    // whose text holds an equals sign. An option given twice has two values and is refused;
    // 'District=' passes, with an empty value.
    if (!parsed || !parser.positionalArguments().isEmpty() ||
        (toSchools ? parser.values(schoolOption).size() != 1 || parser.isSet(setOption) || parser.isSet(programOption)
                   : parser.values(setOption).size() != 1 || !parser.value(setOption).contains(u'='))) {
        // The parser has no error text when the options are known but wrongly combined, so that
        // case gets a sentence of its own.
        Print(stderr, parser.errorText().isEmpty() ? QStringLiteral("quorlane: give one --set-setting 'Key=value', or one "
                                                                    "--school-value 'Key' without --program-folder.")
                                                   : QStringLiteral("quorlane: ") + parser.errorText());
        Print(stderr, parser.helpText());
        return 2;
    }
    qormod::QorPath = platform::ProgramFolder().AbsolutePath();
    // The path is kept with a slash at its end: '/opt/quorlane' becomes '/opt/quorlane/', while
    // '/' stays as it is.
    if (!qormod::QorPath.endsWith(u'/'))
        qormod::QorPath += u'/';
    // The school's files serve every account; the teacher's own are as the school says.
    if (parser.isSet(programOption))
        platform::SetDataReaders(platform::DataReaders::Everyone);
    else
        ReadDataReaders();
    // A return to the school's value is turned into a setting line as well, so from here on both
    // options take the same way.
    const QString setting = toSchools ? qormod::SchoolsLine(parser.value(schoolOption), parser.value(sectionOption))
                                      : parser.value(setOption);
    // The key is compared without regard to case or to blanks around it, so 'datafolder = /srv/x'
    // counts too. This key is kept in a file of its own and not in Qor.ini, so it leaves here.
    if (!toSchools && setting.section(u'=', 0, 0).trimmed().compare(QLatin1String("DataFolder"), Qt::CaseInsensitive) == 0) {
        if (parser.isSet(sectionOption))
            return Refuse(QStringLiteral("DataFolder= stands in no section"));
        // Everything after the first equals sign is the value: 'DataFolder=/a=b' names the folder
        // '/a=b'.
        return SetDataFolder(setting.section(u'=', 1), parser.isSet(programOption));
    }
    const platform::FolderItem file =
        parser.isSet(programOption) ? qormod::SchoolFile(QStringLiteral("Qor.ini")) : qormod::QorIniFile();
    // Installed for every user (the program in <prefix>/bin, its folder <prefix>/share/quorlane),
    // the shipped Qor.ini is the package's, which an upgrade replaces: the school's own in
    // /etc/quorlane is made from it and changed instead.
    platform::FolderItem made;
    // A program folder other than the one the program runs from marks an install for every user,
    // such as /usr/bin with /usr/share/quorlane. Where both are the same folder, the file found is
    // changed in place.
    if (parser.isSet(programOption) && file.Exists() && !file.Directory()
        && platform::ProgramFolder().AbsolutePath() != QCoreApplication::applicationDirPath()) {
        const platform::FolderItem school = platform::SchoolSettingsFolder().Child(QStringLiteral("Qor.ini"));
        // When the school already has its own file, that is the one found above, and copying it
        // onto itself is left out.
        if (!(file == school)) {
            platform::FolderItem folder = platform::SchoolSettingsFolder();
            if ((!folder.Exists() && !folder.CreateAsFolder()) || !platform::FolderItem(file).CopyFileTo(school))
                return Refuse(QStringLiteral("Cannot make %1 from %2 (run it as root).").arg(school.AbsolutePath(), file.AbsolutePath()));
            // Remembered so that SetSetting deletes the copy again if the change is refused;
            // otherwise a refused command would leave a new school file behind.
            made = school;
        }
    }
    if (!made.IsNull())
        return SetSetting(made, setting, parser.value(sectionOption), true);
    // A teacher who never started gets her settings as her first start would make them.
    if (!parser.isSet(programOption) && !file.Exists()) {
        if (!qormod::MakeNewTeachersSettings())
            return Refuse(QStringLiteral("Cannot make %1: %2")
                              .arg(qormod::SettingsFolder().AbsolutePath(), QString::fromLocal8Bit(std::strerror(errno))));
        // Marks Qor.ini as made by this command, so a refused change takes it away again.
        if (file.Exists())
            made = file;
    }
    // Reached when the school has no Qor.ini at all, when making the teacher's settings gave none,
    // or when a folder bears that name.
    if (!file.Exists() || file.Directory())
        return Refuse(QStringLiteral("There is no settings file %1.").arg(file.AbsolutePath()));
    // A running copy writes its settings when it quits, over what is set here.
    std::unique_ptr<LockFile> lock;
    // The lock lies in the teacher's own settings folder, so only a change there takes it. The
    // pointer is declared outside this block because the lock must last until SetSetting has
    // returned; its destructor then takes this command's record out.
    if (!parser.isSet(programOption)) {
        lock = std::make_unique<LockFile>(qormod::SettingsFolder().Child(SingleCopy::LockFileName()).AbsolutePath());
        if (const LockFile::Result taken = lock->TryLock(); taken != LockFile::Result::Taken) {
            const QString folder = qormod::SettingsFolder().AbsolutePath();
            if (taken == LockFile::Result::Failed)
                return Refuse(QStringLiteral("Cannot take the lock file in %1.").arg(folder));
            // Held alone does not say where the other copy runs. A text from RunningElsewhere
            // means another machine, where the teacher has to quit it; an empty one leads to the
            // plain message below.
            if (const QString running = RunningElsewhere(folder); !running.isEmpty())
                return Refuse(running + QStringLiteral(" Quit it there first, since it writes Qor.ini when it quits; if it "
                                                       "no longer runs there, start Quorlane here once, choose Start "
                                                       "Anyway and quit it."));
            return Refuse(QStringLiteral("Quorlane is running: quit it first, since it writes Qor.ini when it quits."));
        }
    }
    // The last argument is true only for a teacher's file made just above, since a school file
    // made here was dealt with earlier.
    return SetSetting(file, setting, parser.value(sectionOption), !made.IsNull());
}

} // namespace app
