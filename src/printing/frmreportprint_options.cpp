// The report print window's options: logo, print formats, blank lines, page set-up, font.
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "printing/frmgraphicsettings.h"
#include "printing/frmreportfont.h"
#include "printing/frmreportprint.h"
#include "printing/frmsr2_print.h"
#include "printing/printsettings.h"
#include "settings/customprefs.h"
#include "settings/pagesetup.h"
#include "settings/profile.h"
#include "settings/qorini.h"
#include "settings/reportsettings.h"
#include "shared/qormod.h"
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

// Carries out the window's options and redraws the preview after a change. Choices go into shared
// qormod state, from which the drawing reads them, so storing comes before Redraw. The handlers of
// boxes and format buttons return while firsttime is set, so that filling the controls in code
// neither stores nor draws.
void frmReportPrint::Redraw()
{
    DistrictPrint(0);
    PgNo();
}

void frmReportPrint::chkLogo_Action()
{
    if (firsttime)
        return;
    qormod::GraphicIncluded = chkLogo->isChecked();
    Redraw();
}

// The logo box can be used only while a picture path is set. Cancelling with a path in place
// leaves the preview as it is.
void frmReportPrint::cmdLogo_Action()
{
    // An earlier dialog's "cancel" is not this one's answer.
    qormod::anons.clear();
    platform::ShowModal(*frmGraphicSettings::instance());
    if (!qormod::QorProfile->GraphicPath.isEmpty()) {
        chkLogo->setEnabled(true);
        if (!platform::SameText(qormod::anons, QStringLiteral("cancel")))
            Redraw();
    } else {
        chkLogo->setChecked(false);
        chkLogo->setEnabled(false);
    }
}

void frmReportPrint::cmdSettings_Action()
{
    qormod::anons.clear();
    platform::ShowModal(*frmSR2_Print::instance());
    if (platform::SameText(qormod::anons, QStringLiteral("cancel")))
        return;
    SetFormatCaptions();
    Redraw();
}

void frmReportPrint::chkRemBlanks_Action()
{
    if (firsttime)
        return;
    qormod::TempReportBlanks = chkRemBlanks->isChecked();
    printing::StoreStudentEntry();
    Redraw();
}

void frmReportPrint::optFormat_Action(int index)
{
    if (firsttime)
        return;
    setCursor(Qt::WaitCursor);
    qormod::PrintFormat = index;
    // MakeReport hands wf to the layout, so it has to follow PrintFormat before the redraw.
    wf = index;
    Redraw();
    unsetCursor();
}

// The dialog edits the shared set-up in place, so a copy is kept. The loop ends on a cancel, on a
// paper size that has a name, or when the teacher declines to retry, which puts the copy back.
void frmReportPrint::cmdSetup_Action()
{
    QPageLayout& setup = *qormod::PageSetup;
    const QPageLayout previous = setup;
    for (;;) {
        if (!platform::PageSetupDialog(setup))
            break;
        // Keeps the text on one line: "A", newline, "B" is stored as "A^B".
        qormod::QorProfile->setupstring = qormod::PageSetupString(setup).replace(QLatin1Char('\n'), QLatin1Char('^'));
        const QString paper = qormod::PaperName(setup);
        if (!paper.isEmpty()) {
            qormod::QorProfile->PaperSize = paper;
            qormod::QoriniSaveItems();
            break;
        }
        if (!qormod::RetryUnsupportedPaper(this)) {
            // The teacher keeps working with the set-up that was in effect.
            setup = previous;
            qormod::QorProfile->setupstring = qormod::PageSetupString(previous).replace(QLatin1Char('\n'),
                                                                                        QLatin1Char('^'));
            return;
        }
    }
    // The page height may have changed, so the canvas is sized before the report is drawn.
    SetPreviewSize();
    DistrictPrint(0);
    // Holds the option handlers back until the paint requested below has shown the new drawing.
    firsttime = true;
    Canvas1->update();
    PgNo();
}

void frmReportPrint::cmdReportFont_Action()
{
    if (!frmReportFont::Choose())
        return;
    ShowStudentFont();
    qormod::TempReportBlanks = chkRemBlanks->isChecked();
    printing::StoreStudentEntry();
    qormod::SaveCustomPrefs();
    DistrictPrint(0);
    firsttime = true;
    Canvas1->update();
    PgNo();
}
