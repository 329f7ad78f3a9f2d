#include "classfolder/backupprogress.h"
#include "classfolder/classbackup.h"
#include "platform/designfont.h"
#include "platform/window.h"
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The sentence of a wait, and of the window a quit leaves up, while the backup of name is made.
QString WaitingFor(const QString& name)
{
    return QStringLiteral("Waiting for the backup of %1 to be made.").arg(name);
}
QString QuitsOnceMade(const QString& name)
{
    return QStringLiteral("Quorlane quits once the backup of %1 is made.").arg(name);
}

// A label and a bar that follow the backup being made: words names the class with words().
class BackupShown : public QObject {
public:
    BackupShown(QLabel* text, QProgressBar* bar, std::function<QString(const QString&)> words, bool describesWindow)
        : QObject(bar), text(text), bar(bar), words(std::move(words)), describesWindow(describesWindow)
    {
        auto* shown = new QTimer(this);
        shown->setInterval(250);
        connect(shown, &QTimer::timeout, this, [this] { refresh(); });
        shown->start();
        refresh();
    }

private:
    void refresh()
    {
        // Between two backups the one just made stays named.
        if (const QString name = BackupsBeside::instance().Now().className; !name.isEmpty())
            text->setText(words(name));
        // Spoken as it shows and as it changes, wherever the focus is.
        if (text->text() != spoken && text->window()->isVisible()) {
            spoken = text->text();
            if (describesWindow)
                text->window()->setAccessibleDescription(spoken);
            platform::Announce(text->window(), spoken);
        }
        ShowBackupProgress(bar);
    }
    QLabel* text;
    QProgressBar* bar;
    std::function<QString(const QString&)> words;
    bool describesWindow;
    QString spoken;
};

// Stays up while the program ends: a backup cut short would be lost, so its close box waits too.
class BackupsBeforeQuit : public QWidget {
public:
    BackupsBeforeQuit()
    {
        setObjectName(QStringLiteral("BackupsBeforeQuit"));
        setWindowTitle(QStringLiteral("Quorlane"));
        setFont(platform::Helvetica(12));
        auto* layout = new QVBoxLayout(this);
        auto* text = new QLabel(this);
        text->setWordWrap(true);
        auto* bar = new QProgressBar(this);
        bar->setRange(0, 100);
        layout->addWidget(text);
        layout->addWidget(bar);
        setMinimumWidth(360);
        new BackupShown(text, bar, QuitsOnceMade, true);
    }

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

QPointer<BackupsBeforeQuit> waiting;

// What a window waiting for a backup shows over its controls, which answer nothing meanwhile.
class BackupWait : public QFrame {
public:
    BackupWait(QWidget* window, const QString& className) : QFrame(Container(window))
    {
        setObjectName(QStringLiteral("BackupWait"));
        setFrameShape(QFrame::Box);
        setAutoFillBackground(true);
        for (QWidget* control : parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (control != this && control->isEnabled()) {
                control->setEnabled(false);
                stilled.emplace_back(control);
            }
        auto* layout = new QVBoxLayout(this);
        auto* text = new QLabel(this);
        text->setObjectName(QStringLiteral("BackupWaitText"));
        text->setWordWrap(true);
        auto* bar = new QProgressBar(this);
        bar->setRange(0, 100);
        layout->addWidget(text);
        layout->addWidget(bar);
        const int width = std::min(360, parentWidget()->width());
        setGeometry((parentWidget()->width() - width) / 2, (parentWidget()->height() - 90) / 2, width, 90);
        new BackupShown(text, bar, [className](const QString& making) { return WaitingFor(className.isEmpty() ? making : className); }, false);
        show();
        raise();
        // The window closed meanwhile drops the wait.
        window->installEventFilter(this);
    }
    ~BackupWait() override
    {
        for (const QPointer<QWidget>& control : stilled)
            if (control)
                control->setEnabled(true);
    }

    // The window closed meanwhile: the step waited for is not taken.
    bool Dropped() const { return dropped; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !dropped) {
            dropped = true;
            deleteLater();
        }
        return false;
    }

private:
    static QWidget* Container(QWidget* window)
    {
        auto* main = qobject_cast<QMainWindow*>(window);
        return main && main->centralWidget() ? main->centralWidget() : window;
    }
    std::vector<QPointer<QWidget>> stilled;
    bool dropped = false;
};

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

void TellBackupMade(QWidget* window, const QString& className)
{
    platform::Announce(window, QStringLiteral("The backup of %1 is made.").arg(className));
}

void AfterBackups(QWidget* window, const QString& className, std::function<void()> then)
{
    BackupsBeside& backups = BackupsBeside::instance();
    if (!backups.Pending(className)) {
        then();
        return;
    }
    auto shown = std::make_shared<QPointer<BackupWait>>();
    backups.WhenDone(className, window, [shown, then = std::move(then)] {
        const QPointer<BackupWait> wait = *shown;
        const bool taken = wait && !wait->Dropped();
        delete wait.data();
        if (taken)
            then();
    });
    // Made once the wait has begun the backup waited for, which it names.
    *shown = new BackupWait(window, className);
    if (backups.onWait)
        backups.onWait();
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
    backups.WhenDone(QString(), nullptr, [then = std::move(then)] {
        delete waiting;
        then();
    });
    return true;
}
