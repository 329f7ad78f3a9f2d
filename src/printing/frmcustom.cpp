// The custom report settings window's opening: the district's form filled from the class's
// settings, the lock colours of the subject lines, and the window's focus and key handlers.
#include "printing/frmcustom.h"
#include "classfolder/classdefaults.h"
#include "platform/colours.h"
#include "platform/clock.h"
#include "platform/fitlabel.h"
#include "platform/keyboard.h"
#include "platform/strings.h"
#include "shared/qormod.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <vector>

using namespace printing;
using platform::SameText;

namespace {

// Widens control to size, keeping its right edge; each control before it in its row (nearest
// first) moves left only as far as it would come closer to the next than the design has it.
void GrowToTheLeft(QWidget* control, const QSize& size, std::initializer_list<QWidget*> before)
{
    const int wider = size.width() - control->width();
    std::vector<int> gaps;
    const QWidget* next = control;
    for (const QWidget* w : before) {
        gaps.push_back(next->x() - (w->x() + w->width()));
        next = w;
    }
    control->setGeometry(control->x() - wider, control->y(), size.width(), size.height());
    next = control;
    auto gap = gaps.begin();
    for (QWidget* w : before) {
        if (const int over = w->x() + w->width() + *gap++ - next->x(); over > 0)
            w->move(w->x() - over, w->y());
        next = w;
    }
}

} // namespace

void frmCustom::Event_Open()
{
    firsttime = true;
    settings = CustomSettings::FromModule();
    const DistrictForm& form = FormFor(qormod::District);

    if (form.customType) {
        txtCustomheading->show();
        optDefault(2)->show();
    }
    if (!form.customCaption.isEmpty())
        optDefault(2)->setText(form.customCaption);
    if (!form.note.isEmpty())
        ShowNote(form.note);
    if (settings.AltSubHeading.isEmpty() && !form.defaultSubHeading.isEmpty())
        settings.AltSubHeading = form.defaultSubHeading;

    if (form.fixedPrimary) {
        // The class keeps the school and report type it has: the start window's school only
        // fills an empty one, and a class of another type shows its type, so that saving never
        // changes either unseen.
        if (settings.School.isEmpty())
            settings.School = qormod::AlderbrookSchool;
        if (settings.Default.isEmpty())
            settings.Default = GenericType(0);
        if (SameText(settings.Default, GenericType(0)))
            fraChooseReport->hide();
        fraIntermediate->hide();
        fraGrades->hide();
    }

    if (!form.fenmarkFormats) {
        const int option = GenericOption(settings.Default);
        if (option >= 0)
            Select(optDefault(option));
        chkFrench(0)->setChecked(settings.French);
        chkFrench(1)->setChecked(settings.Alt);
        if (SameText(settings.Default, GenericType(2)))
            txtCustomheading->setText(settings.AltSubHeading);
        else
            txtAltSubHeading->setText(settings.AltSubHeading);
    } else {
        fraFenmarkFormats->move(15, fraFenmarkFormats->y());
        fraFenmarkFormats->show();
        fraChooseReport->move(-325, fraChooseReport->y());
        fraChooseReport->hide();
        int option = FenmarkOption(settings.Default, settings.French);
        if (option < 0) {
            option = 2;
            settings.Default = FenmarkFormatOf(2).type;
        }
        Select(optFenmarkFormats(option));
        if (option >= 4) {
            cboCustomHeading->show();
            cboCustomHeading->setEditText(settings.AltSubHeading);
        }
        if (option == 4) {
            fraIntermediate->show();
            fraGrades->show();
        }
    }

    if (!form.title.isEmpty())
        setWindowTitle(form.title);
    if (form.frenchHiddenAtOpen) {
        chkFrench(0)->hide();
        chkFrench(1)->hide();
    }
    lblClass->setText(QStringLiteral("Class: ") + qormod::QorClass);

    txtCustomData(0)->setText(settings.School);
    txtCustomData(1)->setText(settings.Teacher);
    txtCustomData(2)->setText(settings.Division);
    txtCustomData(3)->setText(settings.Grade);
    txtCustomData(4)->setText(settings.Principal);

    // The years offered always hold the class's own, so saving never changes it unasked.
    const QDate today = platform::Today();
    if (settings.Year.isEmpty())
        settings.Year = SchoolYear(today);
    cboYear->addItems(SchoolYearRows(today, settings.Year));
    cboYear->setCurrentIndex(cboYear->findText(settings.Year));
    // A style of larger controls cuts the years and the terms at the design's width; the subjects'
    // frame stands to the right.
    GrowToTheLeft(cboYear, platform::TextFittingSize(cboYear), {lblCustom(5), cboTerm, lblCustom(4)});
    GrowToTheLeft(cboTerm, platform::TextFittingSize(cboTerm), {lblCustom(4)});
    cboTerm->setCurrentIndex(TermRow(settings.Term));

    for (int k = 1; k <= 14; ++k)
        txtSubjects(k - 1)->setText(settings.Subject(k));

    LockLines(1, form.lockedTo, true);
    if (!(form.fenmarkFormats && optFenmarkFormats(3)->isChecked()))
        ShowLines(form.hiddenFrom, 14, false);
    if (!form.primaryCaption.isEmpty())
        optDefault(0)->setText(form.primaryCaption);
    if (!form.intermediateCaption.isEmpty())
        optDefault(1)->setText(form.intermediateCaption);
    if (form.altHiddenAtOpen)
        txtAltSubHeading->hide();
    if (!form.schoolName.isEmpty())
        txtCustomData(0)->setText(form.schoolName);
    SetLockedFields();

    fraGrades->setTitle(QStringLiteral("Grades Utilities"));
    cmdEditGrades->setText(QStringLiteral("Edit Grades for students in ") + qormod::QorClass);
    cmdCopy->setText(QStringLiteral("Copy other Grades file into ") + qormod::QorClass);
    if (qormod::StudentCount == 0)
        cmdEditGrades->setEnabled(false);
    opened = Typed();
    // The window opens on the kind of report chosen, as Tab into the options reaches it.
    if (const int chosen = Checked(optDefault); chosen >= 0)
        optDefault(chosen)->setFocus();
    firsttime = false;
}

bool frmCustom::Event_KeyDown(const QString& key)
{
    if (key == QChar(27))
        cmdCancel_Action();
    return false;
}

void frmCustom::txtSubjects_GotFocus()
{
    // Control and Alt together unlock the district's fixed subject lines.
    if (platform::Keyboard::AsyncControlKey() && platform::Keyboard::AsyncOptionKey())
        LockLines(1, 14, false);
    SetLockedFields();
}

void frmCustom::txtCustomheading_GotFocus()
{
    optDefault(2)->setChecked(true);
}

void frmCustom::ShowfraFCP(bool show)
{
    fraFenmarkCustomPaper->setVisible(show);
    chkLACESL->setVisible(show);
    ShowFrenchBoxes(!FormFor(qormod::District).frenchAlwaysHidden && !show);
}

void frmCustom::ShowFraLACESLform(bool show)
{
    fraLACESLform->setVisible(show);
    optLACESLformatChoice(0)->setVisible(show);
    optLACESLformatChoice(1)->setVisible(show);
}

void frmCustom::SetLockedFields()
{
    for (int i = 0; i <= 13; ++i) {
        QPalette p = txtSubjects(i)->palette();
        const QColor ground = txtSubjects(i)->isReadOnly() ? QColor(200, 200, 200) : QColor(255, 255, 255);
        p.setColor(QPalette::Base, ground);
        p.setColor(QPalette::Text, platform::TextOn(ground));
        txtSubjects(i)->setPalette(p);
    }
}

void frmCustom::Select(QRadioButton* option)
{
    if (option->isChecked())
        emit option->toggled(true); // the handler runs as for a new choice
    else
        option->setChecked(true);
}

void frmCustom::Deselect(QRadioButton* option)
{
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

void frmCustom::ShowLines(int from, int to, bool show)
{
    for (int k = from; k <= to; ++k) {
        txtSubjects(k - 1)->setVisible(show);
        lblNum(k - 1)->setVisible(show);
    }
}

void frmCustom::LockLines(int from, int to, bool locked)
{
    for (int k = from; k <= to; ++k)
        txtSubjects(k - 1)->setReadOnly(locked);
}

void frmCustom::FillLines(const QStringList& lines, int from, int to)
{
    for (int k = from; k <= to; ++k)
        txtSubjects(k - 1)->setText(lines.value(k - 1));
}

void frmCustom::ShowPrincipal(bool show)
{
    lblCustom(6)->setVisible(show);
    txtCustomData(4)->setVisible(show);
}

void frmCustom::ShowGradeAndDivision(bool show)
{
    lblCustom(3)->setVisible(show);
    lblCustom(2)->setVisible(show);
    txtCustomData(3)->setVisible(show);
    txtCustomData(2)->setVisible(show);
}

void frmCustom::ShowFrenchBoxes(bool show)
{
    chkFrench(0)->setVisible(show);
    chkFrench(1)->setVisible(show);
    txtAltSubHeading->setVisible(show);
}

void frmCustom::ShowNote(const QString& note)
{
    // The note's lines take the room between the subjects and Save and Exit where the design's
    // height would cut them, and smaller type only where even that room is too little.
    QRect box = lblGrade4French->geometry();
    const int flags = int(lblGrade4French->alignment()) | Qt::TextWordWrap;
    const int needed = lblGrade4French->fontMetrics().boundingRect(QRect(0, 0, box.width(), 1000), flags, note).height();
    if (needed > box.height()) {
        box.setTop(std::max(fraIntermediate->geometry().bottom() + 1, box.bottom() + 1 - needed));
        box.setBottom(std::min(cmdSave->geometry().top() - 1, box.top() + needed - 1));
        lblGrade4French->setGeometry(box);
    }
    platform::FitLabelText(lblGrade4French, note, lblGrade4French->font().family(), lblGrade4French->font().pixelSize(), 8);
}
