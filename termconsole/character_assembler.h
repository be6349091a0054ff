// Assembles the characters of the locale's multibyte encoding (UTF-8, GBK...) from the bytes the
// terminal sends, one at a time. A byte that can neither begin nor go on with a character is given
// up alone, so that a stray byte costs one key and never the keys after it. (The library's own
// wide-character read keeps collecting after such a byte until a function key comes, and every
// key typed meanwhile is lost.)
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
  // Gives up a character begun but not finished (a function key came in between).
  void reset() { count_ = 0; }

 private:
  char bytes_[MB_LEN_MAX] = {};
  std::size_t count_ = 0;
};

}  // namespace termconsole
