// How a console text attribute looks on a terminal. The attribute byte holds blue, green, red and
// intensity bits for the text (1, 2, 4, 8) and the same for the background (16, 32, 64, 128).
// Terminals with 16 colours or more get the nearest of their 16; terminals with 8 get those, with
// bold standing in for bright text and bright backgrounds shown in their normal shade; terminals
// without colours get bold and reverse video, so that a highlighted cell still stands out.
#pragma once

#include <cstdint>

namespace termconsole {

// Curses colour numbers, with kDefault for the terminal's own colour.
struct TerminalColours {
  static constexpr int kDefault = -1;
  int foreground;
  int background;
  bool bold;
  bool reverse;

  bool operator==(const TerminalColours& other) const {
    return foreground == other.foreground && background == other.background && bold == other.bold &&
           reverse == other.reverse;
  }
};

// The look of the attribute's low byte on a terminal with `colourCount` colours (COLORS; 0 for
// none). Light grey on black, the console's starting attribute, is the terminal's default pair.
TerminalColours terminalColours(std::uint16_t attribute, int colourCount);

// The look of every attribute byte, with colour pair numbers given out at start-up so that drawing
// never defines a pair (which may allocate). Pair 0 is the terminal's default pair; when the
// terminal runs out of pairs an attribute falls back to bold and reverse video.
class AttributeStyles {
 public:
  static constexpr int kAttributes = 256;

  struct Style {
    short pair;
    bool bold;
    bool reverse;

    bool operator==(const Style& other) const {
      return pair == other.pair && bold == other.bold && reverse == other.reverse;
    }
    bool operator!=(const Style& other) const { return !(*this == other); }
  };

  struct PairColours {
    int foreground;
    int background;
  };

  // `pairLimit` is the terminal's number of pairs (COLOR_PAIRS), pair 0 included.
  AttributeStyles(int colourCount, int pairLimit);

  const Style& style(std::uint16_t attribute) const { return styles_[attribute & 0xFF]; }

  // The style to draw a blank of `attribute` in, when the cell before it in its row is drawn in
  // `before`. A blank shows nothing but its background, so it may take any style that shows the
  // same background: that of the cell before it, which saves changing colours around it; else, for
  // a blank in the terminal's default colours after a coloured cell, a pair of its own with the
  // default colours, since the library leaves any pair for another with a colour sequence alone
  // but comes back to pair 0 only with a full reset of the attributes as well.
  Style blankStyle(std::uint16_t attribute, const Style& before) const;

  // Whether two styles show the same background.
  bool sameBackground(const Style& a, const Style& b) const;
  // Whether two styles look the same in every respect (their pairs may differ).
  bool sameLook(const Style& a, const Style& b) const;

  // Pairs 1 to pairCount() are in use; the caller defines each with init_pair.
  int pairCount() const { return pairCount_; }
  PairColours pairColours(int pair) const { return pairs_[pair]; }

 private:
  short pairFor(int foreground, int background, int pairLimit);

  Style styles_[kAttributes];
  PairColours pairs_[kAttributes + 2];
  int pairCount_ = 0;
  // The default colours in a pair other than 0, or pair 0 when none is left.
  Style defaultColours_ = {0, false, false};
};

}  // namespace termconsole
