/*
 * Builds the program's menu bars as trees of menus and items and puts them into windows. A bar's
 * constructor fills its tree through AddMenu, AddItem and BuildEditMenu, and instance() hands out
 * that same tree from then on. Install gives a window a QMenuBar of its own around the shared
 * menus, so an item that is disabled in one window is disabled in the others that show the bar. An
 * Edit item ends in EditCommand, which looks up the focused text control at the moment of the
 * choice, while FindMenuItem lets other code reach the items by name.
 */
#include "app/menubars.h"
#include "app/app.h"
#include "platform/exceptions.h"
#include "platform/guarded.h"
#include "text/frmmagicspellerta.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <type_traits>

namespace {

// The standard edit commands act on the text control that has the keyboard focus. Copy and
// Select All leave the text as it is; the others change it, which a read-only control refuses:
// its own cut and delete, and any text cursor, would edit past the flag.
void EditCommand(const QString& item)
{
    // With no focused widget, or one that is no text control, the casts below all give null and
    // the command does nothing.
    QWidget* focus = QApplication::focusWidget();
    // An editable combo box keeps the focus itself; its edit field holds the text.
    if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->lineEdit())
        focus = combo->lineEdit();
    // Compiled once for each of the three control types, which have no common base class with
    // these calls; a call that only some of them have must stand under if constexpr.
    auto apply = [&item](auto* control) {
        if (item == QLatin1String("EditCopy"))
            control->copy();
        else if (item == QLatin1String("EditSelectAll"))
            control->selectAll();
        else if (control->isReadOnly())
            return;
        else if (item == QLatin1String("EditUndo")) {
            // The spell-checking area takes back an edit, never only a spelling mark.
            if constexpr (std::is_same_v<decltype(control), QTextEdit*>) {
                if (auto* checking = dynamic_cast<MagicSpellerTA*>(control)) {
                    checking->Undo();
                    return;
                }
            }
            control->undo();
        }
        else if (item == QLatin1String("EditCut"))
            control->cut();
        else if (item == QLatin1String("EditPaste"))
            control->paste();
        else if (item == QLatin1String("EditClear")) {
            // A line edit has no text cursor to work with. Its del() removes the selection or,
            // without one, the character after the cursor; the text areas remove a selection only.
            if constexpr (std::is_same_v<decltype(control), QLineEdit*>) {
                control->del();
            } else {
                QTextCursor cursor = control->textCursor();
                cursor.removeSelectedText();
                // textCursor() gave a copy, so the control's own cursor is set from it after the
                // removal.
                control->setTextCursor(cursor);
            }
        }
    };
    if (auto* field = qobject_cast<QLineEdit*>(focus))
        apply(field);
    else if (auto* area = qobject_cast<QTextEdit*>(focus))
        apply(area);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        apply(plain);
}

QKeySequence Shortcut(const QString& written)
{
    // "Cmd" is the platform's command modifier: Control here.
    QString keys = written;
    keys.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"));
    return QKeySequence(keys);
}

// Bars live until the program ends; their menus are widgets, so they go before the
// application object does.
template <typename Bar>
Bar* Keep(Bar* bar)
{
    // Each bar class gets its own pointer, since the template is compiled per class. It is static
    // because a post routine is a plain function, whose lambda can capture nothing.
    static Bar* kept = nullptr;
    kept = bar;
    qAddPostRoutine([] {
        delete kept;
        kept = nullptr;
    });
    return bar;
}

// Keeps a dialog's bar as wide as the dialog.
class BarWidthKeeper : public QObject {
public:
    // The bar is the parent, so the filter is destroyed along with the bar it resizes.
    explicit BarWidthKeeper(QMenuBar* bar) : QObject(bar), bar(bar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            bar->resize(static_cast<QWidget*>(watched)->width(), bar->height());
        // False passes the event on, so the dialog still handles its own resizing.
        return false;
    }

private:
    QMenuBar* bar;
};

} // namespace

MenuBar::MenuBar() = default;

MenuBar::~MenuBar()
{
    // QMenuBar::addMenu takes no ownership and the menus have no parent, so they are freed here,
    // and their items with them.
    qDeleteAll(menus);
}

// The new bar belongs to window, the menus do not: closing a window leaves the tree whole for the
// next one. Items with a shortcut are also added to the window itself, which keeps the keys
// working when the bar is not visible.
QMenuBar* MenuBar::BuildBar(QWidget& window) const
{
    auto* bar = new QMenuBar(&window);
    for (QMenu* menu : menus) {
        bar->addMenu(menu);
        for (QAction* item : menu->actions())
            if (!item->shortcut().isEmpty())
                window.addAction(item);
    }
    return bar;
}

void MenuBar::Install(QMainWindow& window) const
{
    window.setMenuBar(BuildBar(window));
}

void MenuBar::Install(QDialog& window) const
{
    // Listed before BuildBar makes the bar a child of the dialog, or the bar would be moved down
    // with the controls.
    const QList<QWidget*> controls = window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QMenuBar* bar = BuildBar(window);
    const int height = bar->sizeHint().height();
    // A child that is a window of its own is placed on the screen, not in the dialog, so it stays
    // where it is.
    for (QWidget* control : controls)
        if (!control->isWindow())
            control->move(control->x(), control->y() + height);
    const QSize grown(window.width(), window.height() + height);
    // Equal limits mean a fixed size, which resize alone could not pass. With a bar 22 high, a
    // fixed dialog of 400 by 300 becomes 400 by 322, and a control at y 10 moves to 32.
    if (window.minimumSize() == window.maximumSize()) {
        window.setFixedSize(grown);
    } else {
        // A minimum height of 0 means that none was set, and it stays so.
        if (window.minimumHeight() > 0)
            window.setMinimumHeight(window.minimumHeight() + height);
        window.resize(grown);
    }
    bar->setGeometry(0, 0, window.width(), height);
    // The bar spans the dialog however it is resized.
    window.installEventFilter(new BarWidthKeeper(bar));
}

QAction* MenuBar::Find(const QString& name) const
{
    // Menu by menu, each one's own name before its items; the first match wins, so names should be
    // unique in a bar.
    for (QMenu* menu : menus) {
        if (menu->objectName() == name)
            return menu->menuAction();
        for (QAction* item : menu->actions())
            if (item->objectName() == name)
                return item;
    }
    return nullptr;
}

void MenuBar::AddMenu(const QString& name, const QString& text)
{
    auto* menu = new QMenu(text);
    // The name goes on both objects: AddItem and Find compare the menu's, FindMenuItem that of the
    // action the bar shows.
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    menus.append(menu);
}

QAction* MenuBar::AddItem(const QString& menuName, const QString& name, const QString& text, const QString& shortcut)
{
    QMenu* menu = nullptr;
    for (QMenu* m : menus)
        if (m->objectName() == menuName)
            menu = m;
    // The menu must have been added first, so AddMenu comes before its AddItem calls.
    if (!menu)
        throw platform::NilObjectException(QStringLiteral("No menu ") + menuName);
    QAction* item = text == QLatin1String("-") ? menu->addSeparator() : menu->addAction(text);
    item->setObjectName(name);
    if (!shortcut.isEmpty())
        item->setShortcut(Shortcut(shortcut));
    return item;
}

void MenuBar::BuildEditMenu()
{
    AddMenu(QStringLiteral("EditMenu"), QStringLiteral("&Edit"));
    const struct {
        const char* name;
        const char* text;
        const char* shortcut;
    } items[] = {
        {"EditUndo", "&Undo", "Cmd+Z"},   {"UntitledMenu1", "-", ""},         {"EditCut", "Cu&t", "Cmd+X"},
        {"EditCopy", "&Copy", "Cmd+C"},   {"EditPaste", "&Paste", "Cmd+V"},   {"EditClear", "&Delete", ""},
        {"UntitledMenu0", "-", ""},       {"EditSelectAll", "Select &All", "Cmd+A"},
    };
    for (const auto& entry : items) {
        const QString name = QString::fromLatin1(entry.name);
        QAction* item = AddItem(QStringLiteral("EditMenu"), name, QString::fromLatin1(entry.text),
                                QString::fromLatin1(entry.shortcut));
        // Connected once, when the tree is built, not per window, so one choice runs the command
        // once however many windows show the bar. The name is captured by value, as it outlives
        // this loop.
        if (!item->isSeparator())
            QObject::connect(item, &QAction::triggered, item, platform::guarded([name] { EditCommand(name); }));
    }
}

MenuBar1::MenuBar1()
{
    // The order of these calls is the order of the menus from left to right.
    Untitled0();
    Untitled1();
    Untitled2();
}

MenuBar1& MenuBar1::instance()
{
    static MenuBar1* bar = Keep(new MenuBar1);
    return *bar;
}

void MenuBar1::Untitled0()
{
    AddMenu(QStringLiteral("FileMenu"), QStringLiteral("&File"));
    AddItem(QStringLiteral("FileMenu"), QStringLiteral("FileQuit"), QStringLiteral("E&xit"))
        ->setMenuRole(QAction::QuitRole);
}

void MenuBar1::Untitled1()
{
    BuildEditMenu();
}

void MenuBar1::Untitled2()
{
    AddMenu(QStringLiteral("mScreen"), QStringLiteral("Screen"));
    AddItem(QStringLiteral("mScreen"), QStringLiteral("FileScreenResolution"), QStringLiteral("Change Screen Resolution"));
    AddItem(QStringLiteral("mScreen"), QStringLiteral("FileRestoreScreen"),
            QStringLiteral("Restore Default Screen Resolution"), QStringLiteral("Cmd+W"));
}

MenuBar2::MenuBar2()
{
    Untitled0();
}

MenuBar2& MenuBar2::instance()
{
    static MenuBar2* bar = Keep(new MenuBar2);
    return *bar;
}

void MenuBar2::Untitled0()
{
    BuildEditMenu();
}

MenuBarContacts::MenuBarContacts()
{
    AddMenu(QStringLiteral("ContactsMenu"), QStringLiteral("Contacts"));
    AddItem(QStringLiteral("ContactsMenu"), QStringLiteral("mcontacts"), QStringLiteral("Edit Contacts"));
    BuildEditMenu();
}

MenuBarContacts& MenuBarContacts::instance()
{
    static MenuBarContacts* bar = Keep(new MenuBarContacts);
    return *bar;
}

MenuBarHelp::MenuBarHelp()
{
    Untitled0();
}

MenuBarHelp& MenuBarHelp::instance()
{
    static MenuBarHelp* bar = Keep(new MenuBarHelp);
    return *bar;
}

void MenuBarHelp::Untitled0()
{
    AddMenu(QStringLiteral("FileMenu"), QStringLiteral("&File"));
    QAction* quit = AddItem(QStringLiteral("FileMenu"), QStringLiteral("FileQuit"), QStringLiteral("E&xit"));
    quit->setMenuRole(QAction::QuitRole);
    // No window handles Exit in this bar: the plain quit closes the windows and ends the
    // program, without the start window's settings save.
    QObject::connect(quit, &QAction::triggered, quit, platform::guarded([] {
        QApplication::closeAllWindows();
        app::Quit(0);
    }));
}

// The action returned is the shared one: enabling, checking or renaming it shows in each window
// with this bar.
QAction* FindMenuItem(const QWidget& window, const QString& name)
{
    QMenuBar* bar = window.findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar)
        throw platform::NilObjectException(QStringLiteral("The window has no menu bar"));
    for (QAction* top : bar->actions()) {
        if (top->objectName() == name)
            return top;
        if (QMenu* menu = top->menu())
            for (QAction* item : menu->actions())
                if (item->objectName() == name)
                    return item;
    }
    throw platform::NilObjectException(QStringLiteral("No menu item ") + name);
}
