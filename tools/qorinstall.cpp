// Installs the program folder, moves in what an earlier version left in the build folder, and
// adds the desktop entry; `cmake --install` runs it for an install into the home folder, and
// lists in <file list> every file it installed. With --desktop-files, the build writes the
// desktop entry and icons of a system install.
// Usage: qorinstall <prefix> <resources folder> <program> <dictionary> <old program folder> <file list>
//        qorinstall --desktop-files <logo> <share folder>
#include "app/install.h"
#include "platform/folderitem.h"
#include "platform/textstream.h"
#include <QCoreApplication>
#include <cstdio>

namespace {

bool told(const install::Report& report, QStringList& files)
{
    for (const QString& line : report.lines)
        std::printf("-- %s\n", qPrintable(line));
    if (!report.error.isEmpty())
        std::fprintf(stderr, "qorinstall: %s\n", qPrintable(report.error));
    std::fflush(stdout);
    files << report.files;
    return report.error.isEmpty();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // What a build or an install writes serves every account that runs the program.
    platform::SetDataReaders(platform::DataReaders::Everyone);
    const QStringList args = app.arguments();
    QStringList files;
    if (args.size() == 4 && args[1] == QLatin1String("--desktop-files"))
        return told(install::WriteSystemDesktopFiles(args[2], args[3]), files) ? 0 : 1;
    if (args.size() != 7) {
        std::fprintf(stderr, "usage: qorinstall <prefix> <resources folder> <program> <dictionary> <old program folder> <file list>\n"
                             "       qorinstall --desktop-files <logo> <share folder>\n");
        return 2;
    }
    const QString program = install::ProgramFolderOf(args[1]);
    const install::Shipped shipped = install::ShippedFiles(args[2], args[3], args[4]);
    // The data first: a school's Qor.ini moved in is then kept by the install.
    if (!told(install::MoveIn(args[5], program, shipped), files))
        return 1;
    if (!told(install::InstallProgramFolder(shipped, program), files))
        return 1;
    if (!told(install::InstallDesktopEntry(program, install::DesktopDataFolderOf(args[1])), files))
        return 1;
    try {
        platform::WriteFileAtomic(platform::FolderItem(args[6]), (files.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qorinstall: %s\n", e.what());
        return 1;
    }
    std::printf("-- Quorlane is installed in %s\n", qPrintable(program));
    return 0;
}
