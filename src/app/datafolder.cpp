/*
 * Works out which folder holds a teacher's data, keeps that choice in a small text file, and puts
 * it into force. FirstLine reads the raw line from the settings folder's file or the school's, and
 * FolderFor turns it into an absolute path, with the account and home folder filled in.
 * UseDataFolder then switches the program to a root through qormod's AlternatePath and AltPath.
 * SchoolDataFolderLine returns the raw line, so it has to pass through FolderFor before it is used
 * as a path.
 */
#include "app/datafolder.h"
#include "platform/textstream.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <pwd.h>
#include <unistd.h>

namespace app {

namespace {

const QString kFileName = QStringLiteral("DataFolder.txt");

platform::FolderItem KeptFile() { return qormod::SettingsFolder().Child(kFileName); }

// The file's first line, trimmed; lines after it (a note of the school's) are not part of it.
QString FirstLine(const platform::FolderItem& file)
{
    const auto bytes = platform::ReadFileIfThere(file, 1 << 16);
    // Empty parts are dropped, so "\r\n/srv/a\r\nnote" gives "/srv/a". A first line of spaces
    // alone still counts and trims to an empty string.
    const QStringList lines = bytes ? QString::fromUtf8(*bytes).split(QRegularExpression(QStringLiteral("[\r\n]")),
                                                                      Qt::SkipEmptyParts)
                                    : QStringList();
    return lines.isEmpty() ? QString() : lines.first().trimmed();
}

const QString kAccount = QStringLiteral("%u");

// The name of the account the program runs for; empty where the system knows none.
QString AccountName()
{
    const passwd* account = ::getpwuid(::geteuid());
    return account ? QString::fromLocal8Bit(account->pw_name) : QString();
}

} // namespace

QString FolderFor(const QString& line)
{
    QString named = line;
    if (named.contains(kAccount)) {
        const QString account = AccountName();
        // Without an account name there is no folder at all; keeping "%u" in the path would give a
        // single folder shared by everyone.
        if (account.isEmpty())
            return QString();
        named.replace(kAccount, account);
    }
    if (named.isEmpty() || named.startsWith(u'/'))
        return named.isEmpty() ? named : QDir::cleanPath(named);
    if (named == QLatin1String("~"))
        named.clear();
    else if (named.startsWith(QLatin1String("~/")))
        named.remove(0, 2);
    // Whatever lacks a leading slash lies in the home folder: "~/Data" and "Data" both become Data
    // there, and "~" is the home folder itself.
    return QDir::cleanPath(QDir::homePath() + u'/' + named);
}

bool NamesEachTeachersFolder(const QString& line)
{
    // "/srv/classes/%u/.." is /srv/classes all the same.
    return !line.startsWith(u'/') || QDir::cleanPath(line).contains(kAccount);
}

QString KeptDataFolder() { return FolderFor(FirstLine(KeptFile())); }

platform::FolderItem KeptDataFolderFile() { return KeptFile(); }

QString SchoolDataFolderLine() { return FirstLine(qormod::SchoolFile(kFileName)); }

platform::FolderItem SchoolDataFolderFile()
{
    const platform::FolderItem school = qormod::SchoolFile(kFileName);
    // Where the school's settings folder stands, a new one goes there, where it is read first;
    // so it does for a system install, whose program folder is the package's.
    if (!school.Exists() && (platform::SchoolSettingsFolder().Directory() || platform::ProgramFolderIsSystems()))
        return platform::SchoolSettingsFolder().Child(kFileName);
    return school;
}

// Replaces the line FirstLine would read and returns the old one: "\n/old\r\nnote" with "/new"
// becomes "/new\r\nnote" and gives back "/old".
QString SetDataFolderLine(const platform::FolderItem& file, const QString& line)
{
    const QByteArray bytes = platform::ReadFileIfThere(file, 1 << 16).value_or(QByteArray());
    // The first line is the first that is not empty; the notes after it stay.
    const auto lineEnd = [&](qsizetype at) { return bytes[at] == '\r' || bytes[at] == '\n'; };
    qsizetype start = 0;
    while (start < bytes.size() && lineEnd(start))
        ++start;
    qsizetype end = start;
    while (end < bytes.size() && !lineEnd(end))
        ++end;
    // The rest starts with the old line end, so that stays as it was; a missing file or one
    // without a line end gets "\n".
    const QByteArray rest = end < bytes.size() ? bytes.mid(end) : QByteArray("\n");
    platform::WriteFileAtomic(file, line.toUtf8() + rest);
    return QString::fromUtf8(bytes.mid(start, end - start)).trimmed();
}

void ReadDataReaders()
{
    const QString readers = FirstLine(qormod::SchoolFile(QStringLiteral("DataReaders.txt"))).toLower();
    // A missing file or an unknown word falls to Teacher, the narrowest choice.
    platform::SetDataReaders(readers == QLatin1String("group")      ? platform::DataReaders::Group
                             : readers == QLatin1String("everyone") ? platform::DataReaders::Everyone
                                                                    : platform::DataReaders::Teacher);
}

bool KeepDataFolder(const QString& root)
{
    try {
        platform::WriteFileAtomic(KeptFile(), root.toUtf8() + '\n');
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool UseDataFolder(const platform::FolderItem& root, bool makeRoot)
{
    if (makeRoot && !root.IsNull())
        platform::MakeFolderPath(root.AbsolutePath());
    // The checks run left to right and stop at the first failure; AlternatePath and AltPath change
    // after all three have passed.
    if (!platform::CanWriteIn(root) || !qormod::UseDataTree(root)
        || !qormod::MakeDataFolders(root, {QStringLiteral("Q4BAK")}))
        return false;
    qormod::AlternatePath = root.AbsolutePath() + qormod::SEP;
    qormod::AltPath = true;
    return true;
}

QStringList DataRootsElsewhere()
{
    const QString program = QFileInfo(qormod::QorPath).canonicalFilePath();
    QStringList roots;
    for (const QString* path : {&qormod::ClassPath, &qormod::CommentsPath, &qormod::CListPath, &qormod::TextPath,
                                &qormod::OverPath}) {
        if (path->isEmpty())
            continue;
        // The canonical form resolves symbolic links and is empty for a folder that doesn't exist,
        // which the next test skips.
        const QString root = QFileInfo(QFileInfo(*path).absolutePath()).canonicalFilePath();
        // The added slash keeps "/opt/qor2" from passing as a folder inside "/opt/qor".
        if (!root.isEmpty() && root != program && !root.startsWith(program + QLatin1Char('/')) && !roots.contains(root))
            roots << root;
    }
    return roots;
}

} // namespace app
