#pragma once
// Work run in steps on the calling thread, on a stack of its own: the work stops where it calls
// Pause and goes on at the next Resume. A long job that must stay on the window's thread (it
// reads and writes module state) so leaves the window's events room between its steps, without
// being rewritten to keep its place itself. A run given up before its end is unwound from its
// pause: Pause throws Abandoned, which the work lets pass, so its scopes restore what they set.
//
// No event loop runs within a step: what the work would show the teacher waits (AfterStep) until
// the outermost step has paused or ended, and is shown then, on the caller's own stack. Misuse is
// refused loudly: Resume while the run's Resume is under way and Pause outside its own step throw
// std::logic_error; a run destroyed while its Resume is under way ends the program with a message.
#include <functional>
#include <memory>

namespace platform {

class SteppedRun {
public:
    // What Pause throws in a run given up; it derives from nothing the work catches.
    struct Abandoned {};

    explicit SteppedRun(std::function<void()> work);
    // A run not at its end is given up and unwound here. Never while its Resume is under way
    // (from within the work, or from what AfterStep shows).
    ~SteppedRun();
    SteppedRun(const SteppedRun&) = delete;
    SteppedRun& operator=(const SteppedRun&) = delete;

    // Runs the work until its next Pause or its end, then shows what the step set aside (when
    // no outer step runs); true at its end. An exception the work lets out comes out here,
    // once, and ends the run.
    bool Resume();
    bool Done() const;
    // Called by the work, within its own step (not that of a run nested in it): goes back to
    // the Resume that ran it.
    void Pause();

    // True while a step of any run is under way on this thread.
    static bool InStep();
    // Runs what once the outermost step under way has paused or ended, in order; at once when
    // no step is under way. Dropped when that step was the unwinding of a run given up.
    static void AfterStep(std::function<void()> what);
    // Throws std::logic_error naming what when a step is under way: what would run an event
    // loop there (a question, a dialog), where nothing may.
    static void RefuseWithinStep(const char* what);

private:
    struct Fiber;
    std::unique_ptr<Fiber> fiber;
};

} // namespace platform
