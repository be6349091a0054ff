// Reading a small file whole, but only when it is a regular file: whatever else may stand under its
// name (a FIFO, a device, a socket, a directory) is never read and never waited on, and a file
// larger than the caller's limit is refused without being read.
#ifndef REGULAR_FILE_H
#define REGULAR_FILE_H

#include <cstddef>
#include <string>

namespace regular_file {

enum class ReadOutcome {
  kNoFile,   // missing, not to be opened, or no regular file
  kDamaged,  // a regular file longer than the limit, or one that could not be read to its end
  kRead,     // the whole file is in the string
};

// Reads the file `path` whole into `bytes`, when it is a regular file no longer than `limit`.
ReadOutcome read(const char* path, std::size_t limit, std::string& bytes);

}  // namespace regular_file

#endif  // REGULAR_FILE_H
