// Control sequences read back from what a program wrote.
#include "written_modes.h"

#include <vector>

#include "pane_capture.h"

namespace quelmora::terminal_testing {
namespace {

// Select Graphic Rendition: what each parameter turns on or off, one bit per kind of attribute.
enum : unsigned {
  kBold = 1,
  kItalic = 2,
  kUnderline = 4,
  kBlink = 8,
  kReverse = 16,
  kHidden = 32,
  kStrike = 64,
  kForeground = 128,
  kBackground = 256,
};

// One rule for a range of SGR parameters, both ends included, as 30 to 38 all set a foreground.
// Parameters 1 and 2 share kBold because 22 ends both of them.
struct SgrEffect {
  int first;
  int last;
  unsigned bits;
  bool on;
};

// clang-format off
constexpr SgrEffect kSgrEffects[] = {
    {1, 2, kBold, true},          {22, 22, kBold, false},
    {3, 3, kItalic, true},        {23, 23, kItalic, false},
    {4, 4, kUnderline, true},     {24, 24, kUnderline, false},
    {5, 6, kBlink, true},         {25, 25, kBlink, false},
    {7, 7, kReverse, true},       {27, 27, kReverse, false},
    {8, 8, kHidden, true},        {28, 28, kHidden, false},
    {9, 9, kStrike, true},        {29, 29, kStrike, false},
    {30, 38, kForeground, true},  {90, 97, kForeground, true},    {39, 39, kForeground, false},
    {40, 48, kBackground, true},  {100, 107, kBackground, true},  {49, 49, kBackground, false},
};
// clang-format on

unsigned applySgr(unsigned on, const std::vector<int>& values) {
  // Parameters act from left to right on the state passed in, so 0;1;31 gives kBold | kForeground,
  // 129, whatever was on before.
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int value = values[i];
    // No range in kSgrEffects holds 0, so the loop below leaves this reset alone.
    if (value == 0) on = 0;
    for (const SgrEffect& effect : kSgrEffects) {
      if (value < effect.first || value > effect.last) continue;
      on = effect.on ? on | effect.bits : on & ~effect.bits;
    }
    // 38;5;n and 38;2;r;g;b (48 the same): the colour's own numbers follow.
    if ((value == 38 || value == 48) && i + 1 < values.size()) {
      // Without this skip the colour's numbers would be read as attributes: in 38;5;1 the final 1
      // would set kBold. With i at 38, adding 2 stops on that 1 and the loop's own step passes it;
      // the r;g;b form needs 4.
      i += values[i + 1] == 5 ? 2 : values[i + 1] == 2 ? 4 : 0;
    }
  }
  return on;
}

}  // namespace

WrittenModes modesAfter(const std::string& bytes) {
  WrittenModes modes;
  unsigned attributes = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] != '\x1b' || bytes[i + 1] != '[') continue;
    // Parameters run up to the first byte from 0x40 to 0x7e, which ends the sequence and says what
    // it does.
    std::size_t end = i + 2;
    while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e)) ++end;
    // A sequence cut off by the end of the bytes changes nothing.
    if (end == bytes.size()) break;
    const char final = bytes[end];
    const std::string parameters = bytes.substr(i + 2, end - i - 2);
    // The loop's own increment then goes on with the byte after the final one.
    i = end;
    if (!parameters.empty() && parameters[0] == '?' && (final == 'h' || final == 'l')) {
      const bool set = final == 'h';
      for (int mode : controlParameters(parameters.substr(1))) {
        // Setting mode 25 shows the cursor and resetting it hides it, hence the negation; 1007
        // below is negated too, as its flag records the mode being off.
        if (mode == 25) modes.cursorHidden = !set;
        if (mode == 47 || mode == 1047 || mode == 1049) modes.alternateScreen = set;
        if (mode == 2004) modes.pastesBracketed = set;
        if (mode == 1007) modes.alternateScrollOff = !set;
      }
    } else if (final == 'm') {
      // Attributes carry over from one sequence to the next: after bold and then red, a 22 still
      // leaves kForeground set.
      attributes = applySgr(attributes, controlParameters(parameters));
    } else if (final == 't') {
      const int operation = controlParameters(parameters).front();
      // Only the first parameter is looked at, so 22;0 and 22;2 each count as one push.
      if (operation == 22) ++modes.titlesPushed;
      if (operation == 23) --modes.titlesPushed;
    }
  }
  modes.attributes = attributes != 0;
  return modes;
}

::testing::AssertionResult givesTheTerminalBack(const std::string& bytes) {
  const WrittenModes modes = modesAfter(bytes);
  std::string left;
  if (modes.cursorHidden) left += " the cursor hidden,";
  if (modes.alternateScreen) left += " the alternate screen up,";
  if (modes.attributes) left += " text attributes set,";
  // More pops than pushes make the count negative, which is reported as well.
  if (modes.titlesPushed != 0) left += " " + std::to_string(modes.titlesPushed) + " titles pushed,";
  if (modes.pastesBracketed) left += " pastes bracketed,";
  if (modes.alternateScrollOff) left += " alternate scroll off,";
  if (left.empty()) return ::testing::AssertionSuccess();
  // A failure shows at most the last 300 bytes: of 1000, those from index 700 on.
  const std::size_t tail = bytes.size() > 300 ? bytes.size() - 300 : 0;
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << "left" << left << " after: ";
  for (std::size_t i = tail; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == 0x1b) {
      failure << "\\e";
    } else if (c < 0x20 || c >= 0x7f) {
      failure << "\\x" << std::hex << static_cast<int>(c) << std::dec;
    } else {
      failure << bytes[i];
    }
  }
  return failure;
}

}  // namespace quelmora::terminal_testing
