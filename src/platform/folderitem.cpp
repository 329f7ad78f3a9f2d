#include "platform/folderitem.h"
#include "platform/desktop.h"
#include "platform/fd.h"
#include "platform/folderindex.h"
#include "platform/textstream.h"
#include "platform/trash.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <tuple>
#include <unistd.h>
#include <utility>

namespace platform {

bool IsSafeFileName(const QString& name)
{
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// lstat: the entry itself, a symbolic link not followed.
bool entryExists(const QString& path)
{
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0;
}

bool isRealFolder(const QString& path)
{
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

QString readAttribute(const QString& path, const char* name)
{
    char value[64];
    const ssize_t n = ::getxattr(native(path).constData(), name, value, sizeof value);
    return n > 0 ? QString::fromLatin1(value, n) : QString();
}

// Where the file system keeps no extended attributes the codes are simply not kept.
void writeAttribute(const QString& path, const char* name, const QString& code)
{
    const QByteArray p = native(path);
    if (code.isEmpty()) {
        ::removexattr(p.constData(), name);
        return;
    }
    const QByteArray v = code.toLatin1();
    ::setxattr(p.constData(), name, v.constData(), static_cast<size_t>(v.size()), 0);
}

void writeAttribute(int fd, const char* name, const QString& code)
{
    if (code.isEmpty())
        return;
    const QByteArray v = code.toLatin1();
    ::fsetxattr(fd, name, v.constData(), static_cast<size_t>(v.size()), 0);
}

// ---- whole trees, walked by the entries' own names
//
// A folder copied from another system can hold names that are not UTF-8: no QString path
// reaches them. Whole-folder work therefore walks open folders and names each entry by its
// bytes, so such an entry is copied, moved and removed with the rest.

// Inside a walk a link is never followed; the folder a walk starts from may be reached through one.
constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr int StartFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// Where a walk through a tree stands. However deep it goes it holds one descriptor of its own,
// so a tree of any depth is walked within the open-file limit and past the longest path: it
// steps down by name and back up through "..", and checks it is back in the folder it left.
// Where ".." does not lead there (a folder without search rights, or one moved meanwhile) it
// steps down again from the start by name. A walk that cannot get back is lost: it then stands
// nowhere, and all it is asked to do fails.
class Walk {
public:
    explicit Walk(int start) : start(start) { }
    int folder() const { return lost ? -1 : here.valid() ? here.get() : start; }
    // Steps into the folder name. Returns 0, or the error number with the walk where it was.
    int down(const QByteArray& name)
    {
        Fd inside(::openat(folder(), name.constData(), FolderFlags));
        struct stat st;
        if (!inside.valid() || ::fstat(inside.get(), &st) != 0)
            return errno;
        steps.append(Step{name, st.st_dev, st.st_ino});
        here.reset(inside.release());
        return 0;
    }
    // The folders stepped into from the start, joined by "/".
    QByteArray below() const
    {
        QByteArray path;
        for (const Step& step : steps)
            path += '/' + step.name;
        return path;
    }
    // Steps back out of the folder last stepped into.
    void up()
    {
        if (lost || steps.isEmpty())
            return;
        steps.removeLast();
        if (steps.isEmpty()) {
            here.reset(-1);
            return;
        }
        Fd back(::openat(here.get(), "..", FolderFlags));
        if (!holds(back, steps.last())) {
            back.reset(-1);
            for (qsizetype i = 0; i < steps.size(); ++i)
                back.reset(::openat(i == 0 ? start : back.get(), steps[i].name.constData(), FolderFlags));
        }
        lost = !holds(back, steps.last());
        here.reset(back.release());
    }

private:
    struct Step {
        QByteArray name;
        dev_t device;
        ino_t inode;
    };
    static bool holds(const Fd& fd, const Step& step)
    {
        struct stat st;
        return fd.valid() && ::fstat(fd.get(), &st) == 0 && st.st_dev == step.device && st.st_ino == step.inode;
    }
    int start;
    Fd here { -1 };
    QList<Step> steps;
    bool lost = false;
};

Fd openFolder(const FolderItem& folder)
{
    return Fd(folder.IsNull() ? -1 : ::open(native(folder.AbsolutePath()).constData(), StartFlags));
}

// The names in an open folder, hidden ones too, "." and ".." left out. Returns 0 or the error number.
int namesIn(int folder, QList<QByteArray>& names)
{
    names.clear();
    // readdir takes the descriptor over; it gets one of its own.
    const int own = ::openat(folder, ".", FolderFlags);
    DIR* dir = own >= 0 ? ::fdopendir(own) : nullptr;
    if (!dir) {
        const int err = errno;
        if (own >= 0)
            ::close(own);
        return err;
    }
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
        errno = 0;
    }
    const int err = errno;
    ::closedir(dir);
    return err;
}

// The folders a walk has stepped into, each with the names in it still to visit. Work on a
// whole tree runs as a loop over these rather than by recursion: a tree may be deeper than the
// stack allows. When it goes, the walk steps back to where it stood.
class Descent {
public:
    explicit Descent(Walk& walk) : walk(walk) { }
    Descent(const Descent&) = delete;
    Descent& operator=(const Descent&) = delete;
    ~Descent()
    {
        while (inside())
            leave();
    }
    // Takes the names of the folder the walk stands in as the outermost to visit.
    int begin()
    {
        Level level { QByteArray(), {}, 0, false };
        if (const int err = namesIn(walk.folder(), level.names))
            return err;
        levels.append(std::move(level));
        return 0;
    }
    // Steps into the folder name and takes its names. Returns 0, or the error number with the
    // walk where it was.
    int enter(const QByteArray& name)
    {
        if (const int err = walk.down(name))
            return err;
        Level level { name, {}, 0, true };
        if (const int err = namesIn(walk.folder(), level.names)) {
            walk.up();
            return err;
        }
        levels.append(std::move(level));
        return 0;
    }
    bool inside() const { return !levels.isEmpty(); }
    // The next name of the innermost folder; false when none is left.
    bool next(QByteArray& name)
    {
        Level& level = levels.last();
        if (level.next == level.names.size())
            return false;
        name = level.names.at(level.next++);
        return true;
    }
    // Steps out of the innermost folder; returns its name.
    QByteArray leave()
    {
        const Level level = levels.takeLast();
        if (level.stepped)
            walk.up();
        return level.name;
    }
    // The names of the folders stepped into below the outermost, each followed by "/".
    QByteArray below() const
    {
        QByteArray path;
        for (qsizetype i = 1; i < levels.size(); ++i)
            path += levels[i].name + '/';
        return path;
    }

private:
    struct Level {
        QByteArray name;
        QList<QByteArray> names;
        qsizetype next;
        bool stepped;
    };
    Walk& walk;
    QList<Level> levels;
};

bool isLeftoverName(const QByteArray& name)
{
    for (const QString& prefix : { SavePrefix, ZipWorkPrefix, UnzipWorkPrefix, NewClassWorkPrefix })
        if (name.startsWith(prefix.toLatin1()))
            return true;
    return false;
}

// A name or path for the teacher to read: a name that is not UTF-8 is shown as Windows ANSI
// shows it.
QString shown(const QByteArray& bytes)
{
    QStringList names;
    for (const QByteArray& name : bytes.split('/'))
        names << (name.isValidUtf8() ? QString::fromUtf8(name) : Decode(name, Encoding::WindowsANSI));
    return names.join(QLatin1Char('/'));
}

// Splits a path into its open parent folder and its own name.
struct At {
    Fd folder;
    QByteArray name;
};

At at(const QString& path)
{
    const QByteArray bytes = native(path);
    const qsizetype slash = bytes.lastIndexOf('/');
    const QByteArray parent = slash <= 0 ? QByteArray("/") : bytes.left(slash);
    return At{Fd(::open(parent.constData(), StartFlags)), bytes.mid(slash + 1)};
}

void copyAttributes(int from, int to)
{
    for (const char* name : { "user.mac.creator", "user.mac.type" }) {
        char value[64];
        const ssize_t n = ::fgetxattr(from, name, value, sizeof value);
        if (n > 0)
            ::fsetxattr(to, name, value, static_cast<size_t>(n), 0);
    }
}

int copyBytes(int from, int to)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n == 0)
            return 0;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buffer + done, static_cast<size_t>(n - done));
            if (w > 0)
                done += w;
            else if (errno != EINTR)
                return errno;
        }
    }
}

// Copies one file to a working name beside the target and renames it over the target. The
// working name is short, as the target's own may be as long as a name can be.
int copyFileAt(int fromFolder, const QByteArray& from, const struct stat& st, int toFolder, const QByteArray& to)
{
    // Not held up by a pipe someone left in the folder.
    const Fd source(::openat(fromFolder, from.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!source.valid())
        return errno;
    QByteArray temp;
    int fd = -1;
    // Made with its mode, so the umask takes from it what it takes from every new file.
    do {
        temp = SavePrefix.toLatin1() + "copy-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::openat(toFolder, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, PermittedMode(st.st_mode & 07777));
    } while (fd < 0 && errno == EEXIST);
    if (fd < 0)
        return errno;
    int err = 0;
    {
        const Fd copy(fd);
        err = copyBytes(source.get(), copy.get());
        if (err == 0)
            copyAttributes(source.get(), copy.get());
    }
    if (err == 0 && ::renameat(toFolder, temp.constData(), toFolder, to.constData()) != 0)
        err = errno;
    if (err != 0)
        ::unlinkat(toFolder, temp.constData(), 0);
    return err;
}

int copyLinkAt(int fromFolder, const QByteArray& from, int toFolder, const QByteArray& to)
{
    QByteArray target(4096, '\0');
    const ssize_t n = ::readlinkat(fromFolder, from.constData(), target.data(), static_cast<size_t>(target.size()));
    if (n < 0)
        return errno;
    target.truncate(n);
    ::unlinkat(toFolder, to.constData(), 0);
    return ::symlinkat(target.constData(), toFolder, to.constData()) == 0 ? 0 : errno;
}

// Copies the entry from (in the folder the walk source stands in) to the entry to, a folder with
// everything in it; links are copied as links, never followed.
int copyAt(Walk& source, const QByteArray& from, Walk& copy, const QByteArray& to)
{
    Descent inSource(source);
    int depth = 0; // folders the copy's walk has stepped into
    const auto back = qScopeGuard([&] {
        for (; depth > 0; --depth)
            copy.up();
    });
    // Copies one entry; a folder is made and stepped into on both sides, for what it holds to follow.
    const auto take = [&](const QByteArray& name, const QByteArray& as) {
        struct stat st;
        if (::fstatat(source.folder(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return errno;
        if (S_ISLNK(st.st_mode))
            return copyLinkAt(source.folder(), name, copy.folder(), as);
        if (!S_ISDIR(st.st_mode))
            return copyFileAt(source.folder(), name, st, copy.folder(), as);
        struct stat there;
        if (::fstatat(copy.folder(), as.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0) {
            if (!S_ISDIR(there.st_mode))
                return EEXIST;
        } else if (::mkdirat(copy.folder(), as.constData(), NewFolderMode()) != 0) {
            return errno;
        }
        if (const int err = copy.down(as))
            return err;
        ++depth;
        if (const int err = inSource.enter(name))
            return err;
        copyAttributes(source.folder(), copy.folder());
        return 0;
    };
    if (const int err = take(from, to))
        return err;
    for (QByteArray name; inSource.inside();) {
        if (inSource.next(name)) {
            if (const int err = take(name, name))
                return err;
            continue;
        }
        inSource.leave();
        copy.up();
        --depth;
    }
    return 0;
}

int copyAt(int fromFolder, const QByteArray& from, int toFolder, const QByteArray& to)
{
    Walk source(fromFolder);
    Walk copy(toFolder);
    return copyAt(source, from, copy, to);
}

// Copies every entry of the folder from stands in into the one to stands in. On failure, failed
// (when given) holds the name of the entry that could not be copied.
int copyContents(Walk& from, Walk& to, bool leaveOutLeftovers, QByteArray* failed)
{
    QList<QByteArray> names;
    if (const int err = namesIn(from.folder(), names))
        return err;
    for (const QByteArray& name : names) {
        if (leaveOutLeftovers && isLeftoverName(name))
            continue;
        if (const int err = copyAt(from, name, to, name)) {
            if (failed)
                *failed = name;
            return err;
        }
    }
    return 0;
}

// Removes the entry name of the folder the walk stands in, a folder with everything in it,
// links never followed. On failure, failed holds the path (from path) of the entry that stayed.
// An entry that is gone already (another program was quicker) counts as removed.
int removeAt(Walk& walk, const QByteArray& name, const QByteArray& path, QByteArray& failed)
{
    Descent descent(walk);
    const auto stayed = [&](int err, const QByteArray& entry) {
        if (err == 0 || err == ENOENT)
            return 0;
        failed = descent.inside() ? path + '/' + descent.below() + entry : path;
        return err;
    };
    // Removes entry of the folder the walk stands in, or steps into it when it is a folder.
    const auto take = [&](const QByteArray& entry) {
        struct stat st;
        if (::fstatat(walk.folder(), entry.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return stayed(errno, entry);
        // A folder that cannot be read is told by its own cause, not by the rmdir that follows.
        if (S_ISDIR(st.st_mode))
            return stayed(descent.enter(entry), entry);
        return ::unlinkat(walk.folder(), entry.constData(), 0) == 0 ? 0 : stayed(errno, entry);
    };
    if (const int err = take(name))
        return err;
    for (QByteArray entry; descent.inside();) {
        if (descent.next(entry)) {
            if (const int err = take(entry))
                return err;
            continue;
        }
        const QByteArray folder = descent.leave();
        if (::unlinkat(walk.folder(), folder.constData(), AT_REMOVEDIR) != 0)
            if (const int err = stayed(errno, folder))
                return err;
    }
    return 0;
}

int removeAt(int folder, const QByteArray& name, const QByteArray& path, QByteArray& failed)
{
    Walk walk(folder);
    return removeAt(walk, name, path, failed);
}

int removeTree(const QString& path, QString* failed = nullptr)
{
    const At item = at(path);
    QByteArray stayed;
    const int err = item.folder.valid() ? removeAt(item.folder.get(), item.name, native(path), stayed)
                    : errno == ENOENT      ? 0
                                           : errno;
    if (err != 0 && failed)
        *failed = stayed.isEmpty() ? path : shown(stayed);
    return err;
}

int copyTree(const QString& source, const QString& target)
{
    const At from = at(source);
    const At to = at(target);
    if (!from.folder.valid() || !to.folder.valid())
        return errno;
    return copyAt(from.folder.get(), from.name, to.folder.get(), to.name);
}

// Gives the owner full rights on the entry name of the folder the walk stands in, when it is a
// folder, and on every folder below it.
void openUpAt(Walk& walk, const QByteArray& name)
{
    Descent descent(walk);
    const auto openUp = [&](const QByteArray& entry) {
        struct stat st;
        if (::fstatat(walk.folder(), entry.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode))
            return;
        // Best effort: a folder left closed makes the removal that follows fail, and that removal tells.
        std::ignore = ::fchmodat(walk.folder(), entry.constData(), S_IRWXU, 0);
        descent.enter(entry);
    };
    openUp(name);
    for (QByteArray entry; descent.inside();) {
        if (descent.next(entry))
            openUp(entry);
        else
            descent.leave();
    }
}

bool isInside(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/')) || folder == QLatin1String("/");
}

QString& preferencesOverride()
{
    static QString path;
    return path;
}

QString& schoolSettingsOverride()
{
    static QString path;
    return path;
}

QString& programOverride()
{
    static QString path;
    return path;
}

QString& desktopOverride()
{
    static QString path;
    return path;
}

QList<FolderItem>& volumesOverride()
{
    static QList<FolderItem> volumes;
    return volumes;
}

DataReaders& dataReaders()
{
    static DataReaders readers = DataReaders::Teacher;
    return readers;
}


} // namespace

namespace {

// Qt reads a path that begins with ":" from its compiled-in resources; for the program every
// path is a place on disk, so a relative one is completed here without asking Qt.
QString absoluteOnDisk(const QString& path)
{
    if (path.isEmpty())
        return QString();
    return QDir::cleanPath(path.startsWith(QLatin1Char('/')) ? path : QDir::currentPath() + QLatin1Char('/') + path);
}

} // namespace

FolderItem::FolderItem(const QString& absolutePath)
    : path(absoluteOnDisk(absolutePath))
{
}

QString FolderItem::Name() const { return QFileInfo(path).fileName(); }

bool FolderItem::Exists() const { return !IsNull() && entryExists(path); }

bool FolderItem::Directory() const { return !IsNull() && QFileInfo(path).isDir(); }

bool FolderItem::IsSymLink() const { return !IsNull() && QFileInfo(path).isSymLink(); }

qint64 FolderItem::Length() const
{
    const QFileInfo info(path);
    return IsNull() || info.isDir() || !info.exists() ? 0 : info.size();
}

QDateTime FolderItem::ModificationDate() const { return QFileInfo(path).lastModified(); }

QDateTime FolderItem::CreationDate() const
{
    const QFileInfo info(path);
    const QDateTime born = info.birthTime();
    return born.isValid() ? born : info.lastModified();
}

FolderItem FolderItem::Parent() const
{
    if (IsNull() || path == QLatin1String("/"))
        return FolderItem();
    // Every climb ends at the root: a parent is always a shorter path.
    const FolderItem parent(QFileInfo(path).absolutePath());
    return parent.path.size() < path.size() ? parent : FolderItem();
}

FolderItem FolderItem::Child(const QString& name) const
{
    if (IsNull())
        return FolderItem();
    const QString prefix = path == QLatin1String("/") ? path : path + QLatin1Char('/');
    if (!entryExists(prefix + name)) {
        if (const std::optional<QString> entry = folderindex::FindIgnoringCase(path, name))
            return FolderItem(prefix + *entry);
    }
    return FolderItem(prefix + name);
}

QList<FolderItem> FolderItem::Children() const
{
    QList<FolderItem> items;
    if (!Directory())
        return items;
    QStringList names = QDir(path).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    const QString prefix = path == QLatin1String("/") ? path : path + QLatin1Char('/');
    for (const QString& name : names)
        items.append(FolderItem(prefix + name));
    return items;
}

FolderItem FolderItem::Item(int index) const
{
    const QList<FolderItem> items = Children();
    return index >= 1 && index <= items.size() ? items[index - 1] : FolderItem();
}

bool FolderItem::CreateAsFolder()
{
    lastError = 0;
    if (IsNull())
        lastError = ENOENT;
    else if (isRealFolder(path))
        return true;
    else if (::mkdir(native(path).constData(), NewFolderMode()) != 0)
        lastError = errno;
    return lastError == 0;
}

bool FolderItem::Delete()
{
    lastError = 0;
    const QByteArray p = native(path);
    if (IsNull())
        lastError = ENOENT;
    else if (isRealFolder(path))
        lastError = ::rmdir(p.constData()) == 0 ? 0 : errno;
    else
        lastError = ::unlink(p.constData()) == 0 ? 0 : errno;
    return lastError == 0;
}

QString FolderItem::transferTarget(const FolderItem& destination)
{
    lastError = 0;
    if (IsNull() || destination.IsNull() || !Exists()) {
        lastError = ENOENT;
        return QString();
    }
    const QString target = destination.Directory() ? destination.Child(Name()).AbsolutePath() : destination.AbsolutePath();
    if (target != path && isRealFolder(path) && isInside(target, path)) {
        lastError = EINVAL; // a folder copied or moved into itself would never end
        return QString();
    }
    return target;
}

bool FolderItem::CopyFileTo(const FolderItem& destination)
{
    const QString target = transferTarget(destination);
    if (target.isEmpty())
        return false;
    if (target == path)
        return true;
    lastError = copyTree(path, target);
    return lastError == 0;
}

bool FolderItem::MoveFileTo(const FolderItem& destination)
{
    const QString target = transferTarget(destination);
    if (target.isEmpty())
        return false;
    if (target == path)
        return true;
    if (::rename(native(path).constData(), native(target).constData()) != 0) {
        lastError = errno;
        if (lastError != EXDEV)
            return false;
        // Another volume: copy, then delete the original only when the copy is whole.
        lastError = copyTree(path, target);
        if (lastError == 0)
            lastError = removeTree(path);
        if (lastError != 0)
            return false;
    }
    path = FolderItem(target).path;
    return true;
}

bool FolderItem::Rename(const QString& newName)
{
    lastError = 0;
    if (IsNull() || !IsSafeFileName(newName)) {
        lastError = EINVAL;
        return false;
    }
    // Another entry of that name, in any letter case, is never replaced.
    if (const FolderItem other = Parent().Child(newName); other.Exists() && other.path != path) {
        lastError = EEXIST;
        return false;
    }
    const QString newPath = QDir::cleanPath(QFileInfo(path).absolutePath() + QLatin1Char('/') + newName);
    if (::rename(native(path).constData(), native(newPath).constData()) != 0) {
        lastError = errno;
        return false;
    }
    path = newPath;
    return true;
}

QString FolderItem::MacCreator() const { return IsNull() ? QString() : readAttribute(path, "user.mac.creator"); }

void FolderItem::SetMacCreator(const QString& code)
{
    if (!IsNull())
        writeAttribute(path, "user.mac.creator", code);
}

QString FolderItem::MacType() const { return IsNull() ? QString() : readAttribute(path, "user.mac.type"); }

void FolderItem::SetMacType(const QString& code)
{
    if (!IsNull())
        writeAttribute(path, "user.mac.type", code);
}

void SetMacCodes(int fd, const QString& creator, const QString& type)
{
    writeAttribute(fd, "user.mac.creator", creator);
    writeAttribute(fd, "user.mac.type", type);
}

// ---- volumes and special folders

QList<FolderItem> Volumes()
{
    if (!volumesOverride().isEmpty())
        return volumesOverride();
    // File systems that hold no user data.
    static const QStringList virtualTypes = {
        QStringLiteral("proc"), QStringLiteral("sysfs"), QStringLiteral("tmpfs"), QStringLiteral("devtmpfs"),
        QStringLiteral("devpts"), QStringLiteral("cgroup"), QStringLiteral("cgroup2"), QStringLiteral("securityfs"),
        QStringLiteral("pstore"), QStringLiteral("debugfs"), QStringLiteral("tracefs"), QStringLiteral("configfs"),
        QStringLiteral("fusectl"), QStringLiteral("mqueue"), QStringLiteral("hugetlbfs"), QStringLiteral("bpf"),
        QStringLiteral("autofs"), QStringLiteral("binfmt_misc"), QStringLiteral("nsfs"), QStringLiteral("ramfs"),
        QStringLiteral("squashfs"), QStringLiteral("efivarfs"), QStringLiteral("rpc_pipefs"), QStringLiteral("overlay"),
    };
    QList<FolderItem> volumes { FolderItem(QStringLiteral("/")) };
    for (const QStorageInfo& info : QStorageInfo::mountedVolumes()) {
        const QString root = info.rootPath();
        if (!info.isValid() || !info.isReady() || root == QLatin1String("/")
            || virtualTypes.contains(QString::fromLatin1(info.fileSystemType()))
            || !QFileInfo(root).isDir()) // single files mounted in (containers do that)
            continue;
        if (!volumes.contains(FolderItem(root)))
            volumes.append(FolderItem(root));
    }
    std::sort(volumes.begin() + 1, volumes.end(),
              [](const FolderItem& a, const FolderItem& b) { return a.AbsolutePath() < b.AbsolutePath(); });
    return volumes;
}

int VolumeCount() { return static_cast<int>(Volumes().size()); }

void SetVolumes(const QList<FolderItem>& volumes) { volumesOverride() = volumes; }

namespace {

// The mount point that holds an existing path. Reading the mount table is slow and a save
// asks for it every time; the table is read again only once the kernel marks it changed.
QString mountRoot(const QString& path)
{
    static std::mutex mutex;
    static const int table = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    static QHash<QString, QString> roots; // by canonical path
    auto root = [](const QString& at) {
        const QStorageInfo info(at);
        return info.isValid() ? info.rootPath() : QStringLiteral("/");
    };
    if (table < 0)
        return root(path);
    const std::lock_guard lock(mutex);
    pollfd changed{table, POLLPRI, 0};
    if ((::poll(&changed, 1, 0) > 0 && (changed.revents & (POLLPRI | POLLERR))) || roots.size() > 1000)
        roots.clear();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (const auto it = roots.constFind(canonical); it != roots.constEnd())
        return *it;
    return *roots.insert(canonical, root(canonical));
}

} // namespace

FolderItem VolumeOf(const QString& path)
{
    FolderItem item(path);
    if (!volumesOverride().isEmpty()) {
        // The innermost volume that holds the path, as with real mount points.
        FolderItem holder;
        for (const FolderItem& volume : volumesOverride())
            if (!item.IsNull() && isInside(item.AbsolutePath(), volume.AbsolutePath())
                && volume.AbsolutePath().size() > holder.AbsolutePath().size())
                holder = volume;
        if (!holder.IsNull())
            return holder;
    }
    // A path not made yet lies on the volume of its nearest existing folder.
    while (!item.IsNull() && !item.Exists())
        item = item.Parent();
    if (item.IsNull())
        return FolderItem(QStringLiteral("/"));
    return FolderItem(mountRoot(item.AbsolutePath()));
}

void SetDataReaders(DataReaders readers) { dataReaders() = readers; }

mode_t NewFolderMode()
{
    switch (dataReaders()) {
    case DataReaders::Teacher: return 0700;
    case DataReaders::Group: return 0750;
    case DataReaders::Everyone: return 0755;
    }
    return 0700;
}

mode_t NewFileMode() { return NewFolderMode() & 0666; }

mode_t PermittedMode(mode_t mode) { return mode & ~(077 & ~NewFolderMode()); }

bool TightenFolder(const QString& path)
{
    // The folder itself, never one a link leads to: that is someone's choice of where it lies.
    const Fd folder(::open(native(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (!folder.valid() || ::fstat(folder.get(), &st) != 0)
        return false;
    const mode_t permitted = PermittedMode(st.st_mode & 07777);
    if (permitted == (st.st_mode & 07777))
        return true;
    // A folder the program made has the teacher's own group and no set-group bit; one opened to
    // a group (a comment bank colleagues share) stays as the school made it.
    const bool groupFolder = (st.st_mode & S_ISGID) || st.st_gid != ::getegid();
    return st.st_uid == ::geteuid() && !groupFolder && ::fchmod(folder.get(), permitted) == 0;
}

bool BelongsToAnother(const QString& path)
{
    struct stat st;
    return ::stat(native(path).constData(), &st) == 0 && st.st_uid != ::geteuid();
}

bool MakeFolderPath(const QString& path)
{
    struct stat st;
    if (path.isEmpty() || (::stat(native(path).constData(), &st) == 0 && S_ISDIR(st.st_mode)))
        return !path.isEmpty();
    const QString parent = QFileInfo(path).path();
    if (parent != path && !MakeFolderPath(parent))
        return false;
    FolderItem folder(path);
    return folder.CreateAsFolder();
}

bool CanWriteIn(const FolderItem& folder)
{
    if (folder.IsNull() || !folder.Directory())
        return false;
    // A working name, so a probe left by a kill goes with the start-up's sweep.
    const QByteArray probe = QFile::encodeName(folder.AbsolutePath() + QLatin1Char('/') + SavePrefix
                                               + QStringLiteral("probe-")
                                               + QString::number(QRandomGenerator::global()->generate64(), 36));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.constData());
    return true;
}

FolderItem PreferencesFolder()
{
    const QString& set = preferencesOverride();
    return FolderItem(set.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) : set);
}

void SetPreferencesFolder(const QString& path) { preferencesOverride() = path; }

namespace {
// A system install: the program in <prefix>/bin, its files in <prefix>/share/quorlane.
QString systemProgramFolder()
{
    const QDir bin(QCoreApplication::applicationDirPath());
    if (bin.dirName() == QLatin1String("bin")) {
        const QString shared = QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/quorlane")));
        if (QFileInfo(shared).isDir())
            return shared;
    }
    return QString();
}
} // namespace

FolderItem ProgramFolder()
{
    const QString& set = programOverride();
    if (!set.isEmpty())
        return FolderItem(set);
    const QString shared = systemProgramFolder();
    return FolderItem(shared.isEmpty() ? QCoreApplication::applicationDirPath() : shared);
}

bool ProgramFolderIsSystems() { return programOverride().isEmpty() && !systemProgramFolder().isEmpty(); }

void SetProgramFolder(const QString& path) { programOverride() = path; }

FolderItem SchoolSettingsFolder()
{
    const QString& set = schoolSettingsOverride();
    return FolderItem(set.isEmpty() ? QStringLiteral("/etc/quorlane") : set);
}

void SetSchoolSettingsFolder(const QString& path) { schoolSettingsOverride() = path; }

FolderItem DesktopFolder()
{
    const QString& set = desktopOverride();
    return FolderItem(set.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) : set);
}

void SetDesktopFolder(const QString& path) { desktopOverride() = path; }

FolderItem TemporaryFolder()
{
    // One scratch folder for this run of the program, removed when it ends.
    static QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/quorlane-XXXXXX"));
    return FolderItem(scratch.path());
}

bool IsLeftover(const QString& name) { return isLeftoverName(native(name)); }

void MakeRemovable(const QString& path)
{
    const At item = at(path);
    if (!item.folder.valid())
        return;
    Walk walk(item.folder.get());
    openUpAt(walk, item.name);
}

QList<QByteArray> EntryNames(const FolderItem& folder)
{
    QList<QByteArray> names;
    const Fd open = openFolder(folder);
    if (open.valid())
        namesIn(open.get(), names);
    return names;
}

QString ShownName(const QByteArray& path) { return shown(path); }

namespace {

int listAt(Walk& walk, bool passOverLeftovers, TreeEntries& tree)
{
    Descent descent(walk);
    if (const int err = descent.begin())
        return err;
    for (QByteArray name; descent.inside();) {
        if (!descent.next(name)) {
            descent.leave();
            continue;
        }
        if (passOverLeftovers && isLeftoverName(name))
            continue;
        const QByteArray entry = descent.below() + name;
        struct stat st;
        if (::fstatat(walk.folder(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            tree.errorEntry = entry;
            return errno;
        }
        if (S_ISREG(st.st_mode)) {
            tree.files << entry;
            tree.sizes << st.st_size;
        } else if (S_ISDIR(st.st_mode)) {
            // One folder that cannot be read leaves the rest of the tree to be listed.
            if (descent.enter(name) == 0)
                tree.folders << entry;
            else
                tree.unreadable << entry;
        } else {
            tree.others << entry;
        }
    }
    return 0;
}

} // namespace

TreeEntries ListTree(const FolderItem& folder, bool passOverLeftovers)
{
    TreeEntries tree;
    const Fd open = openFolder(folder);
    if (!open.valid()) {
        tree.error = errno;
        return tree;
    }
    Walk walk(open.get());
    tree.error = listAt(walk, passOverLeftovers, tree);
    return tree;
}

int RemoveTree(const FolderItem& item, QString* stayed)
{
    if (item.IsNull())
        return ENOENT;
    return removeTree(item.AbsolutePath(), stayed);
}

int CopyContents(const FolderItem& folder, const FolderItem& into, QString* failed)
{
    if (folder.IsNull() || into.IsNull())
        return ENOENT;
    if (isInside(into.AbsolutePath(), folder.AbsolutePath()))
        return EINVAL; // a folder copied into itself would never end
    const Fd from = openFolder(folder);
    const Fd to = openFolder(into);
    if (!from.valid() || !to.valid())
        return errno;
    Walk source(from.get());
    Walk copy(to.get());
    QByteArray name;
    const int err = copyContents(source, copy, true, &name);
    if (err != 0 && failed)
        *failed = shown(name);
    return err;
}

int MoveContents(const FolderItem& folder, const FolderItem& into, QString* failed)
{
    if (folder.IsNull() || into.IsNull())
        return ENOENT;
    const Fd from = openFolder(folder);
    const Fd to = openFolder(into);
    if (!from.valid() || !to.valid())
        return errno;
    QList<QByteArray> names;
    if (const int err = namesIn(from.get(), names))
        return err;
    const auto fail = [&](const QByteArray& name, int err) {
        if (failed)
            *failed = shown(name);
        return err;
    };
    for (const QByteArray& name : names) {
        struct stat st;
        // A name that is text is taken in any letter case, as Child finds it.
        const bool taken = name.isValidUtf8() ? into.Child(QFile::decodeName(name)).Exists()
                                              : ::fstatat(to.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (taken)
            return fail(name, EEXIST);
    }
    // An entry that moved goes back; across volumes its copy goes only once it is whole in
    // folder again, so that what left folder is always somewhere.
    const auto bringBack = [&](const QByteArray& name) {
        if (::renameat(to.get(), name.constData(), from.get(), name.constData()) != 0) {
            QByteArray stayed;
            if (copyAt(to.get(), name, from.get(), name) == 0)
                removeAt(to.get(), name, name, stayed);
        }
    };
    QList<QByteArray> moved;
    for (const QByteArray& name : names) {
        int err = ::renameat(from.get(), name.constData(), to.get(), name.constData()) == 0 ? 0 : errno;
        if (err == EXDEV) {
            // Another volume: copy, then remove the original only when the copy is whole.
            QByteArray stayed;
            err = copyAt(from.get(), name, to.get(), name);
            if (err != 0) {
                removeAt(to.get(), name, name, stayed);
            } else if ((err = removeAt(from.get(), name, name, stayed)) != 0) {
                // Part of the original is gone: the whole copy is what holds it.
                bringBack(name);
            }
        }
        if (err != 0) {
            // What moved goes back, so that nothing is left half moved.
            for (const QByteArray& done : moved)
                bringBack(done);
            return fail(name, err);
        }
        moved << name;
    }
    return 0;
}

namespace {

// A folder set aside by PutFolderInPlace (in the open folder) whose own name is missing gets
// it back. True when it did.
bool restoreAsideAt(int folder, const QByteArray& name)
{
    const QByteArray prefix = native(AsidePrefix);
    const QByteArray own = name.mid(prefix.size());
    struct stat st;
    if (!name.startsWith(prefix) || own.isEmpty() || own == "." || own == ".."
        || (own.isValidUtf8() && !IsSafeFileName(QFile::decodeName(own)))
        || ::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode)
        || ::fstatat(folder, own.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return false;
    return ::renameat(folder, name.constData(), folder, own.constData()) == 0;
}

// Removes the leftovers in the folder the walk stands in and anywhere below it; links are not
// followed. A folder set aside whose own name is taken again is an old one a replace put there:
// it goes to the Trash (at start, the folder the walk began in), or stays where no Trash takes it.
void removeLeftoversIn(Walk& walk, const QString& start)
{
    Descent descent(walk);
    descent.begin();
    for (QByteArray name; descent.inside();) {
        if (!descent.next(name)) {
            descent.leave();
            continue;
        }
        QByteArray entry = name;
        if (isLeftoverName(name)) {
            const bool setAside = name.startsWith(native(AsidePrefix));
            if (!setAside) {
                QByteArray stayed;
                openUpAt(walk, name);
                removeAt(walk, name, name, stayed);
                continue;
            }
            const QByteArray own = name.mid(native(AsidePrefix).size());
            if (!restoreAsideAt(walk.folder(), name)) {
                const QString here = start + QFile::decodeName(walk.below()) + QLatin1Char('/');
                MoveToTrash(here + QFile::decodeName(name), here + QFile::decodeName(own));
                continue;
            }
            // Back under its own name, the folder is swept like any other.
            entry = own;
        }
        // Only a folder is stepped into.
        descent.enter(entry);
    }
}

} // namespace

void RestoreSetAside(const FolderItem& folder)
{
    const Fd open = openFolder(folder);
    QList<QByteArray> names;
    if (open.valid() && namesIn(open.get(), names) == 0)
        for (const QByteArray& name : names)
            restoreAsideAt(open.get(), name);
}

void RemoveLeftovers(const FolderItem& folder)
{
    const Fd open = openFolder(folder);
    if (!open.valid())
        return;
    // First, so that an old folder going to the Trash takes its own name there again.
    SweepTrashOf(folder.AbsolutePath());
    Walk walk(open.get());
    removeLeftoversIn(walk, folder.AbsolutePath());
}

namespace {

std::function<int(const char*)>& placeHook()
{
    static std::function<int(const char*)> hook;
    return hook;
}

// rename(2), or renameat2(2) with flags, after the test hook has had its say.
int renameStep(const char* step, const QString& from, const QString& to, unsigned flags = 0)
{
    if (placeHook())
        if (const int err = placeHook()(step))
            return err;
    const int done = flags != 0 ? ::renameat2(AT_FDCWD, native(from).constData(), AT_FDCWD, native(to).constData(), flags)
                                : ::rename(native(from).constData(), native(to).constData());
    return done == 0 ? 0 : errno;
}

} // namespace

void SetFolderPlaceHook(std::function<int(const char*)> hook) { placeHook() = std::move(hook); }

int RunFolderPlaceHook(const char* step) { return placeHook() ? placeHook()(step) : 0; }

FolderItem SetAsideOf(const FolderItem& target)
{
    return target.IsNull() ? FolderItem() : target.Parent().Child(AsidePrefix + target.Name());
}

int PutFolderInPlace(const FolderItem& work, const FolderItem& target)
{
    if (work.IsNull() || target.IsNull() || !isRealFolder(work.AbsolutePath()))
        return EINVAL;
    const QString from = work.AbsolutePath();
    const QString to = target.AbsolutePath();
    if (!entryExists(to))
        return renameStep("place", from, to);
    // The old folder leaves under the set-aside name, which the start-up sweep gives back while
    // its own name is missing and otherwise moves to the Trash. One found there now is an old
    // one already replaced.
    const QString aside = SetAsideOf(target).AbsolutePath();
    if (entryExists(aside))
        if (const int err = MoveToTrash(aside, to))
            return err;
    // The new folder waits under that name, so that the swap leaves the old one there.
    if (const int err = renameStep("ready", from, aside))
        return err;
    const int swapped = renameStep("swap", aside, to, RENAME_EXCHANGE);
    if (swapped != EINVAL && swapped != ENOSYS && swapped != EOPNOTSUPP) {
        if (swapped != 0)
            ::rename(native(aside).constData(), native(from).constData());
        return swapped;
    }
    // No swap on this file system: the old folder steps aside for the moment of the rename.
    if (const int err = renameStep("back", aside, from))
        return err;
    if (const int err = renameStep("aside", to, aside))
        return err;
    if (const int err = renameStep("place", from, to)) {
        ::rename(native(aside).constData(), native(to).constData());
        return err;
    }
    return 0;
}

QStringList UnreadableNames(const FolderItem& folder)
{
    QStringList names;
    for (const QByteArray& name : EntryNames(folder))
        if (!name.isValidUtf8())
            names << shown(name);
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace platform
