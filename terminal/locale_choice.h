// The locale the front end runs in: the user's, as LC_ALL, LC_CTYPE and LANG name it, for the
// terminal's character encoding.
#pragma once

namespace termconsole {

// Takes the user's locale. Where it has no multibyte encoding (C, POSIX), the terminal is taken
// for UTF-8. A locale named but not installed is said so in one line on standard error, with the
// locale used instead.
void chooseLocale();

}  // namespace termconsole
