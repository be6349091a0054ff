// Reads the bytes a terminal sends for key presses, one byte at a time, and gives out the console
// key codes they stand for. Every escape sequence is read whole, whatever the terminal's terminfo
// entry lists: CSI (ESC [ ... final byte), SS3 (ESC O x), the old mouse report (ESC [ M and three
// bytes), SGR mouse reports, focus reports, pasted text between its bracketing markers, and the
// terminal's strings (OSC, DCS...). The terminal's answers to the front end's requests (cursor
// position, a mode's state) are events of their own. A sequence that names no console key gives no
// event at all: it is dropped whole, none of its bytes reaches the game, and the game's key read
// goes on waiting. A character beyond ASCII, whatever the locale's encoding, is one key of its own
// code, so that none of its bytes reaches the game either. The keypad gives its digits and Enter in
// either keypad mode.
//
// Time is an input, so that the class does no I/O: `add` takes the moment a byte was read, and
// `quietUntil` tells that the terminal has been quiet until then. A lone ESC, and a sequence or a
// character cut off by a pause, end at the pause: ESC as the key 27, the cut ones dropped without
// an event.
#pragma once

#include <chrono>
#include <cstddef>

#include "character_assembler.h"
#include "console_backend.h"

namespace termconsole {

class KeyParser {
 public:
  using Clock = std::chrono::steady_clock;
  // How long the terminal may pause inside a sequence (and after a lone ESC).
  static constexpr std::chrono::milliseconds kSequencePause{25};
  // How long it may pause inside pasted text before the paste is taken to have ended.
  static constexpr std::chrono::milliseconds kPastePause{1000};

  struct Event {
    enum class Kind { Key, CursorReport, ModeReport };
    Kind kind;
    KeyCodes key;  // Kind::Key
    // Kind::CursorReport, the answer to ESC [ 6 n: the cursor's row and column, from 1.
    int row;
    int column;
    // Kind::ModeReport, the answer to ESC [ ? mode $ p: the private mode and its setting, as
    // ModeSetting counts it.
    int mode;
    int setting;
  };

  // One more byte, read at `now`.
  void add(unsigned char byte, Clock::time_point now);
  // Nothing came after the last byte until `now`: a sequence or character still waiting for its
  // rest ends when the pause has lasted long enough.
  void quietUntil(Clock::time_point now);
  // The next event, oldest first.
  bool take(Event& event);

  // Whether the bytes so far wait for more (a sequence or character begun); then `deadline` is
  // when a pause cuts them off.
  bool waiting() const;
  Clock::time_point deadline() const;

 private:
  enum class State {
    Ground,
    Escape,              // ESC
    EscapeIntermediate,  // ESC and intermediate bytes: an escape sequence of its own
    Csi,                 // ESC [ and parameters
    LinuxFunctionKey,    // ESC [ [: the Linux console's F1 to F5
    Ss3,                 // ESC O
    MouseReport,         // ESC [ M: three bytes follow, whatever they are
    String,              // OSC, DCS, SOS, PM, APC: up to BEL or ESC backslash
    StringEscape,        // ESC inside a string
    Paste,               // pasted text, up to the closing marker
  };

  static constexpr std::size_t kMaxParameterBytes = 16;
  static constexpr std::size_t kQueueCapacity = 4;

  void ground(unsigned char byte);
  void escape(unsigned char byte);
  void controlSequence(unsigned char byte);
  void singleShift(unsigned char byte);
  void finishControlSequence(unsigned char final);
  void finishSingleShift(unsigned char final);
  void paste(unsigned char byte);
  // Drops the sequence under way, giving no event, and reads `byte` afresh (CAN and SUB, which
  // cancel a sequence, are dropped with it).
  void cutShort(unsigned char byte);
  void beginSequence(State state);

  void push(const Event& event);
  void key(const KeyCodes& codes);
  void cursorReport(int row, int column);
  void modeReport(int mode, int setting);

  State state_ = State::Ground;
  Clock::time_point last_{};
  CharacterAssembler characters_;

  char parameters_[kMaxParameterBytes] = {};
  std::size_t parameterCount_ = 0;
  bool malformed_ = false;  // too many parameter or intermediate bytes, or bytes out of order
  unsigned char intermediate_ = 0;  // the one intermediate byte before the final byte, or 0
  int mouseBytesLeft_ = 0;
  std::size_t pasteEndMatched_ = 0;

  Event queue_[kQueueCapacity] = {};
  std::size_t queueStart_ = 0;
  std::size_t queueCount_ = 0;
};

}  // namespace termconsole
