/*
 * Fetches update files from the host and lets them into use after a check. FetchUnsigned relies on
 * an https host and FetchSigned on a signature; FetchUpdater and FetchDictionary build on these
 * and also test the content before renaming it into place. Names starting with SavePrefix are
 * working copies beside the final file. The versions list can have listeners: FetchVersionsList
 * counts its running gets, and when the last one ends, the callbacks queued by AwaitVersionsList
 * are answered on the application's thread.
 */
#include "services/update/downloads.h"
#include "platform/shell.h"
#include "services/update/versions.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include "text/dictvolume.h"
#include <QCoreApplication>
#include <QFile>
#include <atomic>
#include <utility>
#include <vector>

namespace update {

namespace {

const int UpdaterTimeoutSeconds = 15;
const int DictionaryTimeoutSeconds = 15;

// Puts a checked working file in place of target.
bool PutInPlace(const platform::FolderItem& working, const platform::FolderItem& target)
{
    // A rename swaps a file in one step, so a reader finds the old one or the new one. It needs
    // both names on one file system, hence working copies in the target's own folder. A folder
    // that has contents cannot be renamed over, which is why FetchUpdater first moves the old
    // application aside.
    return std::rename(QFile::encodeName(working.AbsolutePath()).constData(),
                       QFile::encodeName(target.AbsolutePath()).constData())
           == 0;
}

// The gets of the versions list under way, counted on whichever thread runs them.
std::atomic_int& listGets()
{
    static std::atomic_int running = 0;
    return running;
}

// What waits for their answer: kept and called on the application's thread alone.
std::vector<std::function<void(Fetched)>>& listWaiting()
{
    // No lock guards this: AwaitVersionsList adds to it on the application's thread, and the end
    // of a get touches it from a call posted to that same thread.
    static std::vector<std::function<void(Fetched)>> waiting;
    return waiting;
}

} // namespace

Fetched FetchUnsigned(platform::HTTPSocket& socket, const UpdateHost& host, const QString& name,
                      const platform::FolderItem& target, int timeoutSeconds)
{
    if (!host.Secure())
        return Fetched::NotSecure;
    return socket.Get(host.URL(UpdatePath + name), target, timeoutSeconds) ? Fetched::Done : Fetched::NotDownloaded;
}

Fetched FetchVersionsList(platform::HTTPSocket& socket, const UpdateHost& host, const platform::FolderItem& list,
                          int timeoutSeconds)
{
    // Counted for as long as the get runs, however it ends, so nobody waits on a get that threw.
    class Counted {
    public:
        Counted() { ++listGets(); }
        ~Counted()
        {
            // With two gets overlapping, the first to end takes the count from 2 to 1 and stays
            // silent; the second takes it to 0 and answers everyone with its own outcome.
            if (--listGets() != 0)
                return;
            // The destructor runs on the thread of the get, so the answer is posted to the
            // application object. Exchanging the list for an empty one there means a callback is
            // taken out once and not called again by a later get.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [fetched = fetched] {
                    // Each answer from the event loop, as a get of its own would end.
                    for (std::function<void(Fetched)>& call : std::exchange(listWaiting(), {}))
                        QMetaObject::invokeMethod(QCoreApplication::instance(),
                                                  [call = std::move(call), fetched] { call(fetched); },
                                                  Qt::QueuedConnection);
                },
                Qt::QueuedConnection);
        }
        Fetched fetched = Fetched::NotDownloaded;
    } get;
    // Stored in the guard rather than returned directly, because its destructor passes this member
    // on to those waiting.
    get.fetched = FetchUnsigned(socket, host, QStringLiteral("MACversions.txt"), list, timeoutSeconds);
    return get.fetched;
}

bool AwaitVersionsList(std::function<void(Fetched)> answered)
{
    // The get may end between this test and the push below without losing the callback: its answer
    // is posted to this thread and cannot run before this function has returned.
    if (listGets() == 0)
        return false;
    listWaiting().push_back(std::move(answered));
    return true;
}

Fetched FetchSigned(platform::HTTPSocket& socket, const UpdateHost& host, const QString& name,
                    const platform::FolderItem& folder, int timeoutSeconds)
{
    const platform::FolderItem working = folder.Child(platform::SavePrefix + name);
    const platform::FolderItem signature = folder.Child(platform::SavePrefix + name + QStringLiteral(".sig"));
    const QString url = host.URL(UpdatePath + name);
    Fetched result = Fetched::NotDownloaded;
    // The signature is asked for once the file itself has arrived. If either get fails, result
    // stays NotDownloaded; a bad signature or a failed rename gives NotUsable, and the rename is
    // not tried until the signature has passed.
    if (socket.Get(url, working, timeoutSeconds) && socket.Get(url + QStringLiteral(".sig"), signature, timeoutSeconds))
        result = SignatureValid(working, signature, host.SigningKey) && PutInPlace(working, folder.Child(name)) ? Fetched::Done
                                                                                               : Fetched::NotUsable;
    // After a success the working file has already moved to its final name and this finds nothing;
    // after a failure it clears what was left.
    QFile::remove(working.AbsolutePath());
    QFile::remove(signature.AbsolutePath());
    return result;
}

Fetched FetchUpdater(platform::HTTPSocket& socket, const UpdateHost& host, const platform::FolderItem& program,
                     QStringList& told)
{
    const QString archiveName = QStringLiteral("Qor4Updater.zip");
    const Fetched fetched = FetchSigned(socket, host, archiveName, program, UpdaterTimeoutSeconds);
    if (fetched != Fetched::Done)
        return fetched;
    // Unpacked apart first; only a whole updater takes the old one's place.
    const QString root = program.AbsolutePath();
    platform::FolderItem work = program.Child(platform::SavePrefix + QStringLiteral("Qor4Updater-unpack"));
    platform::FolderItem aside = program.Child(platform::SavePrefix + QStringLiteral("Qor4Updater.app"));
    const auto remove = [&root, &told](const platform::FolderItem& folder) {
        if (folder.Exists())
            if (const QString why = qormod::RemoveFolderWithin(folder.AbsolutePath(), root); !why.isEmpty())
                told << why;
    };
    // Leftovers of an interrupted run would be in the way: the new archive must unpack into an
    // empty folder, and the old application cannot be moved onto a full one.
    for (const platform::FolderItem& stale : {work, aside})
        remove(stale);
    Fetched result = Fetched::NotUsable;
    // An empty text from UnzipArchive counts as success, and the program must then be found inside
    // before the installed updater is touched.
    if (work.CreateAsFolder() && platform::UnzipArchive(program.Child(archiveName), work).isEmpty()
        && UpdaterProgram(work).Exists()) {
        const platform::FolderItem app = program.Child(QStringLiteral("Qor4Updater.app"));
        const bool hadOld = app.Exists();
        // Two renames make the swap: the old application goes aside, then the new one takes its
        // name. If the second fails, the old one is moved back; if the first fails, nothing has
        // changed.
        if (!hadOld || PutInPlace(app, aside)) {
            if (PutInPlace(work.Child(QStringLiteral("Qor4Updater.app")), app)) {
                result = Fetched::Done;
            } else if (hadOld) {
                PutInPlace(aside, app);
            }
        }
    }
    for (const platform::FolderItem& done : {work, aside})
        remove(done);
    return result;
}

Fetched FetchDictionary(platform::HTTPSocket& socket, const UpdateHost& host, const platform::FolderItem& program)
{
    const platform::FolderItem working = program.Child(platform::SavePrefix + QStringLiteral("dictionary"));
    Fetched result = FetchUnsigned(socket, host, QStringLiteral("dictionary"), working, DictionaryTimeoutSeconds);
    if (result == Fetched::Done) {
        QFile file(working.AbsolutePath());
        // The whole file is parsed, and a dictionary that gives any error text is refused before
        // it can replace the one in use.
        const bool sound = file.open(QIODevice::ReadOnly) && dictvolume::read(file.readAll()).errorText.isEmpty();
        file.close();
        result = sound && PutInPlace(working, program.Child(QStringLiteral("dictionary"))) ? Fetched::Done
                                                                                           : Fetched::NotUsable;
    }
    QFile::remove(working.AbsolutePath());
    return result;
}

platform::FolderItem DictionaryFile(const platform::FolderItem& program)
{
    const platform::FolderItem own = program.Child(QStringLiteral("dictionary"));
    const platform::FolderItem used = qormod::ProgramFile(program, QStringLiteral("dictionary"));
    // The comparison is strict, so with equal dates the program folder's own copy wins. Without an
    // own copy, the other path is returned whether or not a file is there.
    if (used == own || !own.Exists() || used.ModificationDate() > own.ModificationDate())
        return used;
    return own;
}

QString FailureMessage(Fetched fetched, const platform::HTTPSocket& socket, const QString& file, const QString& retry)
{
    // Tested first, because no request was made and the socket's status says nothing about this
    // case. The retry text is not used here, so a caller may pass an empty one.
    if (fetched == Fetched::NotSecure)
        return QStringLiteral("Quorlane did not download the ") + file
               + QStringLiteral(", because the update host named in Update.ini, ") + UpdateSettings().Host
               + QStringLiteral(", is not a secure (https) address, and nothing else shows that the ") + file
               + QStringLiteral(" is genuine.  Please ask whoever looks after Quorlane at your school to name an https "
                                "host in Update.ini.");
    // With retry "try again" this reads "  Please try again later."; the leading spaces join it to
    // the sentence before.
    const QString later = QStringLiteral("  Please ") + retry + QStringLiteral(" later.");
    if (fetched == Fetched::NotUsable)
        return QStringLiteral("Quorlane downloaded the ") + file
               + QStringLiteral(", but it did not pass Quorlane's check, so it was not kept.") + later;
    const QString unable = QStringLiteral("Quorlane was unable to download the ") + file + QStringLiteral(".  ");
    if (socket.HTTPStatusCode() == 0)
        return unable + QStringLiteral("To correct this, connect this computer to the internet and ") + retry
               + QLatin1Char('.');
    return unable + socket.ErrorText() + later;
}

platform::FolderItem UpdaterProgram(const platform::FolderItem& folder)
{
    // FetchUpdater tests this path in the unpacked copy, and SelfUpdater starts the same path in
    // the program folder, so the two have to agree.
    return folder.Child(QStringLiteral("Qor4Updater.app")).Child(QStringLiteral("Qor4Updater"));
}

} // namespace update
