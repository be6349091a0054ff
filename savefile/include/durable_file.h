// Writing a file so that a failure never destroys the one it replaces: a new file beside it, forced
// to the disk and renamed over it (durable_file.cpp), or, where the folder takes no new files but
// the file may be written, the file overwritten in place once every check that can fail has passed
// (overwrite_in_place.cpp).
#ifndef DURABLE_FILE_H
#define DURABLE_FILE_H

#include <cstddef>

namespace durable {

// Replaces the file `path` names (following symbolic links) with `size` bytes, or creates it.
// Returns true only when the new contents were written whole and took the name; otherwise the old
// file is as it was, and no temporary file of this call remains.
bool replaceFile(const char* path, const char* bytes, std::size_t size);

// Overwrites the existing regular file `target` with `size` bytes. True only when all of them
// reached the disk; a failure found before the first old byte is overwritten (no room, a file size
// limit, no regular file) leaves the old contents and length as they were.
bool overwriteInPlace(const char* target, const char* bytes, std::size_t size);

}  // namespace durable

#endif  // DURABLE_FILE_H
