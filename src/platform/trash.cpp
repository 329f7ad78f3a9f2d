#include "platform/trash.h"
#include "platform/fd.h"
#include "platform/messages.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// Named apart from the other platform sources, which a unity build compiles with this one.
namespace trashing {
namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

QString parentOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QString joined(const QString& folder, const QString& name)
{
    return (folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')) + name;
}

// path with the links, "." and ".." of the part that exists resolved; the rest as written.
QString realPathOf(const QString& path)
{
    if (char* real = ::realpath(native(path).constData(), nullptr)) {
        const QString resolved = QFile::decodeName(real);
        std::free(real);
        return resolved;
    }
    if (path.isEmpty() || path == QLatin1String("/"))
        return path;
    return joined(realPathOf(parentOf(path)), path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
}

// The place of the entry at path with its folder resolved: the entry itself is not followed, a
// link goes to the Trash as a link.
QString entryPathOf(const QString& path)
{
    return joined(realPathOf(parentOf(path)), path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
}

// The device of path, or of the nearest folder above it that exists; -1 when none can be read.
dev_t deviceOf(QString path)
{
    struct stat st;
    while (::lstat(native(path).constData(), &st) != 0) {
        if (path == QLatin1String("/"))
            return static_cast<dev_t>(-1);
        path = parentOf(path);
    }
    return st.st_dev;
}

bool isFolder(const QString& path)
{
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder at path, made with the owner's rights alone when missing; 0 when it is a real
// folder (not a link) afterwards, else the error number.
int madeFolder(const QString& path)
{
    const int made = ::mkdir(native(path).constData(), 0700) == 0 ? 0 : errno;
    if (isFolder(path))
        return 0;
    return made != 0 && made != EEXIST ? made : ENOTDIR;
}

// The same for the folder at path and those above it.
int madePath(const QString& path)
{
    if (isFolder(path))
        return 0;
    if (path == QLatin1String("/"))
        return ENOTDIR;
    if (const int err = madePath(parentOf(path)))
        return err;
    return madeFolder(path);
}

// True for a real folder of the teacher's own.
bool ownedFolder(const QString& path)
{
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

struct TrashPlace {
    QString folder;  // holds files/ and info/
    QString topdir;  // a volume's Trash: paths in it are written from here
    int error = 0;
    bool found = false; // the folder was there: what fails now fails in it
};

// The Trash folders that may take an entry of device at path (resolved), the first choice
// first: the home Trash for its volume, else the volume's.
QList<TrashPlace> trashesFor(const QString& path, dev_t device)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The home Trash may be a link to a folder elsewhere: it is the folder it leads to.
    const QString home = realPathOf(dataHome + QStringLiteral("/Trash"));
    if (!dataHome.isEmpty() && deviceOf(home) == device)
        return {{home, QString(), 0, isFolder(home)}};
    // The volume's top: the highest folder from path up on the same device.
    QString top = path;
    while (top != QLatin1String("/") && deviceOf(parentOf(top)) == device)
        top = parentOf(top);
    const QString uid = QString::number(::getuid());
    const QString shared = joined(top, QStringLiteral(".Trash"));
    QList<TrashPlace> places;
    struct stat st;
    // An administrator's shared .Trash counts only as a real folder with the sticky bit.
    if (::lstat(native(shared).constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX))
        places.append({shared + QLatin1Char('/') + uid, top, 0, ownedFolder(shared + QLatin1Char('/') + uid)});
    places.append({shared + QLatin1Char('-') + uid, top, 0, ownedFolder(shared + QLatin1Char('-') + uid)});
    return places;
}

// The Trash that takes the entry at path (resolved), with files/ and info/ made. An empty
// folder, with the error number, when there is none.
TrashPlace trashOf(const QString& path)
{
    struct stat st;
    if (!path.startsWith(QLatin1Char('/')) || ::lstat(native(path).constData(), &st) != 0)
        return {QString(), QString(), errno != 0 ? errno : ENOENT, false};
    TrashPlace failed{QString(), QString(), EXDEV, false};
    for (const TrashPlace& place : trashesFor(path, st.st_dev)) {
        int err = 0;
        // What goes there stays the teacher's alone to read, in a Trash another program made too.
        if (place.found) {
            TightenFolder(place.folder);
        } else {
            err = place.topdir.isEmpty() ? madePath(place.folder) : madeFolder(place.folder);
            if (err == 0 && !place.topdir.isEmpty() && !ownedFolder(place.folder))
                err = EACCES;
        }
        if (err == 0 && (err = madeFolder(place.folder + QStringLiteral("/files"))) == 0 &&
            (err = madeFolder(place.folder + QStringLiteral("/info"))) == 0)
            return place;
        failed = {QString(), QString(), err, failed.found || isFolder(place.folder)};
    }
    return failed;
}

// Why the Trash could not take an entry, as the question to the teacher says it.
QString whyNot(int error, bool trashFound)
{
    if (error == ENOSPC || error == EDQUOT)
        return QStringLiteral("the disk is full");
    if (trashFound)
        return QStringLiteral("the Trash cannot be written");
    return QStringLiteral("this volume has no Trash, and none can be made");
}

// A move to the Trash writes its information file first under this name in info/, then links
// it under the entry's name: while the move runs, and after a kill, the second link marks the
// entry as this program's, for the start-up sweep to take back where the file never arrived.
const QString MarkPrefix = QStringLiteral(".quorlane-move-");

int writeAll(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno != EINTR)
            return errno;
        done += n > 0 ? n : 0;
    }
    return 0;
}

// The mark, written with text; its path, or empty with the error number in error.
QString writeMark(const QString& trash, const QByteArray& text, int& error)
{
    QByteArray name = native(trash + QStringLiteral("/info/") + MarkPrefix + QStringLiteral("XXXXXX"));
    Fd mark(::mkostemp(name.data(), O_CLOEXEC));
    if (!mark.valid()) {
        error = errno;
        return QString();
    }
    error = writeAll(mark.get(), text);
    if (error == 0)
        error = mark.close();
    if (error != 0) {
        ::unlink(name.constData());
        return QString();
    }
    return QFile::decodeName(name);
}

bool noLinks(int err) { return err == EPERM || err == EOPNOTSUPP || err == ENOSYS; }

// The information file at info: a second link to the mark, or on a file system without links,
// a file of its own with text. Made only where no file has that name; 0 or the error number.
int placeInfo(const QByteArray& mark, const QByteArray& info, const QByteArray& text)
{
    if (::link(mark.constData(), info.constData()) == 0)
        return 0;
    if (!noLinks(errno))
        return errno;
    Fd out(::open(info.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!out.valid())
        return errno;
    int err = writeAll(out.get(), text);
    if (err == 0)
        err = out.close();
    if (err != 0)
        ::unlink(info.constData());
    return err;
}

// Places the information file under a name free in files/ and info/; the name taken, or empty
// with the error number in error.
QString claimName(const QString& trash, const QString& base, const QString& mark, const QByteArray& text,
                  int& error)
{
    for (int n = 0;; ++n) {
        const QString name = n == 0 ? base : base + QStringLiteral(" %1").arg(n + 1);
        struct stat st;
        if (::lstat(native(trash + QStringLiteral("/files/") + name).constData(), &st) == 0)
            continue;
        const int err =
            placeInfo(native(mark), native(trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo")), text);
        if (err == 0)
            return name;
        if (err != EEXIST) {
            error = err;
            return QString();
        }
    }
}

QString capitalised(const QString& text) { return text.left(1).toUpper() + text.mid(1); }

bool swapUnsupported(int err) { return err == EINVAL || err == ENOSYS || err == EOPNOTSUPP; }

// The names in folder that begin with prefix.
QStringList namesIn(const QString& folder, const QString& prefix)
{
    QStringList names;
    DIR* dir = ::opendir(native(folder).constData());
    if (!dir)
        return names;
    const QByteArray start = native(prefix);
    while (const dirent* entry = ::readdir(dir))
        if (std::strncmp(entry->d_name, start.constData(), static_cast<size_t>(start.size())) == 0)
            names << QFile::decodeName(entry->d_name);
    ::closedir(dir);
    return names;
}

// Takes back in trash each entry a move cut short left before its file arrived, and the marks.
void sweep(const QString& trash)
{
    const QString info = trash + QStringLiteral("/info/");
    for (const QString& name : namesIn(info, MarkPrefix)) {
        const QByteArray mark = native(info + name);
        struct stat st;
        if (::lstat(mark.constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        // Linked under an entry's name: the entry stays only where its file arrived.
        for (const QString& entry : st.st_nlink > 1 ? namesIn(info, QString()) : QStringList()) {
            const QByteArray path = native(info + entry);
            struct stat other;
            if (!entry.endsWith(QStringLiteral(".trashinfo")) || ::lstat(path.constData(), &other) != 0 ||
                other.st_ino != st.st_ino || other.st_dev != st.st_dev)
                continue;
            const QString file = trash + QStringLiteral("/files/") + entry.chopped(10);
            if (::lstat(native(file).constData(), &other) != 0 && errno == ENOENT)
                ::unlink(path.constData());
        }
        ::unlink(mark.constData());
    }
}

} // namespace
} // namespace trashing

int MoveToTrash(const QString& path, const QString& originalPath, QString* reason)
{
    const trashing::TrashPlace trash = trashing::trashOf(trashing::entryPathOf(path));
    const auto fail = [&](int err) {
        if (reason)
            *reason = trashing::whyNot(err, trash.found || !trash.folder.isEmpty());
        return err;
    };
    if (trash.folder.isEmpty())
        return fail(trash.error);
    const QString original = trashing::entryPathOf(originalPath.isEmpty() ? path : originalPath);
    // A volume's Trash names the place from the volume's top, the home Trash in full.
    QString listed = original;
    if (!trash.topdir.isEmpty())
        listed = original.mid(trash.topdir.size() + (trash.topdir.endsWith(QLatin1Char('/')) ? 0 : 1));
    const QString when = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
    const QByteArray text =
        "[Trash Info]\nPath=" + QUrl::toPercentEncoding(listed, "/") + "\nDeletionDate=" + when.toUtf8() + "\n";
    // The information file comes first, as file managers expect, and the mark before it.
    int err = 0;
    const QString mark = trashing::writeMark(trash.folder, text, err);
    if (mark.isEmpty())
        return fail(err);
    const QString name = trashing::claimName(trash.folder, QFileInfo(original).fileName(), mark, text, err);
    if (!name.isEmpty()) {
        err = RunFolderPlaceHook("trash");
        if (err == 0 && ::rename(trashing::native(path).constData(),
                                 trashing::native(trash.folder + QStringLiteral("/files/") + name).constData()) != 0)
            err = errno;
        if (err != 0)
            ::unlink(trashing::native(trash.folder + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"))
                         .constData());
    }
    ::unlink(trashing::native(mark).constData());
    return err != 0 ? fail(err) : 0;
}

void SweepTrashOf(const QString& folder)
{
    const QString real = trashing::realPathOf(folder);
    struct stat st;
    if (::lstat(trashing::native(real).constData(), &st) != 0)
        return;
    for (const trashing::TrashPlace& trash : trashing::trashesFor(real, st.st_dev))
        if (trash.found)
            trashing::sweep(trash.folder);
}

Discarded Discard(const QString& path, const QString& what, const std::function<void()>& remove,
                  const QString& originalPath, const std::function<void()>& first)
{
    const trashing::TrashPlace place = trashing::trashOf(trashing::entryPathOf(path));
    const bool trash = !place.folder.isEmpty();
    if (trash && first)
        first();
    QString reason = trashing::whyNot(place.error, place.found);
    if (trash && MoveToTrash(path, originalPath, &reason) == 0)
        return Discarded::Trashed;
    MessageDialog d;
    d.icon = MessageDialog::Icon::Caution;
    d.title = QStringLiteral("Quorlane - No Trash");
    d.message = QStringLiteral("Quorlane cannot move ") + what + QStringLiteral(" to the Trash: ") + reason +
                QStringLiteral(".\n\nClick Delete to delete it for "
                               "good, or Cancel to keep it.");
    d.actionCaption = QStringLiteral("Delete");
    d.cancelVisible = true;
    // Return keeps the work: deleting for good takes a click on Delete.
    d.losesWork = MessageDialog::Loses::OnAction;
    if (d.ShowModal() != MessageDialog::Button::Action)
        return Discarded::Kept;
    if (!trash && first)
        first();
    remove();
    return Discarded::Deleted;
}

QString DiscardedNote(Discarded how, const QString& what)
{
    switch (how) {
    case Discarded::Trashed:
        return trashing::capitalised(what) + QStringLiteral(" was moved to the Trash.");
    case Discarded::Deleted:
        return trashing::capitalised(what) + QStringLiteral(" was deleted.");
    case Discarded::Kept:
        break;
    }
    return QString();
}

Replaced ReplaceFolder(const FolderItem& work, const FolderItem& target, const QString& what)
{
    const bool replacing = !target.IsNull() && target.Exists();
    if (PutFolderInPlace(work, target) != 0)
        return Replaced::Failed;
    if (!replacing)
        return Replaced::New;
    const QString old = SetAsideOf(target).AbsolutePath();
    const Discarded how = Discard(old, QStringLiteral("the old ") + what + QLatin1Char(' ') + target.Name(),
                                  [&] { RemoveTree(FolderItem(old)); }, target.AbsolutePath());
    if (how == Discarded::Trashed)
        return Replaced::Trashed;
    if (how == Discarded::Deleted)
        return Replaced::Deleted;
    // Cancel: the old folder takes its name back, the new one goes under the working name.
    const QByteArray from = trashing::native(old);
    const QByteArray to = trashing::native(target.AbsolutePath());
    const QByteArray working = trashing::native(work.AbsolutePath());
    const int swapped =
        ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0 ? 0 : errno;
    if (swapped == 0)
        ::rename(from.constData(), working.constData());
    else if (trashing::swapUnsupported(swapped) && ::rename(to.constData(), working.constData()) == 0)
        ::rename(from.constData(), to.constData());
    return Replaced::Cancelled;
}

QString ReplacedNote(Replaced how, const QString& what)
{
    const QString old = QStringLiteral("the old ") + what;
    if (how == Replaced::Trashed)
        return DiscardedNote(Discarded::Trashed, old);
    if (how == Replaced::Deleted)
        return DiscardedNote(Discarded::Deleted, old);
    return QString();
}

} // namespace platform
