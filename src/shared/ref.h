#pragma once
#include "platform/exceptions.h"
#include <cstddef>
#include <memory>
#include <utility>

namespace qormod {

// An object property that may hold none. Using it while it holds none raises the
// platform's nil-object error, so the caller's catch block reports it instead of a crash.
// Storing a new object releases the one held before.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(std::shared_ptr<T> object) : ptr(std::move(object)) {}

    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    explicit operator bool() const { return ptr != nullptr; }
    bool IsNil() const { return ptr == nullptr; }
    T* get() const { return ptr.get(); }
    void reset() { ptr.reset(); }

private:
    T& deref() const
    {
        if (!ptr)
            throw platform::NilObjectException(QStringLiteral("Nil object"));
        return *ptr;
    }
    std::shared_ptr<T> ptr;
};

// A fresh object for an object property: qormod::tbl = qormod::New<table>();
template <typename T, typename... Args>
Ref<T> New(Args&&... args)
{
    return Ref<T>(std::make_shared<T>(std::forward<Args>(args)...));
}

} // namespace qormod
