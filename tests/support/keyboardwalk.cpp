// Keyboard alone and screen reader checks for a shown window.
#include "keyboardwalk.h"
#include "support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace qortest {

namespace {

// More steps than any window has controls: a walk that takes them has lost its way.
constexpr int kMostSteps = 400;

QWidget* FocusIn(QWidget* window)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == window ? focus : nullptr;
}

// A part of another control: a spin box's or combo box's field, a view's headers and corner
// button, a tab bar's arrows, a scrolled area's own scroll bars.
bool PartOfAnother(QWidget* w, QWidget* window)
{
    if (qobject_cast<QHeaderView*>(w) || w->inherits("QTableCornerButton"))
        return true;
    if (auto* bar = qobject_cast<QScrollBar*>(w)) {
        for (QWidget* p = bar->parentWidget(); p && p != window; p = p->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(p))
                if (area->verticalScrollBar() == bar || area->horizontalScrollBar() == bar)
                    return true;
    }
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QTabBar*>(p)
            || qobject_cast<QHeaderView*>(p))
            return true;
    return false;
}

bool ActedOn(QWidget* w)
{
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w)
        || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)
        || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QAbstractSlider*>(w);
}

bool HasMnemonic(const QString& caption) { return !QKeySequence::mnemonic(caption).isEmpty(); }

// Whether a and b are options of one exclusive group, between which the arrow keys move: Tab
// stops only on the group's chosen option.
bool SameOptionGroup(QWidget* a, QWidget* b)
{
    auto* x = qobject_cast<QRadioButton*>(a);
    auto* y = qobject_cast<QRadioButton*>(b);
    if (!x || !y)
        return false;
    if (x->group() || y->group())
        return x->group() == y->group();
    return x->autoExclusive() && y->autoExclusive() && x->parentWidget() == y->parentWidget();
}

// Whether the focus reached control: it, or a part of it (a spin box's field), or another
// option of its group has had it.
bool Reached(QWidget* control, const QList<QWidget*>& reached)
{
    for (QWidget* w : reached)
        if (w == control || control->isAncestorOf(w) || SameOptionGroup(w, control))
            return true;
    return false;
}

// A "&" a caption marks a mnemonic with, which a name read aloud must not hold.
bool HoldsMnemonicMark(const QString& name)
{
    for (int i = 0; i + 1 < name.size(); ++i)
        if (name[i] == QLatin1Char('&') && name[i + 1].isLetterOrNumber())
            return true;
    return false;
}

// What a control holds that the teacher reads or changes, which says nothing of what it is for.
QString ValueOf(QWidget* control)
{
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        return spin->text();
    if (auto* field = qobject_cast<QLineEdit*>(control))
        return field->text();
    if (auto* area = qobject_cast<QTextEdit*>(control))
        return area->toPlainText();
    if (auto* area = qobject_cast<QPlainTextEdit*>(control))
        return area->toPlainText();
    return {};
}

// What a screen reader speaks for a control: its name, or, where the name is empty or only its
// value, the text of a label tied to it (a group box's title names a group, not a control).
QString SpokenName(QWidget* control, QAccessibleInterface* iface)
{
    const QString name = iface->text(QAccessible::Name).trimmed();
    if (!name.isEmpty() && name != ValueOf(control).trimmed())
        return name;
    for (const auto& [label, relation] : iface->relations(QAccessible::Label))
        if (qobject_cast<QLabel*>(label->object())) {
            const QString text = label->text(QAccessible::Name).trimmed();
            if (!text.isEmpty())
                return text;
        }
    return {};
}

QRect PlaceOf(QWidget* w) { return QRect(w->mapToGlobal(QPoint()), w->size()); }

// Whether two places on the screen lie in one row: each one's middle within the other's height.
bool OneRow(const QRect& a, const QRect& b)
{
    return (a.top() <= b.center().y() && b.center().y() <= a.bottom())
        || (b.top() <= a.center().y() && a.center().y() <= b.bottom());
}

// Whether control is the only one in window that Tab could give the focus to.
bool OnlyTabStop(QWidget* window, QWidget* control)
{
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w != control && !control->isAncestorOf(w) && !w->isAncestorOf(control) && w->window() == window
            && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !w->focusProxy())
            return false;
    if (auto* area = qobject_cast<QTextEdit*>(control))
        return area->tabChangesFocus() || area->isReadOnly();
    if (auto* area = qobject_cast<QPlainTextEdit*>(control))
        return area->tabChangesFocus() || area->isReadOnly();
    return true;
}

// How far apart two places on the screen lie: the shortest line between their edges (0 where
// they touch or overlap).
double Apart(const QRect& a, const QRect& b)
{
    const int dx = std::max({0, a.left() - b.right() - 1, b.left() - a.right() - 1});
    const int dy = std::max({0, a.top() - b.bottom() - 1, b.top() - a.bottom() - 1});
    return std::hypot(dx, dy);
}

// A shown label and the control it names: through setBuddy, or as the control's accessible
// name.
struct LabelTie {
    QLabel* label;
    QWidget* control;
};

QList<LabelTie> LabelTies(QWidget* window, const QList<QWidget*>& controls)
{
    QList<LabelTie> ties;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->window() != window || !label->isVisible() || label->text().trimmed().isEmpty())
            continue;
        const QString text = QString(label->text()).remove(QLatin1Char('&')).trimmed();
        for (QWidget* control : controls)
            if (label->buddy() == control || control->accessibleName().trimmed() == text)
                ties.append(LabelTie{label, control});
    }
    return ties;
}

} // namespace

FocusWalk TabWalk(QWidget* window, bool backward)
{
    QApplication::setActiveWindow(window);
    FocusWalk walk;
    // A window that holds the focus itself (for its own keys) is no control Tab comes back to.
    if (QWidget* first = FocusIn(window); first && first != window)
        walk.reached << first;
    const Qt::Key key = backward ? Qt::Key_Backtab : Qt::Key_Tab;
    const Qt::KeyboardModifiers modifiers = backward ? Qt::ShiftModifier : Qt::NoModifier;
    // The toolkit takes the last key's modifiers as those still held: Shift is let go after the
    // walk, or a later test that reads it (Shift+click) finds it down.
    const auto letGo = qScopeGuard([window, backward] {
        if (backward)
            QTest::keyRelease(window, Qt::Key_Shift);
    });
    for (int step = 0; step < kMostSteps; ++step) {
        QWidget* at = FocusIn(window);
        QTest::keyClick(at ? at : window, key, modifiers);
        QWidget* now = FocusIn(window);
        if (!now)
            return walk;
        if (now == at) {
            // The one control Tab stops at comes round onto itself; one that keeps the key while
            // others could take the focus is stuck.
            walk.cameRound = walk.reached.size() == 1 && OnlyTabStop(window, at);
            if (!walk.cameRound)
                walk.stuckAt = at;
            return walk;
        }
        if (walk.reached.contains(now)) {
            walk.cameBackTo = now;
            walk.cameRound = now == walk.reached.first();
            return walk;
        }
        walk.reached << now;
    }
    return walk;
}

QList<QWidget*> ActedOnControls(QWidget* window)
{
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && w->isVisible() && w->isEnabled() && ActedOn(w) && !PartOfAnother(w, window))
            controls << w;
    return controls;
}

bool HasShownKey(QWidget* control)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        if (!button->shortcut().isEmpty() || HasMnemonic(button->text()))
            return true;
    for (QLabel* label : control->window()->findChildren<QLabel*>())
        if (label->buddy() == control && label->isVisible() && HasMnemonic(label->text()))
            return true;
    return false;
}

std::string Describe(QWidget* control)
{
    QString caption;
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        caption = button->text();
    if (caption.isEmpty())
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control))
            caption = iface->text(QAccessible::Name);
    if (caption.isEmpty())
        caption = control->toolTip();
    const QPoint at = control->mapTo(control->window(), QPoint());
    return QStringLiteral("%1 %2 \"%3\" at (%4, %5) in %6")
        .arg(QString::fromLatin1(control->metaObject()->className()), control->objectName(), caption)
        .arg(at.x())
        .arg(at.y())
        .arg(QString::fromLatin1(control->window()->metaObject()->className()))
        .toStdString();
}

QList<TabJump> StepsAgainstReadingOrder(const QList<QWidget*>& reached)
{
    QList<TabJump> against;
    for (qsizetype i = 1; i < reached.size(); ++i) {
        const QRect a = PlaceOf(reached[i - 1]);
        const QRect b = PlaceOf(reached[i]);
        const bool row = OneRow(a, b);
        const bool column = a.left() <= b.right() && b.left() <= a.right();
        if ((row && b.right() < a.left()) || (!row && column && b.center().y() < a.top()))
            against.append(TabJump{reached[i - 1], reached[i]});
    }
    return against;
}

void ExpectFocusShown(QWidget* window, QWidget* expected)
{
    QApplication::setActiveWindow(window);
    QWidget* focus = FocusIn(window);
    if (!focus || focus == window) {
        ADD_FAILURE() << "No control has the focus as " << Describe(window) << " opens";
        return;
    }
    if (expected) {
        EXPECT_EQ(focus, expected) << Describe(window) << " opens with the focus in " << Describe(focus)
                                   << ", not in " << Describe(expected);
    }
    // Around the control, where a focus frame is drawn.
    const QRect around = QRect(focus->mapTo(window, QPoint()), focus->size()).adjusted(-3, -3, 3, 3);
    const QImage shown = window->grab(around).toImage();
    focus->clearFocus();
    const QImage hidden = window->grab(around).toImage();
    focus->setFocus();
    // Pixels clearly of another colour, enough for a frame round the whole control thicker than
    // the style's own one-pixel line.
    qsizetype differ = 0;
    for (int y = 0; y < shown.height() && y < hidden.height(); ++y)
        for (int x = 0; x < shown.width() && x < hidden.width(); ++x) {
            const QColor p = shown.pixelColor(x, y);
            const QColor q = hidden.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) >= 60)
                ++differ;
        }
    EXPECT_GE(differ, 3 * (around.width() + around.height()))
        << "The focus is not drawn so it can be seen on " << Describe(focus);
}

void ExpectFocusFrameWhole(QWidget* window, QWidget* control)
{
    QApplication::setActiveWindow(window);
    control->setFocus(Qt::TabFocusReason);
    const QRect around = QRect(control->mapTo(window, QPoint()), control->size()).adjusted(-3, -3, 3, 3);
    const QImage shown = window->grab(around).toImage();
    control->clearFocus();
    const QImage hidden = window->grab(around).toImage();
    control->setFocus(Qt::TabFocusReason);
    // The band of three pixels along each side outside the control (the control's own look
    // may change with the focus too).
    const int w = shown.width();
    const int h = shown.height();
    const struct {
        const char* name;
        QRect band;
        int length;
    } sides[] = {
        {"top", QRect(0, 0, w, 3), w},
        {"bottom", QRect(0, h - 3, w, 3), w},
        {"left", QRect(0, 0, 3, h), h},
        {"right", QRect(w - 3, 0, 3, h), h},
    };
    for (const auto& side : sides) {
        int differ = 0;
        for (int y = side.band.top(); y <= side.band.bottom(); ++y)
            for (int x = side.band.left(); x <= side.band.right(); ++x) {
                const QColor p = shown.pixelColor(x, y);
                const QColor q = hidden.pixelColor(x, y);
                if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) >= 60)
                    ++differ;
            }
        EXPECT_GE(differ, side.length * 3 / 4)
            << "The focus frame of " << Describe(control) << " is not drawn along its " << side.name << " side";
    }
}

void ExpectReadingOrder(QWidget* window, const QList<TabJump>& allowedJumps)
{
    const FocusWalk forth = TabWalk(window);
    QList<QWidget*> path = forth.reached;
    if (forth.cameRound && !path.isEmpty()) {
        // Round the window from the control a reader reads first: the leftmost in the row of
        // the topmost.
        const QRect top = PlaceOf(*std::min_element(path.begin(), path.end(), [](QWidget* a, QWidget* b) {
            return PlaceOf(a).top() < PlaceOf(b).top();
        }));
        auto first = path.end();
        for (auto it = path.begin(); it != path.end(); ++it)
            if (OneRow(PlaceOf(*it), top) && (first == path.end() || PlaceOf(*it).left() < PlaceOf(*first).left()))
                first = it;
        std::rotate(path.begin(), first, path.end());
    }
    for (const TabJump& jump : StepsAgainstReadingOrder(path))
        if (std::none_of(allowedJumps.begin(), allowedJumps.end(),
                         [&jump](const TabJump& j) { return j.from == jump.from && j.to == jump.to; }))
            ADD_FAILURE() << "Tab goes against reading order from " << Describe(jump.from) << " to " << Describe(jump.to);
}

void ExpectKeyboardReachable(QWidget* window, const QList<OwnKey>& ownKeys, const QList<QWidget*>& fastPath)
{
    // Whether a walk ends going round the path, whichever of its controls it enters first (a
    // path of one control keeps the key).
    const auto keepsToPath = [&fastPath](const FocusWalk& walk) {
        const qsizetype from = walk.cameBackTo ? walk.reached.indexOf(walk.cameBackTo) : walk.reached.size();
        const QList<QWidget*> loop = walk.stuckAt ? QList<QWidget*>{walk.stuckAt} : walk.reached.mid(from);
        return !fastPath.isEmpty() && loop.size() == fastPath.size()
            && std::all_of(fastPath.begin(), fastPath.end(), [&loop](QWidget* w) { return loop.contains(w); });
    };
    const FocusWalk forth = TabWalk(window);
    if (fastPath.isEmpty()) {
        EXPECT_TRUE(forth.cameRound) << "Tab does not come round in " << Describe(window)
                                     << (forth.stuckAt ? ": it stays in " + Describe(forth.stuckAt) : std::string());
    } else {
        EXPECT_TRUE(keepsToPath(forth)) << "Tab does not keep to the path for fast entry in " << Describe(window)
                                        << (forth.stuckAt ? ": it stays in " + Describe(forth.stuckAt) : std::string());
    }
    const FocusWalk back = TabWalk(window, true);
    EXPECT_TRUE(back.cameRound || keepsToPath(back))
        << "Shift+Tab does not come round in " << Describe(window)
        << (back.stuckAt ? ": it stays in " + Describe(back.stuckAt) : std::string());
    if (fastPath.isEmpty() && forth.cameRound && back.cameRound && !forth.reached.isEmpty()) {
        // The same path the other way: reversed, the backward walk starts where the forward one ends.
        QList<QWidget*> reversed(back.reached.rbegin(), back.reached.rend());
        const qsizetype start = reversed.indexOf(forth.reached.first());
        if (start > 0)
            std::rotate(reversed.begin(), reversed.begin() + start, reversed.end());
        EXPECT_EQ(reversed, forth.reached) << "Shift+Tab does not go Tab's way back in " << Describe(window);
    }
    for (QWidget* control : ActedOnControls(window)) {
        const bool keyed = HasShownKey(control)
            || std::any_of(ownKeys.begin(), ownKeys.end(), [control](const OwnKey& k) { return k.control == control && !k.key.isEmpty(); });
        if (!keyed && !Reached(control, forth.reached + back.reached))
            ADD_FAILURE() << "Neither Tab nor a key of its own reaches " << Describe(control);
    }
    ExpectReturnPressesFocusedButtons(window, forth.reached + back.reached);
}

void ExpectReturnPressesFocusedButtons(QWidget* window, const QList<QWidget*>& reached)
{
    QList<QPushButton*> buttons;
    for (QWidget* control : reached)
        if (auto* button = qobject_cast<QPushButton*>(control);
            button && !buttons.contains(button) && !button->menu() && !button->isCheckable() && button->isEnabled())
            buttons << button;
    if (buttons.isEmpty())
        return;
    // No button acts meanwhile: the press a key gives the one with the focus is seen as its tick.
    std::vector<QSignalBlocker> quiet;
    for (QAbstractButton* any : window->findChildren<QAbstractButton*>())
        quiet.emplace_back(any);
    QWidget* const focus = QApplication::focusWidget();
    for (QPushButton* button : buttons) {
        button->setCheckable(true);
        QStringList unpressed;
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            button->setChecked(false);
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, key);
            if (!button->isChecked())
                unpressed << QString::fromStdString(KeyName(key));
        }
        if (!unpressed.isEmpty())
            ADD_FAILURE() << unpressed.join(QStringLiteral(" and ")).toStdString() << " do not press " << Describe(button)
                          << " \"" << window->windowTitle().toStdString() << "\", which has the focus";
        button->setChecked(false);
        button->setCheckable(false);
    }
    if (focus)
        focus->setFocus(Qt::TabFocusReason);
}

void ExpectKeysDescribed(QWidget* window, const QStringList& keys)
{
    const QString description = window->accessibleDescription();
    for (const QString& key : keys)
        EXPECT_TRUE(description.contains(key)) << Describe(window) << " does not name " << key.toStdString()
                                               << " in its description \"" << description.toStdString() << "\"";
}

void ExpectAccessibleNames(QWidget* window)
{
    QAccessibleInterface* whole = QAccessible::queryAccessibleInterface(window);
    ASSERT_TRUE(whole) << Describe(window);
    EXPECT_TRUE(whole->role() == QAccessible::Window || whole->role() == QAccessible::Dialog)
        << Describe(window) << " shows itself to a screen reader with role " << int(whole->role());
    for (QWidget* control : ActedOnControls(window)) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        if (!iface) {
            ADD_FAILURE() << "No accessible interface for " << Describe(control);
            continue;
        }
        const QString spoken = SpokenName(control, iface);
        if (spoken.isEmpty())
            ADD_FAILURE() << "No name a screen reader can speak for " << Describe(control);
        else if (HoldsMnemonicMark(spoken))
            ADD_FAILURE() << "The name \"" << spoken.toStdString() << "\" holds a mnemonic's & for " << Describe(control);
        else if (spoken.size() == 1 && qobject_cast<QAbstractButton*>(control))
            ADD_FAILURE() << "The name \"" << spoken.toStdString() << "\", one letter or sign, says nothing of what "
                          << Describe(control) << " does";
        if (qobject_cast<QAbstractItemView*>(control)) {
            const int cells = std::min(iface->childCount(), kMostSteps);
            for (int i = 0; i < cells; ++i) {
                QAccessibleInterface* cell = iface->child(i);
                if (cell && cell->state().checkable && cell->text(QAccessible::Name).trimmed().isEmpty())
                    ADD_FAILURE() << "A tick cell (child " << i << ") has no name in " << Describe(control);
            }
        }
    }
    // Two labels each nearer to the other's control than to their own are tied the wrong way
    // round: the ear hears each field by its neighbour's label.
    const QList<LabelTie> ties = LabelTies(window, ActedOnControls(window));
    for (qsizetype i = 0; i < ties.size(); ++i)
        for (qsizetype j = i + 1; j < ties.size(); ++j) {
            const LabelTie& a = ties[i];
            const LabelTie& b = ties[j];
            if (a.label == b.label || a.control == b.control)
                continue;
            const double tied = Apart(PlaceOf(a.label), PlaceOf(a.control)) + Apart(PlaceOf(b.label), PlaceOf(b.control));
            const double crossed = Apart(PlaceOf(a.label), PlaceOf(b.control)) + Apart(PlaceOf(b.label), PlaceOf(a.control));
            if (crossed < tied)
                ADD_FAILURE() << "The label \"" << a.label->text().toStdString() << "\" names " << Describe(a.control)
                              << " and \"" << b.label->text().toStdString() << "\" names " << Describe(b.control)
                              << ", but each lies nearer to the other's";
        }
}

} // namespace qortest
