#pragma once
// Work beside the window: one job at a time runs on a thread of its own, from values copied in
// for it, and touches nothing else. What it reports and what it ends with (its value, or what it
// threw, once) are handed back to the window's thread through queued calls, in the order made.
// Cancel asks the job to stop and drops whatever it has yet to hand back; a Beside that goes
// (with the window that holds it) cancels first and waits for the thread: no call comes after.
#include <QObject>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

namespace platform {

// What a job ended with: its value, or what it threw.
template <class T>
class Outcome {
public:
    explicit Outcome(std::exception_ptr thrown) : thrown(std::move(thrown)) {}
    explicit Outcome(T value) : value(std::move(value)) {}
    bool Failed() const { return thrown != nullptr; }
    const std::exception_ptr& Thrown() const { return thrown; }
    // The value; throws what the job threw.
    T& Get()
    {
        if (thrown)
            std::rethrow_exception(thrown);
        return *value;
    }

private:
    std::optional<T> value;
    std::exception_ptr thrown;
};

// The value of a job that returns nothing.
struct Nothing {};

class BesideBase {
public:
    // What the job sees of its run; its calls are safe from the job's thread.
    class Run {
    public:
        // Cancel was asked: the job ends as soon as it can; what it hands back is dropped.
        bool Cancelled() const;
        // Runs stop when Cancel is asked (on the window's thread), or at once when it has been:
        // to end a transfer the job is blocked in, say.
        void WhenCancelled(std::function<void()> stop);

    protected:
        explicit Run(BesideBase* base) : base(base) {}
        BesideBase* base;
    };

    BesideBase();
    BesideBase(const BesideBase&) = delete;
    BesideBase& operator=(const BesideBase&) = delete;
    ~BesideBase();

    // A job started and its outcome not yet handed back (nor cancelled).
    bool Running() const { return running; }
    // Asks the job to stop, waits for its thread and drops what it has yet to hand back.
    void Cancel();
    // Waits here for the job's end and hands back at once what is due: for the few steps that
    // cannot go on without the value. Nothing when no job runs.
    void Wait();

protected:
    // Runs job on a new thread. No job may be running.
    void Launch(std::function<void()> job);
    // From the job's thread: call runs on the window's thread, after those handed before; last
    // marks the outcome, which ends the run.
    void Hand(std::function<void()> call, bool last = false);

private:
    void drain();
    void join();
    mutable std::mutex mutex;
    std::condition_variable ended;
    std::deque<std::pair<std::function<void()>, bool>> handed;
    bool cancelled = false;
    bool finished = false; // the job has handed its outcome
    bool posted = false;   // a drain is on its way to the window's thread
    std::function<void()> stop;
    // Touched on the window's thread alone.
    bool running = false;
    std::thread worker;
    // Made on the window's thread: the queued calls go to it, and go with it.
    QObject relay;
};

// Progress is what the job reports on its way (Run::Report); the window sees each, in order.
template <class Progress = Nothing>
class Beside : public BesideBase {
public:
    class Run : public BesideBase::Run {
    public:
        explicit Run(Beside* owner) : BesideBase::Run(owner) {}
        // Hands progress to onProgress on the window's thread.
        void Report(Progress progress)
        {
            auto* self = static_cast<Beside*>(base);
            self->Hand([self, progress = std::move(progress)] {
                if (self->onProgress)
                    self->onProgress(progress);
            });
        }
    };

    Beside() = default;
    ~Beside() { Cancel(); }

    // Runs on the window's thread with each progress the job reports.
    std::function<void(const Progress&)> onProgress;

    // Runs job(Run&) beside the window and then done(Outcome<its value>) on the window's
    // thread. job holds only values copied for it.
    template <class Job, class Done>
    void Start(Job job, Done done)
    {
        using Value = std::invoke_result_t<Job&, Run&>;
        using Kept = std::conditional_t<std::is_void_v<Value>, Nothing, Value>;
        Launch([this, job = std::move(job), done = std::move(done)]() mutable {
            Run run(this);
            auto outcome = std::make_shared<std::optional<Outcome<Kept>>>();
            try {
                if constexpr (std::is_void_v<Value>) {
                    job(run);
                    outcome->emplace(Kept{});
                } else {
                    outcome->emplace(job(run));
                }
            } catch (...) {
                outcome->emplace(std::current_exception());
            }
            Hand([done = std::move(done), outcome]() mutable { done(std::move(**outcome)); }, true);
        });
    }
};

} // namespace platform
