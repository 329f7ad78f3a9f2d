#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>

namespace platform {

// A stream of raw bytes read one at a time, with a position that can be set back or
// moved forward; positions past the end are held at the end.
class BinaryStream {
public:
    explicit BinaryStream(QByteArray bytes) : data(std::move(bytes)) {}

    qint64 Length() const { return data.size(); }
    qint64 Position() const { return pos; }
    void SetPosition(qint64 p) { pos = std::clamp<qint64>(p, 0, data.size()); }
    // Moves forward by count bytes; a negative count moves nowhere.
    void Skip(qint64 count) { SetPosition(pos + std::max<qint64>(count, 0)); }
    // At the end of the data (named EndOfFile: EOF is a macro of the C library).
    bool EndOfFile() const { return pos >= data.size(); }
    // The next byte; call only when not at the end.
    unsigned char ReadByte() { return static_cast<unsigned char>(data.constData()[pos++]); }
    // The bytes from the position to the end, for readers that take a run at once and Skip it.
    QByteArrayView Rest() const { return QByteArrayView(data.constData() + pos, data.size() - pos); }
    // Puts the byte just read back.
    void Unread() { SetPosition(pos - 1); }

private:
    QByteArray data;
    qint64 pos = 0;
};

} // namespace platform
