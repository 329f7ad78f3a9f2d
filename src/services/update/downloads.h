#pragma once
#include "platform/folderitem.h"
#include "platform/httpget.h"

// The downloads of the online update. Each fetches into a working name and puts the file in
// place only when it is whole and fit for use, so a failed or refused download never
// replaces what was there.
namespace update {

enum class Fetched { Done, NotDownloaded, NotUsable };

// UpdatePath + name into folder/name, kept only when its signature ("<name>.sig" beside it on
// the host) is valid.
Fetched FetchSigned(platform::HTTPSocket& socket, const QString& name, const platform::FolderItem& folder,
                    int timeoutSeconds);
// The updater: Qor4Updater.zip into the program folder, checked, and unpacked there, where
// it replaces Qor4Updater.app only when the new one is complete.
Fetched FetchUpdater(platform::HTTPSocket& socket, const platform::FolderItem& program);
// The spelling dictionary into program/dictionary, kept only when it reads as a word database.
Fetched FetchDictionary(platform::HTTPSocket& socket, const platform::FolderItem& program);

// What a download of file ("dictionary file") that did not succeed tells the teacher. Only
// when no answer came is the advice to connect to the internet and then retry ("try again").
QString FailureMessage(Fetched fetched, const platform::HTTPSocket& socket, const QString& file, const QString& retry);

// The updater program inside folder's Qor4Updater.app, which takes over a downloaded program
// update.
platform::FolderItem UpdaterProgram(const platform::FolderItem& folder);

} // namespace update
