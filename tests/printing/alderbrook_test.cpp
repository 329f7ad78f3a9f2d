/*
 * Draws the district's report into a recorder of drawing calls, then compares the recorded texts,
 * places, fonts and page numbers with the expected ones. The fixture fills the shared qormod
 * settings before each of its tests; a test changes some of them and only then draws, because the
 * drawing takes its content from those settings. Expected heights are partly worked out from font
 * measures, so they follow the fonts in use. The last test takes the same report through the
 * preview and a PDF print job.
 */
#include "printing/alderbrook.h"
#include "districtcards.h"
#include <QFile>

namespace {

using qortest::RecordingGraphics;

class Alderbrook : public qortest::DistrictCards {
protected:
    void SetUp() override
    {
        // The base runs first, so the values set below stand whatever it has put into the same
        // settings.
        DistrictCards::SetUp();
        qormod::District = QStringLiteral("ALDERbrook");
        qormod::CustomDefault = QStringLiteral("Intermediate");
        logo(QStringLiteral("alderbrook.pct"));
    }
};

TEST(AlderbrookPeriod, EndsWithTheTermsYear)
{
    struct Case {
        const char* term;
        const char* year;
        const char* period;
    };
    // Term 1 ends in the first year of "2025 - 2026", terms 2 and 3 in the second. A term other
    // than these three gives an empty text, not a period without a month. A year without two
    // halves is used as it is: "25" gives "Mar. 25", and an empty year leaves the blank after
    // "Nov." at the end.
    for (const Case& c : {Case{"1", "2025 - 2026", "Report period ending Nov. 2025"},
                          Case{"2", "2025 - 2026", "Report period ending Mar. 2026"},
                          Case{"3", "2025 - 2026", "Report period ending June. 2026"},
                          Case{"", "2025 - 2026", ""}, Case{"4", "2025 - 2026", ""}, Case{"x", "2025 - 2026", ""},
                          Case{"1", "", "Report period ending Nov. "}, Case{"2", "25", "Report period ending Mar. 25"}})
        EXPECT_EQ(printing::AlderbrookReportPeriod(QString::fromLatin1(c.term), QString::fromLatin1(c.year)),
                  QString::fromLatin1(c.period))
            << c.term << " " << c.year;
}

TEST_F(Alderbrook, PageOneLeavesTheReportTypeAlone)
{
    RecordingGraphics g;
    // draw returns the number of pages, so this also holds that the fixture's standard report fits
    // on one.
    EXPECT_EQ(draw(g), 1);
    // A preview or a printout never changes the class's settings.
    EXPECT_EQ(qormod::CustomDefault, QStringLiteral("Intermediate"));

    const auto pictures = g.ofKind(Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(std::tie(pictures[0].x, pictures[0].y, pictures[0].w, pictures[0].h), std::make_tuple(48.0, 42.0, 50.0, 50.0));

    // d and s are whole-number line steps for 11 and 9 point type. The five lines at the right
    // have their baselines at 48 + n * d - 2: with a d of 13 that would be 59, 72, 85, 98 and 111.
    // The two initials lines count from 713 in the same way with s.
    const qint32 d = line(QStringLiteral("Arial"), 11);
    const qint32 s = line(QStringLiteral("Arial"), 9);
    struct Drawn {
        const char* text;
        double x, y, size;
        bool bold, italic;
    };
    for (const Drawn& e : {Drawn{"BOARD OF EDUCATION", 100, 57, 10, false, false},
                           Drawn{"ALDERBROOK", 100, 75, 20, false, false},
                           Drawn{"SCHOOL DISTRICT 97", 100, 85, 10, false, false},
                           Drawn{"Structured Written Comments", 50, 120, 24, false, false},
                           Drawn{"Parents may wish to keep this form with their records.", 50, 134, 11, false, true},
                           Drawn{"Individual Education Plan (IEP)", 442, 125, 10, false, false},
                           Drawn{"Annual Education Plan (AIP)", 442, 136, 10, false, false},
                           Drawn{"Student Learning Plan", 442, 147, 10, false, false},
                           Drawn{"Lee, Ann", 402, 48.0 + d - 2, 11, true, false},
                           Drawn{"Grade 4   Year 2025 - 2026", 402, 48.0 + 2 * d - 2, 11, false, false},
                           Drawn{"Teacher(s): Ms. Rao", 402, 48.0 + 3 * d - 2, 11, false, false},
                           Drawn{"Harbourview Elementary", 402, 48.0 + 4 * d - 2, 11, false, false},
                           Drawn{"Report period ending Mar. 2026", 402, 48.0 + 5 * d - 2, 11, false, false},
                           Drawn{"______________", 50, 713.0 + s - 2, 9, false, false},
                           Drawn{"Teacher's Initials", 50, 713.0 + 2 * s - 2, 9, false, true},
                           Drawn{"A good term for Ann.", 60, -1, 11, false, false}}) {
        const Call& c = text(g, QString::fromLatin1(e.text));
        EXPECT_EQ(c.x, e.x) << e.text;
        // A y of -1 in the table leaves the height unchecked; the opening text has a test of its
        // own for that, as its height depends on the report size.
        if (e.y >= 0) {
            EXPECT_EQ(c.y, e.y) << e.text;
        }
        EXPECT_EQ(c.size, e.size) << e.text;
        EXPECT_EQ(c.bold, e.bold) << e.text;
        EXPECT_EQ(c.italic, e.italic) << e.text;
    }
    // The date line is centred in the middle column, the principal's initials end at the right.
    EXPECT_GT(text(g, QString(25, '_')).x, 48 + 170);
    // The middle column runs from 218 to 388. Only the start of the line is held between these
    // bounds, not its exact centring.
    EXPECT_LT(text(g, QString(25, '_')).x, 48 + 340);
    EXPECT_GT(text(g, QStringLiteral("Principal's Initials")).x, 48 + 340);

    // Three shadowed boxes: shadow, white face, frame.
    const auto fills = g.ofKind(Kind::FillRect);
    const auto frames = g.ofKind(Kind::Rect);
    // The counts must hold before the loop, which reads fills up to index 5 and frames up to index
    // 2.
    ASSERT_EQ(fills.size(), 6u);
    ASSERT_EQ(frames.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        // Each box fills twice, shadow first, so box k owns fills 2k and 2k + 1. For k = 1 the
        // shadow is at (425, 128) and the face at (424, 127), one point up and to the left; drawn
        // the other way round, the shadow would cover the face.
        EXPECT_EQ(std::tie(fills[2 * k].x, fills[2 * k].y, fills[2 * k].w), std::make_tuple(425.0, 117.0 + 11 * k, 10.0));
        EXPECT_EQ(std::tie(fills[2 * k + 1].x, fills[2 * k + 1].y), std::make_tuple(424.0, 116.0 + 11 * k));
        EXPECT_EQ(std::tie(frames[k].x, frames[k].y, frames[k].h), std::make_tuple(424.0, 116.0 + 11 * k, 10.0));
    }
    // The written report starts at 165 in the report font, titles bold.
    const Call& title = text(g, QStringLiteral("Reading"));
    // Topic titles stand two points to the left of the opening text, which starts at 60.
    EXPECT_EQ(title.x, 58);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.font, QStringLiteral("Times"));
    EXPECT_NE(g.findText(QStringLiteral("Work Habits of Ann")), nullptr);
    EXPECT_NE(g.findText(QStringLiteral("Reads every day. Enjoys novels.")), nullptr);
}

// The writing starts below the plan boxes and their labels at every report size: the opening
// is placed by its top edge one line above 165 where its letters clear them; where a larger
// size would reach into them, its type stands below them.
TEST_F(Alderbrook, TheWritingStartsBelowThePlanBoxesAtEverySize)
{
    // This recorder draws nothing; it only measures the descent of the labels' 10 point Arial.
    RecordingGraphics labels;
    labels.TextFont = QStringLiteral("Arial");
    labels.TextSize = 10;
    // The third box (116 + 22, 10 high, its shadow a point lower) and its label's baseline.
    const double boxesFoot = std::max(116.0 + 22 + 10 + 1, 125 + 22 + labels.TextDescent());
    for (const char* size : {"9", "11", "14", "18", "24"}) {
        SCOPED_TRACE(size);
        qormod::TempReportFontSize = QString::fromLatin1(size);
        RecordingGraphics g;
        draw(g);
        const Call& first = text(g, QStringLiteral("A good term for Ann."));
        // A separate recorder measures the report font, as the one drawn into keeps whatever font
        // the drawing set last.
        RecordingGraphics face;
        face.TextFont = QStringLiteral("Times");
        face.TextSize = QByteArray(size).toDouble();
        EXPECT_GE(ink(first).top(), boxesFoot + 0.25);
        // The top edge is at 165 less one line height, and the ascent leads from there to the
        // baseline. With a height of 13 and an ascent of 10 the baseline would be 162.
        const double given = 165 - face.TextHeight() + face.TextAscent();
        // Sizes 9, 11 and 14 keep the usual place; 18 and 24 have to move down.
        if (QByteArray(size).toInt() <= 14) {
            EXPECT_DOUBLE_EQ(first.y, given);
        } else {
            EXPECT_DOUBLE_EQ(first.y, boxesFoot + face.TextAscent());
        }
    }
}

TEST_F(Alderbrook, LongTextsRunOnOverContinuationPagesUnclipped)
{
    // Each sentence ends in a blank, so joining without a separator still keeps them apart.
    qormod::Shead = numbered(QStringLiteral("Sentence %1 of a long opening. "), 90).join(QString());
    topics({numbered(QStringLiteral("Comment %1"), 70), {QStringLiteral("[b]Works well with others.")}});
    // A topic's opening text stored as RTF prints styled, never as its source.
    qormod::Sopen(2) = QStringLiteral("{\\rtf1\\ansi Teamwork is {\\b strong}.\\par}");
    RecordingGraphics g;
    const qint32 pages = draw(g);
    EXPECT_EQ(pages, g.pages());
    // Fewer than three pages would leave the loop below with a single continuation page to check.
    ASSERT_GE(pages, 3);
    expectWholeReport(g, 90, 70);
    expectReportAbove(g, 676);
    expectContinuationsBelowTheHeader(g, pages);
    for (int p = 2; p <= pages; ++p) {
        EXPECT_EQ(text(g, QStringLiteral("Page %1: Ann Lee").arg(p)).page, p);
        const auto pictures = onPage(g, p, Kind::Picture);
        ASSERT_EQ(pictures.size(), 1u);
        // The logo of a continuation page has its own place, (58, 36), where page 1 has it at (48,
        // 42).
        EXPECT_EQ(std::tie(pictures[0].x, pictures[0].y), std::make_tuple(58.0, 36.0));
    }
    EXPECT_EQ(text(g, QStringLiteral("Structured Written Report - Term  2")).page, 2);
    // The initials lines stand on page 1 only.
    int initials = 0;
    for (const Call& c : g.ofKind(Kind::String))
        initials += c.text == QLatin1String("Teacher's Initials");
    EXPECT_EQ(initials, 1);
}

TEST_F(Alderbrook, PrintMovesEveryPositionByThePageOrigin)
{
    // Sixty comments run on to a second page, so the shift is checked on a continuation page too.
    topics({numbered(QStringLiteral("Comment %1"), 60)});
    printing::ReportOptions shifted;
    // The two shifts differ, so an exchange of x and y would show.
    shifted.originX = 18;
    shifted.originY = 12;
    RecordingGraphics a, b;
    ASSERT_EQ(draw(a), 2);
    draw(b, shifted);
    expectShifted(a, b, 18, 12);
}

TEST_F(Alderbrook, EveryRedrawIsTheSameAndTheLogoIsMissedOnce)
{
    QFile::remove(qormod::QorPath + QStringLiteral("Graphics/alderbrook.pct"));
    // Both drawings share this set through the options. The script expects a single message, so
    // the second drawing has to stay silent about the same missing logo.
    QSet<QString> told;
    printing::ReportOptions o;
    o.notices = &told;
    script.expectMsgBox(QStringLiteral("Unable to locate Alderbrook Logo"));
    RecordingGraphics first;
    draw(first, o);
    // The row height, font and size are upset between the drawings; the second can only match the
    // first if the report sets its own and relies on nothing left over.
    qormod::tbl->rowheight = 40;
    RecordingGraphics second;
    second.TextFont = QStringLiteral("Courier");
    second.TextSize = 30;
    draw(second, o);
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(second.ofKind(Kind::Picture).empty());
    // Equal lengths are needed before the loop, which uses one index for both lists.
    ASSERT_EQ(first.calls.size(), second.calls.size());
    for (size_t i = 0; i < first.calls.size(); ++i) {
        EXPECT_EQ(first.calls[i].text, second.calls[i].text);
        EXPECT_EQ(first.calls[i].y, second.calls[i].y);
        EXPECT_EQ(first.calls[i].size, second.calls[i].size);
    }
}

TEST_F(Alderbrook, PreviewAndPdf)
{
    // The chosen paper is Legal, 1008 points high, yet the preview pages must still be 612 by 792,
    // which is Letter at 72 points to the inch.
    qormod::PageSetup = qormod::New<QPageLayout>(QPageSize(QPageSize::Legal), QPageLayout::Portrait, QMarginsF());
    topics({numbered(QStringLiteral("Comment number %1 about the term."), 50), {QStringLiteral("Works well with others.")}});
    const QList<QImage> pictures = printing::DrawPreview({}, 1008, 1.0);
    ASSERT_EQ(pictures.size(), 2);
    EXPECT_EQ(pictures.first().size(), QSize(612, 792));
    // With QOR_SHOTS set to a folder, the preview pages are also saved there to be looked at; no
    // check depends on them.
    if (qEnvironmentVariableIsSet("QOR_SHOTS"))
        for (int i = 0; i < pictures.size(); ++i)
            pictures.at(i).save(qEnvironmentVariable("QOR_SHOTS") + QStringLiteral("/alderbrook_preview_%1.png").arg(i + 1));

    qormod::PageSetup = qormod::New<QPageLayout>(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    const qortest::PdfInfo info = printBatch(QStringLiteral("alderbrook.pdf"), [&](printing::PrintJob& job) {
        EXPECT_EQ(job.AddReport({}), 2);
        // The student and topics change while the job is still open. Ann's two pages must keep her
        // name and comments, and Ben's single page follows them as the third.
        student(2);
        topics({{QStringLiteral("Reads with care.")}});
        EXPECT_EQ(job.AddReport({}), 1);
    });
    ASSERT_EQ(info.pages.size(), 3);
    EXPECT_TRUE(has(info, 0, "Structured Written Comments"));
    EXPECT_TRUE(has(info, 0, "Lee, Ann"));
    EXPECT_TRUE(has(info, 0, "Comment number 1 about"));
    EXPECT_TRUE(has(info, 1, "Page 2: Ann Lee"));
    EXPECT_TRUE(has(info, 1, "Comment number 50 about"));
    EXPECT_TRUE(has(info, 2, "Cho, Ben"));
    EXPECT_TRUE(has(info, 2, "Reads with care."));
}

} // namespace
