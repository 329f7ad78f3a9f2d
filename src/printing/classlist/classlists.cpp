#include "printing/classlist/classlists.h"
#include "platform/graphics.h"
#include "platform/strings.h"
#include "printing/reportlayout.h"
#include "shared/qormod.h"
#include "shared/table.h"
#include <algorithm>
#include <cmath>

using platform::Graphics;
using platform::SameText;

namespace classlist {

bool TextLess(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

// ---- the visible student list

namespace {

SortEntry Entry(int i, Arrangement arrangement, bool gradePart)
{
    const QString surname = qormod::StudentSurname(i);
    const QString used = qormod::StudentUsed(i);
    SortEntry e;
    switch (arrangement) {
    case Arrangement::Surnames:
        e.name = surname + QStringLiteral(", ") + used;
        break;
    case Arrangement::FirstNames:
        e.name = used + QLatin1Char(' ') + surname;
        break;
    case Arrangement::FirstNamesOnly:
        e.name = used;
        break;
    }
    if (gradePart && !qormod::StudentGrade(i).isEmpty())
        e.name += QLatin1Char('~') + qormod::StudentGrade(i);
    e.gender = qormod::StudentGender(i);
    e.id = qormod::StudentID(i);
    e.key = e.name + e.gender + QLatin1Char('^') + e.id;
    return e;
}

void SortEntries(QList<SortEntry>& entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SortEntry& a, const SortEntry& b) { return TextLess(a.key, b.key); });
}

} // namespace

QList<SortEntry> SortClass(const SortOptions& o, const QStringList& sortgrades)
{
    const bool onlyFirst = o.arrangement == Arrangement::FirstNamesOnly;
    const bool gradePart = !onlyFirst && o.split && o.showGrade;
    const bool grouped = !onlyFirst && o.split && o.byGrades;
    QList<SortEntry> all;
    if (!grouped) {
        for (int i = 1; i <= qormod::StudentCount; ++i)
            all.append(Entry(i, o.arrangement, gradePart));
        SortEntries(all);
        return all;
    }
    QList<bool> placed(qormod::StudentCount + 1, false);
    for (const QString& g : sortgrades) {
        QList<SortEntry> group;
        for (int i = 1; i <= qormod::StudentCount; ++i)
            if (!placed.at(i) && SameText(qormod::StudentGrade(i), g)) {
                group.append(Entry(i, o.arrangement, gradePart));
                placed[i] = true;
            }
        SortEntries(group);
        all += group;
    }
    // Students of no listed grade level (an empty one) are listed after the groups.
    QList<SortEntry> rest;
    for (int i = 1; i <= qormod::StudentCount; ++i)
        if (!placed.at(i))
            rest.append(Entry(i, o.arrangement, gradePart));
    SortEntries(rest);
    all += rest;
    return all;
}

bool HasRow(const SortEntry& entry)
{
    return !entry.id.startsWith(QLatin1String("Tem"), Qt::CaseInsensitive);
}

QString Indented(const QString& name, const QString& gender, bool indent)
{
    const QString bare = name.startsWith(QLatin1String("   ")) ? name.mid(3) : name;
    return indent && SameText(gender, QStringLiteral("F")) ? QStringLiteral("   ") + bare : bare;
}

QList<ListRow> VisibleRows(const QList<SortEntry>& entries, bool indent)
{
    QList<ListRow> rows;
    for (const SortEntry& e : entries) {
        if (!HasRow(e))
            continue;
        // A student with a gender letter other than M or F is listed all the same, never indented.
        rows.append({Indented(e.name, e.gender, indent), QString(e.id).remove(QLatin1Char('^')), e.gender, false});
    }
    return rows;
}

QStringList GradeLevels()
{
    QStringList grades;
    for (int i = 1; i <= qormod::StudentCount; ++i) {
        const QString g = qormod::StudentGrade(i);
        if (g.isEmpty())
            continue;
        if (std::none_of(grades.cbegin(), grades.cend(), [&g](const QString& x) { return SameText(x, g); }))
            grades.append(g);
    }
    return grades;
}

bool HasStudents()
{
    for (int i = 1; i <= qormod::StudentCount; ++i)
        if (!qormod::StudentID(i).contains(QLatin1String("Tem"), Qt::CaseInsensitive))
            return true;
    return false;
}

// ---- subjects and grades

QList<SubjectRow> SubjectRows(bool finalGrades)
{
    QList<SubjectRow> rows;
    if (finalGrades)
        rows.append({QStringLiteral("Language Arts"), 1, true});
    for (int slot = finalGrades ? 4 : 1; slot <= 14; ++slot)
        if (!qormod::CustomSubject(slot).isEmpty())
            rows.append({qormod::CustomSubject(slot), slot, true});
    return rows;
}

QString GradeCell(const Stugrades& r, int term, int slot, bool effort)
{
    if (slot < 1 || slot > 14)
        return QString();
    const platform::Array<QString>* grades = nullptr;
    const platform::Array<QString>* marks = nullptr;
    switch (term) {
    case 0:
        grades = &r.T1Grade;
        marks = &r.T1Effort;
        break;
    case 1:
        grades = &r.T2Grade;
        marks = &r.T2Effort;
        break;
    case 2:
        grades = &r.T3Grade;
        marks = &r.T3Effort;
        break;
    case 3:
        grades = &r.FinalGrade;
        break;
    default:
        return QString();
    }
    QString cell = platform::RTrim((*grades)(slot));
    if (effort && marks)
        cell += QStringLiteral("    ") + (*marks)(slot);
    return cell;
}

int FindRecord(const platform::Array<Stugrades>& records, const QString& studentId)
{
    const QString key = studentId.right(8);
    for (int i = 1; i <= records.ubound(); ++i)
        if (SameText(records(i).GradesID, key))
            return i;
    return 0;
}

// ---- page texts

QString Month(int month)
{
    static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

QString DateText(int day, int month, int year)
{
    return QString::number(day) + QLatin1Char('-') + Month(month) + QLatin1Char('-') + QString::number(year);
}

void SplitGrade(const QString& shown, QString& name, QString& grade)
{
    const qsizetype tilde = shown.indexOf(QLatin1Char('~'));
    if (tilde < 0) {
        name = shown;
        grade.clear();
        return;
    }
    name = shown.left(tilde);
    grade = shown.mid(tilde + 1).trimmed();
}

// ---- drawing

namespace {

void SizeColumns(table& t)
{
    t.colwidth.redim(-1);
    t.colwidth.redim(t.columns + 1);
}

struct HeaderVariant {
    QString font;
    int size;
    int width1;
    int widths2[4];
    bool bold;
};

void DrawHeader(Graphics& g, const Header& h, const HeaderVariant& v)
{
    table& t = *qormod::tbl;
    g.TextFont = v.font;
    g.TextSize = v.size;
    t.name = QStringLiteral("header info1");
    t.columns = 1;
    t.rows = 1;
    t.showlines = false;
    t.header = false;
    t.font = v.font;
    t.headerfont = v.font;
    t.fontsize = v.size;
    t.headerfontsize = v.size;
    t.top = 50;
    t.left = 65;
    t.defwidth = v.width1;
    SizeColumns(t);
    t.MakeTable(g);
    t.PrintToCell(h.school + QStringLiteral("  -  ") + h.year, 1, 1, v.bold, false, false, QStringLiteral("centre"), g);

    t.name = QStringLiteral("header info2");
    t.columns = 5;
    t.rows = 1;
    t.showlines = false;
    t.fontsize = v.size;
    t.top = t.top + t.tableheight;
    t.left = 50;
    t.defwidth = 110;
    SizeColumns(t);
    for (int c = 1; c <= 4; ++c)
        t.colwidth(c) = v.widths2[c - 1];
    t.MakeTable(g);
    const QString left = QStringLiteral("left");
    t.PrintToCell(QStringLiteral("Division ") + h.division, 1, 1, false, false, false, left, g);
    t.PrintToCell(h.teacher, 1, 2, false, false, false, left, g);
    t.PrintToCell(QStringLiteral("Room ") + h.room, 1, 3, false, false, false, left, g);
    t.PrintToCell(QStringLiteral("Grade ") + h.grade, 1, 4, false, false, false, left, g);
    t.PrintToCell(h.date, 1, 5, false, false, false, QStringLiteral("right"), g);
}

int BottomLimit(int pageHeight)
{
    return pageHeight == 1008 ? 980 : 764;
}

// A ruled row of the grade list that holds a line of the current font clear of its rules: its
// height (at least least), and how far its texts go down from where the table puts them (one
// line height less 2 below the row's top) to stand in the middle of the row. The row's top
// point is the rule it shares with the row above.
struct RuledRow {
    int height;
    int drop;
};

RuledRow FitRow(const Graphics& g, int least)
{
    const int line = qRound(g.StringHeight(QStringLiteral(" "), 20));
    const double ink = g.TextAscent() + g.TextDescent();
    // A point of air above and below the ink, within the rules' half widths.
    const int height = std::max(least, static_cast<int>(std::ceil(ink)) + 2);
    const double baseline = (height + 1 - ink) / 2 + g.TextAscent();
    return {height, std::max(0, qRound(baseline) - (line - 2))};
}

// The table's cell texts, lowered by drop within their row.
void PrintLowered(table& t, int drop, const QString& text, int column, const QString& alignment, Graphics& g)
{
    t.top += drop;
    t.PrintToCell(text, 1, column, false, false, false, alignment, g);
    t.top -= drop;
}

// The list's own texts drawn at a fixed place (the IDs and their caption) fit their box on one
// line as a cell's text does: smaller type, then cut.
QString FitInto(Graphics& g, const QString& text, int width)
{
    // A height of one point holds one line, however small the type.
    const CellText fitted = FitCellText(g, text, width, 1);
    g.TextSize = fitted.size;
    return fitted.lines.value(0);
}

} // namespace

void NewPage(Graphics& g, int n, const QString& division, const QString& font, int size)
{
    table& t = *qormod::tbl;
    t.OneCell(QStringLiteral("Page ") + QString::number(n) + QStringLiteral(" header info"), font, size, 30, 60, 280);
    g.TextFont = font;
    g.TextSize = size;
    t.MakeTable(g);
    t.PrintToCell(QStringLiteral("Division ") + division + QStringLiteral("      Page ") + QString::number(n), 1, 1, true,
                  false, false, QStringLiteral("left"), g);
}

int MakeList(printing::PageSource& source, const GridOptions& o)
{
    int pages = 1;
    Graphics* g = &source.FirstPage();
    const int limit = BottomLimit(o.pageHeight);
    g->TextFont = o.font;
    g->TextSize = o.size;
    const int blanks = qMax(0, o.showID ? 5 : o.columns);
    const double colWidth = blanks > 0 ? 370.0 / blanks : 0;
    const double h = g->StringHeight(QStringLiteral("A"), 20);
    // A row is never lower than its line of text, or a large list font runs into the next row.
    const double rowH = std::max(o.rowHeightMm * 2.8, std::ceil(h) + 2);
    // The line centred in its row, so descenders stay clear of the row's bottom line.
    const int baseline = static_cast<int>(qMin((rowH - h) / 2 + g->TextAscent(), rowH));
    const int nameLimit = o.fontSizeDef > 14 ? 106 : 116;
    DrawHeader(*g, o.header, {o.font, 12, 470, {70, 150, 70, 70}, true});
    g->TextFont = o.font;
    g->TextSize = o.size;
    double y = qormod::tbl->top + qormod::tbl->tableheight;

    auto newPage = [&] {
        g = &source.NextPage();
        ++pages;
        NewPage(*g, pages, o.header.division, o.font, o.size);
        g->TextFont = o.font;
        g->TextSize = o.size;
        y = qormod::tbl->top + qormod::tbl->tableheight + 20;
    };
    auto boxes = [&](double height) {
        double x = 200;
        for (int c = 0; c < blanks; ++c) {
            g->DrawRect(x, y, static_cast<int>(colWidth), height);
            x = static_cast<int>(x + colWidth);
        }
    };
    auto headingRow = [&](bool withID) {
        g->DrawRect(50, y, 150, 100);
        boxes(100);
        // The caption stands at the foot of the row inside its box, in smaller type when a
        // large font makes it wider than the box.
        if (withID) {
            const int room = static_cast<int>(colWidth) - 2;
            const QString caption = FitInto(*g, QStringLiteral("  Student ID"), room);
            const double foot = 100 - g->TextDescent() - 1;
            g->DrawString(caption, 200, y + std::min<double>(baseline + 84, foot), room);
            g->TextSize = o.size;
        }
        y += 100;
    };
    // A grade stands at x 186, or ends 2 points inside the name cell when it is wider than that.
    auto gradeX = [&](const QString& grade) { return std::min(186, static_cast<int>(198 - g->StringWidth(grade))); };
    // The baseline of a row's line in type of size points, centred in the row as the list's own.
    const auto rowBaseline = [&](double size) {
        if (size == o.size)
            return baseline;
        g->TextSize = size;
        const double line = g->StringHeight(QStringLiteral("A"), 20);
        const int at = static_cast<int>(qMin((rowH - line) / 2 + g->TextAscent(), rowH));
        g->TextSize = o.size;
        return at;
    };
    // A row's number, name, grade and ID are set in rowSize, the name's lines in nameSize.
    auto row = [&](const QString& number, const QStringList& name, double nameSize, double rowSize, const QString& grade,
                   const QString& id) {
        const int base = rowBaseline(rowSize);
        // A name of more lines than one makes its row taller, its last line's descenders clear
        // of the row's bottom line.
        g->TextSize = nameSize;
        const double height =
            name.size() > 1 ? std::max(rowH, std::ceil(base + (name.size() - 1) * g->TextHeight() + g->TextDescent()) + 2)
                            : rowH;
        // A row whose bottom falls on the limit stays on the page, its name in its own size.
        if (limit < y + height) {
            newPage();
            g->TextSize = nameSize;
        }
        g->DrawRect(50, y, 150, static_cast<int>(height));
        if (!number.isEmpty()) {
            const QString lead = number + QStringLiteral("  ");
            g->DrawString(lead + name.value(0), 52, y + base, 140);
            // Further lines of the name stand under its first.
            const double indent = g->StringWidth(lead);
            for (qsizetype i = 1; i < name.size(); ++i)
                g->DrawString(name.at(i), 52 + indent, y + base + i * g->TextHeight(), 140 - indent);
            g->TextSize = rowSize;
            g->DrawString(grade, gradeX(grade), y + base, 20);
        }
        g->TextSize = o.size;
        boxes(static_cast<int>(height));
        if (!id.isEmpty()) {
            // The ID stays in the first box.
            const int room = static_cast<int>(colWidth) - 2;
            g->TextSize = rowSize;
            g->DrawString(FitInto(*g, QStringLiteral("  ") + id, room), 200, y + base, room);
        }
        g->TextSize = o.size;
        y = static_cast<int>(y + height);
    };

    // A ticked row's number, name and grade, and the room its name has before the grade.
    struct Named {
        QString number, name, grade;
        int fit;
    };
    // The room of a name in type of size points: it ends before the grade set in that size.
    const auto named = [&](int n, const ListRow& r, double size) {
        g->TextSize = size;
        Named m{platform::Format(n, QStringLiteral("00")), QString(), QString(), nameLimit};
        SplitGrade(r.name, m.name, m.grade);
        // A grade needs the name to end before it.
        if (!m.grade.isEmpty())
            m.fit = qMin(m.fit, static_cast<int>(gradeX(m.grade) - 2 - 52 - g->StringWidth(m.number + QStringLiteral("  "))));
        return m;
    };
    const auto fits = [&](const Named& m, double size) {
        g->TextSize = size;
        return static_cast<int>(g->StringWidth(m.name)) <= m.fit;
    };
    // Every row keeps one size, its number, name, grade and ID alike: the list's, or the
    // largest smaller one, down to the size a name is read in, at which each name stands on
    // one line (a name too long even then goes on over further lines), so that no row is set
    // apart and no row grows for a name that fits.
    double rowSize = o.size;
    int counted = 0;
    for (const ListRow& r : o.rows) {
        if (!r.ticked)
            continue;
        ++counted;
        if (!fits(named(counted, r, ReadableNameType), ReadableNameType))
            continue;
        while (rowSize > ReadableNameType && !fits(named(counted, r, rowSize), rowSize))
            rowSize = std::max(ReadableNameType, rowSize - 0.5);
    }
    g->TextSize = o.size;

    if (o.topRow)
        headingRow(o.showID);
    int n = 0;
    for (const ListRow& r : o.rows) {
        if (!r.ticked)
            continue;
        const Named m = named(++n, r, rowSize);
        const QString& name = m.name;
        const int fit = m.fit;
        g->TextSize = rowSize;
        // A name wider than its room goes on over further lines, never cut, in smaller type
        // where a word of it alone is wider.
        QStringList lines{name};
        if (static_cast<int>(g->StringWidth(name)) > fit) {
            const auto widestWord = [&] {
                double widest = 0;
                for (const QString& word : name.split(QLatin1Char(' ')))
                    widest = std::max(widest, g->StringWidth(word));
                return widest;
            };
            while (widestWord() > fit && g->TextSize > SmallestCellType)
                g->TextSize = std::max(SmallestCellType, g->TextSize - 0.5);
            lines = g->WrapLines(name, fit);
        }
        const double size = g->TextSize;
        g->TextSize = o.size;
        row(m.number, lines, size, rowSize, m.grade, o.showID ? r.id : QString());
    }
    for (int k = 1; k <= o.extraRows; ++k)
        row(QString(), {}, o.size, o.size, QString(), QString());
    if (o.bottomRow) {
        // A bottom row that does not fit goes to a new page rather than being left off.
        if (limit < y + 100)
            newPage();
        headingRow(false);
    }
    return pages;
}

int MakeGradesList(printing::PageSource& source, const GradeOptions& o)
{
    int pages = 1;
    Graphics* g = &source.FirstPage();
    const int limit = BottomLimit(o.pageHeight);
    const QString font = QStringLiteral("Arial Narrow");
    g->TextFont = font;
    g->TextSize = 11;
    QList<SubjectRow> ticked;
    for (const SubjectRow& s : o.subjects)
        if (s.ticked)
            ticked.append(s);
    const int n = static_cast<int>(ticked.size());
    const int subjectWidth = n > 0 ? static_cast<int>(380.0 / n) : 0;
    // Rows as high as their text needs, accents and descenders clear of the rules; a row is
    // never drawn past the bottom limit.
    const RuledRow ruled = FitRow(*g, 15);
    const double reserve = std::max<double>(o.rowHeightMm * 2.8, ruled.height);
    DrawHeader(*g, o.header, {font, 11, 480, {80, 155, 75, 75}, false});
    // A row of lines lines of the surface's type, lowered as the ruled row lowers its text.
    const auto rowFor = [&](qsizetype lines) {
        return lines > 1 ? std::max(ruled.height, static_cast<int>(std::ceil(lines * g->TextHeight())) + ruled.drop + 1)
                         : ruled.height;
    };

    table& t = *qormod::tbl;
    auto setUp = [&](const QString& name, int top) {
        t.name = name;
        t.columns = n + 1;
        t.rows = 1;
        t.showlines = true;
        t.font = font;
        t.top = top;
        t.left = 50;
        t.defwidth = subjectWidth;
        SizeColumns(t);
        t.colwidth(1) = 140;
    };
    setUp(QStringLiteral("Subject Names"), t.top + t.tableheight);
    t.fontsize = 10;
    // A subject wider than its column goes on over further lines of a taller row, never cut.
    qsizetype subjectLines = 1;
    for (const SubjectRow& s : ticked)
        if (static_cast<int>(g->StringWidth(s.name)) > subjectWidth - 2)
            subjectLines = std::max(subjectLines, g->WrapLines(s.name, subjectWidth - 2).size());
    t.rowheight = rowFor(subjectLines);
    t.MakeTable(*g);
    for (int c = 0; c < n; ++c)
        PrintLowered(t, ruled.drop, ticked.at(c).name, c + 2, QStringLiteral("centre"), *g);
    double y = t.top + t.tableheight;
    // Each row's top line lies on the bottom line of the table above it.
    int rowTop = t.top + t.tableheight - 1;

    for (const ListRow& r : o.rows) {
        if (!r.ticked)
            continue;
        const int record = FindRecord(o.records, r.id);
        QString name, grade;
        SplitGrade(r.name, name, grade);
        if (r.name.contains(QLatin1Char('~')))
            name += QStringLiteral("  (") + grade + QLatin1Char(')');
        // A name wider than its column goes on over further lines of a taller row, never cut.
        const qsizetype nameLines =
            static_cast<int>(g->StringWidth(name)) > 130 ? g->WrapLines(name.trimmed(), 130).size() : 1;
        const int rowHeight = rowFor(nameLines);
        if (limit < y + reserve + (rowHeight - ruled.height)) {
            g = &source.NextPage();
            ++pages;
            NewPage(*g, pages, o.header.division, o.listFont, o.listSize);
            // A large list font makes the header's text taller than its row: the rows start
            // below the text, its descenders included.
            const int header =
                static_cast<int>(std::ceil(g->StringHeight(QStringLiteral("Division"), 280) + g->TextDescent()));
            rowTop = t.top + std::max(t.tableheight, header) - 1;
            g->TextFont = font;
            g->TextSize = 11;
            y = t.top + t.tableheight + 20;
        }
        setUp(QStringLiteral("grades line: ") + name, rowTop);
        t.fontsize = 11;
        t.rowheight = rowHeight;
        t.MakeTable(*g);
        PrintLowered(t, ruled.drop, name.trimmed(), 1, QStringLiteral("left"), *g);
        if (record > 0) {
            // Each subject's grade comes from its own slot, whatever gaps the subject names leave.
            for (int c = 0; c < n; ++c)
                PrintLowered(t, ruled.drop, GradeCell(o.records(record), o.term, ticked.at(c).slot, o.effort && o.term <= 2),
                             c + 2, QStringLiteral("centre"), *g);
        }
        y = t.top + t.tableheight + 2;
        rowTop = t.top + t.tableheight - 1;
    }
    return pages;
}

} // namespace classlist
