#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class QFontMetricsF;
class QPainter;
class QPagedPaintDevice;
class QPaintDevice;

namespace platform {

// The drawing surface of printed layouts and previews, in points (1/72 inch),
// with the origin at the top left and text drawn on its baseline.
class Graphics {
public:
    virtual ~Graphics() = default;

    // Text state.
    QString TextFont = QStringLiteral("Helvetica");
    double TextSize = 12; // 0 means the default size, 12
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    QColor ForeColor = Qt::black;
    int PenWidth = 1;
    int PenHeight = 1;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void DrawString(const QString& text, double x, double y, double wrapWidth = 0) = 0;
    virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void DrawRect(double x, double y, double w, double h) = 0;
    virtual void FillRect(double x, double y, double w, double h) = 0;
    virtual void DrawOval(double x, double y, double w, double h) = 0;
    virtual void DrawPicture(const QImage& picture, double x, double y, double w, double h) = 0;
    virtual void NextPage() = 0;

    // Font metrics of the current text state, from the same fonts every surface uses.
    double StringWidth(const QString& text) const;
    double TextHeight() const;  // line height
    double TextAscent() const;
    double TextDescent() const;
    // Height of text wrapped to width.
    double StringHeight(const QString& text, double wrapWidth) const;
    // The lines text is drawn in: broken at its line ends (CR, LF or CRLF) and, when
    // wrapWidth > 0, between words (inside a word only when it alone is wider).
    QStringList WrapLines(const QString& text, double wrapWidth) const;

    // The QFont for the current text state, with the font name mapped to an installed
    // family ("Helvetica" and "Arial" to Liberation Sans, "Times" to Liberation Serif, ...).
    QFont CurrentFont() const;
    static QString MapFamily(const QString& family);
};

// Measuring in another font leaves the caller's text font, size and bold as they were.
class KeepTextStyle {
public:
    explicit KeepTextStyle(Graphics& g) : g(g), font(g.TextFont), size(g.TextSize), bold(g.Bold) {}
    ~KeepTextStyle()
    {
        g.TextFont = font;
        g.TextSize = size;
        g.Bold = bold;
    }
    KeepTextStyle(const KeepTextStyle&) = delete;
    KeepTextStyle& operator=(const KeepTextStyle&) = delete;

private:
    Graphics& g;
    const QString font;
    const double size;
    const bool bold;
};

// Draws on a QPainter's device: a printer, a PDF writer or a preview image.
class QPainterGraphics : public Graphics {
public:
    // Draws on painter's device of the given page size in points; the painter is scaled
    // so one unit is one point. printer may be null (an image has no next page).
    QPainterGraphics(QPainter& painter, int widthPoints, int heightPoints, QPagedPaintDevice* printer = nullptr);

    int Width() const override { return width; }
    int Height() const override { return height; }
    void DrawString(const QString& text, double x, double y, double wrapWidth = 0) override;
    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawRect(double x, double y, double w, double h) override;
    void FillRect(double x, double y, double w, double h) override;
    void DrawOval(double x, double y, double w, double h) override;
    void DrawPicture(const QImage& picture, double x, double y, double w, double h) override;
    void NextPage() override;

private:
    void applyState();
    QPainter& painter;
    int width;
    int height;
    QPagedPaintDevice* printer;
    QList<QImage> drawn; // the last pictures drawn
};

// Metrics of a font measured as the layouts measure text: one pixel to the point.
QFontMetricsF PointMetrics(const QFont& font);

// How far the ink of a line (its glyphs as drawn, blanks taking none) reaches above and
// below its baseline in the surface's font and style.
struct Ink {
    double above = 0;
    double below = 0;
};
Ink InkOf(const Graphics& g, const QString& line);

// A surface that draws nothing and keeps how high and how low the ink of the texts drawn on
// it reaches, so that a block can be measured before it is drawn.
class InkReach : public Graphics {
public:
    // In like's size and font state.
    explicit InkReach(const Graphics& like);

    // Nothing drawn: top is infinity, bottom minus infinity.
    double top;
    double bottom;

    int Width() const override { return width; }
    int Height() const override { return height; }
    void DrawString(const QString& text, double x, double y, double wrapWidth) override;
    void DrawLine(double, double, double, double) override {}
    void DrawRect(double, double, double, double) override {}
    void FillRect(double, double, double, double) override {}
    void DrawOval(double, double, double, double) override {}
    void DrawPicture(const QImage&, double, double, double, double) override {}
    void NextPage() override {}

private:
    int width;
    int height;
};

// The line height, in points, at which the layouts print text of that font name and size
// (0: 12) in the face they map the name to: what Graphics::TextHeight gives in that state.
double PrintedLineHeight(const QString& family, double size, bool bold, bool italic);

// The installed family a font name names, as the font list gives it: the one of that name in
// any letter case, else the one of that name but for the foundry the list may add ("URW
// Bookman [urw]"), as a name chosen while the system had a face in two formats was saved
// with it. Empty when none is installed.
QString ListedFamily(const QString& family);

// The fonts offered by name: every installed family, and each name the layouts use whose
// twin is installed ("Times", "Helvetica", ...), sorted ignoring case.
QStringList FontNames();

// A white preview page of 612 x 792 (Letter) or 612 x 1008 (Legal) points at the given scale.
QImage NewPreviewImage(int widthPoints, int heightPoints, double scale = 1.0);

} // namespace platform
