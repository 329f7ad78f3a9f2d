#pragma once
#include "platform/folderitem.h"
#include "platform/httpget.h"
#include "services/update/versions.h"
#include <QStringList>
#include <functional>

// The downloads of the online update. Each fetches into a working name and puts the file in
// place only when it is whole and fit for use, so a failed or refused download never
// replaces what was there. Each takes the update host as a value, so that a download beside the
// window reads nothing the window's thread may change meanwhile.
namespace update {

// NotSecure: a file without a signature was not asked of a host that is not https.
enum class Fetched { Done, NotDownloaded, NotUsable, NotSecure };

// UpdatePath + name into target, for a file that carries no signature (the versions list, the
// dictionary, the Fenmark logo). Only an https host's certificate shows that such a file
// comes from the host named, so from any other host it is not even asked for.
Fetched FetchUnsigned(platform::HTTPSocket& socket, const UpdateHost& host, const QString& name,
                      const platform::FolderItem& target, int timeoutSeconds);

// The versions list into list, VersionsListFile() (FetchUnsigned). The host is asked once for
// those who wait on this get meanwhile (AwaitVersionsList); they hear NotDownloaded when the get
// throws.
Fetched FetchVersionsList(platform::HTTPSocket& socket, const UpdateHost& host, const platform::FolderItem& list,
                          int timeoutSeconds);
// Called on the application's thread: while a get of the versions list runs (the start-up's,
// beside its window), runs answered with its outcome on that thread once it has ended, and says
// true; else false, and answered never runs.
bool AwaitVersionsList(std::function<void(Fetched)> answered);

// UpdatePath + name into folder/name, kept only when its signature ("<name>.sig" beside it on
// the host) is valid.
Fetched FetchSigned(platform::HTTPSocket& socket, const UpdateHost& host, const QString& name,
                    const platform::FolderItem& folder, int timeoutSeconds);
// The updater: Qor4Updater.zip into the program folder, checked, and unpacked there, where
// it replaces Qor4Updater.app only when the new one is complete. It shows nothing: told gets
// what the caller is to tell the teacher (a working folder that could not be removed).
Fetched FetchUpdater(platform::HTTPSocket& socket, const UpdateHost& host, const platform::FolderItem& program,
                     QStringList& told);
// The spelling dictionary into program/dictionary, kept only when it reads as a word database.
Fetched FetchDictionary(platform::HTTPSocket& socket, const UpdateHost& host, const platform::FolderItem& program);

// The spelling dictionary in use for the program folder: the teacher's download in the
// settings folder (qormod::ProgramFile) only while it is newer than the program folder's own,
// so a newer one the administrator installs is never hidden.
platform::FolderItem DictionaryFile(const platform::FolderItem& program);

// What a download of file ("dictionary file") that did not succeed tells the teacher. Only
// when no answer came is the advice to connect to the internet and then retry ("try again");
// a refused insecure host is named, for whoever set it in Update.ini.
QString FailureMessage(Fetched fetched, const platform::HTTPSocket& socket, const QString& file, const QString& retry);

// The updater program inside folder's Qor4Updater.app, which takes over a downloaded program
// update.
platform::FolderItem UpdaterProgram(const platform::FolderItem& folder);

} // namespace update
