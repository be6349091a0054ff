// The program's name, which its messages on standard error begin with: "quelmora" unless the
// program says otherwise before the console is first shown.
#pragma once

namespace termconsole {

const char* programName();
// `name` must live as long as the program.
void setProgramName(const char* name);

}  // namespace termconsole
