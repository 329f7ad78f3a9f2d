// The grade sheet's form: its controls where the design puts them, and how they follow the
// class's layout and the student shown.
#include "grades/frmgrades.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/ui.h"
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
QString Display(QString text) { return text.replace(QLatin1Char('\r'), QLatin1Char('\n')); }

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
    auto label = [this](QWidget* parent, const QString& text, int size) {
        auto* l = new QLabel(text, parent);
        l->setFont(Helvetica(size));
        return l;
    };
    auto bevel = [this](QWidget* parent, const QString& caption, int size) {
        auto* b = new QPushButton(caption, parent);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFont(Helvetica(size));
        return b;
    };

    for (int i = 1; i <= Rows; ++i) {
        lblSubject(i) = label(this, QStringLiteral("Label:"), 12);
        platform::PlaceInWindow(lblSubject(i), this, 10, 82 + 30 * (i - 1), i == 3 ? 166 : 160, 23);
    }
    const char* const frameCaptions[] = { "Final", "Term 1", "Term 2", "Term 3" };
    const QRect frames[] = { { 437, 48, 68, 452 }, { 182, 48, 78, 452 }, { 266, 48, 81, 452 }, { 355, 48, 78, 452 } };
    for (int i = 0; i <= 3; ++i) {
        fraTerm(i) = new QGroupBox(QString::fromLatin1(frameCaptions[i]), this);
        fraTerm(i)->setFont(Helvetica(10));
        fraTerm(i)->setGeometry(frames[i]);
    }
    // The term headings are 7 points wider than designed so "Effort" is not cut in our fonts.
    const QRect headings[] = { { 188, 62, 70, 15 }, { 273, 62, 70, 15 }, { 362, 62, 70, 15 }, { 445, 62, 43, 15 } };
    for (int i = 0; i <= 3; ++i) {
        QGroupBox* frame = fraTerm(i == 3 ? 0 : i + 1);
        lblGradeEffort(i) = label(frame, i == 3 ? QStringLiteral("Grade") : QStringLiteral("Grade     Effort"), 10);
        platform::PlaceInWindow(lblGradeEffort(i), this, headings[i].x(), headings[i].y(), headings[i].width(),
                                headings[i].height());
    }

    // The seven columns: their arrays, lefts and frames.
    platform::Array<QLineEdit*>* arrays[] = { &txtT1Grade, &txtT1Effort, &txtT2Grade, &txtT2Effort,
                                              &txtT3Grade, &txtT3Effort, &txtFinal };
    const int lefts[] = { 190, 230, 274, 315, 363, 403, 445 };
    QWidget* previous = nullptr;
    for (int c = 0; c < ColumnCount; ++c) {
        const Column column = static_cast<Column>(c);
        for (int r = 1; r <= Rows; ++r) {
            auto* f = new QLineEdit(fraTerm(Term(column)));
            f->setFont(Helvetica(14));
            f->setMaxLength(Width(column));
            platform::PlaceInWindow(f, this, lefts[c], 52 + 30 * r, Width(column) == 2 ? 30 : 20, 20);
            (*arrays[c])(r) = f;
            cells.insert(f, Cell{ column, r });
            f->installEventFilter(this);
            platform::OnKeyDown(f, [this, column, r](const QString& key) {
                if (Field_KeyDown({ column, r }, key))
                    return true;
                // The window's own keys reach it from the field that has the focus.
                if (key.size() != 1 || !WindowKeys.contains(key))
                    return false;
                Event_KeyDown(key);
                return true;
            });
            connect(f, &QLineEdit::textEdited, this, platform::guarded([this, column, r] { Field_TextChange({ column, r }); }));
            // Tab runs down each column, the columns from term 1 to the final grades.
            if (previous)
                setTabOrder(previous, f);
            previous = f;
        }
    }

    lblLA = label(fraTerm(0), QStringLiteral("L\nA"), 14);
    platform::PlaceInWindow(lblLA, this, 482, 84, 16, 79);
    lblLA->hide();
    lblEffort = label(this, QStringLiteral("Effort:"), 10);
    lblEffort->setWordWrap(true);
    lblEffort->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::PlaceInWindow(lblEffort, this, 105, 487, 158, 38);
    lblEffort->hide();

    lblStudentName = label(this, QStringLiteral("Label:"), 24);
    lblStudentName->setAlignment(Qt::AlignCenter);
    platform::PlaceInWindow(lblStudentName, this, 43, 5, 366, 25);
    cmdEscape = bevel(this, QStringLiteral("Escape"), 10);
    platform::PlaceInWindow(cmdEscape, this, 410, 7, 60, 20);
    lstStudents = new QListWidget(this);
    platform::PlaceInWindow(lstStudents, this, 39, 33, 46, 17);
    lstStudents->hide();
    cmdDone = bevel(this, QStringLiteral("Save and Exit"), 12);
    platform::PlaceInWindow(cmdDone, this, 12, 505, 86, 20);
    cmdHelp = bevel(this, QStringLiteral("Final Term Grades Notes"), 10);
    platform::PlaceInWindow(cmdHelp, this, 136, 505, 126, 20);
    cmdHelp->hide();
    const char* const arrows[] = { "<<", "<", ">", ">>" };
    for (int i = 0; i <= 3; ++i) {
        CMDdir(i) = bevel(this, QString::fromLatin1(arrows[i]), 12);
        platform::PlaceInWindow(CMDdir(i), this, 266 + 47 * i, 506, 49, 18);
        connect(CMDdir(i), &QPushButton::clicked, this, platform::guarded([this, i] { CMDdir_Action(i); }));
    }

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
    cmdBack = bevel(fraGradesExplained, QStringLiteral("Back"), 12);
    platform::PlaceInWindow(cmdBack, this, 423, 1033, 69, 20);
    Placard1->hide();

    connect(cmdDone, &QPushButton::clicked, this, platform::guarded([this] { cmdDone_Action(); }));
    connect(cmdEscape, &QPushButton::clicked, this, platform::guarded([this] { cmdEscape_Action(); }));
    connect(cmdHelp, &QPushButton::clicked, this, platform::guarded([this] { cmdHelp_Action(); }));
    connect(cmdBack, &QPushButton::clicked, this, platform::guarded([this] { cmdBack_Action(); }));
}

QLineEdit* frmgrades::Field(Cell c) const
{
    const platform::Array<QLineEdit*>* arrays[] = { &txtT1Grade, &txtT1Effort, &txtT2Grade, &txtT2Effort,
                                                    &txtT3Grade, &txtT3Effort, &txtFinal };
    return (*arrays[c.column])(c.row);
}

void frmgrades::ApplyLayout()
{
    const SheetLayout& l = sheet.layout;
    for (int r = 1; r <= Rows; ++r)
        lblSubject(r)->setText(l.labels[static_cast<size_t>(r)]);
    for (int i = 0; i <= 3; ++i) {
        lblGradeEffort(i)->setText(l.headings[static_cast<size_t>(i)]);
        lblGradeEffort(i)->setVisible(l.headingsVisible);
    }
    if (l.tallFinal)
        txtFinal(1)->resize(txtFinal(1)->width(), 4 * txtT3Grade(1)->height());
    lblLA->setVisible(l.showLA);
    if (!l.effortLegend.isEmpty()) {
        lblEffort->setText(Display(l.effortLegend));
        if (l.bigLegend)
            platform::PlaceInWindow(lblEffort, this, 105, 290, 250, 200);
        lblEffort->show();
    }
    if (l.notes) {
        lblGradesExplained->setText(Display(NotesText()));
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
    ApplyRowStates();
}

void frmgrades::Flag(Cell c)
{
    const bool refused = sheet.Refused(c);
    QLineEdit* f = Field(c);
    f->setStyleSheet(refused ? QStringLiteral("color: rgb(200, 0, 0);") : QString());
    f->setToolTip(refused ? QStringLiteral("Kept as stored: not a mark this district allows") : QString());
}

void frmgrades::ApplyRowStates()
{
    const SheetLayout& l = sheet.layout;
    for (int r = 1; r <= Rows; ++r) {
        const bool off = WesthavenRowOff(sheet.district, r, lblSubject(r)->text(), sheet.GradeLevel());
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
