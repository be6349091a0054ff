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
                                           const testing::SaveRecord& record) {
  const testing::BoardView expected = boardFor(record);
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

}  // namespace quelmora::terminal_testing
