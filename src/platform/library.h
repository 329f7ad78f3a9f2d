#pragma once

namespace platform {

// The address of the function name in library (a file name such as "libarchive.so.13"), which
// is loaded at the first call for it, so that a library few runs need is not loaded at every
// start. The name is looked up as the linker binds a call: a definition in the program itself
// comes first. Throws platform::RuntimeException when the library or the function is missing.
void* LibraryFunction(const char* library, const char* name);

} // namespace platform

// The function of library that its header declares as function, with the type declared there;
// looked up at its first use only.
#define QOR_LIBRARY_FUNCTION(library, function)                                                          \
    ([] {                                                                                                \
        static auto* const found =                                                                       \
            reinterpret_cast<decltype(&function)>(::platform::LibraryFunction(library, #function));      \
        return found;                                                                                    \
    }())

// The libraries loaded so, named by their sonames at build time.
#define QOR_ARCHIVE(function) QOR_LIBRARY_FUNCTION(QOR_LIBARCHIVE, function)
#define QOR_CRYPTO(function) QOR_LIBRARY_FUNCTION(QOR_LIBCRYPTO, function)
#define QOR_XRANDR(function) QOR_LIBRARY_FUNCTION(QOR_LIBXRANDR, function)
