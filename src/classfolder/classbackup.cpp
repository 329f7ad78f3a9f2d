#include "classfolder/classbackup.h"
#include "classfolder/classarchive.h"
#include "classfolder/classimport.h"
#include "platform/keyboard.h"
#include "platform/shell.h"
#include "platform/strings.h"
#include "shared/qormod.h"
#include <QObject>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace platform;

int BackupItemNumber(const QString& name)
{
    int n = 0;
    for (const QChar c : Left(name, 2)) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

QString BackupArchiveName(int number)
{
    return Format(number, QStringLiteral("00")) + QStringLiteral(".4BU");
}

bool IsBackupName(const QString& name)
{
    if (name.size() != 6 || !name.at(0).isDigit() || !name.at(1).isDigit()
        || !SameText(name.mid(2), QStringLiteral(".4BU")))
        return false;
    const int n = BackupItemNumber(name);
    return n >= 1 && n <= 90;
}

BackupStep PlanClassBackup(const QStringList& itemNames)
{
    BackupStep step;
    // Only backups number the next one, whatever else lies in the folder.
    int last = 0;
    int low = 0;
    bool wrapped = false;
    for (const QString& name : itemNames) {
        if (!IsBackupName(name))
            continue;
        const int n = BackupItemNumber(name);
        last = std::max(last, n);
        if (n < 15)
            low = std::max(low, n);
        if (n == 90)
            wrapped = true;
    }
    if (last == 90)
        last = low;
    step.lastNumber = last;
    // The one a rotation drops once the newest stands: 15 before it, counted round 90.
    const int before = last > 15 ? last - 15 : last + 75;
    if (last > 0 && std::any_of(itemNames.begin(), itemNames.end(), [&](const QString& name) {
            return IsBackupName(name) && BackupItemNumber(name) == before;
        }))
        step.cutNumber = before;
    if (itemNames.size() > 15) {
        step.startAgain = true;
        return step;
    }
    step.newNumber = last + 1;
    if (last > 14)
        step.dropNumber = last - 14;
    else if (wrapped)
        step.dropNumber = last + 76;
    return step;
}

namespace {

// The archive a start again writes before it empties the folder: once it stands, it is the
// newest backup, and the folder is to hold it alone as 01.
const QString StartAgainName = QStringLiteral("new.4BU.part");

// Removed for good, as the rotation drops a backup; a link is removed, never followed.
void DeleteItem(const FolderItem& item) { RemoveTree(item); }

// Empties the folder but for fresh, which then takes the name 01. Returns "" or what failed.
QString StartAgainWith(const FolderItem& fresh, const FolderItem& backupFolder)
{
    for (const FolderItem& item : backupFolder.Children())
        if (item.Name() != fresh.Name())
            DeleteItem(item);
    FolderItem placed(fresh);
    if (!placed.Rename(BackupArchiveName(1)))
        return QStringLiteral("The new backup could not be named %1: %2.")
            .arg(BackupArchiveName(1), QString::fromLocal8Bit(std::strerror(placed.LastErrorCode())));
    return QString();
}

// A start again cut short (the program ended as it emptied the folder) is finished first, and
// so is a rotation cut short (the program ended before it dropped the oldest backup), so that
// this backup is never counted as one too many. The names in the folder then.
QString FinishCutShort(const FolderItem& backupFolder, QStringList& names)
{
    const FolderItem fresh = backupFolder.Child(StartAgainName);
    if (fresh.Exists() && !fresh.Directory())
        if (const QString failure = StartAgainWith(fresh, backupFolder); !failure.isEmpty())
            return failure;
    const auto list = [&] {
        names.clear();
        for (const FolderItem& item : backupFolder.Children())
            names << item.Name();
    };
    list();
    if (const int cut = PlanClassBackup(names).cutNumber; cut > 0) {
        const FolderItem old = backupFolder.Child(BackupArchiveName(cut));
        if (!old.Directory())
            DeleteItem(old);
        list();
    }
    return QString();
}

} // namespace

QList<FolderItem> ClassBackups(const FolderItem& backupFolder)
{
    QStringList names;
    FinishCutShort(backupFolder, names);
    QList<FolderItem> backups;
    for (const FolderItem& item : backupFolder.Children())
        if (IsBackupName(item.Name()) && !item.Directory())
            backups << item;
    return backups;
}

QString BackupClass(const FolderItem& classFolder, const FolderItem& backupFolder, QList<LeftOutItem>* leftOut,
                    const ZipProgress& progress)
{
    QStringList names;
    if (const QString failure = FinishCutShort(backupFolder, names); !failure.isEmpty())
        return failure;
    const BackupStep step = PlanClassBackup(names);
    // A class as its newest backup holds it is not packed again.
    if (step.lastNumber > 0
        && platform::ZipFolderUnchanged(classFolder, backupFolder.Child(BackupArchiveName(step.lastNumber)), true))
        return QString();

    if (step.startAgain) {
        // Too many items: start the folder again, but only once a good archive stands in it.
        const FolderItem fresh = backupFolder.Child(StartAgainName);
        if (const QString failure = platform::ZipFolder(classFolder, fresh, true, leftOut, progress); !failure.isEmpty())
            return failure;
        return StartAgainWith(fresh, backupFolder);
    }

    if (const QString failure = platform::ZipFolder(classFolder, backupFolder.Child(BackupArchiveName(step.newNumber)),
                                                    true, leftOut, progress);
        !failure.isEmpty())
        return failure;
    if (step.dropNumber > 0) {
        const FolderItem old = backupFolder.Child(BackupArchiveName(step.dropNumber));
        if (old.Exists())
            DeleteItem(old);
    }
    return QString();
}

QString RestoreClassBackup(const platform::FolderItem& archive, const platform::FolderItem& classes,
                           const QString& name, bool replace, const QString& shownName, QString* note)
{
    if (!platform::IsSafeFileName(name))
        return QStringLiteral("The name \"%1\" cannot be a class folder name.").arg(name);
    platform::FolderItem work = NewClassWorkFolder(classes);
    if (!work.CreateAsFolder())
        return QStringLiteral("Unable to restore backup file.");
    // Unpacked where the files stay: the new class folder takes its name in one step.
    const QString failure = platform::UnzipArchiveInto(archive, work, shownName);
    if (!failure.isEmpty()) {
        qormod::DeleteFolder(work.AbsolutePath(), classes.AbsolutePath());
        return failure;
    }
    return PlaceNewClassFolder(work, classes, name, replace, note);
}

// ---------------------------------------------------------------- backups beside the window

struct BackupsBeside::Job {
    QString className;
    FolderItem classFolder;
    FolderItem backupFolder;
    std::function<void(const Result&)> done; // run on the window's thread alone
};

struct BackupsBeside::State {
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> waiting;
    bool running = false;
    Progress progress;
    std::deque<std::pair<std::function<void(const Result&)>, Result>> finished;
    bool stopping = false;
    bool mayBegin = true; // the window has done with the step that asked for the newest backup, or waits for it
    // Touched on the window's thread alone.
    std::vector<std::function<void()>> whenAllDone;
    int delivering = 0; // the done being run, one within another's message

    // Made on the window's thread: what the backups' thread hands back is run there.
    QObject relay;
    std::thread worker;
};

BackupsBeside& BackupsBeside::instance()
{
    static BackupsBeside backups;
    return backups;
}

BackupsBeside::BackupsBeside() : state(std::make_unique<State>())
{
    state->worker = std::thread([this] {
        // Second to the window: the teacher's clicks come before the backup's reads and writes.
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
        work();
    });
}

BackupsBeside::~BackupsBeside()
{
    {
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->stopping = true;
    }
    state->changed.notify_all();
    state->worker.join();
}

void BackupsBeside::Start(const QString& className, const FolderItem& classFolder, const FolderItem& backupFolder,
                          std::function<void(const Result&)> done)
{
    {
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->waiting.push_back(Job { className, classFolder, backupFolder, std::move(done) });
        state->mayBegin = false;
    }
    // It begins once the window has done with the step that asked for it (the rest of a pick:
    // reading the class picked and listing it): until then its reads, writes and library loading
    // would only slow that step.
    QTimer::singleShot(0, &state->relay, [this] { letBegin(); });
}

void BackupsBeside::letBegin()
{
    {
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->mayBegin = true;
    }
    state->changed.notify_all();
}

void BackupsBeside::WaitAll() { WaitFor(QString()); }

void BackupsBeside::WaitFor(const QString& className)
{
    // Whether a backup of the class (of any class for "") is still to end.
    const auto pending = [&] {
        const auto same = [&](const QString& name) { return className.isEmpty() || SameText(name, className); };
        return (state->running && same(state->progress.className))
            || std::any_of(state->waiting.begin(), state->waiting.end(), [&](const Job& job) { return same(job.className); });
    };
    {
        std::unique_lock<std::mutex> lock(state->mutex);
        if (pending()) {
            // Waited for, they begin at once.
            state->mayBegin = true;
            state->changed.notify_all();
            const WaitCursor wait;
            if (onWait) {
                lock.unlock();
                onWait();
                lock.lock();
            }
            state->changed.wait(lock, [&] { return !pending(); });
        }
    }
    deliver();
}

void BackupsBeside::WhenAllDone(std::function<void()> then)
{
    // Otherwise the last backup's end, handed to this thread, runs it.
    if (told())
        then();
    else
        state->whenAllDone.push_back(std::move(then));
}

bool BackupsBeside::Busy() const
{
    const std::lock_guard<std::mutex> lock(state->mutex);
    return state->running || !state->waiting.empty();
}

bool BackupsBeside::told() const
{
    const std::lock_guard<std::mutex> lock(state->mutex);
    return !state->running && state->waiting.empty() && state->finished.empty();
}

BackupsBeside::Progress BackupsBeside::Now() const
{
    const std::lock_guard<std::mutex> lock(state->mutex);
    return state->progress;
}

void BackupsBeside::post(std::function<void()> call)
{
    QMetaObject::invokeMethod(&state->relay, std::move(call), Qt::QueuedConnection);
}

void BackupsBeside::deliver()
{
    std::deque<std::pair<std::function<void(const Result&)>, Result>> ready;
    {
        const std::lock_guard<std::mutex> lock(state->mutex);
        ready.swap(state->finished);
    }
    {
        ++state->delivering;
        const auto left = qScopeGuard([this] { --state->delivering; });
        for (const auto& [done, result] : ready)
            if (done)
                done(result);
    }
    if (onProgress)
        onProgress(Now());
    // Not from within a message a done shows (a later backup's end is told meanwhile): that one
    // is answered first.
    if (state->delivering == 0 && !state->whenAllDone.empty() && told()) {
        const std::vector<std::function<void()>> then = std::exchange(state->whenAllDone, {});
        for (const auto& call : then)
            call();
    }
}

void BackupsBeside::work()
{
    const auto showProgress = [this] {
        if (onProgress)
            onProgress(Now());
    };
    std::unique_lock<std::mutex> lock(state->mutex);
    for (;;) {
        state->changed.wait(lock, [this] { return state->stopping || (state->mayBegin && !state->waiting.empty()); });
        if (state->waiting.empty())
            return;
        Job job = std::move(state->waiting.front());
        state->waiting.pop_front();
        state->running = true;
        state->progress = Progress { job.className, 0, 0 };
        lock.unlock();
        post(showProgress);
        if (beforeEach)
            beforeEach();
        Result result { job.className, QString(), {} };
        try {
            result.failure = BackupClass(job.classFolder, job.backupFolder, &result.leftOut,
                                         [this](qulonglong done, qulonglong total) {
                                             const std::lock_guard<std::mutex> guard(state->mutex);
                                             state->progress.done = done;
                                             state->progress.total = total;
                                         });
        } catch (const std::exception& e) {
            result.failure = QString::fromLocal8Bit(e.what());
        }
        lock.lock();
        state->finished.emplace_back(std::move(job.done), std::move(result));
        state->running = false;
        state->progress = Progress {};
        state->changed.notify_all();
        post([this] { deliver(); });
    }
}
