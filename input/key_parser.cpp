// Terminal key bytes to console key codes: the escape sequence grammar, and which sequences name
// which keys.
#include "key_parser.h"

#include "key_codes.h"
#include "key_translation.h"

namespace termconsole {
namespace {

constexpr unsigned char kEscape = 0x1B;
constexpr unsigned char kBell = 0x07;
constexpr unsigned char kCancel = 0x18;
constexpr unsigned char kSubstitute = 0x1A;
constexpr KeyCodes kEscapeKey = {{keycode::kEscape, 0}, 1};
constexpr KeyCodes kEnterKey = {{keycode::kEnter, 0}, 1};

// The byte classes of ECMA-48's escape and control sequences.
constexpr bool isParameterByte(unsigned char byte) {
  return byte >= 0x30 && byte <= 0x3F;
}
constexpr bool isIntermediateByte(unsigned char byte) {
  return byte >= 0x20 && byte <= 0x2F;
}
constexpr bool isFinalByte(unsigned char byte) {
  return byte >= 0x40 && byte <= 0x7E;
}
// After ESC: the final bytes that open a string (DCS, SOS, OSC, PM, APC).
constexpr bool opensString(unsigned char byte) {
  return byte == 'P' || byte == 'X' || byte == ']' || byte == '^' || byte == '_';
}

// The closing marker of pasted text: ESC [ 2 0 1 ~.
constexpr char kPasteEnd[] = "\x1b[201~";
constexpr std::size_t kPasteEndLength = sizeof kPasteEnd - 1;
constexpr int kPasteStartCode = 200;

// The numbers of a control sequence: "1;5" is {1, 5}; an empty field is 0.
struct Parameters {
  static constexpr int kMax = 4;
  static constexpr int kLargest = 99999;
  char marker = 0;  // a private marker ('<', '=', '>', '?') before the numbers, or 0
  int values[kMax] = {};
  int count = 0;
  bool numeric = true;  // only digits and ';' after the marker, at most kMax numbers

  // No modifier, or the modifier 1 (none) after a first number of 1 or `first`.
  bool plain(int first) const {
    return count == 0 || (count == 1 && values[0] == first) ||
           (count == 2 && values[0] == first && values[1] == 1);
  }
};

Parameters parseParameters(const char* bytes, std::size_t length) {
  Parameters parameters;
  std::size_t i = 0;
  if (length > 0 && bytes[0] >= '<' && bytes[0] <= '?') parameters.marker = bytes[i++];
  if (i == length) return parameters;
  parameters.count = 1;
  for (; i < length; ++i) {
    const char c = bytes[i];
    if (c == ';' && parameters.count < Parameters::kMax) {
      ++parameters.count;
    } else if (c >= '0' && c <= '9') {
      int& value = parameters.values[parameters.count - 1];
      if (value < Parameters::kLargest) value = value * 10 + (c - '0');
    } else {
      parameters.numeric = false;  // ':' sub-parameters, a marker out of place, too many numbers
    }
  }
  return parameters;
}

template <typename From, typename To>
struct Entry {
  From from;
  To to;
};

// The entry of `table` for `from`: stores it in `to` and says whether there was one.
template <typename From, typename To, std::size_t Size>
bool lookUp(const Entry<From, To> (&table)[Size], From from, To& to) {
  for (const Entry<From, To>& entry : table) {
    if (entry.from == from) {
      to = entry.to;
      return true;
    }
  }
  return false;
}

// clang-format off
// The keys of a letter after CSI or SS3, as both cursor key modes send them.
constexpr Entry<unsigned char, TerminalKey> kLetterKeys[] = {
    {'A', TerminalKey::Up},   {'B', TerminalKey::Down}, {'C', TerminalKey::Right},
    {'D', TerminalKey::Left}, {'H', TerminalKey::Home}, {'F', TerminalKey::End},
    {'P', TerminalKey::F1},   {'Q', TerminalKey::F2},   {'R', TerminalKey::F3},
    {'S', TerminalKey::F4},
};

// The keys of CSI n ~ (VT220 style, as xterm, screen, tmux and the Linux console send them).
constexpr Entry<int, TerminalKey> kTildeKeys[] = {
    {1, TerminalKey::Home},   {2, TerminalKey::Insert}, {3, TerminalKey::Delete},
    {4, TerminalKey::End},    {5, TerminalKey::PageUp}, {6, TerminalKey::PageDown},
    {7, TerminalKey::Home},   {8, TerminalKey::End},
    {11, TerminalKey::F1},    {12, TerminalKey::F2},    {13, TerminalKey::F3},
    {14, TerminalKey::F4},    {15, TerminalKey::F5},    {17, TerminalKey::F6},
    {18, TerminalKey::F7},    {19, TerminalKey::F8},    {20, TerminalKey::F9},
    {21, TerminalKey::F10},
};

// The Linux console's F1 to F5: ESC [ [ and a letter.
constexpr Entry<unsigned char, TerminalKey> kLinuxFunctionKeys[] = {
    {'A', TerminalKey::F1}, {'B', TerminalKey::F2}, {'C', TerminalKey::F3},
    {'D', TerminalKey::F4}, {'E', TerminalKey::F5},
};

// The characters the keypad's keys stand for in application mode: SS3 p is keypad 0.
constexpr Entry<unsigned char, char32_t> kKeypadCharacters[] = {
    {'p', U'0'}, {'q', U'1'}, {'r', U'2'}, {'s', U'3'}, {'t', U'4'},
    {'u', U'5'}, {'v', U'6'}, {'w', U'7'}, {'x', U'8'}, {'y', U'9'},
    {'j', U'*'}, {'k', U'+'}, {'l', U','}, {'m', U'-'}, {'n', U'.'},
    {'o', U'/'}, {'X', U'='},
};
// clang-format on

}  // namespace

void KeyParser::add(unsigned char byte, Clock::time_point now) {
  last_ = now;
  switch (state_) {
    case State::Ground:
      ground(byte);
      return;
    case State::Escape:
      escape(byte);
      return;
    case State::EscapeIntermediate:
      if (isIntermediateByte(byte)) return;
      if (isFinalByte(byte) || isParameterByte(byte)) {
        state_ = State::Ground;  // an escape sequence of its own (Alt with a key): ignored
        return;
      }
      cutShort(byte);
      return;
    case State::Csi:
      controlSequence(byte);
      return;
    case State::LinuxFunctionKey: {
      state_ = State::Ground;
      TerminalKey functionKey = TerminalKey::F1;
      if (lookUp(kLinuxFunctionKeys, byte, functionKey)) {
        key(codesForKey(functionKey));
      } else if (byte < 0x20 || byte > 0x7E) {
        cutShort(byte);
      }
      return;
    }
    case State::Ss3:
      singleShift(byte);
      return;
    case State::MouseReport:
      // The button and the two coordinates, each a byte of any value.
      if (--mouseBytesLeft_ == 0) state_ = State::Ground;
      return;
    case State::String:
      if (byte == kBell || byte == kCancel || byte == kSubstitute) {
        state_ = State::Ground;
      } else if (byte == kEscape) {
        state_ = State::StringEscape;
      }
      return;
    case State::StringEscape:
      if (byte == '\\') {
        state_ = State::Ground;  // the string terminator, ESC backslash
      } else {
        state_ = State::Escape;  // the string was cut off by a new sequence
        escape(byte);
      }
      return;
    case State::Paste:
      paste(byte);
      return;
  }
}

void KeyParser::ground(unsigned char byte) {
  if (byte == kEscape) {
    characters_.reset();  // a sequence cuts a character short
    state_ = State::Escape;
    return;
  }
  characters_.add(byte);
  char32_t character = 0;
  while (characters_.take(character)) key(codesForCharacter(character));
}

void KeyParser::escape(unsigned char byte) {
  if (byte == '[') {
    beginSequence(State::Csi);
  } else if (byte == 'O') {
    beginSequence(State::Ss3);
  } else if (opensString(byte)) {
    state_ = State::String;
  } else if (byte == kEscape) {
    key(kEscapeKey);  // the first ESC stood alone; the second may begin a sequence
  } else if (isIntermediateByte(byte)) {
    state_ = State::EscapeIntermediate;
  } else if (byte < 0x80) {
    // ESC and a key at once is that key with Alt, or with Alt and Ctrl: the console has no code
    // for it, and it must not turn into the key alone.
    state_ = State::Ground;
  } else {
    // A byte beyond ASCII cannot continue a sequence: ESC was a key of its own.
    state_ = State::Ground;
    key(kEscapeKey);
    ground(byte);
  }
}

void KeyParser::controlSequence(unsigned char byte) {
  if (isParameterByte(byte)) {
    if (parameterCount_ == kMaxParameterBytes || intermediate_ != 0) {
      malformed_ = true;
    } else {
      parameters_[parameterCount_++] = static_cast<char>(byte);
    }
  } else if (isIntermediateByte(byte)) {
    // No key sequence has intermediate bytes; a mode report has one.
    if (intermediate_ != 0) malformed_ = true;
    intermediate_ = byte;
  } else if (isFinalByte(byte)) {
    state_ = State::Ground;
    if (!malformed_) finishControlSequence(byte);
  } else {
    cutShort(byte);
  }
}

void KeyParser::singleShift(unsigned char byte) {
  if (isParameterByte(byte)) {
    malformed_ = true;  // a modifier (ESC O 5 A and the like): a key with Ctrl, Alt or Shift
  } else if (isFinalByte(byte)) {
    state_ = State::Ground;
    if (!malformed_) finishSingleShift(byte);
  } else {
    cutShort(byte);
  }
}

void KeyParser::finishControlSequence(unsigned char final) {
  const Parameters parameters = parseParameters(parameters_, parameterCount_);
  if (!parameters.numeric) return;
  if (intermediate_ != 0) {
    if (intermediate_ == '$' && final == 'y' && parameters.marker == '?' && parameters.count == 2) {
      modeReport(parameters.values[0], parameters.values[1]);
    }
    return;
  }
  if (final == 'R' && parameters.count == 2 &&
      (parameters.marker == 0 || parameters.marker == '?')) {
    cursorReport(parameters.values[0], parameters.values[1]);
    return;
  }
  if (parameters.marker != 0) return;  // SGR mouse reports and other private sequences
  if (parameterCount_ == 0 && final == 'M') {
    state_ = State::MouseReport;
    mouseBytesLeft_ = 3;
    return;
  }
  if (parameterCount_ == 0 && final == '[') {
    state_ = State::LinuxFunctionKey;
    return;
  }
  TerminalKey named = TerminalKey::Up;
  if (final == '~' && parameters.count >= 1) {
    if (parameters.values[0] == kPasteStartCode && parameters.count == 1) {
      state_ = State::Paste;
      pasteEndMatched_ = 0;
      return;
    }
    if (parameters.plain(parameters.values[0]) && lookUp(kTildeKeys, parameters.values[0], named)) {
      key(codesForKey(named));
    }
    return;
  }
  // Focus reports (I, O), the keypad's middle key (E, G), Shift-Tab (Z) and keys with modifiers
  // are ignored here.
  if (parameters.plain(1) && lookUp(kLetterKeys, final, named)) key(codesForKey(named));
}

void KeyParser::finishSingleShift(unsigned char final) {
  TerminalKey named = TerminalKey::Up;
  char32_t character = 0;
  if (lookUp(kLetterKeys, final, named)) {
    key(codesForKey(named));
  } else if (final == 'M') {
    key(kEnterKey);  // the keypad's Enter
  } else if (lookUp(kKeypadCharacters, final, character)) {
    key(codesForCharacter(character));
  }
}

void KeyParser::paste(unsigned char byte) {
  // Pasted text is no key presses: all of it goes, up to the closing marker.
  if (static_cast<char>(byte) == kPasteEnd[pasteEndMatched_]) {
    if (++pasteEndMatched_ == kPasteEndLength) state_ = State::Ground;
  } else {
    pasteEndMatched_ = byte == kEscape ? 1 : 0;
  }
}

void KeyParser::cutShort(unsigned char byte) {
  state_ = State::Ground;
  if (byte == kCancel || byte == kSubstitute) return;  // they cancel a sequence, and are no keys
  ground(byte);
}

void KeyParser::beginSequence(State state) {
  state_ = state;
  parameterCount_ = 0;
  malformed_ = false;
  intermediate_ = 0;
}

void KeyParser::quietUntil(Clock::time_point now) {
  if (!waiting() || now < deadline()) return;
  if (state_ == State::Escape) key(kEscapeKey);
  state_ = State::Ground;
  characters_.reset();
}

bool KeyParser::waiting() const {
  return state_ != State::Ground || characters_.holdsBytes();
}

KeyParser::Clock::time_point KeyParser::deadline() const {
  return last_ + (state_ == State::Paste ? kPastePause : kSequencePause);
}

bool KeyParser::take(Event& event) {
  if (queueCount_ == 0) return false;
  event = queue_[queueStart_];
  queueStart_ = (queueStart_ + 1) % kQueueCapacity;
  --queueCount_;
  return true;
}

void KeyParser::push(const Event& event) {
  // No byte gives more than two events, and the reader takes them all before the next byte.
  if (queueCount_ == kQueueCapacity) return;
  queue_[(queueStart_ + queueCount_) % kQueueCapacity] = event;
  ++queueCount_;
}

void KeyParser::key(const KeyCodes& codes) {
  push({Event::Kind::Key, codes, 0, 0, 0, 0});
}

void KeyParser::cursorReport(int row, int column) {
  push({Event::Kind::CursorReport, {{0, 0}, 0}, row, column, 0, 0});
}

void KeyParser::modeReport(int mode, int setting) {
  push({Event::Kind::ModeReport, {{0, 0}, 0}, 0, 0, mode, setting});
}

}  // namespace termconsole
