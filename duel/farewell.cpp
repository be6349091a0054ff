#include "farewell.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "program_name.h"

namespace quelmora::duel {
namespace {

// A plain buffer: a std::string would be destroyed before the exit handler runs.
char farewellLine[256];

void sayFarewell() {
  if (farewellLine[0] != '\0') {
    std::fprintf(stderr, "%s: %s\n", termconsole::programName(), farewellLine);
  }
}

}  // namespace

void armFarewell() {
  std::atexit(sayFarewell);
}

void sayAtExit(const std::string& line) {
  const std::size_t length = std::min(line.size(), sizeof farewellLine - 1);
  std::memcpy(farewellLine, line.data(), length);
  farewellLine[length] = '\0';
}

}  // namespace quelmora::duel
