// Which player's keys reach the game, and when: the game has one keyboard, the duel two. Decided as
// the game reads each key, against where the game is then, so that a key of the wrong player is
// dropped, never kept for a later turn.
#pragma once

#include "console_backend.h"
#include "game.h"

namespace quelmora::duel {

struct KeyFrom {
  bool host;  // the host's terminal, or the friend's
  int side;   // the side that player plays: 1 or 2
};

// At the menu and at the prompt after the game's end, the host's keys alone. On a turn, arrows and
// Enter from the player to move (`sideToMove`), s and q from either; every other key is dropped.
bool reachesGame(Game::Stage stage, int sideToMove, const KeyFrom& from,
                 const termconsole::KeyCodes& key);

// Whether `key` is the one-code key `code` (a character, or a code of game_look::key).
bool isKey(const termconsole::KeyCodes& key, int code);

}  // namespace quelmora::duel
