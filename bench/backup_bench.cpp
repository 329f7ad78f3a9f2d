// The class backup of a class of 4,000 small files (notes of about 1 KB), through BackupClass as
// the pick makes it: its first backup; the backup after one file's bytes changed (the unchanged
// check, then the packing); and the backup of the class as its newest backup holds it, whose
// files were last changed before the run. The last two run as the first backup a new run of the
// program makes (this program run with --backup), which knows nothing of what it packed before.
// Against bsdtar packing the same folder into a zip. Each figure is the median of nine, the
// cases and bsdtar taken in turn.
#include "classfolder/classbackup.h"
#include "platform/folderitem.h"
#include "support/benchclass.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFiles = 4000;
constexpr int kRounds = 9;

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray Note(int i)
{
    QByteArray text = "Note " + QByteArray::number(i) + ": ";
    while (text.size() < 1000)
        text += "reads with care and asks good questions in class; ";
    return text;
}

double Backup(const QString& room, const QString& backups)
{
    QElapsedTimer t;
    t.start();
    if (!BackupClass(platform::FolderItem(room), platform::FolderItem(backups)).isEmpty()) {
        std::fprintf(stderr, "the backup failed\n");
        std::exit(1);
    }
    return t.nsecsElapsed() / 1e6;
}

// The backup made by this program run anew, in ms.
double BackupAnew(const QString& room, const QString& backups)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--backup"), room, backups});
    p.waitForFinished(-1);
    return p.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--backup") == 0) {
        std::printf("%.2f\n", Backup(QFile::decodeName(argv[2]), QFile::decodeName(argv[3])));
        return 0;
    }
    QTemporaryDir dir;
    const QString room = dir.path() + QStringLiteral("/Classes/Room");
    QDir().mkpath(room);
    for (int i = 0; i < kFiles; ++i)
        if (!Write(room + QStringLiteral("/Note%1.txt").arg(i, 4, 10, QLatin1Char('0')), Note(i)))
            return benchclass::Fail("the class could not be made");
    // Files as a teacher's class holds them: last changed a while before the backup.
    QThread::sleep(3);
    const QString changing = room + QStringLiteral("/Note3999.txt");

    std::vector<double> first, changed, same, tar;
    for (int round = 0; round < kRounds; ++round) {
        const QString backups = dir.path() + QStringLiteral("/Q4BAK%1/BU-Room").arg(round);
        QDir().mkpath(backups);
        first.push_back(Backup(room, backups));
        same.push_back(BackupAnew(room, backups));
        // The same size, other bytes, at the last file packed.
        QByteArray note = Note(3999);
        note[6] = static_cast<char>('0' + round % 10);
        note[7] = 'x';
        Write(changing, note);
        changed.push_back(BackupAnew(room, backups));
        if (!QFile::exists(backups + QStringLiteral("/02.4BU")) || QFile::exists(backups + QStringLiteral("/03.4BU")))
            return benchclass::Fail("the backups made are not the two expected");

        const QString zip = dir.path() + QStringLiteral("/tar%1.zip").arg(round);
        QElapsedTimer t;
        t.start();
        QProcess p;
        p.setWorkingDirectory(room);
        p.start(QStringLiteral("bsdtar"), {QStringLiteral("-a"), QStringLiteral("-cf"), zip, QStringLiteral(".")});
        if (!p.waitForFinished(-1) || p.exitCode() != 0)
            return benchclass::Fail("bsdtar failed");
        tar.push_back(t.nsecsElapsed() / 1e6);
    }
    const double floor = benchclass::Median(tar);
    std::printf("backup of a class of %d small files, median of %d:\n", kFiles, kRounds);
    std::printf("  first backup: %.1f ms; bsdtar -a -cf of the same folder: %.1f ms; ratio %.2f\n",
                benchclass::Median(first), floor, benchclass::Median(first) / floor);
    std::printf("  one file changed (check, then pack): %.1f ms; ratio to bsdtar %.2f\n", benchclass::Median(changed),
                benchclass::Median(changed) / floor);
    std::printf("  unchanged (check only): %.1f ms\n", benchclass::Median(same));
    return 0;
}
