/*
 * Hands out scripted keys in order: then() appends to the script, and both ways of reading advance
 * the same next_, so keys added after the script ran out are still delivered.
 */
#include "scripted_backend.h"

namespace termconsole {

ScriptedBackend& ScriptedBackend::then(KeyCodes key) {
  script_.push_back(key);
  return *this;
}

ScriptedBackend& ScriptedBackend::then(const char* characters) {
  for (const char* c = characters; *c != '\0'; ++c) {
    script_.push_back(keys::character(static_cast<unsigned char>(*c)));
  }
  return *this;
}

ScriptedBackend& ScriptedBackend::then(std::initializer_list<KeyCodes> keys) {
  script_.insert(script_.end(), keys.begin(), keys.end());
  return *this;
}

void ScriptedBackend::present(const ScreenModel& model) {
  ++presentCount_;
  if (observer_) observer_(model);
}

KeyCodes ScriptedBackend::readKey() {
  if (next_ == script_.size()) throw InputEnded{};
  return script_[next_++];
}

bool ScriptedBackend::readKeyBefore(Clock::time_point deadline, KeyCodes& key) {
  if (next_ == script_.size()) {
    // The clock never runs backwards: a deadline at or before time_ leaves it unchanged.
    if (deadline > time_) time_ = deadline;
    return false;
  }
  key = script_[next_++];
  return true;
}

}  // namespace termconsole
