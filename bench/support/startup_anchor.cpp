// The start-up benchmark's anchor: a bare Qt Widgets window with a menu bar, a label and a
// "Student Reports" button, so that it pays for fonts and menus as the program's start window
// does; the button opens a second bare window in its place, as the program's opens the class
// folder window.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Quit"), &app, &QApplication::quit);
    window.menuBar()->addMenu(QStringLiteral("Edit"))->addAction(QStringLiteral("Copy"));
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(new QLabel(QStringLiteral("A window with a menu bar and a label")));
    auto* reports = new QPushButton(QStringLiteral("Student Reports"));
    layout->addWidget(reports);
    window.setCentralWidget(content);
    window.resize(730, 560);
    QMainWindow next;
    next.setWindowTitle(QStringLiteral("Student Reports"));
    next.setCentralWidget(new QLabel(QStringLiteral("A second window")));
    next.resize(730, 560);
    QObject::connect(reports, &QPushButton::clicked, [&] {
        next.show();
        window.hide();
    });
    window.show();
    return app.exec();
}
