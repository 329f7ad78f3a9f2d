// Start-up: from process start to the window the teacher can use, and on until the window she
// clicks "Student Reports" in at once has answered with the next window shown and painted, for
// the program and for a bare Qt window with a menu bar, a label and that button, which opens a
// bare window (the anchor), in alternating runs of the same run; prints every time, the medians
// and their ratios. The program's start window is usable once its buttons are enabled and it
// has painted them so; the anchor's once it has painted. The program's first paint, which
// comes before, is printed beside. Both are timed and clicked by the same module, loaded through
// LD_PRELOAD. The program starts with a prepared settings folder, as every start after the
// first does, so no first-run notice comes before its window.
// Usage: startup_bench <program> <anchor> <first-window module> [runs]
#include "platform/folderitem.h"
#include "settings/pagesetup.h"
#include "settings/profile.h"
#include "settings/qorini.h"
#include "shared/qormod.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <csignal>
#include <ctime>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

qint64 Now()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// The settings a teacher has after the first run: Qor.ini and QorPrefs.txt in place and a
// page set-up stored.
bool PrepareSettings(const QString& programFolder, const QString& config)
{
    platform::SetProgramFolder(programFolder);
    platform::SetPreferencesFolder(config);
    const QString prefs = config + QStringLiteral("/Quorlane4");
    QDir().mkpath(prefs);
    for (const QString& name : {QStringLiteral("Qor.ini"), QStringLiteral("QorPrefs.txt")})
        if (!QFile::copy(programFolder + QLatin1Char('/') + name, prefs + QLatin1Char('/') + name))
            return false;
    qormod::QorPath = programFolder + QLatin1Char('/');
    qormod::QoriniGetItems();
    QString setup = qormod::PageSetupString(qormod::DefaultPageSetup());
    setup.replace(QStringLiteral("\n"), QStringLiteral("^"));
    qormod::QorProfile->setupstring = setup;
    qormod::QorProfile->OVsetupstring = setup;
    qormod::QorProfile->CBsetupstring = setup;
    qormod::QoriniSaveItems();
    return true;
}

// The steps of a start the first-window module marks, in the order they come.
constexpr const char* StepNames[] = {"loading and linking the libraries", "making the application object",
                                     "the program until its first window shows",
                                     "showing that window until it is painted and usable"};
constexpr int Steps = 4;

struct Times {
    double wall = -1; // from starting the program to the window after the click painted
    double usable = -1; // from starting the program to its first window painted and usable
    double firstPaint = -1; // from starting the program to its first paint
    double cpu = -1;  // processor time the program used until then, all its threads
    double steps[Steps] = {}; // the wall time of each step, which add up to wall
    int libraries = 0;
};

// Times one start; wall is -1 when the program showed no window or its first window was not
// the one titled as expected (when a title is given).
Times TimeOne(const QByteArray& program, const std::vector<QByteArray>& extraEnv, const QString& stampFile,
              const QString& title = QString())
{
    QFile::remove(stampFile);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        env.push_back(*e);
    for (const QByteArray& e : extraEnv)
        env.push_back(const_cast<char*>(e.constData()));
    env.push_back(nullptr);
    char* args[] = {const_cast<char*>(program.constData()), nullptr};
    const qint64 start = Now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.constData(), nullptr, nullptr, args, env.data()) != 0)
        return {};
    int status = 0;
    rusage usage {};
    for (int waited = 0; wait4(pid, &status, WNOHANG, &usage) == 0; ++waited) {
        if (waited > 150000) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return {};
        }
        usleep(200);
    }
    QFile stamp(stampFile);
    if (!stamp.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = stamp.readAll().split('\n');
    if (!title.isEmpty() && (lines.size() < 2 || QString::fromUtf8(lines[1]) != title)) {
        std::fprintf(stderr, "startup_bench: the first window was \"%s\"\n", lines.value(1).constData());
        return {};
    }
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    Times times {(lines[0].toLongLong() - start) / 1e6, (lines.value(4).toLongLong() - start) / 1e6,
                 (lines.value(3).toLongLong() - start) / 1e6, ms(usage.ru_utime) + ms(usage.ru_stime)};
    // The clock where each step but the last ends (the last ends at the usable paint), then the
    // number of libraries: as many numbers as steps.
    const QList<QByteArray> marks = lines.value(2).split(' ');
    if (marks.size() == Steps) {
        qint64 previous = start;
        for (int i = 0; i < Steps; ++i) {
            const qint64 mark = i + 1 < Steps ? marks[i].toLongLong() : lines.value(4).toLongLong();
            times.steps[i] = (mark - previous) / 1e6;
            previous = mark;
        }
        times.libraries = marks[Steps - 1].toInt();
    }
    return times;
}

std::vector<double> Minus(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> d;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        d.push_back(a[i] - b[i]);
    return d;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_bench <program> <anchor> <first-window module> [runs]\n");
        return 2;
    }
    const QByteArray ours = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath().toLocal8Bit();
    const QByteArray anchor = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath().toLocal8Bit();
    const QByteArray module = QFileInfo(QString::fromLocal8Bit(argv[3])).absoluteFilePath().toLocal8Bit();
    const int runs = argc > 4 ? std::max(1, atoi(argv[4])) : 9;
    const QString programFolder = QFileInfo(QString::fromLocal8Bit(ours)).absolutePath();
    if (!QFileInfo::exists(programFolder + QStringLiteral("/dictionary"))) {
        std::fprintf(stderr, "startup_bench: the program folder has no dictionary\n");
        return 1;
    }
    QTemporaryDir config;
    QTemporaryDir work;
    if (!PrepareSettings(programFolder, config.path())) {
        std::fprintf(stderr, "startup_bench: could not prepare the settings folder\n");
        return 1;
    }
    const QString stamp = work.filePath(QStringLiteral("first-window"));
    // A desktop session has a private runtime folder; without one Qt warns on every start.
    const QString runtime = work.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const std::vector<QByteArray> env = {"LD_PRELOAD=" + module, "QOR_FIRST_WINDOW=" + stamp.toLocal8Bit(),
                                         "XDG_CONFIG_HOME=" + config.path().toLocal8Bit(),
                                         "XDG_RUNTIME_DIR=" + runtime.toLocal8Bit(),
                                         "QOR_CLICK=Student Reports"};

    // The start window's buttons but Quit wait for the end of the start-up.
    std::vector<QByteArray> oursEnv = env;
    oursEnv.push_back("QOR_USABLE_WHEN_ENABLED=Student Reports");

    // One untimed start of each fills the file cache.
    const QString title = QStringLiteral("Quorlane - Student Reports");
    const QString anchorTitle = QStringLiteral("Student Reports");
    if (TimeOne(ours, oursEnv, stamp, title).wall < 0 || TimeOne(anchor, env, stamp, anchorTitle).wall < 0) {
        std::fprintf(stderr, "startup_bench: a program showed no window\n");
        return 1;
    }
    std::vector<double> oursMs, oursFirstPaint, anchorMs, oursCpu, anchorCpu, oursUsable, anchorUsable;
    std::vector<double> oursSteps[Steps], anchorSteps[Steps];
    int oursLibraries = 0, anchorLibraries = 0;
    for (int i = 0; i < runs; ++i) {
        // Alternating which goes first evens out what one leaves behind for the other.
        const bool oursFirst = i % 2 == 0;
        for (int k = 0; k < 2; ++k) {
            const bool isOurs = (k == 0) == oursFirst;
            const Times t = isOurs ? TimeOne(ours, oursEnv, stamp, title) : TimeOne(anchor, env, stamp, anchorTitle);
            if (t.wall < 0) {
                std::fprintf(stderr, "startup_bench: a program showed no window\n");
                return 1;
            }
            (isOurs ? oursMs : anchorMs).push_back(t.wall);
            (isOurs ? oursUsable : anchorUsable).push_back(t.usable);
            if (isOurs)
                oursFirstPaint.push_back(t.firstPaint);
            (isOurs ? oursCpu : anchorCpu).push_back(t.cpu);
            for (int step = 0; step < Steps; ++step)
                (isOurs ? oursSteps : anchorSteps)[step].push_back(t.steps[step]);
            (isOurs ? oursLibraries : anchorLibraries) = t.libraries;
        }
    }
    auto list = [](const std::vector<double>& v) {
        QString s;
        for (double ms : v)
            s += QString::asprintf(" %.1f", ms);
        return s.toStdString();
    };
    std::printf("start-up to the window the teacher can use (ours: its buttons enabled and painted; the "
                "anchor: its first paint), %d alternating runs (ms):\n", runs);
    std::printf("  ours:   %s\n", list(oursUsable).c_str());
    std::printf("  anchor: %s\n", list(anchorUsable).c_str());
    const double o = Median(oursUsable), a = Median(anchorUsable), f = Median(oursFirstPaint);
    std::printf("median: ours %.1f ms (its first paint %.1f ms), anchor (bare Qt window with a menu bar and a label) "
                "%.1f ms\n", o, f, a);
    constexpr double target = 1.3;
    std::printf("ratio: ours / anchor = %.2f (target <= %.1f); ours to its first paint / anchor = %.2f\n", o / a,
                target, f / a);
    // On a busy machine the waits vary widely; the processor time each start used varies less.
    const double oc = Median(oursCpu), ac = Median(anchorCpu);
    std::printf("processor time until then, median: ours %.1f ms, anchor %.1f ms, ratio %.2f\n", oc, ac, oc / ac);
    // Where the time goes, step by step; on a miss the steps that cost most over the anchor's
    // come first.
    std::vector<std::pair<double, int>> over;
    std::printf("steps, median (ms), ours against anchor:");
    for (int step = 0; step < Steps; ++step) {
        const double os = Median(oursSteps[step]), as = Median(anchorSteps[step]);
        std::printf("%s %s %.1f / %.1f", step ? "," : "", StepNames[step], os, as);
        over.emplace_back(os - as, step);
    }
    std::printf("; libraries loaded: ours %d, anchor %d\n", oursLibraries, anchorLibraries);
    // The click comes as soon as the start window is usable: whatever its thread still does
    // then, the teacher's click waits for.
    const double oc2 = Median(oursMs), ac2 = Median(anchorMs);
    std::printf("process start, then a click on \"Student Reports\" at the start window's usable paint, to the "
                "Student Reports window shown and painted: ours %.1f ms, floor (the anchor: process start, the same "
                "click on its \"Student Reports\" button, to the bare window it opens shown and painted) %.1f ms, "
                "ratio %.2f; the click to that window alone: ours %.1f ms, floor %.1f ms\n",
                oc2, ac2, oc2 / ac2, Median(Minus(oursMs, oursUsable)), Median(Minus(anchorMs, anchorUsable)));
    if (o / a > target) {
        std::sort(over.rbegin(), over.rend());
        std::printf("missed the target; the biggest costs over the anchor:");
        for (size_t i = 0; i < over.size() && over[i].first > 0; ++i)
            std::printf("%s %s +%.1f ms", i ? "," : "", StepNames[over[i].second], over[i].first);
        std::printf("\n");
    }
    return 0;
}
