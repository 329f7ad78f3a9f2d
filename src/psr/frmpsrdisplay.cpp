/*
 * Shows one of two pages in a single modal window: a question about a student's grade level, or a
 * review of the export text with printing. The caller sets qormod::anon to choose the page and
 * qormod::anons to its text before opening; Event_Open reads both. The answer goes back in anons:
 * the chosen level, the untouched text after a save, or "CancelIt". Each way of cancelling must
 * store that word, because the caller looks at anons and not at the dialog's result.
 */
#include "psr/frmpsrdisplay.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/printer.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "psr/frmpsr.h"
#include "settings/pagesetup.h"
#include "shared/qormod.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>

using namespace platform;

namespace {

// Origins of the two frames in window coordinates, taken off the position of each child: cmdSave
// at window position 419, 424 lies at 412, 422 inside fraDisplay.
constexpr int kDisplayLeft = 7, kDisplayTop = 2;
constexpr int kGradeLeft = 14, kGradeTop = 3;

} // namespace

namespace psr {

// Prepares the review text for the printer by dropping newlines and each full run of 75 blanks.
// Carriage returns stay, since cmdPrint_Action splits the lines at them.
QString PrintableDisplayText(const QString& shown)
{
    QString text = shown;
    text.remove(QLatin1Char('\n'));
    const QString run(75, QLatin1Char(' '));
    // From the left, without overlap: 150 blanks go whole, 100 leave 25.
    QString out;
    // from marks the end of the last run removed. With 100 blanks the first run is found at 0 and
    // from becomes 75; the 25 left are too few for another match, so the final mid() copies them.
    int from = 0;
    for (int at = text.indexOf(run); at >= 0; at = text.indexOf(run, from)) {
        out += text.mid(from, at - from);
        from = at + run.size();
    }
    return out + text.mid(from);
}

} // namespace psr

// Builds both pages at once, each in its own frame with its own Cancel button; Event_Open then
// decides which is visible and how tall the window is.
frmPSRDisplay::frmPSRDisplay()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("Quorlane - Display PSR Info"));
    setFixedSize(678, 500);
    setFont(DesignFont(QStringLiteral("Helvetica"), 12));

    fraDisplay = new QGroupBox(QString(), this);
    fraDisplay->setGeometry(kDisplayLeft, kDisplayTop, 664, 492);
    cmdCancel2 = platform::Bevel(fraDisplay, QStringLiteral("Cancel"), 419 - kDisplayLeft, 460 - kDisplayTop, 205, 24, 0);
    cmdSave = platform::Bevel(fraDisplay, QStringLiteral("Save PSR Data"), 419 - kDisplayLeft, 424 - kDisplayTop, 205, 36, 0);
    cmdPrint = platform::Bevel(fraDisplay, QStringLiteral("Print"), 57 - kDisplayLeft, 460 - kDisplayTop, 156, 24, 0);
    // The grade-level frame lies over the display frame's area but shows while that is hidden.
    fraGEInt = new QGroupBox(QString(), this);
    fraGEInt->setGeometry(kGradeLeft, kGradeTop, 561, 186);
    cmdCancel = platform::Bevel(fraGEInt, QStringLiteral("Cancel"), 357 - kGradeLeft, 160 - kGradeTop, 119, 23, 0);
    cboGEInt = new QComboBox(fraGEInt);
    cboGEInt->setGeometry(373 - kGradeLeft, 42 - kGradeTop, 77, 28);
    cmdGEIntOK = platform::Bevel(fraGEInt, QStringLiteral("OK"), 357 - kGradeLeft, 113 - kGradeTop, 119, 42, 0);
    lblGEInt = new QLabel(QStringLiteral("Label1"), fraGEInt);
    lblGEInt->setGeometry(25 - kGradeLeft, 23 - kGradeTop, 327, 130);
    lblGEInt->setWordWrap(true);
    lblGEInt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtDisplay = new QPlainTextEdit(fraDisplay);
    txtDisplay->setGeometry(18 - kDisplayLeft, 12 - kDisplayTop, 640, 404);
    // Tab in reading order: the data, the button under it, then the foot row left to right.
    setTabOrder(txtDisplay, cmdSave);
    setTabOrder(cmdSave, cmdPrint);
    setTabOrder(cmdPrint, cmdCancel2);
    setTabOrder(cboGEInt, cmdGEIntOK);
    setTabOrder(cmdGEIntOK, cmdCancel);
    txtDisplay->setReadOnly(true);
    // Tab moves on to cmdSave instead of being kept by the text box.
    txtDisplay->setTabChangesFocus(true);
    txtDisplay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtDisplay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A fixed-pitch font keeps text that is lined up with blanks in its columns.
    txtDisplay->setFont(DesignFont(QStringLiteral("Courier"), 12));
    // The question beside the grade box is long: a screen reader names the box shortly.
    NameByHiddenLabel(cboGEInt, QStringLiteral("Grade level"));
    txtDisplay->setAccessibleName(QStringLiteral("PSR data"));

    connect(cmdSave, &QPushButton::clicked, this, guarded([this] { cmdSave_Action(); }));
    connect(cmdCancel2, &QPushButton::clicked, this, guarded([this] { cmdCancel2_Action(); }));
    connect(cmdCancel, &QPushButton::clicked, this, guarded([this] { cmdCancel_Action(); }));
    connect(cmdGEIntOK, &QPushButton::clicked, this, guarded([this] { cmdGEIntOK_Action(); }));
    connect(cmdPrint, &QPushButton::clicked, this, guarded([this] { cmdPrint_Action(); }));
    OnWindowKeyDown(this, WindowKeys::Escape);
}

void frmPSRDisplay::ShowFraGEInt(bool flag)
{
    fraGEInt->setVisible(flag);
    cboGEInt->setVisible(flag);
    cmdGEIntOK->setVisible(flag);
    cmdCancel->setVisible(flag);
    // Focus is set just when the page is shown, so hiding this one does not take the focus from
    // the other.
    if (flag)
        cboGEInt->setFocus();
}

void frmPSRDisplay::ShowfraDisplay(bool flag)
{
    for (QWidget* w : std::initializer_list<QWidget*>{fraDisplay, cmdSave, cmdCancel2, cmdPrint, txtDisplay})
        w->setVisible(flag);
    // The teacher reads the data first.
    if (flag)
        txtDisplay->setFocus();
}

void frmPSRDisplay::Event_Open()
{
    const QString CR = QStringLiteral("\r");
    // 1 asks for an intermediate level and 2 for a primary one; any other value, such as the 0 the
    // exports set, falls through to the review.
    if (qormod::anon == 1 || qormod::anon == 2) {
        setFixedSize(678, 200);
        ShowFraGEInt(true);
        ShowfraDisplay(false);
        // The proposed level is kept to preselect the box; anons itself holds it until OK or a
        // cancel replaces it.
        StuGr = qormod::anons;
        const int i = qormod::WhichStudent;
        // An index outside the array gives an empty string, so a missing field leaves a gap in the
        // text and not a failed read.
        const auto at = [i](const platform::Array<QString>& a) { return i >= 0 && i <= a.ubound() ? a(i) : QString(); };
        fraGEInt->setTitle(QStringLiteral("Set/Confirm Current Grade Level: ") + at(qormod::StudentSurname));
        // The student line shows ID and surname joined by ":", as teachers know it.
        T1 = QStringLiteral("Student #") + at(qormod::StudentID) + QStringLiteral(":") + at(qormod::StudentSurname) +
             QStringLiteral(", ") + at(qormod::StudentUsed) + CR;
        T1 += QStringLiteral("is currently in Grade ") + at(qormod::StudentGrade) + QStringLiteral(".") + CR;
        T1 += QStringLiteral(" For the purposes of this TurboSchool export, the grade level must be one of the choices "
                             "in this dropdown box:");
        lblGEInt->setText(QString(T1).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        cboGEInt->addItems(qormod::anon == 1 ? QStringList{"04", "05", "06", "07", "EU"}
                                             : QStringList{"KF", "KH", "01", "02", "03", "EU"});
        // The first entry would otherwise be selected by itself. A proposal that is not among the
        // choices, such as "4" against "04", leaves the box blank, and the teacher has to pick.
        cboGEInt->setCurrentIndex(-1);
        if (!StuGr.isEmpty())
            for (int r = 0; r < cboGEInt->count(); ++r)
                if (SameText(cboGEInt->itemText(r), StuGr))
                    cboGEInt->setCurrentIndex(r);
        return;
    }
    setFixedSize(678, 500);
    ShowFraGEInt(false);
    ShowfraDisplay(true);
    QString heading;
    if (SameText(qormod::District, QStringLiteral("Fenmark"))) {
        // The school code is read from the open export window; if there is none, the heading goes
        // without it. With code AN and division 5 it ends in "ANPSRDiv5.txt".
        const QString code = frmPSR::exists() ? frmPSR::instance()->cboSchoolCode->currentText() : QString();
        heading = QStringLiteral("Fenmark School Board PSRData Export: Division ") + qormod::CustomDivision +
                  QStringLiteral(": ") + code + QStringLiteral("PSRDiv") + qormod::CustomDivision +
                  QStringLiteral(".txt") + CR + CR;
    } else {
        heading = QStringLiteral("PSRData Export: Division ") + qormod::CustomDivision + QStringLiteral(": ") + CR + CR;
    }
    // DisplayText keeps carriage returns as its line ends for printing, while the text box gets a
    // copy with newlines. The heading is part of it and so is printed too; anons is left unchanged
    // for the caller.
    DisplayText = heading + QString(qormod::anons).remove(QLatin1Char('\n'));
    txtDisplay->setPlainText(QString(DisplayText).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

bool frmPSRDisplay::Event_KeyDown(const QString& key)
{
    if (key == QChar(27)) {
        // Closing alone would leave the old text in anons, and the caller would take that as
        // consent.
        qormod::anons = QStringLiteral("CancelIt");
        reject();
    }
    return false;
}

// Leaves anons as the caller set it; the absence of the cancel word is what lets the export go on.
void frmPSRDisplay::cmdSave_Action() { accept(); }

void frmPSRDisplay::cmdCancel2_Action()
{
    qormod::anons = QStringLiteral("CancelIt");
    reject();
}

void frmPSRDisplay::cmdCancel_Action()
{
    qormod::anons = QStringLiteral("CancelIt");
    reject();
}

void frmPSRDisplay::cmdGEIntOK_Action()
{
    // With nothing chosen, OK does nothing and the question stays open, so an empty level cannot
    // be returned as an answer.
    if (cboGEInt->currentText().isEmpty())
        return;
    qormod::anons = cboGEInt->currentText();
    accept();
}

void frmPSRDisplay::cmdPrint_Action()
{
    const std::unique_ptr<QPrinter> printer =
        OpenPrinter(qormod::DefaultPageSetup(), false, QStringLiteral("Quorlane PSR Data"));
    // Without a printer nothing is printed and the review stays open; printing does not change
    // anons.
    if (!printer)
        return;
    // A long export goes on over further pages rather than being cut at the first.
    QFont courier(QStringLiteral("Courier"));
    courier.setPointSizeF(10);
    // Prints DisplayText with its blank runs taken out, so the paper copy can be narrower than the
    // text on screen.
    PrintWrappedLines(*printer, psr::PrintableDisplayText(DisplayText).split(QLatin1Char('\r')), courier, 50, 50, 500);
}
