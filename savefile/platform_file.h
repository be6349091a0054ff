// What the save file asks of the system where systems differ: room on the disk reserved before a
// file is overwritten in place, and a file's bytes forced to the disk itself. Each takes the
// system's own call where the build found it (cmake/PlatformCalls.cmake), and otherwise POSIX's.
#pragma once

#include <cstddef>

namespace durable::platform {

// Asks the file system for the room of the first `size` bytes of the file `fd`, holes included
// (the C library may emulate it by writing zeros where there were none). Returns 0 when it is
// taken, an error number when there is none (no room, no quota left, a size limit, an I/O error),
// or -1 when the file system, or the system, cannot reserve room: the caller writes zeros then.
int reserveRoom(int fd, std::size_t size);

// Forces what was written to `fd` to the disk, through the drive's own cache where the system
// tells fsync(2) from that (F_FULLFSYNC): whether it is there.
bool forceToDisk(int fd);

}  // namespace durable::platform
