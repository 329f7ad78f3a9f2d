// Every report layout looked at as whole pages: a class with long texts, on Letter and on
// Legal paper, with nothing overlapping, every mark inside the printable area, every name
// whole and readable, and no last page left with a line or two or only the card's closing.
#include "districtcards.h"
#include "pagecheck.h"
#include "printing/districtflow.h"
#include "printing/fenmark.h"
#include "printing/pdftools.h"
#include "printing/reportpages.h"
#include "settings/pagesetup.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "shared/stugrades.h"
#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <map>
#include <vector>
#include <gtest/gtest.h>

namespace {

using qortest::RecordingGraphics;

// Inside the widest margin printers commonly leave unprinted, a quarter inch.
const qortest::PageCheck Printable{18};

struct CardLayout {
    const char* name;
    const char* district; // empty: the generic report
    const char* type;
    const char* missingLogo; // what the teacher is told without the district's logo
};

const CardLayout Layouts[] = {
    {"Generic", "", "Intermediate", ""},
    {"WesthavenIntermediate", "Westhaven", "Intermediate", "Unable to locate Westhaven Logo"},
    {"WesthavenPrimary", "Westhaven", "Primary", "Unable to locate Westhaven Logo"},
    {"Alderbrook", "Alderbrook", "Primary", "Unable to locate Alderbrook Logo"},
    {"TvjIntermediate", "TVJ", "Intermediate", "Unable to locate T.V.J. Logo"},
    {"TvjPrimary", "TVJ", "Primary", "Unable to locate T.V.J. Logo"},
    {"FenmarkGraded", "Fenmark", "Intermediate", "Unable to locate Fenmark Logo"},
    {"FenmarkScale", "Fenmark", "Primary", "Unable to locate Fenmark Logo"},
};

// The smallest, the usual and the largest sizes the report font and format windows offer,
// and those between where a layout's fixed places give out.
const int Sizes[] = {9, 11, 14, 18, 24};
// Every size the report font window offers: long names are looked at in each, as the sizes
// the continuation headers' names are set in follow the report font.
const int EverySize[] = {9, 10, 11, 12, 14, 16, 18, 24};
// The size the district cards print the student's name in, whatever the format says.
constexpr int DistrictNameSize = 16;

// The smallest type a parent reads a name in.
constexpr double ReadableNameSize = 9;

struct CardLogo {
    const char* name;
    int width = 0; // 0: no logo
    int height = 0;
    const char* placement = ""; // the generic card's placement
};

const CardLogo DistrictLogos[] = {{"NoLogo"}, {"Logo", 200, 120}, {"WideLogo", 1600, 80}, {"TallLogo", 80, 1600}};

std::vector<CardLogo> GenericLogos()
{
    std::vector<CardLogo> out{{"NoLogo"}};
    for (const char* placement : {"Left", "Right", "Centre"})
        for (const CardLogo& l : {CardLogo{"Logo", 200, 120}, CardLogo{"WideLogo", 1600, 80}, CardLogo{"TallLogo", 80, 1600}})
            out.push_back({l.name, l.width, l.height, placement});
    return out;
}

struct CardCase {
    CardLayout layout;
    QPageSize::PageSizeId paper;
    int reportSize;
    int nameSize;
    const qortest::NameSet* names;
    CardLogo logo;

    bool generic() const { return *layout.district == 0; }
    bool shortNames() const { return names == &qortest::NameSets().front(); }
    // Long names are looked at in every size.
    bool longNames() const { return QLatin1String(names->name) == QLatin1String("LongNames"); }
    // The printed PDF, as a printer gets it, for the largest text with long names and a wide
    // logo: the drawing itself is checked on every case.
    bool printed() const
    {
        return reportSize == 24 && !shortNames() && QLatin1String(logo.name) == QLatin1String("WideLogo")
               && (!generic() || (nameSize == 24 && QLatin1String(logo.placement) == QLatin1String("Centre")));
    }
    std::string name() const
    {
        std::string n = std::string(layout.name) + (paper == QPageSize::Letter ? "Letter" : "Legal") + "Text"
                        + std::to_string(reportSize);
        if (generic())
            n += "Name" + std::to_string(nameSize);
        return n + names->name + logo.name + logo.placement;
    }
};

// A failing case is named, not dumped as bytes.
void PrintTo(const CardCase& c, std::ostream* out) { *out << c.name(); }

// Every layout on Letter and Legal, with each logo, each set of names at the sizes above and
// long ones at every size.
// The generic card's name size crosses its text size without a logo; with a logo both sizes
// go together, since the logo moves name and text alike.
std::vector<CardCase> CardCases()
{
    std::vector<CardCase> out;
    for (const CardLayout& layout : Layouts) {
        const bool generic = *layout.district == 0;
        const std::vector<CardLogo> logos =
            generic ? GenericLogos() : std::vector<CardLogo>(std::begin(DistrictLogos), std::end(DistrictLogos));
        for (QPageSize::PageSizeId paper : {QPageSize::Letter, QPageSize::Legal})
            for (int text : EverySize)
                for (const qortest::NameSet& names : qortest::NameSets())
                    for (const CardLogo& logo : logos) {
                        const CardCase c{layout, paper, text, DistrictNameSize, &names, logo};
                        if (!c.longNames() && std::find(std::begin(Sizes), std::end(Sizes), text) == std::end(Sizes))
                            continue;
                        if (!generic)
                            out.push_back(c);
                        else if (logo.width > 0)
                            out.push_back({layout, paper, text, text, &names, logo});
                        else
                            for (int name : Sizes)
                                out.push_back({layout, paper, text, name, &names, logo});
                    }
    }
    return out;
}

// A picture of the given size, as a PNG file's bytes.
QByteArray Png(int width, int height)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    picture.save(&buffer, "PNG");
    return png;
}

class WholePages : public qortest::DistrictCards, public testing::WithParamInterface<CardCase> {
protected:
    void SetUp() override
    {
        DistrictCards::SetUp();
        const CardCase& c = GetParam();
        qormod::Custom = !c.generic();
        qormod::District = QString::fromLatin1(c.layout.district);
        qormod::CustomDefault = QString::fromLatin1(c.layout.type);
        qormod::PageSetup = qormod::New<QPageLayout>(QPageSize(c.paper), QPageLayout::Portrait, QMarginsF());
        qormod::FenmarkLogo = QStringLiteral("FenmarkSD3a.pct");
        if (c.logo.width > 0)
            for (const char* name : {"Wht.pct", "alderbrook.pct", "tvj.pct", "FenmarkSD3a.pct", "school.png"})
                sandbox.write(QStringLiteral("Graphics/") + QLatin1String(name), Png(c.logo.width, c.logo.height));
        qormod::QorProfile = qormod::New<profile>();
        qormod::QorProfile->GraphicPath = sandbox.programPath() + QStringLiteral("/Graphics/school.png");
        qormod::QorProfile->GraphicJust = QString::fromLatin1(c.logo.placement);
        // The tallest height the graphic settings offer.
        qormod::QorProfile->GraphicHeight = 5;
        qormod::TempReportFontSize = QString::number(c.reportSize);
        for (int wf = 1; wf <= 6; ++wf) {
            qormod::NameFont(wf) = QStringLiteral("Times");
            qormod::NameSize(wf) = c.nameSize;
            qormod::RptFont(wf) = QStringLiteral("Times");
            qormod::RptSize(wf) = c.reportSize;
            qormod::HdrFontFirst(wf) = QStringLiteral("Arial");
            qormod::HdrSizeFirst(wf) = 16;
            qormod::HdrFont(wf) = QStringLiteral("Arial");
            qormod::HdrSize(wf) = 12;
            qormod::BdrStyle(wf) = QStringLiteral("Box");
            qormod::BdrLine(wf) = QStringLiteral("1");
        }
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
        // Accents above and descenders below, names wider than the cells and lines they go in,
        // particles that belong with what follows them, tall accented capitals.
        const qortest::NameSet& n = *c.names;
        qormod::CustomTeacher = n.teacher;
        qormod::CustomPrincipal = n.principal;
        qormod::CustomSchool = n.school;
        qormod::Student = n.student();
        qormod::StudentCommon = qormod::StudentUsed(1) = n.common;
        qormod::StudentFirstname(1) = n.first;
        qormod::StudentSurname(1) = n.surname;
        qormod::HeaderText = qormod::CustomSchool + QStringLiteral("\r2025 - 2026\rReport on Learning");
        longTexts();
    }

    // A long opening, many topics each with its own closing, every other one with its own
    // opening (the comments of the others follow their title), and a long closing that ends
    // in more blank lines than a page holds.
    static void longTexts()
    {
        QString opening;
        for (int i = 1; i <= OpeningSentences; ++i)
            opening += QStringLiteral("Sentence %1 of a long opening about the term. ").arg(i);
        qormod::Shead = opening;
        QList<QStringList> all;
        for (int t = 1; t <= 8; ++t)
            all.append(numbered(QStringLiteral("Comment %1 of topic %2 says how the work went this term, and what "
                                               "the next one asks of the student.")
                                    .arg(QStringLiteral("%1"))
                                    .arg(t),
                                5));
        topics(all);
        for (int t = 1; t <= 8; ++t) {
            if (t % 2 == 1)
                qormod::Sopen(t) =
                    QStringLiteral("The opening text of topic %1 runs on for a while so it wraps.").arg(t);
            qormod::Sclose(t) = QStringLiteral("The closing text of topic %1.").arg(t);
        }
        QString closing;
        for (int i = 1; i <= 60; ++i)
            closing += QStringLiteral("Closing sentence %1 of the report. ").arg(i);
        qormod::Sfoot = closing + QString(80, QLatin1Char('\n'));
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

    // A topic's title never ends a page with its text on the next: the lowest line of the
    // report font on every page is something other than a title.
    static void expectTitlesKeptWithTheirText(const RecordingGraphics& g)
    {
        const QStringList titles = {QStringLiteral("Reading"), QStringLiteral("Work Habits of ") + qormod::StudentCommon};
        std::map<int, const RecordingGraphics::Call*> lowest;
        for (const RecordingGraphics::Call& c : g.calls)
            if (c.kind == RecordingGraphics::Kind::String && c.font == QLatin1String("Times") && !c.text.trimmed().isEmpty()) {
                const RecordingGraphics::Call*& l = lowest[c.page];
                if (!l || c.y >= l->y)
                    l = &c;
            }
        for (const auto& [page, c] : lowest)
            EXPECT_FALSE(titles.contains(c->text.trimmed())) << "page " << page << " ends with " << c->text.toStdString();
    }

    // On the Westhaven and Fenmark cards the teacher's and the principal's lines stand on the
    // lines of the grade and the year beside them, however they move.
    static void expectStaffInLine(const RecordingGraphics& g)
    {
        const QString district = QString::fromLatin1(GetParam().layout.district);
        if (district != QLatin1String("Westhaven") && district != QLatin1String("Fenmark"))
            return;
        const auto first = [&](const QRegularExpression& start) -> const RecordingGraphics::Call* {
            for (const RecordingGraphics::Call& c : g.calls)
                if (c.kind == RecordingGraphics::Kind::String && c.text.contains(start))
                    return &c;
            return nullptr;
        };
        const auto teacher = first(QRegularExpression(QStringLiteral("^Teacher\\(s\\): ")));
        const auto grade = first(QRegularExpression(QStringLiteral("^Grade ")));
        const auto principal = first(QRegularExpression(QStringLiteral("^Principal: ")));
        const auto year = first(QRegularExpression(QStringLiteral("^(School )?Year: ")));
        ASSERT_TRUE(teacher && grade && principal && year);
        EXPECT_EQ(teacher->y, grade->y) << teacher->text.toStdString();
        EXPECT_EQ(principal->y, year->y) << principal->text.toStdString();
        EXPECT_EQ(teacher->size, principal->size) << teacher->text.toStdString();
    }

    // On the TVJ cards the teacher's name, on the student's row, is set no larger than the student's.
    static void expectTeacherNoLargerThanTheChild(const RecordingGraphics& g)
    {
        if (QLatin1String(GetParam().layout.district) != QLatin1String("TVJ"))
            return;
        const RecordingGraphics::Call* student = g.findText(qormod::Student.toUpper().split(QLatin1Char(' ')).first(), true);
        const RecordingGraphics::Call* teacher = g.findText(QStringLiteral("TEACHER: "), true);
        ASSERT_TRUE(student && teacher);
        EXPECT_LE(teacher->size, student->size) << student->text.toStdString();
    }

    // The page check of a card: every mark inside the printable area, and each page after the
    // one the writing starts on holding more than its continuation header.
    static qortest::PageCheck pageCheck()
    {
        qortest::PageCheck check = Printable;
        const qint32 i = qormod::WhichStudent;
        check.names = {qormod::Student, qormod::StudentSurname(i) + QStringLiteral(", ") + qormod::StudentFirstname(i),
                       qormod::CustomTeacher, qormod::CustomPrincipal};
        check.nameSize = ReadableNameSize;
        std::map<int, QSet<QPair<int, QString>>> headers;
        auto header = [headers](const RecordingGraphics::Call& c) mutable {
            if (c.page <= firstWritingPage())
                return false;
            auto found = headers.find(c.page);
            if (found == headers.end())
                found = headers.emplace(c.page, continuationHeader(c.page)).first;
            return found->second.contains({int(c.kind), c.text});
        };
        check.header = header;
        // The writing is set in the report font, as are the generic card's continuation headers.
        check.writing = [header](const RecordingGraphics::Call& c) mutable {
            return c.font == QLatin1String("Times") && !header(c);
        };
        return check;
    }

    // What the continuation header of page draws.
    static std::vector<RecordingGraphics::Call> continuationHeaderCalls(int page)
    {
        // Told once already, while the card was drawn.
        QSet<QString> told{QString::fromLatin1(GetParam().layout.missingLogo)};
        const printing::NoticeScope quiet(&told);
        const QSizeF size = QPageSize(GetParam().paper).size(QPageSize::Point);
        RecordingGraphics header(qRound(size.width()), qRound(size.height()));
        printing::NewPage(header, page, 0, 0, 1);
        return header.calls;
    }

    // What the continuation header of page draws, by kind and text.
    static QSet<QPair<int, QString>> continuationHeader(int page)
    {
        QSet<QPair<int, QString>> drawn;
        for (const RecordingGraphics::Call& c : continuationHeaderCalls(page))
            drawn.insert({int(c.kind), c.text});
        return drawn;
    }

    // The page the written report starts on.
    static int firstWritingPage() { return QLatin1String(GetParam().layout.name) == QLatin1String("WesthavenIntermediate") ? 2 : 1; }

    static constexpr int OpeningSentences = 60;

    static printing::ReportOptions options()
    {
        printing::ReportOptions o;
        printing::AttendanceFigures f{};
        f.absent[10] = 1.5;
        o.attendance = f;
        o.logo = GetParam().logo.width > 0;
        return o;
    }

    // The Fenmark card is laid out for Legal paper only; on Letter the teacher is told its
    // lower part is cut off.
    static bool cutOnLetter()
    {
        return QLatin1String(GetParam().layout.district) == QLatin1String("Fenmark") && GetParam().paper == QPageSize::Letter;
    }

    // What the teacher is told while one card is drawn, each once.
    void expectNotices()
    {
        if (cutOnLetter())
            script.expectMsgBox(printing::FenmarkLegalWarning());
        if (GetParam().logo.width == 0 && !GetParam().generic())
            script.expectMsgBox(QString::fromLatin1(GetParam().layout.missingLogo));
    }

    // Draws the card on a recording of the paper (the Fenmark form's Legal length on Letter).
    // With breakTopic, the topic of that name starts a page.
    qint32 drawCard(RecordingGraphics& g, const QString& breakTopic = QString())
    {
        expectNotices();
        QSet<QString> told;
        printing::ReportOptions o = options();
        o.notices = &told;
        o.breakTopic = breakTopic;
        return draw(g, o);
    }

    RecordingGraphics paper() const
    {
        const QSizeF size = QPageSize(GetParam().paper).size(QPageSize::Point);
        return RecordingGraphics(qRound(size.width()), qRound(cutOnLetter() ? 1008 : size.height()));
    }
};

TEST_P(WholePages, NothingOverlapsAndEveryMarkIsInsideThePrintableArea)
{
    const double lineHeight = heightOf(QStringLiteral("A"), QStringLiteral("Times"), GetParam().reportSize, 100);
    {
        SCOPED_TRACE("plain texts with blank lines");
        RecordingGraphics g = paper();
        ASSERT_GE(drawCard(g), 2);
        qortest::ExpectPagesClear(g, pageCheck());
        expectTitlesKeptWithTheirText(g);
        expectStaffInLine(g);
        expectTeacherNoLargerThanTheChild(g);
        // A long opening starts right below the heading and goes on over the page break.
        EXPECT_EQ(text(g, QStringLiteral("Sentence 1 of"), true).page, firstWritingPage());
    }
    styledWithoutBlanks();
    {
        SCOPED_TRACE("RTF texts without blank lines");
        RecordingGraphics g = paper();
        ASSERT_GE(drawCard(g), 2);
        qortest::ExpectPagesClear(g, pageCheck());
        expectTitlesKeptWithTheirText(g);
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
            EXPECT_GT(last.y, lowest - 2 * lineHeight);
        }
    }
    if (!GetParam().printed())
        return;
    expectNotices();
    QSet<QString> told;
    const QString file = QString::fromStdString(GetParam().name()) + QStringLiteral(".pdf");
    printBatch(file, [&](printing::PrintJob& job) {
        printing::ReportOptions o = options();
        o.notices = &told;
        EXPECT_GE(job.AddReport(o), 2);
    });
}

INSTANTIATE_TEST_SUITE_P(EveryCard, WholePages, testing::ValuesIn(CardCases()),
                         [](const testing::TestParamInfo<CardCase>& info) { return info.param.name(); });

class HeaderForm : public WholePages {
protected:
    // What the continuation header of page draws, each text in its font and size, on as many
    // lines, at its height.
    static QStringList form(int page)
    {
        QStringList drawn;
        RecordingGraphics measure;
        for (const RecordingGraphics::Call& c : continuationHeaderCalls(page)) {
            measure.TextFont = c.font;
            measure.TextSize = c.size;
            measure.Bold = c.bold;
            const qsizetype lines = c.kind == RecordingGraphics::Kind::String ? measure.WrapLines(c.text, c.w).size() : 0;
            drawn << QStringLiteral("%1 %2 %3 %4 %5 lines at %6").arg(int(c.kind)).arg(c.font).arg(c.size).arg(c.bold).arg(lines).arg(c.y);
        }
        return drawn;
    }
};

// A card's continuation header looks the same on every page, whatever number the page has:
// each of its texts in one font and size, on as many lines, at one height.
TEST_P(HeaderForm, IsTheSameOnEveryPage)
{
    const QStringList second = form(2);
    for (int page : {9, 10, 38, 99})
        EXPECT_EQ(form(page), second) << "page " << page;
}

class HeaderFormByName : public HeaderForm {};

// So it does whatever the name's length: a name whose line page 10's wider number sets
// smaller, or on more lines, is set so on page 2 too.
TEST_P(HeaderFormByName, IsTheSameOnEveryPageWhateverTheNamesLength)
{
    const QString longest = QString::fromUtf8("Zoë Wilhelmina Ångström-Wawrzyniak McPryce Illingworth-Lillie "
                                              "Quigley-Pyatte-Guðmundsdóttir de la Villanueva-Okonkwo");
    for (qsizetype letters = 10; letters <= longest.size(); ++letters) {
        qormod::Student = longest.left(letters).trimmed();
        const QStringList second = form(2);
        for (int page : {9, 10, 99})
            EXPECT_EQ(form(page), second) << "page " << page << " for " << qormod::Student.toStdString();
    }
}

std::vector<CardCase> HeaderCases()
{
    std::vector<CardCase> out;
    for (const CardLayout& layout : Layouts)
        for (const qortest::NameSet& names : qortest::NameSets())
            for (int text : {11, 24})
                out.push_back({layout, QPageSize::Letter, text, text, &names, DistrictLogos[1]});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryCard, HeaderForm, testing::ValuesIn(HeaderCases()),
                         [](const testing::TestParamInfo<CardCase>& info) { return info.param.name(); });

class FullPages : public WholePages {
protected:
    // The lowest a line of writing may reach on every page of the card.
    static double writingBottom()
    {
        const CardCase& c = GetParam();
        const QString district = QString::fromLatin1(c.layout.district);
        if (district == QLatin1String("TVJ"))
            return QPageSize(c.paper).size(QPageSize::Point).height() - 50;
        if (district == QLatin1String("Fenmark"))
            return QLatin1String(c.layout.type) == QLatin1String("Intermediate") ? 676 : 750;
        return c.generic() ? 750 : 676;
    }

    // One topic of these comments, without opening or closing texts, and enough closing lines
    // that the last page never asks the one before for lines.
    static void topicAndClosing(const QStringList& comments)
    {
        topics({comments});
        qormod::Sopen(1).clear();
        qormod::Sclose(1).clear();
        qormod::Sfoot = numbered(QStringLiteral("Closing line %1"), 6).join(QLatin1Char('\n'));
    }

    static void openWith(int lines)
    {
        qormod::Shead = numbered(QStringLiteral("Line %1 of the opening"), lines).join(QLatin1Char('\n'));
    }

    // How many lines of a long opening the pages up to page hold.
    int openingLinesUpTo(int page)
    {
        openWith(400);
        RecordingGraphics g = paper();
        drawCard(g);
        int lines = 0;
        for (const RecordingGraphics::Call& c : g.ofKind(RecordingGraphics::Kind::String))
            lines += c.page <= page && c.text.startsWith(QLatin1String("Line "));
        return lines;
    }
};

// A page holds every line of writing that fits above the layout's bottom: a long opening that
// goes on over the page breaks line by line ends each page but the last within a line of the
// bottom, no line's foot below it, and the card takes no more pages than that fit requires.
TEST_P(FullPages, HoldEveryLineThatFits)
{
    // Three pages or more at every size.
    QString opening;
    for (int i = 1; i <= 4800 / GetParam().reportSize; ++i)
        opening += QStringLiteral("Sentence %1 of a long opening about the term. ").arg(i);
    qormod::Shead = opening;
    topics({});
    qormod::Sfoot.clear();
    RecordingGraphics g = paper();
    const qint32 pages = drawCard(g);
    const qortest::PageCheck check = pageCheck();
    qortest::ExpectPagesClear(g, check);

    RecordingGraphics type;
    type.TextFont = QStringLiteral("Times");
    type.TextSize = GetParam().reportSize;
    const double lh = type.TextHeight();
    const double bottom = writingBottom();
    // The feet of the opening's lines, by page.
    std::map<int, std::vector<double>> feet;
    for (const RecordingGraphics::Call& c : g.ofKind(RecordingGraphics::Kind::String))
        if (check.writing(c) && c.size == GetParam().reportSize && !c.bold && !c.text.trimmed().isEmpty())
            feet[c.page].push_back(c.y + type.TextDescent());
    ASSERT_GE(feet.size(), 3u);
    const int first = feet.begin()->first;
    const int last = feet.rbegin()->first;
    EXPECT_EQ(first, firstWritingPage());
    EXPECT_EQ(last, pages);
    for (const auto& [page, onPage] : feet) {
        const double lowest = *std::max_element(onPage.begin(), onPage.end());
        EXPECT_LE(lowest, bottom + 0.001) << "page " << page;
        // A page before the last ends where one more line would pass the bottom; the one
        // before the last may give the last its fewest lines.
        const bool giving = page == last - 1 && feet[last].size() == size_t(printing::LastPageLines);
        if (page < last && !giving) {
            EXPECT_GT(lowest + lh, bottom)
                << "page " << page << " ends " << bottom - lowest << " points above the bottom";
        }
    }
    // The fewest pages: as many lines on each as fit below its first.
    const auto fitting = [&](int page) { return int((bottom - feet[page].front()) / lh) + 1; };
    size_t lines = 0;
    for (const auto& [page, onPage] : feet)
        lines += onPage.size();
    const int onFirst = fitting(first);
    const int onNext = fitting(first + 1);
    const int needed = first + int(lines <= size_t(onFirst) ? 0 : (lines - onFirst + onNext - 1) / onNext);
    EXPECT_EQ(pages, needed) << lines << " lines, " << onFirst << " on the first page, " << onNext << " on the others";
}

// A topic's title goes to the next page only when its first comment would not fit under it:
// however far a long opening runs down the page after the first with writing, the title and
// its comment follow it there while the comment's foot stays above the bottom, at the
// distance they keep below a shorter opening.
TEST_P(FullPages, ATitleMovesOnlyWhenItsCommentWouldNotFitUnderIt)
{
    topicAndClosing({QStringLiteral("Reads every day.")});
    RecordingGraphics type;
    type.TextFont = QStringLiteral("Times");
    type.TextSize = GetParam().reportSize;
    const int second = firstWritingPage() + 1;
    // How many lines of a long opening the first two pages with writing hold.
    const int onTwoPages = openingLinesUpTo(second);
    ASSERT_GT(onTwoPages, 20);
    double below = 0; // how far the comment's baseline stands below the opening's last
    int moved = 0;
    for (int lines = onTwoPages - 6; lines <= onTwoPages; ++lines) {
        openWith(lines);
        RecordingGraphics g = paper();
        drawCard(g);
        const RecordingGraphics::Call& last = text(g, QStringLiteral("Line %1 of the opening").arg(lines));
        const RecordingGraphics::Call& comment = text(g, QStringLiteral("Reads every day."));
        ASSERT_EQ(last.page, second) << lines;
        if (comment.page == last.page) {
            if (below == 0)
                below = comment.y - last.y;
            continue;
        }
        ++moved;
        ASSERT_GT(below, 0) << "the title left the page below " << lines << " lines";
        // A point for a title band's top, which stands on a whole point.
        EXPECT_GT(last.y + below + type.TextDescent(), writingBottom() - 1)
            << lines << " lines: the title and its comment would have fitted on page " << second;
    }
    EXPECT_GT(moved, 0);
}

// A topic split over the page break onto the card's last page moves whole to it where that
// costs no page: wherever a long opening ends on the page before, the topic's comments stand
// on one page unless the card drawn with a page break before the topic takes more pages.
TEST_P(FullPages, ATopicMovesWholeToTheLastPageWhereThatCostsNoPage)
{
    const QStringList comments = {QStringLiteral("Reads every day."), QStringLiteral("Chooses books well."),
                                  QStringLiteral("Talks about what she reads.")};
    topicAndClosing(comments);
    const int onTwoPages = openingLinesUpTo(firstWritingPage() + 1);
    ASSERT_GT(onTwoPages, 20);
    int moved = 0;
    for (int lines = onTwoPages - 8; lines <= onTwoPages; ++lines) {
        SCOPED_TRACE(lines);
        openWith(lines);
        RecordingGraphics g = paper();
        const qint32 pages = drawCard(g);
        const int first = text(g, comments.first()).page;
        const int last = text(g, comments.last()).page;
        if (first == last) {
            moved += first > text(g, QStringLiteral("Line %1 of the opening").arg(lines)).page;
            continue;
        }
        RecordingGraphics broken = paper();
        EXPECT_GT(drawCard(broken, QStringLiteral("Reading")), pages)
            << "the topic is split over pages " << first << " and " << last << " though moving it costs no page";
    }
    EXPECT_GT(moved, 0);
}

std::vector<CardCase> FullPageCases()
{
    const auto& names = qortest::NameSets();
    const CardLogo& logo = DistrictLogos[1];
    return {
        {Layouts[7], QPageSize::Legal, 24, DistrictNameSize, &names[1], logo},  // Fenmark scale
        {Layouts[6], QPageSize::Legal, 24, DistrictNameSize, &names[1], logo},  // Fenmark graded
        {Layouts[0], QPageSize::Letter, 11, 11, &names[0], DistrictLogos[0]},   // generic
        {Layouts[1], QPageSize::Letter, 9, DistrictNameSize, &names[1], logo},  // Westhaven Intermediate
        {Layouts[3], QPageSize::Letter, 18, DistrictNameSize, &names[3], logo}, // Alderbrook
        {Layouts[4], QPageSize::Letter, 14, DistrictNameSize, &names[2], logo}, // TVJ Intermediate
    };
}

INSTANTIATE_TEST_SUITE_P(LongOpening, FullPages, testing::ValuesIn(FullPageCases()),
                         [](const testing::TestParamInfo<CardCase>& info) { return info.param.name(); });

// The names are the test's own: one case per layout and size.
std::vector<CardCase> HeaderNameCases()
{
    std::vector<CardCase> out;
    for (const CardCase& c : HeaderCases())
        if (c.shortNames())
            out.push_back(c);
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryCard, HeaderFormByName, testing::ValuesIn(HeaderNameCases()),
                         [](const testing::TestParamInfo<CardCase>& info) { return info.param.name(); });

} // namespace
