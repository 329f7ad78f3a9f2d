/*
 * Builds the rename window, fills it from the qormod student arrays at index WhichStudent, and
 * writes the fields back on OK. The gender is kept in qormod::Sex while the window is open, so the
 * buttons change shared state at once and sexAtOpen holds the value to restore. Changes to the
 * fields and the gender run through checker, which decides whether OK is enabled. cmdOK_Action
 * settles the Student ID before it stores anything, then saves the class list and reports the
 * outcome through qormod::anons.
 */
#include "classfolder/frmsr2arename.h"
#include "app/menubars.h"
#include "classfolder/clist.h"
#include "platform/colours.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include "studentreport/reportloader.h"
#include <QFocusEvent>
#include <QKeyEvent>

using namespace platform;

frmSR2ARename::frmSR2ARename()
{
    setAttribute(Qt::WA_DeleteOnClose);
    // No close button: the window is left through its buttons and keys.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(640, 399);
    setFont(DesignFont(QStringLiteral("Helvetica"), 12));
    CreateControls();
    MenuBar2::instance().Install(*this);
    // Runs last because Event_Open writes into the controls made above. guarded returns a
    // callable, and the second pair of parentheses calls it.
    guarded([this] { Event_Open(); })();
}

void frmSR2ARename::CreateControls()
{
    auto bevel = [this](const QString& text, int top) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(412, top, 200, 20);
        // In a dialog push buttons are auto-default, so Return could press one; here Return moves
        // between the fields.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    lblMessage = new QLabel(QStringLiteral("Label:"), this);
    lblMessage->setGeometry(28, 213, 130, 86);
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    optFemale = new QRadioButton(QStringLiteral("Female"), this);
    optFemale->setGeometry(290, 115, 90, 20);
    connect(optFemale, &QRadioButton::clicked, this, guarded([this] { optFemale_Action(); }));
    optMale = new QRadioButton(QStringLiteral("Male"), this);
    optMale->setGeometry(200, 115, 80, 20);
    connect(optMale, &QRadioButton::clicked, this, guarded([this] { optMale_Action(); }));
    cmdCancel = bevel(QStringLiteral("Exit"), 362);
    connect(cmdCancel, &QPushButton::clicked, this, guarded([this] { cmdCancel_Action(); }));
    lblCBase = new QLabel(QStringLiteral("Label:"), this);
    // Below the student ID field, which would otherwise cover the start of the text.
    lblCBase->setGeometry(415, 175, 192, 157);
    lblCBase->setWordWrap(true);
    lblCBase->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Rows from the top: surname, first name, preferred name, gender, grade with ID, PEN.
    const int fieldGeometry[6][4] = {{200, 13, 300, 22}, {200, 47, 300, 22}, {200, 81, 300, 22},
                                     {200, 149, 60, 22}, {400, 149, 120, 22}, {200, 171, 200, 22}};
    for (int i = 0; i < 6; ++i) {
        auto* t = new QLineEdit(this);
        t->setGeometry(fieldGeometry[i][0], fieldGeometry[i][1], fieldGeometry[i][2], fieldGeometry[i][3]);
        // Index 4 is the Student ID. The limit of nine characters holds for typed text and for
        // text set by code.
        if (i == 4)
            t->setMaxLength(9);
        // The filter delivers focus gains to txtdata_GotFocus; the other events are connected
        // below. The index is captured by value, so each field reports its own number.
        t->installEventFilter(this);
        connect(t, &QLineEdit::textChanged, this, guarded([this, i] { txtdata_TextChange(i); }));
        OnLostFocus(t, [this, i] { txtdata_LostFocus(i); });
        OnKeyDown(t, [this, i](const QString& key) { return txtdata_KeyDown(i, key); });
        txtdata[i] = t;
    }
    const QString labels[7] = {QStringLiteral("1. Enter new surname:"), QStringLiteral("2. Enter first name:"),
                               QStringLiteral("3. Enter preferred name:"), QStringLiteral("4."),
                               QStringLiteral("5. Grade:"), QStringLiteral("6. Student ID:"),
                               QStringLiteral("7. PEN: (optional)")};
    const int labelGeometry[7][3] = {{28, 13, 170}, {28, 47, 170}, {28, 81, 170}, {28, 115, 170},
                                     {28, 149, 170}, {280, 149, 118}, {28, 171, 170}};
    for (int i = 0; i < 7; ++i) {
        lbldata[i] = new QLabel(labels[i], this);
        lbldata[i]->setGeometry(labelGeometry[i][0], labelGeometry[i][1], labelGeometry[i][2], 22);
    }
    // Each field is named by its label; label 4 stands before the gender options.
    const int fieldOfLabel[7] = {0, 1, 2, -1, 3, 4, 5};
    for (int i = 0; i < 7; ++i)
        if (fieldOfLabel[i] >= 0)
            lbldata[i]->setBuddy(txtdata[fieldOfLabel[i]]);
    cmdOK[0] = bevel(QStringLiteral("OK"), 342);
    cmdOK[0]->setEnabled(false);
    connect(cmdOK[0], &QPushButton::clicked, this, guarded([this] { cmdOK_Action(); }));
    // Tab in reading order: the rows from the top, the gender in its row, then OK above Exit.
    TabOrder({txtdata[0], txtdata[1], txtdata[2], optMale, optFemale, txtdata[3], txtdata[4], txtdata[5], cmdOK[0],
              cmdCancel});
}

void frmSR2ARename::Event_Open()
{
    // Must be taken before SelectGender below, which overwrites qormod::Sex.
    sexAtOpen = qormod::Sex;
    try {
        txtdata[0]->setFocus();
        lblCBase->setText(QStringLiteral("Comment Base: ") + qormod::CommentBase);
        setWindowTitle(QStringLiteral("Rename Student: ") + qormod::Student);
        lblMessage->setText(QStringLiteral("Note: If the Comment Base for this student is incorrect, then Delete "
                                           "the student file and create a new file."));
        // The save stores qormod::Sex as the gender, so it follows the button shown.
        SelectGender(qormod::Sex.compare(QStringLiteral("F"), Qt::CaseInsensitive) == 0 ? optFemale : optMale);
        cmdOK[0]->setEnabled(true);
        const int w = qormod::WhichStudent;
        const QString values[6] = {qormod::StudentSurname(w), qormod::StudentFirstname(w), qormod::StudentUsed(w),
                                   qormod::StudentGrade(w),   qormod::StudentID(w),        qormod::StudentPEN(w)};
        // A setText that changes a field runs checker through textChanged. If the surname is
        // filled but the grade is blank, OK therefore ends up disabled despite being enabled
        // above.
        for (int i = 0; i < 6; ++i)
            txtdata[i]->setText(values[i]);
    } catch (const std::exception& e) {
        qormod::anons = windowTitle() + QStringLiteral(": Open");
        qormod::ShowError(qormod::anons, e);
    }
}

// Used when code, not a click, picks the gender: setChecked does not emit clicked, so qormod::Sex
// is set here. With nullptr qormod::Sex keeps its value, but checker disables OK because neither
// button is on.
void frmSR2ARename::SelectGender(QRadioButton* on)
{
    if (on) {
        on->setChecked(true);
        qormod::Sex = on == optFemale ? QStringLiteral("F") : QStringLiteral("M");
    } else {
        for (QRadioButton* b : {optMale, optFemale}) {
            // An auto-exclusive button that is checked cannot be unchecked by itself, so the rule
            // is lifted while both are cleared.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    }
    checker();
}

void frmSR2ARename::optFemale_Action()
{
    qormod::Sex = QStringLiteral("F");
    checker();
}

void frmSR2ARename::optMale_Action()
{
    qormod::Sex = QStringLiteral("M");
    checker();
}

// Fields 0 to 4 must hold more than spaces and a gender must be chosen. The PEN, field 5, may stay
// empty: a grade of " " disables OK, a missing PEN does not.
void frmSR2ARename::checker()
{
    bool filled = true;
    for (int i = 0; i <= 4 && filled; ++i)
        filled = !txtdata[i]->text().trimmed().isEmpty();
    cmdOK[0]->setEnabled(filled && (optMale->isChecked() || optFemale->isChecked()));
}

void frmSR2ARename::txtdata_TextChange(int)
{
    checker();
}

void frmSR2ARename::txtdata_GotFocus(int index)
{
    if (index == 2) {
        // The first name is offered as the preferred name each time this field gains the focus, in
        // place of the text it held.
        txtdata[2]->setText(txtdata[1]->text());
    } else if (index == 4) {
        lblMessage->setText(QStringLiteral("Warning: Be careful about changing the StudentID. An accurate StudentID "
                                           "number is vital when getting attendance data and exporting PSR data."));
        // The label starts at 28, so a width of 371 ends it at 399, short of lblCBase at 415.
        lblMessage->resize(371, lblMessage->height());
        lblMessage->setStyleSheet(platform::LegibleColourStyle(QColor(200, 0, 0), lblMessage->palette().color(QPalette::Window)));
    }
}

// checkquotes runs first because qormod::QQ is read straight after it. When that is above zero the
// double quotes are dropped, so Ann "Annie" becomes Ann Annie.
void frmSR2ARename::txtdata_LostFocus(int index)
{
    QLineEdit* t = txtdata[index];
    qormod::checkquotes(t->text());
    if (qormod::QQ > 0)
        t->setText(QString(t->text()).remove(QLatin1Char('"')));
}

// Return moves to the next field. In the last field it steps the gender instead: Male to Female,
// Female to neither, neither to Male. Other keys are reported as not handled.
bool frmSR2ARename::txtdata_KeyDown(int index, const QString& key)
{
    if (key != QChar(13))
        return false;
    if (index < 5)
        txtdata[index + 1]->setFocus();
    else if (optFemale->isChecked())
        SelectGender(nullptr);
    else
        SelectGender(optMale->isChecked() ? optFemale : optMale);
    return true;
}

// The answer and the restored gender are in place before close, so the opener finds both when the
// window has gone.
void frmSR2ARename::cmdCancel_Action()
{
    qormod::anons = QStringLiteral("CancelPressed");
    qormod::Sex = sexAtOpen;
    close();
}

bool frmSR2ARename::Event_KeyDown(const QString& key)
{
    // Escape leaves as Exit does: the report window stays open, where an empty answer would
    // send the teacher back to Student Reports as after a rename.
    if (key == QChar(27))
        cmdCancel_Action();
    return false;
}

void frmSR2ARename::cmdOK_Action()
{
    try {
        WaitCursor wait;
        // Cleared first, so that a change from an earlier rename is not reported again.
        qormod::IDNumberChanged = false;
        const int w = qormod::WhichStudent;
        const QString id = txtdata[4]->text().trimmed();
        // An unchanged ID skips the checks. The loop below may therefore include student w, whose
        // stored ID cannot match a changed one. Students are numbered from 1 to StudentCount.
        if (!SameText(id, qormod::StudentID(w))) {
            QString problem;
            for (int i = 1; i <= qormod::StudentCount && problem.isEmpty(); ++i)
                if (SameText(id, qormod::StudentID(i)))
                    problem = QStringLiteral("The Student ID, ") + id + QStringLiteral(", is already is use for ") +
                              qormod::StudentUsed(i) + QStringLiteral(" ") + qormod::StudentSurname(i) +
                              QStringLiteral(". Identical Student IDs are not allowed.");
            // Report files are named by the ID's last 8 characters: two IDs may still clash there.
            if (problem.isEmpty())
                problem = studentreport::ReportNameProblem(w, id);
            if (!problem.isEmpty()) {
                qormod::anons = problem;
                MessageDialog d;
                d.icon = MessageDialog::Icon::Stop;
                d.title = QStringLiteral("Quorlane - Identical Student IDs Not Allowed");
                d.message = problem;
                d.actionCaption = QStringLiteral("OK");
                d.cancelVisible = false;
                d.ShowModal(this);
                // The refused ID is replaced by the stored one and the window stays open. No
                // student data has been written at this point.
                txtdata[4]->setText(qormod::StudentID(w));
                return;
            }
            qormod::StudentID(w) = id;
            qormod::IDNumberChanged = true;
        }
        // The name, grade and PEN are stored as typed, while the ID was trimmed above.
        qormod::StudentSurname(w) = txtdata[0]->text();
        qormod::StudentFirstname(w) = txtdata[1]->text();
        qormod::StudentUsed(w) = txtdata[2]->text();
        qormod::StudentGender(w) = qormod::Sex;
        qormod::StudentGrade(w) = txtdata[3]->text();
        qormod::StudentPEN(w) = txtdata[5]->text();
        // Created before the saves because its Message is asked for after them.
        const platform::LettersStoredOtherwise otherwise;
        SaveModuleClassList();
        // Student, Sex and StudentCommon are separate copies of the open student's data, so they
        // are refreshed from the arrays before SaveCList.
        qormod::Student = qormod::StudentUsed(w) + QStringLiteral(" ") + qormod::StudentSurname(w);
        qormod::Sex = qormod::StudentGender(w);
        qormod::StudentCommon = qormod::StudentUsed(w);
        qormod::SaveCList();
        // An empty answer stands for a completed save, so it is set only after both saves have
        // returned.
        qormod::anons.clear();
        close();
        if (const QString stored = otherwise.Message(); !stored.isEmpty())
            MsgBox(stored);
    } catch (const std::exception& e) {
        qormod::anons = windowTitle() + QStringLiteral(": cmdOK");
        qormod::ShowError(qormod::anons, e);
    }
}

// The event still goes on to the base class, so the field takes the focus as usual.
bool frmSR2ARename::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        for (int i = 0; i < 6; ++i)
            if (watched == txtdata[i])
                guarded([this, i] { txtdata_GotFocus(i); })();
    return QDialog::eventFilter(watched, event);
}

// No Default or Cancel button: Escape is the window's own key.
void frmSR2ARename::keyPressEvent(QKeyEvent* event)
{
    // QDialog's own handler is not called. Its Escape would reject the dialog without going
    // through cmdCancel_Action, leaving qormod::Sex changed and no answer in qormod::anons.
    const QString key = KeyString(*event);
    guarded([this, key] { Event_KeyDown(key); })();
}
