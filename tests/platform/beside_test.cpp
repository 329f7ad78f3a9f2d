/*
 * Runs jobs through Beside and checks what comes back to the thread that started them: progress in
 * order, then one outcome, a value or an exception. Each Case starts its jobs with Watch and Note
 * filling a Seen, and the one test body compares that Seen with what the case expects. Gates hold
 * a job at a known point, so that cancelling or destroying its owner meets it while it is still at
 * work.
 */
#include "platform/beside.h"
#include "support/support.h"
#include <QCoreApplication>
#include <QString>
#include <gtest/gtest.h>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using platform::Beside;
using platform::Outcome;

namespace {

// A gate the job waits at until the test opens it.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    void Open()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        open = true;
        opened.notify_all();
    }
    // Wakes a job waiting here to see that its run was cancelled.
    void Wake()
    {
        // Taking the mutex keeps the notification from falling between a waiter's look at its
        // condition and its going to sleep, where it would be lost until the time limit.
        const std::lock_guard<std::mutex> lock(mutex);
        opened.notify_all();
    }
    // False when the run was cancelled first.
    bool Pass(const platform::BesideBase::Run* run = nullptr)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The wait ends when the gate opens, the run is cancelled or the patience runs out;
        // testing open once more makes the last two come out as false.
        return opened.wait_for(lock, std::chrono::milliseconds(qortest::kPatienceMs),
                               [&] { return open || (run && run->Cancelled()); })
            && open;
    }
};

// What the window's thread saw of one job.
struct Seen {
    std::vector<int> progress;
    std::vector<QString> results;
    std::vector<QString> thrown;
    // Starts true and can only fall, so one callback on another thread is enough to fail the test.
    // A case in which nothing comes back leaves it true.
    bool onWindowThread = true;
};

struct Case {
    const char* name;
    // Runs one job on beside, noting in seen what comes back; true once nothing more is to come.
    void (*run)(Seen& seen);
    std::vector<int> progress;
    std::vector<QString> results;
    std::vector<QString> thrown;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The values the job hands back: counted up from copied values, reported in order.
QString Count(Beside<int>::Run& run, QString name, int to)
{
    for (int i = 1; i <= to; ++i)
        run.Report(i);
    return name + QString::number(to);
}

// Must be called on the window's thread, whose id it takes for comparison. The callback refers to
// seen, which therefore has to outlive beside; the cases hold to this by making beside inside run.
void Watch(Beside<int>& beside, Seen& seen)
{
    const std::thread::id window = std::this_thread::get_id();
    beside.onProgress = [&seen, window](const int& p) {
        seen.onWindowThread = seen.onWindowThread && std::this_thread::get_id() == window;
        seen.progress.push_back(p);
    };
}

// Makes the callback for a job's end. Get() gives the value or throws what the job threw, so an
// outcome lands in results or in thrown, not in both. Like Watch, it has to be called on the
// window's thread.
const auto Note = [](Seen& seen) {
    const std::thread::id window = std::this_thread::get_id();
    return [&seen, window](Outcome<QString> outcome) {
        seen.onWindowThread = seen.onWindowThread && std::this_thread::get_id() == window;
        try {
            seen.results.push_back(outcome.Get());
        } catch (const std::exception& e) {
            seen.thrown.push_back(QString::fromLatin1(e.what()));
        }
    };
};

class BesideTest : public ::testing::TestWithParam<Case> {};

TEST_P(BesideTest, HandsBackOnTheWindowsThread)
{
    Seen seen;
    GetParam().run(seen);
    // Whatever was still on its way comes now, or never.
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.progress, GetParam().progress);
    EXPECT_EQ(seen.results, GetParam().results);
    EXPECT_EQ(seen.thrown, GetParam().thrown);
    EXPECT_TRUE(seen.onWindowThread);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, BesideTest,
    ::testing::Values(
        Case{"ValueAndProgressInOrder",
             [](Seen& seen) {
                 Beside<int> beside;
                 Watch(beside, seen);
                 QString name = QStringLiteral("count");
                 beside.Start([name](Beside<int>::Run& run) { return Count(run, name, 5); }, Note(seen));
                 name.clear(); // the job has its own copy
                 // Nothing has run the event loop since Start, so the outcome is still to be
                 // handed over, however quick the job was.
                 EXPECT_TRUE(beside.Running());
                 // ASSERT leaves this lambda only; the test body still compares what was seen.
                 ASSERT_TRUE(qortest::WaitUntil([&] { return !beside.Running(); }));
             },
             {1, 2, 3, 4, 5},
             {QStringLiteral("count5")},
             {}},
        Case{"ExceptionPassedOnceAfterItsProgress",
             [](Seen& seen) {
                 Beside<int> beside;
                 Watch(beside, seen);
                 beside.Start(
                     [](Beside<int>::Run& run) -> QString {
                         run.Report(7);
                         throw std::runtime_error("no disk");
                     },
                     Note(seen));
                 ASSERT_TRUE(qortest::WaitUntil([&] { return !beside.Running(); }));
                 // Nothing more comes of it.
                 QCoreApplication::processEvents();
             },
             {7},
             {},
             {QStringLiteral("no disk")}},
        Case{"WaitHandsBackHereAtOnce",
             [](Seen& seen) {
                 Beside<int> beside;
                 Watch(beside, seen);
                 beside.Start([](Beside<int>::Run& run) { return Count(run, QStringLiteral("w"), 3); }, Note(seen));
                 // Wait itself hands over the progress and the outcome on this thread, so the
                 // result is counted before processEvents is called.
                 beside.Wait();
                 EXPECT_FALSE(beside.Running());
                 EXPECT_EQ(seen.results.size(), 1u) << "no event loop ran";
             },
             {1, 2, 3},
             {QStringLiteral("w3")},
             {}},
        Case{"NextJobAfterTheFirstsEnd",
             [](Seen& seen) {
                 Beside<int> beside;
                 Watch(beside, seen);
                 const auto note = Note(seen);
                 // The second job starts from inside the first one's end callback, so Beside has
                 // to be ready for a new Start by then. Progress reads 1 from job a, then 1 and 2
                 // from job b.
                 beside.Start([](Beside<int>::Run& run) { return Count(run, QStringLiteral("a"), 1); },
                              [&beside, note](Outcome<QString> first) {
                                  note(std::move(first));
                                  beside.Start([](Beside<int>::Run& run) { return Count(run, QStringLiteral("b"), 2); },
                                               note);
                              });
                 ASSERT_TRUE(qortest::WaitUntil([&] { return seen.results.size() == 2 && !beside.Running(); }));
             },
             {1, 1, 2},
             {QStringLiteral("a1"), QStringLiteral("b2")},
             {}},
        Case{"CancelStopsTheJobAndDropsWhatItHands",
             [](Seen& seen) {
                 Beside<int> beside;
                 Watch(beside, seen);
                 auto gate = std::make_shared<Gate>();
                 auto stopped = std::make_shared<std::atomic_bool>(false);
                 beside.Start(
                     [gate, stopped](Beside<int>::Run& run) {
                         run.WhenCancelled([gate, stopped] {
                             stopped->store(true);
                             gate->Wake();
                         });
                         run.Report(1);
                         gate->Pass(&run);
                         run.Report(2);
                         return QStringLiteral("late");
                     },
                     Note(seen));
                 // This may come before the job has set its cancel handler, or even begun. Either
                 // way the handler must have run when Cancel returns, and the 1 reported meanwhile
                 // is dropped. Nobody opens the gate here: the handler's Wake is what lets the job
                 // go.
                 beside.Cancel();
                 EXPECT_TRUE(stopped->load());
                 EXPECT_FALSE(beside.Running());
             },
             {},
             {},
             {}},
        Case{"OwnerGoneWithProgressOnTheWay",
             [](Seen& seen) {
                 // Two gates: reported tells the test that the progress was sent, gate keeps the
                 // job from finishing. Shared pointers keep both alive for as long as the job
                 // holds its copies.
                 auto reported = std::make_shared<Gate>();
                 auto gate = std::make_shared<Gate>();
                 {
                     Beside<int> beside;
                     Watch(beside, seen);
                     beside.Start(
                         [gate, reported](Beside<int>::Run& run) {
                             run.WhenCancelled([gate] { gate->Wake(); });
                             run.Report(1);
                             reported->Open();
                             gate->Pass(&run);
                             return QStringLiteral("gone");
                         },
                         Note(seen));
                     // Waiting here runs no event loop, so the progress is still undelivered when
                     // beside is destroyed at the end of the block. The test body's processEvents
                     // would then bring out a stray delivery.
                     ASSERT_TRUE(reported->Pass());
                 }
                 gate->Open();
             },
             {},
             {},
             {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
