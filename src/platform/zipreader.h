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
    bool folder = false;
    qulonglong size = 0; // unpacked, as stated: only the data read tells the truth
    qulonglong offset = 0; // of the entry's local header
};

// Reads a zip archive entry by entry: the listing from the central directory, each entry's
// data unpacked by libarchive. Names are not taken from libarchive: it rewrites them (a "\"
// becomes "/", a Unicode path field replaces the stored name, the locale's character set
// converts it), and every name must come back byte for byte.
class ZipReader {
public:
    // Beyond maxEntries stated only the count is read, not the listing.
    ZipReader(const QString& path, qulonglong maxEntries);
    bool Readable() const { return readable; }
    qulonglong Count() const { return count; }
    const QList<ZipEntry>& Entries() const { return entries; }

    enum class Data { Whole, Damaged, Stopped };
    // Hands the entry's data to take block by block as it unpacks, never all of it at once;
    // Stopped when take returns false. modified gets the entry's time (seconds since 1970), or -1.
    Data Read(const ZipEntry& entry, const std::function<bool(const char* data, qsizetype size)>& take,
              qint64* modified = nullptr);

private:
    QFile file;
    QByteArray block; // read from the archive
    QByteArray unpacked; // handed on
    QList<ZipEntry> entries;
    qulonglong count = 0;
    bool readable = false;
};

} // namespace platform
