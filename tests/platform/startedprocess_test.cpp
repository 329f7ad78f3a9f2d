// A ThreadSanitizer build still sees what threads hand each other once the program has started
// a process: QProcess's child runs in the parent's memory until it execs, and would reset the
// sanitizer's record of the starting thread (tests/support/tsan.cpp).
#include "support/support.h"
#include <QProcess>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <ostream>
#include <thread>

#if defined(__SANITIZE_THREAD__)
namespace {
std::atomic_int reports = 0;
}
// Called by the sanitizer for each race it reports.
extern "C" void __tsan_on_report(const void*) { ++reports; }
#endif

namespace {

struct Start {
    const char* name;
    const char* program;
    const char* folder;
    bool starts;
    friend void PrintTo(const Start& start, std::ostream* out) { *out << start.name; }
};

class StartedProcess : public ::testing::TestWithParam<Start> {};

TEST_P(StartedProcess, StartsAsBeforeAndLeavesTheHandOversBetweenThreadsSeen)
{
#if !defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "only a ThreadSanitizer build has a record of the threads to lose";
#else
    const Start& start = GetParam();
    QProcess process;
    if (start.folder)
        process.setWorkingDirectory(QString::fromLatin1(start.folder));
    process.start(QString::fromLatin1(start.program), {});
    ASSERT_EQ(process.waitForStarted(qortest::kPatienceMs), start.starts);
    if (start.starts) {
        EXPECT_TRUE(process.waitForFinished(qortest::kPatienceMs));
        EXPECT_EQ(process.exitCode(), 0);
    } else {
        EXPECT_EQ(process.error(), QProcess::FailedToStart);
    }

    // A value handed over under a lock, after the start, on the thread that started it.
    const int before = reports.load();
    std::mutex lock;
    std::condition_variable changed;
    bool handed = false;
    int value = 0;
    std::thread beside([&] {
        const std::lock_guard<std::mutex> hold(lock);
        value = 42;
        handed = true;
        changed.notify_one();
    });
    {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [&] { return handed; });
        EXPECT_EQ(value, 42);
    }
    beside.join();
    EXPECT_EQ(reports.load(), before) << "the sanitizer no longer sees the lock";
#endif
}

INSTANTIATE_TEST_SUITE_P(Starts, StartedProcess,
                         ::testing::Values(Start{"Runs", "true", nullptr, true},
                                           Start{"ProgramMissing", "quorlane-no-such-program", nullptr, false},
                                           Start{"FolderMissing", "true", "/nonexistent/quorlane-folder", false}),
                         [](const ::testing::TestParamInfo<Start>& info) { return std::string(info.param.name); });

} // namespace
