// The computer's turns, key by key: think, then walk the cursor, then Enter.
#include "computer_backend.h"

#include <array>

#include "key_codes.h"

namespace quelmora::solo {
namespace {

using termconsole::KeyCodes;
namespace keycode = termconsole::keycode;

// Searching this long between two looks at the person's keys keeps q and s prompt.
constexpr auto kThinkSlice = std::chrono::milliseconds(10);
constexpr int kIterationsPerCheck = 64;
// Far more keys than any way to a cell takes; past them the computer takes the nearest empty cell.
constexpr int kMostKeysPerTurn = 60;

constexpr KeyCodes kEnterKey = {{keycode::kEnter, 0}, 1};

KeyCodes arrowKey(Arrow arrow) {
  constexpr int kCodes[] = {keycode::kUp, keycode::kLeft, keycode::kRight, keycode::kDown};
  return {{keycode::kExtendedPrefix, kCodes[static_cast<int>(arrow)]}, 2};
}

bool actsAtOnce(const KeyCodes& key) {
  return key.count == 1 && (key.codes[0] == 's' || key.codes[0] == 'q');
}

engine::Board boardOf(const ShownTurn& turn) {
  const int bound = turn.status.bound ? 3 * turn.cursor.gridRow + turn.cursor.gridColumn : -1;
  return engine::Board::fromStones(turn.stones, turn.status.player, bound);
}

}  // namespace

ComputerBackend::ComputerBackend(termconsole::ConsoleBackend& person, const ComputerPlay& play)
    : person_(person), play_(play), search_(engine::settingsFor(play.level), play.seed) {}

void ComputerBackend::present(const termconsole::ScreenModel& model) {
  model_ = &model;
  person_.present(model);
}

std::optional<ShownTurn> ComputerBackend::computersTurn() const {
  if (model_ == nullptr) return std::nullopt;
  std::optional<ShownTurn> turn = readTurn(*model_);
  if (!turn) return std::nullopt;
  const bool computers = turn->status.player == 1 ? play_.playsFirst : play_.playsSecond;
  if (!computers) return std::nullopt;
  return turn;
}

KeyCodes ComputerBackend::readKey() {
  const std::optional<ShownTurn> turn = computersTurn();
  if (!turn) {
    position_.reset();
    return person_.readKey();
  }
  return playKey(*turn);
}

bool ComputerBackend::readKeyBefore(Clock::time_point deadline, KeyCodes& key) {
  const std::optional<ShownTurn> turn = computersTurn();
  if (!turn) {
    position_.reset();
    return person_.readKeyBefore(deadline, key);
  }
  key = playKey(*turn);
  return true;
}

KeyCodes ComputerBackend::playKey(const ShownTurn& turn) {
  const engine::Board board = boardOf(turn);
  const int at = turn.cursor.index();
  if (!position_ || *position_ != board) {
    // A new turn (or a save loaded into another position): think afresh.
    position_ = board;
    move_.reset();
    steering_.newTurn(board.openGrids(), !turn.status.bound);
    lastFrom_ = -1;
    keysThisTurn_ = 0;
    search_.start(board);
  }
  KeyCodes key{};
  if (!move_) {
    if (think(key)) return key;
    move_ = search_.best();
    nextStep_ = Clock::now() + play_.step;
  }
  if (lastFrom_ >= 0) steering_.saw(lastFrom_, lastArrow_, at);
  lastFrom_ = -1;
  if (personActs(nextStep_, key)) return key;
  nextStep_ = Clock::now() + play_.step;

  std::array<bool, 81> goal{};
  if (++keysThisTurn_ <= kMostKeysPerTurn) {
    if (at == *move_) return kEnterKey;
    goal[*move_] = true;
  }
  std::optional<Arrow> arrow = steering_.towards(at, goal);
  if (!arrow) {
    // The way is not known (it always is, by the game's rules): the nearest empty cell will do.
    if (turn.stones[static_cast<std::size_t>(at)] == 0) return kEnterKey;
    for (std::size_t i = 0; i < goal.size(); ++i) goal[i] = turn.stones[i] == 0;
    arrow = steering_.towards(at, goal);
    if (!arrow) return kEnterKey;
  }
  lastFrom_ = at;
  lastArrow_ = *arrow;
  return arrowKey(*arrow);
}

bool ComputerBackend::think(KeyCodes& key) {
  while (!search_.done()) {
    const Clock::time_point sliceEnd = Clock::now() + kThinkSlice;
    while (!search_.run(kIterationsPerCheck) && Clock::now() < sliceEnd) {
    }
    if (personActs(Clock::now(), key)) return true;
  }
  return false;
}

bool ComputerBackend::personActs(Clock::time_point deadline, KeyCodes& key) {
  while (person_.readKeyBefore(deadline, key)) {
    if (actsAtOnce(key)) return true;
  }
  return false;
}

}  // namespace quelmora::solo
