#pragma once
#include "platform/folderitem.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

namespace platform {

enum class Encoding { WindowsANSI, UTF8, MacRoman };

// The most a data file can need, with a wide margin; a larger one is damaged or hostile and
// is refused before it is read whole. Settings files, lists and indexes hold a few hundred
// lines; class files grow with a class of up to 9,999 students.
inline constexpr qint64 SettingsFileMaxBytes = 1024 * 1024;
inline constexpr qint64 ClassFileMaxBytes = 16 * 1024 * 1024;

// Bytes to text and back. Every one of the 256 bytes of the single-byte code pages
// round-trips: bytes the code page leaves undefined map to the same code point.
QString Decode(const QByteArray& bytes, Encoding enc);
QByteArray Encode(const QString& text, Encoding enc);

// While one stands, the letters Encode on this thread stores as other letters (ā as a: the
// code page lacks them) are gathered, so that a save can tell the teacher which.
class LettersStoredOtherwise {
public:
    LettersStoredOtherwise();
    ~LettersStoredOtherwise();
    LettersStoredOtherwise(const LettersStoredOtherwise&) = delete;
    LettersStoredOtherwise& operator=(const LettersStoredOtherwise&) = delete;
    void Note(const QString& letter, const QString& stored);
    // What to tell her, naming each letter and what was stored for it; empty for none.
    QString Message() const;

private:
    LettersStoredOtherwise* outer;
    QList<std::pair<QString, QString>> letters;
};
// Any code page iconv knows (RTF's \ansicpg), single-byte or of two-byte characters;
// unknown names fall back to Windows ANSI.
QString DecodeCodePage(const QByteArray& bytes, const QString& iconvName);
bool KnownCodePage(const QString& iconvName);
// The byte starts a character of two bytes in that code page.
bool CodePageLeadByte(const QString& iconvName, unsigned char byte);

// Reads a whole text file; lines end with CR, LF or CR LF.
class TextInputStream {
public:
    // Throws NilObjectException when the file is missing, a folder, or cannot be read, and
    // IOException without reading it when it is longer than maxBytes (when given).
    static std::unique_ptr<TextInputStream> Open(const FolderItem& file, Encoding enc = Encoding::WindowsANSI,
                                                 qint64 maxBytes = -1);
    TextInputStream(const QByteArray& bytes, Encoding enc);

    // Reads up to the next CR, LF or CR LF; at the end gives "".
    QString ReadLine();
    // The same line as the file holds it, undecoded; valid while the stream lives.
    QByteArrayView ReadLineBytes();
    // Bytes of the stream's encoding as text.
    QString Decoded(QByteArrayView bytes) const;
    // Like ReadLine but splits at CR only (an LF stays in the line).
    QString ReadLineCR();
    QString ReadAll();
    // At the end of the data (named EndOfFile: EOF is a macro of the C library).
    bool EndOfFile() const { return pos >= data.size(); }
    qint64 Length() const { return data.size(); }
    void Close() {}

private:
    QByteArray data;
    qsizetype pos = 0;
    qsizetype nextCR = -1; // where ReadLine found the next CR, from pos on; the size when none
    Encoding encoding;
};

// Writes a text file through a temporary file beside it, renamed over the old file on Close.
// A failed write throws IOException and keeps the old file.
class TextOutputStream {
public:
    // Create replaces the file; Append adds to its end (also through a temporary copy).
    static std::unique_ptr<TextOutputStream> Create(const FolderItem& file, Encoding enc = Encoding::WindowsANSI,
                                                    const QString& lineEnd = QStringLiteral("\r"));
    static std::unique_ptr<TextOutputStream> Append(const FolderItem& file, Encoding enc = Encoding::WindowsANSI,
                                                    const QString& lineEnd = QStringLiteral("\r"));
    // Only Close writes. Going away unclosed keeps the old file; outside an exception that
    // is the caller's fault and logged as a critical error (tests fail on it).
    ~TextOutputStream();

    void Write(const QString& text);
    // Writes text and the stream's line end.
    void WriteLine(const QString& text = QString());
    // Commits the file, with the creator code when one is given; throws IOException when it
    // cannot be written.
    void Close(const QString& creator = QString());
    // Drops what was written; the old file stays.
    void Discard();

private:
    TextOutputStream(const FolderItem& file, Encoding enc, const QString& lineEnd);
    FolderItem target;
    Encoding encoding;
    QString lineEnd;
    QByteArray buffer;
    bool closed = false;
    int unwinding = 0; // exceptions in flight when made: more at destruction means unwinding
};

// Replace a file's whole content atomically through a temporary file beside it (named with
// SavePrefix), which gets the creator code (or else the old file's) and the old file's mode as
// far as PermittedMode allows (a new file NewFileMode) before it is renamed over the file.
// Throws IOException on failure, old file kept.
void WriteFileAtomic(const FolderItem& file, const QByteArray& bytes, const QString& creator = QString());
// The whole file; throws NilObjectException when it cannot be read, and IOException without
// reading it when it is longer than maxBytes (when given).
QByteArray ReadFileBytes(const FolderItem& file, qint64 maxBytes = -1);
// The same, but none where there is no such file or a folder stands at its path: one open
// where an existence test first would cost two more lookups.
std::optional<QByteArray> ReadFileIfThere(const FolderItem& file, qint64 maxBytes = -1);

} // namespace platform
