// Key routing: the keys of the game's own, told apart by whose turn it is.
#include "key_routing.h"

#include "game_look.h"

namespace quelmora::duel {
namespace {

namespace game_key = game_look::key;

// Enter arrives as one code, an arrow as two with kExtended first; anything else is refused.
bool movesOrPlaces(const termconsole::KeyCodes& key) {
  if (key.count == 1) return key.codes[0] == game_key::kEnter;
  if (key.count != 2 || key.codes[0] != game_key::kExtended) return false;
  const int arrow = key.codes[1];
  return arrow == game_key::kUp || arrow == game_key::kDown || arrow == game_key::kLeft ||
         arrow == game_key::kRight;
}

}  // namespace

// The count matters: the second code of a two-code key may equal a letter's and must not pass for
// it.
bool isKey(const termconsole::KeyCodes& key, int code) {
  return key.count == 1 && key.codes[0] == code;
}

// Outside a turn only the host's keys pass. With side 2 to move, side 1's arrow is held back, yet
// its save or quit key goes through.
bool reachesGame(Game::Stage stage, int sideToMove, const KeyFrom& from,
                 const termconsole::KeyCodes& key) {
  if (stage != Game::Stage::kTurn) return from.host;
  if (isKey(key, game_key::kSave) || isKey(key, game_key::kQuit)) return true;
  return movesOrPlaces(key) && from.side == sideToMove;
}

}  // namespace quelmora::duel
