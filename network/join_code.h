// The join code a host gives its friend by voice or by chat: made from the system's random source,
// eight symbols of Crockford's base 32 shown as XXXX-XXXX (40 bits), or chosen by the host. Codes
// compare forgiving what people get wrong reading or typing them (case, dashes, O for 0, I and L
// for 1) and in a time that does not depend on how much of a guess is right.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quelmora::network {

inline constexpr std::size_t kMinJoinCodeLength = 6;
inline constexpr std::size_t kMaxJoinCodeLength = 32;
inline constexpr std::size_t kGeneratedCodeSymbols = 8;
inline constexpr std::size_t kGeneratedCodeRandomBytes = 5;  // 8 symbols of 5 bits

// A code given to --code: letters, digits and dashes, kMinJoinCodeLength to kMaxJoinCodeLength of
// them.
bool validJoinCode(std::string_view code);
// Whether every character is one a code may hold (letters, digits, dashes), whatever the length.
bool joinCodeCharacters(std::string_view code);

// A new code from the five random bytes given: "XXXX-XXXX".
std::string joinCodeFromRandom(const std::uint8_t (&random)[kGeneratedCodeRandomBytes]);

class JoinCode {
 public:
  // `code` must be valid (validJoinCode).
  explicit JoinCode(std::string_view code);

  // Whether `presented` names this code. Any text may be presented: one that is too long or holds
  // other characters never matches.
  bool matches(std::string_view presented) const;
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  char normalized_[kMaxJoinCodeLength] = {};
  std::size_t length_ = 0;
};

}  // namespace quelmora::network
