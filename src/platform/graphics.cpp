#include "platform/graphics.h"
#include "platform/strings.h"

#include <QFontDatabase>
#include <algorithm>
#include <limits>
#include <mutex>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QRegularExpression>
#include <unordered_map>

namespace platform {

namespace {

constexpr double DefaultTextSize = 12;

// Text is measured against a 72-dpi device, so one pixel of the metrics is one point.
const QImage& PointReference()
{
    static const QImage reference = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(72 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return reference;
}

// A family name without the foundry the font list may add to it ("URW Bookman [urw]").
QString withoutFoundry(const QString& family)
{
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    return QString(family).remove(foundry);
}

QString InstalledFamily(const QString& family)
{
    // Asked from a reader beside the window too.
    static std::mutex guard;
    static QHash<QString, QString> known;
    const std::lock_guard<std::mutex> lock(guard);
    const QString key = family.toLower();
    auto it = known.constFind(key);
    if (it != known.constEnd())
        return *it;
    QString found = ListedFamily(family);
    if (found.isEmpty())
        found = QStringLiteral("Liberation Sans");
    known.insert(key, found);
    return found;
}

} // namespace

QString ListedFamily(const QString& family)
{
    const QStringList listed = QFontDatabase::families();
    for (const QString& name : {family, withoutFoundry(family)}) {
        for (const QString& installed : listed)
            if (installed.compare(name, Qt::CaseInsensitive) == 0)
                return installed;
    }
    const QString base = withoutFoundry(family);
    for (const QString& installed : listed)
        if (withoutFoundry(installed).compare(base, Qt::CaseInsensitive) == 0)
            return installed;
    return QString();
}

QFontMetricsF PointMetrics(const QFont& font)
{
    return QFontMetricsF(font, &PointReference());
}

Ink InkOf(const Graphics& g, const QString& line)
{
    // Glyph boxes come in whole pixels: measured at 16 times the size, they are exact to a
    // sixteenth of a point.
    constexpr double scale = 16;
    QFont big = g.CurrentFont();
    big.setPointSizeF(big.pointSizeF() * scale);
    const QRectF box = PointMetrics(big).tightBoundingRect(line.trimmed());
    if (box.isEmpty())
        return {};
    return {-box.top() / scale, box.bottom() / scale};
}

InkReach::InkReach(const Graphics& like)
    : top(std::numeric_limits<double>::infinity()), bottom(-std::numeric_limits<double>::infinity()),
      width(like.Width()), height(like.Height())
{
    TextFont = like.TextFont;
    TextSize = like.TextSize;
    Bold = like.Bold;
    Italic = like.Italic;
}

void InkReach::DrawString(const QString& text, double, double y, double wrapWidth)
{
    const QStringList lines = WrapLines(text, wrapWidth);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).trimmed().isEmpty())
            continue;
        const Ink ink = InkOf(*this, lines.at(i));
        const double baseline = y + i * TextHeight();
        top = std::min(top, baseline - ink.above);
        bottom = std::max(bottom, baseline + ink.below);
    }
}

namespace {

// The fonts the layouts name, mapped to their metric twins.
const QHash<QString, QString>& Twins()
{
    static const QHash<QString, QString> twins = {
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("geneva"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("verdana"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("lucida grande"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("arial narrow"), QStringLiteral("Liberation Sans Narrow")},
        {QStringLiteral("times"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("new york"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("palatino"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("monaco"), QStringLiteral("Liberation Mono")},
    };
    return twins;
}

} // namespace

QString Graphics::MapFamily(const QString& family)
{
    const QString name = family.trimmed();
    auto it = Twins().constFind(name.toLower());
    if (it != Twins().constEnd())
        return *it;
    return InstalledFamily(name);
}

QStringList FontNames()
{
    QStringList names = QFontDatabase::families();
    for (auto it = Twins().constBegin(); it != Twins().constEnd(); ++it)
        if (names.contains(it.value(), Qt::CaseInsensitive))
            names.append(Titlecase(it.key()));
    names.removeDuplicates();
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

namespace {

// A text state's font and its measures. They are made once per state, as building them
// takes a font database lookup, and the widths of words once per word, as wrapping measures
// the same words over and over.
struct Measures {
    explicit Measures(const QFont& font) : font(font), metrics(PointMetrics(font)) {}
    double width(const QString& text)
    {
        if (const auto it = widths.constFind(text); it != widths.constEnd())
            return *it;
        if (widths.size() >= 50000)
            widths.clear();
        const double w = metrics.horizontalAdvance(text);
        widths.insert(text, w);
        return w;
    }
    const QFont font;
    const QFontMetricsF metrics;
    QHash<QString, double> widths;
};

struct TextState {
    QString family;
    double size;
    bool bold;
    bool italic;
    bool underline;
    bool strikeOut;
    bool operator==(const TextState&) const = default;
};

struct TextStateHash {
    size_t operator()(const TextState& s) const
    {
        return qHashMulti(0, s.family, s.size, s.bold, s.italic, s.underline, s.strikeOut);
    }
};

Measures& measuresOf(const TextState& state)
{
    thread_local std::unordered_map<TextState, Measures, TextStateHash> known;
    if (const auto it = known.find(state); it != known.end())
        return it->second;
    if (known.size() >= 256)
        known.clear();
    QFont font(Graphics::MapFamily(state.family));
    font.setPointSizeF(state.size);
    font.setBold(state.bold);
    font.setItalic(state.italic);
    font.setUnderline(state.underline);
    font.setStrikeOut(state.strikeOut);
    // Unhinted outlines give the same advances at every resolution: what is measured is what prints.
    font.setHintingPreference(QFont::PreferNoHinting);
    return known.try_emplace(state, font).first->second;
}

Measures& measuresOf(const Graphics& g)
{
    return measuresOf(
        TextState{g.TextFont, g.TextSize > 0 ? g.TextSize : DefaultTextSize, g.Bold, g.Italic, g.Underline, g.StrikeOut});
}

} // namespace

double PrintedLineHeight(const QString& family, double size, bool bold, bool italic)
{
    return measuresOf(TextState{family, size > 0 ? size : DefaultTextSize, bold, italic, false, false})
        .metrics.lineSpacing();
}

QFont Graphics::CurrentFont() const
{
    return measuresOf(*this).font;
}

double Graphics::StringWidth(const QString& text) const
{
    return measuresOf(*this).width(text);
}

double Graphics::TextHeight() const
{
    return measuresOf(*this).metrics.lineSpacing();
}

double Graphics::TextAscent() const
{
    return measuresOf(*this).metrics.ascent();
}

double Graphics::TextDescent() const
{
    return measuresOf(*this).metrics.descent();
}

double Graphics::StringHeight(const QString& text, double wrapWidth) const
{
    return WrapLines(text, wrapWidth).size() * TextHeight();
}

namespace {

// Characters whose width depends on what stands beside them in the line (tabs and other
// controls, soft hyphens, separators), or that join the blank before them (marks): a line
// holding one is measured whole every time.
bool widthsAddUp(const QString& paragraph)
{
    for (const QChar c : paragraph) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0xAD || u == 0x2028 || u == 0x2029 || c.isMark())
            return false;
    }
    return true;
}

} // namespace

QStringList Graphics::WrapLines(const QString& text, double wrapWidth) const
{
    const QStringList paragraphs = DisplayText(text).split(QLatin1Char('\n'));
    if (wrapWidth <= 0)
        return paragraphs;

    Measures& measures = measuresOf(*this);
    const QFontMetricsF& fm = measures.metrics;
    // A line is as wide as its words and blanks apart, but for kerning between a word and
    // the blank beside it; that is far less than this much per blank. So words are added up
    // and the line is measured whole only when the sum comes that close to the width.
    const double space = measures.width(QStringLiteral(" "));
    const double kerning = fm.height() / 2;
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        const bool additive = widthsAddUp(paragraph);
        QString line;
        double lineWidth = 0;
        int unsure = 0; // blanks whose kerning lineWidth leaves out
        bool first = true;
        bool afterBreak = false;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const double wordWidth = measures.width(word);
            if (first) {
                line = word;
                lineWidth = wordWidth;
                first = false;
            } else {
                const bool joined = !(afterBreak && line.isEmpty());
                const double estimate = joined ? lineWidth + space + wordWidth : wordWidth;
                const int blanks = joined ? unsure + 1 : 0;
                const double margin = blanks * kerning;
                double width = estimate;
                bool measured = false;
                bool fits;
                if (additive && estimate + margin <= wrapWidth) {
                    fits = true;
                } else if (additive && estimate - margin > wrapWidth) {
                    fits = false;
                } else {
                    if (joined)
                        width = fm.horizontalAdvance(line + QLatin1Char(' ') + word);
                    measured = true;
                    fits = width <= wrapWidth;
                }
                if (fits) {
                    if (joined)
                        line += QLatin1Char(' ') + word;
                    else
                        line = word;
                    lineWidth = width;
                    unsure = measured ? 0 : blanks;
                } else {
                    // The blank at a break is dropped.
                    lines << line;
                    line = word;
                    lineWidth = wordWidth;
                    unsure = 0;
                    afterBreak = true;
                }
            }
            // A word wider than the whole width is broken between characters. (A line that
            // was joined fits, so only a word alone on its line gets here.)
            while (line.size() > 1 && lineWidth > wrapWidth) {
                qsizetype n = line.size() - 1;
                while (n > 1 && fm.horizontalAdvance(line.left(n)) > wrapWidth)
                    --n;
                lines << line.left(n);
                line = line.mid(n);
                lineWidth = fm.horizontalAdvance(line);
                afterBreak = true;
            }
        }
        if (!(afterBreak && line.isEmpty()))
            lines << line;
    }
    return lines;
}

QPainterGraphics::QPainterGraphics(QPainter& painter, int widthPoints, int heightPoints, QPagedPaintDevice* printer)
    : painter(painter), width(widthPoints), height(heightPoints), printer(printer)
{
    // A preview image is exactly the page at some scale; a printer or PDF writer has a resolution.
    QPaintDevice* device = painter.device();
    double sx = device->logicalDpiX() / 72.0;
    double sy = device->logicalDpiY() / 72.0;
    if (device->devType() == QInternal::Image && widthPoints > 0 && heightPoints > 0) {
        sx = double(device->width()) / widthPoints;
        sy = double(device->height()) / heightPoints;
    }
    painter.scale(sx, sy);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

void QPainterGraphics::applyState()
{
    QFont font = CurrentFont();
    // The painter's units are points, so the font's size in device pixels must equal its size in points.
    font.setPointSizeF(font.pointSizeF() * 72.0 / painter.device()->logicalDpiY());
    // Setting a font looks it up again: only a change is passed on.
    if (!(painter.font() == font))
        painter.setFont(font);
    QPen pen(ForeColor);
    pen.setWidthF(qMax(PenWidth, PenHeight));
    pen.setCapStyle(Qt::FlatCap);
    if (!(painter.pen() == pen))
        painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
}

void QPainterGraphics::DrawString(const QString& text, double x, double y, double wrapWidth)
{
    applyState();
    const double lineHeight = TextHeight();
    const QStringList lines = WrapLines(text, wrapWidth);
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QPointF(x, y + i * lineHeight), lines.at(i));
}

void QPainterGraphics::DrawLine(double x1, double y1, double x2, double y2)
{
    applyState();
    painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void QPainterGraphics::DrawRect(double x, double y, double w, double h)
{
    applyState();
    // The outline lies inside the rectangle: the layouts measure a box by its outer edge, so
    // a thick pen never spills onto the cell beside it.
    const double half = painter.pen().widthF() / 2;
    painter.drawRect(QRectF(x + half, y + half, w - 2 * half, h - 2 * half));
}

void QPainterGraphics::FillRect(double x, double y, double w, double h)
{
    painter.fillRect(QRectF(x, y, w, h), ForeColor);
}

void QPainterGraphics::DrawOval(double x, double y, double w, double h)
{
    applyState();
    const double half = painter.pen().widthF() / 2;
    painter.drawEllipse(QRectF(x + half, y + half, w - 2 * half, h - 2 * half));
}

void QPainterGraphics::DrawPicture(const QImage& picture, double x, double y, double w, double h)
{
    if (picture.isNull())
        return;
    // A logo is read afresh for every report of a batch; drawn as the copy drawn before, it is
    // put into a PDF once rather than once per page.
    const qsizetype same = drawn.indexOf(picture);
    if (same < 0) {
        if (drawn.size() >= 8)
            drawn.removeFirst();
        drawn.append(picture);
    }
    painter.drawImage(QRectF(x, y, w, h), same < 0 ? picture : drawn.at(same));
}

void QPainterGraphics::NextPage()
{
    if (printer)
        printer->newPage();
}

QImage NewPreviewImage(int widthPoints, int heightPoints, double scale)
{
    QImage image(qRound(widthPoints * scale), qRound(heightPoints * scale), QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace platform
