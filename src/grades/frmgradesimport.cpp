#include "grades/frmgradesimport.h"
#include "platform/designfont.h"
#include "platform/ui.h"
#include "platform/exceptions.h"
#include "platform/folderitem.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "shared/qormod.h"
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace platform;

namespace {

constexpr int kFrameLeft = 291;
constexpr int kFrameTop = 6;


// A label of the grid, placed by window coordinates inside the group box.
QLabel* GridCell(QWidget* frame, const QString& text, int left, int top, int width, Qt::Alignment align)
{
    auto* l = new QLabel(text, frame);
    l->setGeometry(left - kFrameLeft, top - kFrameTop, width, 15);
    l->setFont(Helvetica(10));
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

// Words placed with their centres at the given window positions, the label starting at left.
QString Heading(const QLabel* label, int left, std::initializer_list<std::pair<const char*, int>> words)
{
    const QFontMetrics m(label->font());
    QString text;
    for (const auto& [word, centre] : words) {
        const QString w = QString::fromLatin1(word);
        const int target = centre - left - m.horizontalAdvance(w) / 2;
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        while (m.horizontalAdvance(text + QLatin1Char(' ')) <= target)
            text += QLatin1Char(' ');
        text += w;
    }
    return text;
}

QString ClassGradesPath()
{
    return qormod::ClassPath + qormod::SEP + qormod::QorClass + qormod::SEP + QStringLiteral("Grades.rec");
}

} // namespace

frmGradesImport::frmGradesImport()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("Untitled"));
    setFixedSize(650, 347);
    setFont(Helvetica(10));

    lblInstr = new QLabel(QStringLiteral("Label:"), this);
    lblInstr->setGeometry(7, 3, 278, 150);
    lblInstr->setFont(Helvetica(10));
    lblInstr->setWordWrap(true);
    lblInstr->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdLocate = Bevel(this, QString(), 7, 243, 282, 27);
    cmdCopy = Bevel(this, QString(), 7, 269, 282, 27);
    cmdCopy->setEnabled(false);
    cmdExit = Bevel(this, QStringLiteral("Exit"), 7, 295, 282, 27);
    fraGrades = new QGroupBox(QStringLiteral("Student ID: "), this);
    fraGrades->setGeometry(kFrameLeft, kFrameTop, 278, 321);
    fraGrades->setFont(Helvetica(12));

    // The headings stand over their columns by blanks alone, as many as the font in use needs.
    lblT(0) = GridCell(fraGrades, QString(), 412, 18, 157, Qt::AlignLeft);
    lblT(0)->setText(Heading(lblT(0), 412, {{"Term 1", 428}, {"Term 2", 473}, {"Term 3", 518}, {"Final", 552}}));
    lblT(1) = GridCell(fraGrades, QString(), 415, 33, 154, Qt::AlignLeft);
    lblT(1)->setText(Heading(lblT(1), 415,
                             {{"G", 421}, {"E", 437}, {"G", 466}, {"E", 482}, {"G", 511}, {"E", 527}, {"G", 552}}));
    const struct {
        platform::Array<QLabel*>* cells;
        int left, width;
    } columns[] = {{&lblT1Grades, 412, 19}, {&lblT1Effort, 430, 15}, {&lblT2Grades, 457, 19}, {&lblT2Effort, 475, 15},
                   {&lblT3Grades, 502, 19}, {&lblT3Effort, 520, 15}, {&lblFinal, 543, 19}};
    for (int r = 1; r <= 14; ++r) {
        const int top = 40 + 15 * r;
        lblSubject(r) = GridCell(fraGrades, QStringLiteral("subject"), r >= 12 ? 294 : 295, top, 111, Qt::AlignLeft);
        for (const auto& c : columns)
            (*c.cells)(r) = GridCell(fraGrades, QStringLiteral("x"), c.left, top, c.width, Qt::AlignHCenter);
    }
    lblNote = GridCell(fraGrades,
                   QStringLiteral("Note: The grades.rec file does not contain student names - only Student ID numbers."),
                   319, 270, 235, Qt::AlignLeft);
    lblNote->resize(235, 26);
    lblNote->setWordWrap(true);
    static const char* arrows[4] = {"<<", "<", ">", ">>"};
    for (int i = 0; i <= 3; ++i) {
        CMDdir(i) = Bevel(fraGrades, QString::fromLatin1(arrows[i]), 331 + 51 * i - kFrameLeft, 303 - kFrameTop, 49, 18);
        connect(CMDdir(i), &QPushButton::clicked, this, guarded([this, i] { CMDdir_Action(i); }));
    }
    // Nothing to move through until a file is located.
    SetNavigation(false);

    connect(cmdLocate, &QPushButton::clicked, this, guarded([this] { cmdLocate_Action(); }));
    connect(cmdCopy, &QPushButton::clicked, this, guarded([this] { cmdCopy_Action(); }));
    connect(cmdExit, &QPushButton::clicked, this, guarded([this] { cmdExit_Action(); }));
    OnWindowKeyDown(this, WindowKeys::Escape);
    ownRecords = qormod::RecordDB;
}

void frmGradesImport::Event_Open()
{
    const QString cr2 = QStringLiteral("\r\r");
    qormod::anons = QStringLiteral("To copy the Grades Record file from another Class folder into this Class folder:") +
                    cr2 +
                    QStringLiteral("1. Locate the Grades.rec file you wish to copy. Note that you must select a file "
                                   "called Grades.rec.  All other files will not be accepted in this operation.") +
                    cr2 + QStringLiteral("Then View the file to check that it is the file you wish to copy.") + cr2 +
                    QStringLiteral("2. Click on Copy Grades.rec file into the ") + qormod::QorClass +
                    QStringLiteral(" folder.");
    lblInstr->setText(QString(qormod::anons).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    cmdLocate->setText(QStringLiteral("1. Locate the Grades.rec file to copy."));
    cmdCopy->setText(QStringLiteral("2. Copy Grades.rec file into the ") + qormod::QorClass + QStringLiteral(" folder."));
    setWindowTitle(QStringLiteral("Copy Grades.rec file from other class folder into ") + qormod::QorClass);
}

void frmGradesImport::SetNavigation(bool on)
{
    for (int i = 0; i <= 3; ++i)
        CMDdir(i)->setEnabled(on);
}

void frmGradesImport::cmdLocate_Action()
{
    try {
        from.clear();
        const FolderItem f = GetOpenFolderItem(QStringLiteral("Grades (*.rec)"), QString(), FolderItem(qormod::ClassPath));
        if (f.IsNull())
            return;
        from = f.AbsolutePath();
        // Only a grades file is taken; the teacher may pick again.
        if (!SameText(NthField(from, qormod::SEP, CountFields(from, qormod::SEP)), QStringLiteral("grades.rec"))) {
            MsgBox(QStringLiteral("Unable to load the selected file."));
            return;
        }
        if (!LoadRecordDB(from))
            return;
        cmdCopy->setText(QStringLiteral("2. Copy Grades.rec file into the ") + qormod::QorClass + QStringLiteral(" folder."));
        cmdCopy->setEnabled(true);
        cmdLocate->setEnabled(false);
        NumRec = qormod::RecordDB.ubound();
        CurrentStudent = 1;
        if (NumRec < 1) {
            static const char* empty[5] = {"    There are no", "    students in this", "    grades file.", "",
                                           "    Try another class."};
            for (int i = 1; i <= 14; ++i)
                lblSubject(i)->setText(i <= 5 ? QString::fromLatin1(empty[i - 1]) : QString());
            cmdCopy->setEnabled(false);
            fraGrades->setTitle(QStringLiteral("NO STUDENTS in this class:"));
            SetNavigation(false);
            return;
        }
        for (int i = 1; i <= 14; ++i)
            lblSubject(i)->setText(i <= qormod::CustomSubject.ubound() ? qormod::CustomSubject(i) : QString());
        SetNavigation(true);
        ShowRecord();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdLocate"), e);
    }
}

bool frmGradesImport::LoadRecordDB(const QString& path)
{
    const FolderItem file(path);
    if (!file.Exists() || file.Directory()) {
        MsgBox(QStringLiteral("Unable to locate Grades file for this class."));
        return false;
    }
    try {
        // Read whole before the module's records change, so a failed read leaves them.
        platform::Array<Stugrades> records = qormod::ReadGradeRecords(file);
        qormod::RecordDB = records;
        NumRec = records.ubound();
        return true;
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(":LoadRecordDB"), e);
        return false;
    }
}

void frmGradesImport::ShowRecord()
{
    try {
        const Stugrades& g = qormod::RecordDB(CurrentStudent);
        fraGrades->setTitle(QStringLiteral("Student ID: ") + g.GradesID);
        const struct {
            platform::Array<QLabel*>* cells;
            const platform::Array<QString> Stugrades::*values;
        } columns[] = {{&lblT1Grades, &Stugrades::T1Grade}, {&lblT1Effort, &Stugrades::T1Effort},
                       {&lblT2Grades, &Stugrades::T2Grade}, {&lblT2Effort, &Stugrades::T2Effort},
                       {&lblT3Grades, &Stugrades::T3Grade}, {&lblT3Effort, &Stugrades::T3Effort},
                       {&lblFinal, &Stugrades::FinalGrade}};
        for (int i = 1; i <= 14; ++i)
            for (const auto& c : columns)
                (*c.cells)(i)->setText(RTrim((g.*c.values)(i)));
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": ShowRecord"), e);
    }
}

void frmGradesImport::CMDdir_Action(int index) { change(index); }

void frmGradesImport::change(int direction)
{
    switch (direction) {
    case 0:
        CurrentStudent = 1;
        break;
    case 1:
        CurrentStudent = CurrentStudent <= 1 ? NumRec : CurrentStudent - 1;
        break;
    case 2:
        CurrentStudent = CurrentStudent >= NumRec ? 1 : CurrentStudent + 1;
        break;
    case 3:
        CurrentStudent = NumRec;
        break;
    }
    ShowRecord();
}

void frmGradesImport::cmdCopy_Action()
{
    try {
        const WaitCursor wait;
        const QString target = ClassGradesPath();
        const QFileInfo a(from), b(target);
        if (Uppercase(from) == Uppercase(target) || (b.exists() && a.canonicalFilePath() == b.canonicalFilePath())) {
            MsgBox(QStringLiteral("The selected Grades.rec file is the same as the current one.  No copy is necessary."));
            return;
        }
        const FolderItem source(from);
        if (!source.Exists() || source.Directory()) {
            MsgBox(QStringLiteral("Unable to locate the selected Grades file (") + from + QStringLiteral(")\r... Unable to copy."));
            return;
        }
        // The class's own file is replaced only by a complete copy.
        try {
            WriteFileAtomic(FolderItem(target), ReadFileBytes(source, ClassFileMaxBytes), QStringLiteral("Qor2"));
        } catch (const std::exception&) {
            MsgBox(QStringLiteral("Unable to copy the selected Grades file into the ") + qormod::QorClass +
                   QStringLiteral(" folder. Its own Grades.rec file was not changed."));
            return;
        }
        copied = true;
        cmdCopy->setText(QStringLiteral("Complete"));
        cmdCopy->setEnabled(false);
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": cmdCopy"), e);
    }
}

void frmGradesImport::cmdExit_Action() { reject(); }

bool frmGradesImport::Event_KeyDown(const QString& key)
{
    if (key == QString(QChar(27)))
        cmdExit_Action();
    return false;
}

void frmGradesImport::done(int result)
{
    // Records looked at but not copied belong to another class: the open class keeps its own.
    if (!copied)
        qormod::RecordDB = ownRecords;
    QDialog::done(result);
}
