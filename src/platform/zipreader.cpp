#include "platform/zipreader.h"
#include <QtEndian>
#include <archive.h>
#include <archive_entry.h>
#include <memory>
#include <sys/stat.h>

namespace platform {

namespace {

quint16 zipU16(const char* p) { return qFromLittleEndian<quint16>(p); }
quint32 zipU32(const char* p) { return qFromLittleEndian<quint32>(p); }
quint64 zipU64(const char* p) { return qFromLittleEndian<quint64>(p); }

constexpr qint64 ZipEndRecordSize = 22;
constexpr qint64 ZipCentralHeaderSize = 46;
constexpr quint32 ZipSaturated = 0xFFFFFFFF;
constexpr qsizetype ZipBlockSize = 64 * 1024;
// The DOS attribute a maker without Unix modes marks a folder with.
constexpr quint32 ZipDosFolder = 0x10;

// Sizes and offsets too large for their fields are given again, 64 bits wide, in the extra
// field 0x0001, in this order and only those.
void readZip64(const QByteArray& extra, qulonglong& size, qulonglong& packed, qulonglong& offset)
{
    for (qsizetype at = 0; at + 4 <= extra.size();) {
        const qsizetype length = zipU16(extra.constData() + at + 2);
        if (zipU16(extra.constData() + at) == 1) {
            qsizetype value = at + 4;
            for (qulonglong* field : { &size, &packed, &offset }) {
                if (*field != ZipSaturated || value + 8 > at + 4 + length || value + 8 > extra.size())
                    continue;
                *field = zipU64(extra.constData() + value);
                value += 8;
            }
        }
        at += 4 + length;
    }
}

} // namespace

ZipReader::ZipReader(const QString& path, qulonglong maxEntries) : file(path)
{
    // Read in blocks of its own: a buffer of QFile's would only copy them once more.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;
    // The end record closes the archive, followed only by a comment of at most 65,535 bytes.
    const qint64 size = file.size();
    const qint64 tailAt = qMax<qint64>(0, size - ZipEndRecordSize - 0xFFFF);
    if (!file.seek(tailAt))
        return;
    const QByteArray tail = file.read(size - tailAt);
    qsizetype end = tail.size() - ZipEndRecordSize;
    while (end >= 0) {
        end = tail.lastIndexOf("PK\5\6", end);
        if (end < 0 || end + ZipEndRecordSize + zipU16(tail.constData() + end + 20) <= tail.size())
            break;
        --end;
    }
    if (end < 0)
        return;
    const char* record = tail.constData() + end;
    // An archive split over several disks is not read.
    if (zipU16(record + 4) != 0 || zipU16(record + 6) != 0)
        return;
    qulonglong total = zipU16(record + 10);
    qulonglong directory = zipU32(record + 16);
    qulonglong directorySize = zipU32(record + 12);
    if (total == 0xFFFF || directory == ZipSaturated || directorySize == ZipSaturated) {
        // Zip64: the locator just before the end record leads to the full-width record.
        if (end < 20 || tail.mid(end - 20, 4) != "PK\6\7" || !file.seek(zipU64(tail.constData() + end - 20 + 8)))
            return;
        const QByteArray wide = file.read(56);
        if (wide.size() != 56 || !wide.startsWith("PK\6\6"))
            return;
        total = zipU64(wide.constData() + 32);
        directorySize = zipU64(wide.constData() + 40);
        directory = zipU64(wide.constData() + 48);
    }
    count = total;
    if (total > maxEntries) {
        readable = true;
        return;
    }
    if (!file.seek(directory))
        return;
    for (qulonglong i = 0; i < total; ++i) {
        const QByteArray header = file.read(ZipCentralHeaderSize);
        if (header.size() != ZipCentralHeaderSize || !header.startsWith("PK\1\2"))
            return;
        const char* h = header.constData();
        ZipEntry entry;
        entry.name = file.read(zipU16(h + 28));
        const QByteArray extra = file.read(zipU16(h + 30));
        if (entry.name.size() != zipU16(h + 28) || extra.size() != zipU16(h + 30) || !file.seek(file.pos() + zipU16(h + 32)))
            return;
        const quint32 attributes = zipU32(h + 38);
        entry.mode = attributes >> 16;
        entry.size = zipU32(h + 24);
        qulonglong packed = zipU32(h + 20);
        entry.offset = zipU32(h + 42);
        readZip64(extra, entry.size, packed, entry.offset);
        const quint32 type = entry.mode & S_IFMT;
        entry.folder = entry.name.endsWith('/') || type == S_IFDIR || (type == 0 && (attributes & ZipDosFolder));
        entries << entry;
    }
    // A count that states fewer entries than the directory holds would leave some out unseen.
    if (static_cast<qulonglong>(file.pos()) != directory + directorySize)
        return;
    readable = true;
}

ZipReader::Data ZipReader::Read(const ZipEntry& entry, const std::function<bool(const char*, qsizetype)>& take,
                                qint64* modified)
{
    if (modified)
        *modified = -1;
    if (!file.seek(static_cast<qint64>(entry.offset)))
        return Data::Damaged;
    // libarchive reads from the entry's local header on, as a stream: it decodes one entry.
    const std::unique_ptr<archive, int (*)(archive*)> reader(archive_read_new(), archive_read_free);
    archive_read_support_format_zip_streamable(reader.get());
    block.resize(ZipBlockSize);
    const auto next = [](archive*, void* self, const void** data) -> la_ssize_t {
        ZipReader& zip = *static_cast<ZipReader*>(self);
        const qint64 n = zip.file.read(zip.block.data(), zip.block.size());
        *data = zip.block.constData();
        return n;
    };
    archive_entry* header = nullptr;
    if (archive_read_open(reader.get(), this, nullptr, next, nullptr) != ARCHIVE_OK)
        return Data::Damaged;
    // A warning is about the name libarchive made of the stored one, which is not used.
    const int found = archive_read_next_header(reader.get(), &header);
    if (found != ARCHIVE_OK && found != ARCHIVE_WARN)
        return Data::Damaged;
    if (modified && archive_entry_mtime_is_set(header))
        *modified = archive_entry_mtime(header);
    unpacked.resize(ZipBlockSize);
    for (;;) {
        const la_ssize_t n = archive_read_data(reader.get(), unpacked.data(), static_cast<size_t>(unpacked.size()));
        if (n == 0)
            return Data::Whole;
        if (n < 0)
            return Data::Damaged;
        if (!take(unpacked.constData(), n))
            return Data::Stopped;
    }
}

} // namespace platform
