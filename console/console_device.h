// The one console of the program: its model, the stream buffer through which std::cout writes
// into it, the key codes waiting to be read, and the back end that shows it.
#pragma once

#include <ios>
#include <streambuf>

#include "console_backend.h"
#include "screen_model.h"

namespace termconsole {

class Console {
 public:
  // Created on first use (while the globals of the game are initialised) and destroyed after
  // everything made later, the program's front end and its exit handlers among them; std::cout
  // writes into it until then, and into the standard output again after.
  static Console& instance();
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  ScreenModel& model() { return model_; }

  // Shows the console through `backend` from now on, and drops any key codes still waiting. The
  // program chooses its back end before the console is first shown (the game's program the
  // terminal front end, tests a scripted one); nullptr leaves the console without one.
  void useBackend(ConsoleBackend* backend);

  // The next key code: a code still waiting from the last key press, or the first code of a new
  // one, read after the back end has been brought up to date.
  int readKeyCode();

  // Brings the back end up to date with the model.
  void present();

 private:
  Console();
  // The back end in use; ends the program, saying so, when none has been chosen.
  ConsoleBackend& backend();

  class ModelStreambuf : public std::streambuf {
   public:
    explicit ModelStreambuf(ScreenModel& model) : model_(model) {}

   protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;

   private:
    ScreenModel& model_;
  };

  // Makes sure std::cout exists before the constructor redirects it, whichever global happens to
  // create the console first.
  std::ios_base::Init standardStreams_;
  ScreenModel model_;
  ModelStreambuf streambuf_;
  std::streambuf* standardOutput_;  // what std::cout wrote to before
  ConsoleBackend* backend_ = nullptr;
  KeyCodes waiting_ = {{}, 0};
  int nextWaiting_ = 0;
};

}  // namespace termconsole
