// A class backup and its restore: the bytes become a class folder (names, contents, files of
// several MB), the program backs it up and restores it, and every file the backup did not name
// as left out comes back byte for byte, with nothing else.
#include "classfolder/classbackup.h"
#include "fuzz_support.h"
#include "platform/folderitem.h"
#include "platform/shell.h"
#include "shared/qormod.h"
#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qsizetype kMostBytes = 24 * 1024 * 1024;

// One file after another: a kind byte (its content and whether it lies in the subfolder "Sub"),
// the name's length and bytes, three bytes of size and a fill byte.
struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool more() const { return at < size; }
    uint8_t next() { return at < size ? data[at++] : 0; }
};

QByteArray Content(uint8_t kind, qsizetype size, uint8_t fill)
{
    QByteArray bytes(size, static_cast<char>(fill));
    quint32 n = fill + 1u;
    const auto random = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i, n = n * 1664525u + 1013904223u)
            bytes[i] = static_cast<char>(n >> 24);
    };
    switch (kind & 3) {
    case 0: // a run of one byte
        break;
    case 1: // nothing a packer can make smaller
        random(0, size);
        break;
    case 2: // a head, then a run to the end, as a blank picture
        random(0, qMin<qsizetype>(size, 54 + fill * 97));
        break;
    default: // blocks of 64 KiB, random and run in turn
        for (qsizetype at = 0; at < size; at += 2 * 65536)
            random(at, qMin(size, at + 65536));
    }
    return bytes;
}

[[noreturn]] void Finding(const char* what, const QByteArray& name)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(platform::ShownName(name)));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    qorfuzz::ResetModule();
    const platform::FolderItem scratch = qorfuzz::Scratch();
    const platform::FolderItem room = scratch.Child(QStringLiteral("Room"));
    const platform::FolderItem backups = scratch.Child(QStringLiteral("BU-Room"));
    const platform::FolderItem classes(qormod::ClassPath);
    const platform::FolderItem restored = classes.Child(QStringLiteral("Restored"));
    for (const platform::FolderItem& folder : { room, backups, restored })
        platform::RemoveTree(folder);
    platform::FolderItem(room).CreateAsFolder();
    platform::FolderItem(room.Child(QStringLiteral("Sub"))).CreateAsFolder();
    platform::FolderItem(backups).CreateAsFolder();

    // Every file made, by its path from the class folder.
    QHash<QByteArray, QByteArray> made;
    qsizetype total = 0;
    const QByteArray top = QFile::encodeName(room.AbsolutePath()) + '/';
    for (Input in { data, size }; in.more();) {
        const uint8_t kind = in.next();
        QByteArray name;
        for (int length = in.next() % 40 + 1; length > 0; --length) {
            const char c = static_cast<char>(in.next());
            name += c == '/' || c == '\0' ? '_' : c;
        }
        if (name == "." || name == ".." || name == "Sub")
            name += '_';
        qsizetype bytes = in.next();
        bytes |= in.next() << 8;
        bytes |= in.next() << 16;
        const uint8_t fill = in.next();
        bytes = qMin(bytes, kMostBytes - total);
        const QByteArray path = (kind & 4 ? "Sub/" : "") + name;
        const QByteArray content = Content(kind, bytes, fill);
        const int fd = ::open((top + path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            continue;
        const bool written = ::write(fd, content.constData(), content.size()) == content.size();
        ::close(fd);
        if (!written)
            std::abort();
        total += bytes - made.value(path).size();
        made.insert(path, content);
    }

    QList<platform::LeftOutItem> leftOut;
    const QString backed = BackupClass(room, backups, &leftOut);
    // The backup is flat: a file comes back by its own name, unless it is the program's own
    // leftover or named as left out.
    QSet<QString> left;
    for (const platform::LeftOutItem& item : leftOut)
        left.insert(item.name);
    const auto flatName = [](const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); };
    const auto packed = [&](const QByteArray& path) {
        return !platform::IsLeftover(QFile::decodeName(flatName(path))) && !left.contains(platform::ShownName(path));
    };
    if (std::none_of(made.keyBegin(), made.keyEnd(), packed))
        return 0;
    if (!backed.isEmpty())
        Finding(qPrintable(QStringLiteral("the backup failed (%1)").arg(backed)), QByteArray());
    const QString failure = RestoreClassBackup(backups.Child(BackupArchiveName(1)), classes, QStringLiteral("Restored"), false);
    if (!failure.isEmpty())
        Finding(qPrintable(QStringLiteral("the backup was not restored (%1)").arg(failure)), QByteArray());

    const platform::TreeEntries tree = platform::ListTree(restored, false);
    if (!tree.folders.isEmpty() || !tree.others.isEmpty())
        Finding("the restore made something but files", QByteArray());
    QHash<QByteArray, QByteArray> back;
    for (const QByteArray& file : tree.files) {
        // By its bytes: a name that is not UTF-8 reaches no QString path.
        const int fd = ::open((QFile::encodeName(restored.AbsolutePath()) + '/' + file).constData(), O_RDONLY | O_CLOEXEC);
        QFile in;
        if (fd < 0 || !in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            Finding("a restored file cannot be read", file);
        back.insert(file, in.readAll());
    }
    for (auto it = made.cbegin(); it != made.cend(); ++it) {
        if (!packed(it.key()))
            continue;
        const QByteArray flat = flatName(it.key());
        if (!back.contains(flat))
            Finding("a file packed did not come back", it.key());
        if (back.value(flat) != it.value())
            Finding("a file came back otherwise", it.key());
    }
    // Nothing comes back that was not in the class.
    for (auto it = back.cbegin(); it != back.cend(); ++it) {
        bool found = false;
        for (auto m = made.cbegin(); m != made.cend() && !found; ++m)
            found = flatName(m.key()) == it.key() && m.value() == it.value();
        if (!found)
            Finding("the restore holds a file the class did not", it.key());
    }
    return 0;
}
