#pragma once
#include <QByteArray>
#include <QString>
#include <QTextCharFormat>
#include <QTextDocument>
#include <functional>

// The RTF form of styled text: fonts, sizes, colours, bold, italic, underline and
// paragraph alignment written as RTF, and read back through the RTF reader.
namespace RtfForm {

// Pure ASCII, beginning "{\rtf1".
QByteArray Write(const QTextDocument& document);
// Replaces the document's content; gives "" when the whole text was read, else what went
// wrong, with the document holding what was read up to there. Given a line height for a face,
// each paragraph is set at the largest for the faces in it, its paragraph mark's and its text's.
QString Read(const QByteArray& rtf, QTextDocument& document,
             const std::function<double(const QTextCharFormat&)>& lineHeight = {});

} // namespace RtfForm
