#include "colour_mapping.h"

namespace termconsole {
namespace {

constexpr int kBlue = 1;
constexpr int kGreen = 2;
constexpr int kRed = 4;
constexpr int kIntensity = 8;
constexpr int kBackgroundShift = 4;
constexpr int kNibble = 0xF;
// Curses numbers its colours red 1, green 2, blue 4, the console blue 1, green 2, red 4; the
// bright ones follow 8 later in both.
constexpr int kCursesRed = 1;
constexpr int kCursesGreen = 2;
constexpr int kCursesBlue = 4;
constexpr int kBrightOffset = 8;
constexpr int kSixteenColours = 16;
constexpr int kEightColours = 8;
constexpr int kGrey = 7;
constexpr int kBlack = 0;

int cursesColour(int consoleColour, bool brightAvailable) {
  int colour = ((consoleColour & kRed) != 0 ? kCursesRed : 0) |
               ((consoleColour & kGreen) != 0 ? kCursesGreen : 0) |
               ((consoleColour & kBlue) != 0 ? kCursesBlue : 0);
  if (brightAvailable && (consoleColour & kIntensity) != 0) colour += kBrightOffset;
  return colour;
}

}  // namespace

TerminalColours terminalColours(std::uint16_t attribute, int colourCount) {
  const int text = attribute & kNibble;
  const int background = attribute >> kBackgroundShift & kNibble;
  if (colourCount < kEightColours) {
    return {TerminalColours::kDefault, TerminalColours::kDefault, (text & kIntensity) != 0,
            background != kBlack};
  }
  const bool sixteen = colourCount >= kSixteenColours;
  TerminalColours colours = {cursesColour(text, sixteen), cursesColour(background, sixteen),
                             !sixteen && (text & kIntensity) != 0, false};
  if (colours.foreground == kGrey && colours.background == kBlack) {
    colours.foreground = TerminalColours::kDefault;
    colours.background = TerminalColours::kDefault;
  }
  return colours;
}

AttributeStyles::AttributeStyles(int colourCount, int pairLimit) {
  pairs_[0] = {TerminalColours::kDefault, TerminalColours::kDefault};
  for (int attribute = 0; attribute < kAttributes; ++attribute) {
    const TerminalColours colours =
        terminalColours(static_cast<std::uint16_t>(attribute), colourCount);
    Style& style = styles_[attribute];
    style = {0, colours.bold, colours.reverse};
    const bool defaultPair = colours.foreground == TerminalColours::kDefault &&
                             colours.background == TerminalColours::kDefault;
    if (defaultPair) continue;
    style.pair = pairFor(colours.foreground, colours.background, pairLimit);
    if (style.pair == 0) {
      // No pair left: keep bright text and a coloured background visible without colour.
      style.bold = (attribute & kIntensity) != 0;
      style.reverse = (attribute >> kBackgroundShift & kNibble) != kBlack;
    }
  }
  // Given out last, so that it never takes the place of an attribute's own colours.
  if (colourCount >= kEightColours) {
    defaultColours_.pair = pairFor(TerminalColours::kDefault, TerminalColours::kDefault, pairLimit);
  }
}

AttributeStyles::Style AttributeStyles::blankStyle(std::uint16_t attribute,
                                                   const Style& before) const {
  const Style& own = style(attribute);
  if (sameBackground(before, own)) return before;
  const bool defaultLook = own.pair == 0 && !own.bold && !own.reverse;
  if (defaultLook && before.pair != 0 && sameBackground(defaultColours_, own)) {
    return defaultColours_;
  }
  return own;
}

bool AttributeStyles::sameBackground(const Style& a, const Style& b) const {
  // Reverse video shows the text colour as the background: such a style keeps its blanks.
  if (a.reverse || b.reverse) return false;
  return pairs_[a.pair].background == pairs_[b.pair].background;
}

bool AttributeStyles::sameLook(const Style& a, const Style& b) const {
  return a.bold == b.bold && a.reverse == b.reverse &&
         pairs_[a.pair].foreground == pairs_[b.pair].foreground &&
         pairs_[a.pair].background == pairs_[b.pair].background;
}

short AttributeStyles::pairFor(int foreground, int background, int pairLimit) {
  for (int pair = 1; pair <= pairCount_; ++pair) {
    if (pairs_[pair].foreground == foreground && pairs_[pair].background == background) {
      return static_cast<short>(pair);
    }
  }
  if (pairCount_ + 1 >= pairLimit) return 0;
  pairs_[++pairCount_] = {foreground, background};
  return static_cast<short>(pairCount_);
}

}  // namespace termconsole
