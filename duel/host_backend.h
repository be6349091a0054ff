// The host's back end: it stands between the console and the host's terminal and also serves the
// friend. It shows the host the game's screen with the duel's lines over it, sends the friend the
// game's own screen (the friend's program draws its own lines), and waits for the host's keys and
// the network at once, in the terminal's wait, so that it never spins.
//
// Where the duel stands is one named state (host_duel_state.h), moved by what the friend, the game
// and the host do; what the friend is told and what the lines say follow from it. Each turn has a
// number, sent to the friend after the turn's screen; each key is routed as the game reads it
// (key_routing.h): the friend's keys come in order, and one the game may not take then, or one
// pressed on an earlier turn's screen, is dropped. A save is sent to the friend, who writes their
// own file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "console_backend.h"
#include "duel_overlay.h"
#include "game.h"
#include "host_duel_state.h"
#include "host_session.h"
#include "key_routing.h"

namespace quelmora::duel {

class HostBackend final : public termconsole::ConsoleBackend {
 public:
  // `hostSide` is the host's: 1 or 2.
  HostBackend(termconsole::WakingBackend& terminal, const Game& game, HostSession& session,
              int hostSide);

  void present(const termconsole::ScreenModel& model) override;
  termconsole::KeyCodes readKey() override;

  // Before the game: shows `waiting` (the address and code to give) until the friend joins (true)
  // or the host presses q (false).
  bool waitForFriend(const termconsole::ScreenModel& waiting);
  // After the game: tells the friend why it ended and, when the friend left, tells the host and
  // waits for a key. The line for standard error, or "" when there is nothing to add.
  std::string finish();
  // The program is being ended (a signal, its terminal gone): the friend is told so.
  void programEnds();

  DuelState state() const { return state_; }

 private:
  using Clock = termconsole::TimedBackend::Clock;
  enum class Wake { kHostKey, kNetwork };
  // A friend's key, with the turn it answers.
  struct FriendKey {
    termconsole::KeyCodes key;
    std::uint16_t turn;
  };

  // Moves the state by `event` and does what entering the new state asks.
  void move(DuelEvent event);
  // The game's stage as this screen shows it, as an event; a new turn is numbered.
  void follow(const Game& game);
  // The friend is sent `model`, then what they have not yet been told of where the game stands:
  // whose keys it takes, the turn, a save.
  void tellFriend(const termconsole::ScreenModel& model);
  // Waits for a key of the host's or for the network, which it serves; kHostKey with `key`.
  Wake waitForEither(termconsole::KeyCodes& key);
  // Acts on what the network said: the friend's keys kept in order, the lines updated.
  void take(const std::vector<SessionEvent>& events);
  // The key for the game, noted: a q that ends it, a save to send.
  termconsole::KeyCodes handOver(const termconsole::KeyCodes& key, int side);
  // What the host sees: the last screen with the lines over it.
  void show();
  // The lines below the board, from the state.
  void describeLines();

  termconsole::WakingBackend& terminal_;
  const Game& game_;
  HostSession& session_;
  int hostSide_;
  DuelState state_ = DuelState::kWaiting;
  DuelOverlay overlay_;
  std::unique_ptr<termconsole::ScreenModel> shown_;
  const termconsole::ScreenModel* screen_ = nullptr;  // the game's, as last presented
  std::deque<FriendKey> friendKeys_;
  std::vector<SessionEvent> events_;
  std::uint16_t turn_ = 0;  // the number of the turn shown last
  int turnSide_ = 0;        // its side to move; 0 off a turn (the menu, the end)
  int saver_ = 0;           // the side whose s the game has just taken, 0 for none
  // What the friend has been told: the state (the menu or play), the turn's number (-1: none).
  DuelState toldState_ = DuelState::kWaiting;
  int toldTurn_ = -1;
  std::string news_;          // the last thing the friend or the game did
  std::string strangerNews_;  // why the last stranger was refused
};

}  // namespace quelmora::duel
