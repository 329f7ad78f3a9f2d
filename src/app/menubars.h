#pragma once
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QDialog;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

// The program's three fixed menu bars. Each bar is one shared tree of menus and items,
// built on first use and kept until the program ends; every window that installs a bar
// shows that same tree. Items are known by name (QAction::objectName).
class MenuBar : public QObject {
public:
    // Shows the bar in window; items with a command key also answer while the bar is hidden.
    void Install(QMainWindow& window) const;
    // A dialog has no bar of its own: the bar takes the top strip, the controls already
    // placed move down and the dialog grows by its height. Call after the controls are
    // placed and before they are anchored.
    void Install(QDialog& window) const;
    // The top-level menus, left to right.
    QList<QMenu*> Menus() const { return menus; }
    // The menu or item of that name anywhere in the tree; nullptr when none.
    QAction* Find(const QString& name) const;

protected:
    MenuBar();
    ~MenuBar() override;
    // Builds a top-level menu and appends it to the bar.
    void AddMenu(const QString& name, const QString& text);
    // Appends an item to the menu named menuName; text "-" makes a separator,
    // shortcut is written "Cmd+" and a letter, or empty for none.
    QAction* AddItem(const QString& menuName, const QString& name, const QString& text,
                     const QString& shortcut = QString());
    // The Edit menu shared by MenuBar1 and MenuBar2.
    void BuildEditMenu();

private:
    QMenuBar* BuildBar(QWidget& window) const;
    QList<QMenu*> menus;
};

// The start window's bar: File, Edit and Screen.
class MenuBar1 : public MenuBar {
public:
    static MenuBar1& instance();
    void Untitled0(); // File
    void Untitled1(); // Edit
    void Untitled2(); // Screen

private:
    MenuBar1();
};

// The editing windows' bar: Edit alone.
class MenuBar2 : public MenuBar {
public:
    static MenuBar2& instance();
    void Untitled0(); // Edit

private:
    MenuBar2();
};

// The class folder window's bar: File with Exit alone.
class MenuBarHelp : public MenuBar {
public:
    static MenuBarHelp& instance();
    void Untitled0(); // File

private:
    MenuBarHelp();
};

// The send e-mail window's bar: Contacts with Edit Contacts, then Edit.
class MenuBarContacts : public MenuBar {
public:
    static MenuBarContacts& instance();

private:
    MenuBarContacts();
};

// The item of that name in the bar installed in window. Throws NilObjectException when the
// window has no bar or the bar has no such item.
QAction* FindMenuItem(const QWidget& window, const QString& name);
