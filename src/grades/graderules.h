#pragma once
// The district rules of the grade sheet: the grade codes each district allows, the shortcut
// keys, the checks of typed grades and effort marks, where Return leads and how the rows are
// laid out. Pure functions of their arguments; the sheet and its window call them.
#include "platform/array.h"
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace grades {

// The grade files' line end.
inline const QString CR = QStringLiteral("\r");

constexpr int Rows = 14;

// The seven columns of a row, in the order of Grades.rec.
enum Column { T1Grade, T1Effort, T2Grade, T2Effort, T3Grade, T3Effort, Final };
constexpr int ColumnCount = 7;

bool IsEffort(Column c);
// Characters a value of the column takes: 2 for grades, 1 for effort marks.
int Width(Column c);
// 1 to 3 for the term columns, 0 for the final column.
int Term(Column c);
Column GradeColumn(int term);  // the grade column of term 1 to 3
Column EffortColumn(int term); // the effort column of term 1 to 3

enum class District { Westhaven, Fenmark, Pellow, Tvj, Other };
District DistrictOf(const QString& key);

// The allowed grade codes, 13 slots; "zzz" marks a slot the district does not use.
platform::Array<QString> Gall(District d);
// True when text equals one of the codes, ignoring case.
bool checkgrade(const platform::Array<QString>& gall, const QString& text);

// A shortcut key of the grade fields: the code that replaces the field's text, and whether
// the key itself is then consumed.
struct Shortcut {
    QString code;
    bool consumed = false;
};
std::optional<Shortcut> GradeShortcut(District d, const QString& key);

// What a typed grade comes to: the text the field keeps and the refusal shown, if any.
struct Verdict {
    QString text;
    QString message;
};
// terms: the texts of the row's term 1, 2 and 3 grade fields as the sheet shows them.
Verdict CheckGrade(District d, const platform::Array<QString>& gall, Column c, const QString& typed,
                   const std::array<QString, 3>& terms);
// What a typed effort mark comes to: upper case, or empty when the district does not allow it.
QString CheckEffort(District d, const QString& typed);
// The marks a field of column c takes, in the order of the district's list (a Pellow "F" only
// after an "I").
QStringList Marks(District d, const platform::Array<QString>& gall, Column c);

struct Cell {
    Column column;
    int row;
    bool operator==(const Cell&) const = default;
};
using IsVisible = std::function<bool(Cell)>;

// Where Return or Enter in a field leads; none when the focus stays.
std::optional<Cell> ReturnTarget(District d, bool french, int subjectMax, Cell from, const IsVisible& visible);

// The field that last had the focus.
struct FocusRecord {
    int row = 0;
    bool effort = false;
    bool final = false;
    // What a field's getting the focus leaves in the record.
    void gotFocus(Cell c);
};
// The field of the current term that takes the focus back after a move to another student.
std::optional<Cell> FocusAfterMove(const QString& term, const FocusRecord& f, const IsVisible& visible);
// The field that takes the focus when the sheet opens.
std::optional<Cell> FocusAtOpen(const QString& term);

// The student order: "Surname, Used~index" for every student who is no template, sorted;
// with openTemplate (a class list index), that template's row too.
QStringList StudentOrder(int openTemplate = 0);
// The class list index written after the first "~" of an order row.
int OrderIndex(const QString& row);
// The row a move reaches: 0 first, 1 previous, 2 next, 3 last, wrapping at the ends.
int MoveRow(int current, int count, int direction);

// The grades ID of a student ID: its last 8 characters.
QString GradesKey(const QString& studentID);
// Students of the order whose IDs end in the same 8 characters, so they would share one
// grade record: the shared key (upper case, trimmed) and their names, in order.
struct SharedRecord {
    QString key;
    QStringList names;
};
std::vector<SharedRecord> SharedRecords(const QStringList& order);
// The key as the records are matched: trimmed, upper case.
QString MatchKey(const QString& gradesID);

// The grade level as a number, read from its leading characters.
bool IsGradeFour(const QString& gradeLevel);
// Westhaven: the row of a grade 4 student labelled "Core French" is taken off when it is one
// of rows 1 to lastRow (the grade sheet 10, the legacy grade window 14).
bool WesthavenRowOff(District d, int row, int lastRow, const QString& label, const QString& gradeLevel);

// How the sheet lays out its rows for the class.
struct SheetLayout {
    std::array<QString, Rows + 1> labels;                        // 1 to 14
    std::array<std::array<bool, Rows + 1>, ColumnCount> visible; // [column][row]
    std::array<bool, Rows + 1> labelVisible{};
    int subjectMax = 0;
    std::array<QString, 4> headings;
    bool headingsVisible = true;
    bool tallFinal = false;     // the final field of row 1 spans rows 1 to 3
    bool showLA = false;
    QString effortLegend;       // shown when not empty
    bool bigLegend = false;     // the legend moves up and grows
    bool notes = false;         // the Westhaven final grade notes
};
SheetLayout LayoutFor(District d, const QString& reportType, bool french, const QString& term,
                      const platform::Array<QString>& subjects);

QString NotesText();

} // namespace grades
