#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// The spelling dictionary file: one file holding a flat set of named text files.
//
// Layout (all numbers little-endian, unsigned):
//   bytes 0..7   signature "QORVOL01"
//   bytes 8..11  n, the number of entries (at most 4096)
//   then n index records, in the volume's listing order:
//     2 bytes    length of the name in bytes (1 to 255)
//     name       UTF-8, no "/" and no control characters
//     4 bytes    offset of the entry's content from the start of the file
//     4 bytes    length of the content in bytes
//   then the contents. Every content lies after the index and inside the file;
//   names are unique. The reader checks all of this before it hands out anything.
namespace dictvolume {

struct Entry {
    QString name;
    qsizetype offset = 0;
    qsizetype length = 0;
};

struct Volume {
    QByteArray data; // the whole file
    QList<Entry> entries;
    // The content of the entry called name (exact name), or -1 when there is none.
    int find(const QString& name) const;
    QByteArray content(int index) const { return data.mid(entries[index].offset, entries[index].length); }
};

struct ReadResult {
    Volume volume;
    QString errorText; // empty when the bytes are a sound volume
};

ReadResult read(const QByteArray& bytes);

struct File {
    QString name;
    QByteArray content;
};
QByteArray write(const QList<File>& files);

} // namespace dictvolume
