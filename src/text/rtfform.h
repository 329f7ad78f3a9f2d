#pragma once
#include <QByteArray>
#include <QString>
#include <QTextCharFormat>
#include <QTextDocument>
#include <functional>

// The RTF form of styled text: fonts, sizes, colours, bold, italic, underline, strike-through,
// superscript and subscript, paragraph alignment, indents and tab stops written as RTF, and read
// back through the RTF reader. The editor counts a paragraph's stops from where its first line
// starts, RTF from the text's left edge.
namespace RtfForm {

// Tab stops are kept in the editor's pixels, at the screen's logical dots per inch as its text is
// (96 without a screen), so that they keep their place beside the text on any screen; RTF gives
// them in twips. Read on the window's thread; the same for the whole run.
double PixelsPerPoint();
double TabPixels(int twips, double pixelsPerPoint = PixelsPerPoint());
int TabTwips(double pixels, double pixelsPerPoint = PixelsPerPoint());
// The stops between a paragraph's own, in the editor and on the card: the toolkit's 80 pixels at
// 96 dpi.
constexpr double DefaultTabPoints = 60;

// Pure ASCII, beginning "{\rtf1".
QByteArray Write(const QTextDocument& document);
// The bytes of an RTF text held as text, as files are read (in Windows ANSI): a character read
// from a byte is that byte again, for the reader to read in the document's own code page; any
// other character is written as its Unicode escape.
QByteArray BytesOf(const QString& rtf);
// Replaces the document's content; gives "" when the whole text was read, else what went
// wrong, with the document holding what was read up to there. Given a line height for a face,
// each paragraph is set at the largest for the faces in it, its paragraph mark's and its text's.
// Given afterPiece, the text is read in pieces on this thread, and afterPiece runs each time
// a piece is in the document: there every paragraph but the last is as it will stay.
QString Read(const QByteArray& rtf, QTextDocument& document,
             const std::function<double(const QTextCharFormat&)>& lineHeight = {},
             const std::function<void()>& afterPiece = {});
// As Read, but stops once at least that many characters are in: the beginning of a long text,
// as the whole would show it. Gives "" when nothing went wrong up to there.
QString ReadBeginning(const QByteArray& rtf, QTextDocument& document, qsizetype characters,
                      const std::function<double(const QTextCharFormat&)>& lineHeight = {});

} // namespace RtfForm
