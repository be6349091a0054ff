// A back end for tests: keys come from a script, and the screen is the model itself, which tests
// read cell by cell or as text (screen_text.h).
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

#include "console_backend.h"
#include "key_codes.h"

namespace termconsole {

// Named key presses for scripts.
namespace keys {
constexpr KeyCodes kEnter = {{keycode::kEnter, 0}, 1};
constexpr KeyCodes kEscape = {{keycode::kEscape, 0}, 1};
constexpr KeyCodes kUp = {{keycode::kExtendedPrefix, keycode::kUp}, 2};
constexpr KeyCodes kDown = {{keycode::kExtendedPrefix, keycode::kDown}, 2};
constexpr KeyCodes kLeft = {{keycode::kExtendedPrefix, keycode::kLeft}, 2};
constexpr KeyCodes kRight = {{keycode::kExtendedPrefix, keycode::kRight}, 2};
constexpr KeyCodes kNonAsciiCharacter = {{keycode::kNonAsciiCharacter, 0}, 1};
constexpr KeyCodes character(unsigned char c) {
  return {{c, 0}, 1};
}
}  // namespace keys

class ScriptedBackend : public TimedBackend {
 public:
  // Thrown by readKey when the script has no key left: the test's stand-in for a terminal whose
  // input has ended.
  struct InputEnded {};

  ScriptedBackend() = default;
  explicit ScriptedBackend(std::vector<KeyCodes> script) : script_(std::move(script)) {}

  // Appends key presses: KeyCodes as they are, and each character of a string as one key.
  ScriptedBackend& then(KeyCodes key);
  ScriptedBackend& then(const char* characters);
  ScriptedBackend& then(std::initializer_list<KeyCodes> keys);

  void present(const ScreenModel& model) override;
  KeyCodes readKey() override;
  // A script's time stands still while it has keys: each comes at once. A wait with none left
  // passes to its deadline and ends without a key.
  Clock::time_point now() const override { return time_; }
  bool readKeyBefore(Clock::time_point deadline, KeyCodes& key) override;

  // Called with the model after every present, before the next key is handed out.
  void onPresent(std::function<void(const ScreenModel&)> observer) {
    observer_ = std::move(observer);
  }

  std::size_t keysRead() const { return next_; }
  std::size_t keysLeft() const { return script_.size() - next_; }
  int presentCount() const { return presentCount_; }

 private:
  std::vector<KeyCodes> script_;
  std::size_t next_ = 0;
  Clock::time_point time_{};
  int presentCount_ = 0;
  std::function<void(const ScreenModel&)> observer_;
};

}  // namespace termconsole
