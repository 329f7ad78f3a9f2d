#include "platform/shell.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <numeric>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

int Shell::Execute(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    exitCode = -1;
    output.clear();
    timedOut = false;

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Without an input file nothing answers a prompt: a program that asks reads the end of its input at once.
    process.setStandardInputFile(InputFile.isEmpty() ? QProcess::nullDevice() : InputFile);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start();
    if (!process.waitForStarted()) {
        output = process.errorString();
        return exitCode;
    }
    if (!process.waitForFinished(TimeoutMs)) {
        timedOut = process.state() != QProcess::NotRunning;
        process.kill();
        process.waitForFinished();
        output = QString::fromLocal8Bit(process.readAll());
        return exitCode;
    }
    output = QString::fromLocal8Bit(process.readAll());
    if (process.exitStatus() == QProcess::NormalExit)
        exitCode = process.exitCode();
    return exitCode;
}

QString Shell::FailureText() const
{
    return QStringLiteral("Error code %1: %2").arg(exitCode).arg(output.trimmed());
}

namespace {

const QString zipProgram = QStringLiteral("zip");
const QString unzipProgram = QStringLiteral("unzip");

// Does one entry name stay inside the folder it is unpacked into?
QString checkEntryName(const QString& entry)
{
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (entry.startsWith(QLatin1Char('/')) || entry.startsWith(QLatin1Char('\\')) || drive.match(entry).hasMatch())
        return QStringLiteral("it holds an entry with an absolute path (%1).").arg(entry);
    if (entry.split(separators).contains(QStringLiteral("..")))
        return QStringLiteral("it holds an entry that leads out of its folder (%1).").arg(entry);
    return QString();
}

} // namespace

QString CheckArchive(const FolderItem& archive)
{
    const QString name = archive.Name();
    if (!archive.Exists() || archive.Directory())
        return QStringLiteral("The archive \"%1\" was not found.").arg(name);

    Shell names;
    if (names.Execute(unzipProgram, { QStringLiteral("-Z1"), archive.AbsolutePath() }) != 0) {
        if (names.Result().contains(QLatin1String("Empty zipfile")))
            return QStringLiteral("The archive \"%1\" is empty.").arg(name);
        return QStringLiteral("The archive \"%1\" cannot be read.").arg(name);
    }
    for (const QString& entry : names.Result().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString fault = checkEntryName(entry);
        if (!fault.isEmpty())
            return QStringLiteral("The archive \"%1\" was refused: %2").arg(name, fault);
    }

    // The long listing shows each entry's mode (a link starts with "l") and, on its last
    // line, the number of entries and their total size unpacked.
    Shell modes;
    if (modes.Execute(unzipProgram, { QStringLiteral("-Z"), archive.AbsolutePath() }) != 0)
        return QStringLiteral("The archive \"%1\" cannot be read.").arg(name);
    static const QRegularExpression linkMode(QStringLiteral("^l[-rwxsStT]{9}\\s"));
    static const QRegularExpression totals(QStringLiteral("^(\\d+) files?, (\\d+) bytes? uncompressed"), QRegularExpression::MultilineOption);
    for (const QString& line : modes.Result().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (linkMode.match(line).hasMatch())
            return QStringLiteral("The archive \"%1\" was refused: it holds a link (%2).").arg(name, line.section(QLatin1Char(' '), -1));
    }
    const QRegularExpressionMatch sums = totals.match(modes.Result());
    if (!sums.hasMatch())
        return QStringLiteral("The archive \"%1\" cannot be read.").arg(name);
    // Far beyond any real class or comment base: a damaged or hostile archive, refused
    // before it can fill the disk.
    bool countOk = false;
    bool sizeOk = false;
    const qulonglong entries = sums.captured(1).toULongLong(&countOk);
    const qulonglong bytes = sums.captured(2).toULongLong(&sizeOk);
    if (!countOk || entries > ArchiveMaxEntries)
        return QStringLiteral("The archive \"%1\" was refused: it holds more than 5,000 entries.").arg(name);
    if (!sizeOk || bytes > ArchiveMaxBytes)
        return QStringLiteral("The archive \"%1\" was refused: it unpacks to more than 200 MB.").arg(name);
    return QString();
}

QString LeftOutLines(const QList<LeftOutItem>& items)
{
    QStringList lines;
    for (const LeftOutItem& item : items)
        lines << QStringLiteral("%1 (%2)").arg(item.name, item.reason);
    return lines.join(QLatin1Char('\n'));
}

QString ZipFolder(const FolderItem& folder, const FolderItem& archive, bool flat, QList<LeftOutItem>* leftOut)
{
    if (leftOut)
        leftOut->clear();
    if (!folder.Directory())
        return QStringLiteral("The folder \"%1\" was not found.").arg(folder.AbsolutePath());
    if (archive.IsNull() || archive.Directory() || !archive.Parent().Directory())
        return QStringLiteral("The archive \"%1\" cannot be written there.").arg(archive.AbsolutePath());

    // zip packs exactly the entries listed here, read from a list of their paths' bytes (a name
    // that is not UTF-8 can be no argument) and taken as they are, never as patterns. Links are
    // never listed: zip would pack what they lead to.
    const TreeEntries tree = ListTree(folder, true);
    if (tree.error != 0)
        return QStringLiteral("The folder \"%1\" could not be read.").arg(folder.Name());
    // Paths as zip opens them, from the folder's parent where it runs.
    const int parentFd =
        ::open(QFile::encodeName(folder.Parent().AbsolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0)
        return QStringLiteral("The folder \"%1\" could not be read.").arg(folder.Name());
    const auto closeParent = qScopeGuard([parentFd] { ::close(parentFd); });
    const QByteArray top = QFile::encodeName(folder.Name()) + '/';
    QList<LeftOutItem> omitted;
    const auto leave = [&](const QByteArray& path, const QString& reason) {
        omitted << LeftOutItem { ShownName(path), reason };
    };
    // One name a line, and a path zip can open.
    const auto packable = [&](const QByteArray& path, int access) {
        if (path.contains('\n') || path.contains('\r')) {
            leave(path, QStringLiteral("a name holding a line break"));
            return false;
        }
        if (::faccessat(parentFd, (top + path).constData(), access, 0) != 0) {
            leave(path, errno == ENAMETOOLONG ? QStringLiteral("its path is too long")
                                              : QStringLiteral("cannot be read"));
            return false;
        }
        return true;
    };

    // Counted as the archive will hold them: its restore refuses more.
    QByteArray items;
    qulonglong entries = 0;
    qulonglong bytes = 0;
    const QString tooMany = QStringLiteral("the archive would hold more than %1 items")
                                .arg(QLocale(QLocale::English).toString(ArchiveMaxEntries));
    const QString tooLarge = QStringLiteral("the archive would unpack to more than %1 MB").arg(ArchiveMaxBytes / 1000000);
    const auto add = [&](const QByteArray& path, qulonglong size) {
        if (entries >= ArchiveMaxEntries)
            leave(path, tooMany);
        else if (size > ArchiveMaxBytes - bytes)
            leave(path, tooLarge);
        else {
            items += top + path + '\n';
            ++entries;
            bytes += size;
            return true;
        }
        return false;
    };
    if (!flat) {
        items = top + '\n';
        entries = 1;
        for (const QByteArray& path : tree.folders)
            if (packable(path, F_OK))
                add(path, 0);
    }
    // Where flat names meet, the file nearest the top keeps the name, then the first by path.
    QList<qsizetype> order(tree.files.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const qsizetype depthA = tree.files[a].count('/');
        const qsizetype depthB = tree.files[b].count('/');
        return depthA != depthB ? depthA < depthB : tree.files[a] < tree.files[b];
    });
    QHash<QByteArray, QByteArray> packedAs; // flat name: path
    for (const qsizetype i : order) {
        const QByteArray& path = tree.files[i];
        const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
        if (flat && packedAs.contains(name))
            leave(path, QStringLiteral("a second file of this name; the archive holds %1")
                            .arg(ShownName(packedAs.value(name))));
        else if (packable(path, R_OK) && add(path, static_cast<qulonglong>(tree.sizes[i])) && flat)
            packedAs.insert(name, path);
    }
    for (const QByteArray& path : tree.others) {
        struct stat st;
        const bool link =
            ::fstatat(parentFd, (top + path).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
        leave(path, link ? QStringLiteral("a link") : QStringLiteral("neither a file nor a folder"));
    }
    std::sort(omitted.begin(), omitted.end(), [](const LeftOutItem& a, const LeftOutItem& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    if (leftOut)
        *leftOut = omitted;
    if (items.isEmpty())
        return QStringLiteral("The folder \"%1\" holds nothing to pack.").arg(folder.Name());

    // zip builds into a folder of its own beside the archive; only a finished archive is moved in.
    QTemporaryDir work(archive.Parent().AbsolutePath() + QLatin1Char('/') + ZipWorkPrefix + QStringLiteral("XXXXXX"));
    if (!work.isValid())
        return QStringLiteral("No working folder could be made beside \"%1\".").arg(archive.AbsolutePath());
    QFile names(work.path() + QStringLiteral("/items"));
    if (!names.open(QIODevice::WriteOnly) || names.write(items) != items.size() || !names.flush())
        return QStringLiteral("No working folder could be made beside \"%1\".").arg(archive.AbsolutePath());
    const QString built = work.path() + QStringLiteral("/archive.zip");
    // -MM: an item zip cannot read fails the run instead of being left out quietly.
    QStringList arguments { QStringLiteral("-q"), QStringLiteral("-MM"), QStringLiteral("-@") };
    if (flat)
        arguments << QStringLiteral("-j");
    arguments << built;
    Shell zip;
    zip.InputFile = names.fileName();
    // A large class takes as long as it takes.
    zip.TimeoutMs = -1;
    // The teacher is told zip's own code and words; the folder packed may be a working one
    // they never see. Run in the folder's parent, so the paths listed start with its name.
    if (zip.Execute(zipProgram, arguments, folder.Parent().AbsolutePath()) != 0)
        return zip.FailureText();
    if (!QFileInfo::exists(built))
        return QStringLiteral("zip made no archive for \"%1\".").arg(archive.Name());
    if (std::rename(QFile::encodeName(built).constData(), QFile::encodeName(archive.AbsolutePath()).constData()) != 0)
        return QStringLiteral("The archive could not be put in place: %1").arg(archive.AbsolutePath());
    return QString();
}

QString UnzipArchive(const FolderItem& archive, const FolderItem& destinationParent)
{
    const QString fault = CheckArchive(archive);
    if (!fault.isEmpty())
        return fault;
    if (!destinationParent.Directory())
        return QStringLiteral("The folder \"%1\" was not found.").arg(destinationParent.AbsolutePath());
    const FolderItem beside = destinationParent.Parent().IsNull() ? destinationParent : destinationParent.Parent();
    QTemporaryDir work(beside.AbsolutePath() + QLatin1Char('/') + UnzipWorkPrefix + QStringLiteral("XXXXXX"));
    if (!work.isValid())
        return QStringLiteral("No temporary folder could be made beside \"%1\".").arg(destinationParent.AbsolutePath());
    // The working folder goes with whatever unzip put in it, names that are not UTF-8 and
    // folders the archive made unreadable too.
    work.setAutoRemove(false);
    struct Removed {
        const QTemporaryDir& dir;
        ~Removed()
        {
            MakeRemovable(dir.path());
            RemoveTree(FolderItem(dir.path()));
        }
    } removed { work };

    Shell unzip;
    unzip.TimeoutMs = -1;
    // -n: never overwrite, so a repeated entry cannot make unzip wait for an answer.
    if (unzip.Execute(unzipProgram, { QStringLiteral("-q"), QStringLiteral("-n"), archive.AbsolutePath(),
                                      QStringLiteral("-d"), work.path() })
        != 0)
        // The receiving windows tell the teacher unzip's own code and words.
        return unzip.FailureText();
    // The listing shows links only as their maker's system marks them, and unzip makes links
    // of more: none that was unpacked goes on, as it could lead anywhere.
    const TreeEntries unpacked = ListTree(FolderItem(work.path()), false);
    if (unpacked.error != 0)
        return QStringLiteral("The archive \"%1\" cannot be read.").arg(archive.Name());
    if (!unpacked.others.isEmpty())
        return QStringLiteral("The archive \"%1\" was refused: it holds a link (%2).")
            .arg(archive.Name(), ShownName(unpacked.others.first()));

    QString item;
    if (const int err = MoveContents(FolderItem(work.path()), destinationParent, &item)) {
        if (err == EEXIST)
            return QStringLiteral("\"%1\" already exists in \"%2\".").arg(item, destinationParent.AbsolutePath());
        return QStringLiteral("\"%1\" could not be moved into \"%2\".").arg(item, destinationParent.AbsolutePath());
    }
    return QString();
}

} // namespace platform
