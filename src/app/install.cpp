/*
 * Installs the program's files into a program folder, moves the user's data there from an older
 * folder, and writes the desktop entry and icons. A Shipped map, from path in the program folder
 * to source file, feeds both InstallProgramFolder and MoveIn. The manifest kept in the program
 * folder, checksums by path, tells both which files are still as an install left them. MoveIn
 * plans first, then copies into a work folder, commits by renaming it, and leaves the placing and
 * removing to finish. Failures come back as text in the Report's error.
 */
#include "app/install.h"
#include "platform/folderitem.h"
#include "platform/textstream.h"
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::FolderItem;

namespace install {

namespace {

// Three uses share this name: the key of the executable in Shipped, its file name in the program
// folder, and the bare command in the system desktop entry.
const QString kProgramName = QStringLiteral("quorlane");
// The system install's desktop entry, icon and AppStream component (packaging/).
const QString kDesktopId = QStringLiteral("org.quorlane.Quorlane");
// The same folder before and after the commit of a move: under the first name it can be thrown
// away, under the second it must be finished. Both lie inside the program folder, so the renames
// stay on one file system.
const QString kWorkName = QStringLiteral(".movein-work");
const QString kReadyName = QStringLiteral(".movein-ready");
const QString kJournalName = QStringLiteral("journal");
const QString kItemsName = QStringLiteral("items");
// Lines of the journal: the entry moves in, or old's copy goes because program holds the same.
const QString kMoveMark = QStringLiteral("move ");
const QString kSameMark = QStringLiteral("same ");

QString join(const QString& folder, const QString& relative) { return folder + QLatin1Char('/') + relative; }

QString reason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// The SHA-256 of a file, or empty when it cannot be read.
QByteArray checksum(const QString& path)
{
    // An empty file still has a checksum of 64 hex digits, so an empty result can stand for "not
    // readable" and cannot be mistaken for the sum of real contents.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    return hash.result().toHex();
}

// QFileInfo follows links, so the link test is needed: a link to a file counts as neither file nor
// folder here, and the callers then leave it alone or treat it as a clash.
bool isFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

bool isFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

// exists() is false for a link whose target is gone; the second test finds it, so that its place
// is not taken for free.
bool entryExists(const QString& path) { return QFileInfo(path).exists() || QFileInfo(path).isSymLink(); }

// The files of a folder tree by their paths from it.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    for (const QByteArray& name : platform::ListTree(FolderItem(folder), false).files)
        files << QFile::decodeName(name);
    files.sort();
    return files;
}

// relative path -> checksum, as the last install recorded it.
QMap<QString, QByteArray> readManifest(const QString& program)
{
    QMap<QString, QByteArray> manifest;
    const auto bytes = platform::ReadFileIfThere(FolderItem(join(program, kManifestName)), 1 << 20);
    if (!bytes)
        return manifest;
    for (const QByteArray& line : bytes->split('\n')) {
        // The checksum holds no space, so the first space ends it and the rest is the path, spaces
        // included: "ab12 Graphics/My logo.png" gives the key "Graphics/My logo.png". The empty
        // piece after the last newline has no space and is skipped.
        const qsizetype space = line.indexOf(' ');
        if (space > 0)
            manifest.insert(QString::fromUtf8(line.mid(space + 1)), line.left(space));
    }
    return manifest;
}

void writeManifest(const QString& program, const QMap<QString, QByteArray>& manifest)
{
    QByteArray bytes;
    for (auto it = manifest.cbegin(); it != manifest.cend(); ++it)
        bytes += it.value() + ' ' + it.key().toUtf8() + '\n';
    // The write can throw; InstallProgramFolder calls this inside its try block and turns the
    // exception into the report's error.
    platform::WriteFileAtomic(FolderItem(join(program, kManifestName)), bytes);
}

// Writes bytes to path through a file beside it renamed over it, executable when asked: a
// program that runs from the old file keeps it until it ends.
QString replaceFile(const QString& path, const QByteArray& bytes, bool executable)
{
    // The temporary file lies in the target's own folder because rename cannot cross file systems.
    // The random suffix together with O_EXCL below means an existing file is not opened by
    // accident. Returns an empty string on success, else the reason of the failure.
    const QString temp = QFileInfo(path).absolutePath() + QLatin1Char('/') + platform::SavePrefix
                         + QFileInfo(path).fileName() + QLatin1Char('-')
                         + QString::number(QRandomGenerator::global()->generate64(), 36);
    const QByteArray tempName = QFile::encodeName(temp);
    const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, executable ? 0755 : 0644);
    if (fd < 0)
        return reason(errno);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes ends the loop as well, which would otherwise go round forever; done
        // then stays short of the size and counts as a failure below.
        if (n <= 0)
            break;
        done += n;
    }
    // The bytes are synced before the rename, so that after a crash the final name does not stand
    // for contents that did not reach the disk. EIO fills in where no errno was set, since err
    // must not be 0 after a short write.
    const int err = done < bytes.size() || ::fsync(fd) != 0 ? (errno ? errno : EIO) : 0;
    ::close(fd);
    // With a umask of 077, open would leave 0700, and other accounts could not run the program.
    // Files that are not executable keep what the umask leaves them.
    if (err == 0 && executable)
        ::chmod(tempName.constData(), 0755); // whatever the umask took away
    if (err != 0 || ::rename(tempName.constData(), QFile::encodeName(path).constData()) != 0) {
        // Saved before unlink, which may set errno itself. When err is set the rename was not
        // tried, and the old file at path is untouched.
        const int failed = err ? err : errno;
        ::unlink(tempName.constData());
        return reason(failed);
    }
    return {};
}

QString copyFile(const QString& from, const QString& to, bool executable)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    return replaceFile(to, in.readAll(), executable);
}

} // namespace

Shipped ShippedFiles(const QString& resources, const QString& executable, const QString& dictionary)
{
    Shipped shipped;
    for (const QString& relative : filesBelow(resources))
        if (!QFileInfo(relative).fileName().startsWith(QLatin1Char('.'))) // .gitkeep
            shipped.insert(relative, join(resources, relative));
    shipped.insert(kProgramName, executable);
    // The dictionary is optional: when the path is missing, a folder or a link, the install goes
    // on without it.
    if (isFile(dictionary))
        shipped.insert(QStringLiteral("dictionary"), dictionary);
    return shipped;
}

// cleanPath takes out the doubled slash that a prefix with a trailing one gives: "/opt/" becomes
// "/opt/Quorlane".
QString ProgramFolderOf(const QString& prefix) { return QDir::cleanPath(join(prefix, QStringLiteral("Quorlane"))); }

QString DesktopDataFolderOf(const QString& prefix)
{
    const QString home = QDir::homePath();
    // Canonical paths make a link to the home folder, or a trailing slash, still count as home.
    // For any other prefix the data goes below it: "/opt" gives "/opt/share".
    const bool atHome = QFileInfo(prefix).canonicalFilePath() == QFileInfo(home).canonicalFilePath();
    if (!atHome)
        return QDir::cleanPath(join(prefix, QStringLiteral("share")));
    // An unset, empty or relative XDG_DATA_HOME is not an absolute path, and the default
    // .local/share in the home folder is used instead.
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    return QDir::isAbsolutePath(xdg) ? QDir::cleanPath(xdg) : QDir::cleanPath(join(home, QStringLiteral(".local/share")));
}

// Compares up to three checksums for each file: the shipped one, the one in place and the one in
// the manifest. Say the manifest has A and the new file is C. With A in place the file is
// replaced; with B in place it was changed here and is kept; with C in place it is just recorded.
// A file missing from the folder is installed again, even if it was deleted on purpose.
Report InstallProgramFolder(const Shipped& shipped, const QString& program)
{
    Report report;
    if (!QDir().mkpath(program)) {
        report.error = QStringLiteral("Cannot make the program folder ") + program;
        return report;
    }
    // Entries for files that are no longer shipped stay in the map and are written back; the files
    // themselves are not removed.
    QMap<QString, QByteArray> manifest = readManifest(program);
    try {
        for (auto it = shipped.cbegin(); it != shipped.cend(); ++it) {
            const QString& relative = it.key();
            const QString& from = it.value();
            const QString to = join(program, relative);
            const QByteArray sum = checksum(from);
            if (sum.isEmpty()) {
                report.error = QStringLiteral("Cannot read ") + from;
                break;
            }
            if (!QDir().mkpath(QFileInfo(to).absolutePath())) {
                report.error = QStringLiteral("Cannot make the folder of ") + to;
                break;
            }
            // The executable skips the comparison and is replaced at each install, whatever is in
            // its place.
            const bool isProgram = relative == kProgramName;
            if (!isProgram && entryExists(to)) {
                // A folder, a link or an unreadable file gives an empty sum, which leads to the
                // "Kept" case below and not to an overwrite.
                const QByteArray there = isFile(to) ? checksum(to) : QByteArray();
                if (there == sum) {
                    // Recorded although nothing was copied: a file that came here some other way
                    // with the same contents can then be updated by later installs.
                    manifest.insert(relative, sum);
                    continue;
                }
                // Changed here since the last install, or there before any: the school's.
                if (there.isEmpty() || manifest.value(relative) != there) {
                    // The manifest entry stays as it was. Recording the changed file's sum would
                    // make the next install take it for its own and overwrite it.
                    report.lines << QStringLiteral("Kept ") + to + QStringLiteral(" (changed here)");
                    continue;
                }
            }
            if (const QString err = copyFile(from, to, isProgram); !err.isEmpty()) {
                report.error = QStringLiteral("Cannot write ") + to + QStringLiteral(": ") + err;
                break;
            }
            manifest.insert(relative, sum);
            report.lines << QStringLiteral("Installed ") + to;
        }
        // Reached after a break too, so files already written are on record. Without that, a later
        // install with newer contents would take them for changed ones and keep them.
        writeManifest(program, manifest);
        // Lists the paths of the whole shipped set, those kept or not reached included, and not
        // just the files written in this run.
        for (auto it = shipped.cbegin(); it != shipped.cend(); ++it)
            report.files << join(program, it.key());
        report.files << join(program, kManifestName);
    } catch (const std::exception& e) {
        report.error = QString::fromUtf8(e.what());
    }
    return report;
}

namespace {

struct Planned {
    // An entry can be a whole folder: one that program lacks is listed once, without the paths
    // below it.
    QStringList moves; // relative paths that move into program
    QStringList same;  // relative paths program holds already with the same contents
    QString clash;     // the first path that stops the move
};

// A file of program the install put there and no one changed since.
bool installedUnchanged(const QString& program, const Shipped& shipped, const QString& relative,
                        const QMap<QString, QByteArray>& manifest)
{
    // A file counts as the install's own if it matches the manifest, or if it equals what is
    // shipped now though the manifest lacks it. An unreadable file, or a link to nothing, has no
    // sum and counts as changed.
    const QByteArray there = checksum(join(program, relative));
    return !there.isEmpty()
           && (there == manifest.value(relative) || (shipped.contains(relative) && there == checksum(shipped.value(relative))));
}

// Walks old and sorts its entries into moves, same or clash, writing nothing to disk. It descends
// just where both sides have a real folder, so the parent of each listed path already exists in
// program, and finish can rename without making folders. Relative is empty for the top level.
void plan(const QString& old, const QString& program, const Shipped& shipped, const QString& relative,
          const QMap<QString, QByteArray>& manifest, Planned& out)
{
    const QString folder = relative.isEmpty() ? old : join(old, relative);
    // Hidden brings in the dot files, and System the links that point nowhere; left out of the
    // filter, they would stay behind in old without a word.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    for (const QString& name : names) {
        // A clash found in a folder below ends the walk at this level too, so the first one is
        // what gets reported.
        if (!out.clash.isEmpty())
            return;
        const QString rel = relative.isEmpty() ? name : join(relative, name);
        const QString from = join(old, rel);
        const QString to = join(program, rel);
        // The build's own: the program, and what it ships as shipped.
        if (rel == kProgramName)
            continue;
        // Shipped files that are unchanged in old are not user data: they are neither moved nor
        // removed from there. A shipped file the user edited has another sum and goes on to the
        // tests below.
        if (isFile(from) && shipped.contains(rel) && checksum(from) == checksum(shipped.value(rel)))
            continue;
        if (!entryExists(to)) {
            // A folder missing from program goes as one entry with everything in it, and the tests
            // above are not applied to its contents.
            out.moves << rel;
        } else if (isFolder(from) && isFolder(to)) {
            plan(old, program, shipped, rel, manifest, out);
        } else if (isFile(from) && isFile(to) && checksum(from) == checksum(to)) {
            out.same << rel;
        } else if (isFile(from) && isFile(to) && installedUnchanged(program, shipped, rel, manifest)) {
            // The user's version replaces the untouched installed one. The manifest keeps the
            // installed sum, so a later install sees a difference and keeps the user's file.
            out.moves << rel;
        } else {
            // Two differing files with the one in program not the install's own, a file against a
            // folder, or a link on either side where both exist: no choice can be made without
            // losing something.
            out.clash = rel;
        }
    }
}

// Lists what the committed folder moves; false when its journal cannot be read.
bool readJournal(const QString& ready, QStringList& moves, QStringList& same)
{
    const auto bytes = platform::ReadFileIfThere(FolderItem(join(ready, kJournalName)), 16 << 20);
    if (!bytes)
        return false;
    // The text after the mark is taken whole, so paths with spaces survive. Lines with neither
    // mark are passed over.
    for (const QString& line : QString::fromUtf8(*bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(kMoveMark))
            moves << line.mid(kMoveMark.size());
        else if (line.startsWith(kSameMark))
            same << line.mid(kSameMark.size());
    }
    return true;
}

// Puts every committed entry in place, then removes old's copies and the working folder.
// Each step can be repeated, so a run cut short is finished by the next.
QString finish(const QString& old, const QString& program, const StepHook& hook)
{
    const QString ready = join(program, kReadyName);
    QStringList moves, same;
    if (!readJournal(ready, moves, same))
        return QStringLiteral("Cannot read ") + join(ready, kJournalName);
    // All entries are put in place before the first removal from old, so a failure in this loop
    // leaves old complete.
    for (const QString& rel : moves) {
        const QString from = join(join(ready, kItemsName), rel);
        // A missing item means its rename was done already. Going on, instead of failing, is what
        // lets an interrupted run be repeated.
        if (!entryExists(from))
            continue; // put in place by an earlier run
        hook(QStringLiteral("place ") + rel);
        // rename puts the entry in place in one step, replacing an installed file where the plan
        // allowed it; a reader sees the old file or the new one, not half of either.
        if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(join(program, rel)).constData()) != 0)
            return QStringLiteral("Cannot move ") + rel + QStringLiteral(" into ") + program + QStringLiteral(": ")
                   + reason(errno);
    }
    // Here same joins in: those entries had nothing to place, as program holds equal contents, and
    // just lose their copy in old.
    for (const QString& rel : moves + same) {
        hook(QStringLiteral("remove ") + rel);
        QString stayed;
        if (const int err = platform::RemoveTree(FolderItem(join(old, rel)), &stayed))
            return QStringLiteral("Cannot remove ") + stayed + QStringLiteral(": ") + reason(err);
    }
    hook(QStringLiteral("tidy"));
    // Comes last because this folder is the sign of an unfinished move: while it exists, the next
    // MoveIn calls finish again.
    platform::RemoveTree(FolderItem(ready));
    return {};
}

} // namespace

Report MoveIn(const QString& old, const QString& program, const Shipped& shipped, const StepHook& stepHook)
{
    // An empty function stands in for a missing hook, so that the steps here and in finish can
    // call it without a test. The hook is called before each step, with the step's name.
    const StepHook hook = stepHook ? stepHook : [](const QString&) {};
    Report report;
    const QString work = join(program, kWorkName);
    const QString ready = join(program, kReadyName);
    // A run cut short: before its commit nothing had moved; after it, it is finished.
    if (entryExists(work)) {
        hook(QStringLiteral("drop work"));
        // Old's files are just copied until the commit, so dropping an uncommitted work folder
        // loses no data.
        platform::RemoveTree(FolderItem(work));
    }
    if (entryExists(ready)) {
        // The earlier move must be finished before a new plan is made: the plan compares old with
        // program, and both are half changed until then. On success the run goes on, and picks up
        // what was added to old since.
        report.error = finish(old, program, hook);
        if (!report.error.isEmpty())
            return report;
        report.lines << QStringLiteral("Finished moving your Quorlane data from ") + old + QStringLiteral(" into ") + program;
    }
    if (!isFolder(old))
        return report;

    Planned planned;
    // Planned in full before anything is made, so a clash at the last entry still leaves both
    // folders as they were.
    plan(old, program, shipped, QString(), readManifest(program), planned);
    if (!planned.clash.isEmpty()) {
        report.error = QStringLiteral("Your Quorlane data in ") + old + QStringLiteral(" was not moved: ")
                       + join(program, planned.clash) + QStringLiteral(" is there already and differs from ")
                       + join(old, planned.clash) + QStringLiteral(". Nothing was moved; move or rename one of them, then install again.");
        return report;
    }
    // Nothing to move is no error, and no work folder is made for it. The line about a finished
    // earlier move, if there is one, is still in the report.
    if (planned.moves.isEmpty() && planned.same.isEmpty())
        return report;

    if (!QDir().mkpath(program)) {
        report.error = QStringLiteral("Cannot make the program folder ") + program;
        return report;
    }
    hook(QStringLiteral("make work"));
    const QString items = join(work, kItemsName);
    if (!QDir().mkpath(items)) {
        report.error = QStringLiteral("Cannot make ") + items;
        return report;
    }
    QByteArray journal;
    for (const QString& rel : planned.moves) {
        hook(QStringLiteral("copy ") + rel);
        // The copy goes into the parent folder of the entry under items: "a/b.txt" is copied into
        // "items/a", which may have to be made first.
        const QString into = QFileInfo(join(items, rel)).absolutePath();
        FolderItem source(join(old, rel));
        if (!QDir().mkpath(into) || !source.CopyFileTo(FolderItem(into))) {
            report.error = QStringLiteral("Cannot copy ") + join(old, rel) + QStringLiteral(" into ") + program
                           + QStringLiteral(": ") + reason(source.LastErrorCode()) + QStringLiteral(". Nothing was moved.");
            platform::RemoveTree(FolderItem(work));
            return report;
        }
        // The line is added after the copy succeeded, so the journal names no entry that is
        // missing from items.
        journal += (kMoveMark + rel).toUtf8() + '\n';
    }
    for (const QString& rel : planned.same)
        journal += (kSameMark + rel).toUtf8() + '\n';
    try {
        hook(QStringLiteral("journal"));
        // Written into the work folder before the commit, so that a committed folder has its list
        // with it; finish learns what to do from the journal alone, not from the plan.
        platform::WriteFileAtomic(FolderItem(join(work, kJournalName)), journal);
    } catch (const std::exception& e) {
        report.error = QString::fromUtf8(e.what()) + QStringLiteral(". Nothing was moved.");
        platform::RemoveTree(FolderItem(work));
        return report;
    }
    // The commit: from here on the move is finished, now or by the next run.
    hook(QStringLiteral("commit"));
    // One rename of a folder within its parent: a run cut short finds either the work name or the
    // ready name, not a state between them. Up to here a failure can still undo everything by
    // removing work.
    if (::rename(QFile::encodeName(work).constData(), QFile::encodeName(ready).constData()) != 0) {
        report.error = QStringLiteral("Cannot move your Quorlane data: ") + reason(errno) + QStringLiteral(". Nothing was moved.");
        platform::RemoveTree(FolderItem(work));
        return report;
    }
    // If this fails, the ready folder stays and the next run takes up from there, so the work is
    // not rolled back.
    report.error = finish(old, program, hook);
    if (report.error.isEmpty())
        report.lines << QStringLiteral("Moved your Quorlane data (classes, comment bases, class lists, backups and settings "
                                       "you changed) from ")
                            + old + QStringLiteral(" into ") + program
                            + QStringLiteral(". The build folder now holds none of it.");
    return report;
}

namespace {

// The program's logo, centred on a transparent square, as PNG.
QByteArray iconPng(const QImage& logo, int size)
{
    QImage square(size, size, QImage::Format_ARGB32);
    square.fill(Qt::transparent);
    // The longer side fills the square and the other is centred: a 200x100 logo at size 128
    // becomes 128x64, drawn at (0, 32). A null logo leaves the square transparent, which is still
    // a valid PNG.
    if (!logo.isNull()) {
        const QImage scaled = logo.scaled(square.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&square);
        painter.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    square.save(&buffer, "PNG");
    return png;
}

// Exec must come in already quoted and escaped. The two values are filled in by one arg call, so a
// "%2" inside the path is not taken for a placeholder, as it would be with two calls in a row.
QByteArray desktopEntry(const QString& exec, const QString& icon)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Quorlane\n"
                          "GenericName=Report Cards\n"
                          "Comment=Write student report cards\n"
                          "Exec=%1\n"
                          "Icon=%2\n"
                          "Terminal=false\n"
                          "Categories=Education;\n"
                          "Keywords=report;report card;school;teacher;student;grades;comments;\n"
                          "StartupWMClass=Quorlane\n")
        .arg(exec, icon)
        .toUtf8();
}

// Writes each file (path -> bytes), listing it in the report.
Report writeAll(const QMap<QString, QByteArray>& files)
{
    // Stops at the first failure; the files written before it stay on disk and are listed in the
    // report.
    Report report;
    try {
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            if (!QDir().mkpath(QFileInfo(it.key()).absolutePath())) {
                report.error = QStringLiteral("Cannot make the folder of ") + it.key();
                return report;
            }
            platform::WriteFileAtomic(FolderItem(it.key()), it.value());
            report.files << it.key();
        }
    } catch (const std::exception& e) {
        report.error = QString::fromUtf8(e.what());
    }
    return report;
}

} // namespace

Report InstallDesktopEntry(const QString& program, const QString& dataFolder)
{
    const QString icon = join(dataFolder, QStringLiteral("icons/hicolor/128x128/apps/quorlane.png"));
    // The package's name: for an account that has both, the entry of its own install stands in
    // for the package's, so the menu shows Quorlane once.
    const QString entry = join(dataFolder, QStringLiteral("applications/%1.desktop").arg(kDesktopId));
    // Exec quotes the path; within the quotes ", `, $ and \ take a backslash, and the entry's
    // own escaping then doubles every backslash.
    QString exec = join(program, kProgramName);
    // The backslash has to come first, or it would double the ones added for the other characters.
    // A folder named a$b becomes a\$b here, and a\\$b after the second escaping.
    for (const QChar c : {QLatin1Char('\\'), QLatin1Char('"'), QLatin1Char('`'), QLatin1Char('$')})
        exec.replace(c, QStringLiteral("\\") + c);
    exec.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    // An unreadable logo gives a transparent icon and does not stop the entry from being written;
    // WriteSystemDesktopFiles treats the same case as an error.
    Report report = writeAll({{icon, iconPng(QImage(join(program, QStringLiteral("Graphics/Qor3Brick02.png"))), 128)},
                              {entry, desktopEntry(QLatin1Char('"') + exec + QLatin1Char('"'), icon)}});
    if (!report.error.isEmpty())
        return report;
    // An earlier install named its entry otherwise; left there, it would show Quorlane twice.
    const QString earlier = join(dataFolder, QStringLiteral("applications/quorlane.desktop"));
    // Removed after the new entry is written, so a failed write does not leave the menu without
    // any entry.
    if (QFileInfo(earlier).isFile() && !QFile::remove(earlier)) {
        report.error = QStringLiteral("Cannot remove the earlier desktop entry ") + earlier;
        return report;
    }
    report.lines << QStringLiteral("Added Quorlane to the desktop's applications: ") + entry;
    return report;
}

Report WriteSystemDesktopFiles(const QString& logo, const QString& shareFolder)
{
    const QImage picture(logo);
    // Checked before anything is written, so an unreadable picture leaves no files behind.
    if (picture.isNull())
        return {{}, QStringLiteral("Cannot read the picture ") + logo, {}};
    // The command and the icon are given by name, not by path: the desktop finds the program
    // through PATH and the icon through its theme, so the files do not depend on where the package
    // is installed.
    QMap<QString, QByteArray> files = {{join(shareFolder, QStringLiteral("applications/%1.desktop").arg(kDesktopId)),
                                        desktopEntry(kProgramName, kDesktopId)}};
    // The first arg fills both places of %1, giving "48x48", and the second one the icon's name,
    // which must equal the Icon value of the entry above.
    for (const int size : {48, 64, 128, 256})
        files.insert(join(shareFolder, QStringLiteral("icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kDesktopId)),
                     iconPng(picture, size));
    return writeAll(files);
}

} // namespace install
