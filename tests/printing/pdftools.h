#pragma once
// Reading back a printed PDF as a viewer would: its page size and each page's text.
#include <QList>
#include <QProcess>
#include <QDir>
#include <QImage>
#include <QRect>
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

// The box around everything drawn on each page, in points from the page's top-left corner:
// what a print driver must keep, whatever it does to the fonts.
inline QList<QRect> InkBoxes(const QString& path)
{
    QTemporaryDir dir;
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), path,
                                         dir.filePath(QStringLiteral("page"))});
    QList<QRect> boxes;
    QStringList files = QDir(dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        const QImage page = QImage(dir.filePath(name)).convertToFormat(QImage::Format_Grayscale8);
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

} // namespace qortest
