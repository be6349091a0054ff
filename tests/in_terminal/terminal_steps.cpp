// Shared steps of the terminal game tests.
#include "terminal_steps.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "pane_board.h"
#include "record_view.h"

namespace quelmora::terminal_testing {

std::string runGameKeepingStatus() {
  return quelmoraBinary() + "; echo $? >> " + kStatusFile;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string statuses(const TmuxSession& session) {
  return readFile(session.workingDirectory() / kStatusFile);
}

bool waitForStatuses(const TmuxSession& session, int lines) {
  return session.waitFor([&] {
    const std::string text = statuses(session);
    return std::count(text.begin(), text.end(), '\n') >= lines;
  });
}

std::string paneTty(const TmuxSession& session) {
  const std::string tty = session.tmux({"display-message", "-p", "-t", "main", "#{pane_tty}"});
  return tty.substr(0, tty.find('\n'));
}

::testing::AssertionResult waitForMenu(const TmuxSession& session) {
  return waitForTextAt(session, 0, 0, kMenuText);
}

::testing::AssertionResult waitForPosition(const TmuxSession& session, const BoardLooks& looks,
                                           const testing::SaveRecord& record, int marked) {
  testing::BoardView expected = boardFor(record);
  if (marked >= 0) {
    const testing::CellPlace place = testing::CellPlace::at(marked);
    std::uint16_t& attribute =
        expected.cells[place.gridRow][place.gridColumn][place.row][place.column].attribute;
    attribute = testing::markedAttribute(attribute);
  }
  const testing::StatusLine expectedStatus = statusFor(record);
  const bool shown = session.waitFor([&] {
    const PaneGrid pane = session.capture();
    const auto status = readPaneStatus(pane);
    return readPaneBoard(pane, looks) == expected && status &&
           status->player == expectedStatus.player && status->bound == expectedStatus.bound;
  });
  if (shown) return ::testing::AssertionSuccess();
  const PaneGrid pane = session.capture();
  return ::testing::AssertionFailure() << "expected player " << expectedStatus.player
                                       << (expectedStatus.bound ? ", bound" : ", free") << ":\n"
                                       << describe(expected) << "shown:\n"
                                       << describe(readPaneBoard(pane, looks)) << "pane:\n"
                                       << pane.toString();
}

::testing::AssertionResult waitForTextAt(const TmuxSession& session, int column, int row,
                                         const std::string& text) {
  // Wide characters take two cells of which the second holds no text, so compare by cells taken
  // until the text is complete.
  const auto shownAt = [&](const PaneGrid& pane) {
    std::string shown;
    for (int x = column; x < pane.columns() && shown.size() < text.size(); ++x) {
      shown += pane.cell(x, row).text;
    }
    return shown == text;
  };
  if (session.waitFor([&] { return shownAt(session.capture()); })) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "no \"" << text << "\" at column " << column << ", row " << row << ":\n"
         << session.capture().toString();
}

// Whether `shown` holds what `whole` holds in columns [0, columns) of rows [0, rows): the same
// characters in the same looks. Blanks compare by text alone: ncurses may paint a coloured blank
// at the end of a row by clearing to the end of the line, and capture-pane does not report the
// background such a clear leaves.
::testing::AssertionResult sameCells(const PaneGrid& shown, const PaneGrid& whole, int columns,
                                     int rows) {
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const PaneCell& is = shown.cell(column, row);
      const PaneCell& was = whole.cell(column, row);
      const bool blank = is.text == " " && was.text == " ";
      if (is.text != was.text ||
          (!blank && (lookOf(is) != lookOf(was) || is.reverse != was.reverse))) {
        return ::testing::AssertionFailure()
               << "column " << column << ", row " << row << ": \"" << is.text << "\" " << lookOf(is)
               << ", expected \"" << was.text << "\" " << lookOf(was) << "\nshown:\n"
               << shown.toString() << "expected:\n"
               << whole.toString();
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace quelmora::terminal_testing
