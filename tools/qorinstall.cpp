// Installs the program folder, moves in what an earlier version left in the build folder, and
// adds the desktop entry; `cmake --install` runs it.
// Usage: qorinstall <prefix> <resources folder> <program> <dictionary> <old program folder>
#include "app/install.h"
#include <QCoreApplication>
#include <cstdio>

namespace {

bool told(const install::Report& report)
{
    for (const QString& line : report.lines)
        std::printf("-- %s\n", qPrintable(line));
    if (!report.error.isEmpty())
        std::fprintf(stderr, "qorinstall: %s\n", qPrintable(report.error));
    std::fflush(stdout);
    return report.error.isEmpty();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: qorinstall <prefix> <resources folder> <program> <dictionary> <old program folder>\n");
        return 2;
    }
    const QString program = install::ProgramFolderOf(args[1]);
    const install::Shipped shipped = install::ShippedFiles(args[2], args[3], args[4]);
    // The data first: a school's Qor.ini moved in is then kept by the install.
    if (!told(install::MoveIn(args[5], program, shipped)))
        return 1;
    if (!told(install::InstallProgramFolder(shipped, program)))
        return 1;
    if (!told(install::InstallDesktopEntry(program, install::DesktopDataFolderOf(args[1]))))
        return 1;
    std::printf("-- Quorlane is installed in %s\n", qPrintable(program));
    return 0;
}
