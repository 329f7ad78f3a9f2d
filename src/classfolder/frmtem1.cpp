/*
 * Shows a small dialog of numbered choices and turns the number chosen into a mode string for the
 * caller. The index of a button in cmdW is also its answer, passed through qormod::anon because
 * the window deletes itself on closing. Event_Open adapts the wording and the schoolwide choice to
 * the current state after the constructor has made the controls. AskNewStudentSource runs the
 * dialog and, for a class list, a second window to pick the file.
 */
#include "classfolder/frmtem1.h"
#include "commentbase/frmcb1bimport.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/ui.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include <QLabel>
#include <QPushButton>

using namespace platform;

namespace {

// The schoolwide data file counts when its name is set and something of that name is in the
// program folder; what it is does not matter here.
bool SchoolwideFileAvailable()
{
    // An unset name is refused before a path is built from it.
    if (qormod::DistrictMasterFile.isEmpty())
        return false;
    const FolderItem file = qormod::SchoolFile(qormod::DistrictMasterFile);
    return !file.IsNull() && file.Exists();
}

} // namespace

frmTEM1::frmTEM1()
{
    Layout();
    CreateControls();
    // Escape closes the dialog; no other key chooses anything.
    OnWindowKeyDown(this, WindowKeys::All);
}

void frmTEM1::Layout()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Quorlane - Report Template"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(403, 241);
}

void frmTEM1::CreateControls()
{
    _CreateControls0();
}

void frmTEM1::_CreateControls0()
{
    const QString helvetica = QStringLiteral("helvetica");
    // Ties a button to its answer: the index is captured by value for the click and also selects
    // the slot in cmdW, through which Event_Open later rewords or disables it.
    auto button = [this, &helvetica](int index, const QString& caption, int top) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(53, top, 300, 24);
        b->setFont(DesignFont(helvetica, 12));
        b->setFocusPolicy(Qt::TabFocus);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, guarded([this, index] { cmdW_Action(index); }));
        cmdW[index] = b;
    };
    // The buttons are not created in the order they appear, so the tab order is set explicitly
    // below. From the top they are 0, 1, 2 and 3, at 128, 151, 174 and 207.
    button(3, QStringLiteral("Exit"), 207);
    button(1, QStringLiteral("Use Schoolwide Data File with this Template"), 151);
    button(0, QStringLiteral("Create Individual Student Files Manually"), 128);
    Label1 = new QLabel(QStringLiteral("Report Template Options"), this);
    Label1->setGeometry(29, 4, 350, 18);
    Label1->setFont(DesignFont(helvetica, 18));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    lblI = new QLabel(QStringLiteral("Label:"), this);
    lblI->setGeometry(29, 44, 350, 42);
    lblI->setFont(DesignFont(helvetica, 12));
    lblI->setWordWrap(true);
    lblI->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    button(2, QStringLiteral("Use Class List file with this Template"), 174);
    // Tab goes top to bottom, from the first option, which holds the focus.
    for (int i = 0; i < 3; ++i)
        setTabOrder(cmdW[i], cmdW[i + 1]);
    cmdW[0]->setFocus();
}

void frmTEM1::Event_Open()
{
    lblI->setText(QStringLiteral("You may create new student files using this Template in three ways:"));
    const bool available = SchoolwideFileAvailable();
    // The schoolwide button is disabled but stays in place, and the text counts two ways instead
    // of three.
    if (!available) {
        cmdW[1]->setEnabled(false);
        lblI->setText(QStringLiteral("You may create new student files using this Template in two ways:"));
    }
    // Without a template the title, heading, count and two captions are replaced, so the count set
    // above holds only for the template wording.
    if (!qormod::Tem) {
        setWindowTitle(QStringLiteral("New Student Options"));
        Label1->setText(QStringLiteral("New Student Options"));
        lblI->setText(available ? QStringLiteral("You may create new student files in three ways:")
                                : QStringLiteral("You may create new student files in two ways:"));
        cmdW[1]->setText(QStringLiteral("Create new student using Schoolwide data file"));
        cmdW[2]->setText(QStringLiteral("Create new student using Classlist file"));
    }
}

void frmTEM1::cmdW_Action(int index)
{
    // Stored before closing, since the caller reads it once ShowModal returns.
    qormod::anon = index;
    close();
}

bool frmTEM1::Event_KeyDown(const QString& key)
{
    if (key == QString(QChar(27)))
        cmdW_Action(3);
    return false;
}

// With mode "NewStudentOnly" and answer 1, qormod::anons becomes "NewStudentOnly-Schoolwide", one
// of the modes frmSR1A::cmdProceed_Action tests for.
bool AskNewStudentSource(const QString& mode)
{
    ShowModal(*frmTEM1::instance());
    switch (qormod::anon) {
    case 0:
        qormod::anons = mode + QStringLiteral("-Manual");
        return true;
    case 1:
        qormod::anons = mode + QStringLiteral("-Schoolwide");
        return true;
    case 2:
        qormod::anon = 5;
        ShowModal(*frmCB1BImport::instance());
        // An empty answer from the import window means no class list was picked, so nothing is to
        // be made.
        if (qormod::anons.isEmpty())
            return false;
        // The path arrives in qormod::anons, which the next line overwrites, so it is moved first.
        qormod::Anons2 = qormod::anons;
        qormod::anons = mode + QStringLiteral("-Classlist");
        return true;
    default:
        return false;
    }
}
