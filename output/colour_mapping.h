// How a console text attribute looks on a terminal. The attribute byte holds blue, green, red and
// intensity bits for the text (1, 2, 4, 8) and the same for the background (16, 32, 64, 128).
// Terminals with colours show the console's colours as their model numbers them (colour_model.h);
// on 8 colours bold stands in for bright text and bright backgrounds take their normal shade.
// Terminals without colours show bright light text (white, green, cyan, yellow) bold, coloured
// text (any but black, grey and white) underlined and a coloured background in reverse video: the
// board's white, green and red stones are bold, bold and underlined, and underlined, and the
// highlighted cell stands out. The attribute's underscore bit (the Windows console's
// COMMON_LVB_UNDERSCORE) underlines the text, and on terminals without colours, where an underline
// already tells coloured text, makes it blink as well.
#pragma once

#include <cstdint>

#include "colour_model.h"

namespace termconsole {

// Colour numbers of the model, with kDefault for the terminal's own colour, and the attributes
// drawn with them.
struct TerminalColours {
  static constexpr int kDefault = -1;
  int foreground;
  int background;
  bool bold;
  bool reverse;
  bool underline;
  bool blink;

  bool operator==(const TerminalColours& other) const {
    return foreground == other.foreground && background == other.background && bold == other.bold &&
           reverse == other.reverse && underline == other.underline && blink == other.blink;
  }
};

// The attribute bit that underlines the text on the Windows console.
constexpr std::uint16_t kUnderscoreAttribute = 0x8000;

// The look of the attribute's low byte and its underscore on a terminal of colour model `model`.
// Light grey on black, the console's starting attribute, is the terminal's default pair.
TerminalColours terminalColours(std::uint16_t attribute, const ColourModel& model);

// The look of every attribute byte, with colour pair numbers given out at start-up so that drawing
// never defines a pair (which may allocate). Pair 0 is the terminal's default pair; when the
// terminal runs out of pairs an attribute falls back to its look without colours.
class AttributeStyles {
 public:
  // The low byte's values, each plain and underscored.
  static constexpr int kAttributes = 256;
  static constexpr int kStyles = 2 * kAttributes;

  struct Style {
    short pair;
    bool bold;
    bool reverse;
    bool underline;
    bool blink;

    bool operator==(const Style& other) const {
      return pair == other.pair && bold == other.bold && reverse == other.reverse &&
             underline == other.underline && blink == other.blink;
    }
    bool operator!=(const Style& other) const { return !(*this == other); }
  };

  struct PairColours {
    int foreground;
    int background;
  };

  // `pairLimit` is the terminal's number of pairs (COLOR_PAIRS), pair 0 included.
  AttributeStyles(const ColourModel& model, int pairLimit);

  const Style& style(std::uint16_t attribute) const { return styles_[indexOf(attribute)]; }

  // The style to draw a blank of `attribute` in, when the cell before it in its row is drawn in
  // `before`. A blank shows little more than its background, so it may take any style in which a
  // blank looks the same: that of the cell before it, which saves changing colours around it;
  // else, for a blank in the terminal's default colours after a coloured cell, a pair of its own
  // with the default colours, since the library leaves any pair for another with a colour sequence
  // alone but comes back to pair 0 only with a full reset of the attributes as well.
  Style blankStyle(std::uint16_t attribute, const Style& before) const;

  // Whether a blank looks the same in both styles: the same background, and an underline (which
  // shows under a blank too) in both or neither.
  bool sameBlank(const Style& a, const Style& b) const;
  // Whether two styles look the same in every respect (their pairs may differ).
  bool sameLook(const Style& a, const Style& b) const;

  // Pairs 1 to pairCount() are in use; the caller defines each with the library.
  int pairCount() const { return pairCount_; }
  PairColours pairColours(int pair) const { return pairs_[pair]; }

 private:
  short pairFor(int foreground, int background, int pairLimit);
  static int indexOf(std::uint16_t attribute) {
    return (attribute & 0xFF) + ((attribute & kUnderscoreAttribute) != 0 ? kAttributes : 0);
  }

  Style styles_[kStyles];
  PairColours pairs_[kAttributes + 2];
  int pairCount_ = 0;
  // The default colours in a pair other than 0, or pair 0 when none is left.
  Style defaultColours_ = {0, false, false, false, false};
};

}  // namespace termconsole
