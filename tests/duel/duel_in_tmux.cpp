/*
 * Starts quelmora-duel in tmux sessions, types moves into them and waits for what their panes,
 * save files and status files come to show. A test starts the host, reads its port with hostPort
 * and hands that port to startJoiner. planGame works out a whole game on the referee without a
 * terminal, and playPlan then types it, checking both panes against the referee's records. The
 * waiting helpers poll through the session and report a timeout in their result, so callers must
 * check it.
 */
#include "duel_in_tmux.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <stdexcept>

#include "pane_board.h"
#include "referee_moves.h"

namespace quelmora::terminal_testing {
namespace {

constexpr int kEnterCode = 13;
// Random games until one ends as asked: a draw comes within a few dozen.
constexpr unsigned kMostPlannedGames = 5000;

// An unknown name yields the first kind instead of an error, so the names passed in must match the
// list's spelling exactly.
const LocaleKind& localeNamed(const std::string& name) {
  for (const LocaleKind& locale : localeKinds()) {
    if (name == locale.name) return locale;
  }
  return localeKinds().front();
}

std::unique_ptr<TmuxSession> startSession(const std::string& command, const LocaleKind& locale,
                                          int columns, int rows) {
  const SessionOptions options = gameSession(duelTerminal(), locale, command, columns, rows);
  try {
    // Only a std::runtime_error leads to the second attempt. That attempt is not guarded, so a
    // second failure reaches the caller.
    return std::make_unique<TmuxSession>(options);
  } catch (const std::runtime_error&) {
    // Now and then, with another tmux server running, a new server leaves its control client's
    // first command unanswered, before the program is even typed: a server of its own again.
    return std::make_unique<TmuxSession>(options);
  }
}

}  // namespace

const LocaleKind& utf8Locale() {
  return localeNamed("Utf8");
}

const LocaleKind& gbkLocale() {
  return localeNamed("Gbk");
}

// Sessions are started with this type and waitForBoard reads panes with its looks, so both must
// come from the same entry.
const TerminalType& duelTerminal() {
  return terminalTypes().front();
}

std::string duelUnavailable(const LocaleKind& locale) {
  return sessionUnavailable(locale);
}

std::string runDuel(const std::string& arguments, const std::string& wrapper) {
  // The shell runs echo after the program ends, however it ends, so a failure status is recorded
  // too. With a wrapper, $? is the status the wrapper returns.
  return (wrapper.empty() ? "" : wrapper + " ") + QUELMORA_DUEL_BINARY + " " + arguments +
         "; echo $? >> " + kStatusFile;
}

std::unique_ptr<TmuxSession> startHost(const std::string& arguments, const LocaleKind& locale,
                                       int columns, int rows, const std::string& wrapper) {
  return startSession(
      runDuel(std::string("host --listen 127.0.0.1 --port 0 --code ") + kJoinCode + " " + arguments,
              wrapper),
      locale, columns, rows);
}

int hostPort(const TmuxSession& host) {
  static const std::regex endpoint("127\\.0\\.0\\.1:([0-9]+)");
  // Stays 0 unless a capture matches, which is how a timeout shows in the result.
  int port = 0;
  host.waitFor([&] {
    std::smatch match;
    const std::string shown = host.capture().toString();
    if (!std::regex_search(shown, match, endpoint)) return false;
    port = std::stoi(match[1]);
    return true;
  });
  return port;
}

std::unique_ptr<TmuxSession> startJoiner(int port, const std::string& code,
                                         const LocaleKind& locale, int columns, int rows,
                                         const std::string& wrapper) {
  return startSession(runDuel("join 127.0.0.1:" + std::to_string(port) + " " + code, wrapper),
                      locale, columns, rows);
}

std::vector<std::string> moveKeys(const std::vector<int>& codes) {
  std::vector<std::string> names;
  // Codes come in pairs, a prefix and then the arrow, so only odd indexes are read: {224, 72, 224,
  // 75} gives Up, Left, Enter. No codes give Enter alone, and any arrow code not listed becomes
  // Down.
  for (std::size_t i = 1; i < codes.size(); i += 2) {
    names.push_back(codes[i] == 72   ? "Up"
                    : codes[i] == 75 ? "Left"
                    : codes[i] == 77 ? "Right"
                                     : "Down");
  }
  names.push_back("Enter");
  return names;
}

std::vector<PlannedMove> planGame(testing::Referee::End end) {
  for (unsigned seed = 1; seed <= kMostPlannedGames; ++seed) {
    // Seeds run from 1 and mt19937's sequence is fixed by the standard, so the search does not
    // vary by chance between runs.
    std::mt19937 random(seed);
    testing::Referee referee;
    std::vector<PlannedMove> moves;
    while (referee.end() == testing::Referee::End::kNone) {
      const std::map<int, std::vector<int>> reachable = testing::movesByKeys(referee.record());
      auto chosen = reachable.begin();
      // The remainder picks an entry by position: with 5 reachable moves, a draw of 12 advances by
      // 2. The map must not be empty here, or the remainder would divide by zero.
      std::advance(chosen, static_cast<long>(random() % reachable.size()));
      for (const int code : chosen->second) referee.press(code);
      referee.press(kEnterCode);
      moves.push_back({chosen->second, referee.record()});
    }
    if (referee.end() == end) return moves;
  }
  return {};
}

void playPlan(TmuxSession& host, TmuxSession& joiner, const std::vector<PlannedMove>& plan,
              int hostSide, const std::function<void(std::size_t)>& afterMove) {
  // The record before the move about to be typed, at first a new game; its side decides which
  // terminal gets the keys.
  testing::SaveRecord turn;
  // The friend's first keys reach the game only once the host's choice has started it.
  for (TmuxSession* side : {&host, &joiner}) {
    ASSERT_TRUE(waitForPosition(*side, duelTerminal().looks, turn)) << side->capture().toString();
  }
  for (std::size_t i = 0; i < plan.size(); ++i) {
    TmuxSession& mover = turn.side == hostSide ? host : joiner;
    mover.sendKeys(moveKeys(plan[i].codes));
    const bool last = i + 1 == plan.size();
    // Both panes must show the move before the next is typed, since keys that arrive before the
    // turn has passed are dropped. A failed ASSERT leaves only playPlan, so the caller has to
    // check HasFatalFailure.
    for (TmuxSession* side : {&host, &joiner}) {
      if (last) {
        ASSERT_TRUE(waitForBoard(*side, plan[i].after)) << "move " << i;
      } else {
        ASSERT_TRUE(waitForPosition(*side, duelTerminal().looks, plan[i].after))
            << "move " << i << "\n"
            << side->capture().toString();
      }
    }
    if (afterMove) afterMove(i);
    turn = plan[i].after;
  }
}

::testing::AssertionResult waitForBoard(const TmuxSession& session,
                                        const testing::SaveRecord& record) {
  // Compares all 81 cells in one capture and gives up at the first difference, leaving waitFor to
  // try a fresh capture. Only stones count, not the cursor or the turn.
  const auto stonesShown = [&] {
    const testing::BoardView shown = readPaneBoard(session.capture(), duelTerminal().looks);
    for (int index = 0; index < 81; ++index) {
      const testing::CellPlace place = testing::CellPlace::at(index);
      if (shown.at(place).stone !=
          record.board[place.gridRow][place.gridColumn][place.row][place.column]) {
        return false;
      }
    }
    return true;
  };
  if (session.waitFor(stonesShown)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the pane never showed the stones of\n"
                                       << record << "\nbut:\n"
                                       << session.capture().toString();
}

::testing::AssertionResult waitForSave(const TmuxSession& session,
                                       const testing::SaveRecord& record) {
  const std::string expected = testing::saveText(record);
  const auto path = session.workingDirectory() / kSaveFile;
  // The file is read anew on each try and compared whole, so a partly written save does not pass.
  if (session.waitFor([&] { return readFile(path) == expected; })) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << path << " holds\n"
                                       << readFile(path) << "\nnot\n"
                                       << expected;
}

int waitForExit(const TmuxSession& session) {
  if (!waitForStatuses(session, 1)) return -1;
  // stoi stops at the first newline, so if several statuses were appended this is the earliest:
  // "3\n0\n" gives 3.
  return std::stoi(statuses(session));
}

}  // namespace quelmora::terminal_testing
