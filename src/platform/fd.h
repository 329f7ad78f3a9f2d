#pragma once
// An open file descriptor, closed when it goes.
#include <cerrno>
#include <unistd.h>
#include <utility>

namespace platform {

class Fd {
public:
    explicit Fd(int fd) : fd(fd) { }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { close(); }
    int get() const { return fd; }
    bool valid() const { return fd >= 0; }
    void reset(int other)
    {
        close();
        fd = other;
    }
    int release() { return std::exchange(fd, -1); }
    // 0, or the error number of closing (a write the disk could not take may show only here).
    int close()
    {
        const int err = fd >= 0 && ::close(fd) != 0 ? errno : 0;
        fd = -1;
        return err;
    }

private:
    int fd;
};

} // namespace platform
