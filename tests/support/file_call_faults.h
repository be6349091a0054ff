// Answers of the file system that no disk at hand gives on demand, put in force in one child
// process by standing in for two C library calls of the game: a file that appears under a name
// just before the game links its new file there, a file system without hard links (FAT), and one
// that cannot reserve room (where neither it nor the C library has fallocate). Until put in force,
// both calls pass straight on to the C library.
#pragma once

#include <string>

namespace quelmora::testing {

// The next link(2) finds a file of another program's, holding `bytes`, already under its new name.
void fileAppearsBeforeLink(const std::string& bytes);
// Every link(2) fails with EPERM, as on a file system without hard links.
void refuseHardLinks();
// Every posix_fallocate answers EOPNOTSUPP, as on a file system that cannot reserve room.
void refuseRoomReservation();

}  // namespace quelmora::testing
