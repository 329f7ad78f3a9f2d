// The start-up benchmark's anchor: a bare Qt Widgets window with a menu bar and a label, so
// that it pays for fonts and menus as the program's start window does.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Quit"), &app, &QApplication::quit);
    window.menuBar()->addMenu(QStringLiteral("Edit"))->addAction(QStringLiteral("Copy"));
    window.setCentralWidget(new QLabel(QStringLiteral("A window with a menu bar and a label")));
    window.resize(730, 560);
    window.show();
    return app.exec();
}
