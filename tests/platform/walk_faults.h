#pragma once
#include <functional>
#include <type_traits>
#include <utility>

// Faults put into the walk of whole folders: before each unlinkat and openat the program makes,
// a test may act (as another program would) or give an error number for the call to fail with;
// before each read, a test may act on what the descriptor reads.
extern std::function<int(int folder, const char* name)> beforeUnlinkat;
extern std::function<int(int folder, const char* name)> beforeOpenat;
extern std::function<void(int fd)> beforeRead;

// Sets a fault for the life of the guard.
template <typename F>
struct Fault {
    Fault(std::function<F>& hook, std::type_identity_t<std::function<F>> fault) : hook(hook) { hook = std::move(fault); }
    ~Fault() { hook = nullptr; }
    std::function<F>& hook;
};
