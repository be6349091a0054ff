// Ambiguous-wide terminal widths, read from the very locale the tmux server counts with.
#include "ambiguous_wide_width.h"

#include <locale.h>

#include <cstdlib>
#include <cwchar>

namespace quelmora::terminal_testing {
namespace {

// The C.UTF-8 of the locale directory. newlocale takes no path, only a name looked up in
// LOCPATH, so LOCPATH points there while it loads.
locale_t ambiguousWideLocale() {
  static const locale_t locale = [] {
    setenv("LOCPATH", QUELMORA_AMBIGUOUS_WIDE_LOCALE, 1);
    const locale_t loaded = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    unsetenv("LOCPATH");
    return loaded;
  }();
  return locale;
}

}  // namespace

int ambiguousWideTerminalWidth(char32_t character) {
  const locale_t locale = ambiguousWideLocale();
  const locale_t previous =
      uselocale(locale != static_cast<locale_t>(0) ? locale : LC_GLOBAL_LOCALE);
  const int width = wcwidth(static_cast<wchar_t>(character));
  uselocale(previous);
  return width;
}

std::string ambiguousWideLocaleDirectory() {
  return QUELMORA_AMBIGUOUS_WIDE_LOCALE;
}

}  // namespace quelmora::terminal_testing
