// Disks that fail, made inside one child process: each fault is put in force on the working
// directory and lasts until the child ends, so the test process itself is never affected.
#pragma once

#include <string>

namespace quelmora::testing {

enum class DiskFault {
  kNone,                    // a healthy disk
  kDirectoryRefusesWrites,  // no file can be created in the working directory
  kSaveNameIsDirectory,     // "gameData.txt" is a directory
  kDiskFull,                // no space left: the first write into a new file fails
  kFileSizeLimit,           // a write stops part-way, the next one fails with EFBIG
};

// Puts `fault` in force in the working directory, with `previousSave` (when not empty) in place as
// "gameData.txt". Some faults need the file before them (writes refused) and others after them (a
// fresh file system over the directory), so this writes it too. Returns how the fault was brought
// about on this machine. Throws std::runtime_error when it cannot be.
std::string breakDisk(DiskFault fault, const std::string& previousSave);

}  // namespace quelmora::testing
