#pragma once
// A class of a district layout: its settings, two students, a written report of two topics
// and the district's logo in the Graphics folder; with helpers to draw and find what was drawn
// and to print a batch to one PDF.
#include "printing/pdftools.h"
#include "printing/reportlayout.h"
#include "printing/reportpages.h"
#include "recording_graphics.h"
#include "shared/qormod.h"
#include "shared/stugrades.h"
#include "shared/table.h"
#include "support/support.h"
#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QRectF>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace qortest {

class DistrictCards : public testing::Test {
protected:
    using Call = RecordingGraphics::Call;
    using Kind = RecordingGraphics::Kind;

    Sandbox sandbox;
    DialogScript script;

    void SetUp() override
    {
        qormod::state = qormod::State{};
        qormod::tbl = qormod::New<table>();
        qormod::SEP = QStringLiteral("/");
        qormod::QorPath = sandbox.programPath() + QStringLiteral("/");
        qormod::BULLET = QString(QChar(0xB7));
        qormod::BigBULLET = QString(QChar(0x2022));
        qormod::Custom = true;
        qormod::CustomSchool = QStringLiteral("Harbourview Elementary");
        qormod::CustomTeacher = QStringLiteral("Ms. Rao");
        qormod::CustomPrincipal = QStringLiteral("Mr. Dunn");
        qormod::CustomGrade = QStringLiteral("4/5");
        qormod::CustomDivision = QStringLiteral("7");
        qormod::CustomYear = QStringLiteral("2025 - 2026");
        qormod::CustomTerm = QStringLiteral("2");
        qormod::StudentCount = 2;
        for (auto* a : {&qormod::StudentID, &qormod::StudentGrade, &qormod::StudentUsed, &qormod::StudentSurname,
                        &qormod::StudentFirstname, &qormod::StudentPEN})
            a->redim(2);
        qormod::StudentID(1) = QStringLiteral("10012345678");
        qormod::StudentID(2) = QStringLiteral("10087654321");
        qormod::StudentGrade(1) = QStringLiteral("4");
        qormod::StudentGrade(2) = QStringLiteral("2");
        qormod::StudentUsed(1) = QStringLiteral("Ann");
        qormod::StudentUsed(2) = QStringLiteral("Ben");
        qormod::StudentSurname(1) = QStringLiteral("Lee");
        qormod::StudentSurname(2) = QStringLiteral("Cho");
        qormod::StudentFirstname(1) = QStringLiteral("Ann");
        qormod::StudentFirstname(2) = QStringLiteral("Ben");
        qormod::StudentPEN(1) = QStringLiteral("123456789");
        qormod::StudentPEN(2) = QStringLiteral("987654321");
        qormod::RecordDB = platform::Array<Stugrades>(0);
        qormod::TempReportFont = QStringLiteral("Times");
        qormod::TempReportFontSize = QStringLiteral("11");
        student(1);
        qormod::Shead = QStringLiteral("A good term for Ann.");
        topics({{QStringLiteral("Reads every day."), QStringLiteral("~Enjoys novels.")},
                {QStringLiteral("[b]Works well with others.")}});
        qormod::Sclose(2) = QStringLiteral("Keep it up.");
        qormod::Sfoot = QStringLiteral("Have a good summer.");
    }

    void student(int i)
    {
        qormod::WhichStudent = i;
        qormod::StudentCommon = qormod::StudentUsed(i);
        qormod::Student = i == 1 ? QStringLiteral("Ann Lee") : QStringLiteral("Ben Cho");
    }

    void logo(const QString& name) const
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage(30, 30, QImage::Format_RGB32).save(&buffer, "PNG");
        sandbox.write(QStringLiteral("Graphics/") + name, png);
    }

    static void topics(const QList<QStringList>& commentsPerTopic)
    {
        const int n = static_cast<int>(commentsPerTopic.size());
        qormod::TopicCount = n;
        qormod::SFilesUsed = n;
        for (auto* a : {&qormod::Stopic, &qormod::Sopen, &qormod::Sclose, &qormod::STopicAlt})
            a->redim(n);
        for (auto* a : {&qormod::StopicFile, &qormod::StopicSeq, &qormod::SfilNum})
            a->redim(n);
        qormod::STOPICPRINT.redim(n);
        qormod::RptTopicMax = n;
        for (int i = 1; i <= n; ++i) {
            qormod::Stopic(i) = i == 1 ? QStringLiteral("Reading") : QStringLiteral("Work Habits of [name]");
            qormod::StopicFile(i) = 100 + i;
            qormod::StopicSeq(i) = i;
            qormod::STOPICPRINT(i) = true;
            qormod::SfilNum(i) = 100 + i;
            const QStringList& c = commentsPerTopic.at(i - 1);
            qormod::Scomments(i) = static_cast<qint32>(c.size());
            for (int j = 0; j < c.size(); ++j)
                qormod::SComtxt(i)(j + 1) = c.at(j);
        }
    }

    static qint32 draw(RecordingGraphics& g, printing::ReportOptions o = {})
    {
        o.windowTitle = QStringLiteral("Print");
        printing::SurfacePages pages(g);
        return printing::DrawReport(pages, o);
    }

    static const Call& text(const RecordingGraphics& g, const QString& t, bool contains = false)
    {
        const Call* c = g.findText(t, contains);
        if (!c) {
            ADD_FAILURE() << "not drawn: " << t.toStdString();
            static const Call none{};
            return none;
        }
        return *c;
    }

    static std::vector<Call> onPage(const RecordingGraphics& g, int page, Kind kind = Kind::String)
    {
        std::vector<Call> out;
        for (const Call& c : g.ofKind(kind))
            if (c.page == page)
                out.push_back(c);
        return out;
    }

    // pattern ("Comment %1") numbered 1 to n.
    static QStringList numbered(const QString& pattern, int n)
    {
        QStringList out;
        for (int i = 1; i <= n; ++i)
            out.append(pattern.arg(i));
        return out;
    }

    // Every text drawn (in font only, when one is given), joined by blanks, with runs of white
    // space as one blank.
    static QString drawnText(const RecordingGraphics& g, const QString& font = QString())
    {
        QString drawn;
        for (const Call& c : g.ofKind(Kind::String))
            if (font.isEmpty() || c.font == font)
                drawn += c.text + QLatin1Char(' ');
        return drawn.simplified();
    }

    // A long written report drawn whole: every sentence of the opening ("Sentence %1 of"),
    // every comment ("Comment %1") and the RTF topic text styled, never as its source. A
    // sentence may go on over a page break, past the continuation header.
    static void expectWholeReport(const RecordingGraphics& g, int sentences, int comments)
    {
        const QString drawn = drawnText(g, text(g, QStringLiteral("Sentence 1 of"), true).font);
        for (int i = 1; i <= sentences; ++i)
            EXPECT_TRUE(drawn.contains(QStringLiteral("Sentence %1 of").arg(i))) << i;
        for (int i = 1; i <= comments; ++i)
            EXPECT_NE(g.findText(QStringLiteral("Comment %1").arg(i)), nullptr) << i;
        EXPECT_FALSE(drawn.contains(QLatin1String("rtf")));
        EXPECT_TRUE(text(g, QStringLiteral("strong")).bold);
    }

    // No line of the written report (the report font "Times") below bottom on any page.
    static void expectReportAbove(const RecordingGraphics& g, double bottom)
    {
        for (const Call& c : g.ofKind(Kind::String))
            if (c.font == QLatin1String("Times")) {
                EXPECT_LE(c.y, bottom) << c.text.toStdString();
            }
    }

    // On every continuation page the written report (font "Times") goes on 20 points below
    // the continuation header's table, its first line plain.
    static void expectContinuationsBelowTheHeader(const RecordingGraphics& g, int pages)
    {
        for (int p = 2; p <= pages; ++p) {
            RecordingGraphics header;
            const printing::ReportOptions o;
            printing::NewPage(header, p, o.originY, o.originX, o.wf, o.windowTitle);
            const double table = qormod::tbl->top + qormod::tbl->tableheight;
            const std::vector<Call> strings = onPage(g, p);
            const Call* first = nullptr;
            for (const Call& c : strings)
                if (c.font == QLatin1String("Times") && c.y > table && !c.text.trimmed().isEmpty() && (!first || c.y < first->y))
                    first = &c;
            ASSERT_NE(first, nullptr) << p;
            EXPECT_DOUBLE_EQ(first->y, table + 20) << p << " " << first->text.toStdString();
        }
    }

    // Prints the cards add puts into one job on a PDF of the page set-up and reads it back;
    // with QOR_KEEP_PDF set the PDF is kept there as name.
    static PdfInfo printBatch(const QString& name, const std::function<void(printing::PrintJob&)>& add)
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(name);
        {
            QPdfWriter writer(pdf);
            writer.setPageLayout(*qormod::PageSetup);
            printing::PrintJob job(writer);
            add(job);
        }
        if (qEnvironmentVariableIsSet("QOR_KEEP_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("QOR_KEEP_PDF") + QLatin1Char('/') + name);
        return ReadPdf(pdf);
    }

    static bool has(const PdfInfo& info, int page, const char* t)
    {
        return page < info.pages.size() && info.pages.at(page).contains(QLatin1String(t));
    }

    // The height of text wrapped at width in a font.
    static double heightOf(const QString& text, const QString& font, double size, double width)
    {
        RecordingGraphics m;
        m.TextFont = font;
        m.TextSize = size;
        return m.StringHeight(text, width);
    }

    // The box of the ink of a drawn text's first line, as a reader sees it: its glyphs, measured
    // at 16 times their size to a sixteenth of a point.
    static QRectF ink(const Call& c)
    {
        RecordingGraphics m;
        m.TextFont = c.font;
        m.TextSize = c.size;
        m.Bold = c.bold;
        m.Italic = c.italic;
        QFont big = m.CurrentFont();
        big.setPointSizeF(big.pointSizeF() * 16);
        const QString line = m.WrapLines(c.text, c.w).value(0);
        qsizetype start = 0;
        while (start < line.size() && line.at(start).isSpace())
            ++start;
        const QRectF glyphs = platform::PointMetrics(big).tightBoundingRect(line.trimmed());
        return QRectF(c.x + m.StringWidth(line.left(start)) + glyphs.x() / 16, c.y + glyphs.y() / 16,
                      glyphs.width() / 16, glyphs.height() / 16);
    }

    // One line of a font as the table drawer measures rows, in whole points.
    static qint32 line(const QString& font, double size)
    {
        RecordingGraphics m;
        m.TextFont = font;
        m.TextSize = size;
        return qRound(m.StringHeight(QStringLiteral(" "), 20));
    }

    // Two drawings of the same card, the second with the page origin moved: every position
    // moves with it, nothing else changes.
    static void expectShifted(const RecordingGraphics& a, const RecordingGraphics& b, double dx, double dy)
    {
        ASSERT_EQ(a.calls.size(), b.calls.size());
        for (size_t i = 0; i < a.calls.size(); ++i) {
            const Call& p = a.calls[i];
            const Call& q = b.calls[i];
            ASSERT_EQ(p.text, q.text);
            if (p.kind == Kind::NextPage)
                continue;
            EXPECT_EQ(q.x, p.x + dx) << p.text.toStdString();
            EXPECT_EQ(q.y, p.y + dy) << p.text.toStdString();
            if (p.kind == Kind::Line) {
                EXPECT_EQ(q.w, p.w + dx);
                EXPECT_EQ(q.h, p.h + dy);
            }
        }
    }
};

} // namespace qortest
