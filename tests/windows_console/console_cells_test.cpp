// The model's rows as the Windows console's cells: characters as the terminal front end shows
// them, double-byte characters as leading and trailing halves, attributes kept.
#include "console_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace termconsole::windows_console {
namespace {

// Fills a ScreenModel, has rowCells turn its first row into console cells and compares them with
// the expected characters and attributes. Some tests write GBK bytes into the model; others place
// cells directly, to get halves that do not match. Each test builds its own model, so none depends
// on what another left.
constexpr std::uint16_t kUnderscore = 0x8000;

std::vector<ConsoleCell> cellsOf(const ScreenModel& model, int columns) {
  std::vector<ConsoleCell> cells;
  // Row 0 only, so a test must put its cells there. rowCells sizes the vector itself, to the
  // narrower of `columns` and the model's width.
  rowCells(model, 0, columns, cells);
  return cells;
}

void write(ScreenModel& model, const std::string& bytes) {
  model.write(bytes.data(), bytes.size());
}

TEST(ConsoleCells, DoubleByteCharactersBecomeTwoHalvesOfOneCharacter) {
  ScreenModel model;
  model.setAttribute(10);
  write(model, "a\xA1\xF0\xA1\xC1\xA9\xA4z");  // a○×─z
  const std::vector<ConsoleCell> cells = cellsOf(model, 8);
  const std::vector<ConsoleCell> expected = {{u'a', 10},
                                             {u'\u25CB', 10 | kLeadingHalf},
                                             {u'\u25CB', 10 | kTrailingHalf},
                                             {u'\u00D7', 10 | kLeadingHalf},
                                             {u'\u00D7', 10 | kTrailingHalf},
                                             {u'\u2500', 10 | kLeadingHalf},
                                             {u'\u2500', 10 | kTrailingHalf},
                                             {u'z', 10}};
  EXPECT_EQ(cells, expected);
}

TEST(ConsoleCells, AttributesKeepColoursAndUnderscoreOfEachHalf) {
  ScreenModel model;
  model.setAttribute(175 | kUnderscore);
  write(model, "\xA1\xF0");
  // Replaces the second half alone, with the same code, so the two still count as one pair. Its
  // attribute differs from the first half's and has no underscore, which shows that each half
  // keeps its own.
  model.setCell(1, 0, {0xA1F0, 207, CellKind::Trail});
  const std::vector<ConsoleCell> cells = cellsOf(model, 2);
  EXPECT_EQ(cells[0].attributes, 175 | kUnderscore | kLeadingHalf);
  EXPECT_EQ(cells[1].attributes, 207 | kTrailingHalf);
}

TEST(ConsoleCells, WhatTheConsoleCannotShowBecomesAQuestionMark) {
  struct Case {
    const char* what;
    Cell first;
    Cell second;
    ConsoleCell firstShown;
    ConsoleCell secondShown;
  };
  // A lead that cannot be shown does not use up the next cell: that cell is converted by itself,
  // so a trail turns blank and a 'b' stays. No half marks are expected in these cases.
  const Case cases[] = {
      {"a control byte",
       {0x07, 7, CellKind::Single},
       {' ', 7, CellKind::Single},
       {u'?', 7},
       {u' ', 7}},
      {"a lone byte above ASCII",
       {0xA1, 7, CellKind::Single},
       {' ', 7, CellKind::Single},
       {u'?', 7},
       {u' ', 7}},
      {"a pair GBK does not know",
       {0xA2A0, 7, CellKind::Lead},
       {0xA2A0, 7, CellKind::Trail},
       {u'?', 7},
       {u' ', 7}},
      {"a leading half without its trail",
       {0xA1F0, 7, CellKind::Lead},
       {'b', 7, CellKind::Single},
       {u'?', 7},
       {u'b', 7}},
      {"a trailing half without its lead",
       {'c', 7, CellKind::Single},
       {0xA1F0, 7, CellKind::Trail},
       {u'c', 7},
       {u' ', 7}},
  };
  for (const Case& c : cases) {
    ScreenModel model;
    model.setCell(0, 0, c.first);
    model.setCell(1, 0, c.second);
    const std::vector<ConsoleCell> cells = cellsOf(model, 2);
    EXPECT_EQ(cells[0], c.firstShown) << c.what;
    EXPECT_EQ(cells[1], c.secondShown) << c.what;
  }
}

TEST(ConsoleCells, ARowCutInTheMiddleOfACharacterShowsItsFirstHalfAsAQuestionMark) {
  ScreenModel model;
  // The pair takes columns 2 and 3. With a width of 3, the lead at 2 has no next cell within the
  // row (2 + 1 is not below 3).
  write(model, "ab\xA1\xF0");
  const std::vector<ConsoleCell> cells = cellsOf(model, 3);
  // Stops here on a shorter row, before cells[2] is read past the end.
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[2], (ConsoleCell{u'?', 7}));
}

TEST(ConsoleCells, ARowIsNoWiderThanTheModel) {
  ScreenModel model;
  model.setBufferSize(5, 3);
  // 40 columns asked for, 5 in the model: 5 cells come back.
  EXPECT_EQ(cellsOf(model, 40).size(), 5u);
}

}  // namespace
}  // namespace termconsole::windows_console
