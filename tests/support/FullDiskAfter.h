// A write() that fills the disk part-way, for the tests of writes that must survive a full disk.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <sys/types.h>
#include <unistd.h>

namespace Tovan::Testing {

// A write() that lets `budget` bytes through and then reports a full disk, as a disk filling up in
// the middle of a save does. Each copy of it counts its own budget, so each file written gets it.
inline auto FullDiskAfter(std::size_t budget) {
    return [budget](int fd, const void* data, std::size_t size) mutable -> ssize_t {
        if (budget == 0) {
            errno = ENOSPC;
            return -1;
        }
        std::size_t now = std::min(size, budget);
        budget -= now;
        return ::write(fd, data, now);
    };
}

} // namespace Tovan::Testing
