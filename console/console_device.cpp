#include "console_device.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "program_name.h"

namespace termconsole {

Console& Console::instance() {
  static Console console;
  return console;
}

Console::Console() : streambuf_(model_) {
  // From here on every byte written to std::cout lands in the model at once, in program order
  // with the cursor moves and attribute changes, as on the Windows console.
  standardOutput_ = std::cout.rdbuf(&streambuf_);
}

Console::~Console() {
  // Before the stream buffer goes: the standard streams are flushed after this, at exit.
  std::cout.rdbuf(standardOutput_);
}

void Console::useBackend(ConsoleBackend* backend) {
  backend_ = backend;
  waiting_.count = 0;
  nextWaiting_ = 0;
}

ConsoleBackend& Console::backend() {
  if (backend_ == nullptr) {
    // A program built without a back end: nothing could show the console or give it a key.
    std::fprintf(stderr, "%s: no console back end chosen\n", programName());
    std::abort();
  }
  return *backend_;
}

void Console::present() {
  backend().present(model_);
}

int Console::readKeyCode() {
  if (nextWaiting_ < waiting_.count) return waiting_.codes[nextWaiting_++];
  present();
  waiting_ = backend().readKey();
  nextWaiting_ = 1;
  return waiting_.codes[0];
}

Console::ModelStreambuf::int_type Console::ModelStreambuf::overflow(int_type ch) {
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  model_.put(static_cast<unsigned char>(traits_type::to_char_type(ch)));
  return ch;
}

std::streamsize Console::ModelStreambuf::xsputn(const char* bytes, std::streamsize count) {
  model_.write(bytes, static_cast<std::size_t>(count));
  return count;
}

}  // namespace termconsole
