// Restoring a class of 3,000 files and about 100 MB (text-like reports and some scans that do
// not compress), zipped with zip -r: UnzipArchive against unzip -q and bsdtar -xf of the same
// archive, each run as a program. Prints the median of each over repeated runs, the ratios,
// and the bytes the restore read.
#include "platform/shell.h"
#include "support/benchclass.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kReports = 2950;
constexpr int kReportBytes = 15 * 1000;
constexpr int kScans = 50;
constexpr int kScanBytes = 1100 * 1000;
constexpr int kRuns = 7;

int Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    return 1;
}

// What the process has read through read() and its kind, in bytes.
qint64 BytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar: "))
            return line.mid(7).toLongLong();
    return -1;
}

bool MakeClass(const QString& room)
{
    QDir().mkpath(room);
    std::mt19937 random(7);
    const std::vector<QByteArray> words { "reads", "with", "care", "and", "joy", "shows", "skill", "in", "this", "area",
                                          "number", "sense", "writes", "clear", "sentences", "asks", "good", "questions",
                                          "works", "well", "others", "Ann", "Ben", "the", "class", "term", "progress" };
    for (int i = 0; i < kReports; ++i) {
        QByteArray text;
        while (text.size() < kReportBytes)
            text += words[random() % words.size()] + (random() % 9 == 0 ? ".\r" : " ");
        QFile f(room + QStringLiteral("/1%1.stu").arg(i, 7, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly) || f.write(text.left(kReportBytes)) != kReportBytes)
            return false;
    }
    for (int i = 0; i < kScans; ++i) {
        QByteArray scan(kScanBytes, '\0');
        for (char& c : scan)
            c = static_cast<char>(random());
        QFile f(room + QStringLiteral("/Scans/scan%1.jpg").arg(i));
        QDir().mkpath(room + QStringLiteral("/Scans"));
        if (!f.open(QIODevice::WriteOnly) || f.write(scan) != kScanBytes)
            return false;
    }
    return true;
}

double Ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!MakeClass(dir.filePath(QStringLiteral("Room"))))
        return Fail("the class could not be made");
    const QString archive = dir.filePath(QStringLiteral("Room.zip"));
    platform::Shell zip;
    zip.TimeoutMs = -1;
    if (zip.Execute(QStringLiteral("zip"), { QStringLiteral("-r"), QStringLiteral("-q"), archive, QStringLiteral("Room") }, dir.path()) != 0)
        return Fail("zip failed");
    const QString dest = dir.filePath(QStringLiteral("dest"));
    const auto fresh = [&] {
        platform::RemoveTree(platform::FolderItem(dest));
        QDir().mkpath(dest);
    };
    const auto program = [&](const QString& name, const QStringList& arguments) {
        platform::Shell run;
        run.TimeoutMs = -1;
        return run.Execute(name, arguments) == 0;
    };

    std::vector<double> ours, unzip, bsdtar;
    qint64 read = 0;
    for (int i = 0; i < kRuns; ++i) {
        fresh();
        QElapsedTimer t;
        const qint64 readBefore = BytesRead();
        t.start();
        if (!platform::UnzipArchive(platform::FolderItem(archive), platform::FolderItem(dest)).isEmpty())
            return Fail("the restore failed");
        ours.push_back(Ms(t));
        read = BytesRead() - readBefore;
        if (QDir(dest + QStringLiteral("/Room")).count() != kReports + 1 + 2)
            return Fail("the restore is not whole");

        fresh();
        t.start();
        if (!program(QStringLiteral("unzip"), { QStringLiteral("-q"), archive, QStringLiteral("-d"), dest }))
            return Fail("unzip failed");
        unzip.push_back(Ms(t));

        fresh();
        t.start();
        if (!program(QStringLiteral("bsdtar"), { QStringLiteral("-xf"), archive, QStringLiteral("-C"), dest }))
            return Fail("bsdtar failed (libarchive-tools)");
        bsdtar.push_back(Ms(t));
    }
    const double o = benchclass::Median(ours);
    const double u = benchclass::Median(unzip);
    const double b = benchclass::Median(bsdtar);
    std::printf("restore of a class of %d files, %.1f MB, from a %.1f MB archive, %d runs, median:\n", kReports + kScans,
                (kReports * double(kReportBytes) + kScans * double(kScanBytes)) / 1e6, QFile(archive).size() / 1e6, kRuns);
    std::printf("  UnzipArchive %.1f ms (read %.1f MB)\n  unzip -q     %.1f ms\n  bsdtar -xf   %.1f ms\n", o, read / 1e6, u, b);
    std::printf("  UnzipArchive / unzip %.2fx (target <= 1.0x), / bsdtar %.2fx\n", o / u, o / b);
    return 0;
}
