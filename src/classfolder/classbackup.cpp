#include "classfolder/classbackup.h"
#include "classfolder/classarchive.h"
#include "classfolder/classimport.h"
#include "platform/beside.h"
#include "platform/shell.h"
#include "platform/strings.h"
#include "shared/qormod.h"
#include <QObject>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>
#include <sys/resource.h>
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

struct BackupsBeside::State {
    struct Job {
        QString className;
        FolderItem classFolder;
        FolderItem backupFolder;
        std::function<void(const Result&)> done;
    };
    struct Wait {
        QString className;
        bool hasContext = false; // dropped if the context goes first
        QPointer<const QObject> context;
        std::function<void()> then;
    };
    platform::Beside<Progress> beside;
    std::deque<Job> waiting;
    std::optional<Job> current;
    std::vector<Wait> waits;
    int delivering = 0; // the done being run, one within another's message
    bool beginning = false; // the next backup begins once the window is free
    QObject relay;
};

BackupsBeside& BackupsBeside::instance()
{
    static BackupsBeside backups;
    return backups;
}

BackupsBeside::BackupsBeside() : state(std::make_unique<State>())
{
    state->beside.onProgress = [this](const Progress& now) { show(now); };
}

BackupsBeside::~BackupsBeside() = default;

void BackupsBeside::Start(const QString& className, const FolderItem& classFolder, const FolderItem& backupFolder,
                          std::function<void(const Result&)> done)
{
    state->waiting.push_back(State::Job { className, classFolder, backupFolder, std::move(done) });
    // It begins once the window has done with the step that asked for it (the rest of a pick:
    // reading the class picked and listing it): until then its reads, writes and library loading
    // would only slow that step.
    if (!state->current && !std::exchange(state->beginning, true))
        QTimer::singleShot(0, &state->relay, [this] {
            state->beginning = false;
            next();
        });
}

void BackupsBeside::next()
{
    if (state->current || state->waiting.empty())
        return;
    state->current = std::move(state->waiting.front());
    state->waiting.pop_front();
    const State::Job& job = *state->current;
    show(Progress { job.className, 0, 0 });
    state->beside.Start(
        [className = job.className, classFolder = job.classFolder, backupFolder = job.backupFolder,
         before = beforeEach](platform::Beside<Progress>::Run& run) {
            // Second to the window: the teacher's clicks come before the backup's reads and writes.
            ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
            if (before)
                before();
            Result result { className, QString(), {} };
            int shown = -1;
            result.failure = BackupClass(classFolder, backupFolder, &result.leftOut,
                                         [&](qulonglong done, qulonglong total) {
                                             Progress now { className, done, total };
                                             // Told as the percentage changes, not at every file.
                                             if (std::exchange(shown, now.percent()) != now.percent())
                                                 run.Report(std::move(now));
                                         });
            return result;
        },
        [this](platform::Outcome<Result> outcome) {
            Result result { state->current->className, QString(), {} };
            try {
                result = outcome.Get();
            } catch (const std::exception& e) {
                result.failure = QString::fromLocal8Bit(e.what());
            }
            ended(result);
        });
}

void BackupsBeside::ended(const Result& result)
{
    const std::function<void(const Result&)> done = std::move(state->current->done);
    state->current.reset();
    show(Progress {});
    next();
    {
        ++state->delivering;
        const auto left = qScopeGuard([this] { --state->delivering; });
        if (done)
            done(result);
    }
    release();
}

void BackupsBeside::show(const Progress& now)
{
    progress = now;
    if (onProgress)
        onProgress(now);
}

bool BackupsBeside::Pending(const QString& className) const
{
    const auto same = [&](const QString& name) { return className.isEmpty() || SameText(name, className); };
    return (state->current && same(state->current->className))
        || std::any_of(state->waiting.begin(), state->waiting.end(),
                       [&](const State::Job& job) { return same(job.className); });
}

void BackupsBeside::WhenDone(const QString& className, const QObject* context, std::function<void()> then)
{
    if (!Pending(className) && state->delivering == 0) {
        then();
        return;
    }
    state->waits.push_back(State::Wait { className, context != nullptr, context, std::move(then) });
    // Waited for, the next begins at once.
    next();
}

void BackupsBeside::release()
{
    // Not from within a message a done shows (a later backup's end is told meanwhile): that one
    // is answered first.
    if (state->delivering > 0)
        return;
    std::vector<State::Wait> due;
    for (auto it = state->waits.begin(); it != state->waits.end();) {
        if (Pending(it->className)) {
            ++it;
        } else {
            due.push_back(std::move(*it));
            it = state->waits.erase(it);
        }
    }
    for (const State::Wait& wait : due)
        if (!wait.hasContext || wait.context)
            wait.then();
}

void BackupsBeside::WaitAll()
{
    while (Busy()) {
        next();
        state->beside.Wait();
    }
    release();
}
