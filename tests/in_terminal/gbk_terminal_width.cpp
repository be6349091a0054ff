// GBK terminal widths, found with the C library's own GBK locale.
#include "gbk_terminal_width.h"

#include <locale.h>

#include <climits>
#include <cwchar>

namespace quelmora::terminal_testing {
namespace {

constexpr int kDoubleByte = 2;

// Runs `measure` in the character set of `locale` (made once, kept for the process), whatever the
// process's own locale is.
template <typename Measure>
int inLocale(locale_t locale, Measure measure) {
  const locale_t previous =
      uselocale(locale != static_cast<locale_t>(0) ? locale : LC_GLOBAL_LOCALE);
  const int result = measure();
  uselocale(previous);
  return result;
}

int gbkBytes(char32_t character) {
  static const locale_t gbk = newlocale(LC_CTYPE_MASK, "zh_CN.GBK", static_cast<locale_t>(0));
  return inLocale(gbk, [&] {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t count = std::wcrtomb(bytes, static_cast<wchar_t>(character), &state);
    return count == static_cast<std::size_t>(-1) ? 0 : static_cast<int>(count);
  });
}

int utf8Width(char32_t character) {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return inLocale(utf8, [&] { return wcwidth(static_cast<wchar_t>(character)); });
}

}  // namespace

int gbkTerminalWidth(char32_t character) {
  if (character >= 0x80 && gbkBytes(character) == kDoubleByte) return kDoubleByte;
  return utf8Width(character);
}

std::string gbkWidthLocaleDirectory() {
  return QUELMORA_GBK_WIDTH_LOCALE;
}

}  // namespace quelmora::terminal_testing
