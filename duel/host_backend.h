// The host's back end: it stands between the console and the host's terminal and also serves the
// friend. It shows the host the game's screen with the duel's lines over it, sends the friend the
// game's own screen (the friend's program draws its own lines), and waits for the host's keys and
// the network at once, in the terminal's wait, so that it never spins. Each key is routed as the
// game reads it (key_routing.h): the friend's keys come in order, and one the game may not take
// then is dropped. A save is sent to the friend, who writes their own file; the game's end, and
// who left, are told to the friend.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "console_backend.h"
#include "duel_overlay.h"
#include "game.h"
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

 private:
  using Clock = termconsole::TimedBackend::Clock;
  enum class Wake { kHostKey, kNetwork };

  // Waits for a key of the host's or for the network, which it serves; kHostKey with `key`.
  Wake waitForEither(termconsole::KeyCodes& key);
  // Acts on what the network said: the friend's keys kept in order, the lines updated.
  void take(const std::vector<SessionEvent>& events);
  // The key for the game, noted: who pressed it, a save to send.
  termconsole::KeyCodes handOver(const termconsole::KeyCodes& key, bool fromHost);
  // What the host sees: the last screen with the lines over it.
  void show();
  // The lines below the board: who plays what, and where the game stands.
  void describeLines();

  termconsole::WakingBackend& terminal_;
  const Game& game_;
  HostSession& session_;
  int hostSide_;
  DuelOverlay overlay_;
  std::unique_ptr<termconsole::ScreenModel> shown_;
  const termconsole::ScreenModel* screen_ = nullptr;  // the game's, as last presented
  std::deque<termconsole::KeyCodes> friendKeys_;
  std::vector<SessionEvent> events_;
  bool saveToSend_ = false;
  bool toldHostAlone_ = false;  // what the friend was last told: the host alone, or both
  bool gameOverTold_ = false;
  bool hostQuit_ = false;
  bool friendQuit_ = false;
  std::string endLine_;  // once the friend has left: what the host is told
};

}  // namespace quelmora::duel
