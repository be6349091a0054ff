// The console helpers and macros of console.h, on the console layer's model.
#include <gtest/gtest.h>

#include <string>

#include "console_device.h"
#include "screen_text.h"
#include "scripted_backend.h"
// Last: it defines the pause macro.
#include "console.h"

namespace {

using termconsole::Console;
using termconsole::ScreenModel;
using termconsole::ScriptedBackend;
namespace keys = termconsole::keys;

// The console is one instance shared by all tests, so each test starts by resetting its model and
// attaching a key script of its own. Keys must be queued on backend before a helper reads them.
class ConsoleHelpersTest : public ::testing::Test {
 protected:
  ConsoleHelpersTest() {
    model().reset();
    Console::instance().useBackend(&backend);
  }
  // The backend member is destroyed right after this body, so the console has to let go of its
  // pointer here.
  ~ConsoleHelpersTest() override { Console::instance().useBackend(nullptr); }

  static ScreenModel& model() { return Console::instance().model(); }

  ScriptedBackend backend;
};

// The first four fields are the arguments and the last four the outcome. windowRight and
// windowBottom are the last column and row inside the window, so a width of 47 ends at 46.
struct WindowSizeCase {
  short width, height, bufferWidth, bufferHeight;
  int windowRight, windowBottom, columns, rows;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class SetWindowSizeTest : public ConsoleHelpersTest,
                          public ::testing::WithParamInterface<WindowSizeCase> {};

TEST_P(SetWindowSizeTest, SetsWindowThenBufferWithFallbacks) {
  const WindowSizeCase& c = GetParam();
  setWindowSize(c.width, c.height, c.bufferWidth, c.bufferHeight);
  const auto window = model().window();
  EXPECT_EQ(window.left, 0);
  EXPECT_EQ(window.top, 0);
  EXPECT_EQ(window.right, c.windowRight);
  EXPECT_EQ(window.bottom, c.windowBottom);
  EXPECT_EQ(model().columns(), c.columns);
  EXPECT_EQ(model().rows(), c.rows);
}

// A buffer dimension of 0 falls back on the window's own dimension, each on its own.
INSTANTIATE_TEST_SUITE_P(Sizes, SetWindowSizeTest,
                         ::testing::Values(WindowSizeCase{47, 30, 0, 0, 46, 29, 47, 30},
                                           WindowSizeCase{80, 25, 120, 0, 79, 24, 120, 25},
                                           WindowSizeCase{40, 20, 0, 50, 39, 19, 40, 50}));

TEST_F(ConsoleHelpersTest, SetPosPlacesTheNextText) {
  setPos(0, 23);
  std::cout << "Player:";
  EXPECT_EQ(termconsole::cellsText(model(), 0, 23, 7), "Player:");
  setPos(COORD{32, 25});
  std::cout << "x";
  EXPECT_EQ(model().cell(32, 25).code, 'x');
}

TEST_F(ConsoleHelpersTest, RelativeMovesAndLineStartsFollowTheWritePosition) {
  setPos(10, 5);
  movePos(3, -2);
  EXPECT_EQ(getPos().X, 13);
  EXPECT_EQ(getPos().Y, 3);
  toBeginning();
  EXPECT_EQ(getPos().X, 0);
  EXPECT_EQ(getPos().Y, 3);
  toBeginning(7);
  // Column 0 is confirmed by the last check, since the ignored move leaves the position alone.
  EXPECT_EQ(getPos().Y, 7);
  movePos(-1, 0);  // off the buffer: ignored, as on the platform
  EXPECT_EQ(getPos().X, 0);
}

TEST_F(ConsoleHelpersTest, HidingAndShowingKeepTheCursorSize) {
  // The platform call sets size and visibility together, so a helper that changes only visibility
  // has to carry the present size over. The size of 50 shows whether it did.
  CONSOLE_CURSOR_INFO info = {50, TRUE};
  SetConsoleCursorInfo(console_handle, &info);
  hideConsoleCursor();
  EXPECT_FALSE(model().cursorVisible());
  showConsoleCursor();
  EXPECT_TRUE(model().cursorVisible());
  EXPECT_EQ(model().cursorSize(), 50u);
}

// A terminal has no window icon: the helper leaves everything the console shows as it was (text,
// colours, write position, text cursor, title, window) and reads no key.
TEST_F(ConsoleHelpersTest, WindowIconLeavesTheConsoleAsItWas) {
  setWindowSize(47, 30, 0, 0);
  setPos(3, 4);
  SetConsoleTextAttribute(console_handle, 12);
  std::cout << "text";
  SetConsoleTitleA("Quelmora");
  hideConsoleCursor();
  // A copy, not a reference: the live model is compared with it after the call.
  const ScreenModel before = model();

  setWindowIcon("missing.ico");
  for (int y = 0; y < before.rows(); ++y) {
    for (int x = 0; x < before.columns(); ++x) {
      EXPECT_EQ(model().cell(x, y), before.cell(x, y)) << "column " << x << ", row " << y;
    }
  }
  // The text began at column 3 and is four characters long, so writing stopped at column 7.
  EXPECT_EQ(model().writePosition().x, 7);
  EXPECT_EQ(model().writePosition().y, 4);
  EXPECT_EQ(model().attribute(), 12);
  EXPECT_FALSE(model().cursorVisible());
  EXPECT_EQ(model().cursorSize(), before.cursorSize());
  EXPECT_STREQ(model().title(), "Quelmora");
  EXPECT_EQ(model().window().right, 46);
  EXPECT_EQ(model().window().bottom, 29);
  EXPECT_EQ(backend.keysRead(), 0u);
}

TEST_F(ConsoleHelpersTest, ClsBlanksTheScreenAndGoesHome) {
  setPos(5, 5);
  std::cout << "text";
  cls;
  // A blank row adds nothing but its line end to the text, so thirty empty rows read as thirty
  // newlines.
  EXPECT_EQ(termconsole::screenText(model()), std::string(30, '\n'));
  EXPECT_EQ(getPos().X, 0);
  EXPECT_EQ(getPos().Y, 0);
}

struct GetnumCase {
  termconsole::KeyCodes key;
  int value;
  int codeLeftWaiting;  // -1 when none
};

class GetnumTest : public ConsoleHelpersTest, public ::testing::WithParamInterface<GetnumCase> {};

// The "z" queued behind the key shows how much was consumed. After '1' (code 49, value 1) the next
// read gives 'z'. An up arrow sends two codes: the first, 224, yields 176, and the second is still
// waiting ahead of the 'z'.
TEST_P(GetnumTest, YieldsTheKeyCodeMinus48) {
  const GetnumCase& c = GetParam();
  backend.then(c.key).then("z");
  // Naming getnum reads a key, so it must appear once and before the _getch() below.
  EXPECT_EQ(getnum, c.value);
  EXPECT_EQ(_getch(), c.codeLeftWaiting == -1 ? 'z' : c.codeLeftWaiting);
}

INSTANTIATE_TEST_SUITE_P(Keys, GetnumTest,
                         ::testing::Values(GetnumCase{keys::character('0'), 0, -1},
                                           GetnumCase{keys::character('1'), 1, -1},
                                           GetnumCase{keys::character('9'), 9, -1},
                                           GetnumCase{keys::character('a'), 49, -1},
                                           GetnumCase{keys::kUp, 176, termconsole::keycode::kUp}));

// The prompt ends its line, and one key code ends the prompt: an arrow key's second code is left
// for the next read.
TEST_F(ConsoleHelpersTest, PauseShowsThePromptAndTakesOneKeyCode) {
  backend.then(keys::kLeft);
  pause;
  // The prompt fills exactly 20 cells: seven characters two cells wide make 14, and the dots and
  // spaces after them add 6.
  EXPECT_EQ(termconsole::cellsText(model(), 0, 0, 20), "请按任意键继续. . . ");
  EXPECT_EQ(getPos().X, 0);
  EXPECT_EQ(getPos().Y, 1);
  EXPECT_EQ(_getch(), termconsole::keycode::kLeft);
}

}  // namespace
