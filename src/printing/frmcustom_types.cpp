// The report-type controls of the custom report settings window: what each type shows,
// hides and locks, and the district's default subject lists it fills.
#include "platform/strings.h"
#include "printing/frmcustom.h"
#include "shared/qormod.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace printing;
using platform::SameText;

namespace {

// Adapts the form to the chosen report type and to the district, which In tests. optDefault_Action
// serves the general types and optFenmarkFormats_Action the Fenmark formats; both first reset
// shared controls and then show, fill or lock what the type needs, and the other handlers refine
// the result. Setting a control from code can run another handler before the next line is reached,
// so the order of the steps matters.
bool In(const QString& district) { return SameText(qormod::District, district); }

} // namespace

void frmCustom::optDefault_Action(int index)
{
    // Undoes what an earlier choice left behind: after Custom in westhaven, for example,
    // lblCustom(1) reads "Signature text:" until it is reset here.
    ShowFrenchBoxes(true);
    ShowGradeAndDivision(true);
    lblCustom(1)->setText(QStringLiteral("Teacher name(s):"));
    chkDisplayPrincipalName->hide();
    lblCustom(7)->hide();
    txtCustomData(5)->hide();
    ShowFraLACESLform(false);
    ShowPrincipal(true);

    if (index == 0) {
        fraIntermediate->hide();
        fraGrades->hide();
        ShowfraFCP(false);
        cmdEditGrades->hide();
        cmdCopy->hide();
        cmdsetup->hide();
        lblPaper->hide();
        ShowLines(1, 10, false);
    } else if (index == 1) {
        fraIntermediate->show();
        fraGrades->show();
        ShowfraFCP(false);
        cmdsetup->hide();
        lblPaper->hide();
        if (In(QStringLiteral("pellow"))) {
            const QStringList pellow = PellowIntermediateSubjects();
            // Subject 3 decides for the whole list: if it matches, all ten lines stay as they are,
            // and if not, all ten are replaced.
            if (!SameText(settings.Subject(3), pellow[2])) {
                for (int n = 1; n <= 10; ++n)
                    settings.Subject(n) = pellow[n - 1];
                for (int n = 1; n <= 10; ++n)
                    txtSubjects(n - 1)->setText(settings.Subject(n));
            }
        }
        cmdEditGrades->show();
        cmdCopy->show();
        ShowLines(1, 10, true);
    } else {
        fraIntermediate->hide();
        fraGrades->hide();
        cmdEditGrades->hide();
        cmdCopy->hide();
        ShowLines(1, 10, false);
        if (!firsttime)
            txtCustomheading->setFocus();
        if (In(QStringLiteral("westhaven"))) {
            // The LAC/ESL report.
            ShowGradeAndDivision(false);
            lblCustom(1)->setText(QStringLiteral("Signature text:"));
            chkDisplayPrincipalName->show();
            // Has to come before the format choice is set, since selecting choice 1 runs
            // optLACESLformatChoice_Action, which reads this box.
            chkDisplayPrincipalName->setChecked(settings.ShowAdminSignatureLine);
            lblCustom(7)->show();
            txtCustomData(5)->show();
            ShowFraLACESLform(true);
            txtCustomData(5)->setText(settings.LACESLtitle);
            if (settings.WhichLACESLformat)
                Deselect(optLACESLformatChoice(1));
            else
                optLACESLformatChoice(1)->setChecked(true);
            // Applies the same rule as that handler when choice 1 was selected already and no
            // signal came.
            if (!settings.WhichLACESLformat && !settings.ShowAdminSignatureLine)
                ShowPrincipal(false);
        } else if (In(QStringLiteral("pellow"))) {
            txtCustomheading->setText(settings.AltSubHeading);
        }
        if (FormFor(qormod::District).frenchHiddenForCustom)
            ShowFrenchBoxes(false);
    }
}

void frmCustom::chkFrench_Action(int index, bool value)
{
    FillLines({}, 1, 14);
    const bool westhaven = In(QStringLiteral("westhaven"));
    if (index == 0) {
        // If the other box was ticked, its handler runs at once and starts by filling the lines
        // from an empty list, so the westhaven subjects must be filled in after this.
        if (value)
            chkFrench(1)->setChecked(false);
        if (westhaven) {
            FillLines(WesthavenSubjects(value), 1, 8);
            LockLines(1, 7, true);
        }
    } else if (value) {
        chkFrench(0)->setChecked(false);
        LockLines(1, 14, false);
        txtAltSubHeading->setFocus();
    }
    SetLockedFields();
}

void frmCustom::optFenmarkFormats_Action(int index)
{
    LockLines(1, 14, false);
    fraIntermediate->hide();
    fraGrades->hide();
    lblPaper->hide();
    cmdsetup->hide();
    cboCustomHeading->hide();
    // Clearing can run cboCustomHeading_Change, which hides the subject and grade frames, so it
    // comes before formats 2 and 3 show them.
    cboCustomHeading->clear();
    lblCustom(7)->hide();
    lblCustom(3)->show();
    txtCustomData(5)->hide();
    txtCustomData(5)->clear();

    if (index == 2 || index == 3) {
        const bool french = index == 3;
        FillLines(FenmarkIntermediateSubjects(french), 1, 14);
        LockLines(1, french ? 14 : 11, true);
        fraIntermediate->show();
        fraGrades->show();
        ShowLines(12, 14, french);
    } else if (index >= 4) {
        if (index == 5) {
            lblPaper->show();
            cmdsetup->show();
            lblPaper->setText(QStringLiteral("Paper size: ") + settings.Paper);
        }
        cboCustomHeading->show();
        cboCustomHeading->addItems(FenmarkSubHeadings(index));
        // Adding entries to an empty combo box selects the first one; this blanks the text again.
        cboCustomHeading->setEditText(QString());
        if (!firsttime)
            cboCustomHeading->setFocus();
        if (index == 5) {
            lblCustom(7)->show();
            lblCustom(3)->hide();
            txtCustomData(5)->show();
            txtCustomData(5)->setText(settings.LACESLtitle);
        }
    }
    SetLockedFields();
}

void frmCustom::cboCustomHeading_Change()
{
    // Runs at each change of the text, so the subjects appear once the full heading is there and
    // disappear when it is edited further.
    if (In(QStringLiteral("fenmark")) &&
        SameText(cboCustomHeading->currentText(), QStringLiteral("Intermediate Resource Room"))) {
        FillLines(FenmarkIntermediateSubjects(false), 1, 14);
        LockLines(1, 11, true);
        ShowLines(12, 14, false);
        SetLockedFields();
        fraIntermediate->show();
        fraGrades->show();
    } else {
        fraIntermediate->hide();
        fraGrades->hide();
    }
}

void frmCustom::optLACESLformatChoice_Action(int index)
{
    // With choice 1 the principal stays on view as long as the signature line is ticked.
    if (index == 1) {
        if (!chkDisplayPrincipalName->isChecked())
            ShowPrincipal(false);
    } else {
        ShowPrincipal(true);
    }
    ShowFraLACESLform(index == 1);
}
