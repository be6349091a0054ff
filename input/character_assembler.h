// Assembles the characters of the locale's multibyte encoding (UTF-8, GBK...) from the bytes the
// terminal sends, one at a time. A byte that can neither begin nor go on with a character is given
// up alone, so that a stray byte costs one key and never the keys after it.
#pragma once

#include <climits>
#include <cstddef>

namespace termconsole {

class CharacterAssembler {
 public:
  // One more byte from the terminal.
  void add(unsigned char byte);
  // The next whole character, if the bytes so far make one; bytes that make none are dropped.
  bool take(char32_t& character);
  // Whether a character is begun but not finished.
  bool holdsBytes() const { return count_ > 0; }
  // Gives up a character begun but not finished (an escape sequence came in between).
  void reset() { count_ = 0; }

 private:
  char bytes_[MB_LEN_MAX] = {};
  std::size_t count_ = 0;
};

}  // namespace termconsole
