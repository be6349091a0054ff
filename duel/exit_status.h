// quelmora-duel's exit statuses, as its manual page lists them.
#pragma once

namespace quelmora::duel::exit_status {

constexpr int kPlayed = 0;          // the game ended: won, drawn, or left with q by either player
constexpr int kFailed = 1;          // no listening, no host at the address, no terminal
constexpr int kMisuse = 2;          // a bad command line
constexpr int kRefused = 3;         // the host refused: wrong code, busy, other version, wait
constexpr int kConnectionLost = 4;  // the connection to the host was lost during the game

}  // namespace quelmora::duel::exit_status
