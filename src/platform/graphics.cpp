#include "platform/graphics.h"
#include "platform/strings.h"

#include <QFontDatabase>
#include <algorithm>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPagedPaintDevice>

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

QFontMetricsF Metrics(const QFont& font)
{
    return QFontMetricsF(font, &PointReference());
}

QString InstalledFamily(const QString& family)
{
    static QHash<QString, QString> known;
    const QString key = family.toLower();
    auto it = known.constFind(key);
    if (it != known.constEnd())
        return *it;
    QString found = QStringLiteral("Liberation Sans");
    for (const QString& installed : QFontDatabase::families()) {
        if (installed.compare(family, Qt::CaseInsensitive) == 0) {
            found = installed;
            break;
        }
    }
    known.insert(key, found);
    return found;
}

} // namespace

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

QFont Graphics::CurrentFont() const
{
    QFont font(MapFamily(TextFont));
    font.setPointSizeF(TextSize > 0 ? TextSize : DefaultTextSize);
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    // Unhinted outlines give the same advances at every resolution: what is measured is what prints.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double Graphics::StringWidth(const QString& text) const
{
    return Metrics(CurrentFont()).horizontalAdvance(text);
}

double Graphics::TextHeight() const
{
    return Metrics(CurrentFont()).lineSpacing();
}

double Graphics::TextAscent() const
{
    return Metrics(CurrentFont()).ascent();
}

double Graphics::TextDescent() const
{
    return Metrics(CurrentFont()).descent();
}

double Graphics::StringHeight(const QString& text, double wrapWidth) const
{
    return WrapLines(text, wrapWidth).size() * TextHeight();
}

QStringList Graphics::WrapLines(const QString& text, double wrapWidth) const
{
    const QStringList paragraphs = DisplayText(text).split(QLatin1Char('\n'));
    if (wrapWidth <= 0)
        return paragraphs;

    const QFontMetricsF fm = Metrics(CurrentFont());
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        QString line;
        bool first = true;
        bool afterBreak = false;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            if (first) {
                line = word;
                first = false;
            } else {
                const QString candidate = (afterBreak && line.isEmpty()) ? word : line + QLatin1Char(' ') + word;
                if (fm.horizontalAdvance(candidate) <= wrapWidth) {
                    line = candidate;
                } else {
                    // The blank at a break is dropped.
                    lines << line;
                    line = word;
                    afterBreak = true;
                }
            }
            // A word wider than the whole width is broken between characters.
            while (line.size() > 1 && fm.horizontalAdvance(line) > wrapWidth) {
                qsizetype n = line.size() - 1;
                while (n > 1 && fm.horizontalAdvance(line.left(n)) > wrapWidth)
                    --n;
                lines << line.left(n);
                line = line.mid(n);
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
    painter.setFont(font);
    QPen pen(ForeColor);
    pen.setWidthF(qMax(PenWidth, PenHeight));
    pen.setCapStyle(Qt::FlatCap);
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
    // The outline lies inside the rectangle, as on the original platform.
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
    painter.drawImage(QRectF(x, y, w, h), picture);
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
