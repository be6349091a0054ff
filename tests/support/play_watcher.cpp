// The screen compared with a record, and the watcher that keeps the referee in step with the game.
#include "play_watcher.h"

#include <sstream>

#include "game_rules.h"
#include "screen_text.h"

namespace quelmora::testing {
namespace {

// Four characters two columns wide fill the eight cells of the message field, as the eight blanks
// that replace them do.
constexpr char kSavedText[] = "已保存！";
// Eight double-width characters, hence the 16 cells read for a draw.
constexpr char kDrawText[] = "游戏结束！平局！";

std::string describe(const CellPlace& place) {
  std::ostringstream text;
  text << place;
  return text.str();
}

// How the board differs from the record's stones and line colours; `cursor`, when given, must be
// highlighted in `side`'s colour and no other cell.
std::string boardMismatch(const SaveRecord& record, const BoardView& board, const CellPlace* cursor,
                          int side) {
  // Stops at the first cell that differs, and checks its stone before its colour.
  for (int gridRow = 0; gridRow < 3; ++gridRow) {
    for (int gridColumn = 0; gridColumn < 3; ++gridColumn) {
      for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
          const CellPlace place = {gridRow, gridColumn, row, column};
          const CellView& shown = board.at(place);
          if (shown.stone != record.board[gridRow][gridColumn][row][column]) {
            return describe(place) + " shows another stone than the record";
          }
          const int mark = record.blockColor[gridRow][gridColumn][row][column];
          // The cursor is tested first because its highlight hides a line colour on the same cell.
          // A null cursor, as at the end of a game, leaves only the marks to decide, and side is
          // then not used.
          const std::uint16_t attribute = cursor != nullptr && place == *cursor
                                              ? (side == 1 ? kPlayer1Cursor : kPlayer2Cursor)
                                          : mark == 1 ? kGreenAttribute
                                          : mark == 2 ? kRedAttribute
                                                      : kPlainAttribute;
          if (shown.attribute != attribute) {
            return describe(place) + " shown in attribute " + std::to_string(shown.attribute) +
                   ", the record asks for " + std::to_string(attribute);
          }
        }
      }
    }
  }
  return "";
}

}  // namespace

std::string screenMismatch(const SaveRecord& record, const termconsole::ScreenModel& screen) {
  const CellPlace cursor = {record.gridRow, record.gridColumn, record.cursorRow,
                            record.cursorColumn};
  const std::string board = boardMismatch(record, readBoard(screen), &cursor, record.side);
  if (!board.empty()) return board;
  // Read only once the board agrees, so a wrong board is reported ahead of a wrong status line.
  const auto status = readStatusLine(screen);
  if (!status) return "no status line";
  if (status->player != record.side || status->bound != (record.limit == 1)) {
    return "the status line names another player or binding than the record";
  }
  return "";
}

std::string PlayWatcher::first(const termconsole::ScreenModel& screen) {
  return check(screen);
}

std::string PlayWatcher::after(const termconsole::KeyCodes& key,
                               const termconsole::ScreenModel& screen) {
  // Cleared for each key, so saved() speaks of the last one alone, while message_ carries over
  // from key to key.
  saved_ = false;
  // One key may arrive as several codes; the referee takes them in order, as separate presses.
  for (int i = 0; i < key.count; ++i) {
    switch (referee_.press(key.codes[i])) {
      case Referee::Effect::kStone:
        // A stone blanks the message field. Effects other than a stone or a save leave it alone,
        // so the saved text must stay on screen through cursor moves until the next stone.
        message_ = std::string(8, ' ');
        break;
      case Referee::Effect::kSave:
        message_ = kSavedText;
        saved_ = true;
        break;
      default:
        break;
    }
  }
  return check(screen);
}

std::string PlayWatcher::check(const termconsole::ScreenModel& screen) const {
  const SaveRecord& record = referee_.record();
  const BoardView board = readBoard(screen);
  // A finished game returns from its own case, without the status line, cursor or message checks.
  // It must not reach unreachable() either, whose rules allow no line of won grids on the big
  // board.
  switch (referee_.end()) {
    case Referee::End::kWon: {
      // The text is 29 cells long: 10 for "Game Over!", 6 blanks, 7 for "Player ", 1 for the digit
      // and 5 for " win!". This is the count read below.
      const std::string text =
          "Game Over!      Player " + std::to_string(referee_.lastMover()) + " win!";
      if (termconsole::cellsText(screen, 0, 23, 29) != text) return "no win text for the winner";
      return boardMismatch(record, board, nullptr, 0);
    }
    case Referee::End::kDrawn:
      if (termconsole::cellsText(screen, 0, 23, 16) != kDrawText) return "no draw text";
      return boardMismatch(record, board, nullptr, 0);
    default:
      break;
  }
  // A turn, or the screen q left as it was.
  std::string fault = screenMismatch(record, screen);
  if (fault.empty() && termconsole::cellsText(screen, 32, 25, 8) != message_) {
    fault = "the message field does not read \"" + message_ + "\"";
  }
  // Asked last, when the screen already agrees with the record, so a fault from here concerns the
  // position itself and not how it is shown.
  if (fault.empty()) fault = unreachable(record);
  return fault;
}

}  // namespace quelmora::testing
