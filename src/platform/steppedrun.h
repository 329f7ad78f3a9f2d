#pragma once
// Work run in steps on the calling thread, on a stack of its own: the work stops where it calls
// Pause and goes on at the next Resume. A long job that must stay on the window's thread (it
// reads and writes module state) so leaves the window's events room between its steps, without
// being rewritten to keep its place itself. A run given up before its end is unwound from its
// pause: Pause throws Abandoned, which the work lets pass, so its scopes restore what they set.
#include <functional>
#include <memory>

namespace platform {

class SteppedRun {
public:
    // What Pause throws in a run given up; it derives from nothing the work catches.
    struct Abandoned {};

    explicit SteppedRun(std::function<void()> work);
    // A run not at its end is given up and unwound here (never from within the work).
    ~SteppedRun();
    SteppedRun(const SteppedRun&) = delete;
    SteppedRun& operator=(const SteppedRun&) = delete;

    // Runs the work until its next Pause or its end; true at its end. An exception the work
    // lets out comes out here, once, and ends the run. Within the work itself it does nothing.
    bool Resume();
    bool Done() const;
    // Called by the work: goes back to the Resume that ran it (nothing outside a Resume).
    void Pause();

private:
    struct Fiber;
    std::unique_ptr<Fiber> fiber;
};

} // namespace platform
