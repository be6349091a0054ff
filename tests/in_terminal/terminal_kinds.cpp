// Terminal types with the looks of the board's attributes, locales, and the sessions for them.
#include "terminal_kinds.h"

#include <locale.h>

#include <filesystem>

#include "ambiguous_wide_width.h"
#include "child_process.h"
#include "gbk_terminal_width.h"

namespace quelmora::terminal_testing {
namespace {

constexpr int kBlack = 0;
constexpr int kRed = 1;
constexpr int kGreen = 2;
constexpr int kYellow = 3;
constexpr int kWhite = 7;
constexpr int kBrightRed = 9;
constexpr int kBrightGreen = 10;
constexpr int kBrightYellow = 11;
constexpr int kBrightWhite = 15;
constexpr int kRgbWhite = kRgbFlag | 0xFFFFFF;
constexpr int kRgbGreen = kRgbFlag | 0x00FF00;
constexpr int kRgbRed = kRgbFlag | 0xFF0000;
constexpr int kRgbYellow = kRgbFlag | 0xFFFF00;

bool localeInstalled(const char* name) {
  const locale_t locale = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return false;
  freelocale(locale);
  return true;
}

// Whether the build made the tmux server's locale in `directory` (it does not where the
// charmaps or localedef are missing).
bool tmuxLocaleBuilt(const std::string& directory) {
  std::error_code ignored;
  return std::filesystem::exists(directory + "/C.utf8/LC_CTYPE", ignored);
}

std::string singleQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

CellLook lookOf(const PaneCell& cell) {
  return {cell.foreground, cell.background, cell.bold, cell.underline, cell.reverse, cell.blink};
}

std::ostream& operator<<(std::ostream& out, const CellLook& look) {
  return out << "{fg " << look.foreground << ", bg " << look.background
             << (look.bold ? ", bold" : "") << (look.underline ? ", underline" : "")
             << (look.reverse ? ", reverse" : "") << (look.blink ? ", blink" : "") << "}";
}

void PrintTo(const TerminalType& type, std::ostream* out) {
  *out << type.name;
}

void PrintTo(const LocaleKind& locale, std::ostream* out) {
  *out << locale.name;
}

const std::vector<TerminalType>& terminalTypes() {
  // With 16 colours the console's bright colours are the terminal's own; grey on black is the
  // terminal's default pair. With 8, bright text is bold and bright backgrounds lose their shade.
  static const BoardLooks sixteenColours = {
      {kBrightWhite, kBlack, false},       {kBrightGreen, kBlack, false},
      {kBrightRed, kBlack, false},         {kBrightWhite, kBrightGreen, false},
      {kBrightWhite, kBrightRed, false},   false,
      {kBrightYellow, kBlack, false, true}};
  static const BoardLooks eightColours = {{kDefaultColour, kDefaultColour, true},
                                          {kGreen, kBlack, true},
                                          {kRed, kBlack, true},
                                          {kWhite, kGreen, true},
                                          {kWhite, kRed, true},
                                          false,
                                          {kYellow, kBlack, true, true}};
  // The linux console cannot underline coloured text (its terminfo's ncv): the solo program's
  // mark there is its yellow alone.
  static const BoardLooks linuxColours = [] {
    BoardLooks looks = eightColours;
    looks.markedStone.underline = false;
    return looks;
  }();
  // In direct colour xterm's values for the bright colours, on the palette's black.
  static const BoardLooks directColours = {
      {kRgbWhite, kBlack, false},       {kRgbGreen, kBlack, false},  {kRgbRed, kBlack, false},
      {kRgbWhite, kRgbGreen, false},    {kRgbWhite, kRgbRed, false}, false,
      {kRgbYellow, kBlack, false, true}};
  // Without colours: the stones bold, player 1's lines bold and underlined, player 2's
  // underlined, the cursor bold in reverse video.
  static const BoardLooks noColours = {{kDefaultColour, kDefaultColour, true},
                                       {kDefaultColour, kDefaultColour, true, true},
                                       {kDefaultColour, kDefaultColour, false, true},
                                       {kDefaultColour, kDefaultColour, true, false, true},
                                       {kDefaultColour, kDefaultColour, true, false, true},
                                       true,
                                       {kDefaultColour, kDefaultColour, true, true, false, true}};
  // clang-format off
  static const std::vector<TerminalType> types = {
      {"Xterm256", "xterm-256color", sixteenColours},
      {"Screen", "screen", eightColours},
      {"Tmux256", "tmux-256color", sixteenColours},
      {"Linux", "linux", linuxColours},
      {"Xterm88", "xterm-88color", sixteenColours},
      {"Xterm16", "xterm-16color", sixteenColours},
      {"Xterm8", "xterm", eightColours},
      {"XtermDirect", "xterm-direct", directColours},
      {"Vt100", "vt100", noColours},
      {"XtermMono", "xterm-mono", noColours},
  };
  // clang-format on
  return types;
}

const std::vector<LocaleKind>& localeKinds() {
  static const std::vector<LocaleKind> locales = {
      {"Utf8", "C.UTF-8", false},
      {"Gbk", "zh_CN.GBK", true},
      {"NoLocale", nullptr, false},
      {"Utf8AmbiguousWide", "C.UTF-8", false, true},
  };
  return locales;
}

std::string sessionUnavailable(const LocaleKind& locale) {
  if (std::string why = tmuxUnavailable(); !why.empty()) return why;
  if (locale.gbk && !onPath("luit")) {
    return "luit is not installed (x11-utils; tools/install-deps test installs it)";
  }
  if (locale.gbk && !localeInstalled("zh_CN.GBK")) {
    return "the zh_CN.GBK locale is not installed (tools/install-deps test makes it)";
  }
  if (locale.gbk && !tmuxLocaleBuilt(gbkWidthLocaleDirectory())) {
    return "the build made no GBK-width locale for tmux (the GBK charmap or localedef is missing)";
  }
  if (locale.ambiguousWide && !tmuxLocaleBuilt(ambiguousWideLocaleDirectory())) {
    return "the build made no ambiguous-wide locale for tmux (a charmap, localedef or python3 is "
           "missing)";
  }
  return "";
}

SessionOptions gameSession(const TerminalType& type, const LocaleKind& locale,
                           const std::string& command, int columns, int rows) {
  SessionOptions options;
  options.columns = columns;
  options.rows = rows;
  options.environment.emplace_back("TERM", type.term);
  if (locale.lang != nullptr) options.environment.emplace_back("LANG", locale.lang);
  options.shell = "sh";
  options.command = command;
  if (locale.gbk) {
    // tmux reads every pane as UTF-8 and drops what is not; luit stands in for a GBK terminal.
    options.command = "luit -encoding GBK -- sh -c " + singleQuoted(command);
    options.serverEnvironment.emplace_back("LOCPATH", gbkWidthLocaleDirectory());
    options.characterWidth = gbkTerminalWidth;
  }
  if (locale.ambiguousWide) {
    options.serverEnvironment.emplace_back("LOCPATH", ambiguousWideLocaleDirectory());
    options.characterWidth = ambiguousWideTerminalWidth;
  }
  return options;
}

}  // namespace quelmora::terminal_testing
