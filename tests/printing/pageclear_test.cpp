// Every report layout looked at as whole pages: a class with long texts, on Letter and on
// Legal paper, with nothing overlapping and every mark inside the printable area.
#include "districtcards.h"
#include "pagecheck.h"
#include "printing/fenmark.h"
#include "printing/pdftools.h"
#include "printing/reportpages.h"
#include "settings/pagesetup.h"
#include "shared/qormod.h"
#include "shared/stugrades.h"
#include <QPageLayout>
#include <gtest/gtest.h>

namespace {

using qortest::RecordingGraphics;

// Inside the widest margin printers commonly leave unprinted, a quarter inch.
const qortest::PageCheck Printable{18};

struct LayoutCase {
    const char* name;
    const char* district; // empty: the generic report
    const char* type;
    QPageSize::PageSizeId paper;
};

class WholePages : public qortest::DistrictCards, public testing::WithParamInterface<LayoutCase> {
protected:
    void SetUp() override
    {
        DistrictCards::SetUp();
        const LayoutCase& c = GetParam();
        qormod::Custom = *c.district != 0;
        qormod::District = QString::fromLatin1(c.district);
        qormod::CustomDefault = QString::fromLatin1(c.type);
        qormod::PageSetup = qormod::New<QPageLayout>(QPageSize(c.paper), QPageLayout::Portrait, QMarginsF());
        qormod::FenmarkLogo = QStringLiteral("FenmarkSD3a.pct");
        for (const char* name : {"Wht.pct", "alderbrook.pct", "tvj.pct", "FenmarkSD3a.pct"})
            logo(QString::fromLatin1(name));
        for (int wf = 1; wf <= 6; ++wf) {
            qormod::NameFont(wf) = QStringLiteral("Times");
            qormod::NameSize(wf) = 14;
            qormod::RptFont(wf) = QStringLiteral("Times");
            qormod::RptSize(wf) = 11;
            qormod::HdrFontFirst(wf) = QStringLiteral("Arial");
            qormod::HdrSizeFirst(wf) = 16;
            qormod::HdrFont(wf) = QStringLiteral("Arial");
            qormod::HdrSize(wf) = 12;
            qormod::BdrStyle(wf) = QStringLiteral("Box");
            qormod::BdrLine(wf) = QStringLiteral("1");
        }
        qormod::HeaderText = QStringLiteral("Harbourview Elementary\r2025 - 2026\rReport on Learning");
        const QStringList subjects = {"Language Arts", "Mathematics", "Social Studies", "Science", "Physical Education",
                                      "Fine Arts",     "Music",       "Core French"};
        for (int i = 0; i < subjects.size(); ++i)
            qormod::CustomSubject(i + 1) = subjects.at(i);
        Stugrades ann;
        ann.GradesID = QStringLiteral("12345678");
        ann.T1Grade(1) = QStringLiteral("B");
        ann.T1Effort(1) = QStringLiteral("G");
        ann.FinalGrade(1) = QStringLiteral("A");
        qormod::RecordDB.append(ann);
        // Descenders in the row above the grades.
        qormod::CustomTeacher = QStringLiteral("Mrs. Pugh-Gray");
        longTexts();
    }

    // A long opening, many topics each with its own opening and closing, and a long closing.
    static void longTexts()
    {
        QString opening;
        for (int i = 1; i <= OpeningSentences; ++i)
            opening += QStringLiteral("Sentence %1 of a long opening about the term. ").arg(i);
        qormod::Shead = opening;
        QList<QStringList> all;
        for (int t = 1; t <= 8; ++t)
            all.append(numbered(QStringLiteral("Comment %1 of topic %2 says how the work went this term.").arg(QStringLiteral("%1")).arg(t), 5));
        topics(all);
        for (int t = 1; t <= 8; ++t) {
            qormod::Sopen(t) = QStringLiteral("The opening text of topic %1 runs on for a while so it wraps.").arg(t);
            qormod::Sclose(t) = QStringLiteral("The closing text of topic %1.").arg(t);
        }
        QString closing;
        for (int i = 1; i <= 60; ++i)
            closing += QStringLiteral("Closing sentence %1 of the report. ").arg(i);
        qormod::Sfoot = closing;
    }

    // The texts as the editors store them: RTF with a bold word, and no blank lines added.
    static void styledWithoutBlanks()
    {
        qormod::TempReportBlanks = true;
        qormod::Shead = QStringLiteral("{\\rtf1\\ansi {\\b strong} start. ") + qormod::Shead + QStringLiteral("\\par}");
        for (int t = 1; t <= 8; ++t)
            qormod::Sclose(t) = QStringLiteral("{\\rtf1\\ansi The closing text of topic %1.\\par}").arg(t);
        qormod::Sfoot = QStringLiteral("{\\rtf1\\ansi ") + qormod::Sfoot + QStringLiteral("\\par}");
    }

    // The page the written report starts on.
    static int firstWritingPage() { return QString::fromLatin1(GetParam().name).startsWith(QLatin1String("WesthavenIntermediate")) ? 2 : 1; }

    static constexpr int OpeningSentences = 60;

    static printing::ReportOptions options()
    {
        printing::ReportOptions o;
        printing::AttendanceFigures f{};
        f.absent[10] = 1.5;
        o.attendance = f;
        return o;
    }

    // The Fenmark card is laid out for Legal paper only; on Letter the teacher is told its
    // lower part is cut off.
    bool cutOnLetter() const
    {
        return QString::fromLatin1(GetParam().district) == QLatin1String("Fenmark") && GetParam().paper == QPageSize::Letter;
    }
};

TEST_P(WholePages, NothingOverlapsAndEveryMarkIsInsideThePrintableArea)
{
    const QSizeF paper = QPageSize(GetParam().paper).size(QPageSize::Point);
    if (cutOnLetter())
        script.expectMsgBox(printing::FenmarkLegalWarning());
    const int height = qRound(cutOnLetter() ? 1008 : paper.height());
    {
        SCOPED_TRACE("plain texts with blank lines");
        RecordingGraphics g(qRound(paper.width()), height);
        ASSERT_GE(draw(g, options()), 2);
        qortest::ExpectPagesClear(g, Printable);
        // A long opening starts right below the heading and goes on over the page break.
        EXPECT_EQ(text(g, QStringLiteral("Sentence 1 of"), true).page, firstWritingPage());
    }
    styledWithoutBlanks();
    if (cutOnLetter())
        script.expectMsgBox(printing::FenmarkLegalWarning());
    {
        SCOPED_TRACE("RTF texts without blank lines");
        RecordingGraphics g(qRound(paper.width()), height);
        ASSERT_GE(draw(g, options()), 2);
        qortest::ExpectPagesClear(g, Printable);
        expectWholeReport(g, OpeningSentences, 0);
        EXPECT_EQ(text(g, QStringLiteral("strong")).page, firstWritingPage());
        // The long closing starts right below the last topic, unless that filled its page.
        const RecordingGraphics::Call& closing = text(g, QStringLiteral("Closing sentence 1 of"), true);
        const RecordingGraphics::Call& last = text(g, QStringLiteral("The closing text of topic 8."));
        double lowest = 0;
        for (const RecordingGraphics::Call& c : g.ofKind(RecordingGraphics::Kind::String))
            if (c.font == QLatin1String("Times"))
                lowest = std::max(lowest, c.y);
        if (closing.page != last.page) {
            EXPECT_GT(last.y, lowest - 2 * heightOf(QStringLiteral("A"), QStringLiteral("Times"), 11, 100));
        }
    }

    // The printed pages too, as a printer gets them.
    if (cutOnLetter())
        script.expectMsgBox(printing::FenmarkLegalWarning());
    const QString file = QStringLiteral("%1.pdf").arg(QString::fromLatin1(GetParam().name));
    printBatch(file, [](printing::PrintJob& job) { EXPECT_GE(job.AddReport(options()), 2); });
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, WholePages,
    testing::Values(LayoutCase{"GenericLetter", "", "Intermediate", QPageSize::Letter},
                    LayoutCase{"GenericLegal", "", "Intermediate", QPageSize::Legal},
                    LayoutCase{"WesthavenIntermediateLetter", "Westhaven", "Intermediate", QPageSize::Letter},
                    LayoutCase{"WesthavenIntermediateLegal", "Westhaven", "Intermediate", QPageSize::Legal},
                    LayoutCase{"WesthavenPrimaryLetter", "Westhaven", "Primary", QPageSize::Letter},
                    LayoutCase{"WesthavenPrimaryLegal", "Westhaven", "Primary", QPageSize::Legal},
                    LayoutCase{"AlderbrookLetter", "Alderbrook", "Primary", QPageSize::Letter},
                    LayoutCase{"AlderbrookLegal", "Alderbrook", "Primary", QPageSize::Legal},
                    LayoutCase{"TvjIntermediateLetter", "TVJ", "Intermediate", QPageSize::Letter},
                    LayoutCase{"TvjIntermediateLegal", "TVJ", "Intermediate", QPageSize::Legal},
                    LayoutCase{"TvjPrimaryLetter", "TVJ", "Primary", QPageSize::Letter},
                    LayoutCase{"TvjPrimaryLegal", "TVJ", "Primary", QPageSize::Legal},
                    LayoutCase{"FenmarkGradedLegal", "Fenmark", "Intermediate", QPageSize::Legal},
                    LayoutCase{"FenmarkGradedLetter", "Fenmark", "Intermediate", QPageSize::Letter},
                    LayoutCase{"FenmarkScaleLegal", "Fenmark", "Primary", QPageSize::Legal},
                    LayoutCase{"FenmarkScaleLetter", "Fenmark", "Primary", QPageSize::Letter}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

} // namespace
