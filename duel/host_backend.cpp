// The host's keys and the friend's, one wait for both, and the screens of the two sides.
#include "host_backend.h"

#include "game_look.h"
#include "save_exchange.h"

namespace quelmora::duel {
namespace {

using termconsole::KeyCodes;

// The friend's keys kept until the game reads them; a flood past this is dropped.
constexpr std::size_t kMostFriendKeys = 64;

// The side's number and stone, so side 1 gives "Player 1 (○)".
std::string playerName(int side) {
  return "Player " + std::to_string(side) + " (" + game_look::stoneGlyph(side) + ")";
}

}  // namespace

HostBackend::HostBackend(termconsole::WakingBackend& terminal, const Game& game,
                         HostSession& session, int hostSide)
    : terminal_(terminal),
      game_(game),
      session_(session),
      hostSide_(hostSide),
      shown_(std::make_unique<termconsole::ScreenModel>()) {}

// Rebuilds the first two lines from the session and the game each time, so they can't lag behind a
// join or a departure. The order of the tests is the priority: the end line wins over the friend's
// absence, and that over the menu. An empty text clears the state row during a turn with the
// friend here.
void HostBackend::describeLines() {
  const int friendSide = session_.friendSide();
  std::string who = std::string("You play ") + game_look::stoneGlyph(hostSide_) + ", your friend " +
                    game_look::stoneGlyph(friendSide);
  if (session_.friendHere()) who += " at " + session_.friendAddress();
  overlay_.setLine(LineRow::kWho, who + ".");
  if (!endLine_.empty()) {
    overlay_.setLine(LineRow::kState, endLine_);
  } else if (!session_.friendHere()) {
    overlay_.setLine(LineRow::kState, "Your friend is away: s saves, q ends the game.");
  } else if (game_.stage() == Game::Stage::kMenu) {
    overlay_.setLine(LineRow::kState, "You choose; your friend waits.");
  } else {
    overlay_.setLine(LineRow::kState, "");
  }
}

// Redraws from the kept screen, so news can appear while the game itself presents nothing. Before
// the game's first screen there is nothing to draw over.
void HostBackend::show() {
  if (screen_ == nullptr) return;
  describeLines();
  overlay_.draw(*screen_, *shown_);
  terminal_.present(*shown_);
}

void HostBackend::present(const termconsole::ScreenModel& model) {
  // Only the address is kept, and show() and take() read through it between two calls, so the
  // model must outlive them.
  screen_ = &model;
  if (session_.friendHere()) {
    const Game::Stage stage = game_.stage();
    // The friend learns from here where the game stands: at the menu it takes the host's keys
    // alone, then both play.
    const bool hostAlone = stage == Game::Stage::kMenu;
    // A notice goes out only when the answer changes. A friend joining at the menu finds true
    // against the false set on joining and is told HostAlone; one joining during a turn finds
    // false on both sides and needs no notice.
    if (hostAlone != toldHostAlone_) {
      toldHostAlone_ = hostAlone;
      session_.sendNotice(
          {hostAlone ? network::NoticeKind::HostAlone : network::NoticeKind::BothPlay,
           static_cast<std::uint8_t>(hostSide_)});
    }
    session_.sendScreen(model);
    if (saveToSend_) session_.sendSave(valuesOf(game_.record()));
    // The game waits for a key after its last screen: the friend has all of it, and goes.
    if (stage == Game::Stage::kOver && !gameOverTold_) {
      gameOverTold_ = true;
      session_.sayGoodbye({static_cast<std::uint8_t>(hostSide_), network::GoodbyeReason::GameOver});
    }
  }
  // Cleared with or without a friend here: a save made while the friend is away is not sent to one
  // who joins later.
  saveToSend_ = false;
  show();
}

// One wait covers the keyboard, the session's sockets and its next deadline. Whatever wakes it
// other than a key counts as the network, so a passed deadline is served too. The events are acted
// on before returning, and the caller must then look at the friend's keys again.
HostBackend::Wake HostBackend::waitForEither(KeyCodes& key) {
  pollfd fds[HostSession::kMostDescriptors];
  const std::size_t count = session_.waitFor(fds);
  const termconsole::WakingBackend::Woke woke =
      terminal_.readKeyOrWake(session_.nextDeadline(), fds, count, key);
  if (woke == termconsole::WakingBackend::Woke::kKey) return Wake::kHostKey;
  events_.clear();
  session_.serve(terminal_.now(), events_);
  take(events_);
  return Wake::kNetwork;
}

void HostBackend::take(const std::vector<SessionEvent>& events) {
  bool changed = false;
  for (const SessionEvent& event : events) {
    switch (event.kind) {
      case SessionEvent::Kind::kKey:
        if (friendKeys_.size() < kMostFriendKeys) friendKeys_.push_back(event.key);
        break;
      case SessionEvent::Kind::kJoined:
        // Keys left by an earlier connection must not play for the friend who has just joined.
        friendKeys_.clear();
        toldHostAlone_ = false;  // a friend who joins takes it that both play
        overlay_.setLine(LineRow::kNews, "Your friend joined from " + event.address + ".");
        // The friend has nothing of the screen yet: the whole of it goes (and the host's is shown).
        if (screen_ != nullptr) present(*screen_);
        break;
      case SessionEvent::Kind::kFriendGone:
      case SessionEvent::Kind::kRefused:
        // Both kinds only bring news, but a refused stranger leaves the playing friend's waiting
        // keys alone.
        if (event.kind == SessionEvent::Kind::kFriendGone) friendKeys_.clear();
        overlay_.setLine(LineRow::kNews, event.line);
        changed = true;
        break;
    }
  }
  // One redraw serves the whole batch of events.
  if (changed) show();
}

// Runs before the game sees the key, while the stage is still the one the key was pressed in. Save
// and quit count only during a turn. The save flag waits for the next present(), which sends the
// record, and the quit flags decide what finish() says.
KeyCodes HostBackend::handOver(const KeyCodes& key, bool fromHost) {
  if (game_.stage() == Game::Stage::kTurn) {
    if (isKey(key, game_look::key::kSave)) saveToSend_ = true;
    if (isKey(key, game_look::key::kQuit)) (fromHost ? hostQuit_ : friendQuit_) = true;
  }
  return key;
}

KeyCodes HostBackend::readKey() {
  while (true) {
    const Game::Stage stage = game_.stage();
    const int sideToMove = game_.record().side;
    // The friend's waiting keys go first. Each is taken off the queue before the test, so one the
    // game can't take now is dropped and doesn't hold up those behind it.
    while (!friendKeys_.empty()) {
      const KeyCodes key = friendKeys_.front();
      friendKeys_.pop_front();
      if (reachesGame(stage, sideToMove, {false, session_.friendSide()}, key)) {
        return handOver(key, false);
      }
    }
    KeyCodes key{};
    // After a network wake, or a host's key that may not reach the game, the loop starts over and
    // finds any friend's keys that have just come in.
    if (waitForEither(key) == Wake::kHostKey &&
        reachesGame(stage, sideToMove, {true, hostSide_}, key)) {
      return handOver(key, true);
    }
  }
}

bool HostBackend::waitForFriend(const termconsole::ScreenModel& waiting) {
  // With no game screen kept, a join handled inside the wait can't present one over the waiting
  // screen.
  screen_ = nullptr;
  while (!session_.friendHere()) {
    // Who plays and whose turn it is mean nothing yet, but the news row stays, so refused
    // connections show here.
    overlay_.setLine(LineRow::kWho, "");
    overlay_.setLine(LineRow::kState, "");
    overlay_.draw(waiting, *shown_);
    terminal_.present(*shown_);
    KeyCodes key{};
    if (waitForEither(key) == Wake::kHostKey && isKey(key, game_look::key::kQuit)) return false;
  }
  return true;
}

std::string HostBackend::finish() {
  const int friendSide = session_.friendSide();
  if (friendQuit_) {
    session_.sayGoodbye({static_cast<std::uint8_t>(friendSide), network::GoodbyeReason::Quit});
    // describeLines() puts this line before any other state, so it must be set before show().
    endLine_ = playerName(friendSide) + " left the game. Any key ends.";
    show();
    // Read straight from the terminal, past the routing: any key of the host's will do.
    terminal_.readKey();
    return "player " + std::to_string(friendSide) + " (your friend) left the game";
  }
  session_.sayGoodbye(
      {static_cast<std::uint8_t>(hostSide_),
       hostQuit_ ? network::GoodbyeReason::Quit : network::GoodbyeReason::GameOver});
  return "";
}

}  // namespace quelmora::duel
