#include "classfolder/backupprogress.h"
#include "classfolder/classbackup.h"
#include "platform/designfont.h"
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Stays up while the program ends: a backup cut short would be lost, so its close box waits too.
class BackupsBeforeQuit : public QWidget {
public:
    BackupsBeforeQuit()
    {
        setObjectName(QStringLiteral("BackupsBeforeQuit"));
        setWindowTitle(QStringLiteral("Quorlane"));
        setFont(platform::Helvetica(12));
        auto* layout = new QVBoxLayout(this);
        text = new QLabel(this);
        text->setWordWrap(true);
        bar = new QProgressBar(this);
        bar->setRange(0, 100);
        layout->addWidget(text);
        layout->addWidget(bar);
        setMinimumWidth(360);
        auto* shown = new QTimer(this);
        shown->setInterval(250);
        connect(shown, &QTimer::timeout, this, [this] { refresh(); });
        shown->start();
        refresh();
    }

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }

private:
    void refresh()
    {
        // Between two backups the one just made stays named.
        if (const QString name = BackupsBeside::instance().Now().className; !name.isEmpty())
            text->setText(QStringLiteral("Quorlane quits once the backup of %1 is made.").arg(name));
        ShowBackupProgress(bar);
    }
    QLabel* text = nullptr;
    QProgressBar* bar = nullptr;
};

QPointer<BackupsBeforeQuit> waiting;

} // namespace

bool ShowBackupProgress(QProgressBar* bar)
{
    const BackupsBeside::Progress now = BackupsBeside::instance().Now();
    const QString what = QStringLiteral("Backing up ") + now.className;
    bar->setToolTip(what);
    bar->setAccessibleName(what);
    bar->setValue(now.percent());
    return !now.className.isEmpty();
}

bool EndAfterBackups(std::function<void()> then)
{
    if (waiting)
        return true;
    BackupsBeside& backups = BackupsBeside::instance();
    if (!backups.Busy())
        return false;
    // Shown before the others go, so that the program does not take the last window's going for its end.
    waiting = new BackupsBeforeQuit;
    waiting->show();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != waiting && window->isVisible())
            window->hide();
    backups.WhenAllDone([then = std::move(then)] {
        delete waiting;
        then();
    });
    return true;
}
