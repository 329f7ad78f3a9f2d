// Leaving the custom report settings window, saving it, the Fenmark paper and the grade
// utilities. Every button that saves saves the same way.
#include "grades/frmgrades.h"
#include "grades/frmgradesimport.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "printing/frmcustom.h"
#include "settings/customprefs.h"
#include "settings/pagesetup.h"
#include "shared/qormod.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QRadioButton>

using namespace printing;
using platform::SameText;

// Moves the form's contents into the settings and on to the module and Custom.txt, or drops them.
// Saving, editing grades and copying all go through Save, which sets the special-programs values
// and the paper, lets SaveCustomPrefsA read the remaining controls and hand the settings to the
// module, and then has the file written. Cancelling compares the current texts with those of the
// opening or the last save. Checked turns a group of options into the index that these steps work
// with.
int frmCustom::Checked(const platform::Array<QRadioButton*>& options)
{
    for (int i = 0; i <= options.ubound(); ++i)
        if (options(i)->isChecked())
            return i;
    return -1;
}

void frmCustom::cmdSave_Action()
{
    Save();
    done(Accepted);
}

void frmCustom::cmdCancel_Action()
{
    // Typed settings go only after the question.
    if (Typed() != opened && !qormod::ConfirmExitWithoutSaving(this))
        return;
    // cmdsetup_Action changes the shared page set-up in place, so leaving without a save has to
    // write the old one back.
    if (unsavedPageSetup)
        *qormod::PageSetup = *unsavedPageSetup;
    done(Rejected);
}

// QDialog sends Escape and close requests here. cmdCancel_Action ends with done() and not with
// reject(), so the two don't call each other in a loop.
void frmCustom::reject() { cmdCancel_Action(); }

QStringList frmCustom::Typed() const
{
    QStringList texts;
    // The search goes down through the frames, so it also finds hidden fields and the line edit
    // inside cboCustomHeading.
    for (const QLineEdit* field : findChildren<QLineEdit*>())
        texts << field->text();
    return texts;
}

void frmCustom::Save()
{
    const QString& district = qormod::District;
    const bool fenmark = FormFor(district).fenmarkFormats;
    // Both flags go off first, so they can be on only for a Custom report in westhaven.
    settings.LACESL = false;
    settings.ShowAdminSignatureLine = false;
    settings.Paper = SavedPaper(fenmark ? Checked(optFenmarkFormats) : -1, settings.Paper);
    if (optDefault(2)->isChecked() && SameText(district, QStringLiteral("westhaven"))) {
        settings.LACESL = true;
        settings.ShowAdminSignatureLine = chkDisplayPrincipalName->isChecked();
        settings.LACESLtitle = txtCustomData(5)->text();
        settings.WhichLACESLformat = optLACESLformatChoice(0)->isChecked();
    }
    // The fields must be filled before SaveCustomPrefsA runs, because it reads the subjects from
    // them.
    if (SameText(district, QStringLiteral("pellow"))) {
        if (optDefault(0)->isChecked()) {
            FillLines({QStringLiteral("Reading"), QStringLiteral("Writing"), QStringLiteral("Numeracy")}, 1, 10);
        } else if (optDefault(2)->isChecked()) {
            FillLines({}, 1, 10);
        }
    }
    SaveCustomPrefsA();
    qormod::SaveCustomPrefs();
    // From here Escape goes back to this save and not to the opening, which matters when the
    // window stays open after editing or copying grades.
    unsavedPageSetup.reset();
    opened = Typed();
}

void frmCustom::SaveCustomPrefsA()
{
    if (!FormFor(qormod::District).fenmarkFormats) {
        settings.Default = GenericType(optDefault(1)->isChecked() ? 1 : optDefault(2)->isChecked() ? 2 : 0);
        if (!SameText(settings.Default, GenericType(2))) {
            settings.French = chkFrench(0)->isChecked();
            settings.Alt = chkFrench(1)->isChecked();
            settings.AltSubHeading = txtAltSubHeading->text();
        } else {
            settings.AltSubHeading = txtCustomheading->text();
        }
    } else if (const int option = Checked(optFenmarkFormats); option >= 0) {
        settings.Default = FenmarkFormatOf(option).type;
        settings.French = FenmarkFormatOf(option).french;
        if (option >= 4)
            settings.AltSubHeading = cboCustomHeading->currentText();
        if (option == 5)
            settings.LACESLtitle = txtCustomData(5)->text();
    }
    settings.School = txtCustomData(0)->text();
    settings.Teacher = txtCustomData(1)->text();
    settings.Division = txtCustomData(2)->text();
    settings.Grade = txtCustomData(3)->text();
    settings.Year = cboYear->currentText();
    settings.Term = cboTerm->currentText();
    settings.Principal = txtCustomData(4)->text();
    // Subjects count from 1 and fields from 0, so Subject(14) comes from txtSubjects(13). Lines
    // that are hidden are stored too.
    for (int k = 1; k <= 14; ++k)
        settings.Subject(k) = txtSubjects(k - 1)->text();
    settings.ToModule();
}

void frmCustom::cmdsetup_Action()
{
    const QPageLayout previous = *qormod::PageSetup;
    // Keeps the set-up from before the first unsaved change: after Letter to Legal and then Legal
    // to A4, Escape brings back Letter, while previous holds Legal.
    if (!unsavedPageSetup)
        unsavedPageSetup = previous;
    for (;;) {
        if (!platform::PageSetupDialog(*qormod::PageSetup))
            return;
        const QString paper = qormod::PaperName(*qormod::PageSetup);
        if (!paper.isEmpty()) {
            settings.Paper = paper;
            lblPaper->setText(QStringLiteral("Page size: ") + settings.Paper);
            return;
        }
        if (!qormod::RetryUnsupportedPaper(this)) {
            // The teacher keeps working with the page set-up there was; nothing unsaved is lost.
            *qormod::PageSetup = previous;
            return;
        }
    }
}

void frmCustom::cmdEditGrades_Action()
{
    Save();
    qormod::Student.clear();
    platform::ShowModal(*frmgrades::instance());
}

void frmCustom::cmdCopy_Action()
{
    Save();
    platform::ShowModal(*frmGradesImport::instance());
}
