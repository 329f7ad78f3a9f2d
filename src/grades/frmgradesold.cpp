// The legacy grade window: what it does apart from the grade sheet it is built on.
#include "grades/frmgradesold.h"
#include "platform/ui.h"

frmgradesOLD::frmgradesOLD()
{
    setWindowTitle(QStringLiteral("Quorlane - Enter Grades"));
    sheet.writesOnlyTyped = true;
}

void frmgradesOLD::ShowModalBeside(QWidget* opener)
{
    opener->move(0, opener->y());
    frmgradesOLD* g = instance();
    if (!g->opener) {
        g->opener = opener;
        opener->installEventFilter(g);
    }
    g->Dock();
    platform::ShowModal(*g);
}

void frmgradesOLD::Finish()
{
    platform::SingleWindow<frmgradesOLD, true>::forget(this);
    frmgrades::Finish();
}
