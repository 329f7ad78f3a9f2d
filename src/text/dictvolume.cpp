/*
 * Reads and builds the single-file dictionary volume. The reader parses the index records first
 * and checks the contents' places afterwards, since the end of the index is known only then; a
 * failed check returns an empty volume with an error text. The writer works out the index size
 * beforehand, so that each record can carry its final offset.
 */
#include "text/dictvolume.h"
#include <QSet>
#include <QtEndian>

namespace dictvolume {

namespace {

const QByteArray Signature = QByteArrayLiteral("QORVOL01");
constexpr quint32 MaxEntries = 4096;
constexpr int MaxName = 255;

bool SafeName(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return false;
    for (QChar c : name)
        if (c.unicode() < 32 || c.unicode() == 127)
            return false;
    return true;
}

} // namespace

// Compares names exactly, case included. Test for -1 before passing the result to content, which
// uses it as a list index.
int Volume::find(const QString& name) const
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].name == name)
            return i;
    return -1;
}

ReadResult read(const QByteArray& bytes)
{
    ReadResult r;
    const qsizetype size = bytes.size();
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    // Twelve bytes cover the signature and the count, so the read at offset 8 stays inside the
    // data.
    if (size < 12 || !bytes.startsWith(Signature))
        return {{}, QStringLiteral("not a dictionary file")};
    const quint32 count = qFromLittleEndian<quint32>(p + 8);
    // Checked before reserve, so that a count from the file cannot ask for a huge list.
    if (count > MaxEntries)
        return {{}, QStringLiteral("too many entries")};
    qsizetype at = 12;
    QList<Entry> entries;
    entries.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        if (size - at < 2)
            return {{}, QStringLiteral("index cut short")};
        const int nameLength = qFromLittleEndian<quint16>(p + at);
        at += 2;
        // Asks for the name and both 4-byte numbers at once: a 5-byte name needs 13 bytes left.
        if (nameLength < 1 || nameLength > MaxName || size - at < nameLength + 8)
            return {{}, QStringLiteral("index cut short")};
        const QByteArray raw = bytes.mid(at, nameLength);
        const QString name = QString::fromUtf8(raw);
        // Invalid UTF-8 is decoded to replacement characters, so encoding the name again gives
        // other bytes and shows it up.
        if (name.toUtf8() != raw || !SafeName(name))
            return {{}, QStringLiteral("bad entry name")};
        at += nameLength;
        Entry e;
        e.name = name;
        e.offset = qFromLittleEndian<quint32>(p + at);
        e.length = qFromLittleEndian<quint32>(p + at + 4);
        at += 8;
        entries.append(e);
    }
    // From here at stands just past the last record; an offset below it would point into the
    // header or index.
    QSet<QString> names;
    for (const Entry& e : entries) {
        // Offsets and lengths are at most 2^32 - 1 each, so the sum cannot overflow.
        if (e.offset < at || e.offset + e.length > size)
            return {{}, QStringLiteral("entry ") + e.name + QStringLiteral(" lies outside the file")};
        if (names.contains(e.name))
            return {{}, QStringLiteral("entry ") + e.name + QStringLiteral(" appears twice")};
        names.insert(e.name);
    }
    r.volume.data = bytes;
    r.volume.entries = entries;
    return r;
}

// Checks nothing itself: the caller has to keep to the limits on names and count that read
// enforces.
QByteArray write(const QList<File>& files)
{
    // One 10-byte file named "a.txt" gives 12 + 2 + 5 + 8 = 27, so its content starts at 27 and
    // the volume is 37 bytes long.
    qsizetype indexSize = 12;
    for (const File& f : files)
        indexSize += 2 + f.name.toUtf8().size() + 8;
    QByteArray out = Signature;
    uchar word[4];
    qToLittleEndian<quint32>(static_cast<quint32>(files.size()), word);
    out.append(reinterpret_cast<const char*>(word), 4);
    qsizetype offset = indexSize;
    for (const File& f : files) {
        const QByteArray name = f.name.toUtf8();
        uchar half[2];
        qToLittleEndian<quint16>(static_cast<quint16>(name.size()), half);
        out.append(reinterpret_cast<const char*>(half), 2);
        out.append(name);
        qToLittleEndian<quint32>(static_cast<quint32>(offset), word);
        out.append(reinterpret_cast<const char*>(word), 4);
        qToLittleEndian<quint32>(static_cast<quint32>(f.content.size()), word);
        out.append(reinterpret_cast<const char*>(word), 4);
        offset += f.content.size();
    }
    // Must follow the order of the index loop, because the offsets were added up in that order.
    for (const File& f : files)
        out.append(f.content);
    return out;
}

} // namespace dictvolume
