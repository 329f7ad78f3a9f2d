/*
 * Draws the Fenmark report card into a recorder and checks the recorded calls: which texts, rules,
 * boxes, fills and pictures appear, at what position and on which page. The input is the global
 * state in qormod, which the fixture's SetUp fills and each test then changes before it draws.
 * Expected positions are mostly built up from measured line heights, so they follow the fonts in
 * use, while the fixed parts of the layout stand as plain numbers. The later tests send the same
 * card through the preview, which gives images, and through a batch that writes one PDF.
 */
#include "printing/fenmark.h"
#include "districtcards.h"
#include "pagecheck.h"
#include <QPageLayout>

namespace {

using qortest::RecordingGraphics;

// The order matters: tests work out a subject's table row from its place here. The list counts
// from 0 and CustomSubject from 1, so "Physical Education" at index 4 is subject 5.
const QStringList FenmarkCardSubjects = {"Language Arts", "Mathematics", "Social Studies", "Science", "Physical Education",
                                         "French",        "Fine Arts",   "Music",          "Health", "Drama",
                                         "Computers",     "Library",     "Band",           "Career Education"};

// Shared fixture: one student with marks in subjects 1 and 2, five named subjects, and the
// Intermediate type unless a test sets another. The static helpers search a recording or work out
// where the grades table starts.
class Fenmark : public qortest::DistrictCards {
protected:
    void SetUp() override
    {
        // The base runs first so that the Fenmark values set below are the ones that stand when a
        // test draws.
        DistrictCards::SetUp();
        qormod::District = QStringLiteral("Fenmark");
        qormod::CustomDefault = QStringLiteral("Intermediate");
        qormod::FenmarkLogo = QStringLiteral("FenmarkSD3a.pct");
        logo(qormod::FenmarkLogo);
        // Five subjects give the Language Arts row and four rows under it; tests that don't call
        // subjects() themselves count on this.
        subjects(5);
        Stugrades ann;
        ann.GradesID = QStringLiteral("12345678");
        // Subject 1 gets different term and final marks so that a test can tell which of them
        // reached the page: in the third term the final "A" is printed and this "B" is not.
        ann.T1Grade(1) = QStringLiteral("B");
        ann.FinalGrade(1) = QStringLiteral("A");
        ann.T1Grade(2) = QStringLiteral("C+");
        ann.T1Effort(2) = QStringLiteral("G");
        ann.FinalGrade(2) = QStringLiteral("B");
        qormod::RecordDB.append(ann);
    }

    // Names the first n subjects and blanks the rest. n may be 0 to 14; a larger n acts like 14.
    static void subjects(int n)
    {
        // The loop covers all 14 slots, not just n, so that a second call with a smaller n leaves
        // no name from the first.
        for (int i = 1; i <= 14; ++i)
            qormod::CustomSubject(i) = i <= n ? FenmarkCardSubjects.at(i - 1) : QString();
    }

    // Compares with exact equality, so a caller must give the very numbers the drawing code
    // arrives at; a rectangle half a point off counts as absent.
    static bool rectAt(const RecordingGraphics& g, double x, double y, double w, double h)
    {
        for (const Call& r : g.ofKind(Kind::Rect))
            if (r.x == x && r.y == y && r.w == w && r.h == h)
                return true;
        return false;
    }

    // For a line, the recorder's w and h hold the end point, not a size: a rule from 58 to 556 at
    // height 116 is recorded as x 58, y 116, w 556, h 116. Only level lines can match, since both
    // ends are compared with the same y.
    static bool lineAt(const RecordingGraphics& g, double x1, double y, double x2)
    {
        for (const Call& l : g.ofKind(Kind::Line))
            if (l.x == x1 && l.y == y && l.w == x2 && l.h == y)
                return true;
        return false;
    }

    // Where the grades table's rows start: the column heading row's height W, the marks row N.
    static qint32 headingRow() { return qRound(heightOf(QStringLiteral("W\nH"), QStringLiteral("Arial"), 7, 50)) + 2; }
    // Counts down from the table's top at 682: 10 points, then the heading row, which is two lines
    // of Arial 7 rounded to whole points plus 2. If those two lines measure 16, the heading row is
    // 18 and the marks start at 710.
    static qint32 marksTop() { return 682 + 11 - 1 + headingRow(); }
};

// One case of the form test. The first four fields are set before drawing; the last four say what
// the page must then show.
struct Form {
    const char* type;
    bool french;
    // The class's grade, which goes to CustomGrade. It shows in the data table and affects the
    // scale's columns, but the title keeps the student's own grade, 4 in every case.
    const char* grade;
    bool marks;
    const char* title;
    // True for the letter-grade form with its legends and the signatures side by side near the
    // foot; false for the performance scale with the signatures one above the other.
    bool graded;
    int scaleColumns; // 0: no scale
    bool plan;        // the I.E.P./A.I.P. texts
};

// Joins the fixture to the case table, so SetUp runs afresh for each Form and no case sees the
// globals another one changed.
class FenmarkForms : public Fenmark, public testing::WithParamInterface<Form> {};

// Draws one page for each case and checks it from the top down: title, rule, name, logo, data
// table and enclosures box, then which legends or scale appear and where the signatures stand.
TEST_P(FenmarkForms, HeadingAndFormByTypeFrenchAndMarks)
{
    const Form f = GetParam();
    qormod::CustomDefault = QString::fromLatin1(f.type);
    qormod::CustomFrench = f.french;
    qormod::CustomGrade = QString::fromLatin1(f.grade);
    qormod::CustomAltSubHeading = QStringLiteral("Intermediate Resource Room");
    qormod::LACESLtitle = QStringLiteral("Resource Teacher");
    qormod::LACESLdiv = QStringLiteral("12");
    // Blanks are no marks; a mark above the last subject is one.
    qormod::RecordDB(1) = Stugrades();
    // The new record above dropped the fixture's marks and its ID with them, so the ID is set
    // again; otherwise the record would no longer carry the student's number.
    qormod::RecordDB(1).GradesID = QStringLiteral("12345678");
    qormod::RecordDB(1).T2Grade(3) = QStringLiteral("   ");
    // Only five subjects are named, so slot 13 has no row of its own. The mark still decides the
    // form for CustomFenmarkEnrolling: the same type and grade give the scale without it and
    // letter grades with it.
    if (f.marks)
        qormod::RecordDB(1).T3Effort(13) = QStringLiteral("S");
    RecordingGraphics g(612, 1008);
    EXPECT_EQ(draw(g), 1);
    // Drawing must leave the global type as it was, down to its letter case: one case sets
    // "intermediate" in small letters and expects it back unchanged.
    EXPECT_EQ(qormod::CustomDefault, QString::fromLatin1(f.type));

    const Call& title = text(g, QString::fromLatin1(f.title));
    EXPECT_EQ(std::tie(title.x, title.y, title.font, title.size, title.bold),
              std::make_tuple(58.0, 114.0, QStringLiteral("Arial"), 12.0, true));
    // A second title line moves the rule down 16 points, from 116 to 132, but the student's name
    // only 12, from 134 to 146.
    const bool twoLines = QString::fromLatin1(f.title).contains(QLatin1Char('\n'));
    EXPECT_TRUE(lineAt(g, 58, twoLines ? 132 : 116, 556));
    // The student's name starts the written report under the rule.
    const Call& name = text(g, QStringLiteral("Ann Lee"));
    EXPECT_EQ(std::tie(name.x, name.y, name.font, name.size, name.bold),
              std::make_tuple(58.0, twoLines ? 146.0 : 134.0, QStringLiteral("Times New Roman"), 16.0, true));

    const auto pictures = g.ofKind(Kind::Picture);
    // Stops the test here on a wrong count, because the next check reads element 0.
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(std::tie(pictures[0].x, pictures[0].y, pictures[0].w, pictures[0].h),
              std::make_tuple(58.0, 42.0, 100.0, 56.0));

    // The school's name over the data table, the cells one row below it.
    const qint32 a9 = line(QStringLiteral("Arial"), 9);
    const Call& school = text(g, QStringLiteral("Harbourview Elementary"));
    EXPECT_EQ(std::tie(school.y, school.size, school.bold), std::make_tuple(30.0 + a9 - 2, 14.0, false));
    const bool nonEnrolling = QString::fromLatin1(f.type) == QLatin1String("CustomFenmarkNonEnrolling");
    struct Cell {
        QString text;
        double x;
        // Rows of Arial 9 counted down from the school's name. If such a line is 11 high, the
        // name's baseline is 30 + 11 - 2 = 39, row 2 is at 61 and row 4 at 83.
        int row;
    };
    // The class's grade in the data table, the student's own in the title.
    const QString classGrade = QStringLiteral("Grade ") + qormod::CustomGrade + QStringLiteral("   Division 7");
    // The non-enrolling form shows the resource teacher's division and name and leaves out the
    // class grade and the principal. Both lists use the same two columns, at 177 and 347.
    const std::vector<Cell> cells =
        nonEnrolling ? std::vector<Cell>{{"Division 12", 177, 2}, {"School Year: 2025 - 2026", 347, 2},
                                         {"Student District ID: 10012345678", 177, 3}, {"Student PEN: 123456789", 347, 3},
                                         {"Resource Teacher: Ms. Rao", 177, 4}}
                     : std::vector<Cell>{{"Teacher(s): Ms. Rao", 177, 2}, {classGrade, 347, 2},
                                         {"Principal: Mr. Dunn", 177, 3}, {"School Year: 2025 - 2026", 347, 3},
                                         {"Student District ID: 10012345678", 177, 4}, {"Student PEN: 123456789", 347, 4}};
    for (const Cell& c : cells) {
        const Call& drawn = text(g, c.text);
        EXPECT_EQ(std::tie(drawn.x, drawn.y, drawn.size), std::make_tuple(c.x, 30.0 + a9 + c.row * a9 - 2, 9.0))
            << c.text.toStdString();
    }
    EXPECT_EQ(g.findText(QStringLiteral("Teacher(s): "), true) != nullptr, !nonEnrolling);

    const Call* enclosures = g.findText(QStringLiteral(" ENCLOSURES\n___ LA\n___ ESL\n___ Speech\n___ IEP review"));
    // The pointer is null as expected on the non-enrolling form, which is why the position check
    // below stands behind its own test for null.
    ASSERT_EQ(enclosures != nullptr, !nonEnrolling);
    // The text sits inside this box: 2 points in from the left edge, 494 to 496, with its first
    // baseline 10 below the top, 40 to 50.
    EXPECT_EQ(rectAt(g, 494, 40, 70, 54), !nonEnrolling);
    if (enclosures) {
        EXPECT_EQ(std::tie(enclosures->x, enclosures->y, enclosures->font, enclosures->size),
                  std::make_tuple(496.0, 50.0, QStringLiteral("Arial Narrow"), 9.0));
    }

    EXPECT_EQ(g.findText(QStringLiteral("LETTER GRADES AND DEFINITIONS IN RELATION TO LEARNING OUTCOMES")) != nullptr,
              f.graded);
    EXPECT_EQ(g.findText(QStringLiteral("Performance Scale")) != nullptr, f.scaleColumns > 0);
    // This label belongs to the four-column scale alone; with three columns the heading
    // "Performance Scale" is there but this text must not be.
    EXPECT_EQ(g.findText(QStringLiteral("Not Yet Meeting Expectations")) != nullptr, f.scaleColumns == 4);
    EXPECT_EQ(g.findText(QStringLiteral("I.E.P./A.I.P."), true) != nullptr, f.plan);
    // The signature labels of the form.
    if (f.graded) {
        // Both labels are one string with 30 blanks between them, so only the first has a position
        // to check. The two rules at 960, 8 points above the text, show where each signature goes.
        const Call& labels = text(g, QStringLiteral("Teacher's signature") + QString(30, QLatin1Char(' '))
                                         + QStringLiteral("School Administrator's signature"));
        EXPECT_EQ(std::tie(labels.x, labels.y, labels.size), std::make_tuple(58.0, 968.0, 9.0));
        EXPECT_TRUE(lineAt(g, 58, 960, 198));
        EXPECT_TRUE(lineAt(g, 210, 960, 340));
        EXPECT_EQ(text(g, QStringLiteral("Approved by the Board of School Trustees, June, 2006")).y, 976);
    } else {
        // The signatures are stacked here, each label again 8 points under its rule: 910 and 918,
        // then 940 and 948. The non-enrolling form prints the teacher's name and title instead of
        // the general label.
        const Call& first = text(g, nonEnrolling ? QStringLiteral("Ms. Rao, Resource Teacher")
                                                 : QStringLiteral("Teacher's signature"));
        EXPECT_EQ(std::tie(first.x, first.y, first.size), std::make_tuple(58.0, 918.0, 9.0));
        EXPECT_EQ(text(g, QStringLiteral("School Administrator's signature")).y, 948);
        EXPECT_TRUE(lineAt(g, 58, 910, 230));
        EXPECT_TRUE(lineAt(g, 58, 940, 230));
        const Call& note = text(g, QStringLiteral("Approved by the Board of School Trustees, June, 2006"));
        EXPECT_EQ(std::tie(note.y, note.size), std::make_tuple(956.0, 6.0));
    }
}

// The cases separate type from marks. Intermediate is graded even without marks, Primary and the
// non-enrolling type keep the scale even with them, and only the enrolling type switches. Primary
// in grade 2 gets four columns; "K", "kindergarten" and the special programs in grade 3 get three.
INSTANTIATE_TEST_SUITE_P(
    Types, FenmarkForms,
    testing::Values(
        Form{"Intermediate", false, "4/5", false, "INTERMEDIATE PROGRESS REPORT     GRADE 4   Term 2", true, 0, false},
        Form{"intermediate", true, "4/5", true,
             "INTERMEDIATE PROGRESS REPORT\nFrench Immersion Program     GRADE 4   Term 2", true, 0, false},
        Form{"Primary", false, "K", true, "PRIMARY PROGRESS REPORT     GRADE 4   Term 2", false, 3, false},
        Form{"Primary", true, "kindergarten", false,
             "PRIMARY PROGRESS REPORT\nFrench Immersion Program     GRADE 4   Term 2", false, 3, false},
        Form{"Primary", false, "2", false, "PRIMARY PROGRESS REPORT     GRADE 4   Term 2", false, 4, false},
        Form{"CustomFenmarkEnrolling", false, "3", false,
             "SPECIAL PROGRAMS PROGRESS REPORT\nIntermediate Resource Room     GRADE 4   Term 2", false, 3, true},
        Form{"CustomFenmarkEnrolling", false, "3", true,
             "SPECIAL PROGRAMS PROGRESS REPORT\nIntermediate Resource Room     GRADE 4   Term 2", true, 0, false},
        Form{"CustomFenmarkNonEnrolling", false, "K", true,
             "SPECIAL PROGRAMS PROGRESS REPORT\nIntermediate Resource Room     GRADE 4   Term 2", false, 3, true}));

// Checks the graded form in detail: three legends stacked in the right-hand box, then the
// headings, marks and grey cells of the grades table on the left.
TEST_F(Fenmark, LegendsAndGradesTable)
{
    // The third term is needed for subject 1's final mark to show in the Language Arts row.
    qormod::CustomTerm = QStringLiteral("3");
    RecordingGraphics g(612, 1008);
    EXPECT_EQ(draw(g), 1);

    // Legends: rows of one line of "Arial" 7 under their Arial Narrow headers.
    const qint32 a7 = line(QStringLiteral("Arial"), 7);
    const Call& header = text(g, QStringLiteral("LETTER GRADES AND DEFINITIONS IN RELATION TO LEARNING OUTCOMES"));
    EXPECT_EQ(std::tie(header.y, header.font, header.bold), std::make_tuple(690.0 + a7 - 2, QStringLiteral("Arial Narrow"), true));
    const Call& a = text(g, QStringLiteral(" A"));
    EXPECT_EQ(std::tie(a.x, a.y, a.font, a.size), std::make_tuple(352.0, 690.0 + 2 * a7 + a7 - 2, QStringLiteral("Arial"), 7.0));
    EXPECT_EQ(text(g, QStringLiteral("= Modified program: letter grades not assigned")).x, 372);
    // Each legend starts one empty row after the one before. With rows 8 high, the first takes ten
    // rows from 690, so the second starts at 690 + 80 + 8 = 778, and the third at 778 + 64 + 8 =
    // 850.
    const qint32 second = 690 + 10 * a7 + a7;
    EXPECT_EQ(text(g, QStringLiteral("OPTIONAL LETTER GRADES - REQUIRING ADMINISTRATIVE APPROVAL")).y, second + a7 - 2);
    EXPECT_EQ(text(g, QStringLiteral(" F")).y, second + a7 + a7 - 2);
    const qint32 third = second + 8 * a7 + a7;
    EXPECT_EQ(text(g, QStringLiteral("WORK HABITS")).y, third + a7 - 2);
    for (const char* bold : {" GOOD (G)", " SATISFACTORY (S)", " NEEDS IMPROVEMENT (N)"})
        EXPECT_TRUE(text(g, QString::fromLatin1(bold)).bold) << bold;
    EXPECT_FALSE(text(g, QStringLiteral(" work and learn")).bold);
    const Call& last = text(g, QStringLiteral(" Independence: frequently needs teacher direction to work independently"));
    EXPECT_EQ(last.y, third + a7 + 16 * a7 - 2);
    // The box holds all three legends.
    bool box = false;
    // Searches all rectangles, as the box is not the only one on the page. With rows 8 high the
    // third legend ends at 850 + 17 * 8 = 986, so the box must be at least 304 high from its top
    // at 682.
    for (const Call& r : g.ofKind(Kind::Rect))
        box = box || (r.x == 350 && r.y == 682 && r.w == 242 && r.h >= 280 && 682 + r.h >= third + 17 * a7);
    EXPECT_TRUE(box);

    // Headings: texts in the legends' face, sitting on the row (table "grades").
    const Call& subject = text(g, QStringLiteral("Subject "));
    EXPECT_EQ(std::tie(subject.y, subject.font, subject.size), std::make_tuple(682.0 + a7, QStringLiteral("Arial"), 7.0));
    EXPECT_GT(subject.x, 58);
    EXPECT_LT(subject.x, 110);
    const Call& habits = text(g, QStringLiteral("Work\nHabits"));
    // The x adds up the table's columns: left edge 58, subject column 104, one mark column of 26,
    // then 2 points of inset, giving 190.
    EXPECT_EQ(std::tie(habits.x, habits.y), std::make_tuple(58.0 + 104 + 26 + 2, 682.0 + 11 - 1 + a7));
    // Language Arts with subject 1's final mark in the third term; subject 2 in the first body row.
    const qint32 n10 = line(QStringLiteral("Arial Narrow"), 10);
    const qint32 la = marksTop();
    const Call& lang = text(g, QStringLiteral("Language Arts"));
    EXPECT_EQ(std::tie(lang.x, lang.y, lang.font, lang.size), std::make_tuple(60.0, la + n10 - 2.0, QStringLiteral("Arial Narrow"), 10.0));
    // Two leading blanks set this mark apart from the legend's " A", which has one; the searches
    // would otherwise meet the wrong text.
    const Call& laFinal = text(g, QStringLiteral("  A"));
    EXPECT_EQ(laFinal.y, lang.y);
    // 318 is the end of the subject column, 58 + 104 = 162, plus six columns of 26.
    EXPECT_GT(laFinal.x, 318);
    // The subject rows start below the Language Arts row's foot line.
    const qint32 body = la + n10;
    const Call& maths = text(g, QStringLiteral(" Mathematics"));
    EXPECT_EQ(std::tie(maths.x, maths.y), std::make_tuple(60.0, body + n10 - 2.0));
    const Call& c = text(g, QStringLiteral("C+"));
    EXPECT_EQ(c.y, maths.y);
    // The first mark column runs from 162 to 188, so the term grade must fall inside it and the
    // effort mark "G" to the right of it.
    EXPECT_GT(c.x, 162);
    EXPECT_LT(c.x, 188);
    EXPECT_GT(text(g, QStringLiteral("G")).x, 188);
    // Subject 1 has its own row above, so subject k stands in body row k - 2 counted from 0:
    // subject 5 is in row 3.
    EXPECT_EQ(text(g, QStringLiteral(" Physical Education")).y, body + 3 * n10 + n10 - 2);
    // Subject 1's name and term marks are not printed.
    EXPECT_EQ(g.findText(QStringLiteral(" Language Arts")), nullptr);
    EXPECT_EQ(g.findText(QStringLiteral("B")), nullptr);
    // Grey: the Language Arts cell and the Final cells of the first three subject rows.
    EXPECT_EQ(g.ofKind(Kind::FillRect).size(), 4u);
}

// Counts grey cells as the subject list grows. One is the Language Arts cell, and up to three more
// come from the first subject rows: 2 subjects give 1 + 1, 14 give 1 + 3. With French on, nothing
// is added at 3 subjects, but 8 more fills appear at 6 and 10 more at 14.
TEST_F(Fenmark, ShadingFollowsTheSubjectRows)
{
    struct Case {
        int subjects;
        bool french;
        size_t fills;
        const char* languageArts;
    };
    for (const Case& c : {Case{0, false, 1, "Language Arts"}, Case{1, false, 1, "Language Arts"},
                          Case{2, false, 2, "Language Arts"}, Case{3, true, 3, "French Language Arts"},
                          Case{6, true, 1 + 3 + 7 + 1, "French Language Arts"},
                          Case{14, true, 1 + 3 + 7 + 3, "French Language Arts"},
                          Case{14, false, 1 + 3, "Language Arts"}}) {
        SCOPED_TRACE(c.subjects);
        subjects(c.subjects);
        qormod::CustomFrench = c.french;
        // A new recorder for each case; in a shared one the fills of earlier cases would be
        // counted again.
        RecordingGraphics g(612, 1008);
        EXPECT_EQ(draw(g), 1);
        EXPECT_EQ(g.ofKind(Kind::FillRect).size(), c.fills);
        EXPECT_NE(g.findText(QString::fromLatin1(c.languageArts)), nullptr);
        const qint32 n10 = line(QStringLiteral("Arial Narrow"), 10);
        // The subject rows begin here, and there are max(0, n - 1) of them. With 0 or 1 subject
        // there are none, so even the one grey cell left must lie above this height.
        const qint32 body = marksTop() + n10;
        // No grey below the last subject row.
        for (const Call& f : g.ofKind(Kind::FillRect))
            EXPECT_LT(f.y, body + std::max(0, c.subjects - 1) * n10);
        if (c.subjects == 14) {
            EXPECT_EQ(text(g, QStringLiteral(" Career Education")).y, body + 12 * n10 + n10 - 2);
        }
        // The attendance and signatures keep below the table.
        EXPECT_GT(text(g, QStringLiteral("Approved by the Board of School Trustees, June, 2006")).y,
                  body + std::max(0, c.subjects - 1) * n10);
    }
}

// Checks what follows the marks or the scale: the line assigning next year's grade, the attendance
// table, and on the Primary form the scale's boxes, whose height depends on the texts in them.
TEST_F(Fenmark, ClosingBlocksByFormAndTerm)
{
    qormod::PSRGrade = QStringLiteral("5");
    qormod::PSRYear = QStringLiteral("2026");
    printing::AttendanceFigures f{};
    // A negative month count prints as "--", while the zeros in late print no dashes. The total is
    // treated differently: the -2 given to late[0] below prints as it stands.
    f.absent.fill(-1);
    f.late.fill(0);
    f.absent[9] = 3;  // September
    f.absent[6] = 1.5; // June
    f.absent[0] = 7;
    f.late[0] = -2;
    printing::ReportOptions o;
    o.attendance = f;
    const qint32 n10 = line(QStringLiteral("Arial Narrow"), 10);
    const qint32 an9 = line(QStringLiteral("Arial Narrow"), 9);
    const qint32 an11 = line(QStringLiteral("Arial Narrow"), 11);
    struct Case {
        const char* type;
        const char* grade;
        const char* term;
        const char* year;
        const char* assigned;
    };
    // The assignment line appears in term 3 only. An empty PSRYear leaves both gaps blank, the
    // grade's too, although PSRGrade is still "5".
    for (const Case& c : {Case{"Intermediate", "4", "2", "2026", nullptr},
                          Case{"Intermediate", "4", "3", "2026", "Assigned to Grade 5   June, 2026"},
                          Case{"Intermediate", "4", "3", "", "Assigned to Grade ______   June, ______"},
                          Case{"Primary", "2", "3", "2026", "Assigned to Grade 5   June, 2026"},
                          Case{"Primary", "K", "3", "2026", "Assigned to Grade 5   June, 2026"},
                          Case{"Primary", "2", "1", "2026", nullptr}}) {
        SCOPED_TRACE(std::string(c.type) + " " + c.grade + " " + c.term);
        qormod::CustomDefault = QString::fromLatin1(c.type);
        qormod::CustomGrade = QString::fromLatin1(c.grade);
        qormod::CustomTerm = QString::fromLatin1(c.term);
        qormod::PSRYear = QString::fromLatin1(c.year);
        RecordingGraphics g(612, 1008);
        EXPECT_EQ(draw(g, o), 1);
        const bool graded = qormod::CustomDefault == QLatin1String("Intermediate");
        const Call& caption = text(g, QStringLiteral("Attendance Record"));
        EXPECT_FALSE(caption.bold);
        EXPECT_EQ(caption.font, QStringLiteral("Arial Narrow"));
        const Call& sep = text(g, QStringLiteral("Sep"));
        EXPECT_TRUE(sep.bold);
        // Calendar months: September in column 2, June in column 11; the year's total as is.
        const double left = graded ? 58 : 240;
        const Call& three = text(g, QStringLiteral("3"));
        EXPECT_GT(three.x, left + 20);
        EXPECT_LT(three.x, left + 44);
        const Call& june = text(g, QStringLiteral("1.5"));
        EXPECT_GT(june.x, left + 20 + 9 * 24);
        EXPECT_LT(june.x, left + 20 + 10 * 24);
        EXPECT_GT(text(g, QStringLiteral("7")).x, left + 260);
        // Sharing a baseline with the "Lt" label proves the value landed in the row for lates.
        EXPECT_EQ(text(g, QStringLiteral("-2")).y, text(g, QStringLiteral("Lt")).y);
        int dashes = 0;
        for (const Call& s : g.ofKind(Kind::String))
            dashes += s.text == QLatin1String("--");
        // Ten months are printed, September to June, and two of them have absences, which leaves
        // eight dashes. July and August also hold -1 but have no column.
        EXPECT_EQ(dashes, 8);

        // text() is called only where the line is expected; in the other cases the pointer stays
        // null and picks the branches below.
        const Call* assigned = c.assigned ? &text(g, QString::fromLatin1(c.assigned)) : nullptr;
        EXPECT_EQ(g.findText(QStringLiteral("Assigned to Grade"), true) != nullptr, c.assigned != nullptr);
        if (graded) {
            // The table's foot: the Language Arts row and the rows of subjects 2 to 5. If a row is
            // 12 high, the assignment line's baseline is 13 below the foot and the attendance
            // caption's 31; without that line the caption is at 34.
            const qint32 foot = marksTop() + n10 + 4 * n10;
            if (assigned) {
                EXPECT_EQ(std::tie(assigned->x, assigned->y, assigned->font, assigned->size, assigned->bold),
                          std::make_tuple(60.0, foot + 3.0 + n10 - 2, QStringLiteral("Arial Narrow"), 10.0, true));
                EXPECT_EQ(caption.y, foot + 3 + n10 + 6 + n10 - 2);
            } else {
                EXPECT_EQ(caption.y, foot + 24 + n10 - 2);
            }
            EXPECT_GT(caption.x, 58 + 100);
            EXPECT_LT(caption.x, 58 + 144);
        } else {
            // The scale's rows are one line of its heading's face ("Arial Narrow" 11) high.
            EXPECT_EQ(caption.y, 904 + an11 - 2);
            const bool four = qormod::CustomGrade == QLatin1String("2");
            // Two rows lie above the boxes, the scale's heading and its column labels, both as
            // high as a line of Arial Narrow 11.
            const double boxTop = 780 + 2 * an11;
            const int columns = four ? 4 : 3;
            const double w = four ? 117 : 154;
            // The boxes hang under the labels, column for column, and hold their texts.
            double h = 0;
            for (const Call& r : g.ofKind(Kind::Rect))
                if (r.y == boxTop && r.x == 60)
                    h = r.h;
            EXPECT_GE(h, four ? 70 : 60);
            for (int k = 0; k < columns; ++k)
                EXPECT_TRUE(rectAt(g, 60 + k * w, boxTop, w, h)) << k;
            // "Meeting" is the third of four columns or the second of three, so its text starts at
            // 60 + 2 * 117 + 2 = 296 or at 60 + 154 + 2 = 216.
            const Call& meets = text(g, QString(QChar(0xB7)) + QStringLiteral(" Work meets grade level expectations\n")
                                            + QChar(0xB7) + QStringLiteral(" Evidence that relevant learning outcomes have been met\n")
                                            + QChar(0xB7) + QStringLiteral(" Demonstrates proficient academic performance"));
            EXPECT_EQ(std::tie(meets.x, meets.y, meets.w, meets.size),
                      std::make_tuple(60 + (four ? 2 : 1) * w + 2, boxTop + 8, four ? 112.0 : 150.0, four ? 7.0 : 9.0));
            // Takes every text on the boxes' first baseline and checks its foot. The baseline less
            // the type size gives the text's top, and adding the wrapped height gives the lowest
            // point, which may not pass the box's edge.
            for (const Call& s : g.ofKind(Kind::String))
                if (s.y == boxTop + 8) {
                    EXPECT_LE(s.y + heightOf(s.text, QStringLiteral("Arial Narrow"), s.size, s.w) - s.size, boxTop + h)
                        << s.text.toStdString();
                }
            const Call& label = text(g, QStringLiteral("Meeting Expectations"));
            EXPECT_TRUE(label.bold);
            EXPECT_EQ(label.y, 780 + an11 + an9 - 2);
            if (assigned) {
                // 10 below the three-column boxes, right under the four, in the boxes' face.
                EXPECT_EQ(std::tie(assigned->x, assigned->font, assigned->size, assigned->bold),
                          std::make_tuple(62.0, QStringLiteral("Arial Narrow"), four ? 7.0 : 9.0, true));
                EXPECT_EQ(assigned->y, boxTop + h + (four ? 0 : 10) + line(QStringLiteral("Arial Narrow"), four ? 7 : 9) - 2);
            }
        }
    }
}

// With default options the attendance table is left out, but the signatures below it are still
// drawn.
TEST_F(Fenmark, NoAttendanceTableWithoutFigures)
{
    RecordingGraphics g(612, 1008);
    draw(g);
    EXPECT_EQ(g.findText(QStringLiteral("Attendance Record")), nullptr);
    EXPECT_NE(g.findText(QStringLiteral("Teacher's signature"), true), nullptr);
}

// Sixty opening sentences and seventy comments overflow page 1 on both forms. Nothing may be lost,
// the writing on page 1 must stop above the tables, and the later pages must carry the header.
TEST_F(Fenmark, LongTextsRunOnOverContinuationPages)
{
    qormod::Shead = numbered(QStringLiteral("Sentence %1 of a long opening. "), 60).join(QString());
    topics({numbered(QStringLiteral("Comment %1"), 70), {QStringLiteral("Works well with others.")}});
    // An opening text stored as RTF prints styled, never as its source.
    qormod::Sopen(2) = QStringLiteral("{\\rtf1\\ansi Teamwork is {\\b strong}.\\par}");
    struct Case {
        const char* type;
        // The lowest height the report text may reach on page 1; it is 676 on the graded form, 6
        // above the grades table at 682.
        double bottom;
    };
    for (const Case& c : {Case{"Intermediate", 676}, Case{"Primary", 750}}) {
        SCOPED_TRACE(c.type);
        qormod::CustomDefault = QString::fromLatin1(c.type);
        RecordingGraphics g(612, 1008);
        const qint32 pages = draw(g);
        EXPECT_EQ(pages, g.pages());
        // Without a second page the checks on continuation pages would pass with nothing to look
        // at, so the test stops here.
        ASSERT_GE(pages, 2);
        expectWholeReport(g, 60, 70);
        expectReportAbove(g, c.bottom);
        double lowest = 0;
        for (const Call& s : g.ofKind(Kind::String))
            if (s.font == QLatin1String("Times") && s.page == 1)
                lowest = std::max(lowest, s.y);
        // Page 1 must also be well filled: the last line of writing has to come within 30 points
        // of the limit, so an early break fails.
        EXPECT_GT(lowest, c.bottom - 30);
        expectContinuationsBelowTheHeader(g, pages);
        for (int p = 2; p <= pages; ++p) {
            EXPECT_EQ(text(g, QStringLiteral("Student Report - Page %1: Ann Lee").arg(p)).page, p);
            const auto pictures = onPage(g, p, Kind::Picture);
            ASSERT_EQ(pictures.size(), 1u);
            EXPECT_EQ(std::tie(pictures[0].x, pictures[0].y, pictures[0].w), std::make_tuple(58.0, 58.0, 50.0));
        }
        // The closing blocks stand on page 1 only.
        EXPECT_EQ(text(g, QStringLiteral("Approved by the Board of School Trustees, June, 2006")).page, 1);
    }
}

// The topic's title holds "[NAME]" while the option names the student in small letters. The match
// must fill in the name and ignore case, and the topic then starts page 2 while "Reading" stays on
// page 1.
TEST_F(Fenmark, BreakTopicMatchesTheNameInAnyLetterCase)
{
    qormod::Stopic(2) = QStringLiteral("Work Habits of [NAME]");
    printing::ReportOptions o;
    o.breakTopic = QStringLiteral("work habits of ann");
    RecordingGraphics g(612, 1008);
    EXPECT_EQ(draw(g, o), 2);
    // The title itself is filled as every title is: "[NAME]" is no placeholder there.
    EXPECT_EQ(text(g, QStringLiteral("Work Habits of [NAME]")).page, 2);
    EXPECT_EQ(text(g, QStringLiteral("Reading")).page, 1);
}

// Draws the card twice, the second time with an origin of 18 and 12, and expects every call to
// differ by just that. Term 3, attendance and seventy comments bring the closing blocks and a
// continuation page into the comparison.
TEST_F(Fenmark, PrintMovesEveryPositionByThePageOrigin)
{
    qormod::CustomTerm = QStringLiteral("3");
    topics({numbered(QStringLiteral("Comment %1"), 70)});
    printing::ReportOptions o, shifted;
    o.attendance = printing::AttendanceFigures{};
    // Both option sets must match in all but the origin, or the two recordings could not be
    // compared call by call.
    shifted.attendance = o.attendance;
    shifted.originX = 18;
    shifted.originY = 12;
    for (const char* type : {"Intermediate", "Primary"}) {
        qormod::CustomDefault = QString::fromLatin1(type);
        RecordingGraphics a(612, 1008), b(612, 1008);
        ASSERT_EQ(draw(a, o), 2);
        draw(b, shifted);
        expectShifted(a, b, 18, 12);
    }
}

TEST_F(Fenmark, ContinuationHeadingMakesRoomForAWrappedReportType)
{
    qormod::CustomDefault = QStringLiteral("CustomFenmarkNonEnrolling");
    RecordingGraphics g(612, 1008);
    // Calls the page header directly, without a whole report before it.
    printing::NewPage(g, 2, 0, 0, 1);
    const Call& heading = text(g, QStringLiteral("CustomFenmarkNonEnrolling Progress Report - Term  2"));
    const double height = heightOf(heading.text, QStringLiteral("Arial"), 14, 260);
    // Makes sure the heading really wraps in its width of 260; on a single line the check below
    // would prove nothing.
    EXPECT_GT(height, 20);
    // The line below starts under the heading's last line (rows are whole points).
    EXPECT_GE(text(g, QStringLiteral("Student Report - Page 2: Ann Lee")).y - line(QStringLiteral("Arial"), 12) + 1,
              heading.y + height - line(QStringLiteral("Arial"), 14));
}

TEST_F(Fenmark, ContinuationNameLinesKeepAPointOfAirBetweenTheirInk)
{
    // A ring (Å) under the descenders of the line above: on two lines at the header's size,
    // and on three set smaller.
    for (const char* name : {"Zoë Wilhelmina Ångström-Wawrzyniak McPryce Quigley-Pyatte-Guðmundsdóttir",
                             "Åsa Ýr Öberg-Þórsdóttir Ångström Pyatte-Quigley Guðmundsdóttir Wawrzyniak Ångström Ýrsa "
                             "Åberg-Öhman Ångström-Þórsdóttir Ýrr"}) {
        SCOPED_TRACE(name);
        qormod::Student = qortest::S(name);
        RecordingGraphics g(612, 1008);
        printing::NewPage(g, 2, 0, 0, 1);
        qortest::PageCheck aired;
        aired.clearance = 1;
        // Runs the general page check with one point of clearance, so that accents and rings may
        // not touch the descenders of the line above.
        qortest::ExpectPagesClear(g, aired);
        // The header's table, which the writing goes on 20 points below, holds the lines moved down.
        const Call& last = g.calls.back();
        // This recorder draws nothing. It takes on the last text's font and size so that wrapping,
        // line height and descent can be measured the way that text was set.
        RecordingGraphics type;
        type.TextFont = last.font;
        type.TextSize = last.size;
        // The recorded y is the first line's baseline; each further line adds one text height, so
        // a text of three lines ends at y plus twice that height.
        const double lastBaseline = last.y + (type.WrapLines(last.text, last.w).size() - 1) * type.TextHeight();
        EXPECT_LE(lastBaseline + type.TextDescent(), qormod::tbl->top + qormod::tbl->tableheight);
    }
}

TEST_F(Fenmark, PreviewPagesOfBothForms)
{
    qormod::CustomTerm = QStringLiteral("3");
    printing::ReportOptions o;
    o.attendance = printing::AttendanceFigures{};
    for (const char* type : {"Intermediate", "Primary", "CustomFenmarkNonEnrolling"}) {
        qormod::CustomDefault = QString::fromLatin1(type);
        qormod::CustomGrade = QStringLiteral("2");
        // Although 792 is passed, the image comes back 612 by 1008: the preview keeps the card's
        // legal size.
        const QList<QImage> pictures = printing::DrawPreview(o, 792, 1.0);
        ASSERT_EQ(pictures.size(), 1);
        EXPECT_EQ(pictures.first().size(), QSize(612, 1008));
        // When QOR_SHOTS names a folder, the pictures are also saved there to be looked at; the
        // test's result does not depend on it.
        if (qEnvironmentVariableIsSet("QOR_SHOTS"))
            pictures.first().save(qEnvironmentVariable("QOR_SHOTS") + QStringLiteral("/fenmark_%1.png").arg(QString::fromLatin1(type)));
    }
}

// The paper warning is remembered in a set that the caller owns. Two draws share that set and the
// script expects one message box, so the second draw must stay silent and still produce as many
// calls as the first.
TEST_F(Fenmark, LetterPaperIsToldOnceAndThePreviewStaysLegal)
{
    qormod::PageSetup = qormod::New<QPageLayout>(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    QSet<QString> told;
    printing::ReportOptions o;
    o.notices = &told;
    script.expectMsgBox(printing::FenmarkLegalWarning());
    RecordingGraphics first, second;
    EXPECT_EQ(draw(first, o), 1);
    EXPECT_EQ(draw(second, o), 1);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(first.calls.size(), second.calls.size());
    // The preview shows the whole card.
    const QList<QImage> pictures = printing::DrawPreview(o, 792, 1.0);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures.first().size(), QSize(612, 1008));

    // Legal paper: nothing to tell.
    qormod::PageSetup = qormod::New<QPageLayout>(QPageSize(QPageSize::Legal), QPageLayout::Portrait, QMarginsF());
    // Drawn without the shared set, so a warning here could not be held back by the one already
    // told.
    RecordingGraphics legal(612, 1008);
    EXPECT_EQ(draw(legal), 1);
}

// A logo name that leads out of the folder brings up the message that the logo can't be located.
// The card is still drawn on its one page, only without a picture.
TEST_F(Fenmark, LogoNameNeverLeavesTheGraphicsFolder)
{
    logo(QStringLiteral("../outside.png"));
    qormod::FenmarkLogo = QStringLiteral("../outside.png");
    script.expectMsgBox(QStringLiteral("Unable to locate Fenmark Logo"));
    RecordingGraphics g(612, 1008);
    EXPECT_EQ(draw(g), 1);
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(g.ofKind(Kind::Picture).empty());
}

// Two students of the same type go into one PDF. Ann has marks and gets the graded form on two
// pages, Ben has none and gets the scale on one, so the form must be chosen anew for each report.
TEST_F(Fenmark, MixedBatchToOnePdf)
{
    qormod::PageSetup = qormod::New<QPageLayout>(QPageSize(QPageSize::Legal), QPageLayout::Portrait, QMarginsF());
    // Of the types tested here, this is the one whose form depends on the student's marks.
    qormod::CustomDefault = QStringLiteral("CustomFenmarkEnrolling");
    qormod::CustomAltSubHeading = QStringLiteral("Intermediate Resource Room");
    qormod::CustomTerm = QStringLiteral("3");
    qormod::PSRGrade = QStringLiteral("5");
    qormod::PSRYear = QStringLiteral("2026");
    subjects(14);
    printing::ReportOptions o;
    printing::AttendanceFigures f{};
    f.absent[10] = 2;
    f.absent[0] = 2;
    o.attendance = f;
    const qortest::PdfInfo info = printBatch(QStringLiteral("fenmark.pdf"), [&](printing::PrintJob& job) {
        // Ann has marks: the graded form, over two pages.
        topics({numbered(QStringLiteral("Comment number %1 about the term."), 60), {QStringLiteral("Works well with others.")}});
        EXPECT_EQ(job.AddReport(o), 2);
        // Ben has none: the performance scale.
        student(2);
        // Ben's texts are set after the switch to him and before AddReport, which draws from the
        // globals as they are at that moment.
        topics({{QStringLiteral("Reads with care.")}});
        EXPECT_EQ(job.AddReport(o), 1);
        EXPECT_EQ(job.Sheets(), 3);
    });
    // Stops on a wrong page count, since the checks below index pages 0 to 2: two for Ann, then
    // one for Ben.
    ASSERT_EQ(info.pages.size(), 3);
    EXPECT_EQ(info.pageSize, QStringLiteral("612 x 1008 pts"));
    EXPECT_TRUE(has(info, 0, "SPECIAL PROGRAMS PROGRESS REPORT"));
    EXPECT_TRUE(has(info, 0, "LETTER GRADES AND DEFINITIONS"));
    EXPECT_TRUE(has(info, 0, "Career Education"));
    EXPECT_TRUE(has(info, 0, "Assigned to Grade 5"));
    EXPECT_TRUE(has(info, 0, "Attendance Record"));
    EXPECT_TRUE(has(info, 0, "Comment number 1 about"));
    EXPECT_TRUE(has(info, 1, "Page 2: Ann Lee"));
    EXPECT_TRUE(has(info, 1, "Comment number 60 about"));
    EXPECT_TRUE(has(info, 2, "Student PEN: 987654321"));
    EXPECT_TRUE(has(info, 2, "Performance Scale"));
    EXPECT_TRUE(has(info, 2, "I.E.P./A.I.P."));
    EXPECT_TRUE(has(info, 2, "Reads with care."));
    // Ann's letter-grade legends must not carry over to Ben's page.
    EXPECT_FALSE(has(info, 2, "LETTER GRADES"));
}

} // namespace
