#pragma once
// Installing the program folder apart from the build: the files the build ships, what an
// earlier version left in the build folder, and the desktop entry. Run by `cmake --install`
// through tools/qorinstall.cpp.
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace install {

// What was done, one line for the person installing; error is empty when all went well.
struct Report {
    QStringList lines;
    QString error;
    // Every file of the install's the step put or found in place (for install_manifest.txt).
    QStringList files;
};

// The program folder an install with this prefix makes.
QString ProgramFolderOf(const QString& prefix);
// Where the desktop entry and icon go: the user's data folder (XDG_DATA_HOME, else
// ~/.local/share) for the home folder, else the prefix's share folder.
QString DesktopDataFolderOf(const QString& prefix);

// The files an install puts into the program folder: path in the folder -> the file shipped.
using Shipped = QMap<QString, QString>;
// The program's resources folder (Graphics, the default settings), the program and the
// spelling dictionary (left out when there is none).
Shipped ShippedFiles(const QString& resources, const QString& executable, const QString& dictionary);

// The file, in the program folder, that records what the last install put there.
inline const QString kManifestName = QStringLiteral(".quorlane-installed");

// Puts every shipped file into program. The program is replaced in one rename, so a copy
// that runs goes on running; any other file the school or teacher changed since the last
// install (it matches neither what was installed then nor what is shipped now) is kept. The
// data folders are never touched.
Report InstallProgramFolder(const Shipped& shipped, const QString& program);

// Called before each step that changes a folder, with the step's name: tests stop there.
using StepHook = std::function<void(const QString& step)>;

// Moves what an earlier version left in its program folder old (data folders, the user
// dictionary, a changed Qor.ini or picture) into program, all or nothing: everything is copied
// into a working folder in program first, which one rename then commits; a kill before that
// leaves everything in old, one after it is finished by the next run. What ships unchanged
// stays behind. A name that both folders hold with different contents
// stops the move before anything moves.
Report MoveIn(const QString& old, const QString& program, const Shipped& shipped, const StepHook& hook = {});

// Writes the desktop entry (named as the package's) and the program's icon under dataFolder's
// applications and icons/hicolor folders, for the program in program; the entry an earlier
// install wrote under another name goes.
Report InstallDesktopEntry(const QString& program, const QString& dataFolder);

// Writes, for a system install, the desktop entry (the program found on the PATH,
// its icon by name) and the icon in several sizes under icons/hicolor of shareFolder, from the
// logo picture.
Report WriteSystemDesktopFiles(const QString& logo, const QString& shareFolder);

} // namespace install
