#include "platform/folderitem.h"
#include "platform/desktop.h"
#include "platform/folderindex.h"
#include "platform/textstream.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QDirIterator>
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
#include <unistd.h>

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

// Every entry of a folder, hidden ones too, without following anything.
QStringList allEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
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

void copyAttributes(const QString& from, const QString& to)
{
    for (const char* name : { "user.mac.creator", "user.mac.type" }) {
        const QString code = readAttribute(from, name);
        if (!code.isEmpty())
            writeAttribute(to, name, code);
    }
}

// Copies one file to a temporary name beside target and renames it over target.
int copyOneFile(const QString& source, const QString& target)
{
    const QString temp = QFileInfo(target).absolutePath() + QLatin1Char('/') + SavePrefix
        + QFileInfo(target).fileName() + QLatin1String("-copy");
    QFile::remove(temp);
    if (!QFile::copy(source, temp))
        return EIO;
    copyAttributes(source, temp);
    if (::rename(native(temp).constData(), native(target).constData()) != 0) {
        const int err = errno;
        QFile::remove(temp);
        return err;
    }
    return 0;
}

int copySymLink(const QString& source, const QString& target)
{
    QByteArray buf(4096, '\0');
    const ssize_t n = ::readlink(native(source).constData(), buf.data(), static_cast<size_t>(buf.size()));
    if (n < 0)
        return errno;
    buf.truncate(n);
    ::unlink(native(target).constData());
    return ::symlink(buf.constData(), native(target).constData()) == 0 ? 0 : errno;
}

// Copies a tree; links are copied as links, never followed.
int copyTree(const QString& source, const QString& target)
{
    const QFileInfo info(source);
    if (info.isSymLink())
        return copySymLink(source, target);
    if (!info.isDir())
        return copyOneFile(source, target);
    if (!isRealFolder(target)) {
        if (entryExists(target))
            return EEXIST;
        if (::mkdir(native(target).constData(), 0777) != 0)
            return errno;
    }
    copyAttributes(source, target);
    for (const QString& name : allEntries(source)) {
        if (const int err = copyTree(source + QLatin1Char('/') + name, target + QLatin1Char('/') + name))
            return err;
    }
    return 0;
}

// Deletes a tree without following links.
int removeTree(const QString& path)
{
    if (isRealFolder(path)) {
        for (const QString& name : allEntries(path)) {
            if (const int err = removeTree(path + QLatin1Char('/') + name))
                return err;
        }
        return ::rmdir(native(path).constData()) == 0 ? 0 : errno;
    }
    return ::unlink(native(path).constData()) == 0 ? 0 : errno;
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
    else if (::mkdir(native(path).constData(), 0777) != 0)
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

FolderItem PreferencesFolder()
{
    const QString& set = preferencesOverride();
    return FolderItem(set.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) : set);
}

void SetPreferencesFolder(const QString& path) { preferencesOverride() = path; }

FolderItem ProgramFolder()
{
    const QString& set = programOverride();
    return FolderItem(set.isEmpty() ? QCoreApplication::applicationDirPath() : set);
}

void SetProgramFolder(const QString& path) { programOverride() = path; }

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

bool IsLeftover(const QString& name)
{
    return name.startsWith(SavePrefix) || name.startsWith(ZipWorkPrefix) || name.startsWith(UnzipWorkPrefix) ||
           name.startsWith(NewClassWorkPrefix);
}

void MakeRemovable(const QString& path)
{
    QDirIterator it(path, QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    ::chmod(native(path).constData(), S_IRWXU);
    while (it.hasNext())
        ::chmod(native(it.next()).constData(), S_IRWXU);
}

namespace {

// A folder set aside by PutFolderInPlace whose own name is missing gets it back.
void restoreAside(const QString& path)
{
    const QFileInfo info(path);
    const QString own = info.fileName().mid(AsidePrefix.size());
    if (!info.fileName().startsWith(AsidePrefix) || !IsSafeFileName(own) || !isRealFolder(path))
        return;
    const QString back = info.absolutePath() + QLatin1Char('/') + own;
    if (!entryExists(back))
        ::rename(native(path).constData(), native(back).constData());
}

} // namespace

void RestoreSetAside(const FolderItem& folder)
{
    if (folder.Directory())
        for (const QString& name : allEntries(folder.AbsolutePath()))
            restoreAside(folder.AbsolutePath() + QLatin1Char('/') + name);
}

void RemoveLeftovers(const FolderItem& folder)
{
    if (!folder.Directory())
        return;
    QDirIterator it(folder.AbsolutePath(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot
                        | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    QStringList found;
    while (it.hasNext()) {
        it.next();
        if (IsLeftover(it.fileName()))
            found.append(it.filePath());
    }
    // Deepest first, so a leftover inside a leftover folder goes before its folder.
    std::sort(found.begin(), found.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& path : found)
        restoreAside(path);
    for (const QString& path : found) {
        const QFileInfo info(path);
        if (!info.exists())
            continue;
        if (info.isDir() && !info.isSymLink()) {
            MakeRemovable(path);
            QDir(path).removeRecursively();
        } else {
            QFile::remove(path);
        }
    }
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

int PutFolderInPlace(const FolderItem& work, const FolderItem& target)
{
    if (work.IsNull() || target.IsNull() || !isRealFolder(work.AbsolutePath()))
        return EINVAL;
    const QString from = work.AbsolutePath();
    const QString to = target.AbsolutePath();
    if (!entryExists(to))
        return renameStep("place", from, to);
    const int swapped = renameStep("swap", from, to, RENAME_EXCHANGE);
    if (swapped != EINVAL && swapped != ENOSYS && swapped != EOPNOTSUPP)
        return swapped;
    // No swap on this file system: the old folder waits under a name the start-up sweep gives
    // back while its own is missing. One found there now is older than the folder at target.
    const QString aside = QFileInfo(to).absolutePath() + QLatin1Char('/') + AsidePrefix + target.Name();
    if (entryExists(aside)) {
        MakeRemovable(aside);
        if (const int err = removeTree(aside))
            return err;
    }
    if (const int err = renameStep("aside", to, aside))
        return err;
    if (const int err = renameStep("place", from, to)) {
        ::rename(native(aside).constData(), native(to).constData());
        return err;
    }
    // Now under the working name, the old folder is the caller's to delete (or the sweep's).
    renameStep("back", aside, from);
    return 0;
}

QStringList UnreadableNames(const FolderItem& folder)
{
    QStringList names;
    if (folder.IsNull())
        return names;
    DIR* dir = ::opendir(native(folder.AbsolutePath()).constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.isValidUtf8())
            names << Decode(name, Encoding::WindowsANSI);
    }
    ::closedir(dir);
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace platform
