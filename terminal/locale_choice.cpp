// Choosing the locale, and saying so when the one named is not installed.
#include "locale_choice.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "program_name.h"

namespace termconsole {
namespace {

// Tried in turn when the locale has no multibyte encoding: the terminal is then taken for UTF-8.
constexpr const char* kUtf8Locales[] = {"C.UTF-8", "C.utf8", "en_US.UTF-8"};
// The variables that name the locale of the character encoding, strongest first.
constexpr const char* kEncodingVariables[] = {"LC_ALL", "LC_CTYPE", "LANG"};

// The variable that names the locale of the character encoding, as setlocale reads them: the
// first that is set and not empty; nullptr when none is.
const char* encodingVariable() {
  for (const char* name : kEncodingVariables) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return name;
  }
  return nullptr;
}

}  // namespace

void chooseLocale() {
  // A locale missing for another category (LC_MESSAGES, say) fails the whole of LC_ALL, but only
  // the character encoding matters here.
  const bool installed =
      std::setlocale(LC_ALL, "") != nullptr || std::setlocale(LC_CTYPE, "") != nullptr;
  const char* used = "C";
  if (MB_CUR_MAX == 1) {
    for (const char* name : kUtf8Locales) {
      if (std::setlocale(LC_CTYPE, name) != nullptr) {
        used = name;
        break;
      }
    }
  }
  const char* variable = encodingVariable();
  if (!installed && variable != nullptr) {
    std::fprintf(stderr, "%s: the locale \"%s\" named in %s is not installed; using %s instead\n",
                 programName(), std::getenv(variable), variable, used);
  }
}

}  // namespace termconsole
