#pragma once
#include "grades/frmgrades.h"

// The legacy grade window: the grade sheet's form, rules and moves, shown modally. The report
// window's and the chooser's grades buttons open it while a report template is open: it shows
// the template's own record, and writes Grades.rec only once something has been typed.
class frmgradesOLD : public frmgrades, public platform::SingleWindow<frmgradesOLD, true> {
    friend class platform::SingleWindow<frmgradesOLD, true>;

public:
    // The open window, or a new one (which runs its opening), for its opener to show modally.
    using platform::SingleWindow<frmgradesOLD, true>::instance;
    using platform::SingleWindow<frmgradesOLD, true>::exists;

    // What the grades buttons do for a template: the opener moves to the left edge of the
    // screen and the window opens beside it, modally, until the teacher leaves it.
    static void ShowModalBeside(QWidget* opener);

protected:
    void Finish() override;
    // The panel's contents keep their places in it.
    void PlaceNotesPanel() override {}

private:
    frmgradesOLD();
};
