#include "key_routing.h"

#include "key_codes.h"

namespace quelmora::duel {
namespace {

namespace keycode = termconsole::keycode;

bool movesOrPlaces(const termconsole::KeyCodes& key) {
  if (key.count == 1) return key.codes[0] == keycode::kEnter;
  if (key.count != 2 || key.codes[0] != keycode::kExtendedPrefix) return false;
  const int arrow = key.codes[1];
  return arrow == keycode::kUp || arrow == keycode::kDown || arrow == keycode::kLeft ||
         arrow == keycode::kRight;
}

}  // namespace

bool isKey(const termconsole::KeyCodes& key, char character) {
  return key.count == 1 && key.codes[0] == character;
}

bool reachesGame(Game::Stage stage, int sideToMove, const KeyFrom& from,
                 const termconsole::KeyCodes& key) {
  if (stage != Game::Stage::kTurn) return from.host;
  if (isKey(key, 's') || isKey(key, 'q')) return true;
  return movesOrPlaces(key) && from.side == sideToMove;
}

}  // namespace quelmora::duel
