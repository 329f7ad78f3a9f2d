#include "platform/textstream.h"
#include "platform/exceptions.h"
#include "platform/folderindex.h"
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QStringList>
#include <array>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <iconv.h>
#include <locale.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// One single-byte code page as two tables, built once through iconv. A byte the code page
// leaves undefined stands for the code point of the same number, so every byte round-trips.
struct CodePage {
    std::array<char16_t, 256> toUnicode {};
    std::array<bool, 256> leadByte {}; // starts a character of two bytes
    QHash<char16_t, char> fromUnicode;
    std::array<short, 256> fromLatin1 {}; // fromUnicode for U+0000 to U+00FF, -1 where none
    bool asciiSame = false;               // bytes below 128 are the same code points
    QByteArray iconvName;
};

// Converts one byte with iconv; 0 when the code page has no character for it, and then
// *incomplete tells whether the byte starts a longer character.
char32_t convertByte(iconv_t cd, unsigned char byte, bool* incomplete)
{
    char in[1] = { static_cast<char>(byte) };
    char out[8] = {};
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    *incomplete = r == static_cast<size_t>(-1) && errno == EINVAL;
    // Code pages with combining marks (Hebrew, Vietnamese) hold a letter back until flushed.
    if (r != static_cast<size_t>(-1))
        r = iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    if (r == static_cast<size_t>(-1) || outLeft != 4)
        return 0;
    const auto* u = reinterpret_cast<const unsigned char*>(out);
    return (char32_t(u[0]) << 24) | (char32_t(u[1]) << 16) | (char32_t(u[2]) << 8) | char32_t(u[3]);
}

// The table for an iconv code page name, or nullptr when iconv does not know it.
const CodePage* codePage(const QByteArray& name)
{
    static QMutex mutex;
    static std::map<QByteArray, std::unique_ptr<CodePage>> pages;
    QMutexLocker lock(&mutex);
    auto found = pages.find(name);
    if (found != pages.end())
        return found->second.get();

    iconv_t cd = iconv_open("UTF-32BE", name.constData());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return pages.emplace(name, nullptr).first->second.get();
    auto page = std::make_unique<CodePage>();
    page->iconvName = name;
    for (int b = 0; b < 256; ++b) {
        bool incomplete = false;
        const char32_t c = convertByte(cd, static_cast<unsigned char>(b), &incomplete);
        page->leadByte[b] = incomplete;
        // Multi-byte code pages and characters outside the BMP are not single-byte tables.
        page->toUnicode[b] = (c == 0 || c > 0xFFFF) ? char16_t(b) : char16_t(c);
    }
    iconv_close(cd);
    page->toUnicode[0] = 0;
    page->asciiSame = true;
    for (int b = 0; b < 128; ++b)
        page->asciiSame = page->asciiSame && page->toUnicode[b] == char16_t(b);
    for (int b = 255; b >= 0; --b)
        page->fromUnicode.insert(page->toUnicode[b], static_cast<char>(b));
    for (int c = 0; c < 256; ++c) {
        const auto hit = page->fromUnicode.constFind(char16_t(c));
        page->fromLatin1[c] = hit == page->fromUnicode.constEnd() ? short(-1) : short(static_cast<unsigned char>(*hit));
    }
    return pages.emplace(name, std::move(page)).first->second.get();
}

// Looked up once: readers decode line by line.
const CodePage& windowsANSI()
{
    static const CodePage& page = *codePage("CP1252");
    return page;
}

const CodePage& pageFor(Encoding enc)
{
    if (enc == Encoding::MacRoman) {
        static const CodePage& mac = *codePage("MACINTOSH");
        return mac;
    }
    return windowsANSI();
}

// Code pages of two-byte characters go through iconv whole; a byte it cannot place is
// taken alone, as the single-byte table has it.
QString decodeMultiByte(const CodePage& page, const QByteArray& bytes)
{
    iconv_t cd = iconv_open("UTF-8", page.iconvName.constData());
    QByteArray out(bytes.size() * 4 + 4, Qt::Uninitialized);
    QByteArray in = bytes;
    char* inPtr = in.data();
    char* outPtr = out.data();
    size_t inLeft = static_cast<size_t>(in.size());
    size_t outLeft = static_cast<size_t>(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1))
            break;
        const QByteArray one = QString(QChar(page.toUnicode[static_cast<unsigned char>(*inPtr)])).toUtf8();
        memcpy(outPtr, one.constData(), static_cast<size_t>(one.size()));
        outPtr += one.size();
        outLeft -= static_cast<size_t>(one.size());
        ++inPtr;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return QString::fromUtf8(out.constData(), outPtr - out.constData());
}

// A code page of two-byte characters over ASCII (Japanese, Chinese, Korean): only bytes
// from 128 up start a longer character. Others (UTF-16) stay single-byte tables here.
bool isMultiByte(const CodePage& page)
{
    const auto ascii = page.leadByte.begin() + 128;
    return std::find(page.leadByte.begin(), ascii, true) == ascii
        && std::find(ascii, page.leadByte.end(), true) != page.leadByte.end();
}

QString decodeWith(const CodePage& page, QByteArrayView bytes)
{
    // Most lines are ASCII, which most code pages keep as it is: widened in one pass.
    const auto* from = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    if (page.asciiSame && QtPrivate::isAscii(QLatin1StringView(bytes.constData(), size)))
        return QString::fromLatin1(bytes);
    QString out(size, Qt::Uninitialized);
    QChar* to = out.data();
    for (qsizetype i = 0; i < size; ++i)
        to[i] = QChar(page.toUnicode[from[i]]);
    return out;
}

// iconv's nearest forms come from the thread's locale, which without a UTF-8 locale (C, POSIX)
// knows none: C.UTF-8, which every glibc system has, gives the same bytes for every account.
class TranslitLocale {
public:
    TranslitLocale()
    {
        static const locale_t utf8 = newlocale(LC_ALL_MASK, "C.UTF-8", locale_t(nullptr));
        if (utf8)
            previous = uselocale(utf8);
    }
    ~TranslitLocale()
    {
        if (previous)
            uselocale(previous);
    }
    TranslitLocale(const TranslitLocale&) = delete;
    TranslitLocale& operator=(const TranslitLocale&) = delete;

private:
    locale_t previous = locale_t(nullptr);
};

// A character the code page lacks, as iconv's nearest form (é for ė), else "?".
QByteArray transliterated(const CodePage& page, const QString& ch)
{
    const TranslitLocale translitLocale;
    const QByteArray target = page.iconvName + "//TRANSLIT";
    iconv_t cd = iconv_open(target.constData(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QByteArrayLiteral("?");
    QByteArray in = ch.toUtf8();
    char out[16];
    char* inPtr = in.data();
    char* outPtr = out;
    size_t inLeft = static_cast<size_t>(in.size());
    size_t outLeft = sizeof out;
    const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1) || outPtr == out)
        return QByteArrayLiteral("?");
    return QByteArray(out, outPtr - out);
}

// The innermost gatherer of this thread's letters stored otherwise; null for none.
thread_local LettersStoredOtherwise* gathering = nullptr;

// A character the code page lacks is written as transliterated gives it, and gathered.
QByteArray transliterate(const CodePage& page, const QString& ch)
{
    QByteArray stored = transliterated(page, ch);
    if (gathering)
        gathering->Note(ch, decodeWith(page, stored));
    return stored;
}

QByteArray encodeWith(const CodePage& page, const QString& text)
{
    // Most text is ASCII, which most code pages keep as it is: narrowed in one pass.
    if (page.asciiSame && QtPrivate::isAscii(QStringView(text)))
        return text.toLatin1();
    // Else straight from a table, up to the first character that needs the hash.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* to = out.data();
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 256 || page.fromLatin1[c] < 0)
            break;
        to[i] = static_cast<char>(page.fromLatin1[c]);
    }
    out.truncate(i);
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 256 && page.fromLatin1[c] >= 0) {
            out.append(static_cast<char>(page.fromLatin1[c]));
            continue;
        }
        auto hit = page.fromUnicode.constFind(c);
        if (hit != page.fromUnicode.constEnd()) {
            out.append(hit.value());
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.append(transliterate(page, text.mid(i, 2)));
            ++i;
        } else {
            out.append(transliterate(page, QString(QChar(c))));
        }
    }
    return out;
}

const QByteArray utf8BOM("\xEF\xBB\xBF", 3);

QString decode(QByteArrayView bytes, Encoding enc)
{
    if (enc == Encoding::UTF8)
        return QString::fromUtf8(bytes);
    return decodeWith(pageFor(enc), bytes);
}

} // namespace

QString Decode(const QByteArray& bytes, Encoding enc) { return decode(bytes, enc); }

LettersStoredOtherwise::LettersStoredOtherwise() : outer(gathering) { gathering = this; }

LettersStoredOtherwise::~LettersStoredOtherwise() { gathering = outer; }

void LettersStoredOtherwise::Note(const QString& letter, const QString& stored)
{
    if (std::none_of(letters.begin(), letters.end(), [&](const auto& l) { return l.first == letter; }))
        letters.append({letter, stored});
}

QString LettersStoredOtherwise::Message() const
{
    if (letters.isEmpty())
        return QString();
    // In the order of the letters, whichever file held them first.
    QList<std::pair<QString, QString>> sorted = letters;
    std::sort(sorted.begin(), sorted.end());
    QStringList as;
    for (const auto& [letter, stored] : sorted)
        as << QStringLiteral("%1 as %2").arg(letter, stored.isEmpty() ? QStringLiteral("nothing") : stored);
    return QStringLiteral("Quorlane's files hold only the letters of the Windows character set (Western European), "
                          "so these were stored as the nearest letter: %1. They show so the next time this is opened.")
        .arg(as.join(QStringLiteral(", ")));
}

QByteArray Encode(const QString& text, Encoding enc)
{
    if (enc == Encoding::UTF8)
        return text.toUtf8();
    return encodeWith(pageFor(enc), text);
}

QString DecodeCodePage(const QByteArray& bytes, const QString& iconvName)
{
    const CodePage* page = codePage(iconvName.toLatin1().toUpper());
    if (page && isMultiByte(*page))
        return decodeMultiByte(*page, bytes);
    return decodeWith(page ? *page : windowsANSI(), bytes);
}

bool KnownCodePage(const QString& iconvName)
{
    return codePage(iconvName.toLatin1().toUpper()) != nullptr;
}

bool CodePageLeadByte(const QString& iconvName, unsigned char byte)
{
    const CodePage* page = codePage(iconvName.toLatin1().toUpper());
    return page && isMultiByte(*page) && page->leadByte[byte];
}

// ---- TextInputStream

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItem& file, Encoding enc, qint64 maxBytes)
{
    if (file.IsNull() || !file.Exists() || file.Directory())
        throw NilObjectException(QStringLiteral("No such file: %1").arg(file.AbsolutePath()));
    return std::make_unique<TextInputStream>(ReadFileBytes(file, maxBytes), enc);
}

TextInputStream::TextInputStream(const QByteArray& bytes, Encoding enc)
    : data(bytes), encoding(enc)
{
    // A UTF-8 mark at the start is no part of the first line.
    if (enc == Encoding::UTF8 && data.startsWith(utf8BOM))
        pos = utf8BOM.size();
}

QByteArrayView TextInputStream::ReadLineBytes()
{
    // Read through a const view: the bytes stay shared with whoever handed them over.
    const char* bytes = data.constData();
    const qsizetype size = data.size();
    // The next CR, kept until passed (a file of LF lines has none: searched once), then an
    // LF before it: library scans, much faster than a loop over the bytes.
    if (nextCR < pos) {
        const void* cr = std::memchr(bytes + pos, '\r', size_t(size - pos));
        nextCR = cr ? static_cast<const char*>(cr) - bytes : size;
    }
    const void* lf = std::memchr(bytes + pos, '\n', size_t(nextCR - pos));
    const qsizetype end = lf ? static_cast<const char*>(lf) - bytes : nextCR;
    const QByteArrayView line(bytes + pos, end - pos);
    pos = end;
    if (pos < size) {
        if (bytes[pos] == '\r' && pos + 1 < size && bytes[pos + 1] == '\n')
            ++pos;
        ++pos;
    }
    return line;
}

QString TextInputStream::ReadLine() { return decode(ReadLineBytes(), encoding); }

QString TextInputStream::Decoded(QByteArrayView bytes) const { return decode(bytes, encoding); }

QString TextInputStream::ReadLineCR()
{
    qsizetype end = data.indexOf('\r', pos);
    if (end < 0)
        end = data.size();
    const QString line = decode(QByteArrayView(data).sliced(pos, end - pos), encoding);
    pos = end < data.size() ? end + 1 : end;
    return line;
}

QString TextInputStream::ReadAll()
{
    const QString rest = Decode(data.mid(pos), encoding);
    pos = data.size();
    return rest;
}

// ---- TextOutputStream

namespace {

// A writer needs a folder to write into: without one the caller gets no stream, and hears so
// before anything is written.
void requireWritableTarget(const FolderItem& file)
{
    if (file.IsNull() || file.Directory() || !file.Parent().Directory())
        throw NilObjectException(QStringLiteral("Cannot create file: %1").arg(file.AbsolutePath()));
}

} // namespace

TextOutputStream::TextOutputStream(const FolderItem& file, Encoding enc, const QString& lineEnd)
    : target(file), encoding(enc), lineEnd(lineEnd), unwinding(std::uncaught_exceptions())
{
}

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const FolderItem& file, Encoding enc, const QString& lineEnd)
{
    requireWritableTarget(file);
    return std::unique_ptr<TextOutputStream>(new TextOutputStream(file, enc, lineEnd));
}

std::unique_ptr<TextOutputStream> TextOutputStream::Append(const FolderItem& file, Encoding enc, const QString& lineEnd)
{
    requireWritableTarget(file);
    std::unique_ptr<TextOutputStream> stream(new TextOutputStream(file, enc, lineEnd));
    if (file.Exists())
        stream->buffer = ReadFileBytes(file);
    return stream;
}

TextOutputStream::~TextOutputStream()
{
    if (closed)
        return;
    // Nothing is written without Close. Going away unclosed outside an exception is a
    // fault in the caller: it is reported where tests see it.
    if (std::uncaught_exceptions() <= unwinding)
        qCritical("TextOutputStream for %s was not closed; nothing was written.", qPrintable(target.AbsolutePath()));
}

void TextOutputStream::Write(const QString& text)
{
    if (closed)
        throw IOException(QStringLiteral("Write after Close: %1").arg(target.AbsolutePath()));
    buffer += Encode(text, encoding);
}

void TextOutputStream::WriteLine(const QString& text) { Write(text + lineEnd); }

void TextOutputStream::Close(const QString& creator)
{
    if (closed)
        return;
    closed = true;
    WriteFileAtomic(target, buffer, creator);
}

void TextOutputStream::Discard()
{
    closed = true;
    buffer.clear();
}

// ---- whole files

namespace {

// Writes all of bytes to fd; false on any failure.
bool writeAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

} // namespace

void WriteFileAtomic(const FolderItem& file, const QByteArray& bytes, const QString& creator)
{
    if (file.IsNull())
        throw IOException(QStringLiteral("Cannot write a file without a name."));
    // The path is absolute and clean: the folder and the name split at its last slash.
    const QString path = file.AbsolutePath();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash > 0 ? path.left(slash) : QStringLiteral("/");
    const QString tempPrefix = SavePrefix + path.sliced(slash + 1) + QLatin1Char('-');
    // Earlier saves of this file that were cut short left their temporary files here.
    for (const QString& old : folderindex::StartingWith(folder, tempPrefix))
        QFile::remove(folder + QLatin1Char('/') + old);

    const QString temp = folder + QLatin1Char('/') + tempPrefix + QString::number(QRandomGenerator::global()->generate64(), 36);
    const QByteArray tempName = QFile::encodeName(temp);
    const QByteArray pathName = QFile::encodeName(path);
    auto fail = [&](int err) {
        ::unlink(tempName.constData());
        throw IOException(QStringLiteral("Cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(err))), err);
    };
    struct stat old {};
    const bool found = ::stat(pathName.constData(), &old) == 0;
    const bool replacing = found || errno != ENOENT;
    // A file written before keeps its mode, but no more than the school lets others read; given
    // to open, the umask takes from it what it takes from a new file.
    const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          found ? PermittedMode(old.st_mode & 07777) : NewFileMode());
    if (fd < 0) {
        const int err = errno;
        throw IOException(QStringLiteral("Cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(err))), err);
    }
    // The codes go on before the rename, so the file in place always carries them; without a
    // creator given, the old file's codes carry over to its replacement. A new file has no
    // old codes to look up.
    const QString code = creator.isEmpty() && replacing ? file.MacCreator() : creator;
    SetMacCodes(fd, code, replacing ? file.MacType() : QString());
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        const int err = errno ? errno : EIO;
        ::close(fd);
        fail(err);
    }
    if (::close(fd) != 0)
        fail(errno);
    if (::rename(tempName.constData(), pathName.constData()) != 0)
        fail(errno);
}

namespace {

// The whole file through its descriptor, one fstat serving for the folder test and the size;
// none when missingIsNone and there is no file (or a folder) at the path.
std::optional<QByteArray> readFile(const FolderItem& file, qint64 maxBytes, bool missingIsNone)
{
    const int fd = file.IsNull() ? -1 : ::open(QFile::encodeName(file.AbsolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    const int openError = errno;
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const bool isFolder = fd >= 0 && S_ISDIR(st.st_mode);
        if (fd >= 0)
            ::close(fd);
        if (missingIsNone && (isFolder || file.IsNull() || (fd < 0 && (openError == ENOENT || openError == ENOTDIR))))
            return std::nullopt;
        throw NilObjectException(QStringLiteral("Cannot read %1").arg(file.AbsolutePath()));
    }
    // Refused before it is read: far larger than any file of its kind can be.
    if (maxBytes >= 0 && S_ISREG(st.st_mode) && st.st_size > maxBytes) {
        ::close(fd);
        throw IOException(QStringLiteral("%1 is too large to read (%2 bytes; at most %3).")
                              .arg(file.AbsolutePath())
                              .arg(qint64(st.st_size))
                              .arg(maxBytes));
    }
    // Read to the end whatever the size said: the file may grow, and some report none.
    QByteArray bytes(S_ISREG(st.st_mode) ? qsizetype(st.st_size) + 1 : 4096, Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + used, size_t(bytes.size() - used));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            throw NilObjectException(QStringLiteral("Cannot read %1").arg(file.AbsolutePath()));
        }
        if (n == 0)
            break;
        used += n;
    }
    ::close(fd);
    bytes.truncate(used);
    return bytes;
}

} // namespace

QByteArray ReadFileBytes(const FolderItem& file, qint64 maxBytes) { return *readFile(file, maxBytes, false); }

std::optional<QByteArray> ReadFileIfThere(const FolderItem& file, qint64 maxBytes)
{
    return readFile(file, maxBytes, true);
}

} // namespace platform
