#include "text/rtfmodule.h"
#include <limits>

namespace RtfModule {

bool RtfIsAlpha(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

namespace {

// RtfIsAlpha, inline for the reader's inner loop.
inline bool alpha(char c)
{
    return unsigned((c | 0x20) - 'a') < 26;
}

} // namespace

bool RtfIsNumeric(char c)
{
    return (c >= '0' && c <= '9') || c == '-';
}

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

qsizetype RtfReadCommand(QByteArrayView bytes, QByteArrayView& word, int& param)
{
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    const char* p = begin;
    if (p == end) {
        word = QByteArrayView();
        param = 1;
        return 0;
    }
    const char c = *p++;
    if (c == '\'') {
        word = QByteArrayView(begin, 1);
        // Two characters are read whatever they are; the value ends at the first that is no digit.
        int value = 0;
        bool digits = true;
        for (int i = 0; i < 2 && p < end; ++i) {
            const int d = hexDigit(*p++);
            digits = digits && d >= 0;
            if (digits)
                value = value * 16 + d;
        }
        param = value;
        return p - begin;
    }
    if (!alpha(c)) {
        word = QByteArrayView(begin, 1);
        return 1;
    }
    while (p < end && alpha(*p))
        ++p;
    word = QByteArrayView(begin, p - begin);
    if (p == end) {
        param = 1;
        return p - begin;
    }
    // A minus sign counts only at the start: writers put "-" after a number as text
    // ("\\u8212-" is an em dash with a hyphen standing in for it).
    const char* const number = p;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    // Only the first 64 characters count; a long run is read through without being kept.
    constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 value = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p)
        if (p - number < 64)
            value = std::min(value * 10 + (*p - '0'), limit);
    value = negative ? -value : value;
    param = p > number
        ? int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        : 1;
    // A space ends the word and belongs to it.
    if (p < end && *p == ' ')
        ++p;
    return p - begin;
}

void RtfParseCommand(platform::BinaryStream& input, QByteArray& word, int& param)
{
    QByteArrayView read;
    const qsizetype used = RtfReadCommand(input.Rest(), read, param);
    word.resize(read.size()); // keeps its room: a parse reads many words
    std::copy(read.begin(), read.end(), word.data());
    input.Skip(used);
}

QByteArray RtfParseLabel(platform::BinaryStream& input)
{
    QByteArray label;
    while (!input.EndOfFile()) {
        const char c = static_cast<char>(input.ReadByte());
        if (c == ';')
            break;
        if (c == '\\' || c == '{' || c == '}') {
            input.Unread();
            break;
        }
        label.append(c);
    }
    return label;
}

void RtfReadGroup(platform::BinaryStream& input, const std::function<void(const QByteArray& word, int param)>& onWord,
                  const std::function<void(char c)>& onText)
{
    qint64 level = 1;
    qint64 skipFrom = 0; // the level of the "\*" group being passed over; 0 while none
    QByteArray word;
    int param = 0;
    while (!input.EndOfFile()) {
        const char c = static_cast<char>(input.ReadByte());
        if (c == '{') {
            ++level;
        } else if (c == '}') {
            if (--level < skipFrom)
                skipFrom = 0;
        } else if (c == '\\') {
            RtfParseCommand(input, word, param);
            if (Is(word, "bin"))
                input.Skip(param);
            else if (skipFrom == 0 && word == "*")
                skipFrom = level;
            else if (skipFrom == 0 && onWord)
                onWord(word, param);
        } else if (skipFrom == 0 && onText) {
            onText(c);
        }
        if (level == 0)
            return;
    }
}

void RtfIgnoreGroup(platform::BinaryStream& input)
{
    RtfReadGroup(input, {}, {});
}

QString Hex2(int value)
{
    const QString digits = QString::number(static_cast<uint>(value), 16).toUpper();
    return value >= 0 && value < 16 ? QStringLiteral("0") + digits : digits;
}

} // namespace RtfModule
