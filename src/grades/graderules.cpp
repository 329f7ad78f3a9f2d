/*
 * Turns a district key into the rules of the grade sheet: allowed codes, key shortcuts, checks,
 * focus moves, student order and row layout. DistrictOf picks the District value the rules branch
 * on, and the caller hands the list from Gall back in to CheckGrade and Marks. Nothing is kept
 * between calls, though StudentOrder and SharedRecords also read the class list in qormod. An
 * order row carries its class list index after a tilde, so sorting and moving work on plain rows
 * and OrderIndex leads back to the student.
 */
#include "grades/graderules.h"
#include "platform/strings.h"
#include "shared/qormod.h"
#include <algorithm>

using namespace platform;

namespace grades {

namespace {

bool is(const QString& text, const char* code) { return SameText(text, QString::fromLatin1(code)); }

// Each character is one mark. Marks splits the string and CheckEffort searches it, so a mark added
// here reaches both.
QString EffortMarks(District d) { return d == District::Pellow ? QStringLiteral("1234") : QStringLiteral("GSN"); }

} // namespace

bool IsEffort(Column c) { return c == T1Effort || c == T2Effort || c == T3Effort; }
int Width(Column c) { return StugradesColumns[c].width; }
// Grades and efforts alternate in the enum, so halving pairs them: T2Grade is 2 and T2Effort is 3,
// and both give term 2. Final, at 6, would come out as 4 and is caught first.
int Term(Column c) { return c == Final ? 0 : c / 2 + 1; }
// Term 3 gives (3 - 1) * 2 = 4, which is T3Grade. The term must be 1 to 3, as 4 would land on
// Final.
Column GradeColumn(int term) { return static_cast<Column>((term - 1) * 2); }
Column EffortColumn(int term) { return static_cast<Column>((term - 1) * 2 + 1); }

District DistrictOf(const QString& key)
{
    if (is(key, "westhaven"))
        return District::Westhaven;
    if (is(key, "fenmark"))
        return District::Fenmark;
    if (is(key, "pellow"))
        return District::Pellow;
    if (is(key, "tvj"))
        return District::Tvj;
    // An empty or unknown key is no error: the class gets the Other rules.
    return District::Other;
}

Array<QString> Gall(District d)
{
    // The enum value is the row index, so the rows must stay in the order of District. An unused
    // slot needs its "zzz", because an entry left out would be a null pointer and become an empty
    // code.
    static const char* const table[][13] = {
        { "A", "B", "C+", "C", "C-", "I", "F", "SG", "*", "zzz", "NM", "zzz", "zzz" },   // westhaven
        { "A", "B", "C+", "C", "C-", "I", "F", "SG", "zzz", "**", "zzz", "TS", "W" },    // fenmark
        { "A", "B", "C+", "C", "C-", "I", "F", "zzz", "*", "zzz", "zzz", "zzz", "zzz" }, // pellow
        { "A", "B", "C+", "C", "C-", "I", "zzz", "SG", "zzz", "NA", "M", "zzz", "zzz" }, // tvj
        { "A", "B", "C+", "C", "C-", "I", "F", "SG", "*", "**", "NM", "TS", "W" },       // any other
    };
    // The constructor takes the highest index, so 12 makes the slots 0 to 12.
    Array<QString> gall(12);
    for (int i = 0; i <= 12; ++i)
        gall(i) = QString::fromLatin1(table[static_cast<int>(d)][i]);
    return gall;
}

bool checkgrade(const Array<QString>& gall, const QString& text)
{
    return std::any_of(gall.begin(), gall.end(), [&](const QString& code) { return SameText(text, code); });
}

std::optional<Shortcut> GradeShortcut(District d, const QString& key)
{
    using D = District;
    const bool pellow = d == D::Pellow, fenmark = d == D::Fenmark;
    if (is(key, "S") && !pellow)
        return Shortcut{ QStringLiteral("SG") };
    // N stands for NM in Westhaven and Other and for NA in Tvj; in Fenmark and Pellow it is no
    // shortcut.
    if (is(key, "N") && !fenmark && !pellow && d != D::Tvj)
        return Shortcut{ QStringLiteral("NM") };
    if (is(key, "N") && d == D::Tvj)
        return Shortcut{ QStringLiteral("NA") };
    if (is(key, "T") && d != D::Westhaven && !pellow)
        return Shortcut{ QStringLiteral("TS") };
    if (is(key, "=") || is(key, "+"))
        return Shortcut{ QStringLiteral("C+") };
    if (is(key, "-"))
        return Shortcut{ QStringLiteral("C-") };
    // Must come before the plain 8 below, or 8 would give Fenmark a single asterisk, which its
    // list lacks.
    if ((is(key, "*") || is(key, "8")) && fenmark)
        return Shortcut{ QStringLiteral("**") };
    if (is(key, "8"))
        return Shortcut{ QStringLiteral("*"), true };
    return std::nullopt;
}

Verdict CheckGrade(District d, const Array<QString>& gall, Column c, const QString& typed,
                   const std::array<QString, 3>& terms)
{
    Verdict v{ Uppercase(typed), QString() };
    // A code outside the district's list is dropped without a message. NM in a Pellow final field
    // is just cleared, while in Westhaven, whose list has it, the teacher is told why.
    if (!v.text.isEmpty() && !checkgrade(gall, v.text))
        v.text.clear();
    // Emptying the text keeps the later tests from matching, so the first refusal is the one
    // reported.
    auto refuse = [&v](const char* message) {
        v.message = QString::fromLatin1(message);
        v.text.clear();
    };
    if (d == District::Pellow && v.text == QStringLiteral("F")) {
        // An "F" needs an "I" in an earlier term of the same row.
        const int earlier = c == Final ? 3 : Term(c) - 1;
        bool hasI = false;
        // For term 1 earlier is 0, so the loop does not run and F is refused. For term 3 it is 2,
        // so terms[0] and terms[1] are read; a final grade looks at all three.
        for (int t = 0; t < earlier; ++t)
            hasI = hasI || is(terms[static_cast<size_t>(t)], "I");
        if (!hasI) {
            if (c == T1Grade)
                refuse("You cannot give an 'F' in term 1, because you must first give an 'I'");
            else if (c == Final)
                refuse("You cannot give an 'F' here, because you have not previously given an 'I'");
            else
                refuse("You cannot give an 'F' this term, because you have not previously given an 'I'");
        }
    }
    if (c == Final && v.text == QStringLiteral("NM"))
        refuse("You cannot give 'NM' as a Final Grade.");
    if (c == Final && d == District::Fenmark && v.text == QStringLiteral("I"))
        refuse("I is not an allowed as a Final Grade letter.");
    return v;
}

QString CheckEffort(District d, const QString& typed)
{
    const QString text = Uppercase(typed);
    // Empty text passes so that a mark can be deleted. A 4 is kept in Pellow and emptied
    // elsewhere.
    return text.isEmpty() || EffortMarks(d).contains(text) ? text : QString();
}

QStringList Marks(District d, const Array<QString>& gall, Column c)
{
    QStringList marks;
    if (IsEffort(c)) {
        for (const QChar mark : EffortMarks(d))
            marks << QString(mark);
        return marks;
    }
    // Those the check keeps where every earlier term has an "I", as a Pellow "F" needs.
    const QString i = QStringLiteral("I");
    for (const QString& code : gall)
        if (code != QLatin1String("zzz") && CheckGrade(d, gall, c, code, {i, i, i}).text == code)
            marks << code;
    return marks;
}

// In terms 1 and 2 Return alternates between grade and effort down the rows; term 3 takes in the
// final grade too. An ordinary row goes T3Grade 5, T3Effort 5, Final 5, T3Grade 6.
std::optional<Cell> ReturnTarget(District d, bool french, int subjectMax, Cell from, const IsVisible& visible)
{
    const int r = from.row;
    auto firstVisible = [&](std::initializer_list<Cell> cells) -> std::optional<Cell> {
        for (const Cell& c : cells)
            if (visible(c))
                return c;
        return std::nullopt;
    };
    switch (from.column) {
    case T1Grade:
    case T2Grade:
    case T3Grade:
        return Cell{ static_cast<Column>(from.column + 1), r };
    case Final:
        // Below the last subject there is nothing to fill in, so from there the focus returns to
        // row 1. If none of the cells tried is visible, it stays.
        if (r < subjectMax)
            return firstVisible({ Cell{ T3Grade, r + 1 }, Cell{ T3Effort, r + 1 } });
        return firstVisible({ Cell{ T3Grade, 1 } });
    case T1Effort:
    case T2Effort: {
        const Column grade = static_cast<Column>(from.column - 1);
        if (r == Rows)
            return Cell{ grade, 1 };
        // The effort below is the fallback for a hidden grade, as in the Pellow Primary layout,
        // where T1Effort 1 leads to T1Effort 2.
        return visible(Cell{ grade, r + 1 }) ? Cell{ grade, r + 1 } : Cell{ from.column, r + 1 };
    }
    case T3Effort:
        break;
    }
    // Term 3 effort: down the grouped rows of Pellow and Fenmark, else to the row's final grade.
    if (d == District::Pellow && (r == 2 || r == 3))
        return visible(Cell{ T3Grade, r + 1 }) ? Cell{ T3Grade, r + 1 } : Cell{ T3Effort, r + 1 };
    if (d == District::Fenmark) {
        // These rows have no final field, so the way leads down instead. With French, T3Effort 4
        // goes to Final 5, which heads the second group, and from there to T3Grade 6.
        const bool down = r == 2 || r == 3 || (french && (r == 6 || r == 7 || r == 8));
        if (down)
            return firstVisible({ Cell{ T3Grade, r + 1 } });
        if (r == 4)
            return Cell{ Final, 5 };
    }
    return Cell{ Final, r };
}

void FocusRecord::gotFocus(Cell c)
{
    row = c.row;
    effort = IsEffort(c.column);
    // Terms 1 and 2 leave this flag alone, so it tells whether the final column or term 3 had the
    // focus last.
    if (c.column == Final)
        final = true;
    else if (c.column == T3Grade || c.column == T3Effort)
        final = false;
}

std::optional<Cell> FocusAfterMove(const QString& term, const FocusRecord& f, const IsVisible& visible)
{
    const int t = term == QStringLiteral("1") ? 1 : term == QStringLiteral("2") ? 2 : term == QStringLiteral("3") ? 3 : 0;
    // Row 1 stands for the whole column: where its grade is hidden, as LayoutFor does for Fenmark,
    // no field is named.
    if (t == 0 || !visible(Cell{ GradeColumn(t), 1 }))
        return std::nullopt;
    // A record that no field has touched yet holds row 0, which becomes 1.
    const int row = std::clamp(f.row, 1, Rows);
    // Tested before final, which can still be true from an earlier visit: Final 4 followed by
    // T1Effort 6 leads to the effort in row 6.
    if (f.effort)
        return Cell{ EffortColumn(t), row };
    if (t == 3 && f.final)
        return Cell{ Final, row };
    return Cell{ GradeColumn(t), row };
}

std::optional<Cell> FocusAtOpen(const QString& term)
{
    // An empty term reads as 0, passes the range test and is raised to term 1 below.
    const int t = static_cast<int>(Val(term));
    if (t < 0 || t > 3)
        return std::nullopt;
    return Cell{ GradeColumn(std::max(t, 1)), 1 };
}

QStringList StudentOrder(int openTemplate)
{
    QStringList rows;
    for (int n = 1; n <= qormod::StudentCount; ++n)
        if (!qormod::IsTemplateStudent(n) || n == openTemplate)
            rows << qormod::StudentSurname(n) + QStringLiteral(", ") + qormod::StudentUsed(n) + QStringLiteral("~") +
                        QString::number(n);
    // The index is compared as text and matters only between equal names, where 10 sorts before 9.
    std::stable_sort(rows.begin(), rows.end(), [](const QString& a, const QString& b) { return StrComp(a, b) < 0; });
    return rows;
}

int OrderIndex(const QString& row)
{
    return static_cast<int>(Val(row.mid(row.indexOf(QLatin1Char('~')) + 1)));
}

// Rows count from 0: with 5 rows, previous from 0 gives 4 and next from 4 gives 0. The count must
// not be 0, or last would give -1.
int MoveRow(int current, int count, int direction)
{
    switch (direction) {
    case 0:
        return 0;
    case 1:
        return current > 0 ? current - 1 : count - 1;
    case 2:
        return current < count - 1 ? current + 1 : 0;
    case 3:
        return count - 1;
    default:
        return current;
    }
}

QString GradesKey(const QString& studentID) { return Right(studentID, 8); }

// The stored ID and the class list's ID both pass through here, so padding or case cannot part a
// student from the record.
QString MatchKey(const QString& gradesID) { return Uppercase(Trim(gradesID)); }

std::vector<SharedRecord> SharedRecords(const QStringList& order)
{
    std::vector<SharedRecord> all;
    for (const QString& row : order) {
        // IDs 100012345678 and 200012345678 both give 12345678 and land in one entry. Students
        // with empty IDs meet under the empty key.
        const QString key = MatchKey(GradesKey(qormod::StudentID(OrderIndex(row))));
        auto it = std::find_if(all.begin(), all.end(), [&](const SharedRecord& s) { return s.key == key; });
        // Inserting can move the vector's contents, so the iterator is taken anew.
        if (it == all.end())
            it = all.insert(all.end(), SharedRecord{ key, {} });
        it->names << row.left(row.indexOf(QLatin1Char('~')));
    }
    std::erase_if(all, [](const SharedRecord& s) { return s.names.size() < 2; });
    return all;
}

bool IsGradeFour(const QString& gradeLevel) { return Val(gradeLevel) == 4; }

bool WesthavenRowOff(District d, int row, int lastRow, const QString& label, const QString& gradeLevel)
{
    return d == District::Westhaven && row <= lastRow && is(label, "Core French") && IsGradeFour(gradeLevel);
}

SheetLayout LayoutFor(District d, const QString& reportType, bool french, const QString& term,
                      const Array<QString>& subjects)
{
    SheetLayout l;
    // Everything starts visible and the later steps only hide, so a row without a subject stays
    // hidden whatever the district adds. Index 0 stands for no row.
    for (auto& column : l.visible)
        column.fill(true);
    l.labelVisible.fill(true);
    l.labels.fill(QStringLiteral("Label:"));
    l.headings = { QStringLiteral("Grade     Effort"), QStringLiteral("Grade     Effort"),
                   QStringLiteral("Grade     Effort"), QStringLiteral("Grade") };
    auto hide = [&l](Column c, int r) { l.visible[c][static_cast<size_t>(r)] = false; };

    for (int r = 1; r <= Rows; ++r) {
        const QString subject = subjects(r);
        if (subject.isEmpty()) {
            l.labelVisible[static_cast<size_t>(r)] = false;
            for (int c = 0; c < ColumnCount; ++c)
                hide(static_cast<Column>(c), r);
            continue;
        }
        l.labels[static_cast<size_t>(r)] =
            is(subject, "Health and Career Education") ? QStringLiteral("Health and Career Ed.") : subject;
        // Ends up as the last row with a subject, even when there are empty rows above it.
        l.subjectMax = r;
    }

    if (d == District::Pellow && is(reportType, "intermediate")) {
        hide(Final, 2);
        hide(Final, 3);
        l.tallFinal = true;
        for (int r = 1; r <= Rows; ++r) {
            // InStr counts from 1 and gives 0 for no match. Only the first matching row loses its
            // term grades; its effort marks stay.
            if (InStr(subjects(r), QStringLiteral("Speaking")) > 0) {
                for (Column c : { T1Grade, T2Grade, T3Grade })
                    hide(c, r);
                break;
            }
        }
        l.headings[3] = QStringLiteral("PR/Grade");
        l.showLA = true;
        l.effortLegend = QStringLiteral("Effort:  1. Excellent") + CR + QStringLiteral("2. Consistent") +
                         QStringLiteral("  3. Inconsistent");
    } else if (d == District::Pellow && is(reportType, "Primary")) {
        for (int r = 1; r <= 3; ++r)
            for (Column c : { T1Grade, T2Grade, T3Grade, Final })
                hide(c, r);
        l.effortLegend = QStringLiteral("1. Not Yet Meeting Expectations") + CR +
                         QStringLiteral("2. Meeting Expectations (Minimally)") + CR +
                         QStringLiteral("3. Meeting Expectations (Fully)") + CR + QStringLiteral("4. Exceeding Expectations");
        l.bigLegend = true;
        l.headingsVisible = false;
    }

    l.notes = d == District::Westhaven && term == QStringLiteral("3");

    if (d == District::Fenmark) {
        // Row 1 of a group carries the group's final grade, the rows under it the term marks.
        auto group = [&](int first) {
            for (Column c : { T1Grade, T1Effort, T2Grade, T2Effort, T3Grade, T3Effort })
                hide(c, first);
            for (int r = first + 1; r <= first + 3; ++r)
                hide(Final, r);
        };
        // Row 1 heads rows 2 to 4, and with French row 5 heads rows 6 to 8. ReturnTarget has the
        // same row numbers written into it, so the two must change together.
        group(1);
        if (french)
            group(5);
        for (int i = 0; i <= 2; ++i)
            l.headings[static_cast<size_t>(i)] = QStringLiteral("Grade     WH");
    }
    return l;
}

QString NotesText()
{
    QString text = QStringLiteral("Allowable intermediate final grades:") + CR + CR;
    for (const char* line : { "A  = excellent or outstanding performance", "B  = very good performance",
                              "C+ = good performance", "C  = satisfactory performance",
                              "C- = minimally acceptable performance",
                              "I  = may be given only if there is a documented support plan in place",
                              "F  = may be given only if an I has been assigned previously in the school year" })
        text += QString::fromLatin1(line) + CR;
    // Added outside the loop because an empty line follows it, made by the second CR.
    text += QStringLiteral("*  = may be given only if the student is on a modified program") + CR + CR;
    text += QStringLiteral("NM is not allowed as a final grade. Where appropriate, SG should be used. "
                           "SG may be used in such cases as serious illness, hospitalization, late entry "
                           "or early leaving, but may only be granted as the result of an adjudication "
                           "process authorized by the administrative officer in charge of the school.") +
            CR;
    return text;
}

} // namespace grades
