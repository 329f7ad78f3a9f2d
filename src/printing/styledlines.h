#pragma once
// A styled text's lines on a card, laid out as the report's text editor shows them: broken
// only at a blank, never where a run in another style goes on with the word before it; a
// word wider than the whole line broken at the margin; each line placed by its paragraph's
// alignment (left, centred, right, or justified but for a paragraph's last line and a line
// ended by a line break) within its indents (left, first line, right) as the editor keeps them.
// Struck, raised and lowered text keeps its look. Blanks stay in the runs, so that a printed PDF
// reads them.
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QTextDocument;

namespace platform {
class Graphics;
}

namespace printing {

// A piece of one line of a styled block in one style, drawn x points right of the line's start.
struct StyledRun {
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double x = 0;
    bool strike = false;
    int script = 0; // 1 superscript, -1 subscript
};
using StyledLine = QList<StyledRun>;

// Superscript and subscript are set at this share of the text's size, their baseline raised
// or lowered by ScriptRise of it.
constexpr double ScriptScale = 0.7;
inline double ScriptRise(int script, double size) { return script > 0 ? size / 3 : script < 0 ? -size / 6 : 0; }

// The lines of the document's paragraphs at width, measured on g in its font and size. A tab
// moves on to the paragraph's next own stop as the editor places it (a right or centre stop
// setting the text after it against the stop, a decimal stop its number's point), else to the
// editor's next default stop, counted from where the line starts as the editor counts; each
// where the editor puts it, in points, whatever the sizes of the text and the page. A stop past
// the width starts the next line, as the editor's wrap does.
QList<StyledLine> LayoutStyledLines(platform::Graphics& g, const QTextDocument& doc, double width);

// The same lines, laid out a paragraph at a time as they are asked for, so that a long text's
// first page is placed without breaking the rest. Every line is measured in g's font, size and
// style as they were when the object was made, whatever g is set to between the asks; g's
// text state is left as it was found. While readOn is given, doc is still being read: it reads
// on (false once doc is whole), and of doc only the paragraphs before its last are laid out
// until then. doc and g must outlive the object.
class StyledLines {
public:
    StyledLines(platform::Graphics& g, const QTextDocument& doc, double width, std::function<bool()> readOn = {});
    ~StyledLines();
    StyledLines(const StyledLines&) = delete;
    StyledLines& operator=(const StyledLines&) = delete;
    // True when the text has a line i (from 0).
    bool Has(qsizetype i);
    const StyledLine& at(qsizetype i) const { return lines.at(i); }

private:
    class Breaker;
    std::unique_ptr<Breaker> breaker;
    const QTextDocument& doc;
    std::function<bool()> readOn;
    int laidOut = 0;
    QList<StyledLine>& lines;
};

} // namespace printing
