/*
 * Hands out the stored pointer itself; a new name isn't copied.
 */
#include "program_name.h"

namespace termconsole {
namespace {

const char* name = "quelmora";

}  // namespace

const char* programName() {
  return name;
}

void setProgramName(const char* newName) {
  name = newName;
}

}  // namespace termconsole
