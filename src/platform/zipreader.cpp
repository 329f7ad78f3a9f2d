#include "platform/zipreader.h"
#include "platform/library.h"
#include <QtEndian>
#include <archive.h>
#include <archive_entry.h>
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace platform {

namespace {

quint16 zipU16(const char* p) { return qFromLittleEndian<quint16>(p); }
quint32 zipU32(const char* p) { return qFromLittleEndian<quint32>(p); }
quint64 zipU64(const char* p) { return qFromLittleEndian<quint64>(p); }

constexpr qint64 ZipEndRecordSize = 22;
constexpr qint64 ZipCentralHeaderSize = 46;
constexpr qint64 ZipLocalHeaderSize = 30;
constexpr quint32 ZipSaturated = 0xFFFFFFFF;
constexpr qsizetype ZipBlockSize = 256 * 1024;
// The DOS attribute a maker without Unix modes marks a folder with.
constexpr quint32 ZipDosFolder = 0x10;
// The flags both headers must agree on: encrypted, strongly encrypted, sizes after the data.
constexpr quint16 ZipEncrypted = 0x0001 | 0x0040;
constexpr quint16 ZipDescriptor = 0x0008;
constexpr quint16 ZipStored = 0;
constexpr quint16 ZipDeflated = 8;
constexpr quint16 ZipBzip2 = 12;
constexpr quint16 ZipLzma = 14;
constexpr quint16 ZipXz = 95;
constexpr quint16 ZipPpmd = 98;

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

// The local header's time: the extra field 0x5455's when it gives one, else its DOS time as
// local time.
qint64 localTime(const char* header, const QByteArray& extra)
{
    for (qsizetype at = 0; at + 4 <= extra.size();) {
        const qsizetype length = zipU16(extra.constData() + at + 2);
        if (zipU16(extra.constData() + at) == 0x5455 && length >= 5 && at + 9 <= extra.size()
            && (extra[at + 4] & 1))
            return zipU32(extra.constData() + at + 5);
        at += 4 + length;
    }
    const quint16 time = zipU16(header + 10);
    const quint16 date = zipU16(header + 12);
    tm t {};
    t.tm_year = ((date >> 9) & 0x7F) + 80;
    t.tm_mon = ((date >> 5) & 0x0F) - 1;
    t.tm_mday = date & 0x1F;
    t.tm_hour = (time >> 11) & 0x1F;
    t.tm_min = (time >> 5) & 0x3F;
    t.tm_sec = (time << 1) & 0x3E;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// A value the local header may leave zero when the sizes follow the data.
bool agrees(qulonglong local, qulonglong central, bool descriptor) { return local == central || (descriptor && local == 0); }

} // namespace

bool ZipEntry::Locked() const { return flags & ZipEncrypted; }

bool ZipEntry::MethodRead() const
{
    // Stored and deflated by zlib, the others by libarchive.
    for (const quint16 read : { ZipStored, ZipDeflated, ZipBzip2, ZipLzma, ZipXz, ZipPpmd })
        if (method == read)
            return true;
    return false;
}

ZipReader::ZipReader(const QString& path, qulonglong maxEntries) : file(path)
{
    // Read in blocks of its own: a buffer of QFile's would only copy them once more.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;
    // Zeros may follow the archive, as when a maker writing to a pipe fills its last block: the
    // end record is sought before them.
    const qint64 size = file.size();
    fileSize = static_cast<qulonglong>(size);
    qint64 content = size; // up to the last byte that is not zero
    while (content > 0) {
        const qint64 from = qMax<qint64>(0, content - ZipEndRecordSize - 0xFFFF);
        if (!file.seek(from))
            return;
        const QByteArray chunk = file.read(content - from);
        if (chunk.size() != content - from)
            return;
        qsizetype last = chunk.size();
        while (last > 0 && chunk[last - 1] == '\0')
            --last;
        content = from + last;
        if (last > 0)
            break;
    }
    // The end record closes the archive, followed only by a comment of at most 65,535 bytes
    // that reaches the end of what is not zero. Another record reaching it too, within the
    // comment of one or holding the other in its own, leaves which is the archive's own unknown.
    const qint64 tailAt = qMax<qint64>(0, content - ZipEndRecordSize - 0xFFFF);
    if (!file.seek(tailAt))
        return;
    const QByteArray tail = file.read(qMin(size, content + ZipEndRecordSize) - tailAt);
    qsizetype end = -1;
    bool endedBefore = false;
    for (qsizetype at = tail.size() - ZipEndRecordSize; at >= 0; --at) {
        if ((at = tail.lastIndexOf("PK\5\6", at)) < 0)
            break;
        const qint64 recordEnd = tailAt + at + ZipEndRecordSize + zipU16(tail.constData() + at + 20);
        if (recordEnd > size)
            continue;
        if (recordEnd < content) {
            endedBefore = true;
            continue;
        }
        if (end >= 0)
            return;
        end = at;
    }
    if (end < 0) {
        if (endedBefore)
            why = Fault::AfterEnd;
        return;
    }
    const char* record = tail.constData() + end;
    // An archive split over several disks is not read.
    if (zipU16(record + 4) != 0 || zipU16(record + 6) != 0)
        return;
    qulonglong total = zipU16(record + 10);
    qulonglong directory = zipU32(record + 16);
    qulonglong directorySize = zipU32(record + 12);
    // Where the directory must end: just before the end record, or before the zip64 end record
    // that a locator just before the end record leads to. Readers that find the directory by
    // where it ends, and those that go by the offset stated, then read the same one.
    qulonglong directoryEnd = tailAt + end;
    if (end >= 20 && tail.mid(end - 20, 4) == "PK\6\7") {
        const qulonglong locatorAt = tailAt + end - 20;
        const qulonglong wideAt = zipU64(tail.constData() + end - 20 + 8);
        if (wideAt > locatorAt || locatorAt - wideAt < 56 || !file.seek(static_cast<qint64>(wideAt)))
            return;
        const QByteArray wide = file.read(56);
        if (wide.size() != 56 || !wide.startsWith("PK\6\6"))
            return;
        const qulonglong wideTotal = zipU64(wide.constData() + 32);
        const qulonglong wideSize = zipU64(wide.constData() + 40);
        const qulonglong wideDirectory = zipU64(wide.constData() + 48);
        // The zip64 end record ends at its locator, and a value the end record gives in full
        // says what the zip64 record says.
        if (zipU64(wide.constData() + 4) != locatorAt - wideAt - 12 || (total != 0xFFFF && total != wideTotal)
            || (directorySize != ZipSaturated && directorySize != wideSize)
            || (directory != ZipSaturated && directory != wideDirectory)) {
            why = Fault::Misplaced;
            return;
        }
        total = wideTotal;
        directorySize = wideSize;
        directory = wideDirectory;
        directoryEnd = wideAt;
    } else if (total == 0xFFFF || directory == ZipSaturated || directorySize == ZipSaturated) {
        return;
    }
    if (directory > directoryEnd || directorySize != directoryEnd - directory) {
        why = Fault::Misplaced;
        return;
    }
    count = total;
    if (total > maxEntries) {
        readable = true;
        return;
    }
    // Each header holds at most three fields of 65,535 bytes: a directory larger than its
    // count of them could fill would leave entries out unseen, and is not read into memory.
    if (directorySize / (ZipCentralHeaderSize + 3 * 0xFFFF) > total || !file.seek(directory))
        return;
    directoryAt = directory;
    // Read in one call: its size is known.
    const QByteArray listing = file.read(static_cast<qint64>(directorySize));
    if (static_cast<qulonglong>(listing.size()) != directorySize)
        return;
    entries.reserve(static_cast<qsizetype>(total));
    qsizetype at = 0;
    for (qulonglong i = 0; i < total; ++i) {
        if (listing.size() - at < ZipCentralHeaderSize || qstrncmp(listing.constData() + at, "PK\1\2", 4) != 0)
            return;
        const char* h = listing.constData() + at;
        const qsizetype nameSize = zipU16(h + 28);
        const qsizetype extraSize = zipU16(h + 30);
        const qsizetype headerSize = ZipCentralHeaderSize + nameSize + extraSize + zipU16(h + 32);
        if (listing.size() - at < headerSize)
            return;
        ZipEntry entry;
        entry.name = QByteArray(h + ZipCentralHeaderSize, nameSize);
        const QByteArray extra = QByteArray::fromRawData(h + ZipCentralHeaderSize + nameSize, extraSize);
        const quint32 attributes = zipU32(h + 38);
        entry.mode = attributes >> 16;
        entry.flags = zipU16(h + 8);
        entry.method = zipU16(h + 10);
        entry.crc = zipU32(h + 16);
        entry.packed = zipU32(h + 20);
        entry.size = zipU32(h + 24);
        entry.offset = zipU32(h + 42);
        readZip64(extra, entry.size, entry.packed, entry.offset);
        const quint32 type = entry.mode & S_IFMT;
        entry.folder = entry.name.endsWith('/');
        entry.modeFolder = type == S_IFDIR || (type == 0 && (attributes & ZipDosFolder));
        entries << entry;
        at += headerSize;
    }
    // A count that states fewer entries than the directory holds would leave some out unseen.
    if (at != listing.size())
        return;
    std::stable_sort(entries.begin(), entries.end(), [](const ZipEntry& a, const ZipEntry& b) { return a.offset < b.offset; });
    readable = true;
}

qsizetype ZipReader::load(qulonglong at, qsizetype need)
{
    if (at >= blockAt && at - blockAt < static_cast<qulonglong>(blockFill)
        && blockFill - static_cast<qsizetype>(at - blockAt) >= need)
        return blockFill - static_cast<qsizetype>(at - blockAt);
    blockAt = at;
    blockFill = 0;
    if (at > fileSize)
        return 0;
    // No larger than what is left of a small archive.
    block.resize(qMax(need, static_cast<qsizetype>(qMin<qulonglong>(ZipBlockSize, fileSize - at))));
    while (blockFill < block.size()) {
        const ssize_t n = ::pread(file.handle(), block.data() + blockFill, static_cast<size_t>(block.size() - blockFill),
                                  static_cast<off_t>(at + blockFill));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        blockFill += n;
    }
    return blockFill;
}

ZipReader::Data ZipReader::Read(const ZipEntry& entry, const std::function<bool(const char*, qsizetype)>& take,
                                qint64* modified)
{
    if (modified)
        *modified = -1;
    // Only a file holds data, and only one that is not encrypted can be read.
    if ((entry.folder || entry.modeFolder) && entry.size != 0)
        return Data::Damaged;
    if (entry.flags & ZipEncrypted)
        return Data::Damaged;
    // Readers that stream go by the local header: it must say what the directory says, and lie
    // after the entry read before.
    if (entry.offset < readTo || entry.offset >= directoryAt || load(entry.offset, ZipLocalHeaderSize) < ZipLocalHeaderSize)
        return Data::Damaged;
    const char* h = loaded(entry.offset);
    const qsizetype nameSize = zipU16(h + 26);
    const qsizetype extraSize = zipU16(h + 28);
    const bool descriptor = entry.flags & ZipDescriptor;
    if (qstrncmp(h, "PK\3\4", 4) != 0 || zipU16(h + 8) != entry.method
        || (zipU16(h + 6) & (ZipEncrypted | ZipDescriptor)) != (entry.flags & (ZipEncrypted | ZipDescriptor))
        || !agrees(zipU32(h + 14), entry.crc, descriptor))
        return Data::Damaged;
    qulonglong packed = zipU32(h + 18);
    qulonglong size = zipU32(h + 22);
    const qsizetype headerSize = ZipLocalHeaderSize + nameSize + extraSize;
    if (load(entry.offset, headerSize) < headerSize)
        return Data::Damaged;
    h = loaded(entry.offset);
    if (QByteArray::fromRawData(h + ZipLocalHeaderSize, nameSize) != entry.name)
        return Data::Damaged;
    const QByteArray extra(h + ZipLocalHeaderSize + nameSize, extraSize);
    qulonglong noOffset = 0;
    readZip64(extra, size, packed, noOffset);
    if (!agrees(packed, entry.packed, descriptor) || !agrees(size, entry.size, descriptor))
        return Data::Damaged;
    if (modified)
        *modified = localTime(h, extra);

    // The data, and the sizes after it, lie before the directory.
    const qulonglong dataAt = entry.offset + headerSize;
    if (dataAt > directoryAt || entry.packed > directoryAt - dataAt)
        return Data::Damaged;
    qulonglong end = dataAt + entry.packed;
    if (descriptor) {
        // Its mark is optional, its sizes 4 or 8 bytes wide; when there, it says what the directory says.
        const qsizetype ready = qMin<qulonglong>(load(end, 24), directoryAt - end);
        const char* d = loaded(end);
        bool found = false;
        for (const int mark : { 4, 0 }) {
            for (const int wide : { 4, 8 }) {
                const qsizetype length = mark + 4 + 2 * wide;
                if (found || length > ready || (mark && qstrncmp(d, "PK\7\10", 4) != 0) || zipU32(d + mark) != entry.crc)
                    continue;
                const auto value = [&](int at) { return wide == 4 ? zipU32(d + at) : zipU64(d + at); };
                if (value(mark + 4) == entry.packed && value(mark + 4 + wide) == entry.size) {
                    found = true;
                    end += length;
                }
            }
        }
        if (!found && ready >= 4 && qstrncmp(d, "PK\7\10", 4) == 0)
            return Data::Damaged;
    }
    readTo = end;

    qulonglong handed = 0;
    quint32 crc = crc32(0, nullptr, 0);
    bool stopped = false;
    const auto handOn = [&](const char* data, qsizetype n) {
        if (static_cast<qulonglong>(n) > entry.size - handed)
            return false;
        handed += n;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(n));
        if (!take(data, n)) {
            stopped = true;
            return false;
        }
        return true;
    };
    const Data decoded = decode(entry, dataAt, handOn);
    if (stopped)
        return Data::Stopped;
    if (decoded != Data::Whole || handed != entry.size || crc != entry.crc)
        return Data::Damaged;
    return Data::Whole;
}

// Unpacks the entry's data, at dataAt, and hands it to handOn. Damaged when the data cannot be
// read, handOn refuses it or packed bytes are left over.
ZipReader::Data ZipReader::decode(const ZipEntry& entry, qulonglong dataAt, const std::function<bool(const char*, qsizetype)>& handOn)
{
    if (entry.method == ZipStored) {
        if (entry.packed != entry.size)
            return Data::Damaged;
        for (qulonglong at = dataAt; at < dataAt + entry.packed;) {
            const qsizetype n = qMin<qulonglong>(load(at, 1), dataAt + entry.packed - at);
            if (n <= 0 || !handOn(loaded(at), n))
                return Data::Damaged;
            at += n;
        }
        return Data::Whole;
    }
    // No larger than a small entry.
    unpacked.resize(qBound<qulonglong>(1024, entry.size, ZipBlockSize));
    if (entry.method == ZipDeflated) {
        z_stream z {};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            return Data::Damaged;
        const std::unique_ptr<z_stream, int (*)(z_stream*)> ended(&z, inflateEnd);
        qulonglong at = dataAt;
        const qulonglong dataEnd = dataAt + entry.packed;
        for (int status = Z_OK; status != Z_STREAM_END;) {
            // With the packed data used up, zlib may still hold output that did not fit the
            // buffer: it is asked again, and says Z_BUF_ERROR only once nothing is left to give.
            if (z.avail_in == 0 && at < dataEnd) {
                const qsizetype n = qMin<qulonglong>(load(at, 1), dataEnd - at);
                if (n <= 0)
                    return Data::Damaged;
                z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(loaded(at)));
                z.avail_in = static_cast<uInt>(n);
                at += n;
            }
            z.next_out = reinterpret_cast<Bytef*>(unpacked.data());
            z.avail_out = static_cast<uInt>(unpacked.size());
            status = inflate(&z, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END)
                return Data::Damaged;
            const qsizetype n = unpacked.size() - z.avail_out;
            if (n > 0 && !handOn(unpacked.constData(), n))
                return Data::Damaged;
        }
        return z.avail_in == 0 && at == dataEnd ? Data::Whole : Data::Damaged;
    }

    // Other methods: libarchive reads the entry as a stream, given a local header of our own
    // that states the directory's sizes (a stream with its sizes after it cannot always be
    // ended otherwise) and the data, nothing after it. Nothing is to come of an empty file, and
    // libarchive's decoders fail with no room for it.
    if (entry.size == 0)
        return Data::Whole;
    const bool wide = entry.packed >= ZipSaturated || entry.size >= ZipSaturated;
    QByteArray local(ZipLocalHeaderSize + 1 + (wide ? 20 : 0), '\0');
    char* h = local.data();
    qToLittleEndian<quint32>(0x04034b50, h);
    qToLittleEndian<quint16>(45, h + 4);
    qToLittleEndian<quint16>(entry.flags & ~ZipDescriptor, h + 6);
    qToLittleEndian<quint16>(entry.method, h + 8);
    qToLittleEndian<quint16>(0x21, h + 12);
    qToLittleEndian<quint32>(entry.crc, h + 14);
    qToLittleEndian<quint32>(wide ? ZipSaturated : static_cast<quint32>(entry.packed), h + 18);
    qToLittleEndian<quint32>(wide ? ZipSaturated : static_cast<quint32>(entry.size), h + 22);
    qToLittleEndian<quint16>(1, h + 26);
    qToLittleEndian<quint16>(wide ? 20 : 0, h + 28);
    h[30] = 'x';
    if (wide) {
        qToLittleEndian<quint16>(1, h + 31);
        qToLittleEndian<quint16>(16, h + 33);
        qToLittleEndian<quint64>(entry.size, h + 35);
        qToLittleEndian<quint64>(entry.packed, h + 43);
    }
    struct Feed {
        ZipReader& zip;
        const QByteArray& local;
        bool started;
        qulonglong at;
        qulonglong end;
    } feed { *this, local, false, dataAt, dataAt + entry.packed };
    const std::unique_ptr<archive, int (*)(archive*)> reader(QOR_ARCHIVE(archive_read_new)(),
                                                             QOR_ARCHIVE(archive_read_free));
    QOR_ARCHIVE(archive_read_support_format_zip_streamable)(reader.get());
    const auto next = [](archive*, void* self, const void** data) -> la_ssize_t {
        Feed& f = *static_cast<Feed*>(self);
        if (!f.started) {
            f.started = true;
            *data = f.local.constData();
            return f.local.size();
        }
        const qsizetype n = f.at < f.end ? qMin<qulonglong>(f.zip.load(f.at, 1), f.end - f.at) : 0;
        *data = f.zip.loaded(f.at);
        f.at += n;
        return n;
    };
    archive_entry* header = nullptr;
    if (QOR_ARCHIVE(archive_read_open)(reader.get(), &feed, nullptr, next, nullptr) != ARCHIVE_OK)
        return Data::Damaged;
    // A warning is about the name libarchive made of the stored one, which is not used.
    const int found = QOR_ARCHIVE(archive_read_next_header)(reader.get(), &header);
    if (found != ARCHIVE_OK && found != ARCHIVE_WARN)
        return Data::Damaged;
    for (;;) {
        const la_ssize_t n =
            QOR_ARCHIVE(archive_read_data)(reader.get(), unpacked.data(), static_cast<size_t>(unpacked.size()));
        if (n == 0)
            return Data::Whole;
        if (n < 0 || !handOn(unpacked.constData(), n))
            return Data::Damaged;
    }
}

} // namespace platform
