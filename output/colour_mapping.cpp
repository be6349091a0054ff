/*
 * Turns a console attribute into terminal colours and text effects, then tabulates the result so
 * that drawing only looks it up. The constructor runs terminalColours over every table index and
 * gives each distinct colour combination a pair number through pairFor. Styles, pair colours and
 * the spare default pair all refer to those numbers, so they must come from the same construction.
 * blankStyle then uses the finished tables to avoid needless style changes between neighbouring
 * cells.
 */
#include "colour_mapping.h"

namespace termconsole {
namespace {

constexpr int kGreen = 2;
constexpr int kIntensity = 8;
constexpr int kHue = 7;  // the blue, green and red bits
constexpr int kBackgroundShift = 4;
constexpr int kNibble = 0xF;
constexpr int kBlack = 0;
constexpr int kGrey = 7;

TerminalColours withoutColours(int text, int background, bool underscore) {
  const int hue = text & kHue;
  // 0x0A (hue 2, bright) comes out bold and underlined; 0x0C (hue 4, bright) lacks the green bit
  // and is only underlined.
  const bool lightAndBright = (text & kIntensity) != 0 && (hue & kGreen) != 0;
  const bool coloured = hue != kBlack && hue != kGrey;
  return {TerminalColours::kDefault, TerminalColours::kDefault, lightAndBright,
          background != kBlack,      coloured || underscore,    underscore};
}

}  // namespace

TerminalColours terminalColours(std::uint16_t attribute, const ColourModel& model) {
  const int text = attribute & kNibble;
  // The mask drops the underscore bit, which the shift brings down too: 0x801F gives 0x801, then
  // 1.
  const int background = attribute >> kBackgroundShift & kNibble;
  const bool underscore = (attribute & kUnderscoreAttribute) != 0;
  if (!model.hasColours()) return withoutColours(text, background, underscore);
  TerminalColours colours = {model.number(text),
                             model.number(background),
                             !model.hasBrightColours() && (text & kIntensity) != 0,
                             false,
                             underscore,
                             false};
  // Numbers are compared, not attributes: on 8 colours 0x0F also has text 7 on 0, so it becomes
  // the default pair in bold.
  if (colours.foreground == model.number(kGrey) && colours.background == model.number(kBlack)) {
    colours.foreground = TerminalColours::kDefault;
    colours.background = TerminalColours::kDefault;
  }
  return colours;
}

AttributeStyles::AttributeStyles(const ColourModel& model, int pairLimit) {
  pairs_[0] = {TerminalColours::kDefault, TerminalColours::kDefault};
  for (int index = 0; index < kStyles; ++index) {
    // The reverse of indexOf: index 263 is 7 with the underscore, 0x8007.
    const auto value = static_cast<std::uint16_t>(
        (index % kAttributes) | (index >= kAttributes ? kUnderscoreAttribute : 0));
    const TerminalColours colours = terminalColours(value, model);
    Style& style = styles_[index];
    style = {0, colours.bold, colours.reverse, colours.underline, colours.blink};
    const bool defaultPair = colours.foreground == TerminalColours::kDefault &&
                             colours.background == TerminalColours::kDefault;
    // The style keeps pair 0 and uses up no number.
    if (defaultPair) continue;
    style.pair = pairFor(colours.foreground, colours.background, pairLimit);
    // Default colours were skipped above, so 0 here can only mean that pairFor ran out.
    if (style.pair == 0) {
      // No pair left: bright text and a coloured background stay visible without colour.
      const TerminalColours look = terminalColours(value, ColourModel::none());
      style = {0, look.bold, look.reverse, look.underline, look.blink};
    }
  }
  // Given out last, so that it never takes the place of an attribute's own colours.
  if (model.hasColours()) {
    // pairFor searches from 1, so it passes over pair 0 with the same colours and takes a fresh
    // number.
    defaultColours_.pair = pairFor(TerminalColours::kDefault, TerminalColours::kDefault, pairLimit);
  }
}

AttributeStyles::Style AttributeStyles::blankStyle(std::uint16_t attribute,
                                                   const Style& before) const {
  const Style& own = style(attribute);
  if (sameBlank(before, own)) return before;
  const bool defaultLook =
      own.pair == 0 && !own.bold && !own.reverse && !own.underline && !own.blink;
  if (defaultLook && before.pair != 0 && sameBlank(defaultColours_, own)) return defaultColours_;
  return own;
}

bool AttributeStyles::sameBlank(const Style& a, const Style& b) const {
  // Reverse video shows the text colour as the background: such a style keeps its blanks.
  if (a.reverse || b.reverse) return false;
  // Text colour is left out, and backgrounds are compared by colour rather than by pair number, so
  // pair 0 matches the spare default pair.
  return a.underline == b.underline && pairs_[a.pair].background == pairs_[b.pair].background;
}

bool AttributeStyles::sameLook(const Style& a, const Style& b) const {
  return a.bold == b.bold && a.reverse == b.reverse && a.underline == b.underline &&
         a.blink == b.blink && pairs_[a.pair].foreground == pairs_[b.pair].foreground &&
         pairs_[a.pair].background == pairs_[b.pair].background;
}

short AttributeStyles::pairFor(int foreground, int background, int pairLimit) {
  for (int pair = 1; pair <= pairCount_; ++pair) {
    if (pairs_[pair].foreground == foreground && pairs_[pair].background == background) {
      return static_cast<short>(pair);
    }
  }
  // The limit counts pair 0: with 64 pairs, numbers 1 to 63 are given out and the next new
  // combination gets 0.
  if (pairCount_ + 1 >= pairLimit) return 0;
  pairs_[++pairCount_] = {foreground, background};
  return static_cast<short>(pairCount_);
}

}  // namespace termconsole
