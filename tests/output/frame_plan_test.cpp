// What a paint draws, as a value: the runs of glyphs after a key, a double-byte character's two
// halves, the notice on a small terminal, and the terminal's own background in the blanks between
// the grids of the board.
#include "frame_plan.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "board_screen.h"

namespace termconsole {
namespace {

using quelmora::testing::CellPlace;
using quelmora::testing::glyphColumn;
using quelmora::testing::glyphRow;

constexpr std::uint16_t kStart = ScreenModel::kStartAttribute;
constexpr std::uint16_t kPlain = quelmora::testing::kPlainAttribute;
constexpr std::uint16_t kPlayerOneCursor = quelmora::testing::kPlayer1Cursor;
constexpr char kCircle[] = "\xA1\xF0";        // "○"
constexpr char kTopLeft[] = "\xA9\xB0";       // "┌"
constexpr wchar_t kWide = GlyphCells::kWide;  // the column a wide glyph covers too

// A run as a test states it: its glyphs as UTF-8, a wide glyph's second column left out.
struct RunView {
  int x;
  int y;
  int columns;
  std::string glyphs;
  AttributeStyles::Style style;

  bool operator==(const RunView& other) const {
    return x == other.x && y == other.y && columns == other.columns && glyphs == other.glyphs &&
           style == other.style;
  }
};

std::ostream& operator<<(std::ostream& out, const AttributeStyles::Style& style) {
  return out << "{pair " << style.pair << (style.bold ? " bold" : "")
             << (style.reverse ? " reverse" : "") << (style.underline ? " underline" : "") << "}";
}

void PrintTo(const RunView& run, std::ostream* out) {
  *out << "(" << run.x << ", " << run.y << ") " << run.columns << " columns \"" << run.glyphs
       << "\" " << run.style;
}

std::string utf8(wchar_t glyph) {
  const auto c = static_cast<char32_t>(glyph);
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  if (c < 0x800) {
    return {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
  }
  return {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
          static_cast<char>(0x80 | (c & 0x3F))};
}

std::vector<RunView> runsOf(const Frame& frame) {
  std::vector<RunView> runs;
  for (int i = 0; i < frame.runCount(); ++i) {
    const GlyphRun& run = frame.run(i);
    std::string glyphs;
    for (int column = 0; column < run.columns; ++column) {
      if (frame.glyph(run, column) != kWide) glyphs += utf8(frame.glyph(run, column));
    }
    runs.push_back({run.x, run.y, run.columns, glyphs, run.style});
  }
  return runs;
}

// A test run in a UTF-8 locale, where the C library gives the console's double-byte characters
// their widths.
template <typename Base>
class InUtf8 : public Base {
 protected:
  void SetUp() override {
    previousLocale_ = std::setlocale(LC_CTYPE, nullptr);
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  }
  void TearDown() override { std::setlocale(LC_CTYPE, previousLocale_.c_str()); }

 private:
  std::string previousLocale_;
};

// The frame planner on xterm-256color's colours.
class FramePlanTest : public InUtf8<::testing::Test> {
 protected:
  FramePlanTest() { planner_->setStyles(styles_); }

  const AttributeStyles::Style& style(std::uint16_t attribute) const {
    return styles_.style(attribute);
  }
  void write(int x, int y, std::uint16_t attribute, const std::string& bytes) {
    model_.setWritePosition(x, y);
    model_.setAttribute(attribute);
    model_.write(bytes.data(), bytes.size());
  }
  const Frame& plan(int columns = 80, int rows = 30) {
    return planner_->plan(model_, columns, rows, widths_);
  }

  AttributeStyles styles_{ColourModel::palette(256), 65536};
  std::unique_ptr<FramePlanner> planner_ = std::make_unique<FramePlanner>();
  ScreenModel model_;
  GlyphWidths widths_;
};

TEST_F(FramePlanTest, FirstFrameErasesAndDrawsEveryRowThenNothingUntilACellChanges) {
  write(0, 0, kPlain, "ab");
  const Frame& first = plan();
  EXPECT_TRUE(first.erases());
  const std::vector<RunView> runs = runsOf(first);
  ASSERT_EQ(runs.size(), 31u);  // row 0 in two styles, the other 29 rows in one
  EXPECT_EQ(runs[0], (RunView{0, 0, 2, "ab", style(kPlain)}));
  EXPECT_EQ(runs[1].columns, ScreenModel::kDefaultColumns - 2);

  const Frame& unchanged = plan();
  EXPECT_FALSE(unchanged.erases());
  EXPECT_EQ(unchanged.runCount(), 0);

  write(46, 4, kPlain, "c");
  EXPECT_EQ(runsOf(plan()), (std::vector<RunView>{{46, 4, 1, "c", style(kPlain)}}));
}

// A double-byte character is drawn whole: as one glyph over both columns where the terminal
// draws it two wide, else with a glyph that fills its second column; either way a change to it
// redraws both halves, and breaking it redraws the half left behind as well.
TEST_F(FramePlanTest, DoubleByteCharacterIsDrawnWithBothHalves) {
  ASSERT_TRUE(widths_.measure(U'\u25CB', 2));  // "○"
  ASSERT_TRUE(widths_.measure(U'\u250C', 1));  // "┌"
  write(0, 0, kPlain, std::string(kCircle) + kTopLeft);
  plan();

  write(0, 0, kPlayerOneCursor, std::string(kCircle) + kTopLeft);
  const Frame& restyled = plan();
  ASSERT_EQ(restyled.runCount(), 1);
  EXPECT_EQ(restyled.glyph(restyled.run(0), 1), kWide);
  EXPECT_EQ(runsOf(restyled),
            (std::vector<RunView>{{0, 0, 4, "\u25CB\u250C\u2500", style(kPlayerOneCursor)}}));

  write(1, 0, kPlayerOneCursor, "x");  // over the second half of "○"
  EXPECT_EQ(runsOf(plan()), (std::vector<RunView>{{0, 0, 2, " x", style(kPlayerOneCursor)}}));
}

// Blanks between two redrawn characters take the style before them where the library writes them
// out anyway, a stretch of three columns at most; the stretch starts after the second half of a
// redrawn double-byte character.
TEST_F(FramePlanTest, ShortStretchOfBlanksAfterADoubleByteCharacterTakesItsStyle) {
  constexpr std::uint16_t kGreenLine = quelmora::testing::kGreenAttribute;
  write(0, 1, kPlain, std::string(kCircle) + "   e");
  plan();

  write(0, 1, kGreenLine, kCircle);
  write(5, 1, kPlain, "f");
  // "○" is one column wide here, and a blank fills its second column.
  EXPECT_EQ(runsOf(plan()), (std::vector<RunView>{{0, 1, 5, "\u25CB    ", style(kGreenLine)},
                                                  {5, 1, 1, "f", style(kPlain)}}));
}

TEST_F(FramePlanTest, CharacterCutByTheTerminalsEdgeLeavesABlankInTheLastColumn) {
  write(44, 0, kPlain, kCircle);
  const Frame& frame = plan(45, 40);  // the character's second half would be column 45
  const std::vector<RunView> runs = runsOf(frame);
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs[0].columns, 44);
  EXPECT_EQ(runs[1], (RunView{44, 0, 1, " ", style(kPlain)}));
}

TEST_F(FramePlanTest, SmallTerminalShowsWhatFitsAndTheNoticeOnceOnItsLastRow) {
  write(0, 25, kPlain, "below the notice");
  const Frame& frame = plan(40, 20);
  EXPECT_TRUE(frame.erases());
  const std::vector<RunView> runs = runsOf(frame);
  ASSERT_FALSE(runs.empty());
  for (const RunView& run : runs) {
    if (run.y == 19) continue;
    EXPECT_LT(run.y, 19) << ::testing::PrintToString(run);
    EXPECT_LE(run.x + run.columns, 40) << ::testing::PrintToString(run);
  }
  const AttributeStyles::Style reverse = {0, false, true, false, false};
  EXPECT_EQ(runs.back(), (RunView{0, 19, 39, "Enlarge the window to 47x30 (now 40x20)", reverse}));

  EXPECT_EQ(plan(40, 20).runCount(), 0);  // the notice stays where it was drawn
}

TEST_F(FramePlanTest, CursorGoesToTheWritePositionWhileTheConsoleShowsItAndFits) {
  model_.setWritePosition(45, 20);
  EXPECT_EQ(plan().cursor().visible, true);
  EXPECT_EQ(plan().cursor().x, 45);
  EXPECT_EQ(plan().cursor().y, 20);
  EXPECT_FALSE(plan(40, 20).cursor().visible);  // outside what fits
  model_.setCursor(false, ScreenModel::kStartCursorSize);
  EXPECT_FALSE(plan().cursor().visible);
}

// Screens planned one after another as the terminal front end plans them, on the styles of a
// terminal of `model`.
class Frames {
 public:
  explicit Frames(const ColourModel& model) : styles_(model, 65536) {
    planner_->setStyles(styles_);
  }

  // What `screen` draws after the screens planned before it.
  std::vector<RunView> after(const ScreenModel& screen) {
    return runsOf(planner_->plan(screen, 80, 30, widths_));
  }
  // What `screen` draws on a terminal whose content is unknown: everything.
  std::vector<RunView> whole(const ScreenModel& screen) const {
    const auto planner = std::make_unique<FramePlanner>();
    planner->setStyles(styles_);
    return runsOf(planner->plan(screen, 80, 30, widths_));
  }
  const AttributeStyles& styles() const { return styles_; }

 private:
  AttributeStyles styles_;
  std::unique_ptr<FramePlanner> planner_ = std::make_unique<FramePlanner>();
  GlyphWidths widths_;
};

TEST_F(FramePlanTest, ArrowKeyRedrawsTheCellTheCursorLeftAndTheOneItReached) {
  Frames frames(ColourModel::palette(256));
  // A new game starts on the centre cell of the centre grid; the arrow takes it one cell right.
  const CellPlace left{1, 1, 1, 1};
  const CellPlace reached{1, 1, 1, 2};
  auto screen = std::make_unique<ScreenModel>();
  quelmora::testing::drawNewGameScreen(*screen, left);
  frames.after(*screen);
  quelmora::testing::drawNewGameScreen(*screen, reached);

  const std::string empty = "\u3000";
  const AttributeStyles& styles = frames.styles();
  EXPECT_EQ(frames.after(*screen),
            (std::vector<RunView>{
                {glyphColumn(left), glyphRow(left), 2, empty, styles.style(kPlain)},
                {glyphColumn(reached), glyphRow(reached), 2, empty, styles.style(kPlayerOneCursor)},
            }));
}

struct BackgroundCase {
  const char* name;
  ColourModel model;
};

void PrintTo(const BackgroundCase& background, std::ostream* out) {
  *out << background.name;
}

class BoardBackgroundTest : public InUtf8<::testing::TestWithParam<BackgroundCase>> {};

// The grids stand on black, and every blank around and between them keeps the terminal's own
// background, on a light terminal as on a dark one.
TEST_P(BoardBackgroundTest, GapsBetweenGridsKeepTheTerminalsBackground) {
  Frames frames(GetParam().model);
  auto screen = std::make_unique<ScreenModel>();
  quelmora::testing::drawNewGameScreen(*screen, {1, 1, 1, 1});
  const ScreenModel& board = *screen;
  const AttributeStyles& styles = frames.styles();
  int gapBlanks = 0;
  int gridCells = 0;
  for (const RunView& run : frames.whole(board)) {
    for (int x = run.x; x < run.x + run.columns; ++x) {
      const Cell& cell = board.cell(x, run.y);
      const int background = styles.pairColours(run.style.pair).background;
      if (cell.attribute == kStart && cell.code == ' ') {
        ++gapBlanks;
        EXPECT_EQ(background, TerminalColours::kDefault) << "(" << x << ", " << run.y << ")";
        EXPECT_FALSE(run.style.reverse || run.style.underline) << "(" << x << ", " << run.y << ")";
      } else if (cell.attribute == kPlain) {
        ++gridCells;
        EXPECT_EQ(background, terminalColours(kPlain, GetParam().model).background)
            << "(" << x << ", " << run.y << ")";
      }
    }
  }
  // Between the grids alone: two gaps of 2 columns in each of the 21 rows of grids, and the 2
  // rows of 46 columns between rows of grids.
  EXPECT_GE(gapBlanks, 2 * 2 * 21 + 2 * 46);
  EXPECT_GT(gridCells, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, BoardBackgroundTest,
    ::testing::Values(BackgroundCase{"Xterm256", ColourModel::palette(256)},
                      BackgroundCase{"XtermDirect", ColourModel::direct(8, 8, 8)},
                      BackgroundCase{"Xterm8", ColourModel::palette(8)}),
    [](const ::testing::TestParamInfo<BackgroundCase>& info) { return info.param.name; });

}  // namespace
}  // namespace termconsole
