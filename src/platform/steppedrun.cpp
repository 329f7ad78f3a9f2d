#include "platform/steppedrun.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#define QOR_ASAN_FIBERS 1
#endif
#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#define QOR_TSAN_FIBERS 1
#endif

namespace platform {

namespace {

// As much as a thread's stack: the work may load fonts.
constexpr size_t StackBytes = size_t(8) << 20;

} // namespace

struct SteppedRun::Fiber {
    std::function<void()> work;
    ucontext_t caller{};
    ucontext_t own{};
    void* stack = nullptr;
    bool started = false;
    bool done = false;
    // A step is under way on the fiber's stack; the run's Resume is under way (the step, or
    // what the step set aside being shown).
    bool running = false;
    bool resuming = false;
    bool abandon = false;
    // The step under way when this one began: a run nested in that one's work.
    Fiber* outer = nullptr;
    // The innermost step under way on this thread, and what the steps set aside for after the
    // outermost one.
    static inline thread_local Fiber* current = nullptr;
    static inline thread_local std::vector<std::function<void()>> afterSteps;
    std::exception_ptr error;
    // The sanitizers are told of every switch, so that they follow the stack in use.
    void* callerFakeStack = nullptr;
    void* ownFakeStack = nullptr;
    const void* callerBottom = nullptr;
    size_t callerSize = 0;
#if QOR_TSAN_FIBERS
    void* callerTsan = nullptr;
    void* ownTsan = nullptr;
#endif

    // Leaves the caller's stack for the fiber's.
    void enter()
    {
#if QOR_ASAN_FIBERS
        __sanitizer_start_switch_fiber(&callerFakeStack, static_cast<char*>(stack), StackBytes);
#endif
#if QOR_TSAN_FIBERS
        callerTsan = __tsan_get_current_fiber();
        __tsan_switch_to_fiber(ownTsan, 0);
#endif
        swapcontext(&caller, &own);
#if QOR_ASAN_FIBERS
        __sanitizer_finish_switch_fiber(callerFakeStack, nullptr, nullptr);
#endif
    }

    // Goes back to the caller's stack; ending: never to come back.
    void leave(bool ending)
    {
#if QOR_ASAN_FIBERS
        __sanitizer_start_switch_fiber(ending ? nullptr : &ownFakeStack, callerBottom, callerSize);
#endif
#if QOR_TSAN_FIBERS
        __tsan_switch_to_fiber(callerTsan, 0);
#endif
        if (ending) {
            setcontext(&caller);
            std::terminate();
        }
        swapcontext(&own, &caller);
        arrived(ownFakeStack);
    }

    void arrived([[maybe_unused]] void* fakeStack)
    {
#if QOR_ASAN_FIBERS
        __sanitizer_finish_switch_fiber(fakeStack, &callerBottom, &callerSize);
#endif
    }

    static void entry(unsigned high, unsigned low)
    {
        auto* f = reinterpret_cast<Fiber*>((std::uintptr_t(high) << 32) | std::uintptr_t(low));
        f->arrived(nullptr);
        try {
            if (!f->abandon)
                f->work();
        } catch (const Abandoned&) {
        } catch (...) {
            f->error = std::current_exception();
        }
        f->done = true;
        f->leave(true);
    }
};

SteppedRun::SteppedRun(std::function<void()> work) : fiber(std::make_unique<Fiber>())
{
    fiber->work = std::move(work);
    const long page = sysconf(_SC_PAGESIZE);
    void* stack = mmap(nullptr, StackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK | MAP_NORESERVE,
                       -1, 0);
    if (stack == MAP_FAILED)
        throw std::bad_alloc();
    // A run past its stack faults at once instead of writing over what lies below.
    mprotect(stack, size_t(page), PROT_NONE);
    fiber->stack = stack;
#if QOR_TSAN_FIBERS
    fiber->ownTsan = __tsan_create_fiber(0);
#endif
}

SteppedRun::~SteppedRun()
{
    if (fiber->resuming) {
        // Its stack, or the frame of its Resume, is in use: going on would run on freed memory.
        std::fputs("Quorlane: a stepped run was destroyed while its Resume was under way\n", stderr);
        std::abort();
    }
    if (fiber->started && !fiber->done) {
        fiber->abandon = true;
        try {
            Resume();
        } catch (...) {
        }
    }
#if QOR_TSAN_FIBERS
    __tsan_destroy_fiber(fiber->ownTsan);
#endif
#if QOR_ASAN_FIBERS
    // The frames it left for good keep their red zones: memory mapped here later (a font file)
    // would read as a stack overflow.
    __asan_unpoison_memory_region(fiber->stack, StackBytes);
#endif
    munmap(fiber->stack, StackBytes);
}

bool SteppedRun::Resume()
{
    Fiber& f = *fiber;
    if (f.resuming)
        throw std::logic_error("A stepped run was resumed while its Resume was under way");
    if (f.done)
        return true;
    f.resuming = true;
    struct Resuming {
        Fiber& f;
        ~Resuming() { f.resuming = false; }
    } resuming{f};
    if (!f.started) {
        f.started = true;
        getcontext(&f.own);
        f.own.uc_stack.ss_sp = f.stack;
        f.own.uc_stack.ss_size = StackBytes;
        f.own.uc_link = nullptr;
        const auto address = reinterpret_cast<std::uintptr_t>(&f);
        makecontext(&f.own, reinterpret_cast<void (*)()>(&Fiber::entry), 2, unsigned(address >> 32),
                    unsigned(address & 0xffffffffu));
    }
    f.outer = std::exchange(Fiber::current, &f);
    f.running = true;
    f.enter();
    f.running = false;
    Fiber::current = f.outer;
    if (!Fiber::current) {
        std::vector<std::function<void()>> shown = std::exchange(Fiber::afterSteps, {});
        if (!f.abandon)
            for (const std::function<void()>& what : shown)
                what();
    }
    if (f.error)
        std::rethrow_exception(std::exchange(f.error, nullptr));
    return f.done;
}

bool SteppedRun::Done() const { return fiber->done; }

void SteppedRun::Pause()
{
    Fiber& f = *fiber;
    if (Fiber::current != &f)
        throw std::logic_error("A stepped run was paused outside its own step");
    f.leave(false);
    if (f.abandon)
        throw Abandoned{};
}

bool SteppedRun::InStep() { return Fiber::current != nullptr; }

void SteppedRun::AfterStep(std::function<void()> what)
{
    if (Fiber::current)
        Fiber::afterSteps.push_back(std::move(what));
    else
        what();
}

void SteppedRun::RefuseWithinStep(const char* what)
{
    if (Fiber::current)
        throw std::logic_error(std::string(what) + " was asked for within a step of a stepped run");
}

} // namespace platform
