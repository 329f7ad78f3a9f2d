#pragma once
// The text rules of the styled text editor: placeholders, curly quotes, which stored texts
// are RTF, and the RTF text files it loads and saves.
#include "platform/folderitem.h"
#include <QByteArray>
#include <QString>

namespace edittext {

// A stored text is RTF when it holds "{\rtf" anywhere.
bool IsRtf(const QString& text);

// Fills the report placeholders for a student called name; sex "F" (any case) picks the
// girl's words, anything else the boy's. Placeholders match exactly, letter case included.
QString Replace_txt(QString text, const QString& name, const QString& sex);

// Turns every straight double quote into left, at the start of the text or after a blank,
// a line break or a closing quote, and into right everywhere else.
QString replacequotes(QString text, const QString& left, const QString& right);

// Reads each "\ldblquote " control word of an RTF text as a straight double quote; the letters
// after an escaped backslash are text and stay, as does a text that is not RTF. The quote is
// written with a substitute after it, so no reader takes the next character for one.
QString StraightQuotes(QString text);

// A text file the editor loads: its text with StraightQuotes applied, or the message why it is refused. An empty file gives neither.
struct Loaded {
    QString text;
    QString error;
};
Loaded ReadTextFile(const platform::FolderItem& file);

// An RTF text file's bytes: rtf with each straight quote written as "\ldblquote ", and a
// line end.
QByteArray RtfFileBytes(const QByteArray& rtf);

// A student's report opening and closing texts of an earlier term, from that term's
// Term1.txt or Term2.txt (the student's record starts with the quoted ID, any case); empty
// when the file or the record is missing.
struct TermTexts {
    QString open;
    QString close;
};
TermTexts GetTermComments(const platform::FolderItem& file, const QString& studentID);

// The largest file Load RTF reads.
constexpr qint64 MaxTextFile = 5 * 1024 * 1024;

} // namespace edittext
