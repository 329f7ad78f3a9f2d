// The grade sheet's fields: checks of what the teacher types, shortcut keys, Return moves and
// the record of the field that last had the focus.
#include "grades/frmgrades.h"
#include "platform/guarded.h"
#include "shared/qormod.h"
#include <QEvent>
#include <QLineEdit>

using namespace grades;

namespace {

const QString Return = QString(QChar(13));
const QString Enter = QString(QChar(3));

} // namespace

void frmgrades::Field_TextChange(Cell c)
{
    QLineEdit* f = Field(c);
    const QString kept = sheet.Typed(c, f->text());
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
    if (IsEffort(c.column))
        return false;
    const std::optional<Shortcut> s = GradeShortcut(sheet.district, key);
    if (!s)
        return false;
    QLineEdit* f = Field(c);
    // The code replaces the field's text and is checked like typed text.
    if (f->text() != s->code) {
        f->setText(s->code);
        Field_TextChange(c);
    }
    return s->consumed;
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
