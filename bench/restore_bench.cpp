// A teacher's class restore: a class of 30 reports, 3 RTF files, 40 photos of 2.5 MB and 3,000
// small notes (3,074 files, about 108 MB), backed up flat by BackupClass, restored by
// RestoreClassBackup, against unzip -q and bsdtar -xf of the same archive. All three run as
// programs (the restore as this program run with --restore) and are measured alike: wall time
// from start to exit, CPU time (user + system) from wait4. Prints the median of each over the
// rounds and the ratios. Pin it to one core (taskset -c N) on a machine others are using.
#include "classfolder/classbackup.h"
#include "platform/folderitem.h"
#include "support/benchclass.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <random>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kNotes = 3000;
constexpr int kPhotos = 40;
constexpr int kPhotoBytes = 2500 * 1000;
constexpr int kRtfs = 3;
constexpr int kRounds = 9;
constexpr int kFiles = 30 + 1 + kRtfs + kPhotos + kNotes; // reports, the class list, the rest

int Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    return 1;
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Text as teachers write it, about size bytes.
QByteArray Prose(std::mt19937& random, int size)
{
    static const std::vector<QByteArray> words { "reads", "with", "care", "and", "joy", "shows", "skill", "in", "this",
                                                 "area", "number", "sense", "writes", "clear", "sentences", "asks",
                                                 "good", "questions", "works", "well", "others", "the", "class",
                                                 "term", "progress", "Ann", "Ben", "homework", "parents", "meeting" };
    QByteArray text;
    while (text.size() < size)
        text += words[random() % words.size()] + (random() % 11 == 0 ? ".\r\n" : " ");
    return text;
}

// The class "Room" in root/Classes, with its reports and class list from benchclass.
bool MakeClass(const QString& root)
{
    benchclass::MakeData(root, benchclass::Shape { 8, 6, 30, QStringLiteral("Opening remarks for the term."),
                                                   QStringLiteral("Closing remarks."), QStringLiteral("Topic close."),
                                                   QStringLiteral("%1 shows steady growth in skill %2 and reads with care.") });
    const QString room = root + QStringLiteral("/Classes/Room/");
    std::mt19937 random(7);
    for (int i = 0; i < kRtfs; ++i)
        if (!Write(room + QStringLiteral("Letter%1.rtf").arg(i + 1),
                   "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 " + Prose(random, 20000) + "}"))
            return false;
    QDir().mkpath(room + QStringLiteral("Photos"));
    for (int i = 0; i < kPhotos; ++i) {
        QByteArray photo(kPhotoBytes, '\0');
        for (char& c : photo)
            c = static_cast<char>(random());
        if (!Write(room + QStringLiteral("Photos/photo%1.jpg").arg(i + 1, 2, 10, QLatin1Char('0')), photo))
            return false;
    }
    QDir().mkpath(room + QStringLiteral("Notes"));
    for (int i = 0; i < kNotes; ++i)
        if (!Write(room + QStringLiteral("Notes/note%1.txt").arg(i + 1, 4, 10, QLatin1Char('0')),
                   Prose(random, 1500 + static_cast<int>(random() % 2000))))
            return false;
    return true;
}

struct Run {
    double wallMs = 0;
    double cpuMs = 0;
};

double Ms(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }
double Ms(const timespec& t) { return t.tv_sec * 1e3 + t.tv_nsec / 1e6; }

// Runs the program, measured from its start to its exit; false when it fails.
bool Measure(const std::vector<std::string>& command, Run& run)
{
    std::vector<char*> argv;
    for (const std::string& arg : command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    timespec start {};
    timespec end {};
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    rusage usage {};
    if (wait4(child, &status, 0, &usage) != child)
        return false;
    clock_gettime(CLOCK_MONOTONIC, &end);
    run.wallMs = Ms(end) - Ms(start);
    run.cpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The files below folder, at any depth.
int CountFiles(const QString& folder)
{
    return static_cast<int>(platform::ListTree(platform::FolderItem(folder), false).files.size());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The restore as a program: --restore <archive> <Classes folder> restores it as "Restored".
    if (argc == 4 && std::strcmp(argv[1], "--restore") == 0)
        return RestoreClassBackup(platform::FolderItem(QFile::decodeName(argv[2])),
                                  platform::FolderItem(QFile::decodeName(argv[3])), QStringLiteral("Restored"), false)
                   .isEmpty()
            ? 0
            : 1;

    QTemporaryDir dir;
    const QString root = dir.path();
    if (!MakeClass(root))
        return Fail("the class could not be made");
    const QString backups = root + QStringLiteral("/Q4BAK/BU-Room");
    QDir().mkpath(backups);
    if (!BackupClass(platform::FolderItem(root + QStringLiteral("/Classes/Room")), platform::FolderItem(backups)).isEmpty())
        return Fail("the backup failed");
    const QString archive = backups + QStringLiteral("/01.4BU");
    const QString classes = root + QStringLiteral("/Classes");
    const QString dest = root + QStringLiteral("/dest");
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    const std::string zip = archive.toStdString();

    struct Tool {
        const char* name;
        std::vector<std::string> command;
        QString result; // the folder it makes, removed after each run
        std::vector<double> wall;
        std::vector<double> cpu;
    };
    std::vector<Tool> tools {
        { "RestoreClassBackup", { self, "--restore", zip, classes.toStdString() }, classes + QStringLiteral("/Restored"), {}, {} },
        { "unzip -q", { "unzip", "-q", zip, "-d", dest.toStdString() }, dest, {}, {} },
        { "bsdtar -xf", { "bsdtar", "-xf", zip, "-C", dest.toStdString() }, dest, {}, {} },
    };
    for (int round = 0; round < kRounds; ++round) {
        // Each goes first in turn: none always follows the same one's writing.
        for (std::size_t i = 0; i < tools.size(); ++i) {
            Tool& tool = tools[(i + round) % tools.size()];
            platform::RemoveTree(platform::FolderItem(tool.result));
            QDir().mkpath(dest);
            Run run;
            if (!Measure(tool.command, run))
                return Fail((std::string(tool.name) + " failed (bsdtar: libarchive-tools)").c_str());
            if (CountFiles(tool.result) != kFiles)
                return Fail((std::string(tool.name) + " did not restore every file").c_str());
            tool.wall.push_back(run.wallMs);
            tool.cpu.push_back(run.cpuMs);
        }
    }
    const platform::TreeEntries tree = platform::ListTree(platform::FolderItem(classes + QStringLiteral("/Room")), false);
    double bytes = 0;
    for (const qint64 size : tree.sizes)
        bytes += static_cast<double>(size);
    std::printf("restore of a class of %d files, %.1f MB, from its %.1f MB flat backup, %d rounds, median:\n", kFiles,
                bytes / 1e6, QFile(archive).size() / 1e6, kRounds);
    std::printf("  %-20s %9s %9s\n", "", "wall ms", "CPU ms");
    for (const Tool& tool : tools)
        std::printf("  %-20s %9.1f %9.1f\n", tool.name, benchclass::Median(tool.wall), benchclass::Median(tool.cpu));
    const auto wall = [&](int i) { return benchclass::Median(tools[i].wall); };
    const auto cpu = [&](int i) { return benchclass::Median(tools[i].cpu); };
    std::printf("  CPU  / bsdtar's %.2fx (target <= 1.0x), / unzip's %.2fx\n", cpu(0) / cpu(2), cpu(0) / cpu(1));
    std::printf("  wall / unzip's  %.2fx (target <= 0.6x), / bsdtar's %.2fx\n", wall(0) / wall(1), wall(0) / wall(2));
    return 0;
}
