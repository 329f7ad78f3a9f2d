// The grade sheet's life: opening beside its opener or modally, moving between students,
// leaving with or without saving, and the close step however the sheet is closed.
#include "grades/frmgrades.h"
#include "grades/frmgradesold.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "shared/qormod.h"
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace grades;

void frmgrades::ShowBeside(QWidget* opener)
{
    if (qormod::Tem) {
        frmgradesOLD::ShowModalBeside(opener);
        return;
    }
    opener->move(0, opener->y());
    if (!slot()) {
        slot() = new Made(opener);
        slot()->Event_Open();
    }
    frmgrades* g = slot();
    if (!g->opener) {
        g->opener = opener;
        opener->installEventFilter(g);
    }
    g->Dock();
    g->show();
    g->raise();
}

void frmgrades::CloseIfOpen()
{
    if (exists() && qormod::GradesOpen)
        slot()->Close();
}

// Beside the opener's right edge, level with its top.
void frmgrades::Dock()
{
    if (opener)
        move(opener->frameGeometry().right() + 1, opener->frameGeometry().top());
}

frmgrades::~frmgrades()
{
    // Destroyed with its opener while still open: the grades shown are kept all the same.
    if (!finished)
        platform::guarded([this] { sheet.CloseStep(); })();
}

void frmgrades::Event_Open()
{
    try {
        // The opener shows the sheet, beside itself or modally.
        Placard1->move(Placard1->x(), 4);
        setWindowTitle(sheet.WindowTitle());
        sheet.Open();
        lstStudents->addItems(sheet.order);
        ApplyLayout();
        Mirror();
        Focus(FocusAtOpen(qormod::CustomTerm));
        PlaceNotesPanel();
        platform::DescribeKeys(this, QStringLiteral("Page Up and Page Down go to the next and the previous student, "
                                                    "Home and End to the first and the last. Escape leaves."));
    } catch (const std::exception& e) {
        qormod::ShowError(sheet.Title() + QStringLiteral(": open"), e);
    }
}

void frmgrades::PlaceNotesPanel()
{
    fraGradesExplained->move(fraGradesExplained->x(), 3 - Placard1->y());
    lblGradesExplained->move(lblGradesExplained->x(), 11 - Placard1->y() - fraGradesExplained->y());
    cmdBack->move(cmdBack->x(), 440 - Placard1->y() - fraGradesExplained->y());
}

void frmgrades::change(int direction)
{
    sheet.change(direction);
    Mirror();
    Focus(FocusAfterMove(qormod::CustomTerm, sheet.focus, [this](Cell c) { return Field(c)->isVisibleTo(this); }));
}

void frmgrades::CMDdir_Action(int index)
{
    change(index);
}

bool frmgrades::Event_KeyDown(const QString& key)
{
    if (key == QString(QChar(12)))
        change(1); // Page Down: the previous student
    else if (key == QString(QChar(11)))
        change(2); // Page Up: the next student
    else if (key == QString(QChar(1)))
        change(0);
    else if (key == QString(QChar(4)))
        change(3);
    else if (key == QString(QChar(27)))
        LeaveQuestion();
    return false;
}

void frmgrades::keyPressEvent(QKeyEvent* e)
{
    // The dialog's own Escape would leave without the question.
    Event_KeyDown(platform::KeyString(*e));
}

void frmgrades::cmdHelp_Action()
{
    Placard1->show();
    Placard1->raise();
}

void frmgrades::cmdBack_Action()
{
    Placard1->hide();
}

void frmgrades::cmdDone_Action()
{
    try {
        sheet.Store();
        if (!sheet.SaveRecords())
            return;
        Close();
    } catch (const std::exception& e) {
        qormod::ShowError(sheet.Title() + QStringLiteral(": cmdDone"), e);
    }
}

void frmgrades::cmdEscape_Action()
{
    LeaveQuestion();
}

void frmgrades::LeaveQuestion()
{
    // With nothing changed since the last save there is nothing to lose: no question.
    if (sheet.unsaved.isEmpty()) {
        sheet.leaveWithoutSaving = true;
        Close();
        return;
    }
    // Leaving drops the changes of every student shown since the last save: the question names them.
    QStringList names = sheet.unsaved;
    names.removeAll(lblStudentName->text());
    names.prepend(lblStudentName->text());
    qormod::anons = QStringLiteral("Do you really want to leave the Grades section without saving changes made to \n\n") +
                    names.join(QStringLiteral("'s and ")) + QStringLiteral("'s grades?");
    platform::MessageDialog d;
    d.icon = platform::MessageDialog::Icon::Question;
    d.actionCaption = QStringLiteral("Yes");
    d.cancelVisible = true;
    d.cancelCaption = QStringLiteral("No");
    d.losesWork = platform::MessageDialog::Loses::OnAction;
    d.message = qormod::anons;
    d.title = QStringLiteral("Quorlane - Exit Grades");
    if (d.ShowModal(this) == platform::MessageDialog::Button::Action) {
        qormod::anons.clear();
        sheet.leaveWithoutSaving = true;
        Close();
    }
}

void frmgrades::Close()
{
    close();
}

void frmgrades::reject()
{
    close();
}

bool frmgrades::Event_Close()
{
    return sheet.CloseStep();
}

void frmgrades::closeEvent(QCloseEvent* e)
{
    if (!finished) {
        bool closes = true;
        platform::guarded([&] { closes = Event_Close(); })();
        if (!closes) {
            e->ignore();
            return;
        }
        Finish();
    }
    e->accept();
}

void frmgrades::Finish()
{
    finished = true;
    if (slot() == this)
        slot() = nullptr;
    if (opener)
        opener->removeEventFilter(this);
    QDialog::done(QDialog::Accepted);
    deleteLater();
}
