// What a teacher who browses lists from the keyboard, or hears the program through a screen
// reader, is given.
#include "a11ycheck.h"
#include "keyboardwalk.h"
#include "support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QItemSelectionModel>
#include <QTest>
#include <QWheelEvent>
#include <QtGui/private/qguiapplication_p.h>
#include <gtest/gtest.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace qortest {

namespace {

// The recorder that lives now, or null. Qt's update handler is a plain function pointer with no
// room for an object, so Record finds its SpokenEvents through this. There is one slot, so only
// one recorder may live at a time.
SpokenEvents* recording = nullptr;

// The toolkit sends its accessibility events only while a screen reader listens, which the
// offscreen platform never says: here the platform's accessibility is switched on as the
// toolkit's own tests do.
QPlatformAccessibility* PlatformAccessibility()
{
    // Either step can give null, for a platform not yet set up or one without accessibility, so
    // both users of this function test the result before they switch anything.
    QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    return platform ? platform->accessibility() : nullptr;
}

} // namespace

void ExpectKeysOnlyBrowse(QAbstractItemView* list, const std::function<bool()>& acted)
{
    // Focus takes effect only in the active window, and no window manager activates one on the
    // offscreen platform. Without this the hasFocus() check below would fail.
    QApplication::setActiveWindow(list->window());
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->hasFocus());
    // Checked before the first key, so something that happened while the window opened isn't
    // blamed on Key_Down. A failed ASSERT leaves this function only; the calling test goes on.
    ASSERT_FALSE(acted()) << "before a key";
    const QModelIndex start = list->currentIndex();
    bool moved = false;
    // Keys that go forward alternate with keys that go back, so even two rows give movement: from
    // the first row Down goes to the second, End stays there, and Up returns to the first.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_Up, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_PageUp,
                              Qt::Key_A}) {
        const QModelIndex before = list->currentIndex();
        QTest::keyClick(list, key);
        EXPECT_FALSE(acted()) << KeyName(key);
        const QModelIndex current = list->currentIndex();
        moved = moved || current != before;
        // The selection is compared only after a key that moved the current row; a key with
        // nowhere to go, such as Home on the first row, proves nothing about it.
        if (current.isValid() && current != before) {
            // selectedRows() gives the index in column 0 of each row selected, hence
            // siblingAtColumn(0): a current cell at row 3, column 2 has to be matched by (3, 0).
            const QModelIndexList selected = list->selectionModel()->selectedRows();
            EXPECT_EQ(selected, QModelIndexList{current.siblingAtColumn(0)}) << KeyName(key) << " selects another row";
        }
    }
    // A list that had no current row at the start isn't failed for want of movement.
    EXPECT_TRUE(moved || !start.isValid()) << "no key moved the current row";
}

void ExpectKeysOnlyShowRows(QComboBox* box, const std::function<bool()>& acted)
{
    QApplication::setActiveWindow(box->window());
    box->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(box->hasFocus());
    ASSERT_FALSE(acted()) << "before a key";
    // The row in use. The keys below change only the row shown, and Tab away has to bring this one
    // back.
    const int start = box->currentIndex();
    bool moved = false;
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_Up, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_PageUp,
                              Qt::Key_Slash}) {
        const int before = box->currentIndex();
        QTest::keyClick(box, key);
        EXPECT_FALSE(acted()) << KeyName(key);
        moved = moved || box->currentIndex() != before;
    }
    EXPECT_TRUE(moved) << "no key moved the row shown";
    const int shown = box->currentIndex();
    const QPointF middle = QRectF(box->rect()).center();
    // An angle of -120 is one notch of a common mouse wheel, turned towards the user. sendEvent()
    // delivers it before it returns, so the checks below already see its effect.
    QWheelEvent wheel(middle, box->mapToGlobal(middle), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(box, &wheel);
    EXPECT_EQ(box->currentIndex(), shown) << "the wheel moved the row";
    EXPECT_FALSE(acted()) << "the wheel";
    // Has to come last, as it takes the focus out of the box that the steps above rely on.
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_FALSE(acted()) << "Tab away";
    EXPECT_EQ(box->currentIndex(), start) << "Tab away leaves another row shown than the one in use";
}

void ChooseFromOpenList(QComboBox* box, int rows)
{
    QApplication::setActiveWindow(box->window());
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    // The list may appear some time after the key, so this waits for it. Without an open list the
    // function ends here, before the arrow keys could go to a hidden view.
    ASSERT_TRUE(WaitUntil([box] { return box->view()->isVisible(); })) << "Alt+Down opens no list";
    // The keys go to the view, which has the keyboard while the list is open. With rows at 2, two
    // Downs and a Return choose the row two below the one highlighted on opening; with 0, Return
    // takes the highlighted row itself.
    for (int i = 0; i < rows; ++i)
        QTest::keyClick(box->view(), Qt::Key_Down);
    QTest::keyClick(box->view(), Qt::Key_Return);
}

void ExpectOwnNames(QWidget* window)
{
    QAccessibleInterface* whole = QAccessible::queryAccessibleInterface(window);
    ASSERT_TRUE(whole) << Describe(window);
    EXPECT_FALSE(whole->text(QAccessible::Name).trimmed().isEmpty()) << Describe(window) << " has no name";
    QHash<QString, QWidget*> fields;
    for (QWidget* control : ActedOnControls(window)) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        if (!iface)
            continue;
        // Only fields have to differ in name. Buttons and lists are left out of the comparison,
        // but lists still have their column headers checked further down.
        const bool field = qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control)
            || qobject_cast<QAbstractSpinBox*>(control) || qobject_cast<QTextEdit*>(control)
            || qobject_cast<QPlainTextEdit*>(control);
        QString name = iface->text(QAccessible::Name).trimmed();
        // A drop-down box's name is its value; a reader speaks the label tied to it.
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && name == combo->currentText().trimmed()) {
            // Without this, two boxes that both show 2027 would seem to share a name. A box with
            // no label tied to it ends up with an empty name and is left out of the comparison.
            name.clear();
            for (const auto& [label, relation] : iface->relations(QAccessible::Label))
                if (name.isEmpty() && qobject_cast<QLabel*>(label->object()))
                    name = label->text(QAccessible::Name).trimmed();
        }
        if (field && !name.isEmpty()) {
            // The first field with a name stays in the hash, so a third one of that name is
            // reported against the first and not the second.
            if (QWidget* other = fields.value(name))
                ADD_FAILURE() << Describe(control) << " and " << Describe(other) << " share the name \"" << name.toStdString() << '"';
            else
                fields.insert(name, control);
        }
        if (qobject_cast<QAbstractItemView*>(control)) {
            // Only the first 64 children are looked at, which keeps a long table quick. Qt numbers
            // a table's children row by row with the header row first, so the column headers come
            // early.
            const int cells = std::min(iface->childCount(), 64);
            for (int i = 0; i < cells; ++i) {
                QAccessibleInterface* cell = iface->child(i);
                if (!cell || cell->role() != QAccessible::ColumnHeader)
                    continue;
                bool number = false;
                // Qt names a column without a header text by its position, counted from 1, so a
                // name that reads wholly as a number, such as "3", means nobody named it.
                cell->text(QAccessible::Name).trimmed().toInt(&number);
                if (number)
                    ADD_FAILURE() << "A column of " << Describe(control) << " is named only \""
                                  << cell->text(QAccessible::Name).toStdString() << '"';
            }
        }
    }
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
        // Escape goes to the control with the focus, as a real key press would, so a control that
        // keeps the key for itself shows up. With the focus nowhere or in another window, the
        // window gets it directly.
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
        // Takes the first child that reports the focus. In a table the children are cells, so the
        // name is that of the focused cell and not of its whole row.
        if (row && row->state().focused)
            return row->text(QAccessible::Name);
    }
    return {};
}

QString SpokenLabels(QWidget* control)
{
    QStringList names;
    // Asks for the Label relations alone and keeps their order: labels named Term and Grade give
    // "Term|Grade".
    for (const auto& [label, relation] : QAccessible::queryAccessibleInterface(control)->relations(QAccessible::Label))
        names << label->text(QAccessible::Name);
    return names.join(QLatin1Char('|'));
}

SpokenEvents::SpokenEvents() : wasActive(QAccessible::isActive())
{
    // Set before the handler is installed, so the first event to arrive already has somewhere to
    // go. The earlier active state was read before any of this, or it would be saved as on.
    recording = this;
    before = QAccessible::installUpdateHandler(Record);
    if (QPlatformAccessibility* listening = PlatformAccessibility())
        listening->setActive(true);
    EXPECT_TRUE(QAccessible::isActive()) << "no screen reader can listen";
}

SpokenEvents::~SpokenEvents()
{
    // Undoes the constructor: the platform's old state first, then the earlier handler. The
    // pointer is cleared last, so an event sent by the switch itself still finds a live recorder.
    if (QPlatformAccessibility* listening = PlatformAccessibility())
        listening->setActive(wasActive);
    QAccessible::installUpdateHandler(before);
    recording = nullptr;
}

void SpokenEvents::Record(QAccessibleEvent* event)
{
    if (!recording)
        return;
    // The details are copied because the event belongs to its sender and needn't outlive this
    // call.
    Event e{event->type(), event->object(), event->child(), {}, {}};
    if (event->type() == QAccessible::StateChanged)
        e.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    // The text is read as the notification appears, since it may have changed or gone by the time
    // a test asks for it.
    QAccessibleInterface* shown = event->type() == QAccessible::ObjectShow ? event->accessibleInterface() : nullptr;
    if (shown && shown->role() == QAccessible::Notification)
        e.notice = shown->text(QAccessible::Name);
    recording->events.append(e);
}

QStringList SpokenEvents::Notices() const
{
    QStringList said;
    for (const Event& e : events)
        if (!e.notice.isEmpty())
            said.append(e.notice);
    return said;
}

QList<SpokenEvents::Event> SpokenEvents::Of(QAccessible::Event type, const QObject* object) const
{
    QList<Event> found;
    // Compares addresses and never follows them, so asking about an object that has since been
    // deleted does no harm here.
    for (const Event& e : events)
        if (e.type == type && e.object == object)
            found.append(e);
    return found;
}

} // namespace qortest
