#include "colour_model.h"

#include <cstdint>
#include <cstdio>

namespace termconsole {
namespace {

constexpr int kConsoleBlue = 1;
constexpr int kConsoleGreen = 2;
constexpr int kConsoleRed = 4;
constexpr int kConsoleIntensity = 8;
// A palette numbers its colours red 1, green 2, blue 4, the bright ones 8 later.
constexpr int kPaletteRed = 1;
constexpr int kPaletteGreen = 2;
constexpr int kPaletteBlue = 4;
constexpr int kBrightOffset = 8;
constexpr int kChannels = 3;
constexpr int kLargestChannelBits = 10;  // 30 bits in all still fit a colour number
constexpr int kChannelMaximum = 0xFF;
// Direct-colour entries keep the numbers below 8, 16 or 256 for palette colours (xterm-direct256
// keeps all 256), so a colour whose RGB number falls there would show as a palette colour.
constexpr int kPaletteNumbers = 256;

// xterm's 16 colours, in palette order.
constexpr std::uint32_t kXtermColours[] = {
    0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
    0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

int paletteIndex(int consoleColour, bool brightAvailable) {
  int index = ((consoleColour & kConsoleRed) != 0 ? kPaletteRed : 0) |
              ((consoleColour & kConsoleGreen) != 0 ? kPaletteGreen : 0) |
              ((consoleColour & kConsoleBlue) != 0 ? kPaletteBlue : 0);
  if (brightAvailable && (consoleColour & kConsoleIntensity) != 0) index += kBrightOffset;
  return index;
}

// An 8-bit channel value in `bits` bits, rounded to the nearest step.
int scaled(std::uint32_t value, int bits) {
  const int steps = (1 << bits) - 1;
  return static_cast<int>((value * steps + kChannelMaximum / 2) / kChannelMaximum);
}

bool validChannel(int bits) {
  return bits >= 1 && bits <= kLargestChannelBits;
}

// How many bits the numbers below `colours` take.
int bitsFor(int colours) {
  int bits = 0;
  while (bits < 31 && (1L << bits) < colours) ++bits;
  return bits;
}

}  // namespace

ColourModel ColourModel::palette(int colours) {
  ColourModel model;
  if (colours >= kSmallestPalette) model.paletteColours_ = colours;
  return model;
}

ColourModel ColourModel::direct(int redBits, int greenBits, int blueBits) {
  ColourModel model;
  if (validChannel(redBits) && validChannel(greenBits) && validChannel(blueBits)) {
    model.redBits_ = redBits;
    model.greenBits_ = greenBits;
    model.blueBits_ = blueBits;
  }
  return model;
}

ColourModel ColourModel::fromTerminfo(int colours, bool rgbFlag, int rgbBits,
                                      const char* rgbChannels) {
  if (colours <= 0) return none();
  int red = 0;
  int green = 0;
  int blue = 0;
  char end = '\0';
  if (rgbChannels != nullptr &&
      std::sscanf(rgbChannels, "%d/%d/%d%c", &red, &green, &blue, &end) == kChannels) {
    const ColourModel model = direct(red, green, blue);
    if (model.isDirect()) return model;
  } else if (rgbBits > 0) {
    const ColourModel model = direct(rgbBits, rgbBits, rgbBits);
    if (model.isDirect()) return model;
  } else if (rgbFlag) {
    // As ncurses shares them: a third of the bits, rounded up, to red, then green; blue the rest.
    const int bits = bitsFor(colours);
    const int share = (bits + kChannels - 1) / kChannels;
    red = share < bits ? share : bits;
    green = share < bits - red ? share : bits - red;
    const ColourModel model = direct(red, green, bits - red - green);
    if (model.isDirect()) return model;
  }
  return palette(colours);
}

int ColourModel::number(int consoleColour) const {
  if (!isDirect()) return paletteIndex(consoleColour, hasBrightColours());
  const std::uint32_t rgb = kXtermColours[paletteIndex(consoleColour, true)];
  int colour = scaled(rgb >> 16 & kChannelMaximum, redBits_) << (greenBits_ + blueBits_) |
               scaled(rgb >> 8 & kChannelMaximum, greenBits_) << blueBits_ |
               scaled(rgb & kChannelMaximum, blueBits_);
  // Black stays 0, the palette's black. Another colour below the direct numbers gets one step
  // more green, which no eye tells apart (only dark blue, 0x0000EE, falls there).
  if (colour != 0 && colour < kPaletteNumbers) colour += 1 << blueBits_;
  return colour;
}

}  // namespace termconsole
