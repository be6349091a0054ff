// Multibyte characters from terminal bytes, one byte at a time.
#include "character_assembler.h"

#include <cstring>
#include <cwchar>

namespace termconsole {
namespace {

constexpr std::size_t kIncomplete = static_cast<std::size_t>(-2);
constexpr std::size_t kInvalid = static_cast<std::size_t>(-1);

}  // namespace

void CharacterAssembler::add(unsigned char byte) {
  // A character never takes more than MB_LEN_MAX bytes; a full buffer cannot hold a beginning.
  if (count_ == sizeof bytes_) reset();
  bytes_[count_++] = static_cast<char>(byte);
}

bool CharacterAssembler::take(char32_t& character) {
  while (count_ > 0) {
    std::mbstate_t state{};
    wchar_t wide = 0;
    const std::size_t used = std::mbrtowc(&wide, bytes_, count_, &state);
    if (used == kIncomplete && count_ < sizeof bytes_) return false;  // more bytes to come
    if (used != kIncomplete && used != kInvalid) {
      // 0 is the null character, one byte long.
      const std::size_t length = used == 0 ? 1 : used;
      character = static_cast<char32_t>(wide);
      count_ -= length;
      std::memmove(bytes_, bytes_ + length, count_);
      return true;
    }
    // No character begins with the first byte: give it up alone and look again at the rest.
    --count_;
    std::memmove(bytes_, bytes_ + 1, count_);
  }
  return false;
}

}  // namespace termconsole
