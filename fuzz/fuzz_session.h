// The whole game run in-process for a fuzzer: one scratch working directory for the process, a
// fresh console for every run, keys from a script, and a way to report a broken expectation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "scripted_backend.h"

namespace quelmora::fuzz {

// Makes a new scratch directory the working directory; call once, from LLVMFuzzerInitialize with
// its arguments. libFuzzer reads its arguments only after that call, so the paths among them
// (corpus directories, artifact prefix, dictionary) are made absolute first, and crash files go to
// the directory the fuzzer was started in unless -artifact_prefix says otherwise. The scratch
// directory is removed when the process exits normally.
void enterScratchDirectory(int* argc, char*** argv);

// Runs the program from the start on a blank console with `keys`. Returns true when the program
// ended by itself, false when it asked for a key the script does not have.
bool playGame(termconsole::ScriptedBackend& keys);

// A file of the working directory, or nothing when there is none.
std::optional<std::string> readFile(const char* name);
void writeFile(const char* name, const std::uint8_t* bytes, std::size_t size);
void removeFile(const char* name);
// The names of the working directory's entries other than `name`, one a line; empty when none.
std::string filesBeside(const char* name);

// Reports a broken expectation and aborts, which libFuzzer records as a crash with its input.
[[noreturn]] void fail(const std::string& what);

}  // namespace quelmora::fuzz
