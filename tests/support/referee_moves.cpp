// A search over cursor places, each step an arrow key pressed on the referee; and the follower.
#include "referee_moves.h"

#include <algorithm>
#include <deque>
#include <sstream>

namespace quelmora::testing {
namespace {

constexpr int kExtended = 224;
constexpr int kEnter = 13;
constexpr int kArrows[] = {72, 75, 77, 80};

// The index counts cells as cursorPlace() does: 40 is the middle cell of the middle grid, 9 * 4 +
// 3 * 1 + 1.
int stoneAt(const SaveRecord& record, int index) {
  return (&record.board[0][0][0][0])[index];
}

// Plays `stones` (index, player) in this order on `referee`: whether each is the mover's and a
// move the keys can make.
bool playsInOrder(Referee& referee, const std::vector<std::pair<int, int>>& stones) {
  // The moves are searched anew for each stone, since the one before it sets the grid and whether
  // the choice is free. A false return can leave some stones played, so the caller passes a copy.
  for (const auto& [index, player] : stones) {
    if (referee.end() != Referee::End::kNone || referee.record().side != player) return false;
    const std::map<int, std::vector<int>> moves = movesByKeys(referee.record());
    const auto move = moves.find(index);
    if (move == moves.end()) return false;
    for (int code : move->second) referee.press(code);
    referee.press(kEnter);
  }
  return true;
}

}  // namespace

// Searches breadth-first from the turn's cursor place. Each arrow costs two codes, so the first
// way found to a place is a shortest one; places already in keysTo are not queued again, which
// ends the search after at most 81.
std::map<int, std::vector<int>> movesByKeys(const SaveRecord& turnStart) {
  std::map<int, std::vector<int>> keysTo;
  keysTo[turnStart.cursorPlace()] = {};
  std::deque<Referee> pending{Referee(turnStart)};
  while (!pending.empty()) {
    const Referee at = pending.front();
    pending.pop_front();
    const std::vector<int> keys = keysTo[at.record().cursorPlace()];
    for (int arrow : kArrows) {
      // Each arrow is tried on a copy, so all four start from the same place.
      Referee next = at;
      next.press(kExtended);
      if (next.press(arrow) != Referee::Effect::kCursorMoved) continue;
      const int place = next.record().cursorPlace();
      if (keysTo.count(place) != 0) continue;
      std::vector<int> longer = keys;
      longer.push_back(kExtended);
      longer.push_back(arrow);
      keysTo[place] = longer;
      pending.push_back(next);
    }
  }
  // Occupied cells are dropped only here: the cursor can cross them, and the way to an empty cell
  // may lead over one.
  std::map<int, std::vector<int>> moves;
  for (const auto& [place, keys] : keysTo) {
    if (stoneAt(turnStart, place) == 0) moves[place] = keys;
  }
  return moves;
}

std::string StoneFollower::follow(const BoardView& board) {
  const Referee& known = games_.front();
  std::vector<std::pair<int, int>> added;  // (index, player)
  for (int index = 0; index < 81; ++index) {
    const CellPlace place = CellPlace::at(index);
    const int shown = board.at(place).stone;
    const int was = stoneAt(known.record(), index);
    if (shown == was) continue;
    std::ostringstream fault;
    if (was != 0 || shown < 0) {
      fault << place << " shows " << shown << " where " << was << " was";
      return fault.str();
    }
    added.emplace_back(index, shown);
  }
  if (added.empty()) return "";
  // next_permutation goes through every order only when it starts from the sorted one.
  std::sort(added.begin(), added.end());
  std::vector<Referee> games;
  std::vector<std::string> seen;  // the save text of each game kept, to keep each once
  for (const Referee& game : games_) {
    std::vector<std::pair<int, int>> order = added;
    do {
      Referee trial = game;
      // In a do-while loop, continue goes on to the condition, so the next order is still tried.
      if (!playsInOrder(trial, order)) continue;
      const std::string text = saveText(trial.record());
      if (std::find(seen.begin(), seen.end(), text) != seen.end()) continue;
      seen.push_back(text);
      games.push_back(trial);
    } while (std::next_permutation(order.begin(), order.end()));
  }
  // games_ changes only when some order fits, so it is never left empty and a rejected look keeps
  // the games followed before.
  if (!games.empty()) {
    games_ = std::move(games);
    stonesPlaced_ += static_cast<int>(added.size());
    return "";
  }
  std::ostringstream fault;
  fault << "no player could have placed the new stones in turn:";
  for (const auto& [index, player] : added)
    fault << " " << player << " at " << CellPlace::at(index);
  fault << " after" << known.record();
  return fault.str();
}

}  // namespace quelmora::testing
