#include "platform/trash.h"
#include "platform/fd.h"
#include "platform/messages.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <cstring>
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

// The folder at path, made with the owner's rights alone when missing; true when it is a real
// folder (not a link) afterwards.
bool ownFolder(const QString& path)
{
    ::mkdir(native(path).constData(), 0700);
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

struct TrashPlace {
    QString folder;  // holds files/ and info/
    QString topdir;  // a volume's Trash: paths in it are written from here
    int error = 0;
};

// The Trash that takes an entry of device: the home Trash for its volume, else the volume's.
TrashPlace trashFor(const QString& path, dev_t device)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString home = dataHome + QStringLiteral("/Trash");
    if (!dataHome.isEmpty() && deviceOf(home) == device) {
        if (QDir().mkpath(dataHome) && ownFolder(home))
            return {home, QString()};
        return {QString(), QString(), ENOTDIR};
    }
    // The volume's top: the highest folder above path on the same device.
    QString top = parentOf(path);
    for (QString up = parentOf(top); top != QLatin1String("/") && deviceOf(up) == device; up = parentOf(top))
        top = up;
    const QString uid = QString::number(::getuid());
    const QString shared = (top.endsWith(QLatin1Char('/')) ? top : top + QLatin1Char('/')) + QStringLiteral(".Trash");
    struct stat st;
    // An administrator's shared .Trash counts only as a real folder with the sticky bit.
    if (::lstat(native(shared).constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) &&
        ownFolder(shared + QLatin1Char('/') + uid))
        return {shared + QLatin1Char('/') + uid, top};
    const QString own = shared + QLatin1Char('-') + uid;
    if (ownFolder(own) && ::lstat(native(own).constData(), &st) == 0 && st.st_uid == ::getuid())
        return {own, top};
    return {QString(), QString(), EXDEV};
}

// Creates info/<name>.trashinfo exclusively for a name also free in files/; the name taken.
QString claimName(const QString& trash, const QString& base, Fd& info)
{
    for (int n = 0;; ++n) {
        const QString name = n == 0 ? base : base + QStringLiteral(" %1").arg(n + 1);
        struct stat st;
        if (::lstat(native(trash + QStringLiteral("/files/") + name).constData(), &st) == 0)
            continue;
        info.reset(::open(native(trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo")).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (info.valid())
            return name;
        if (errno != EEXIST)
            return QString();
    }
}

QString capitalised(const QString& text) { return text.left(1).toUpper() + text.mid(1); }

bool swapUnsupported(int err) { return err == EINVAL || err == ENOSYS || err == EOPNOTSUPP; }

// The Trash folder that takes the entry at path, files/ and info/ made; empty, with the error
// number in error, when none can.
QString trashFolder(const QString& path, int& error, QString* topdir = nullptr)
{
    struct stat st;
    if (!path.startsWith(QLatin1Char('/')) || ::lstat(native(path).constData(), &st) != 0) {
        error = errno != 0 ? errno : ENOENT;
        return QString();
    }
    const TrashPlace trash = trashFor(path, st.st_dev);
    error = trash.error;
    if (trash.folder.isEmpty())
        return QString();
    if (!ownFolder(trash.folder + QStringLiteral("/files")) || !ownFolder(trash.folder + QStringLiteral("/info"))) {
        error = ENOTDIR;
        return QString();
    }
    if (topdir)
        *topdir = trash.topdir;
    return trash.folder;
}

} // namespace
} // namespace trashing

int MoveToTrash(const QString& path, const QString& originalPath, QString* reason)
{
    const auto fail = [&](int err) {
        if (reason)
            *reason = QString::fromLocal8Bit(std::strerror(err));
        return err;
    };
    int error = 0;
    QString topdir;
    const QString trash = trashing::trashFolder(path, error, &topdir);
    if (trash.isEmpty())
        return fail(error);
    if (const int err = RunFolderPlaceHook("trash"))
        return fail(err);
    const QString original = originalPath.isEmpty() ? path : originalPath;
    // The information file is made first, as file managers expect.
    Fd info(-1);
    const QString name = trashing::claimName(trash, QFileInfo(original).fileName(), info);
    if (name.isEmpty())
        return fail(errno);
    const QString infoPath = trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo");
    // A volume's Trash names the place from the volume's top, the home Trash in full.
    QString listed = original;
    if (!topdir.isEmpty())
        listed = original.mid(topdir.size() + (topdir.endsWith(QLatin1Char('/')) ? 0 : 1));
    const QString when = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
    const QByteArray text =
        "[Trash Info]\nPath=" + QUrl::toPercentEncoding(listed, "/") + "\nDeletionDate=" + when.toUtf8() + "\n";
    QFile out;
    const bool written = out.open(info.get(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle) &&
                         out.write(text) == text.size() && out.flush();
    int err = written ? 0 : EIO;
    out.close();
    if (err == 0)
        err = info.close();
    if (err == 0 && ::rename(trashing::native(path).constData(),
                             trashing::native(trash + QStringLiteral("/files/") + name).constData()) != 0)
        err = errno;
    if (err != 0) {
        ::unlink(trashing::native(infoPath).constData());
        return fail(err);
    }
    return 0;
}

Discarded Discard(const QString& path, const QString& what, const std::function<void()>& remove,
                  const QString& originalPath, const std::function<void()>& first)
{
    int error = 0;
    const bool trash = !trashing::trashFolder(path, error).isEmpty();
    if (trash && first)
        first();
    QString reason = QString::fromLocal8Bit(std::strerror(error));
    if (trash && MoveToTrash(path, originalPath, &reason) == 0)
        return Discarded::Trashed;
    MessageDialog d;
    d.icon = MessageDialog::Icon::Caution;
    d.title = QStringLiteral("Quorlane - No Trash");
    d.message = QStringLiteral("Quorlane cannot move ") + what + QStringLiteral(" to the Trash (") + reason +
                QStringLiteral("): this volume has no Trash that can take it.\n\nClick Delete to delete it for "
                               "good, or Cancel to keep it.");
    d.actionCaption = QStringLiteral("Delete");
    d.cancelVisible = true;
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
