// The reference reader. A number is: any whitespace of the C locale, an optional '+' or '-', one
// or more decimal digits, ending at the first byte that is no digit; no separator is needed after
// it, so "1+1" is two numbers. Bytes after the 186th number are never looked at.
#include "save_reference.h"

#include <cstddef>

#include "game_rules.h"

namespace quelmora::fuzz {
namespace {

// Larger than any field's range: a longer number is refused however it is spelt.
constexpr long kBeyondEveryRange = 1000;
// The longest save file the game reads.
constexpr std::size_t kLargestFile = 64 * 1024;

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

class NumberScanner {
 public:
  explicit NumberScanner(const std::string& bytes) : bytes_(bytes) {}

  // The next number when it lies in [low, high].
  std::optional<int> next(int low, int high) {
    while (at_ < bytes_.size() && isSpace(bytes_[at_])) ++at_;
    bool negative = false;
    if (at_ < bytes_.size() && (bytes_[at_] == '+' || bytes_[at_] == '-')) {
      negative = bytes_[at_] == '-';
      ++at_;
    }
    if (at_ == bytes_.size() || !isDigit(bytes_[at_])) return std::nullopt;
    long magnitude = 0;
    while (at_ < bytes_.size() && isDigit(bytes_[at_])) {
      if (magnitude < kBeyondEveryRange) magnitude = magnitude * 10 + (bytes_[at_] - '0');
      ++at_;
    }
    const long value = negative ? -magnitude : magnitude;
    if (value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
  }

  // Fills `count` consecutive ints with numbers in [low, high].
  bool fill(int* values, int count, int low, int high) {
    for (int i = 0; i < count; ++i) {
      const std::optional<int> value = next(low, high);
      if (!value) return false;
      values[i] = *value;
    }
    return true;
  }

 private:
  const std::string& bytes_;
  std::size_t at_ = 0;
};

}  // namespace

std::optional<testing::SaveRecord> referenceRead(const std::string& bytes) {
  if (bytes.size() > kLargestFile) return std::nullopt;
  NumberScanner scanner(bytes);
  testing::SaveRecord record;
  int head[6];
  // Cursor cell and grid 0 to 2 each, limit 0 or 1, side 1 or 2.
  const int headLow[6] = {0, 0, 0, 0, 0, 1};
  const int headHigh[6] = {2, 2, 2, 2, 1, 2};
  for (int i = 0; i < 6; ++i) {
    if (!scanner.fill(&head[i], 1, headLow[i], headHigh[i])) return std::nullopt;
  }
  if (!scanner.fill(&record.board[0][0][0][0], 81, 0, 2) ||
      !scanner.fill(&record.blockColor[0][0][0][0], 81, 0, 2) ||
      !scanner.fill(&record.winside[0][0], 9, 0, 3) ||
      !scanner.fill(&record.stateNum[0][0], 9, 0, 9)) {
    return std::nullopt;
  }
  record.firstLine(head);
  if (!testing::unreachable(record).empty()) return std::nullopt;
  return record;
}

}  // namespace quelmora::fuzz
