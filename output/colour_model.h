// The colours a terminal offers, as its terminfo entry describes them, and the terminal's number
// for each of the console's 16 colours. A palette of 8, 16, 88 or 256 colours numbers its first 16
// as the console's (8 of them when it has only 8: the bright ones then take the normal shade). In
// direct colour (the RGB capability: xterm-direct, kitty-direct, tmux-direct...) a number holds
// red, green and blue bits, 0xRRGGBB with 8 bits each, and the console's colours get the values of
// xterm's 16 colours, so that they look as they do on xterm-256color.
#pragma once

namespace termconsole {

class ColourModel {
 public:
  // No colours at all.
  static ColourModel none() { return ColourModel(); }
  // A palette of `colours` (COLORS); fewer than 8 count as none.
  static ColourModel palette(int colours);
  // Direct colour with these bits per channel, blue in the lowest bits.
  static ColourModel direct(int redBits, int greenBits, int blueBits);
  // The model of a terminal with `colours` (COLORS, 0 without colours) and its RGB capability,
  // which terminfo gives in one of three forms: a flag (`rgbFlag`; the bits of COLORS shared out
  // as ncurses shares them, 8 each for 2^24), bits per channel (`rgbBits`, or below 1 when absent)
  // or "red/green/blue" bits (`rgbChannels`, or nullptr). Without RGB, a palette.
  static ColourModel fromTerminfo(int colours, bool rgbFlag, int rgbBits, const char* rgbChannels);

  bool hasColours() const { return paletteColours_ >= kSmallestPalette || isDirect(); }
  bool isDirect() const { return redBits_ + greenBits_ + blueBits_ > 0; }
  // Whether the bright console colours (8 to 15) have numbers of their own.
  bool hasBrightColours() const { return isDirect() || paletteColours_ >= kConsoleColours; }

  // The terminal's number for console colour `consoleColour` (blue 1, green 2, red 4, bright 8).
  int number(int consoleColour) const;

  bool operator==(const ColourModel& other) const {
    return paletteColours_ == other.paletteColours_ && redBits_ == other.redBits_ &&
           greenBits_ == other.greenBits_ && blueBits_ == other.blueBits_;
  }

 private:
  static constexpr int kSmallestPalette = 8;
  static constexpr int kConsoleColours = 16;

  ColourModel() = default;

  int paletteColours_ = 0;
  int redBits_ = 0;
  int greenBits_ = 0;
  int blueBits_ = 0;
};

}  // namespace termconsole
