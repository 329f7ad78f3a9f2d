#pragma once
// Reading back a printed PDF as a viewer would: its page size and each page's text.
#include <QList>
#include <QProcess>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace qortest {

struct PdfInfo {
    QString pageSize; // as pdfinfo reports it, "612 x 792 pts"
    QStringList pages; // the text of each page
};

inline QString RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline PdfInfo ReadPdf(const QString& path)
{
    PdfInfo info;
    for (const QString& line : RunTool(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Page size:")))
            info.pageSize = line.mid(10).trimmed().section(QLatin1Char(' '), 0, 3);
    info.pages = RunTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")})
                     .split(QLatin1Char('\f'));
    // pdftotext ends the last page with a form feed too.
    if (!info.pages.isEmpty() && info.pages.last().trimmed().isEmpty())
        info.pages.removeLast();
    return info;
}

// A word of a PDF page as a viewer finds it, with its box in points from the page's top-left corner.
struct PdfWord {
    int page; // from 1
    QString text;
    QRectF box;
};

inline QList<PdfWord> PdfWords(const QString& path)
{
    QList<PdfWord> words;
    int page = 0;
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">(.*)</word>"));
    for (const QString& line : RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")})
                                   .split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("<page ")))
            ++page;
        const QRegularExpressionMatch m = word.match(line);
        if (m.hasMatch())
            words.append({page, m.captured(5).replace(QLatin1String("&amp;"), QLatin1String("&")),
                          QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                 QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

// Each page of a PDF as a viewer shows it, one pixel to the point, in grey.
inline QList<QImage> PdfPages(const QString& path)
{
    QTemporaryDir dir;
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), path,
                                         dir.filePath(QStringLiteral("page"))});
    QList<QImage> pages;
    QStringList files = QDir(dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString& name : files)
        pages.append(QImage(dir.filePath(name)).convertToFormat(QImage::Format_Grayscale8));
    return pages;
}

// The box around everything drawn on each page, in points from the page's top-left corner:
// what a print driver must keep, whatever it does to the fonts.
inline QList<QRect> InkBoxes(const QString& path)
{
    QList<QRect> boxes;
    for (const QImage& page : PdfPages(path)) {
        QRect box;
        for (int y = 0; y < page.height(); ++y) {
            const uchar* line = page.constScanLine(y);
            for (int x = 0; x < page.width(); ++x)
                if (line[x] < 128)
                    box |= QRect(x, y, 1, 1);
        }
        boxes.append(box);
    }
    return boxes;
}

// Where each stretch of ink begins across a band of a page, stretches gap points or more apart.
inline QList<int> InkStarts(const QImage& page, const QRectF& band, int gap)
{
    QList<int> starts;
    int blank = gap;
    for (int x = 0; x < page.width(); ++x) {
        bool ink = false;
        for (int y = qMax(0, int(band.top())); y <= qMin(page.height() - 1, int(band.bottom())) && !ink; ++y)
            ink = page.constScanLine(y)[x] < 128;
        if (ink && blank >= gap)
            starts.append(x);
        blank = ink ? 0 : blank + 1;
    }
    return starts;
}

} // namespace qortest
