// The grade sheet's fields: checks of what the teacher types, shortcut keys, Return moves and
// the record of the field that last had the focus.
#include "grades/frmgrades.h"
#include "platform/fitlabel.h"
#include "platform/guarded.h"
#include "platform/window.h"
#include "shared/qormod.h"
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

using namespace grades;

namespace {

const QString Return = QString(QChar(13));
const QString Enter = QString(QChar(3));

} // namespace

void frmgrades::Field_TextChange(Cell c)
{
    QLineEdit* f = Field(c);
    const QString typed = f->text();
    const Verdict v = sheet.Typed(c, typed);
    const QString& kept = v.text;
    // A refusal with a message of its own has been told by it.
    if (v.message.isEmpty() && kept.compare(typed, Qt::CaseInsensitive) != 0) {
        // The teacher is told the marks the field takes too.
        const QStringList marks = Marks(sheet.district, sheet.Gall, c.column);
        TellRefused(QStringLiteral("Refused: ") + typed.toUpper() + QStringLiteral(" is not a mark for ")
                    + f->accessibleName() + QStringLiteral(". The marks are ")
                    + marks.mid(0, marks.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ")
                    + marks.last() + QLatin1Char('.'));
    } else {
        lblStatus->clear();
    }
    if (f->text() != kept)
        f->setText(kept);
    f->setCursorPosition(static_cast<int>(kept.size()));
    // The Pellow rule reads the row's other terms, so their flags may change too.
    for (int column = 0; column < ColumnCount; ++column)
        Flag({ static_cast<Column>(column), c.row });
}

bool frmgrades::Field_KeyDown(Cell c, const QString& key)
{
    if (key == Return || key == Enter) {
        Focus(ReturnTarget(sheet.district, qormod::CustomFrench, sheet.layout.subjectMax, c,
                           [this](Cell t) { return Field(t)->isVisibleTo(this); }));
        return false;
    }
    QLineEdit* f = Field(c);
    const std::optional<Shortcut> s = IsEffort(c.column) ? std::nullopt : GradeShortcut(sheet.district, key);
    if (s) {
        // The code replaces the field's text and is checked like typed text.
        if (f->text() != s->code) {
            f->setText(s->code);
            Field_TextChange(c);
        }
        // A key left to the field after its code falls on the full field, as intended.
        return s->consumed;
    }
    // A character the full field would drop.
    const bool typing = key.size() == 1 && key.at(0) >= QLatin1Char(' ') && key.at(0) != QChar(127);
    if (typing && f->isEnabled() && f->text().size() >= f->maxLength() && !f->hasSelectedText()) {
        TellRefused(QStringLiteral("Refused: ") + f->accessibleName()
                    + (f->maxLength() == 1 ? QStringLiteral(" takes one character.") : QStringLiteral(" takes two characters.")));
        return true;
    }
    return false;
}

void frmgrades::TellRefused(const QString& why)
{
    QApplication::beep();
    // A sentence naming many marks is shown smaller, whole where it can be.
    platform::FitLabelText(lblStatus, why, QStringLiteral("Helvetica"), 10, 8);
    platform::Announce(this, why);
}

void frmgrades::Field_GotFocus(Cell c)
{
    sheet.focus.gotFocus(c);
}

void frmgrades::Focus(const std::optional<Cell>& c)
{
    if (c)
        Field(*c)->setFocus();
}

bool frmgrades::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == opener && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        Dock();
    const auto it = cells.constFind(watched);
    if (it != cells.constEnd() && event->type() == QEvent::FocusIn)
        platform::guarded([&] { Field_GotFocus(*it); })();
    return QDialog::eventFilter(watched, event);
}
