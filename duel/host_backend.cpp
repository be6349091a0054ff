// The host's keys and the friend's, one wait for both, the duel's state, and the screens of the two
// sides.
#include "host_backend.h"

#include "duel_texts.h"
#include "game_look.h"
#include "save_exchange.h"

namespace quelmora::duel {
namespace {

using termconsole::KeyCodes;

// The friend's keys kept until the game reads them; a flood past this is dropped.
constexpr std::size_t kMostFriendKeys = 64;
// No turn told yet.
constexpr int kNoTurn = -1;

}  // namespace

HostBackend::HostBackend(termconsole::WakingBackend& terminal, const Game& game,
                         HostSession& session, int hostSide)
    : terminal_(terminal),
      game_(game),
      session_(session),
      hostSide_(hostSide),
      shown_(std::make_unique<termconsole::ScreenModel>()) {}

void HostBackend::move(DuelEvent event) {
  const DuelState from = state_;
  state_ = nextState(state_, event);
  if (state_ == from) return;
  const auto side = [](int side) { return static_cast<std::uint8_t>(side); };
  switch (state_) {
    case DuelState::kFriendQuit:
      // The friend's own q: their program ends as quelmora's does.
      session_.sayGoodbye({side(session_.friendSide()), network::GoodbyeReason::Quit});
      break;
    case DuelState::kHostQuit:
      session_.sayGoodbye({side(hostSide_), network::GoodbyeReason::Quit});
      break;
    case DuelState::kHostClosed:
      session_.sayGoodbye({side(hostSide_), network::GoodbyeReason::Closed});
      break;
    default:
      // kGameOver says goodbye after the game's last screen (present); the others tell the friend
      // with the next screen (tellFriend).
      break;
  }
}

void HostBackend::follow(const Game& game) {
  switch (game.stage()) {
    case Game::Stage::kMenu:
      turnSide_ = 0;
      move(DuelEvent::kMenuShown);
      return;
    case Game::Stage::kTurn:
      // Every stone passes the turn: a side to move other than the last is a new turn.
      if (game.record().side != turnSide_) {
        ++turn_;
        turnSide_ = game.record().side;
      }
      move(DuelEvent::kTurnShown);
      return;
    case Game::Stage::kOver:
      turnSide_ = 0;
      move(DuelEvent::kEndShown);
      return;
  }
}

void HostBackend::tellFriend(const termconsole::ScreenModel& model) {
  session_.sendScreen(model);
  // After the screen, so that the friend never takes a turn for shown before its screen is.
  if (friendPresent(state_) && state_ != toldState_) {
    toldState_ = state_;
    session_.sendNotice({state_ == DuelState::kHostChooses ? network::NoticeKind::HostAlone
                                                           : network::NoticeKind::BothPlay,
                         static_cast<std::uint8_t>(hostSide_)});
  }
  if (state_ == DuelState::kPlaying && toldTurn_ != turn_) {
    toldTurn_ = turn_;
    session_.sendTurn({turn_, static_cast<std::uint8_t>(turnSide_)});
  }
  if (saver_ != 0) {
    session_.sendNotice({network::NoticeKind::Saved, static_cast<std::uint8_t>(saver_)});
    session_.sendSave(valuesOf(game_.record()));
  }
}

void HostBackend::present(const termconsole::ScreenModel& model) {
  screen_ = &model;
  follow(game_);
  if (session_.friendHere()) {
    tellFriend(model);
    // The game waits for a key after its last screen: the friend has all of it, and goes.
    if (state_ == DuelState::kGameOver) {
      session_.sayGoodbye({static_cast<std::uint8_t>(hostSide_), network::GoodbyeReason::GameOver});
    }
  }
  saver_ = 0;
  show();
}

void HostBackend::describeLines() {
  const bool started = state_ != DuelState::kWaiting;
  overlay_.setLine(
      LineRow::kWho,
      started ? texts::hostWhoLine(hostSide_, session_.friendHere() ? session_.friendAddress() : "")
              : "");
  std::string state;
  switch (state_) {
    case DuelState::kHostChooses:
      state = texts::kHostChoosesWithFriend;
      break;
    case DuelState::kHostChoosesAlone:
      state = texts::kHostChoosesAlone;
      break;
    case DuelState::kPlaying:
      state = texts::turnLine(turnSide_, hostSide_, true);
      break;
    case DuelState::kFriendAway:
      state = texts::kFriendAway;
      break;
    case DuelState::kGameOver:
      state = texts::kGameOver;
      break;
    case DuelState::kFriendQuit:
      state = texts::kFriendQuitAnyKey;
      break;
    case DuelState::kWaiting:
    case DuelState::kHostQuit:
    case DuelState::kHostClosed:
      break;
  }
  overlay_.setLine(LineRow::kState, state);
  // The strangers' tally never hides what the friend did: after it, short, when there is news.
  std::string news = news_;
  if (const std::size_t refused = session_.strangersTurnedAway(); refused > 0) {
    news = news.empty() ? texts::strangersRefused(refused, strangerNews_)
                        : news + texts::kNewsGap + texts::strangersRefused(refused, "");
  }
  overlay_.setLine(LineRow::kNews, news);
}

void HostBackend::show() {
  if (screen_ == nullptr) return;
  describeLines();
  overlay_.draw(*screen_, *shown_);
  terminal_.present(*shown_);
}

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
        if (friendKeys_.size() < kMostFriendKeys) friendKeys_.push_back({event.key, event.turn});
        break;
      case SessionEvent::Kind::kJoined:
        friendKeys_.clear();
        // A friend who joins knows nothing yet: the whole screen goes, and where the game stands.
        toldState_ = DuelState::kWaiting;
        toldTurn_ = kNoTurn;
        news_ = texts::friendJoined(event.address);
        move(DuelEvent::kFriendJoins);
        if (screen_ != nullptr) present(*screen_);
        break;
      case SessionEvent::Kind::kFriendGone:
        friendKeys_.clear();
        news_ = event.line;
        move(DuelEvent::kFriendGoes);
        changed = true;
        break;
      case SessionEvent::Kind::kRefused:
        strangerNews_ = event.line;
        changed = true;
        break;
      case SessionEvent::Kind::kTurnedAway:
        changed = true;
        break;
    }
  }
  if (changed) show();
}

KeyCodes HostBackend::handOver(const KeyCodes& key, int side) {
  if (game_.stage() == Game::Stage::kTurn) {
    if (isKey(key, game_look::key::kSave)) {
      saver_ = side;
      news_ = texts::savedBy(side, hostSide_, true);
    }
    if (isKey(key, game_look::key::kQuit)) {
      move(side == hostSide_ ? DuelEvent::kHostQuits : DuelEvent::kFriendQuits);
    }
  }
  return key;
}

KeyCodes HostBackend::readKey() {
  while (true) {
    const Game::Stage stage = game_.stage();
    const int sideToMove = game_.record().side;
    while (!friendKeys_.empty()) {
      const FriendKey key = friendKeys_.front();
      friendKeys_.pop_front();
      const KeyFrom from = {false, session_.friendSide(), key.turn == turn_};
      if (reachesGame(stage, sideToMove, from, key.key)) {
        return handOver(key.key, session_.friendSide());
      }
    }
    KeyCodes key{};
    if (waitForEither(key) == Wake::kHostKey &&
        reachesGame(stage, sideToMove, {true, hostSide_}, key)) {
      return handOver(key, hostSide_);
    }
  }
}

bool HostBackend::waitForFriend(const termconsole::ScreenModel& waiting) {
  screen_ = nullptr;
  while (state_ == DuelState::kWaiting) {
    describeLines();
    overlay_.draw(waiting, *shown_);
    terminal_.present(*shown_);
    KeyCodes key{};
    if (waitForEither(key) == Wake::kHostKey && isKey(key, game_look::key::kQuit)) {
      move(DuelEvent::kHostQuits);
    }
  }
  return state_ == DuelState::kHostChooses;
}

std::string HostBackend::finish() {
  if (state_ != DuelState::kFriendQuit) return "";
  show();
  terminal_.readKey();
  return "player " + std::to_string(session_.friendSide()) + " (your friend) left the game";
}

void HostBackend::programEnds() {
  move(DuelEvent::kProgramEnds);
}

}  // namespace quelmora::duel
