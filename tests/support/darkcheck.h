#pragma once
// Windows read under a desktop's dark palette (window tests only).
#include <QPalette>
#include <QStringList>

class QPushButton;
class QRect;
class QStyle;
class QWidget;

namespace qortest {

// A dark palette as a desktop's dark theme gives it (light text on dark grounds).
QPalette DarkPalette();

// While it lives, the application's palette is dark: windows made meanwhile take it.
class DarkDesktop {
public:
    DarkDesktop();
    ~DarkDesktop();
    DarkDesktop(const DarkDesktop&) = delete;
    DarkDesktop& operator=(const DarkDesktop&) = delete;

private:
    QPalette before;
};

// While it lives, the application's style is style (or the one named, as a desktop's theme
// names it: "Adwaita-Dark"), with its own palette: windows made meanwhile take both; the style
// and palette before come back after. Fails where the machine has no style of that name.
class DesktopStyle {
public:
    explicit DesktopStyle(const QString& name);
    explicit DesktopStyle(QStyle* style);
    ~DesktopStyle();
    DesktopStyle(const DesktopStyle&) = delete;
    DesktopStyle& operator=(const DesktopStyle&) = delete;

private:
    QString previous;
    QPalette before;
};

// The height of the ink of text in control's font.
int InkHeight(const QWidget* control, const QString& text);

// The room control's style leaves its caption.
QRect CaptionRoom(const QPushButton* button);

// The visible controls of window that show a text (labels, buttons, text fields and areas,
// lists, tabs) whose text does not stand apart from its ground in the window's picture: less
// than 3 : 1 between the ground (the colour most of the control shows) and the colour that
// stands farthest from it. Each is named with its object name or text and the ratio found.
QStringList UnreadableTexts(QWidget* window);

// Fails naming each of those texts of window (shown).
void ExpectReadable(QWidget* window);

} // namespace qortest
