// Terminal control strings gathered for writing straight to the terminal.
#include "control_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace termconsole {
namespace {

std::string stripped(const char* capability) {
  char out[64] = {};
  const std::size_t length = stripPadding(capability, out);
  return std::string(out, length);
}

// A delay may have a fraction and the marks * and /; without a number or the closing > the text
// stays as it is.
TEST(StripPaddingTest, DropsDelaysAndKeepsEverythingElse) {
  EXPECT_EQ(stripped("\033[H$<5>\033[2J"), "\033[H\033[2J");
  EXPECT_EQ(stripped("$<2.5*/>x"), "x");
  EXPECT_EQ(stripped("cost $5 <b>"), "cost $5 <b>");
  EXPECT_EQ(stripped("$<abc>"), "$<abc>");
  EXPECT_EQ(stripped("$<12"), "$<12");
}

TEST(StripPaddingTest, AbsentCapabilitiesAreEmpty) {
  EXPECT_EQ(stripPadding(nullptr, nullptr), 0u);
  // terminfo's tigetstr returns -1 as a pointer for a name that is not a string capability. The
  // null output shows that nothing is written.
  EXPECT_EQ(stripPadding(reinterpret_cast<const char*>(-1), nullptr), 0u);
}

TEST(ControlBytesTest, AppendsWholeOrNotAtAll) {
  ControlBytes<8> bytes;
  EXPECT_TRUE(bytes.append("\033[?25h"));
  // Six of the 8 bytes are taken, so these three are refused whole; "ab" then fits exactly, its
  // delay taking no room.
  EXPECT_FALSE(bytes.append("\033[m"));
  EXPECT_TRUE(bytes.appendCapability("$<5>ab"));
  EXPECT_EQ(std::string(bytes.data(), bytes.size()), "\033[?25hab");
  bytes.clear();
  EXPECT_EQ(bytes.size(), 0u);
}

}  // namespace
}  // namespace termconsole
