// What a ThreadSanitizer build adds to every program it makes, so that the tests, and the
// programs they and the build run, report only what may be a race of ours.
#include <cstdarg>
#include <dlfcn.h>
#include <sched.h>
#include <sys/types.h>

// Tests start peers after threads have begun; the suppressions are Qt's, see the file.
extern "C" const char* __tsan_default_options()
{
    return "die_after_fork=0 suppressions=" QOR_SOURCE_DIR "/tests/support/tsan.supp";
}

// QProcess starts its child with clone(CLONE_VM | CLONE_VFORK): until it execs, the child runs
// in the parent's memory, on the starting thread's sanitizer state. The sanitizer's clone takes
// it for a fork and resets that state for the child, in the parent's memory, so every lock and
// message of that process afterwards goes unseen: each later hand-over between threads is
// reported as a race, and real ones may be missed. Started as a fork, the child gets a copy of
// its own, as the sanitizer's vfork does. QProcess hears of a failed exec through its pipe, not
// through shared memory, so it behaves as before.
extern "C" int clone(int (*fn)(void*), void* stack, int flags, void* arg, ...) noexcept
{
    using Clone = int (*)(int (*)(void*), void*, int, void*, ...);
    static const auto next = reinterpret_cast<Clone>(dlsym(RTLD_NEXT, "clone"));
    va_list more;
    va_start(more, arg);
    int* parentTid = va_arg(more, int*);
    void* tls = va_arg(more, void*);
    pid_t* childTid = va_arg(more, pid_t*);
    va_end(more);
    if ((flags & (CLONE_VM | CLONE_VFORK)) == (CLONE_VM | CLONE_VFORK) && !(flags & CLONE_THREAD))
        flags &= ~(CLONE_VM | CLONE_VFORK);
    return next(fn, stack, flags, arg, parentTid, tls, childTid);
}
