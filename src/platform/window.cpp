#include "platform/window.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QItemSelectionModel>
#include <QEvent>
#include <QScreen>
#include <QWindow>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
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

    void TellFocusedRow()
    {
        const int child = AccessibleChild(list, list->currentIndex());
        if (child < 0 || !list->hasFocus())
            return;
        QAccessibleEvent focus(list, QAccessible::Focus);
        focus.setChild(child);
        QAccessible::updateAccessibility(&focus);
    }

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

void BrowseThenOpen(QAbstractItemView* list, RowOpens opens, std::function<void()> open)
{
    new RowOpener(list, opens, std::move(open));
}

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

void OnLostFocus(QWidget* control, std::function<void()> handler)
{
    new EventHandler(control, {QEvent::FocusOut}, [handler = std::move(handler)](QEvent&) {
        handler();
        return false;
    });
}

} // namespace platform
