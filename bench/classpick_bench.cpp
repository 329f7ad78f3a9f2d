// Picking a class while backups are on: from the click on the class in the class folder window
// to the picked class's student list shown on the X server's screen, with a class of 50 MB of
// photos left behind (its backup made beside the window), against the same pick with nothing
// to back up (backups off). Each pick runs in a process of its own, the two taken in turn in
// one run; each figure is the median of eleven. Run on a display server (bench/classpick_bench.sh
// starts one).
#include "classfolder/classbackup.h"
#include "classfolder/frmsr1.h"
#include "platform/folderitem.h"
#include "shared/qormod.h"
#include "support/benchclass.h"
#include "support/screenframe.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPhotos = 25;
constexpr int kPhotoBytes = 2 * 1000 * 1000;
constexpr int kRuns = 11;

// Photos the class "Photos" holds: JPEG data as a camera leaves it, which no packer shrinks.
void MakePhotos(const QString& root)
{
    const QString folder = root + QStringLiteral("/Classes/Photos/");
    QDir().mkpath(folder);
    QFile list(folder + QStringLiteral("CList.txt"));
    list.open(QIODevice::WriteOnly);
    list.write("Quorlane\r0\r");
    list.close();
    QRandomGenerator random(82);
    for (int i = 0; i < kPhotos; ++i) {
        QByteArray bytes(kPhotoBytes, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        bytes.replace(0, 4, QByteArray("\xFF\xD8\xFF\xE0", 4));
        QFile photo(folder + QStringLiteral("Photo%1.jpg").arg(i + 1, 2, 10, QLatin1Char('0')));
        photo.open(QIODevice::WriteOnly);
        photo.write(bytes);
    }
}

void Click(QListWidget* list, const QString& row)
{
    const QList<QListWidgetItem*> rows = list->findItems(row, Qt::MatchExactly);
    if (rows.isEmpty()) {
        std::fprintf(stderr, "the class folder window lists no class %s\n", qPrintable(row));
        std::_Exit(1);
    }
    const QPoint at = list->visualItemRect(rows.first()).center();
    QWidget* viewport = list->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, {}, {});
    QApplication::sendEvent(viewport, &release);
}

// The pick of "Room" after "Photos" was open, with backups on or off: the click to the first
// Room's student list shown on screen; then how long the backup beside it took to end.
void PickCase(bool backups)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    benchclass::MakeData(root, benchclass::Shape {8, 6, 35, QStringLiteral("Opening"), QStringLiteral("Closing"),
                                                  QStringLiteral("Topic closing"), QStringLiteral("Used%1 skill %2")});
    MakePhotos(root);
    benchclass::OpenClass(root);
    qormod::QorClass.clear();
    qormod::DefClassPath = qormod::ClassPath;
    qormod::BackupsEnabled = backups;
    frmSR1* w = frmSR1::instance();
    w->show();
    Click(w->lstFolders, QStringLiteral("Photos"));
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QApplication::processEvents();

    const QRect list = screenframe::Area(w->lstFiles->viewport());
    const QImage before = screenframe::OnScreen();
    QElapsedTimer t;
    t.start();
    Click(w->lstFolders, QStringLiteral("Room"));
    if (!screenframe::WaitShown(list, before, t, 60000))
        std::fprintf(stderr, "the picked class's list was never shown\n");
    const double ms = t.nsecsElapsed() / 1e6;
    if (w->lstFiles->count() != 35 || qormod::QorClass != QLatin1String("Room"))
        std::fprintf(stderr, "the picked class lists %d of 35 students\n", static_cast<int>(w->lstFiles->count()));
    BackupsBeside::instance().WaitAll();
    const double made = t.nsecsElapsed() / 1e6;
    if (backups && !QFile::exists(root + QStringLiteral("/Q4BAK/BU-Photos/01.4BU")))
        std::fprintf(stderr, "the class left was not backed up\n");
    std::printf("%.1f %.1f\n", ms, made);
    std::fflush(stdout);
    dir.remove();
    std::_Exit(0);
}

QStringList Case(const char* program, bool backups)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QString::fromLocal8Bit(program), {QStringLiteral("--case"), backups ? QStringLiteral("on") : QStringLiteral("off")});
    p.waitForFinished(-1);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--case") == 0) {
        QApplication app(argc, argv);
        PickCase(qstrcmp(argv[2], "on") == 0);
        return 0;
    }
    std::vector<double> on;
    std::vector<double> off;
    std::vector<double> made;
    for (int run = 0; run < kRuns; ++run) {
        const QStringList withBackup = Case(argv[0], true);
        on.push_back(withBackup.value(0).toDouble());
        made.push_back(withBackup.value(1).toDouble());
        off.push_back(Case(argv[0], false).value(0).toDouble());
    }
    const double pick = benchclass::Median(on);
    const double floor = benchclass::Median(off);
    std::printf("class pick from the click to the student list shown on screen, backups on with 50 MB of photos left behind: "
                "%.1f ms (its backup ended beside the window after %.0f ms); the same pick with nothing to back up: "
                "%.1f ms; ratio %.2f (target <= 1.2)\n",
                pick, benchclass::Median(made), floor, pick / floor);
    return 0;
}
