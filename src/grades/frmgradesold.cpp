// The legacy grade window: what it does apart from the grade sheet it is built on.
#include "grades/frmgradesold.h"
#include "platform/ui.h"
#include <QLineEdit>

frmgradesOLD::frmgradesOLD()
{
    setWindowTitle(QStringLiteral("Quorlane - Enter Grades"));
    sheet.writesOnlyTyped = true;
    westhavenLastRow = grades::Rows;
    // This window's form sets the term-1 grade of row 6 a point below the rest of its row.
    platform::PlaceInWindow(txtT1Grade(6), this, 190, 233, 30, 20);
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
