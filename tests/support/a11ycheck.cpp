// What a teacher who browses lists from the keyboard, or hears the program through a screen
// reader, is given.
#include "a11ycheck.h"
#include "support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <gtest/gtest.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace qortest {

namespace {

SpokenEvents* recording = nullptr;

// The toolkit sends its accessibility events only while a screen reader listens, which the
// offscreen platform never says: here the platform's accessibility is switched on as the
// toolkit's own tests do.
QPlatformAccessibility* PlatformAccessibility()
{
    QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    return platform ? platform->accessibility() : nullptr;
}

} // namespace

void ExpectKeysOnlyBrowse(QAbstractItemView* list, const std::function<bool()>& acted)
{
    QApplication::setActiveWindow(list->window());
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->hasFocus());
    ASSERT_FALSE(acted()) << "before a key";
    const QModelIndex start = list->currentIndex();
    bool moved = false;
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_Up, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_PageUp,
                              Qt::Key_A}) {
        const QModelIndex before = list->currentIndex();
        QTest::keyClick(list, key);
        EXPECT_FALSE(acted()) << KeyName(key);
        const QModelIndex current = list->currentIndex();
        moved = moved || current != before;
        if (current.isValid() && current != before) {
            const QModelIndexList selected = list->selectionModel()->selectedRows();
            EXPECT_EQ(selected, QModelIndexList{current.siblingAtColumn(0)}) << KeyName(key) << " selects another row";
        }
    }
    EXPECT_TRUE(moved || !start.isValid()) << "no key moved the current row";
}

const char* WayOutName(WayOut way)
{
    switch (way) {
    case WayOut::Escape:
        return "Escape";
    case WayOut::CancelFromTheKeyboard:
        return "Space on Cancel";
    case WayOut::CloseBox:
        return "the close box";
    }
    return "";
}

void LeaveBy(QWidget* window, QAbstractButton* cancel, WayOut way)
{
    QApplication::setActiveWindow(window);
    switch (way) {
    case WayOut::Escape: {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key_Escape);
        break;
    }
    case WayOut::CancelFromTheKeyboard:
        cancel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cancel, Qt::Key_Space);
        break;
    case WayOut::CloseBox:
        // What the window manager sends for a click on the close box.
        window->close();
        break;
    }
}

QString FocusedRowName(QAbstractItemView* list)
{
    QAccessibleInterface* whole = QAccessible::queryAccessibleInterface(list);
    if (!whole)
        return {};
    for (int i = 0; i < whole->childCount(); ++i) {
        QAccessibleInterface* row = whole->child(i);
        if (row && row->state().focused)
            return row->text(QAccessible::Name);
    }
    return {};
}

SpokenEvents::SpokenEvents() : wasActive(QAccessible::isActive())
{
    recording = this;
    before = QAccessible::installUpdateHandler(Record);
    if (QPlatformAccessibility* listening = PlatformAccessibility())
        listening->setActive(true);
    EXPECT_TRUE(QAccessible::isActive()) << "no screen reader can listen";
}

SpokenEvents::~SpokenEvents()
{
    if (QPlatformAccessibility* listening = PlatformAccessibility())
        listening->setActive(wasActive);
    QAccessible::installUpdateHandler(before);
    recording = nullptr;
}

void SpokenEvents::Record(QAccessibleEvent* event)
{
    if (!recording)
        return;
    Event e{event->type(), event->object(), event->child(), {}};
    if (event->type() == QAccessible::StateChanged)
        e.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    recording->events.append(e);
}

QList<SpokenEvents::Event> SpokenEvents::Of(QAccessible::Event type, const QObject* object) const
{
    QList<Event> found;
    for (const Event& e : events)
        if (e.type == type && e.object == object)
            found.append(e);
    return found;
}

} // namespace qortest
