#include "platform/library.h"
#include "platform/exceptions.h"
#include <QString>
#include <dlfcn.h>

namespace platform {

void* LibraryFunction(const char* library, const char* name)
{
    // Kept for the run, and global: the name is then found where a linked library's would be.
    if (!dlopen(library, RTLD_NOW | RTLD_GLOBAL))
        throw RuntimeException(QStringLiteral("The library %1 cannot be loaded: %2")
                                   .arg(QString::fromLocal8Bit(library), QString::fromLocal8Bit(dlerror())));
    void* function = dlsym(RTLD_DEFAULT, name);
    if (!function)
        throw RuntimeException(QStringLiteral("The library %1 has no function %2")
                                   .arg(QString::fromLocal8Bit(library), QString::fromLatin1(name)));
    return function;
}

} // namespace platform
