#include "printing/tvj.h"
#include "districtcards.h"
#include "printing/formateditor.h"
#include <QPageLayout>
#include <tuple>

namespace {

using qortest::RecordingGraphics;

const QStringList TvjCardSubjects = {"English", "Mathematics", "Social Studies", "Science", "Physical Education", "French",
                                     "Bible",   "Fine Arts",   "Music",          "Drama",   "Computers",          "Library",
                                     "Band",    "Health"};

class TVJ : public qortest::DistrictCards {
protected:
    void SetUp() override
    {
        DistrictCards::SetUp();
        qormod::District = QStringLiteral("TVJ");
        qormod::CustomDefault = QStringLiteral("Intermediate");
        logo(QStringLiteral("tvj.pct"));
        for (int i = 1; i <= 5; ++i)
            qormod::CustomSubject(i) = TvjCardSubjects.at(i - 1);
        Stugrades ann;
        ann.GradesID = QStringLiteral("12345678");
        ann.T1Grade(1) = QStringLiteral("B");
        ann.T1Effort(1) = QStringLiteral("G");
        ann.T2Grade(2) = QStringLiteral("C+");
        ann.FinalGrade(1) = QStringLiteral("A");
        qormod::RecordDB.append(ann);
    }
};

struct Heading {
    const char* type;
    const char* sub;
    const char* heading;
    bool grades;
};

class TVJHeadings : public TVJ, public testing::WithParamInterface<Heading> {};

TEST_P(TVJHeadings, HeadingAndGradesByReportType)
{
    const Heading h = GetParam();
    qormod::CustomDefault = QString::fromLatin1(h.type);
    qormod::CustomAltSubHeading = QString::fromLatin1(h.sub);
    RecordingGraphics g;
    EXPECT_EQ(draw(g), 1);
    const Call& heading = text(g, QString::fromLatin1(h.heading));
    EXPECT_EQ(std::tie(heading.x, heading.y, heading.size, heading.bold), std::make_tuple(155.0, 85.0, 12.0, true));
    const Call& term = text(g, QStringLiteral("TERM 2, 2025 - 2026"));
    EXPECT_EQ(std::tie(term.x, term.y, term.w), std::make_tuple(250.0, 98.0, 350.0));
    const Call& school = text(g, QStringLiteral("T A R N V A L E  C H R I S T I A N  A C A D E M Y"));
    EXPECT_EQ(std::tie(school.x, school.y, school.size, school.underline), std::make_tuple(140.0, 57.0, 14.0, true));
    const auto pictures = g.ofKind(Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(std::tie(pictures[0].x, pictures[0].y, pictures[0].w), std::make_tuple(50.0, 42.0, 50.0));

    const qint32 d = line(QStringLiteral("Arial"), 11);
    struct Cell {
        const char* text;
        double x;
    };
    for (const Cell& c : {Cell{"ANN LEE", 42}, Cell{"GRADE: 4/5", 192}, Cell{"DIV: 7", 272}, Cell{"TEACHER: Ms. Rao", 332}}) {
        const Call& drawn = text(g, QString::fromLatin1(c.text));
        EXPECT_EQ(std::tie(drawn.x, drawn.y, drawn.size, drawn.bold), std::make_tuple(c.x, 110.0 + d - 2, 11.0, true))
            << c.text;
    }
    EXPECT_EQ(g.findText(QStringLiteral("  GRADING CODE  ")) != nullptr, h.grades);
    EXPECT_EQ(g.findText(QStringLiteral(" Mathematics")) != nullptr, h.grades);
    if (!h.grades) {
        qormod::Shead.clear();
        RecordingGraphics again;
        draw(again);
        // The written report starts 10 points below the student data.
        const Call& title = text(again, QStringLiteral("Reading"));
        const double lineA = heightOf(QStringLiteral("A"), QStringLiteral("Times"), 11, 50);
        EXPECT_EQ(title.y, qRound(110 + d + 10 + lineA) + line(QStringLiteral("Times"), 11) - 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, TVJHeadings,
                         testing::Values(Heading{"Primary", "", "STUDENT EVALUATION - PRIMARY REPORT", false},
                                         Heading{"intermediate", "", "STUDENT EVALUATION - INTERMEDIATE REPORT", true},
                                         Heading{"Custom", "Intermediate Resource Room",
                                                 "STUDENT EVALUATION - INTERMEDIATE RESOURCE ROOM REPORT", false},
                                         Heading{"", "", "STUDENT EVALUATION -  REPORT", false}));

TEST_F(TVJ, GradesTableLegendsAndTitleBands)
{
    // Subjects in slots 1, 2 and 5 only: five rows, the empty slots' rows named " ".
    qormod::CustomSubject(3).clear();
    qormod::CustomSubject(4).clear();
    qormod::Shead.clear();
    RecordingGraphics g;
    EXPECT_EQ(draw(g), 1);
    const qint32 d = line(QStringLiteral("Arial"), 11);
    // Grid and legends keep 3 points clear of the student's row, for its descenders.
    const qint32 headTop = 110 + d + 3;
    const qint32 legendTop = std::max(123, headTop);
    const qint32 headRow = qRound(heightOf(QStringLiteral("T\nG"), QStringLiteral("Arial Narrow"), 10, 50)) + 5;
    const qint32 row = qRound(heightOf(QStringLiteral("A"), QStringLiteral("Arial Narrow"), 10, 50)) + 4;
    const qint32 bodyTop = headTop + headRow - 1;
    const qint32 bodyLine = line(QStringLiteral("Arial Narrow"), 10);

    const Call& subject = text(g, QStringLiteral("\nSUBJECT"));
    EXPECT_EQ(std::tie(subject.x, subject.y, subject.bold), std::make_tuple(42.0, headTop + bodyLine - 2.0, true));
    EXPECT_EQ(subject.font, QStringLiteral("Arial Narrow"));
    EXPECT_NE(g.findText(QStringLiteral("            TERM 2\n   Grade        Effort")), nullptr);
    for (int r = 1; r <= 5; ++r) {
        const QString name = QStringLiteral(" ") + qormod::CustomSubject(r);
        bool found = false;
        for (const Call& s : g.ofKind(Kind::String))
            found = found || (s.text == name && s.x == 42 && s.y == bodyTop + (r - 1) * row + bodyLine - 2);
        EXPECT_TRUE(found) << r;
    }
    EXPECT_EQ(g.findText(QStringLiteral(" Science")), nullptr);
    // Marks in their columns: term 1 grade in column 2 (x 160..200), the final after two spaces.
    const Call& b = text(g, QStringLiteral("B"));
    EXPECT_GT(b.x, 160);
    EXPECT_LT(b.x, 200);
    EXPECT_EQ(b.y, bodyTop + bodyLine - 2);
    const Call& final = text(g, QStringLiteral("  A"));
    EXPECT_GT(final.x, 400);
    EXPECT_LT(final.x, 440);
    EXPECT_EQ(text(g, QStringLiteral("C+")).y, bodyTop + row + bodyLine - 2);

    // Legends at (442, 123) or lower, shaded; their box 158 high (or as tall as they are).
    const qint32 n9 = line(QStringLiteral("Arial Narrow"), 9);
    const Call& grading = text(g, QStringLiteral("  GRADING CODE  "));
    EXPECT_EQ(std::tie(grading.x, grading.y, grading.bold, grading.underline),
              std::make_tuple(464.0, legendTop + n9 - 2.0, true, true));
    EXPECT_EQ(text(g, QStringLiteral("= Standing Granted")).y, legendTop + 9 * n9 - 2);
    const Call& effort = text(g, QStringLiteral("  EFFORT CODE  "));
    EXPECT_EQ(effort.y, legendTop + 9 * n9 + 1 + n9 - 2);
    const auto frames = g.ofKind(Kind::Rect);
    bool box = false;
    for (const Call& r : frames)
        box = box || (r.x == 442 && r.y == legendTop && r.w == 106 && r.h == std::max(158, 13 * n9 + 2));
    EXPECT_TRUE(box);
    // 5 grey header cells and 18 legend cells, plus one band per topic title.
    EXPECT_EQ(g.ofKind(Kind::FillRect).size(), 5u + 18u + 2u);

    // The written report starts 10 below the lower of grid and legends box; titles are grey bands.
    const qint32 below = std::max(bodyTop + 5 * row, legendTop + std::max(158, 13 * n9 + 2)) + 10;
    const qint32 lineA = qRound(heightOf(QStringLiteral("A"), QStringLiteral("Times"), 11, 50));
    const qint32 t11 = line(QStringLiteral("Times"), 11);
    const Call& title = text(g, QStringLiteral("Reading"));
    EXPECT_EQ(std::tie(title.x, title.y, title.bold), std::make_tuple(42.0, below + lineA + t11 - 2.0, true));
    bool band = false;
    for (const Call& f : g.ofKind(Kind::FillRect))
        band = band || (f.x == 41 && f.y == below + lineA + 1 && f.w == 515);
    EXPECT_TRUE(band);
    // The comments follow 10 points below the band, at x 40.
    const Call& comment = text(g, QStringLiteral("Reads every day. Enjoys novels."));
    EXPECT_EQ(comment.x, 40);
    EXPECT_EQ(comment.y, below + lineA + t11 + 10);
}

TEST_F(TVJ, ClosingBlocksByTermAndType)
{
    qormod::PSRGrade = QStringLiteral("5");
    qormod::PSRYear = QStringLiteral("2026");
    struct Case {
        const char* type;
        const char* term;
        bool attendance, comment;
        const char* assignment;
    };
    for (const Case& c : {Case{"Intermediate", "2", true, false, nullptr},
                          Case{"Intermediate", "3", false, false, "Assigned to Grade 5   June, 2026"},
                          Case{"Primary", "3", true, true, "Assigned to Grade 5   June, 2026"}}) {
        SCOPED_TRACE(c.type + std::string(" ") + c.term);
        qormod::CustomDefault = QString::fromLatin1(c.type);
        qormod::CustomTerm = QString::fromLatin1(c.term);
        // A long permanent-record comment.
        qormod::PSRComment1 = QStringLiteral("Ann reads widely and writes with care; ").repeated(6);
        printing::ReportOptions o;
        if (c.attendance) {
            printing::AttendanceFigures f{};
            f.absent.fill(-1);
            f.late.fill(-1);
            f.absent[2] = 2.5;
            f.absent[0] = 4;
            f.late[0] = 0;
            o.attendance = f;
        }
        RecordingGraphics g;
        EXPECT_EQ(draw(g, o), 1);
        const Call* caption = g.findText(QStringLiteral("Attendance Record - Student ID:10012345678  Ann Lee"));
        ASSERT_EQ(caption != nullptr, c.attendance);
        double after = text(g, QStringLiteral("Have a good summer."), true).y; // the footer's line
        if (c.attendance) {
            EXPECT_TRUE(caption->bold);
            const Call& sep = text(g, QStringLiteral("Sep"));
            EXPECT_TRUE(sep.bold);
            EXPECT_EQ(text(g, QStringLiteral("Jun")).y, sep.y);
            EXPECT_EQ(text(g, QStringLiteral("2.5")).y, text(g, QStringLiteral("Absent")).y);
            EXPECT_EQ(text(g, QStringLiteral("4")).y, text(g, QStringLiteral("Absent")).y);
            EXPECT_EQ(text(g, QStringLiteral("0")).y, text(g, QStringLiteral("Late")).y);
            int dashes = 0;
            for (const Call& s : g.ofKind(Kind::String))
                dashes += s.text == QLatin1String("--");
            EXPECT_EQ(dashes, 19);
            after = text(g, QStringLiteral("Late")).y;
        }
        const Call* intro = g.findText(
            QStringLiteral("The following comment has been recorded on your child's permanent student record:"));
        ASSERT_EQ(intro != nullptr, c.comment);
        const Call& teacher = text(g, QStringLiteral("Teacher's Signature"));
        EXPECT_EQ(teacher.x, 60);
        EXPECT_GT(teacher.y, after);
        EXPECT_EQ(text(g, QStringLiteral("Principal's Signature")).x, 58 + 225 + 2);
        if (c.assignment) {
            const Call& assigned = text(g, QString::fromLatin1(c.assignment));
            EXPECT_EQ(assigned.x, 40);
            EXPECT_GT(teacher.y, assigned.y);
            if (c.comment) {
                const Call& comment = text(g, qormod::PSRComment1);
                EXPECT_EQ(comment.y, intro->y + 12);
                EXPECT_EQ(intro->x, 40);
                EXPECT_TRUE(intro->bold);
                // The long comment ends above the grade line.
                EXPECT_GE(assigned.y - heightOf(QStringLiteral("A"), QStringLiteral("Arial"), 12, 50),
                          comment.y + heightOf(qormod::PSRComment1, QStringLiteral("Arial"), 10, 515) - 12);
                EXPECT_EQ(assigned.size, 12);
            }
        } else {
            EXPECT_EQ(g.findText(QStringLiteral("Assigned to Grade"), true), nullptr);
        }
    }
}

TEST_F(TVJ, LongTextsRunOnOverContinuationPages)
{
    for (int i = 1; i <= 14; ++i)
        qormod::CustomSubject(i) = TvjCardSubjects.at(i - 1);
    topics({numbered(QStringLiteral("Comment %1"), 70), {QStringLiteral("Works well with others.")}});
    qormod::Sopen(1) = numbered(QStringLiteral("Sentence %1 of a long opening. "), 60).join(QString());
    qormod::Sopen(2) = QStringLiteral("{\\rtf1\\ansi Teamwork is {\\b strong}.\\par}");
    qormod::Stopic(2) = QStringLiteral("Work habits of [name], a title long enough to wrap over lines of the grey "
                                       "band at the top of the topic")
                            .repeated(3);
    printing::ReportOptions o;
    o.attendance = printing::AttendanceFigures{};
    RecordingGraphics g;
    const qint32 pages = draw(g, o);
    EXPECT_EQ(pages, g.pages());
    ASSERT_GE(pages, 3);
    expectWholeReport(g, 60, 70);
    // Nothing of the written report below the bottom (792 - 50).
    expectReportAbove(g, 742);
    expectContinuationsBelowTheHeader(g, pages);
    for (int p = 2; p <= pages; ++p)
        EXPECT_EQ(text(g, QStringLiteral("ANN LEE ... Page %1").arg(p)).page, p);
    // The wrapped title's band holds both its lines.
    const Call& title = text(g, QStringLiteral("Work habits of Ann"), true);
    const double titleHeight = heightOf(title.text, QStringLiteral("Times"), 11, 511);
    EXPECT_GT(titleHeight, 20);
    const Call* band = nullptr;
    const auto fills = g.ofKind(Kind::FillRect);
    for (const Call& f : fills)
        if (f.w == 515 && f.page == title.page && f.y < title.y)
            band = &f;
    ASSERT_NE(band, nullptr);
    EXPECT_GE(band->h, titleHeight);
    EXPECT_GT(text(g, QStringLiteral("strong")).y, band->y + band->h);
    EXPECT_EQ(text(g, QStringLiteral("Teacher's Signature")).page, pages);
}

// The line after a topic's grey title band starts 10 points below it; only where its letters
// would reach into the band or come within a point of its title's (the descender of "Reading"
// below the band at 12 points) does its type stand below them, at every report size and on
// both cards. A ring ("Åsa") that comes within a point of the band, but not of its title,
// leaves the line in its place: the band is shading.
TEST_F(TVJ, TextStartsBelowEachTitleBandAtEverySize)
{
    for (const QString& second : {QStringLiteral("Works well with others."), qortest::S("Åsa works well with others.")}) {
        for (const char* type : {"Intermediate", "Primary"})
            for (const char* size : {"9", "11", "12", "14", "18", "24"}) {
                SCOPED_TRACE(second.toStdString() + " " + type + " " + size);
                topics({numbered(QStringLiteral("Comment %1 of reading"), 30), {second}});
                qormod::CustomDefault = QString::fromLatin1(type);
                qormod::TempReportFontSize = QString::fromLatin1(size);
                RecordingGraphics g;
                draw(g);
                int bands = 0;
                const auto strings = g.ofKind(Kind::String);
                for (const Call& band : g.ofKind(Kind::FillRect)) {
                    if (band.w != 515)
                        continue;
                    ++bands;
                    const double foot = band.y - 1 + band.h;
                    // The title in the band and the first plain line below the band on its page.
                    const Call* title = nullptr;
                    const Call* next = nullptr;
                    for (const Call& c : strings) {
                        if (c.page != band.page || c.font != QLatin1String("Times"))
                            continue;
                        if (c.bold && c.y > band.y && c.y < foot + 10)
                            title = &c;
                        if (!c.bold && c.y > foot && (!next || c.y < next->y))
                            next = &c;
                    }
                    ASSERT_NE(title, nullptr);
                    ASSERT_NE(next, nullptr);
                    const double above = std::max(foot, ink(*title).bottom());
                    // Where its letters may begin: out of the band, and a point below the title's.
                    const double clear = std::max(foot + 0.5, ink(*title).bottom() + 1);
                    EXPECT_GE(ink(*next).top(), clear) << next->text.toStdString();
                    // The line stays at the band's own place, 10 points below, where its letters are
                    // clear there, as they are at every size up to 11 points.
                    const double rise = next->y - ink(*next).top();
                    if (QByteArray(size).toInt() <= 11 || foot + 10 - rise >= clear) {
                        EXPECT_EQ(next->y, foot + 10) << next->text.toStdString();
                    } else {
                        RecordingGraphics face;
                        face.TextFont = next->font;
                        face.TextSize = next->size;
                        EXPECT_DOUBLE_EQ(next->y, std::max(foot + 10, above + face.TextAscent()))
                            << next->text.toStdString();
                    }
                }
                EXPECT_EQ(bands, 2);
            }
    }
}

// A continuation header's name too long for its own cell takes the row's empty cells beside
// it, set smaller where even they are too narrow; only a name too long for the whole row at the
// smallest type is cut, with one "…" before its page number. The header stays on one line
// inside the row on every page, also where the rows before it were higher (a title band of a
// large report font).
TEST_F(TVJ, AContinuationHeaderFitsALongNameAndKeepsItsPageNumber)
{
    qormod::TempReportFontSize = QStringLiteral("24");
    QList<QStringList> all;
    for (int t = 1; t <= 11; ++t)
        all.append(numbered(QStringLiteral("Comment %1 of a topic says how the term went."), 14));
    topics(all);
    const QString longName = qortest::S("Anastasia Josefína Quigley-Worthingtøne");
    for (const QString& student : {qortest::S("Zoë Ångström-Pryce"), longName, longName + QLatin1Char(' ') + longName
                                                                                + QLatin1Char(' ') + longName}) {
        qormod::Student = student;
        const bool cut = student.size() > 100;
        SCOPED_TRACE(qormod::Student.toStdString());
        RecordingGraphics g;
        const qint32 pages = draw(g);
        ASSERT_GE(pages, 10);
        const QString name = qormod::Student.toUpper();
        for (int p = 2; p <= pages; ++p) {
            SCOPED_TRACE(p);
            const QString number = QStringLiteral("%1 Page %2").arg(cut ? QString() : QStringLiteral(" ..."), QString::number(p));
            const Call* header = nullptr;
            for (const Call& c : g.calls)
                if (c.kind == Kind::String && c.page == p && c.text.endsWith(number))
                    header = &c;
            ASSERT_NE(header, nullptr);
            const QString shown = header->text.chopped(number.size());
            if (cut) {
                EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
                EXPECT_EQ(header->text.count(QChar(0x2026)), 1) << header->text.toStdString();
                EXPECT_TRUE(name.startsWith(shown.chopped(1))) << shown.toStdString();
                EXPECT_GE(shown.size(), 60);
                EXPECT_EQ(header->size, 7);
            } else {
                EXPECT_EQ(shown, name);
                EXPECT_GE(header->size, ReadableNameType);
            }
            // One line inside the row (480 wide, from 40).
            RecordingGraphics face;
            face.TextFont = header->font;
            face.TextSize = header->size;
            face.Bold = true;
            EXPECT_EQ(face.WrapLines(header->text, header->w).size(), 1);
            EXPECT_LE(face.StringWidth(header->text), 478);
            EXPECT_GE(header->x, 40);

        }
    }
}

// A continuation header's name that fits the line's own cell (190 wide), at its size or set
// smaller, stays in it on one line, at every report size a teacher can choose: the row keeps
// its height and everything below it stands where it stands for a short name. Only a name too
// long for the cell even at 9 points, the smallest a name is read in, takes the row's empty
// cells, still whole on one line, at 9 points or more.
TEST_F(TVJ, AContinuationHeaderNameThatFitsItsCellKeepsItsRowAtEveryReportSize)
{
    QList<QStringList> all;
    for (int t = 1; t <= 6; ++t)
        all.append(numbered(QStringLiteral("Comment %1 of a topic says how the term went."), 14));
    topics(all);
    struct NameCase {
        const char* name;
        bool ownCell; // whole in the 190-point cell at 9 points or more
    };
    const NameCase names[] = {{"Zoë Ångström-Pryce", true},
                              {"Maximiliana Worthington", true},
                              // Whole in the cell at 8 points only.
                              {"Maximiliana Worthington-Pryce", false},
                              {"Anastasia Josefína Quigley-Worthingtøne", false}};
    const auto tvjHeaderOn = [](const RecordingGraphics& g, int page) -> const Call* {
        for (const Call& c : g.calls)
            if (c.kind == Kind::String && c.page == page && c.text.endsWith(QStringLiteral(" Page %1").arg(page)))
                return &c;
        return nullptr;
    };
    // Everything on a page but its header line, as drawn.
    const auto tvjRestOf = [&](const RecordingGraphics& g, int page) {
        std::vector<std::tuple<int, QString, double, double, double, double, QString, double, bool>> rest;
        const Call* header = tvjHeaderOn(g, page);
        for (const Call& c : g.calls)
            if (c.page == page && &c != header)
                rest.emplace_back(int(c.kind), c.text, c.x, c.y, c.w, c.h, c.font, c.size, c.bold);
        return rest;
    };
    for (const char* type : {"Intermediate", "Primary"})
        for (const QString& size : printing::FormatEditor::Sizes) {
            qormod::CustomDefault = QString::fromLatin1(type);
            qormod::TempReportFontSize = size;
            qormod::Student = QStringLiteral("Ann Lee");
            RecordingGraphics shortName;
            const qint32 pages = draw(shortName);
            ASSERT_GE(pages, 2);
            for (const NameCase& n : names) {
                qormod::Student = qortest::S(n.name);
                SCOPED_TRACE(std::string(type) + " " + size.toStdString() + " " + n.name);
                RecordingGraphics g;
                const qint32 drawn = draw(g);
                if (n.ownCell) {
                    ASSERT_EQ(drawn, pages);
                }
                for (int p = 2; p <= drawn; ++p) {
                    SCOPED_TRACE(p);
                    const Call* header = tvjHeaderOn(g, p);
                    ASSERT_NE(header, nullptr);
                    EXPECT_EQ(header->text, qormod::Student.toUpper() + QStringLiteral(" ... Page %1").arg(p));
                    EXPECT_TRUE(header->bold);
                    RecordingGraphics face;
                    face.TextFont = header->font;
                    face.TextSize = header->size;
                    face.Bold = true;
                    EXPECT_EQ(face.WrapLines(header->text, header->w).size(), 1);
                    EXPECT_GE(header->size, ReadableNameType);
                    // The line ends where its own cell ends it: 2 points inside the row's right end.
                    RecordingGraphics plain;
                    plain.TextFont = header->font;
                    plain.TextSize = header->size;
                    EXPECT_EQ(header->x, std::floor(40 + 480 - 2 - plain.StringWidth(header->text)));
                    if (!n.ownCell) {
                        face.TextSize = ReadableNameType;
                        EXPECT_GT(face.StringWidth(header->text), 188);
                        face.TextSize = header->size;
                        EXPECT_LE(face.StringWidth(header->text), 478);
                        continue;
                    }
                    // In its cell at the largest size that holds it, no larger than a short name's.
                    const Call* reference = tvjHeaderOn(shortName, p);
                    ASSERT_NE(reference, nullptr);
                    EXPECT_LE(face.StringWidth(header->text), 188);
                    EXPECT_LE(header->size, reference->size);
                    if (header->size < reference->size) {
                        face.TextSize = header->size + 0.5;
                        EXPECT_GT(face.StringWidth(header->text), 188);
                    }
                    EXPECT_LE(header->y, reference->y);
                    // The row keeps its height: the rest of the page is drawn as for a short name.
                    EXPECT_TRUE(tvjRestOf(g, p) == tvjRestOf(shortName, p));
                }
            }
        }
}

// The student's name, set in capitals on the first page, never ends a line on one of its
// particles, and takes the largest size it fits whatever the teacher's name: the teacher's
// stands no larger beside it.
TEST_F(TVJ, TheStudentsNameInCapitalsKeepsItsParticlesAndItsOwnSize)
{
    const char* const students[] = {"María-José Hernández-Villaseñor de la Cruz", "Anneliese van der Berg-Quigley",
                                    "Ann Lee"};
    const char* const teachers[] = {"Ms. Rao", "Mrs. Józefa Ýrsa Quigley-Pyatte-Guðmundsdóttir"};
    const QSet<QString> particles = {"DE", "LA", "VAN", "DER"};
    for (const char* student : students) {
        qormod::Student = qortest::S(student);
        const QString capitals = qormod::Student.toUpper();
        double studentSize = 0;
        for (const char* teacher : teachers) {
            SCOPED_TRACE(std::string(student) + " with " + teacher);
            qormod::CustomTeacher = qortest::S(teacher);
            RecordingGraphics g;
            ASSERT_GE(draw(g), 1);
            const Call* name = nullptr;
            const Call* teacherLine = nullptr;
            for (const Call& c : g.calls) {
                if (c.kind != Kind::String || c.page != 1)
                    continue;
                const QString text = QString(c.text).replace(QChar(0xA0), QLatin1Char(' ')).simplified();
                if (!name && !text.isEmpty() && capitals.startsWith(text.split(QLatin1Char(' ')).first()))
                    name = &c;
                if (!teacherLine && c.text.startsWith(QLatin1String("TEACHER: ")))
                    teacherLine = &c;
            }
            ASSERT_TRUE(name && teacherLine);
            // Every line the name is drawn on: the lines of its calls, each wrapped at its own width.
            RecordingGraphics face;
            face.TextFont = name->font;
            face.TextSize = name->size;
            face.Bold = name->bold;
            const auto plain = [](QString text) {
                return text.replace(QChar(0xA0), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
            };
            QStringList lines;
            for (const Call& c : g.calls)
                if (c.kind == Kind::String && c.page == 1 && c.y >= name->y && c.size == name->size
                    && c.font == name->font && !plain(c.text).isEmpty() && capitals.contains(plain(c.text)))
                    for (const QString& line : c.text.split(QLatin1Char('\n')))
                        lines += c.w > 0 ? face.WrapLines(line, c.w) : QStringList{line};
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_EQ(plain(lines.join(QLatin1Char(' '))), capitals);
            for (const QString& line : lines) {
                const QString last = plain(line).split(QLatin1Char(' ')).last();
                EXPECT_FALSE(particles.contains(last)) << line.toStdString();
            }
            if (studentSize == 0)
                studentSize = name->size;
            EXPECT_EQ(name->size, studentSize) << "the child's name follows the teacher's size";
            EXPECT_LE(teacherLine->size, name->size);
        }
    }
}

TEST_F(TVJ, PrintMovesEveryPositionByThePageOrigin)
{
    qormod::CustomTerm = QStringLiteral("3");
    qormod::CustomDefault = QStringLiteral("Primary");
    topics({numbered(QStringLiteral("Comment %1"), 70)});
    printing::ReportOptions o, shifted;
    o.attendance = printing::AttendanceFigures{};
    shifted.attendance = o.attendance;
    shifted.originX = 18;
    shifted.originY = 12;
    RecordingGraphics a, b;
    ASSERT_EQ(draw(a, o), 2);
    draw(b, shifted);
    expectShifted(a, b, 18, 12);
}

TEST_F(TVJ, TheBottomFollowsThePaper)
{
    topics({numbered(QStringLiteral("Comment %1"), 70)});
    qormod::PageSetup = qormod::New<QPageLayout>(QPageSize(QPageSize::Legal), QPageLayout::Portrait, QMarginsF());
    RecordingGraphics g(612, 1008);
    draw(g);
    double lowest = 0;
    for (const Call& c : g.ofKind(Kind::String))
        if (c.font == QLatin1String("Times") && c.page == 1)
            lowest = std::max(lowest, c.y);
    EXPECT_GT(lowest, 742);
    EXPECT_LE(lowest, 958);
    // The preview pages take the paper's size, so nothing drawn is lost from them.
    const QList<QImage> pictures = printing::DrawPreview({}, 1008, 1.0);
    ASSERT_GE(pictures.size(), 1);
    EXPECT_EQ(pictures.first().size(), QSize(612, 1008));
}

} // namespace

namespace {

TEST_F(TVJ, BatchToOnePdf)
{
    for (int i = 1; i <= 14; ++i)
        qormod::CustomSubject(i) = TvjCardSubjects.at(i - 1);
    qormod::CustomTerm = QStringLiteral("3");
    qormod::PSRGrade = QStringLiteral("5");
    qormod::PSRYear = QStringLiteral("2026");
    qormod::PSRComment1 = QStringLiteral("Ann reads widely and writes with care.");
    qormod::PageSetup = qormod::New<QPageLayout>(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    const qortest::PdfInfo info = printBatch(QStringLiteral("tvj.pdf"), [&](printing::PrintJob& job) {
        printing::ReportOptions o;
        printing::AttendanceFigures f{};
        f.absent[3] = 2;
        f.absent[0] = 2;
        o.attendance = f;
        topics({numbered(QStringLiteral("Comment number %1 about the term."), 40), {QStringLiteral("Works well with others.")}});
        EXPECT_EQ(job.AddReport(o), 2);
        student(2);
        qormod::CustomDefault = QStringLiteral("Primary");
        topics({{QStringLiteral("Reads with care.")}});
        EXPECT_EQ(job.AddReport(o), 1);
        EXPECT_EQ(job.Sheets(), 3);
    });
    ASSERT_EQ(info.pages.size(), 3);
    EXPECT_TRUE(has(info, 0, "STUDENT EVALUATION - INTERMEDIATE REPORT"));
    EXPECT_TRUE(has(info, 0, "GRADING CODE"));
    EXPECT_TRUE(has(info, 0, "Health"));
    EXPECT_TRUE(has(info, 1, "ANN LEE ... Page 2"));
    EXPECT_TRUE(has(info, 1, "Comment number 40 about"));
    EXPECT_TRUE(has(info, 1, "Assigned to Grade 5"));
    EXPECT_TRUE(has(info, 1, "Teacher's Signature"));
    EXPECT_TRUE(has(info, 2, "STUDENT EVALUATION - PRIMARY REPORT"));
    EXPECT_TRUE(has(info, 2, "Ann reads widely"));
    EXPECT_TRUE(has(info, 2, "Attendance Record - Student ID:10087654321"));
    EXPECT_FALSE(has(info, 2, "GRADING CODE"));
}

} // namespace
