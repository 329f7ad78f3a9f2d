// The grade sheet's form: its controls where the design puts them, and how they follow the
// class's layout and the student shown.
#include "grades/frmgrades.h"
#include "platform/colours.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/ui.h"
#include "platform/window.h"
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace grades;

namespace {

// Home, End, Page Up, Page Down and Escape.
const QString WindowKeys = QStringLiteral("\x01\x04\x0b\x0c\x1b");

using platform::Helvetica;

// Labels break their lines at LF; the sheet's texts end their lines with CR.
QString ShownLines(QString text) { return text.replace(QLatin1Char('\r'), QLatin1Char('\n')); }

QLabel* label(QWidget* parent, const QString& text, int size)
{
    auto* l = new QLabel(text, parent);
    l->setFont(Helvetica(size));
    return l;
}

// Tab never stops on a button here, so that it runs through the fields alone: each button has
// an Alt+letter in its caption or a key of the window's.
QPushButton* bevel(QWidget* parent, const QString& caption, int size)
{
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFont(Helvetica(size));
    return b;
}

const char* const FrameCaptions[] = { "Final", "Term 1", "Term 2", "Term 3" };
const QRect Frames[] = { { 437, 48, 68, 452 }, { 182, 48, 78, 452 }, { 266, 48, 81, 452 }, { 355, 48, 78, 452 } };
// The term headings are 7 points wider than designed so "Effort" is not cut in our fonts.
const QRect Headings[] = { { 188, 62, 70, 15 }, { 273, 62, 70, 15 }, { 362, 62, 70, 15 }, { 445, 62, 43, 15 } };
const char* const Arrows[] = { "<<", "<", ">", ">>" };

} // namespace

frmgrades::frmgrades(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Untitled"));
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(513, 537);
    setFont(Helvetica(12));
    CreateControls();
}

void frmgrades::CreateControls()
{
    for (int i = 1; i <= Rows; ++i)
        lblSubject(i) = MakeSubjectLabel(i);
    for (int i = 0; i <= 3; ++i)
        fraTerm(i) = MakeFrame(i);
    for (int i = 0; i <= 3; ++i)
        lblGradeEffort(i) = MakeHeading(i);

    for (int c = 0; c < ColumnCount; ++c)
        for (int r = 1; r <= Rows; ++r)
            MakeField({ static_cast<Column>(c), r }, r);
    // Tab follows the rows as Return does: each subject's grade, then its effort mark, term by
    // term; in term 3 the row's final grade comes after its effort mark.
    QWidget* previous = nullptr;
    const auto next = [&](Cell c) {
        if (previous)
            setTabOrder(previous, Field(c));
        previous = Field(c);
    };
    for (int term = 1; term <= 3; ++term)
        for (int r = 1; r <= Rows; ++r) {
            next({ GradeColumn(term), r });
            next({ EffortColumn(term), r });
            if (term == 3)
                next({ Final, r });
        }

    lblLA = label(fraTerm(0), QStringLiteral("L\nA"), 14);
    platform::PlaceInWindow(lblLA, this, 482, 84, 16, 79);
    lblLA->hide();
    lblEffort = label(this, QStringLiteral("Effort:"), 10);
    lblEffort->setWordWrap(true);
    lblEffort->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::PlaceInWindow(lblEffort, this, 105, 487, 158, 38);
    lblEffort->hide();

    lblStatus = label(this, QString(), 10);
    lblStatus->setAccessibleName(QStringLiteral("Status"));
    // The width of the sheet, over the hidden student order list: a refusal names the marks.
    platform::PlaceInWindow(lblStatus, this, 8, 31, 497, 16);

    lblStudentName = label(this, QStringLiteral("Label:"), 24);
    lblStudentName->setAlignment(Qt::AlignCenter);
    platform::PlaceInWindow(lblStudentName, this, 43, 5, 366, 25);
    cmdEscape = bevel(this, QStringLiteral("Escape"), 10);
    cmdEscape->setToolTip(QStringLiteral("Esc"));
    platform::PlaceInWindow(cmdEscape, this, 410, 7, 60, 20);
    lstStudents = new QListWidget(this);
    platform::PlaceInWindow(lstStudents, this, 39, 33, 46, 17);
    lstStudents->hide();
    cmdDone = bevel(this, QStringLiteral("&Save and Exit"), 12);
    platform::PlaceInWindow(cmdDone, this, 12, 505, 86, 20);
    cmdHelp = bevel(this, QStringLiteral("Final Term Grades &Notes"), 10);
    platform::PlaceInWindow(cmdHelp, this, 136, 505, 126, 20);
    cmdHelp->hide();
    for (int i = 0; i <= 3; ++i)
        CMDdir(i) = MakeArrow(i, i);

    // The notes panel lies over everything else, below the visible area until the opening.
    Placard1 = new QFrame(this);
    Placard1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Placard1->setAutoFillBackground(true);
    platform::PlaceInWindow(Placard1, this, 2, 545, 507, 528);
    fraGradesExplained = new QGroupBox(QStringLiteral("Westhaven Final Grades"), Placard1);
    fraGradesExplained->setFont(Helvetica(12));
    platform::PlaceInWindow(fraGradesExplained, this, 12, 551, 487, 511);
    lblGradesExplained = label(fraGradesExplained, QStringLiteral("Label:"), 12);
    lblGradesExplained->setWordWrap(true);
    lblGradesExplained->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::PlaceInWindow(lblGradesExplained, this, 42, 582, 445, 457);
    cmdBack = bevel(fraGradesExplained, QStringLiteral("&Back"), 12);
    platform::PlaceInWindow(cmdBack, this, 423, 1033, 69, 20);
    Placard1->hide();

    connect(cmdDone, &QPushButton::clicked, this, platform::guarded([this] { cmdDone_Action(); }));
    connect(cmdEscape, &QPushButton::clicked, this, platform::guarded([this] { cmdEscape_Action(); }));
    connect(cmdHelp, &QPushButton::clicked, this, platform::guarded([this] { cmdHelp_Action(); }));
    connect(cmdBack, &QPushButton::clicked, this, platform::guarded([this] { cmdBack_Action(); }));
}

QLabel* frmgrades::MakeSubjectLabel(int row)
{
    QLabel* l = label(this, QStringLiteral("Label:"), 12);
    platform::PlaceInWindow(l, this, 10, 82 + 30 * (row - 1), row == 3 ? 166 : 160, 23);
    return l;
}

QGroupBox* frmgrades::MakeFrame(int index)
{
    auto* frame = new QGroupBox(QString::fromLatin1(FrameCaptions[index]), this);
    frame->setFont(Helvetica(10));
    frame->setGeometry(Frames[index]);
    return frame;
}

QLabel* frmgrades::MakeHeading(int index)
{
    QLabel* l = label(fraTerm(index == 3 ? 0 : index + 1),
                      index == 3 ? QStringLiteral("Grade") : QStringLiteral("Grade     Effort"), 10);
    const QRect& r = Headings[index];
    platform::PlaceInWindow(l, this, r.x(), r.y(), r.width(), r.height());
    return l;
}

QLineEdit* frmgrades::MakeField(Cell cell, int designRow)
{
    const int lefts[] = { 190, 230, 274, 315, 363, 403, 445 };
    const Column column = cell.column;
    auto* f = new QLineEdit(fraTerm(Term(column)));
    f->setFont(Helvetica(14));
    f->setMaxLength(Width(column));
    platform::PlaceInWindow(f, this, lefts[column], 52 + 30 * designRow, Width(column) == 2 ? 30 : 20, 20);
    FieldArray(column)(cell.row) = f;
    cells.insert(f, cell);
    f->installEventFilter(this);
    platform::OnKeyDown(f, [this, cell](const QString& key) {
        if (Field_KeyDown(cell, key))
            return true;
        // The window's own keys reach it from the field that has the focus.
        if (key.size() != 1 || !WindowKeys.contains(key))
            return false;
        Event_KeyDown(key);
        return true;
    });
    connect(f, &QLineEdit::textEdited, this, platform::guarded([this, cell] { Field_TextChange(cell); }));
    return f;
}

QPushButton* frmgrades::MakeArrow(int index, int designIndex)
{
    QPushButton* b = bevel(this, QString::fromLatin1(Arrows[designIndex]), 12);
    // Named for what they do, with the window's key for each (its key handler moves alike).
    static const char* const names[] = { "First student", "Previous student", "Next student", "Last student" };
    static const char* const keys[] = { "Home", "Page Down", "Page Up", "End" };
    b->setAccessibleName(QString::fromLatin1(names[designIndex]));
    b->setToolTip(QString::fromLatin1(names[designIndex]) + QStringLiteral(" (") + QString::fromLatin1(keys[designIndex])
                  + QLatin1Char(')'));
    platform::PlaceInWindow(b, this, 266 + 47 * designIndex, 506, 49, 18);
    connect(b, &QPushButton::clicked, this, platform::guarded([this, index] { CMDdir_Action(index); }));
    return b;
}

QWidget* frmgrades::Constructor(ControlSet set)
{
    QWidget* member = nullptr;
    switch (set) {
    case ControlSet::lblSubject: member = MakeSubjectLabel(2); break;
    case ControlSet::fraTerm: member = MakeFrame(1); break;
    case ControlSet::lblGradeEffort: member = MakeHeading(0); break;
    case ControlSet::CMDdir: member = MakeArrow(0, 0); break;
    case ControlSet::txtT1Grade: member = MakeField({ T1Grade, 0 }, 1); break;
    case ControlSet::txtT1Effort: member = MakeField({ T1Effort, 0 }, 1); break;
    case ControlSet::txtT2Grade: member = MakeField({ T2Grade, 0 }, 2); break;
    case ControlSet::txtT2Effort: member = MakeField({ T2Effort, 0 }, 2); break;
    case ControlSet::txtT3Grade: member = MakeField({ T3Grade, 0 }, 3); break;
    case ControlSet::txtT3Effort: member = MakeField({ T3Effort, 0 }, 3); break;
    case ControlSet::txtFinal: member = MakeField({ Final, 0 }, 1); break;
    }
    member->setObjectName(SetName(set));
    member->show();
    return member;
}

QString frmgrades::SetName(ControlSet set)
{
    static const char* const names[] = { "lblSubject", "fraTerm", "txtT1Grade", "txtT1Effort", "lblGradeEffort", "txtFinal",
                                          "txtT3Grade", "txtT3Effort", "txtT2Grade", "txtT2Effort", "CMDdir" };
    return QString::fromLatin1(names[static_cast<int>(set)]);
}

platform::Array<QLineEdit*>& frmgrades::FieldArray(Column column)
{
    platform::Array<QLineEdit*>* arrays[] = { &txtT1Grade, &txtT1Effort, &txtT2Grade, &txtT2Effort,
                                              &txtT3Grade, &txtT3Effort, &txtFinal };
    return *arrays[column];
}

QLineEdit* frmgrades::Field(Cell c) const
{
    return const_cast<frmgrades*>(this)->FieldArray(c.column)(c.row);
}

void frmgrades::ApplyLayout()
{
    const SheetLayout& l = sheet.layout;
    // A screen reader names each field by its subject and its column.
    static const char* const columnNames[] = { "Term 1 grade", "Term 1 effort", "Term 2 grade", "Term 2 effort",
                                               "Term 3 grade", "Term 3 effort", "Final grade" };
    for (int r = 1; r <= Rows; ++r) {
        lblSubject(r)->setText(l.labels[static_cast<size_t>(r)]);
        const QString subject = ShownLines(l.labels[static_cast<size_t>(r)]).simplified();
        for (int c = 0; c < ColumnCount; ++c)
            Field({ static_cast<Column>(c), r })
                ->setAccessibleName((subject.isEmpty() ? QStringLiteral("Line ") + QString::number(r) : subject)
                                    + QStringLiteral(", ") + QString::fromLatin1(columnNames[c]));
    }
    for (int i = 0; i <= 3; ++i) {
        lblGradeEffort(i)->setText(l.headings[static_cast<size_t>(i)]);
        lblGradeEffort(i)->setVisible(l.headingsVisible);
    }
    if (l.tallFinal)
        txtFinal(1)->resize(txtFinal(1)->width(), 4 * txtT3Grade(1)->height());
    lblLA->setVisible(l.showLA);
    if (!l.effortLegend.isEmpty()) {
        lblEffort->setText(ShownLines(l.effortLegend));
        if (l.bigLegend)
            platform::PlaceInWindow(lblEffort, this, 105, 290, 250, 200);
        lblEffort->show();
    }
    if (l.notes) {
        lblGradesExplained->setText(ShownLines(NotesText()));
        cmdHelp->show();
    }
}

void frmgrades::Mirror()
{
    for (int c = 0; c < ColumnCount; ++c) {
        for (int r = 1; r <= Rows; ++r) {
            const Cell cell{ static_cast<Column>(c), r };
            // Setting a text runs no check: stored grades are shown as they are, and flagged
            // when the district refuses them.
            if (Field(cell)->text() != sheet.field(cell))
                Field(cell)->setText(sheet.field(cell));
            Flag(cell);
        }
    }
    lblStudentName->setText(sheet.studentName);
    // A screen reader is told whose grades these are as the student changes.
    platform::TitleNaming(this, sheet.WindowTitle(), sheet.studentName);
    ApplyRowStates();
}

void frmgrades::Flag(Cell c)
{
    QLineEdit* f = Field(c);
    // Row 0 holds only the members made apart from the form.
    if (!f)
        return;
    const bool refused = sheet.Refused(c);
    f->setStyleSheet(refused ? platform::LegibleColourStyle(QColor(200, 0, 0), f->palette().color(QPalette::Base)) : QString());
    f->setToolTip(refused ? QStringLiteral("Kept as stored: not a mark this district allows") : QString());
}

void frmgrades::ApplyRowStates()
{
    const SheetLayout& l = sheet.layout;
    for (int r = 1; r <= Rows; ++r) {
        const bool off = WesthavenRowOff(sheet.district, r, westhavenLastRow, lblSubject(r)->text(), sheet.GradeLevel());
        const auto row = static_cast<size_t>(r);
        lblSubject(r)->setVisible(l.labelVisible[row] && !off);
        lblSubject(r)->setEnabled(!off);
        for (int c = 0; c < ColumnCount; ++c) {
            QLineEdit* f = Field({ static_cast<Column>(c), r });
            f->setVisible(l.visible[static_cast<size_t>(c)][row] && !off);
            // Without a record of its own the student's fields take nothing.
            f->setEnabled(!off && sheet.HasRecord());
        }
    }
}
