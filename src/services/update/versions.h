#pragma once
#include "platform/folderitem.h"
#include <QByteArray>
#include <QString>
#include <optional>

// The online update's shared part: the update host, the versions list, version numbers, the
// installed updater's version file and the check of what may be run.
namespace update {

// Settings of this installation, not the teacher's. Every update path is relative to Host.
// What is downloaded to be run (program update, updater) must carry a detached Ed25519
// signature, "<file>.sig" beside it on the host, made with the key whose public half is
// SigningKey (32 bytes, base64). Files without one come only from an https Host.
// A download beside the window takes a copy made on the window's thread.
struct UpdateHost {
    QString Host = QStringLiteral("https://www.quorlane.example");
    QString SigningKey = QStringLiteral("VJPLkpjU4P+4vUPVAyoIrIWcnXkeuXfwmeowAMkE3IE=");

    // Whether the host is an https address, whose certificate shows who answers.
    bool Secure() const;
    // Host + path, path starting with "/".
    QString URL(const QString& path) const;
};
// The settings in force, on the window's thread.
UpdateHost& UpdateSettings();
// Reads "Update.ini" in the program folder, where an administrator sets them without a
// rebuild: lines "Host=" and "SigningKey=" (names in any letter case, other lines ignored).
// Each setting the file gives replaces the one in force; one it leaves out or gives empty
// keeps its value. No file, no change.
void ReadUpdateSettings();
inline const QString UpdatePath = QStringLiteral("/Qor4MAC/Update/");

// The online update's module values: the versions-list code read next, and the folder that
// receives a program update.
struct SUGlobalsState {
    QString SUThisAppsCode;
    platform::FolderItem SUSaveToFolder;
    // The start window's update steps ran in this run of the program: a start window made
    // again on the way back from another window does not ask the host again.
    bool startUpStepsDone = false;
};
SUGlobalsState& SUGlobals();

// One line of the versions list: code, version, file, and the info (the rest of the line).
struct VersionLine {
    QString code;
    QString version;
    QString file;
    QString info;
};
VersionLine SplitVersionLine(const QString& line);
// The first line of the list whose code is code (letter case ignored); none when the list
// has no such line or cannot be read.
std::optional<VersionLine> FindVersionLine(const platform::FolderItem& list, const QString& code);

// Versions are three dotted whole numbers, major first; a part without digits counts 0 and
// parts after the third are ignored. True when offered is newer than current.
bool VersionNewer(const QString& offered, const QString& current);

// The versions list, "MACversions.txt" where the program writes its own files
// (qormod::WritableProgramFolder, as do the updater, program updates and the dictionary).
platform::FolderItem VersionsListFile();

// Qor4Updater.ini in the preferences folder's Quorlane4: "Version: " and the updater's version.
platform::FolderItem UpdaterVersionFile();
// The recorded version; "" when there is none.
QString InstalledUpdaterVersion();
// Writes the file; false when the preferences folder has no Quorlane4 or it cannot be written.
bool WriteUpdaterVersion(const QString& version);

// Whether the school's administrator, not the teacher, updates the program: the teacher cannot
// write in the program folder or in the executable's (a package, an install for all users).
// The update check then tells what is new, but fetches and starts no updater and no update.
bool AdministratorUpdates();
// What the teacher is told then, naming the version that is new (none: nothing is new yet).
QString AdministratorUpdatesText(const QString& version);

// A versions-list file field is used as a file name in a local folder: only a plain name is.
bool IsPlainFileName(const QString& name);

// Whether signature (64 bytes, raw or base64) signs the file's bytes with the key (an
// UpdateHost's SigningKey).
bool SignatureValid(const platform::FolderItem& file, const platform::FolderItem& signature, const QString& signingKey);

} // namespace update
