#pragma once
#include <QByteArray>
#include <QString>
#include <QTextDocument>

// The RTF form of styled text: fonts, sizes, colours, bold, italic, underline and
// paragraph alignment written as RTF, and read back through the RTF reader.
namespace RtfForm {

// Pure ASCII, beginning "{\rtf1".
QByteArray Write(const QTextDocument& document);
// Replaces the document's content; gives "" when the whole text was read, else what went
// wrong, with the document holding what was read up to there.
QString Read(const QByteArray& rtf, QTextDocument& document);

} // namespace RtfForm
