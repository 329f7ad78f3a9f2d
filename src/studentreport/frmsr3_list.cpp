// The chooser's comment list, go-to box and edit box. Clicks go through TickComment, the
// go-to box's Return and the edit box's F5 through Flip; ShowTick shows either.
#include "platform/strings.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "shared/qormod.h"
#include "studentreport/frmsr3.h"
#include "text/frmmagicspellerta.h"
#include <QLineEdit>
#include <QTextCursor>
#include <algorithm>
#include <utility>

using namespace platform;
using namespace studentreport;

namespace {

const QString kReturn = QStringLiteral("\r");
const QString kEnter = QString(QChar(3));
const QString kUp = QString(QChar(30));
const QString kDown = QString(QChar(31));

// The size test comes first, so an empty key never reaches at(0). ASCII 0 to 9 count, not the
// digits of other scripts.
bool IsDigit(const QString& key) { return key.size() == 1 && key.at(0) >= u'0' && key.at(0) <= u'9'; }

// The edit box shows a ticked comment bold; that is no edit for Undo to take back.
void SetBold(MagicSpellerTA* edit, bool bold)
{
    QTextCharFormat f;
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    edit->FormatAll(f);
    // Text typed next takes its weight from the current format, so without this line new words in
    // a ticked comment could appear in the old weight.
    edit->mergeCurrentCharFormat(f);
}

// Works on its own copy and puts nothing in place of a removed line end: "good" and "work" on two
// lines become "goodwork".
QString WithoutLineEnds(QString s)
{
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    s.remove(QChar::ParagraphSeparator);
    s.remove(QChar::LineSeparator);
    return s;
}

void CaretToEnd(QTextEdit* edit)
{
    // textCursor() returns a copy, so the move takes effect only once the cursor is set back.
    QTextCursor c = edit->textCursor();
    c.movePosition(QTextCursor::End);
    edit->setTextCursor(c);
}

} // namespace

void frmSR3::TickComment(int n, bool secondary, int* stage)
{
    const ChooserModel::Outcome outcome = model.Click(n, secondary, stage);
    // The exchange empties the queue before the first box opens, so a message is shown once even
    // if a later click runs this loop again.
    for (const QString& message : std::exchange(model.pendingMessages, QStringList()))
        MsgBox(message);
    ShowTick(n, outcome);
}

// Brings the window into line with a tick the model has already decided. The row is redrawn after
// a refusal too, which sets its check box back to the model's state.
void frmSR3::ShowTick(int n, ChooserModel::Outcome outcome)
{
    ShowRow(n);
    lblcomments->setText(outcome == ChooserModel::Outcome::Refused ? ChooserModel::LimitLabel()
                                                                    : model.CountLabel(outcome));
    if (n == qormod::SPWhich)
        SetBold(txtSpell, model.Ticked(n));
}

void frmSR3::cmdClear_Action()
{
    // The model is cleared first because ShowRow takes tick and wording from it.
    model.Clear();
    for (int n = 1; n <= model.Total(); ++n)
        ShowRow(n);
    lblcomments->setText(model.CountLabel(ChooserModel::Outcome::Ticked));
    SetBold(txtSpell, false);
}

// Makes comment n the current one in list, edit box and go-to box. n must lie between 1 and the
// row count, since the item is used without a null test; callers check or clamp it.
void frmSR3::MoveTo(int n)
{
    QTreeWidgetItem* item = lstComments->topLevelItem(n - 1);
    lstComments->setCurrentItem(item);
    // Must come before the box is filled: txtSpell_TextChange stores new wording under SPWhich.
    // Going from comment 3 to 4 in the other order would write the wording of 4 into 3.
    qormod::SPWhich = n;
    txtSpell->setPlainText(item->text(2));
    ShowNumber(n);
    SetBold(txtSpell, model.Ticked(n));
}

void frmSR3::ShowNumber(int n)
{
    const QString number = QString::number(n);
    lblSpell->setText(number);
    // The go-to list keeps number n at index n - 1, so 12 is entry 11. A number outside the list
    // changes the label alone.
    if (n < 1 || n > cboGoto->count() || cboGoto->currentText() == number)
        return;
    // The box is being set by code here; its change signals would otherwise start another GoTo or
    // clear model.toggle.
    const QSignalBlocker block(cboGoto);
    cboGoto->setCurrentIndex(n - 1);
    cboGoto->setEditText(number);
}

// Ignores a number outside the topic without a message. Unlike MoveTo it also takes the focus to
// the go-to box and arms Return for ticking.
void frmSR3::GoTo(int n, bool caretToEnd)
{
    if (n < 1 || n > model.Total())
        return;
    MoveTo(n);
    if (caretToEnd) {
        cboGoto->lineEdit()->deselect();
        cboGoto->lineEdit()->end(false);
    }
    cboGoto->setFocus();
    // Set last, because a text change during the move clears it. After "12" and Return the window
    // shows comment 12; a second Return finds toggle set and flips its tick.
    model.toggle = true;
}

void frmSR3::lstComments_CellClick(int row)
{
    try {
        QTreeWidgetItem* item = lstComments->topLevelItem(row);
        // Rows count from 0 and comments from 1, so row 4 is comment 5.
        qormod::SPWhich = row + 1;
        txtSpell->setPlainText(item->text(2));
        SetBold(txtSpell, model.Ticked(row + 1));
        ShowNumber(row + 1);
        // ShowNumber has just put the number in the go-to box, so this runs GoTo on the clicked
        // comment: focus moves there and the next Return flips its tick.
        cboGoto_Change();
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": lstComments-cellclick"), e);
    }
}

void frmSR3::lstComments_CellAction(int row, bool secondary)
{
    // How far the handler got, for the error text.
    int stage = 0;
    try {
        lstComments->setCurrentItem(lstComments->topLevelItem(row));
        qormod::SPWhich = row + 1;
        if (secondary) {
            // A secondary click leaves the shown text as it is and the box ticked, unless
            // the limit refuses the tick below.
            txtSpell->setPlainText(lstComments->topLevelItem(row)->text(2));
            SetBold(txtSpell, true);
            ShowNumber(row + 1);
            ++stage;
        }
        // stage is passed by address so that progress inside the click also shows in the error
        // text.
        TickComment(row + 1, secondary, &stage);
        ++stage;
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": lstComments-cellaction Stage ") + QString::number(stage), e);
    }
}

void frmSR3::lstComments_DoubleClick()
{
    QTreeWidgetItem* item = lstComments->currentItem();
    if (!item)
        return;
    // Set before the cell editor opens, so the shared number already names the comment being
    // edited.
    qormod::SPWhich = lstComments->indexOfTopLevelItem(item) + 1;
    lstComments->editItem(item, 2);
}

bool frmSR3::lstComments_KeyDown(const QString& key)
{
    try {
        if (key == FunctionKey(4) || key == FunctionKey(9)) {
            txtSpell->setFocus();
            CaretToEnd(txtSpell);
            return true;
        }
        if (key == QStringLiteral("\t")) {
            txtSpell->setFocus();
            return true;
        }
        if (key == QString(QChar(27))) {
            cmdCancel_Action();
            return true;
        }
        const int rows = lstComments->topLevelItemCount();
        // -1 stands for no current row; the steps below test for it before they use the row.
        int row = lstComments->currentItem() ? lstComments->indexOfTopLevelItem(lstComments->currentItem()) : -1;
        if (key == FunctionKey(5)) {
            if (row >= 0 && row < model.Total())
                ShowTick(row + 1, model.Flip(row + 1));
            return true;
        }
        if ((key == kDown || key == kUp) && rows > 0) {
            // Without a current row either arrow starts at the top. Otherwise the move stops at
            // the ends: with 10 rows, Down on row 9 gives clamp(10, 0, 9), which is 9.
            row = row < 0 ? 0 : std::clamp(row + (key == kDown ? 1 : -1), 0, rows - 1);
            lstComments->setCurrentItem(lstComments->topLevelItem(row));
        }
        // Reached by other keys as well as the arrows, so the edit box is refilled from the
        // current row each time. The focus stays in the list, because GoTo is not used.
        if (row >= 0) {
            QTreeWidgetItem* item = lstComments->topLevelItem(row);
            qormod::SPWhich = row + 1;
            txtSpell->setPlainText(item->text(2));
            SetBold(txtSpell, item->checkState(0) == Qt::Checked);
            ShowNumber(row + 1);
        }
        return true;
    } catch (const std::exception& e) {
        qormod::ShowError(windowTitle() + QStringLiteral(": lstComments-keydown"), e);
        return false;
    }
}

void frmSR3::cboGoto_Change() { GoTo(static_cast<int>(Val(cboGoto->currentText())), true); }

bool frmSR3::cboGoto_KeyDown(const QString& key)
{
    const int n = static_cast<int>(Val(cboGoto->currentText()));
    const int total = model.Total();
    if (key == kReturn) {
        if (n >= 1 && n <= total) {
            // toggle tells the two meanings of Return apart: set, the number is already shown and
            // its tick flips; clear, the number is new and is only gone to.
            if (model.toggle)
                ShowTick(n, model.Flip(n));
            else
                GoTo(n, true);
        }
        return true;
    }
    if (key == FunctionKey(5)) {
        if (n >= 1 && n <= total)
            ShowTick(n, model.Flip(n));
        return true;
    }
    if (key == kUp || key == kDown) {
        if (total < 1)
            return true;
        // Clamping after the step brings an empty or too large number back into the topic: 0 and
        // Up gives -1, which becomes 1.
        const int m = std::clamp(n + (key == kUp ? -1 : 1), 1, total);
        // Comes before GoTo, which sets toggle again after this text change may have cleared it.
        cboGoto->setEditText(QString::number(m));
        GoTo(m, key == kDown);
        return true;
    }
    if (IsDigit(key))
        model.toggle = false;
    return false;
}

// Runs when the digit is already in the text, so the whole number can be judged. In a topic of 40,
// typing 4 and then 5 gives 45 and empties the box.
void frmSR3::cboGoto_KeyUp(const QString& key)
{
    if (!IsDigit(key))
        return;
    const int n = static_cast<int>(Val(cboGoto->currentText()));
    if (n >= 1 && n <= model.Total())
        model.toggle = false;
    else
        cboGoto->clearEditText();
}

void frmSR3::cboGoto_TextChanged() { model.toggle = false; }

void frmSR3::txtSpell_GotFocus()
{
    txtSpell->setStyleSheet(QStringLiteral("QTextEdit { background: rgb(250, 250, 200); color: black; }"));
    // cmdSpell is disabled while a spelling check runs; the box then holds a notice, not the
    // comment SPWhich names.
    if (cmdSpell->isEnabled())
        ShowNumber(qormod::SPWhich);
}

void frmSR3::txtSpell_LostFocus()
{
    if (!isVisible() || model.Total() < 1)
        return;
    const QString text = WithoutLineEnds(txtSpell->toPlainText());
    if (text != txtSpell->toPlainText()) {
        txtSpell->setPlainText(text);
        // The refilled text needs its weight set again to match the tick.
        SetBold(txtSpell, model.Ticked(qormod::SPWhich));
    }
    if (cmdSpell->isEnabled()) {
        QString cell = text;
        // Leading spaces are dropped only from a comment that carries one of these two marks;
        // others keep theirs.
        if (InStr(cell, QStringLiteral("[i]")) > 0 || InStr(cell, QStringLiteral("[b]")) > 0)
            cell = LTrim(cell);
        model.SetShown(qormod::SPWhich, cell);
        ShowRow(qormod::SPWhich);
    }
    txtSpell->setStyleSheet(QStringLiteral("QTextEdit { background: palette(window); color: palette(window-text); }"));
}

bool frmSR3::Changed() const
{
    const int n = qormod::SPWhich;
    // Catches wording in the box that differs from the model. It counts for a ticked comment
    // alone; the model's own changes are asked for separately.
    const bool typed = txtSpell->isVisible() && n >= 1 && n <= model.Total() && model.Ticked(n)
        && WithoutLineEnds(txtSpell->toPlainText()) != model.Shown(n);
    return typed || model.Changed();
}

// Every change of the box's wording, typed or made through the Edit menu (Paste, Undo), reaches
// the list and the comment at once, so OK never stores older wording. A change of format alone
// stores nothing: it must not undo an in-place edit of the list. The key release still reports
// and cuts a text over the length limit. The box is filled only after SPWhich names its comment.
void frmSR3::txtSpell_TextChange()
{
    const QString wording = WithoutLineEnds(txtSpell->toPlainText());
    // The remembered wording is replaced even when the checks below return, so the next change is
    // compared with what the box last held.
    if (wording == std::exchange(spellWording, wording))
        return;
    const int n = qormod::SPWhich;
    // The spelling notice put in the box must not become a comment, hence the test on cmdSpell.
    if (!lstComments->currentItem() || !cmdSpell->isEnabled() || n < 1 || n > model.Total())
        return;
    model.SetShown(n, wording);
    ShowRow(n);
}

void frmSR3::txtSpell_KeyUp(const QString& key)
{
    if (model.Total() < 1)
        return;
    if (key == kReturn || key == kEnter) {
        // The key itself never reaches the text, so the caret belongs at the very end: one
        // character short of it, typing would land inside the comment's last word.
        CaretToEnd(txtSpell);
        return;
    }
    const int n = qormod::SPWhich;
    // A true result means the text was over the limit; the box is then refilled with the wording
    // the model kept.
    if (model.SetShown(n, WithoutLineEnds(txtSpell->toPlainText()))) {
        MsgBox(QStringLiteral("The maximum comment length, which is 1900, has been exceeded."));
        txtSpell->setPlainText(model.Shown(n));
        SetBold(txtSpell, model.Ticked(n));
    }
    ShowRow(n);
}

bool frmSR3::txtSpell_MagicSpellerTA_KeyDown(const QString& key, bool shift)
{
    if (key == QString(QChar(27))) {
        cmdCancel_Action();
        return true;
    }
    if (key == kReturn || key == kEnter) {
        const int rows = lstComments->topLevelItemCount();
        if (rows < 1)
            return true;
        // Stops at both ends: on comment 20 of 20 Return stays at 20, and Shift+Return on comment
        // 1 stays at 1. MoveTo leaves the focus here, so typing can go on in the next comment.
        const int n = shift ? std::max(qormod::SPWhich - 1, 1)
                                                          : std::min(qormod::SPWhich + 1, rows);
        MoveTo(n);
        CaretToEnd(txtSpell);
        return true;
    }
    if (key == QStringLiteral("\t") || key == FunctionKey(4) || key == FunctionKey(9)) {
        lstComments->setFocus();
        return true;
    }
    if (key == FunctionKey(5)) {
        if (model.Total() >= 1)
            ShowTick(qormod::SPWhich, model.Flip(qormod::SPWhich));
        return true;
    }
    return false;
}
