#include "platform/folderindex.h"
#include "platform/strings.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform::folderindex {

namespace {

// Every name in a folder, dot-files too, "." and ".." left out.
QStringList listNames(DIR* dir)
{
    QStringList names;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.append(QFile::decodeName(entry->d_name));
    }
    return names;
}

QStringList listNames(const QString& folder)
{
    QStringList names;
    if (DIR* dir = ::opendir(QFile::encodeName(folder).constData())) {
        names = listNames(dir);
        ::closedir(dir);
    }
    return names;
}

// File systems whose every change this machine makes itself, so the notices miss none.
bool localFileSystem(const QString& folder)
{
    struct statfs fs {};
    if (::statfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53:     // ext2, ext3, ext4
    case 0x58465342: // xfs
    case 0x9123683E: // btrfs
    case 0x01021994: // tmpfs
    case 0x858458F6: // ramfs
    case 0x794C7630: // overlay
    case 0xF2F52010: // f2fs
    case 0x2FC12FC1: // zfs
    case 0xCA451A4E: // bcachefs
    case 0x3153464A: // jfs
    case 0x52654973: // reiserfs
    case 0x4D44:     // vfat
    case 0x2011BAB0: // exfat
        return true;
    default:
        return false;
    }
}

// The names of one folder by key, each key's names in sorted order.
struct Folder {
    dev_t device = 0;
    ino_t inode = 0;
    std::map<QString, QStringList> names;
    quint64 used = 0;

    void add(const QString& name)
    {
        QStringList& same = names[CaseKey(name)];
        const auto at = std::lower_bound(same.begin(), same.end(), name);
        if (at == same.end() || *at != name)
            same.insert(at, name);
    }
    void remove(const QString& name)
    {
        const auto it = names.find(CaseKey(name));
        if (it == names.end())
            return;
        it->second.removeOne(name);
        if (it->second.isEmpty())
            names.erase(it);
    }
};

class Index {
public:
    static Index& instance()
    {
        static Index index;
        return index;
    }

    std::optional<QString> find(const QString& folder, const QString& name)
    {
        std::lock_guard lock(mutex);
        if (const Folder* f = open(folder)) {
            const auto it = f->names.find(CaseKey(name));
            if (it != f->names.end())
                for (const QString& entry : it->second)
                    if (entry.compare(name, Qt::CaseInsensitive) == 0)
                        return entry;
            return std::nullopt;
        }
        QStringList names = listNames(folder);
        std::sort(names.begin(), names.end());
        for (const QString& entry : names)
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                return entry;
        return std::nullopt;
    }

    QStringList startingWith(const QString& folder, const QString& prefix)
    {
        std::lock_guard lock(mutex);
        QStringList found;
        if (const Folder* f = open(folder)) {
            const QString key = CaseKey(prefix);
            for (auto it = f->names.lower_bound(key); it != f->names.end() && it->first.startsWith(key); ++it)
                for (const QString& entry : it->second)
                    if (entry.startsWith(prefix, Qt::CaseInsensitive))
                        found.append(entry);
            return found;
        }
        for (const QString& entry : listNames(folder))
            if (entry.startsWith(prefix, Qt::CaseInsensitive))
                found.append(entry);
        return found;
    }

private:
    static constexpr int kFolders = 32; // kept at once; the least used goes first
    static constexpr uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF
        | IN_MOVE_SELF | IN_ONLYDIR;

    Index() : notices(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        ::pthread_atfork(nullptr, nullptr, [] { forked = true; });
    }
    ~Index()
    {
        if (notices >= 0)
            ::close(notices);
    }

    // The index of folder brought up to date, made when there is none; null when it cannot
    // be kept.
    Folder* open(const QString& folder)
    {
        // A forked process shares the notices with its parent: reading them would take
        // them from the parent.
        if (notices < 0 || forked)
            return nullptr;
        readNotices();
        const QByteArray path = QFile::encodeName(folder);
        struct stat st {};
        if (::stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            return nullptr;
        if (const auto w = watchOf.constFind(folder); w != watchOf.constEnd()) {
            const auto it = folders.find(*w);
            if (it != folders.end() && it->second.device == st.st_dev && it->second.inode == st.st_ino) {
                it->second.used = ++uses;
                return &it->second;
            }
            // Another folder stands at that path now.
            drop(*w);
        }
        if (!localFileSystem(folder))
            return nullptr;
        if (folders.size() >= kFolders)
            dropLeastUsed();
        const int watch = ::inotify_add_watch(notices, path.constData(), kChanges);
        if (watch < 0)
            return nullptr;
        // Listed after the watch began: a change while listing is in the listing, in the
        // notices still to read, or both, and applying it twice does no harm.
        const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat listed {};
        if (fd < 0 || ::fstat(fd, &listed) != 0 || listed.st_dev != st.st_dev || listed.st_ino != st.st_ino) {
            if (fd >= 0)
                ::close(fd);
            if (folders.find(watch) == folders.end())
                ::inotify_rm_watch(notices, watch);
            return nullptr;
        }
        watchOf.insert(folder, watch);
        auto [it, isNew] = folders.try_emplace(watch);
        Folder& f = it->second;
        if (isNew) {
            f.device = st.st_dev;
            f.inode = st.st_ino;
            DIR* dir = ::fdopendir(fd);
            for (const QString& name : listNames(dir))
                f.add(name);
            ::closedir(dir);
        } else {
            ::close(fd); // the same folder by another path
        }
        f.used = ++uses;
        return &f;
    }

    void readNotices()
    {
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(notices, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                apply(*e);
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
            // A read takes every queued notice that fits: room left for the largest one
            // means the queue was empty.
            if (sizeof buffer - static_cast<size_t>(n) >= sizeof(inotify_event) + NAME_MAX + 1)
                return;
        }
    }

    void apply(const inotify_event& e)
    {
        if (e.mask & IN_Q_OVERFLOW) {
            // Changes were lost: every folder is listed again when next looked in.
            while (!folders.empty())
                drop(folders.begin()->first);
            return;
        }
        const auto it = folders.find(e.wd);
        if (it == folders.end())
            return;
        if (e.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
            drop(e.wd);
            return;
        }
        if (e.len == 0)
            return;
        const QString name = QFile::decodeName(e.name);
        if (e.mask & (IN_CREATE | IN_MOVED_TO))
            it->second.add(name);
        else if (e.mask & (IN_DELETE | IN_MOVED_FROM))
            it->second.remove(name);
    }

    void drop(int watch)
    {
        if (folders.erase(watch) > 0)
            ::inotify_rm_watch(notices, watch);
        for (auto it = watchOf.begin(); it != watchOf.end();)
            it = it.value() == watch ? watchOf.erase(it) : std::next(it);
    }

    void dropLeastUsed()
    {
        const auto oldest = std::min_element(folders.begin(), folders.end(), [](const auto& a, const auto& b) {
            return a.second.used < b.second.used;
        });
        drop(oldest->first);
    }

    std::mutex mutex;
    const int notices; // the inotify descriptor, -1 when there is none
    static inline std::atomic<bool> forked = false; // in a child of the process that made it
    std::map<int, Folder> folders; // by watch
    QHash<QString, int> watchOf;   // a folder's path to its watch
    quint64 uses = 0;
};

} // namespace

std::optional<QString> FindIgnoringCase(const QString& folder, const QString& name)
{
    return Index::instance().find(folder, name);
}

QStringList StartingWith(const QString& folder, const QString& prefix)
{
    return Index::instance().startingWith(folder, prefix);
}

} // namespace platform::folderindex
