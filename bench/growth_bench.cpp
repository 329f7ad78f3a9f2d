// How the work grows with the class: printing the class's batch (generic layout, 8 topics
// of 6 comments), opening the class folder window, the new-term clone (beside the floor of
// writing the same files with fsync and rename) at 35, 100, 300 and 1,000 students, picking
// the class in the class folder window at 100, 1,000 and 4,000 students, and opening the
// topic comment chooser on a topic of 10 and of 200 comments (30 topics).
// Each case runs in a process of its own, so its peak memory is its own. The windows are timed until
// shown on the X server's screen: run on a display server (bench/growth_bench.sh starts one).
#include "classfolder/frmsr1.h"
#include "classfolder/newclass.h"
#include "platform/folderitem.h"
#include "printing/batchlist.h"
#include "printing/frmreportprint.h"
#include "printing/printsettings.h"
#include "printing/reportdata.h"
#include "printing/reportpages.h"
#include "settings/customprefs.h"
#include "settings/pagesetup.h"
#include "settings/printprefs.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "shared/table.h"
#include "studentreport/frmsr2.h"
#include "studentreport/frmsr3.h"
#include "studentreport/reportloader.h"
#include "support/benchclass.h"
#include "support/screenframe.h"
#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSizes[] = {35, 100, 300, 1000};
constexpr int kPickSizes[] = {100, 1000, 4000};

long PeakKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

benchclass::Shape Shape(int topics, int comments, int students)
{
    return {topics, comments, students, QStringLiteral("{\\rtf1 An opening paragraph about the term, {\\b with some bold}, and more words.}"),
            QStringLiteral("A closing paragraph wishing the family a good summer."), QStringLiteral("Topic closing"),
            QStringLiteral("Used%1 shows skill number %2 in this area of the work this term.")};
}

double PrintBatch(const QString& root, int students)
{
    benchclass::MakeData(root, Shape(8, 6, students));
    benchclass::OpenClass(root);
    qormod::SetBuiltinFormats();
    qormod::PrintFormat = 1;
    qormod::PageSetup = qormod::New<QPageLayout>(qormod::DefaultPageSetup());
    benchclass::LoadClassList();
    qormod::tbl = qormod::New<table>();
    printing::ReportOptions options;
    options.wf = 1;
    QElapsedTimer t;
    t.start();
    {
        QPdfWriter writer(root + QStringLiteral("/batch.pdf"));
        writer.setPageLayout(*qormod::PageSetup);
        writer.setResolution(1200);
        printing::PrintJob job(writer);
        for (int row = 0; row < students; ++row) {
            printing::SelectBatchStudent(row);
            printing::GetStudentData(false, QStringLiteral("bench"));
            qormod::INIdex = printing::FindReportEntry(qormod::StudentID(qormod::WhichStudent));
            printing::UseStudentFont(false);
            job.AddReport(options);
        }
    }
    return t.nsecsElapsed() / 1e6;
}

double OpenClassWindow(const QString& root, int students)
{
    benchclass::MakeData(root, Shape(30, 10, students));
    benchclass::OpenClass(root);
    qormod::DefClassPath = qormod::ClassPath;
    qormod::DefaultClass = qormod::QorClass;
    benchclass::LoadClassList();
    const QImage before = screenframe::OnScreen();
    QElapsedTimer t;
    t.start();
    frmSR1* w = frmSR1::instance();
    w->show();
    if (!screenframe::WaitShown([w] { return w; }, before, t, 60000))
        std::fprintf(stderr, "the class folder window was never shown\n");
    const double ms = t.nsecsElapsed() / 1e6;
    if (w->lstFiles->count() != students)
        std::fprintf(stderr, "the class folder window lists %d of %d students\n", w->lstFiles->count(), students);
    return ms;
}

// From the click on the class in the shown class folder window to the pick handled, its
// students listed.
double PickClass(const QString& root, int students)
{
    benchclass::MakeData(root, Shape(8, 6, students));
    benchclass::OpenClass(root);
    qormod::QorClass.clear();
    qormod::DefClassPath = qormod::ClassPath;
    const QImage empty = screenframe::OnScreen();
    frmSR1* w = frmSR1::instance();
    w->show();
    QElapsedTimer wait;
    wait.start();
    if (!screenframe::WaitShown([w] { return w; }, empty, wait, 60000))
        std::fprintf(stderr, "the class folder window was never shown\n");
    const QList<QListWidgetItem*> rows = w->lstFolders->findItems(QStringLiteral("Room"), Qt::MatchExactly);
    if (rows.isEmpty()) {
        std::fprintf(stderr, "the class folder window lists no class Room\n");
        return 0;
    }
    const QPoint at = w->lstFolders->visualItemRect(rows.first()).center();
    QWidget* viewport = w->lstFolders->viewport();
    const QImage before = screenframe::OnScreen();
    QElapsedTimer t;
    t.start();
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, {}, {});
    QApplication::sendEvent(viewport, &release);
    if (!screenframe::WaitShown(screenframe::Area(w->lstFiles->viewport()), before, t, 60000))
        std::fprintf(stderr, "the picked class's students were never shown\n");
    const double ms = t.nsecsElapsed() / 1e6;
    if (w->lstFiles->count() != students)
        std::fprintf(stderr, "the picked class lists %d of %d students\n", w->lstFiles->count(), students);
    return ms;
}

// The files of folder, by name, as they are.
std::vector<std::pair<QString, QByteArray>> Files(const QString& folder)
{
    std::vector<std::pair<QString, QByteArray>> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        QFile f(it.next());
        f.open(QIODevice::ReadOnly);
        files.emplace_back(it.fileName(), f.readAll());
    }
    return files;
}

// The same files written as a safe save does at the least: each to a new file, fsync, rename.
double WriteFloor(const QString& folder, const std::vector<std::pair<QString, QByteArray>>& files)
{
    QElapsedTimer t;
    t.start();
    QDir().mkpath(folder);
    for (const auto& [name, bytes] : files) {
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name);
        const QByteArray temp = path + ".tmp";
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::fsync(fd) != 0)
            std::fprintf(stderr, "cannot write %s\n", path.constData());
        ::close(fd);
        ::rename(temp.constData(), path.constData());
    }
    return t.nsecsElapsed() / 1e6;
}

// The clone of the class into a new class keeping the comment bases, as its OK does, and
// the floor of its files, both in the classes folder. After one clone that is not timed (it
// gives the files), runs of each alternate, in turn first. Gives the medians, clone then floor.
std::pair<double, double> CloneClass(const QString& root, int students)
{
    benchclass::MakeData(root, Shape(8, 6, students));
    benchclass::OpenClass(root);
    qormod::CListPath = root + QStringLiteral("/Clist");
    QDir().mkpath(qormod::CListPath);
    qormod::CustomTerm = QStringLiteral("1");
    qormod::SaveCustomPrefs();
    benchclass::LoadClassList();
    QList<int> all;
    for (int s = 1; s <= students; ++s)
        all << s;
    auto clone = [&](const QString& name) {
        QElapsedTimer t;
        t.start();
        newclass::Build b(newclass::Mode::Clone, newclass::Option::Keep, name, QString());
        QList<int> writes;
        for (int s : all)
            if (b.WritesFile(s))
                writes << s;
        if (!b.Check(writes).isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(b.Check(writes).join(QLatin1Char(' '))));
        b.Begin(all);
        for (int s : writes)
            b.AddStudent(s);
        b.Finish();
        return t.nsecsElapsed() / 1e6;
    };
    clone(QStringLiteral("First"));
    const auto files = Files(qormod::ClassPath + QStringLiteral("/First"));
    std::vector<double> clones, floors;
    for (int run = 0; run < 6; ++run) {
        const QString floorFolder = qormod::ClassPath + QStringLiteral("/.floor%1").arg(run);
        if (run % 2 == 0) {
            clones.push_back(clone(QStringLiteral("Next%1").arg(run)));
            floors.push_back(WriteFloor(floorFolder, files));
        } else {
            floors.push_back(WriteFloor(floorFolder, files));
            clones.push_back(clone(QStringLiteral("Next%1").arg(run)));
        }
    }
    return {benchclass::Median(clones), benchclass::Median(floors)};
}

// From picking a topic in the report window to the chooser shown on screen.
double OpenChooser(const QString& root, int comments)
{
    // Reports of 10 comments a topic; the comment base offers the topics' comments.
    benchclass::MakeData(root, Shape(30, 10, 35));
    {
        QTemporaryDir base;
        benchclass::MakeData(base.path(), Shape(30, comments, 1));
        QDir(root + QStringLiteral("/Comments/Base")).removeRecursively();
        QDir().rename(base.path() + QStringLiteral("/Comments/Base"), root + QStringLiteral("/Comments/Base"));
    }
    benchclass::OpenClass(root);
    QTemporaryDir prefs;
    platform::SetProgramFolder(root);
    platform::SetPreferencesFolder(prefs.path());
    qormod::DefClassPath = qormod::ClassPath;
    qormod::DefaultClass = qormod::QorClass;
    benchclass::LoadClassList();
    frmSR1::instance()->hide();
    if (studentreport::LoadStudent(1, studentreport::LoadWarnings{}, QStringLiteral("bench")) != studentreport::LoadOutcome::Loaded)
        std::fprintf(stderr, "the report did not open\n");
    frmSR2* w = frmSR2::instance();
    w->show();
    QApplication::processEvents();
    const QImage before = screenframe::OnScreen();
    double ms = 0;
    QElapsedTimer t;
    // Once the chooser is shown on screen, it is timed and closed.
    QTimer close;
    QObject::connect(&close, &QTimer::timeout, [&] {
        if (frmSR3::exists() && frmSR3::instance()->isVisible()
            && screenframe::Shows(screenframe::Area(frmSR3::instance()), before)) {
            ms = t.nsecsElapsed() / 1e6;
            close.stop();
            frmSR3::instance()->reject();
        }
    });
    close.start(0);
    t.start();
    w->lstTOPICS->setCurrentRow(0); // opens the chooser
    return ms;
}

int RunCase(const QString& what, int n)
{
    QTemporaryDir dir;
    if (what == QLatin1String("print"))
        std::printf("%.1f", PrintBatch(dir.path(), n));
    else if (what == QLatin1String("classwindow"))
        std::printf("%.1f", OpenClassWindow(dir.path(), n));
    else if (what == QLatin1String("pick"))
        std::printf("%.1f", PickClass(dir.path(), n));
    else if (what == QLatin1String("clone")) {
        const auto [clone, floor] = CloneClass(dir.path(), n);
        std::printf("%.1f %.1f", clone, floor);
    } else if (what == QLatin1String("chooser"))
        std::printf("%.1f", OpenChooser(dir.path(), n));
    std::printf(" %ld\n", PeakKb());
    std::fflush(stdout);
    // The windows and the module go with the process; its files are taken away first, as
    // leaving the process skips the folder's own clean-up.
    dir.remove();
    std::_Exit(0);
}

// Runs one case in a process of its own; its figures, the peak memory in kB last.
QStringList Case(const char* program, const char* what, int n)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QString::fromLocal8Bit(program), {QStringLiteral("--case"), QString::fromLatin1(what), QString::number(n)});
    p.waitForFinished(-1);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--case") == 0) {
        QApplication app(argc, argv);
        return RunCase(QString::fromLatin1(argv[2]), atoi(argv[3]));
    }
    auto mb = [](const QString& kb) { return kb.toDouble() / 1024; };
    std::printf("growth with the class (each case in a process of its own; peak memory of that process)\n");
    for (int n : kSizes) {
        const QStringList f = Case(argv[0], "print", n);
        std::printf("print a batch of %4d generic reports to one PDF: %8.0f ms, %.1f ms per report, peak %.0f MB\n", n,
                    f.value(0).toDouble(), f.value(0).toDouble() / n, mb(f.value(1)));
    }
    for (int n : kSizes) {
        const QStringList f = Case(argv[0], "classwindow", n);
        std::printf("open the class folder window on %4d students: %8.1f ms, peak %.0f MB\n", n, f.value(0).toDouble(),
                    mb(f.value(1)));
    }
    {
        // The median of five picks, each in a process of its own.
        std::vector<double> picks;
        for (int n : kPickSizes) {
            std::vector<double> runs;
            QString peak;
            for (int run = 0; run < 5; ++run) {
                const QStringList f = Case(argv[0], "pick", n);
                runs.push_back(f.value(0).toDouble());
                peak = f.value(1);
            }
            picks.push_back(benchclass::Median(runs));
            std::printf("pick the class of %4d students in the class folder window: %8.1f ms, peak %.0f MB\n", n,
                        picks.back(), mb(peak));
        }
        std::printf("class pick, 4000 against 1000 students: ratio %.2f (target <= 4.5)\n", picks[2] / picks[1]);
    }
    for (int n : kSizes) {
        const QStringList f = Case(argv[0], "clone", n);
        const double clone = f.value(0).toDouble();
        const double floor = f.value(1).toDouble();
        // The target is set for a big class; a small one is mostly the class's own files.
        std::printf("new-term clone of %4d students: %8.1f ms (%.2f ms per student); the same files written with fsync "
                    "and rename: %.1f ms; ratio %.2f%s, peak %.0f MB\n",
                    n, clone, clone / n, floor, clone / floor, n == 1000 ? " (target <= 1.3)" : "", mb(f.value(2)));
    }
    for (int comments : {10, 200}) {
        const QStringList f = Case(argv[0], "chooser", comments);
        std::printf("open the comment chooser on a topic of %3d comments (30 topics): %.1f ms, peak %.0f MB\n", comments,
                    f.value(0).toDouble(), mb(f.value(1)));
    }
    return 0;
}
