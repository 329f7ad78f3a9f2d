#pragma once
#include <functional>
#include <utility>

// Faults put into the walk of whole folders: before each unlinkat and openat the program makes,
// a test may act (as another program would) or give an error number for the call to fail with.
extern std::function<int(int folder, const char* name)> beforeUnlinkat;
extern std::function<int(int folder, const char* name)> beforeOpenat;

// Sets a fault for the life of the guard.
struct Fault {
    Fault(std::function<int(int, const char*)>& hook, std::function<int(int, const char*)> fault) : hook(hook)
    {
        hook = std::move(fault);
    }
    ~Fault() { hook = nullptr; }
    std::function<int(int, const char*)>& hook;
};
