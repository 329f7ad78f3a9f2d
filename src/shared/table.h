#pragma once
#include "platform/array.h"
#include <QString>
#include <QStringList>
#include <limits>

namespace platform {
class Graphics;
}

// The smallest type a cell's text is set in to fit its cell; a text that does not fit even
// then is cut.
constexpr double SmallestCellType = 7;
// The smallest type a person's name is printed in, unless its cell's own type is smaller.
constexpr double ReadableNameType = 9;
// The ink clearance, in points, kept between two texts (a text's lines, a line and the text or
// picture above it) where asked: nearer, an accent reads as touching the descender above it.
constexpr double TextClearance = 1;

// A name with the blank after each of its particles (a word in small letters after its first,
// "de", "la", "van") made unbreakable, so that a line never ends on one.
QString KeepNameParticles(QString text);

// A text set to fit a cell room points wide and height points high, in the surface's font and
// style: its lines and their size. The size is the surface's unless the text needs a smaller
// one, down to 7 points; what does not fit even then is cut, its last line ending in "…".
struct CellText {
    QStringList lines;
    double size = 0;
    bool cut = false; // even 7 points could not hold it whole
};
CellText FitCellText(platform::Graphics& g, const QString& text, double room, qint32 height);

// text cut at its end with "…" (never between a letter and its accent) so that it and tail
// after it are no wider than room in the surface's font and style; empty when not even "…"
// fits there.
QString CutWithEllipsis(const platform::Graphics& g, QString text, double room, const QString& tail = QString());

// Draws text, whose lines are lines, with its first baseline at y: each line a line height
// below the one before, or lower where its ink would come nearer than air to the ink above
// it (air 0: never). Where none moves it draws text in one call, wrapped wrapWidth wide, else
// each line in its own. Gives how many points lower than the line height sets it the last
// line stands.
double DrawLinesApart(platform::Graphics& g, const QString& text, const QStringList& lines, double x, double y,
                      double wrapWidth, double air);

class table;

// Where table::PrintName set a name: how far its first line stands below its row's own line,
// and how low its ink reaches.
struct NamePlace {
    qint32 lineDrop = 0;
    double inkFoot = 0;
};

// How table::PrintName sets a name: its lines, their size, and whether the row's own lines
// hold them (else the row grows to hold them).
struct NameFit {
    QStringList lines;
    double size = 0;
    bool inRow = true;
};

// Sets t's header to text on one line no wider than room, in t's header font, size and
// bold: set smaller or cut as FitCellText sets it. For a header that must keep to its row.
void FitHeader(table& t, platform::Graphics& g, const QString& text, double room);

// Ruled grid of cells drawn on a page or preview. One shared instance (qormod::tbl) is
// reused table after table; the builders set the fields, size colwidth to 0..columns+1,
// call MakeTable, then ShadeCell / PrintToCell per cell.
class table {
public:
    qint32 columns = 0;
    qint32 defwidth = 0;
    QString font;
    qint32 fontsize = 0;
    bool showlines = false;
    platform::Graphics* output = nullptr; // never used by the operations
    qint32 top = 0;
    qint32 left = 0;
    // colwidth(i) is the width of column i; colwidth(0) shifts cell texts and shading right.
    platform::Array<qint32> colwidth;
    qint32 rows = 0;
    qint32 rowheight = 0;
    qint32 right = 0;
    qint32 bottom = 0;
    qint32 tablewidth = 0;
    qint32 tableheight = 0;
    bool header = false;
    QString headertext;
    QString headerfont;
    qint32 headerfontsize = 0;
    QString name;
    bool headerfontbold = false;
    // Set by MakeTable when the table did not fit the page: its cells are then drawn nowhere.
    bool toowide = false;

    // Sets the table up as one cell of the given width at top, left, without lines or header.
    void OneCell(const QString& tableName, const QString& cellFont, qint32 size, qint32 cellTop, qint32 cellLeft,
                 qint32 width);
    void MakeTable(platform::Graphics& g);
    // Where MakeTable set the header's last line and where PrintToCell sets a first row's
    // line in the surface's font: their baselines.
    double HeaderBaseline() const;
    double FirstRowBaseline(const platform::Graphics& g) const;
    // How low the ink of the header MakeTable drew reaches, in its font and style.
    double HeaderInkFoot(platform::Graphics& g) const;
    // Writes text into a cell: as it is, in the surface's font, when it fits there, else as
    // FitCellText sets it, so that nothing of it runs past the cell into a neighbour. With
    // air > 0 the ink of its lines stays at least air points apart (DrawLinesApart); gives
    // how far that moved its last line down, which the caller grows the row by. Set no
    // larger than cap.
    double PrintToCell(const QString& text, qint32 row, qint32 column, bool bold, bool italic, bool underline,
                       const QString& alignment, platform::Graphics& g, double air = 0,
                       double cap = std::numeric_limits<double>::infinity());
    // Writes a person's name (with the words before it) into a cell as PrintToCell does, but
    // whole, readable and with its particles kept (KeepNameParticles): where the row's line
    // does not hold it at ReadableNameType or more, it takes two lines at the largest size
    // down to ReadableNameType that holds them, or as many lines as it needs at that size.
    // It keeps a blank's width clear of the next column, and a point of air between the ink
    // of its lines (a line moves down where an accent would come nearer to the descenders
    // above it). Its ink keeps TextClearance below inkAbove, the foot of the ink standing
    // above the row (a header, the row above), its lines moving down a whole point at a time
    // where they would come nearer. Gives how many points the lines reach below the row (0 on
    // its line): the caller moves what follows the row down by as much. For a table without
    // rules. With placed, tells where the name went, for the texts beside it and below it.
    // Set no larger than cap, the size names standing together share (FitName); lines the
    // text breaks itself ("\n") are kept.
    qint32 PrintName(const QString& text, qint32 row, qint32 column, bool bold, const QString& alignment,
                     platform::Graphics& g, double inkAbove = -std::numeric_limits<double>::infinity(),
                     NamePlace* placed = nullptr, double cap = std::numeric_limits<double>::infinity());
    // How PrintName sets text in column in the surface's font, no larger than cap.
    NameFit FitName(const QString& text, qint32 column, bool bold, platform::Graphics& g,
                    double cap = std::numeric_limits<double>::infinity()) const;
    // PrintToCell on the first line of the name PrintName placed in the row, so that the
    // columns stay in line.
    void PrintBeside(const QString& text, qint32 row, qint32 column, const NamePlace& name, const QString& alignment,
                     platform::Graphics& g);
    void ShadeCell(qint32 row, qint32 column, platform::Graphics& g);
    void Reset(platform::Graphics& g);

private:
    // PrintName without a clearance from the ink above; sets lineDrop.
    qint32 printName(const QString& text, qint32 row, qint32 column, bool bold, const QString& alignment,
                     platform::Graphics& g, qint32& lineDrop, double cap);
    // The points a name keeps clear of the next column, in the surface's font.
    double nameClear(qint32 column, const platform::Graphics& g) const;
    // PrintToCell with clear points more of the cell's right kept free, set no larger than cap.
    double printCell(const QString& text, qint32 row, qint32 column, bool bold, bool italic, bool underline,
                     const QString& alignment, platform::Graphics& g, double clear, double air, double cap);
};
