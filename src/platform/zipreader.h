#pragma once
#include <QByteArray>
#include <QFile>
#include <QList>
#include <functional>

namespace platform {

// One entry of a zip archive as the archive's central directory gives it.
struct ZipEntry {
    QByteArray name; // the bytes stored, never converted
    quint32 mode = 0; // the Unix mode in the high half of the external attributes; 0 when none
    bool folder = false; // the name ends in "/"
    bool modeFolder = false; // the attributes say folder, whatever the name
    qulonglong size = 0; // unpacked, as stated
    qulonglong offset = 0; // of the entry's local header
    // What the local header, the data and its descriptor must agree with.
    qulonglong packed = 0;
    quint32 crc = 0;
    quint16 method = 0;
    quint16 flags = 0;

    // Locked with a password, by any kind of encryption.
    bool Locked() const;
    // Packed by a method the reader unpacks.
    bool MethodRead() const;
};

// Reads a zip archive entry by entry: the listing from the central directory, each entry's
// data unpacked with zlib (stored or deflated) or libarchive (bzip2, lzma, xz, PPMd). Names are not
// taken from libarchive: it rewrites them (a "\" becomes "/", a Unicode path field replaces the
// stored name, the locale's character set converts it), and every name must come back byte for
// byte.
class ZipReader {
public:
    // Beyond maxEntries stated only the count is read, not the listing.
    ZipReader(const QString& path, qulonglong maxEntries);
    bool Readable() const { return readable; }
    // Why an archive is not readable, where that can be told: something but zeros follows its
    // end record (AfterEnd), or its directory does not end just before the end record, or
    // before the zip64 end record that ends at the locator, or the two end records disagree
    // (Misplaced).
    enum class Fault { Unknown, AfterEnd, Misplaced };
    Fault Why() const { return why; }
    qulonglong Count() const { return count; }
    // In the order of their data in the archive.
    const QList<ZipEntry>& Entries() const { return entries; }

    enum class Data { Whole, Damaged, Stopped };
    // Hands the entry's data to take block by block as it unpacks, never all of it at once;
    // Stopped when take returns false. modified gets the entry's time (seconds since 1970), or -1.
    // Entries are read in the order Entries() gives them, each once. Damaged, before more than
    // the stated size is handed on, unless the local header agrees with the directory, the
    // entry's bytes lie before the directory and after those of the entry read before, and the
    // data unpacks to the stated size and check sum.
    Data Read(const ZipEntry& entry, const std::function<bool(const char* data, qsizetype size)>& take,
              qint64* modified = nullptr);

private:
    qsizetype load(qulonglong at, qsizetype need);
    const char* loaded(qulonglong at) const { return block.constData() + (at - blockAt); }
    Data decode(const ZipEntry& entry, qulonglong dataAt, const std::function<bool(const char*, qsizetype)>& handOn);

    QFile file;
    qulonglong fileSize = 0;
    QByteArray block; // read from the archive: blockFill bytes from blockAt on
    qulonglong blockAt = 0;
    qsizetype blockFill = 0;
    QByteArray unpacked; // handed on
    QList<ZipEntry> entries;
    qulonglong count = 0;
    qulonglong directoryAt = 0;
    qulonglong readTo = 0; // where the entry read last ends
    bool readable = false;
    Fault why = Fault::Unknown;
};

} // namespace platform
