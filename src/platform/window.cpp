#include "platform/window.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QButtonGroup>
#include <QItemSelectionModel>
#include <QEvent>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QProxyStyle>
#include <QScreen>
#include <QWindow>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QLabel>
#include <QList>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace platform {

namespace {

// Hands the events of the given types that reach control to handler; true from handler
// keeps the event from the control.
class EventHandler : public QObject {
public:
    EventHandler(QWidget* control, std::initializer_list<QEvent::Type> types, std::function<bool(QEvent&)> handler)
        : QObject(control), types(types), handler(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!types.contains(event->type()))
            return false;
        bool handled = true;
        guarded([&] { handled = handler(*event); })();
        return handled;
    }

private:
    QList<QEvent::Type> types;
    std::function<bool(QEvent&)> handler;
};

// The child a screen reader knows the cell at index of view by, or -1.
int AccessibleChild(QAbstractItemView* view, const QModelIndex& index)
{
    QAccessibleInterface* whole = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* table = whole ? whole->tableInterface() : nullptr;
    QAccessibleInterface* cell = table && index.isValid() ? table->cellAt(index.row(), index.column()) : nullptr;
    return cell ? whole->indexOfChild(cell) : -1;
}

const QString kNotice = QStringLiteral("qor-notice");

// The notice of Announce is a notification to a screen reader, which speaks it as it shows.
QAccessibleInterface* NoticeInterface(const QString&, QObject* object)
{
    if (!object->isWidgetType() || object->objectName() != kNotice)
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

// Tells a screen reader of a list's current row as the list gets the focus (see TellRowOnFocus).
class RowTeller : public QObject {
public:
    explicit RowTeller(QAbstractItemView* list) : QObject(list), list(list) { list->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            Focused();
        return false;
    }

private:
    // A screen reader speaks the focused row; without a current row it has none to speak.
    void Focused()
    {
        QItemSelectionModel* selection = list->selectionModel();
        const QModelIndexList selected = selection->selectedIndexes();
        QModelIndex current = list->currentIndex();
        if (!selected.isEmpty() && !selected.contains(current))
            current = selected.first();
        else if (!current.isValid())
            current = list->model()->index(0, 0, list->rootIndex());
        if (!current.isValid())
            return;
        if (current != list->currentIndex())
            selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        // After the toolkit has told of the list's focus, the row's is told.
        QMetaObject::invokeMethod(this, [this] { TellFocusedRow(); }, Qt::QueuedConnection);
    }

    void TellFocusedRow() { TellCurrentRow(list); }

    QAbstractItemView* list;
};

// Opens the rows of a list that browses (see BrowseThenOpen).
class RowOpener : public QObject {
public:
    RowOpener(QAbstractItemView* list, RowOpens opens, std::function<void()> open)
        : QObject(list), list(list), opens(opens), open(guarded(std::move(open)))
    {
        list->installEventFilter(this);
        new RowTeller(list);
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SelectionChanged(); });
        connect(list, &QAbstractItemView::clicked, this, [this](const QModelIndex& row) { Clicked(row); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OpenCurrent();
            return true;
        }
        // The list moves first; a key it leaves unaccepted goes on to the window all the same.
        browsing = true;
        static_cast<QObject*>(list)->event(event);
        browsing = false;
        return true;
    }

private:
    void SelectionChanged()
    {
        if (list->signalsBlocked())
            return;
        if (browsing) {
            browsed = true;
            return;
        }
        browsed = false;
        if (opens == RowOpens::OnSelectionChange)
            open();
    }

    void Clicked(const QModelIndex& row)
    {
        if (opens == RowOpens::OnClick || (browsed && list->selectionModel()->isSelected(row))) {
            browsed = false;
            open();
        }
    }

    void OpenCurrent()
    {
        const QModelIndex current = list->currentIndex();
        if (!current.isValid())
            return;
        QItemSelectionModel* selection = list->selectionModel();
        browsed = false;
        // Where selecting the row changes the selection, the change opens it.
        const bool changeOpens = opens == RowOpens::OnSelectionChange && !selection->isSelected(current);
        selection->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        if (!changeOpens)
            open();
    }

    QAbstractItemView* list;
    RowOpens opens;
    std::function<void()> open;
    bool browsing = false; // the list answers a key
    bool browsed = false;  // the keys moved the selection, and nothing opened it since
};

// Acts on the rows chosen in a drop-down that browses (see BrowseThenChoose).
class RowChooser : public QObject {
public:
    RowChooser(QComboBox* box, std::function<void()> change) : QObject(box), box(box), change(guarded(std::move(change)))
    {
        box->installEventFilter(this);
        connect(box, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
        connect(box, &QComboBox::activated, this, [this] { Activated(); });
        // The program's own refill decides the row shown.
        QAbstractItemModel* rows = box->model();
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(rows, signal, this, [this] { inUse = -1; });
        connect(rows, &QAbstractItemModel::modelReset, this, [this] { inUse = -1; });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Wheel:
            return true;
        case QEvent::FocusOut:
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                ShowInUse();
            return false;
        case QEvent::KeyPress:
            return Key(static_cast<QKeyEvent*>(event));
        default:
            return false;
        }
    }

private:
    bool Key(QKeyEvent* key)
    {
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (inUse < 0)
                return false;
            inUse = -1;
            change();
            return true;
        case Qt::Key_Escape:
            if (inUse < 0)
                return false;
            ShowInUse();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;
        default:
            break;
        }
        // The box moves its row first; a key it leaves unaccepted goes on to the window all the same.
        const int shown = box->currentIndex();
        browsing = true;
        static_cast<QObject*>(box)->event(key);
        browsing = false;
        if (inUse < 0 && box->currentIndex() != shown)
            inUse = shown;
        return true;
    }

    void Changed()
    {
        if (browsing)
            return;
        inUse = -1;
        change();
    }

    // A row chosen from the open list that the keys had already shown changes no index.
    void Activated()
    {
        if (browsing || inUse < 0)
            return;
        inUse = -1;
        change();
    }

    void ShowInUse()
    {
        if (inUse < 0)
            return;
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(std::exchange(inUse, -1));
    }

    QComboBox* box;
    std::function<void()> change;
    bool browsing = false; // the box answers a key
    int inUse = -1;        // the row in use while the keys show another, else -1
};

// Places each plain window as it shows (see KeepWindowsOnScreen).
class WindowPlacer : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && window->windowType() == Qt::Window)
            Place(window);
        return false;
    }

private:
    static void Place(QWidget* window)
    {
        const QWidget* active = QApplication::activeWindow();
        // A window the teacher or the program has placed keeps its place; only a new one
        // without a place goes to the middle of the screen in use.
        const bool placed = window->testAttribute(Qt::WA_Moved);
        QScreen* screen = placed ? QGuiApplication::screenAt(window->geometry().center()) : nullptr;
        if (!screen && active && active != window)
            screen = active->screen();
        if (!screen)
            screen = window->screen();
        if (!screen)
            return;
        const QRect available = screen->availableGeometry();
        // The frame's margins: the window's own once it has shown, else those of the window
        // in use, which has the same window manager's frame.
        QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
        if (frame.isNull() && active && active->windowHandle())
            frame = active->windowHandle()->frameMargins();
        // A window's position is its frame's.
        QRect outer(window->pos(), window->size().grownBy(frame));
        if (!placed)
            outer.moveCenter(available.center());
        // Moving sets the place explicitly, so the window manager keeps it.
        window->move(KeptOnScreen(outer, available).topLeft());
    }
};

// Shows where the keyboard is in every window from the start (see window.h).
// The program's style, with the focus frame stacked above its control.
class FrameAboveStyle : public QProxyStyle {
public:
    FrameAboveStyle() : QProxyStyle(QApplication::style()->name()) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_FocusFrame_AboveWidget)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

class FocusLook : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Polish:
            if (auto* list = qobject_cast<QAbstractItemView*>(widget))
                ShowInactiveSelection(list);
            return false;
        case QEvent::FocusIn:
            if (QRadioButton* chosen = ChosenInstead(widget, static_cast<QFocusEvent*>(event)->reason())) {
                chosen->setFocus(static_cast<QFocusEvent*>(event)->reason());
                return true;
            }
            // The style draws the focus only in a window whose focus the keyboard moved; a
            // click or an opening window would leave it hidden.
            widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            FrameFocus(widget);
            return false;
        case QEvent::FocusOut:
            if (frame && frame->widget() == widget)
                frame->setWidget(nullptr);
            return false;
        case QEvent::KeyPress:
            return KeyPress(widget, static_cast<QKeyEvent*>(event));
        default:
            return false;
        }
    }

private:
    // A list without the focus draws its selection in a colour of its own, so the list
    // that has it stands out, and its rows as those of a list with it. Set on each list, not
    // the whole program's palette, which would cost every start.
    static void ShowInactiveSelection(QAbstractItemView* list)
    {
        QPalette palette = list->palette();
        const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
        const QColor base = palette.color(QPalette::Active, QPalette::Base);
        const auto mix = [&](int h, int b) { return (h * 35 + b * 65) / 100; };
        palette.setColor(QPalette::Inactive, QPalette::Highlight,
                         QColor(mix(highlight.red(), base.red()), mix(highlight.green(), base.green()),
                                mix(highlight.blue(), base.blue())));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Active, QPalette::Text));
        // The rows of a list without the focus are drawn in the inactive colours, which a dark
        // desktop style (Adwaita-Dark) makes the grey of disabled text.
        palette.setColor(QPalette::Inactive, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
        list->setPalette(palette);
    }

    // The chosen option of the group that Tab or Shift+Tab brought the focus into on another
    // option: the toolkit's stop in a group is the option that last had the focus, which need
    // not be the one the program chose.
    static QRadioButton* ChosenInstead(QWidget* widget, Qt::FocusReason why)
    {
        auto* option = qobject_cast<QRadioButton*>(widget);
        if (!option || option->isChecked() || (why != Qt::TabFocusReason && why != Qt::BacktabFocusReason))
            return nullptr;
        QList<QAbstractButton*> group;
        if (option->group() && option->group()->exclusive())
            group = option->group()->buttons();
        else if (!option->group() && option->autoExclusive() && option->parentWidget())
            for (QRadioButton* b : option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                if (!b->group() && b->autoExclusive())
                    group << b;
        for (QAbstractButton* b : group)
            if (b != option && b->isChecked() && b->isVisible() && b->isEnabled())
                return qobject_cast<QRadioButton*>(b);
        return nullptr;
    }

    // The key is handled here first, then what it left is finished.
    static bool KeyPress(QWidget* widget, QKeyEvent* key)
    {
        auto* button = qobject_cast<QPushButton*>(widget);
        if (button && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && !(key->modifiers() & ~Qt::KeypadModifier) && !button->menu()) {
            // Return and Enter press the framed button, as Space does, in every window: the
            // toolkit leaves them to a dialog's default button, and outside dialogs to nothing.
            button->click();
            return true;
        }
        const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Up
            || key->key() == Qt::Key_Down;
        auto* option = qobject_cast<QRadioButton*>(widget);
        if (arrow && option && option->autoExclusive() && !option->isChecked()) {
            // An arrow chooses the option it moves to, as the desktop's options do; the
            // toolkit's options choose so only from a chosen one.
            static_cast<QObject*>(option)->event(key);
            auto* now = qobject_cast<QRadioButton*>(QApplication::focusWidget());
            if (now && now != option && !now->isChecked())
                now->click();
            return true;
        }
        if (key->key() == Qt::Key_Escape && qobject_cast<QMenu*>(widget)) {
            // Escape from a menu bar's menu leaves the bar too, giving the focus back where it
            // was, where the toolkit keeps the bar waiting for a second Escape.
            static_cast<QObject*>(widget)->event(key);
            auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
            if (bar && !QApplication::activePopupWidget()) {
                QKeyEvent leave(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(bar, &leave);
            }
            return true;
        }
        return false;
    }

    // A list or text area, which the style draws alike with the focus or without, and a button,
    // box or tab bar, whose own focus mark is a faint line, get a frame around them; one frame
    // goes with the focus (it lives in the control's parent).
    void FrameFocus(QWidget* area)
    {
        const bool framed = qobject_cast<QAbstractScrollArea*>(area) || qobject_cast<QAbstractButton*>(area)
            || qobject_cast<QComboBox*>(area) || qobject_cast<QTabBar*>(area);
        if (!framed || area->window()->windowType() == Qt::Popup) {
            if (frame)
                frame->setWidget(nullptr);
            return;
        }
        if (!frame) {
            frame = new QFocusFrame;
            // Above the control, so that a neighbour touching or overlapping it hides no side.
            static auto* above = new FrameAboveStyle;
            frame->setStyle(above);
        }
        frame->setWidget(area);
    }

    QPointer<QFocusFrame> frame;
};

void ShowKeyboardFocus()
{
    QCoreApplication::instance()->installEventFilter(new FocusLook);
}

// A window made straight from QWidget is a window to a screen reader too, where the toolkit
// offers it as a filler (a plain widget's role).
QAccessibleInterface* PlainWindowAsWindow(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    const QMetaObject* qtClass = widget->metaObject();
    while (qtClass && !QByteArray(qtClass->className()).startsWith('Q'))
        qtClass = qtClass->superClass();
    if (!widget->isWindow() || qtClass != &QWidget::staticMetaObject)
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

// Set up as the program's application object is made, before any window: the windows a test
// opens get it too.
Q_COREAPP_STARTUP_FUNCTION(ShowKeyboardFocus)

void SwitchTabsByKeys(QTabWidget* tabs)
{
    const auto step = [tabs](int by) {
        if (tabs->count() > 0)
            tabs->setCurrentIndex((tabs->currentIndex() + by + tabs->count()) % tabs->count());
    };
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), tabs, [step] { step(1); });
    // Shift turns Tab into Backtab; some keyboards send Tab all the same.
    for (const QKeyCombination back : {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, Qt::CTRL | Qt::SHIFT | Qt::Key_Tab})
        new QShortcut(QKeySequence(back), tabs, [step] { step(-1); });
    for (int i = 0; i < tabs->count(); ++i)
        tabs->setTabToolTip(i, QStringLiteral("Ctrl+Tab: next tab, Ctrl+Shift+Tab: previous tab"));
}

void DescribeKeys(QWidget* window, const QString& keys)
{
    QStringList said;
    if (!keys.isEmpty())
        said << keys;
    // A button's caption, or a label's that takes the teacher to its field.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        QString caption;
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            caption = button->text();
        else if (auto* label = qobject_cast<QLabel*>(control); label && label->buddy())
            caption = label->text();
        const QKeySequence key = QKeySequence::mnemonic(caption);
        if (key.isEmpty() || !control->isVisibleTo(window))
            continue;
        caption = caption.simplified().remove(QRegularExpression(QStringLiteral("&(?=[^&])")));
        if (caption.endsWith(QLatin1Char(':')))
            caption.chop(1);
        said << key.toString(QKeySequence::NativeText) + QStringLiteral(": ") + caption + QLatin1Char('.');
    }
    window->setAccessibleDescription(said.join(QLatin1Char(' ')));
}

void ShowPlainWindowsAsWindows()
{
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(PlainWindowAsWindow);
    }
}

void KeepWindowsOnScreen()
{
    static WindowPlacer* placer = nullptr;
    if (!placer) {
        placer = new WindowPlacer;
        qApp->installEventFilter(placer);
    }
}

QRect KeptOnScreen(const QRect& frame, const QRect& available)
{
    QRect r = frame;
    if (r.right() > available.right())
        r.moveRight(available.right());
    if (r.bottom() > available.bottom())
        r.moveBottom(available.bottom());
    if (r.left() < available.left())
        r.moveLeft(available.left());
    if (r.top() < available.top())
        r.moveTop(available.top());
    return r;
}

void Announce(QWidget* window, const QString& text)
{
    if (!QAccessible::isActive() || !window->isVisible())
        return;
    static const bool installed = (QAccessible::installFactory(NoticeInterface), true);
    (void)installed;
    auto* notice = window->findChild<QWidget*>(kNotice, Qt::FindDirectChildrenOnly);
    if (!notice) {
        // A window of its own, off the screen: a reader speaks the window a notice lies in
        // with it, and a dialog with every label in it.
        notice = new QWidget(window, Qt::ToolTip);
        notice->setObjectName(kNotice);
        notice->setAttribute(Qt::WA_ShowWithoutActivating);
        notice->setGeometry(-10000, -10000, 1, 1);
    }
    notice->hide();
    notice->setAccessibleName(text);
    notice->show();
    // Qt tells a reader of no tool tip window shown.
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void TitleNaming(QWidget* window, const QString& title, const QString& name)
{
    const QString named = name.isEmpty() ? title : title + QStringLiteral(": ") + name;
    if (window->windowTitle() == named)
        return;
    window->setWindowTitle(named);
    QAccessibleEvent event(window, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
    // A reader drops that change (see Announce): it hears the new name spoken.
    if (!name.isEmpty())
        Announce(window, name);
}

void TellTickChanged(QAbstractItemView* view, const QModelIndex& index)
{
    if (!QAccessible::isActive())
        return;
    const int child = AccessibleChild(view, index);
    if (child < 0)
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent state(view, changed);
    state.setChild(child);
    QAccessible::updateAccessibility(&state);
    QAccessibleEvent name(view, QAccessible::NameChanged);
    name.setChild(child);
    QAccessible::updateAccessibility(&name);
    Announce(view->window(), QAccessible::queryAccessibleInterface(view)->child(child)->text(QAccessible::Name));
}

void TellRowOnFocus(QAbstractItemView* list) { new RowTeller(list); }

void TellCurrentRow(QAbstractItemView* list)
{
    const int child = AccessibleChild(list, list->currentIndex());
    if (child < 0 || !list->hasFocus())
        return;
    QAccessibleEvent focus(list, QAccessible::Focus);
    focus.setChild(child);
    QAccessible::updateAccessibility(&focus);
}

void BrowseThenOpen(QAbstractItemView* list, RowOpens opens, std::function<void()> open)
{
    new RowOpener(list, opens, std::move(open));
}

void BrowseThenChoose(QComboBox* box, std::function<void()> change) { new RowChooser(box, std::move(change)); }

void OnKeyDown(QWidget* control, std::function<bool(const QString& key)> handler, ControlKeys controlKeys)
{
    OnKeyDown(
        control, [handler = std::move(handler)](const QKeyEvent& key) { return handler(KeyString(key)); },
        controlKeys);
}

void OnKeyDown(QWidget* control, std::function<bool(const QKeyEvent& key)> handler, ControlKeys controlKeys)
{
    new EventHandler(control, {QEvent::KeyPress}, [handler = std::move(handler), controlKeys](QEvent& event) {
        const auto& key = static_cast<const QKeyEvent&>(event);
        if (controlKeys == ControlKeys::StayWithControl && (key.modifiers() & Qt::ControlModifier))
            return false;
        return handler(key);
    });
}

void OnKeyUp(QWidget* control, std::function<void(const QString& key)> handler)
{
    new EventHandler(control, {QEvent::KeyRelease}, [handler = std::move(handler)](QEvent& event) {
        const auto& key = static_cast<const QKeyEvent&>(event);
        if (!key.isAutoRepeat())
            handler(KeyString(key));
        return false;
    });
}

void OnMouseDown(QWidget* control, std::function<bool(QMouseEvent& mouse)> handler)
{
    new EventHandler(control, {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick},
                     [handler = std::move(handler)](QEvent& event) { return handler(static_cast<QMouseEvent&>(event)); });
}

void OnMouseUp(QWidget* control, std::function<bool(QMouseEvent& mouse)> handler)
{
    new EventHandler(control, {QEvent::MouseButtonRelease},
                     [handler = std::move(handler)](QEvent& event) { return handler(static_cast<QMouseEvent&>(event)); });
}

void OnGotFocus(QWidget* control, std::function<void()> handler)
{
    new EventHandler(control, {QEvent::FocusIn}, [handler = std::move(handler)](QEvent&) {
        handler();
        return false;
    });
}

void ShowTipOnKeyboardFocus(QWidget* control)
{
    // After the pause a resting mouse waits: a tip shown at once would go with the Tab's release.
    auto* pause = new QTimer(control);
    pause->setSingleShot(true);
    pause->setInterval(control->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, control));
    QObject::connect(pause, &QTimer::timeout, control, [control] {
        if (control->hasFocus())
            QToolTip::showText(control->mapToGlobal(QPoint(0, control->height())), control->toolTip(), control);
    });
    new EventHandler(control, {QEvent::FocusIn, QEvent::FocusOut}, [pause](QEvent& event) {
        const Qt::FocusReason why = static_cast<QFocusEvent&>(event).reason();
        if (event.type() == QEvent::FocusOut) {
            pause->stop();
            QToolTip::hideText();
        } else if (why == Qt::TabFocusReason || why == Qt::BacktabFocusReason) {
            pause->start();
        }
        return false;
    });
}

void OnLostFocus(QWidget* control, std::function<void()> handler)
{
    new EventHandler(control, {QEvent::FocusOut}, [handler = std::move(handler)](QEvent&) {
        handler();
        return false;
    });
}

} // namespace platform
