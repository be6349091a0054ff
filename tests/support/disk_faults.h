// Disks that fail, made inside one child process: each fault is put in force on the working
// directory and lasts until the child ends, so the test process itself is never affected.
#pragma once

#include <sys/types.h>

#include <string>

namespace quelmora::testing {

enum class DiskFault {
  kNone,                    // a healthy disk
  kDirectoryRefusesWrites,  // no file can be created in the working directory
  kSaveNameIsDirectory,     // "gameData.txt" is a directory
  kDiskFull,                // no space left: the first write into a new file fails
  kFileSizeLimit,           // a write stops part-way, the next one fails with EFBIG
  kFileWriteProtected,      // the previous save is the player's own, mode 0444, in a directory
                            // the player may write
  kReadOnlyFileSystem,      // the working directory is a file system mounted read-only
};

// The user "nobody", whom the tests play as where permissions must hold: the process is root.
uid_t nobodyUser();
gid_t nobodyGroup();

// Why this process cannot play as nobody (only root can become another user), or "" when it can.
// A case that needs nobody skips with it.
std::string nobodyUnavailable();
// Drops the process's privileges to nobody's. Throws std::runtime_error when it cannot.
void becomeNobody();
// Gives the working directory to nobody, so that nobody may create files in it, and drops the
// process's privileges to nobody's. Throws std::runtime_error when it cannot.
void playAsNobody();

// Mounts a tmpfs of `bytes` over the working directory, visible to this process only, and steps
// onto it. Returns an empty string, or why this machine cannot.
std::string mountTmpfs(long bytes);
// Writes the file `name` until the disk of the working directory has no room left.
void fillDisk(const char* name);
// Makes the working directory a read-only mount with the file `name` in it mounted writable on its
// own, as a container mounts one file into a read-only tree; visible to this process only. Returns
// an empty string, or why this machine cannot.
std::string mountReadOnlyWithWritableFile(const char* name);

// Puts `fault` in force in the working directory, with `previousSave` (when not empty) in place as
// "gameData.txt". Some faults need the file before them (writes refused) and others after them (a
// fresh file system over the directory), so this writes it too. Returns how the fault was brought
// about on this machine, beginning with "unavailable: " when this machine cannot bring it about
// (mounting not allowed). Throws std::runtime_error when it fails otherwise.
std::string breakDisk(DiskFault fault, const std::string& previousSave);

}  // namespace quelmora::testing
