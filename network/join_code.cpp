// Join codes: the alphabet, the forgiving form two codes are compared in, and the comparison.
#include "join_code.h"

namespace quelmora::network {
namespace {

// Crockford's base 32: digits and letters without I, L, O and U.
constexpr char kAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr unsigned kSymbolBits = 5;
constexpr unsigned kSymbolMask = 0x1F;
constexpr unsigned kByteBits = 8;
constexpr std::size_t kGroupSymbols = 4;
constexpr char kDash = '-';

bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The symbol a character reads as: upper case, O as 0, I and L as 1.
char canonical(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 'O') return '0';
  if (c == 'I' || c == 'L') return '1';
  return c;
}

// The code without dashes, in canonical symbols; false when it is too long or holds a character
// no code holds.
bool normalize(std::string_view code, char (&out)[kMaxJoinCodeLength], std::size_t& length) {
  length = 0;
  if (code.size() > kMaxJoinCodeLength || !joinCodeCharacters(code)) return false;
  for (const char c : code) {
    if (c != kDash) out[length++] = canonical(c);
  }
  return true;
}

}  // namespace

bool joinCodeCharacters(std::string_view code) {
  for (const char c : code) {
    if (!isLetter(c) && !isDigit(c) && c != kDash) return false;
  }
  return true;
}

bool validJoinCode(std::string_view code) {
  // A code of dashes alone would match nothing, not even itself.
  return code.size() >= kMinJoinCodeLength && code.size() <= kMaxJoinCodeLength &&
         joinCodeCharacters(code) && code.find_first_not_of(kDash) != std::string_view::npos;
}

std::string joinCodeFromRandom(const std::uint8_t (&random)[kGeneratedCodeRandomBytes]) {
  std::uint64_t bits = 0;
  for (const std::uint8_t byte : random) bits = bits << kByteBits | byte;
  std::string code;
  for (std::size_t i = 0; i < kGeneratedCodeSymbols; ++i) {
    if (i == kGroupSymbols) code += kDash;
    const unsigned shift = kSymbolBits * static_cast<unsigned>(kGeneratedCodeSymbols - 1 - i);
    code += kAlphabet[(bits >> shift) & kSymbolMask];
  }
  return code;
}

JoinCode::JoinCode(std::string_view code) : text_(code) {
  normalize(code, normalized_, length_);
}

bool JoinCode::matches(std::string_view presented) const {
  char other[kMaxJoinCodeLength] = {};
  std::size_t otherLength = 0;
  const bool readable = normalize(presented, other, otherLength);
  // Every position is compared whatever the earlier ones held, so that the time taken tells
  // nothing about how close a guess came.
  auto difference = static_cast<unsigned>(otherLength ^ length_);
  for (std::size_t i = 0; i < kMaxJoinCodeLength; ++i) {
    difference |= static_cast<unsigned char>(other[i] ^ normalized_[i]);
  }
  return readable && length_ > 0 && difference == 0;
}

}  // namespace quelmora::network
