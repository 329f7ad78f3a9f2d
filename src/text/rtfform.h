#pragma once
#include <QByteArray>
#include <QString>
#include <QTextCharFormat>
#include <QTextDocument>
#include <functional>

// The RTF form of styled text: fonts, sizes, colours, bold, italic, underline, paragraph
// alignment and tab stops written as RTF, and read back through the RTF reader.
namespace RtfForm {

// Tab stops are kept in pixels at the toolkit's standard 96 dpi, as its default stops are; RTF
// gives them in twips, 15 to a pixel.
constexpr double TwipsPerPixel = 15;
double TabPixels(int twips);
int TabTwips(double pixels);

// Pure ASCII, beginning "{\rtf1".
QByteArray Write(const QTextDocument& document);
// The bytes of an RTF text held as text, as files are read (in Windows ANSI): a character read
// from a byte is that byte again, for the reader to read in the document's own code page; any
// other character is written as its Unicode escape.
QByteArray BytesOf(const QString& rtf);
// Replaces the document's content; gives "" when the whole text was read, else what went
// wrong, with the document holding what was read up to there. Given a line height for a face,
// each paragraph is set at the largest for the faces in it, its paragraph mark's and its text's.
QString Read(const QByteArray& rtf, QTextDocument& document,
             const std::function<double(const QTextCharFormat&)>& lineHeight = {});

} // namespace RtfForm
