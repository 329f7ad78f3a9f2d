#pragma once
#include "platform/binarystream.h"
#include <QByteArray>
#include <QString>
#include <functional>

// The lexical functions every reader of RTF shares. Each reads from its caller's stream
// and leaves it just after what it consumed.
namespace RtfModule {

// Reads a control word or symbol after a backslash. A control symbol leaves param as it
// was. Parameters past 32 bits are held at the nearest 32-bit value.
void RtfParseCommand(platform::BinaryStream& input, QByteArray& word, int& param);
// The same from the bytes after a backslash, without a copy: the word is a view of the bytes.
// Gives the number of bytes read.
qsizetype RtfReadCommand(QByteArrayView bytes, QByteArrayView& word, int& param);
bool RtfIsAlpha(char c);
bool RtfIsNumeric(char c);
// Reads a name up to its ";" (consumed); a backslash or brace ends it and is given back.
QByteArray RtfParseLabel(platform::BinaryStream& input);
// Reads the rest of the group the caller stands in, through its closing brace, nested groups
// included: each control word goes to onWord and each other character (not a brace) to onText,
// which may give it back and read on itself. The data of "\bin" and the groups that "\*"
// marks as optional are passed over.
void RtfReadGroup(platform::BinaryStream& input, const std::function<void(const QByteArray& word, int param)>& onWord,
                  const std::function<void(char c)>& onText);
// Skips the rest of the group the caller stands in, through its closing brace.
void RtfIgnoreGroup(platform::BinaryStream& input);
QString Hex2(int value);

// Control words compare without regard to case. Inline, with the name's length known when
// compiled: the reader asks it for nearly every word.
template <qsizetype N>
inline bool Is(const QByteArray& word, const char (&name)[N])
{
    constexpr qsizetype size = N - 1;
    if (word.size() != size)
        return false;
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    for (qsizetype i = 0; i < size; ++i)
        if (lower(static_cast<unsigned char>(word[i])) != lower(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

} // namespace RtfModule
