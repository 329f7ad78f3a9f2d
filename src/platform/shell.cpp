#include "platform/shell.h"
#include "platform/fd.h"
#include "platform/library.h"
#include "platform/messages.h"
#include "platform/zipreader.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <locale.h>
#include <ctime>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace platform {

namespace {

// Entry names are split into folders at "/" alone: ":" and "\" are plain name characters here.
// "" and "." parts lead nowhere.
QList<QByteArray> entryPath(const QByteArray& name)
{
    QList<QByteArray> parts;
    for (const QByteArray& part : name.split('/'))
        if (!part.isEmpty() && part != ".")
            parts << part;
    return parts;
}

// Does one entry name stay inside the folder it is unpacked into, as a name a file can have?
QString checkEntryName(const ZipEntry& entry)
{
    const QString shown = ShownName(entry.name);
    if (entry.name.startsWith('/'))
        return QStringLiteral("it holds an entry with an absolute path (%1).").arg(shown);
    const QList<QByteArray> parts = entryPath(entry.name);
    if (parts.contains(".."))
        return QStringLiteral("it holds an entry that leads out of its folder (%1).").arg(shown);
    if (entry.name.contains('\0') || (parts.isEmpty() && !entry.folder))
        return QStringLiteral("it holds an entry without a usable name (%1).").arg(shown);
    return QString();
}

QString refusal(const QString& archive, const QString& why)
{
    return QStringLiteral("The archive \"%1\" was refused: %2").arg(archive, why);
}

QString unreadable(const QString& archive, const QString& why)
{
    return QStringLiteral("The archive \"%1\" cannot be read: %2").arg(archive, why);
}

// The zip methods makers still write that are not read here, by name.
QString methodName(quint16 method)
{
    switch (method) {
    case 1: return QStringLiteral("Shrink");
    case 6: return QStringLiteral("Implode");
    case 9: return QStringLiteral("Deflate64");
    case 93: return QStringLiteral("Zstandard");
    default: return QStringLiteral("method %1").arg(method);
    }
}

QString tooBig(const QString& archive) { return refusal(archive, QStringLiteral("it unpacks to more than 200 MB.")); }

// What the archive's own listing says: names that stay inside, each path once, nothing but
// files and folders, within the limits as stated.
QString checkListing(const ZipReader& zip, const QString& name)
{
    if (!zip.Readable()) {
        switch (zip.Why()) {
        case ZipReader::Fault::AfterEnd:
            return unreadable(name, QStringLiteral("something that is not part of it follows its end."));
        case ZipReader::Fault::Misplaced:
            return unreadable(name, QStringLiteral("its directory does not lie where its end records say."));
        case ZipReader::Fault::Unknown:
            break;
        }
        return QStringLiteral("The archive \"%1\" cannot be read.").arg(name);
    }
    if (zip.Count() == 0)
        return QStringLiteral("The archive \"%1\" is empty.").arg(name);
    const auto refused = [&](const QString& why) { return refusal(name, why); };
    // Far beyond any real class or comment base: a damaged or hostile archive, refused
    // before it can fill the disk.
    if (zip.Count() > ArchiveMaxEntries)
        return refused(QStringLiteral("it holds more than 5,000 entries."));
    qulonglong stated = 0;
    QSet<QByteArray> files;
    QSet<QByteArray> folders;
    for (const ZipEntry& entry : zip.Entries()) {
        if (const QString fault = checkEntryName(entry); !fault.isEmpty())
            return refused(fault);
        // A link could lead anywhere, however its maker's system marks it.
        const quint32 type = entry.mode & S_IFMT;
        if (type == S_IFLNK)
            return refused(QStringLiteral("it holds a link (%1).").arg(ShownName(entry.name)));
        if (type != 0 && type != S_IFREG && type != S_IFDIR)
            return refused(QStringLiteral("it holds an entry that is neither a file nor a folder (%1).").arg(ShownName(entry.name)));
        if (entry.Locked())
            return unreadable(name, QStringLiteral("\"%1\" in it is locked with a password.").arg(ShownName(entry.name)));
        if (!entry.MethodRead())
            return unreadable(name, QStringLiteral("\"%1\" in it is packed by a method Quorlane does not read (%2).")
                                        .arg(ShownName(entry.name), methodName(entry.method)));
        if (entry.size > ArchiveMaxBytes || (stated += entry.size) > ArchiveMaxBytes)
            return tooBig(name);
        // A name given twice, or as a file and as a folder: which one is meant cannot be told.
        const QList<QByteArray> parts = entryPath(entry.name);
        QByteArray path;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            path += (i > 0 ? "/" : "") + parts[i];
            const bool file = i == parts.size() - 1 && !entry.folder;
            if (files.contains(path) || (file && folders.contains(path)))
                return refused(QStringLiteral("it holds \"%1\" twice.").arg(ShownName(path)));
            (file ? files : folders).insert(path);
        }
    }
    return QString();
}

// The folders entries go into below root: each made once, and the last one reached held open,
// so that entries in one folder, as archives keep them, open nothing more.
class EntryFolders {
public:
    explicit EntryFolders(int root) : root(root) { }
    // The folder the first count parts lead to, made where missing; -1 with errno set when it
    // cannot be reached. Any depth holds two descriptors at most.
    int open(const QList<QByteArray>& parts, qsizetype count)
    {
        if (count == 0)
            return root;
        QByteArray path;
        for (qsizetype i = 0; i < count; ++i)
            path += (i > 0 ? "/" : "") + parts[i];
        if (current.valid() && path == currentPath)
            return current.get();
        current.reset(-1);
        currentPath.clear();
        Fd folder(-1);
        QByteArray reached;
        for (qsizetype i = 0; i < count; ++i) {
            const int at = i == 0 ? root : folder.get();
            reached += (i > 0 ? "/" : "") + parts[i];
            if (!made.contains(reached)) {
                if (::mkdirat(at, parts[i].constData(), NewFolderMode()) != 0 && errno != EEXIST)
                    return -1;
                made.insert(reached);
            }
            folder.reset(::openat(at, parts[i].constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!folder.valid())
                return -1;
        }
        current.reset(folder.release());
        currentPath = path;
        return current.get();
    }

private:
    const int root;
    QSet<QByteArray> made;
    Fd current { -1 };
    QByteArray currentPath;
};

// Writes every entry below the folder root, in the order of the archive. An entry is handed on
// no further than its stated size, which the listing keeps within the limit; anything of an
// entry that does not agree with the listing refuses the archive. Returns the reason for
// failure, or "".
QString unpackEntries(ZipReader& zip, int root, const QString& name)
{
    EntryFolders folders(root);
    for (const ZipEntry& entry : zip.Entries()) {
        const QList<QByteArray> parts = entryPath(entry.name);
        const auto failed = [&](int err) {
            return QStringLiteral("The archive \"%1\" could not be unpacked: \"%2\" could not be written (%3).")
                .arg(name, ShownName(entry.name), qt_error_string(err));
        };
        const auto damaged = [&] { return unreadable(name, QStringLiteral("\"%1\" in it is damaged.").arg(ShownName(entry.name))); };
        const int folder = folders.open(parts, entry.folder ? parts.size() : parts.size() - 1);
        if (folder < 0)
            return failed(errno);
        if (entry.folder) {
            // A folder holds no data, but its header must agree all the same.
            if (zip.Read(entry, [](const char*, qsizetype) { return false; }) != ZipReader::Data::Whole)
                return damaged();
            continue;
        }
        // A file keeps its permissions, so a private one stays private and an executable
        // executable, but is always ours to read and write, and no one else's beyond what
        // the school lets others read; with none stated, as a new file.
        const mode_t stated = entry.mode & 0777;
        const mode_t mode = stated ? PermittedMode(stated | 0600) : NewFileMode();
        Fd file(::openat(folder, parts.last().constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (file.get() < 0)
            return failed(errno);
        int writeError = 0;
        qint64 modified = -1;
        const ZipReader::Data read = zip.Read(entry, [&](const char* data, qsizetype size) {
            while (size > 0) {
                const ssize_t n = ::write(file.get(), data, static_cast<size_t>(size));
                if (n < 0) {
                    if (errno == EINTR)
                        continue;
                    writeError = errno;
                    return false;
                }
                data += n;
                size -= n;
            }
            return true;
        }, &modified);
        if (writeError != 0)
            return failed(writeError);
        if (read != ZipReader::Data::Whole)
            return damaged();
        if (modified >= 0) {
            const timespec times[2] = { { 0, UTIME_OMIT }, { static_cast<time_t>(modified), 0 } };
            ::futimens(file.get(), times);
        }
        if (const int err = file.close())
            return failed(err);
    }
    return QString();
}

// Reads the archive's listing into zip; returns why the archive is refused, or "".
QString readListing(const FolderItem& archive, const QString& name, std::optional<ZipReader>& zip)
{
    if (!archive.Exists() || archive.Directory())
        return QStringLiteral("The archive \"%1\" was not found.").arg(name);
    zip.emplace(archive.AbsolutePath(), ArchiveMaxEntries);
    return checkListing(*zip, name);
}

// libarchive marks a name as UTF-8 or converts it by the thread's locale; in "C" it stores
// every name's bytes as they are, unmarked, as zip does, whatever locale the program runs in.
class CLocale {
public:
    CLocale() : c(::newlocale(LC_ALL_MASK, "C", locale_t(0))), before(c ? ::uselocale(c) : locale_t(0)) { }
    ~CLocale()
    {
        if (c) {
            ::uselocale(before);
            ::freelocale(c);
        }
    }
    CLocale(const CLocale&) = delete;
    CLocale& operator=(const CLocale&) = delete;

private:
    const locale_t c;
    const locale_t before;
};

// An item to pack: its path from the folder packed from, and the name the archive gives it
// (a folder's ending in "/").
struct ZipItem {
    QByteArray path;
    QByteArray name;
    qulonglong size; // as listed
};

// A file as its status tells it: while its device, number, size and both times stay, its bytes
// are the same, whatever the clock says (any write stamps it anew).
struct FileStamp {
    dev_t device = 0;
    ino_t number = 0;
    off_t size = 0;
    timespec modified {}, changed {};
    bool operator==(const FileStamp& o) const
    {
        return device == o.device && number == o.number && size == o.size && modified.tv_sec == o.modified.tv_sec
            && modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec
            && changed.tv_nsec == o.changed.tv_nsec;
    }
    // A file changed in the last moments could change again within the same tick of the clock
    // that stamps it, unseen: only an older stamp tells its bytes.
    bool Settled() const
    {
        timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        return changed.tv_sec < now.tv_sec - 2;
    }
};

FileStamp StampOf(const struct stat& st) { return FileStamp { st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim }; }

// The newest archive made or checked in each folder of archives, told by its stamp, and the
// stamps of the files it holds the bytes of, by entry name: a later check of the same folder
// against it reads only the files whose stamp changed.
struct PackedFiles {
    QByteArray archive;
    FileStamp stamp;
    QHash<QByteArray, FileStamp> files;
};
std::mutex packedMutex;
QHash<QByteArray, PackedFiles> packedIn; // by the archive's folder

void RememberPacked(const QByteArray& archive, const FileStamp& stamp, QHash<QByteArray, FileStamp> files)
{
    const std::lock_guard<std::mutex> lock(packedMutex);
    packedIn.insert(archive.left(archive.lastIndexOf('/')), PackedFiles { archive, stamp, std::move(files) });
}

// The files archive (of stamp) holds the bytes of; empty where none is known.
QHash<QByteArray, FileStamp> KnownPacked(const QByteArray& archive, const FileStamp& stamp)
{
    const std::lock_guard<std::mutex> lock(packedMutex);
    const auto it = packedIn.constFind(archive.left(archive.lastIndexOf('/')));
    return it != packedIn.cend() && it->archive == archive && it->stamp == stamp ? it->files
                                                                                 : QHash<QByteArray, FileStamp>();
}

QString notWritten(const FolderItem& archive, int err)
{
    const QString full = DiskFullReason(err, archive.Parent().AbsolutePath());
    return QStringLiteral("The archive \"%1\" could not be written: %2.").arg(archive.Name(), full.isEmpty() ? qt_error_string(err) : full);
}

// Data that deflate cannot shrink: pictures and what is packed already, known by the name's
// ending or by the mark its bytes begin with.
bool packedAlready(const QByteArray& name, const char* data, qsizetype size)
{
    static const char* const endings[] = { ".jpg", ".jpeg", ".png", ".gif", ".heic", ".webp", ".mp3", ".mp4", ".m4a",
                                           ".mov", ".zip", ".gz", ".tgz", ".bz2", ".xz", ".7z", ".rar", ".zst",
                                           ".4bu", ".q4", ".docx", ".xlsx", ".pptx", ".odt", ".ods" };
    const QByteArray lower = name.toLower();
    for (const char* ending : endings)
        if (lower.endsWith(ending))
            return true;
    const QByteArrayView head(data, size);
    static const QByteArrayView marks[] = {
        QByteArrayView("\xFF\xD8\xFF", 3),         // JPEG
        QByteArrayView("\x89PNG\r\n\x1A\n", 8),    // PNG
        QByteArrayView("GIF8", 4),
        QByteArrayView("PK\x03\x04", 4),           // zip and the formats built on it
        QByteArrayView("\x1F\x8B", 2),             // gzip
        QByteArrayView("BZh", 3),
        QByteArrayView("\xFD" "7zXZ\x00", 6),
        QByteArrayView("7z\xBC\xAF\x27\x1C", 6),
        QByteArrayView("Rar!\x1A\x07", 6),
        QByteArrayView("\x28\xB5\x2F\xFD", 4),     // zstd
    };
    for (const QByteArrayView& mark : marks)
        if (head.startsWith(mark))
            return true;
    return false;
}

// Packs items, read from the folder at, into a zip archive (deflated; folders, empty files and
// data packed already stored) written beside archive under a working name, which takes
// archive's name only once the archive is complete and on disk; the archive's time is the
// moment its packing began. Returns the reason for failure, or "".
QString writeZip(int at, const QList<ZipItem>& items, const FolderItem& archive, const ZipProgress& progress)
{
    const QByteArray target = QFile::encodeName(archive.AbsolutePath());
    const QByteArray working = QFile::encodeName(archive.Parent().AbsolutePath() + QLatin1Char('/') + ZipWorkPrefix
                                                 + archive.Name() + QLatin1Char('-')
                                                 + QString::number(QRandomGenerator::global()->generate64(), 36));
    Fd out(::open(working.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode()));
    if (!out.valid())
        return notWritten(archive, errno);
    bool placed = false;
    struct Removed {
        const QByteArray& working;
        const bool& placed;
        ~Removed()
        {
            if (!placed)
                ::unlink(working.constData());
        }
    } removed { working, placed };
    // The file system's own clock, as every file packed was stamped by it.
    struct stat begun;
    if (::fstat(out.get(), &begun) != 0)
        return notWritten(archive, errno);

    // The archive's bytes reach the file through this: a write that fails is kept here, not
    // told to libarchive, which would then leave its compressor's memory behind; the caller
    // sees it after each step and stops.
    struct Sink {
        int fd;
        int error = 0;
        static la_ssize_t write(struct archive*, void* self, const void* buffer, size_t length)
        {
            Sink& sink = *static_cast<Sink*>(self);
            const char* data = static_cast<const char*>(buffer);
            for (size_t left = length; left > 0 && sink.error == 0;) {
                const ssize_t n = ::write(sink.fd, data, left);
                if (n < 0 && errno != EINTR)
                    sink.error = errno;
                if (n > 0) {
                    data += n;
                    left -= static_cast<size_t>(n);
                }
            }
            return static_cast<la_ssize_t>(length);
        }
    } sink { out.get() };
    const CLocale locale;
    const std::unique_ptr<struct archive, int (*)(struct archive*)> zip(QOR_ARCHIVE(archive_write_new)(),
                                                                       QOR_ARCHIVE(archive_write_free));
    const std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(QOR_ARCHIVE(archive_entry_new)(),
                                                                        QOR_ARCHIVE(archive_entry_free));
    if (!zip || !entry)
        return notWritten(archive, ENOMEM);
    // What libarchive could not write, by its error number where it gives one.
    const auto failed = [&] {
        if (sink.error != 0)
            return notWritten(archive, sink.error);
        const int err = QOR_ARCHIVE(archive_errno)(zip.get());
        if (err > 0)
            return notWritten(archive, err);
        const char* why = QOR_ARCHIVE(archive_error_string)(zip.get());
        return QStringLiteral("The archive \"%1\" could not be written: %2").arg(archive.Name(), QString::fromLocal8Bit(why));
    };
    // The archive ends where its data ends, with no block of zeros after it.
    if (QOR_ARCHIVE(archive_write_set_format_zip)(zip.get()) != ARCHIVE_OK
        || QOR_ARCHIVE(archive_write_set_bytes_in_last_block)(zip.get(), 1) != ARCHIVE_OK
        || QOR_ARCHIVE(archive_write_open2)(zip.get(), &sink, nullptr, &Sink::write, nullptr, nullptr) != ARCHIVE_OK)
        return failed();
    // An entry left part-way ends all the same, so that its compressor's memory goes with it.
    struct Entry {
        struct archive* zip;
        bool open = false;
        ~Entry()
        {
            if (open)
                QOR_ARCHIVE(archive_write_finish_entry)(zip);
        }
    } begunEntry { zip.get() };

    QHash<QByteArray, FileStamp> packed; // the files whose bytes stand in the archive
    const qulonglong total = std::accumulate(items.begin(), items.end(), qulonglong(0),
                                             [](qulonglong sum, const ZipItem& item) { return sum + item.size; });
    qulonglong done = 0;
    QByteArray block(256 * 1024, Qt::Uninitialized);
    for (const ZipItem& item : items) {
        const bool folder = item.name.endsWith('/');
        const auto unread = [&](int err) {
            return QStringLiteral("\"%1\" could not be read for the archive \"%2\": %3.")
                .arg(ShownName(item.path), archive.Name(), qt_error_string(err));
        };
        const auto changed = [&] {
            return QStringLiteral("\"%1\" changed while the archive \"%2\" was written: it was not backed up as it was "
                                  "at one moment.")
                .arg(ShownName(item.path), archive.Name());
        };
        const auto notAFile = [&] {
            return QStringLiteral("\"%1\" could not be read for the archive \"%2\": it is no longer %3.")
                .arg(ShownName(item.path), archive.Name(), folder ? QStringLiteral("a folder") : QStringLiteral("a file"));
        };
        // Never through a link, and never anything but a file: a pipe or a device could hold
        // the read forever, and is opened without waiting only where it took a file's place
        // between the look and the open.
        struct stat st;
        if (::fstatat(at, item.path.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return unread(errno);
        if (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))
            return notAFile();
        const Fd file(folder ? -1 : ::openat(at, item.path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!folder && (!file.valid() || ::fstat(file.get(), &st) != 0))
            return unread(errno);
        if (!folder && !S_ISREG(st.st_mode))
            return notAFile();
        const qint64 size = folder ? 0 : st.st_size;
        // What is read first tells how the entry is packed.
        qint64 got = 0;
        while (got < qMin<qint64>(size, block.size())) {
            const ssize_t n = ::read(file.get(), block.data() + got, static_cast<size_t>(qMin<qint64>(size, block.size()) - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return unread(errno);
            if (n == 0)
                return changed();
            got += n;
        }
        QOR_ARCHIVE(archive_entry_clear)(entry.get());
        QOR_ARCHIVE(archive_entry_set_pathname)(entry.get(), item.name.constData());
        QOR_ARCHIVE(archive_entry_set_mode)(entry.get(), st.st_mode);
        QOR_ARCHIVE(archive_entry_set_size)(entry.get(), size);
        QOR_ARCHIVE(archive_entry_set_mtime)(entry.get(), st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
        QOR_ARCHIVE(archive_entry_set_uid)(entry.get(), st.st_uid);
        QOR_ARCHIVE(archive_entry_set_gid)(entry.get(), st.st_gid);
        if ((size == 0 || packedAlready(item.name, block.constData(), got)
                 ? QOR_ARCHIVE(archive_write_zip_set_compression_store)(zip.get())
                 : QOR_ARCHIVE(archive_write_zip_set_compression_deflate)(zip.get()))
                != ARCHIVE_OK
            || QOR_ARCHIVE(archive_write_header)(zip.get(), entry.get()) != ARCHIVE_OK || sink.error != 0)
            return failed();
        begunEntry.open = true;
        // The file as it was listed: the entry states that size, and a file that grows, shrinks
        // or is written to meanwhile would be packed as no moment of it was.
        for (qint64 left = size;;) {
            if (got > 0) {
                if (QOR_ARCHIVE(archive_write_data)(zip.get(), block.constData(), static_cast<size_t>(got)) != got
                    || sink.error != 0)
                    return failed();
                left -= got;
                if (progress)
                    progress(done += static_cast<qulonglong>(got), total);
            }
            if (left == 0)
                break;
            const ssize_t n = ::read(file.get(), block.data(), static_cast<size_t>(qMin<qint64>(left, block.size())));
            if (n < 0 && errno == EINTR) {
                got = 0;
                continue;
            }
            if (n < 0)
                return unread(errno);
            if (n == 0)
                return changed();
            got = n;
        }
        struct stat after;
        if (!folder && (::fstat(file.get(), &after) != 0 || after.st_size != st.st_size
                        || after.st_mtim.tv_sec != st.st_mtim.tv_sec || after.st_mtim.tv_nsec != st.st_mtim.tv_nsec))
            return changed();
        if (!folder && StampOf(after) == StampOf(st) && StampOf(after).Settled())
            packed.insert(item.name, StampOf(after));
        begunEntry.open = false;
        if (QOR_ARCHIVE(archive_write_finish_entry)(zip.get()) != ARCHIVE_OK || sink.error != 0)
            return failed();
    }
    if (QOR_ARCHIVE(archive_write_close)(zip.get()) != ARCHIVE_OK || sink.error != 0)
        return failed();
    const timespec times[2] = { { 0, UTIME_OMIT }, begun.st_mtim };
    if (::futimens(out.get(), times) != 0 || ::fsync(out.get()) != 0)
        return notWritten(archive, errno);
    if (const int err = out.close())
        return notWritten(archive, err);
    if (::rename(working.constData(), target.constData()) != 0)
        return QStringLiteral("The archive \"%1\" could not be put in place: %2.").arg(archive.AbsolutePath(), qt_error_string(errno));
    placed = true;
    if (struct stat made; ::stat(target.constData(), &made) == 0)
        RememberPacked(target, StampOf(made), std::move(packed));
    return QString();
}

// What ZipFolder packs of a folder, as it is listed now, and what it leaves out.
struct ZipPlan {
    Fd parent { -1 }; // the folder's parent, which the items' paths start from
    QByteArray top; // the folder's name and "/"
    TreeEntries tree;
    QList<ZipItem> items;
    QList<LeftOutItem> omitted;
};

// Lists folder into plan; returns why it cannot be packed, or "".
QString planZip(const FolderItem& folder, bool flat, ZipPlan& plan)
{
    // The archive holds exactly the entries listed here; links are never listed.
    plan.tree = ListTree(folder, true);
    const TreeEntries& tree = plan.tree;
    if (tree.error != 0 && !tree.errorEntry.isEmpty())
        return QStringLiteral("\"%1\" in the folder \"%2\" could not be read: %3.")
            .arg(ShownName(tree.errorEntry), folder.Name(), qt_error_string(tree.error));
    if (tree.error != 0)
        return QStringLiteral("The folder \"%1\" could not be read.").arg(folder.Name());
    // Paths are opened from the folder's parent, so that they start with its name.
    plan.parent.reset(::open(QFile::encodeName(folder.Parent().AbsolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const Fd& parent = plan.parent;
    if (!parent.valid())
        return QStringLiteral("The folder \"%1\" could not be read.").arg(folder.Name());
    plan.top = QFile::encodeName(folder.Name()) + '/';
    const QByteArray& top = plan.top;
    QList<LeftOutItem>& omitted = plan.omitted;
    const auto leave = [&](const QByteArray& path, const QString& reason) {
        omitted << LeftOutItem { ShownName(path), reason };
    };
    // One name a line (the teacher is shown one item a line), and a path that can be opened.
    const auto packable = [&](const QByteArray& path, int access) {
        if (path.contains('\n') || path.contains('\r')) {
            leave(path, QStringLiteral("a name holding a line break"));
            return false;
        }
        if (::faccessat(parent.get(), (top + path).constData(), access, 0) != 0) {
            leave(path, errno == ENAMETOOLONG ? QStringLiteral("its path is too long")
                                              : QStringLiteral("cannot be read"));
            return false;
        }
        return true;
    };

    // Counted as the archive will hold them: its restore refuses more.
    QList<ZipItem>& items = plan.items;
    qulonglong entries = 0;
    qulonglong bytes = 0;
    const QString tooMany = QStringLiteral("the archive would hold more than %1 items")
                                .arg(QLocale(QLocale::English).toString(ArchiveMaxEntries));
    const QString tooLarge = QStringLiteral("the archive would unpack to more than %1 MB").arg(ArchiveMaxBytes / 1000000);
    const auto add = [&](const QByteArray& path, const QByteArray& name, qulonglong size) {
        if (entries >= ArchiveMaxEntries)
            leave(path, tooMany);
        else if (size > ArchiveMaxBytes - bytes)
            leave(path, tooLarge);
        else {
            items << ZipItem { top + path, name, size };
            ++entries;
            bytes += size;
            return true;
        }
        return false;
    };
    if (!flat) {
        items << ZipItem { top, top, 0 };
        entries = 1;
        for (const QByteArray& path : tree.folders)
            if (packable(path, F_OK))
                add(path, top + path + '/', 0);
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
        else if (packable(path, R_OK) && add(path, flat ? name : top + path, static_cast<qulonglong>(tree.sizes[i])) && flat)
            packedAs.insert(name, path);
    }
    for (const QByteArray& path : tree.unreadable)
        leave(path, QStringLiteral("a folder that cannot be read"));
    for (const QByteArray& path : tree.others) {
        struct stat st;
        const bool link =
            ::fstatat(parent.get(), (top + path).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
        leave(path, link ? QStringLiteral("a link") : QStringLiteral("neither a file nor a folder"));
    }
    std::sort(omitted.begin(), omitted.end(), [](const LeftOutItem& a, const LeftOutItem& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return QString();
}

} // namespace

QString CheckArchive(const FolderItem& archive)
{
    std::optional<ZipReader> zip;
    return readListing(archive, archive.Name(), zip);
}

QString LeftOutLines(const QList<LeftOutItem>& items)
{
    QStringList lines;
    for (const LeftOutItem& item : items) {
        // A line break in a name would break the list's one item a line: it shows as a mark.
        QString name = item.name;
        name.replace(QLatin1Char('\r'), QChar(0x23CE)).replace(QLatin1Char('\n'), QChar(0x23CE));
        lines << QStringLiteral("%1 (%2)").arg(name, item.reason);
    }
    return lines.join(QLatin1Char('\n'));
}

QString ZipFolder(const FolderItem& folder, const FolderItem& archive, bool flat, QList<LeftOutItem>* leftOut,
                  const ZipProgress& progress)
{
    if (leftOut)
        leftOut->clear();
    if (!folder.Directory())
        return QStringLiteral("The folder \"%1\" was not found.").arg(folder.AbsolutePath());
    if (archive.IsNull() || archive.Directory() || !archive.Parent().Directory())
        return QStringLiteral("The archive \"%1\" cannot be written there.").arg(archive.AbsolutePath());

    ZipPlan plan;
    if (const QString failure = planZip(folder, flat, plan); !failure.isEmpty())
        return failure;
    if (leftOut)
        *leftOut = plan.omitted;
    if (plan.items.isEmpty())
        return QStringLiteral("The folder \"%1\" holds nothing to pack.").arg(folder.Name());
    return writeZip(plan.parent.get(), plan.items, archive, progress);
}

bool ZipFolderUnchanged(const FolderItem& folder, const FolderItem& archive, bool flat)
{
    const QByteArray path = QFile::encodeName(archive.AbsolutePath());
    struct stat made;
    if (::stat(path.constData(), &made) != 0 || !S_ISREG(made.st_mode))
        return false;
    ZipPlan plan;
    if (!planZip(folder, flat, plan).isEmpty() || plan.items.isEmpty())
        return false;
    // The archive holds what would be packed now, each entry at its size...
    const ZipReader zip(archive.AbsolutePath(), ArchiveMaxEntries);
    if (!zip.Readable() || zip.Count() != static_cast<qulonglong>(plan.items.size()))
        return false;
    QHash<QByteArray, const ZipEntry*> entries;
    for (const ZipEntry& entry : zip.Entries())
        entries.insert(entry.name, &entry);
    for (const ZipItem& item : plan.items)
        if (const ZipEntry* entry = entries.value(item.name); !entry || entry->size != item.size)
            return false;
    // ...and with its bytes: those of a file whose stamp is the one it had when they were last
    // found the same, or read again and checked against the entry's sum. Those stamped since
    // the archive was made are read first: a change is most likely there, and found at once.
    const FileStamp stamp = StampOf(made);
    QHash<QByteArray, FileStamp> known = KnownPacked(path, stamp);
    QHash<QByteArray, FileStamp> same;
    struct ToRead {
        const ZipItem* item;
        FileStamp now;
    };
    std::vector<ToRead> toRead;
    for (const ZipItem& item : plan.items) {
        if (item.name.endsWith('/'))
            continue;
        struct stat st;
        if (::fstatat(plan.parent.get(), item.path.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            return false;
        // A mode is restored as the archive holds it.
        if (const ZipEntry* entry = entries.value(item.name); entry->mode != 0 && (entry->mode & 07777) != (st.st_mode & 07777))
            return false;
        const FileStamp now = StampOf(st);
        if (const auto it = known.constFind(item.name); it != known.cend() && *it == now)
            same.insert(item.name, now);
        else
            toRead.push_back(ToRead { &item, now });
    }
    const auto since = [&](const FileStamp& s) {
        return s.changed.tv_sec > made.st_mtim.tv_sec
            || (s.changed.tv_sec == made.st_mtim.tv_sec && s.changed.tv_nsec >= made.st_mtim.tv_nsec);
    };
    std::stable_partition(toRead.begin(), toRead.end(), [&](const ToRead& r) { return since(r.now); });
    QByteArray block(256 * 1024, Qt::Uninitialized);
    for (const auto& [item, now] : toRead) {
        const Fd file(::openat(plan.parent.get(), item->path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!file.valid())
            return false;
        uLong sum = crc32(0, nullptr, 0);
        qulonglong read = 0;
        for (ssize_t n; (n = ::read(file.get(), block.data(), static_cast<size_t>(block.size()))) != 0;) {
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return false;
            sum = crc32(sum, reinterpret_cast<const Bytef*>(block.constData()), static_cast<uInt>(n));
            read += static_cast<qulonglong>(n);
        }
        const ZipEntry* entry = entries.value(item->name);
        if (read != entry->size || sum != entry->crc)
            return false;
        if (struct stat after; ::fstat(file.get(), &after) == 0 && StampOf(after) == now && now.Settled())
            same.insert(item->name, now);
    }
    RememberPacked(path, stamp, std::move(same));
    return true;
}

QString ZipFile(const FolderItem& file, const FolderItem& archive)
{
    if (archive.IsNull() || archive.Directory() || !archive.Parent().Directory())
        return QStringLiteral("The archive \"%1\" cannot be written there.").arg(archive.AbsolutePath());
    const Fd parent(::open(QFile::encodeName(file.Parent().AbsolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent.valid())
        return QStringLiteral("The file \"%1\" was not found.").arg(file.AbsolutePath());
    const QByteArray name = QFile::encodeName(file.Name());
    return writeZip(parent.get(), { ZipItem { name, name, static_cast<qulonglong>(file.Length()) } }, archive, {});
}

QString UnzipArchive(const FolderItem& archive, const FolderItem& destinationParent, const QString& shownName)
{
    const QString name = shownName.isEmpty() ? archive.Name() : shownName;
    std::optional<ZipReader> zip;
    if (const QString fault = readListing(archive, name, zip); !fault.isEmpty())
        return fault;
    if (!destinationParent.Directory())
        return QStringLiteral("The folder \"%1\" was not found.").arg(destinationParent.AbsolutePath());
    const FolderItem beside = destinationParent.Parent().IsNull() ? destinationParent : destinationParent.Parent();
    QTemporaryDir work(beside.AbsolutePath() + QLatin1Char('/') + UnzipWorkPrefix + QStringLiteral("XXXXXX"));
    if (!work.isValid())
        return QStringLiteral("No temporary folder could be made beside \"%1\".").arg(destinationParent.AbsolutePath());
    // The working folder goes with whatever was unpacked into it, at any depth.
    work.setAutoRemove(false);
    struct Removed {
        const QTemporaryDir& dir;
        ~Removed() { RemoveTree(FolderItem(dir.path())); }
    } removed { work };
    const Fd root(::open(QFile::encodeName(work.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.get() < 0)
        return QStringLiteral("No temporary folder could be made beside \"%1\".").arg(destinationParent.AbsolutePath());

    if (const QString failure = unpackEntries(*zip, root.get(), name); !failure.isEmpty())
        return failure;
    QString item;
    if (const int err = MoveContents(FolderItem(work.path()), destinationParent, &item)) {
        if (err == EEXIST)
            return QStringLiteral("\"%1\" already exists in \"%2\".").arg(item, destinationParent.AbsolutePath());
        return QStringLiteral("\"%1\" could not be moved into \"%2\".").arg(item, destinationParent.AbsolutePath());
    }
    return QString();
}

QString UnzipArchiveInto(const FolderItem& archive, const FolderItem& folder, const QString& shownName)
{
    const QString name = shownName.isEmpty() ? archive.Name() : shownName;
    std::optional<ZipReader> zip;
    if (const QString fault = readListing(archive, name, zip); !fault.isEmpty())
        return fault;
    const Fd root(::open(QFile::encodeName(folder.AbsolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!root.valid())
        return QStringLiteral("The folder \"%1\" was not found.").arg(folder.AbsolutePath());
    return unpackEntries(*zip, root.get(), name);
}

} // namespace platform
