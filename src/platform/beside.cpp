/*
 * Passes calls from a job's thread to the window's thread through a queue guarded by the mutex.
 * Hand appends a call and posts a drain, which takes calls out one by one and runs them unlocked;
 * Wait runs the same drain directly once the outcome is queued. Cancel sets the flag that stops
 * draining, then ends the thread and empties the queue.
 */
#include "platform/beside.h"
#include <QMetaObject>

namespace platform {

bool BesideBase::Run::Cancelled() const
{
    const std::lock_guard<std::mutex> lock(base->mutex);
    return base->cancelled;
}

void BesideBase::Run::WhenCancelled(std::function<void()> stop)
{
    {
        const std::lock_guard<std::mutex> lock(base->mutex);
        if (!base->cancelled) {
            base->stop = std::move(stop);
            return;
        }
    }
    // Called with the mutex released, so stop may itself ask Cancelled without deadlock.
    stop();
}

BesideBase::BesideBase() = default;

BesideBase::~BesideBase() { Cancel(); }

void BesideBase::Launch(std::function<void()> job)
{
    Q_ASSERT(!running);
    join();
    {
        const std::lock_guard<std::mutex> lock(mutex);
        cancelled = false;
        finished = false;
        stop = nullptr;
    }
    worker = std::thread(std::move(job));
    running = true;
}

void BesideBase::Hand(std::function<void()> call, bool last)
{
    bool post = false;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        handed.emplace_back(std::move(call), last);
        if (last) {
            finished = true;
            ended.notify_all();
        }
        // One drain serves many calls: three reports made before it runs post it once. drain
        // clears the flag under the same lock that finds the queue empty, so a later call posts
        // anew.
        post = !std::exchange(posted, true);
    }
    if (post)
        QMetaObject::invokeMethod(&relay, [this] { drain(); }, Qt::QueuedConnection);
}

void BesideBase::drain()
{
    for (;;) {
        std::pair<std::function<void()>, bool> next;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            if (handed.empty() || cancelled) {
                posted = false;
                return;
            }
            next = std::move(handed.front());
            handed.pop_front();
        }
        if (next.second) {
            // The job's thread has nothing left to do but end.
            join();
            // Cleared before the outcome's call runs, so that call may launch the next job.
            running = false;
        }
        next.first();
    }
}

void BesideBase::Wait()
{
    if (!running)
        return;
    {
        std::unique_lock<std::mutex> lock(mutex);
        ended.wait(lock, [this] { return finished; });
    }
    drain();
}

void BesideBase::Cancel()
{
    std::function<void()> stopping;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        cancelled = true;
        stopping = std::exchange(stop, nullptr);
    }
    // Must come before join: a job blocked in a transfer might not end until stop breaks it off.
    if (stopping)
        stopping();
    join();
    running = false;
    // Dropped here, on the window's thread, with whatever they hold.
    std::deque<std::pair<std::function<void()>, bool>> dropped;
    // Declared after dropped, so the lock is released first and the calls are destroyed without
    // it.
    const std::lock_guard<std::mutex> lock(mutex);
    dropped.swap(handed);
}

void BesideBase::join()
{
    // A thread cannot join itself.
    if (worker.joinable() && worker.get_id() != std::this_thread::get_id())
        worker.join();
}

} // namespace platform
