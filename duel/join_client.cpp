// The joiner: the handshake before the terminal is taken, so that a refusal is one line on a
// terminal left as it was; then the host's screen and the player's keys, in one wait.
#include "join_client.h"

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "connector.h"
#include "duel_overlay.h"
#include "exit_status.h"
#include "farewell.h"
#include "game_look.h"
#include "host_port.h"
#include "joiner_connection.h"
#include "poll_set.h"
#include "save_exchange.h"
#include "screen_map.h"
#include "socket_io.h"
#include "wire_conversion.h"

namespace quelmora::duel {
namespace {

using Clock = std::chrono::steady_clock;
using network::JoinerEvent;

// How long the host's machine may take to answer the connection.
constexpr std::chrono::seconds kConnectTime{10};
// Reads per wake: a host that floods cannot keep the player's keys waiting.
constexpr int kMostReadsPerWake = 8;
// While the game takes the host's keys alone, at the start menu.
constexpr char kHostChoosesLine[] = "The host chooses: the save or a new game.";

std::string refusalText(const network::Refused& refused) {
  switch (refused.reason) {
    case network::RefusalReason::WrongCode:
      return "the host refused the code: check it and try again";
    case network::RefusalReason::Busy:
      // Also what a friend hears who joins again before the host has seen them drop.
      return "the host is playing with someone else; if that was you, try again in 10 s";
    case network::RefusalReason::OtherVersion:
      return "the host speaks protocol version " + std::to_string(refused.hostVersion) +
             ", this program version " + std::to_string(refused.joinerVersion) +
             ": use the same version of quelmora-duel on both computers";
    case network::RefusalReason::TryLater:
      return "too many wrong codes from this address: try again in " +
             std::to_string(refused.retrySeconds) + " s";
  }
  return "the host refused";
}

const char* dropText(network::DropReason reason) {
  switch (reason) {
    case network::DropReason::PeerClosed:
      return "the connection was closed";
    case network::DropReason::Silence:
      return "nothing heard for 10 s";
    case network::DropReason::HandshakeTimeout:
      return "no answer to the code";
    case network::DropReason::Backlog:
      return "the other side stopped reading";
    default:
      return "bytes that are not quelmora-duel's";
  }
}

class Joiner {
 public:
  Joiner(termconsole::WakingBackend& terminal, network::SocketFd socket, const JoinOptions& options)
      : terminal_(terminal),
        socket_(std::move(socket)),
        endpoint_(network::endpointText(options.host, options.port)),
        talk_(std::make_unique<network::JoinerConnection>(options.code, Clock::now())),
        hostScreen_(std::make_unique<termconsole::ScreenModel>()),
        shown_(std::make_unique<termconsole::ScreenModel>()) {}

  int run() {
    while (phase_ == Phase::kHandshake && !exitNow_) {
      network::PollSet wait;
      wait.add(socket_.get(), events());
      const Clock::time_point deadline = talk_->nextDeadline();
      wait.wait(&deadline);
      serve();
    }
    // Welcomed: from here on the terminal is the game's.
    while (!exitNow_) {
      show();
      if (phase_ == Phase::kEnded) {
        terminal_.readKey();
        return status_;
      }
      pollfd socket = {socket_.get(), events(), 0};
      termconsole::KeyCodes key{};
      if (terminal_.readKeyOrWake(talk_->nextDeadline(), &socket, 1, key) ==
          termconsole::WakingBackend::Woke::kKey) {
        // Every key goes: the host decides, as the game reads it, whether it is the player's to
        // give.
        talk_->sendKey(keyForWire(key), terminal_.now());
      }
      serve();
    }
    return *exitNow_;
  }

 private:
  enum class Phase { kHandshake, kPlaying, kEnded };

  short events() const {
    return static_cast<short>(POLLIN | (talk_->outgoing().empty() ? 0 : POLLOUT));
  }

  void serve() {
    if (network::sendQueued(socket_.get(), talk_->outgoing()) == network::SendOutcome::Failed) {
      act(talk_->peerClosed());
    }
    std::uint8_t buffer[network::kMaxFrameBytes];
    for (int reads = 0; reads < kMostReadsPerWake && !exitNow_; ++reads) {
      const network::Received got = network::receiveSome(socket_.get(), buffer, sizeof buffer);
      if (got.status == network::Received::Status::Nothing) break;
      if (got.status != network::Received::Status::Bytes) {
        act(talk_->peerClosed());
        break;
      }
      std::size_t at = 0;
      while (at < got.size && !exitNow_) {
        const network::JoinerConnection::Step step =
            talk_->receive(buffer + at, got.size - at, Clock::now());
        at += step.consumed;
        act(step.event);
        if (step.consumed == 0 && step.event.kind == JoinerEvent::Kind::None) break;
      }
    }
    if (!exitNow_) act(talk_->tick(Clock::now()));
    if (!exitNow_) network::sendQueued(socket_.get(), talk_->outgoing());
  }

  void act(const JoinerEvent& event) {
    switch (event.kind) {
      case JoinerEvent::Kind::None:
        return;
      case JoinerEvent::Kind::Welcomed:
        phase_ = Phase::kPlaying;
        side_ = event.side;
        overlay_.setLine(LineRow::kWho, std::string("You play ") + game_look::stoneGlyph(side_) +
                                            ", the host " + game_look::stoneGlyph(3 - side_) +
                                            " at " + endpoint_ + ".");
        return;
      case JoinerEvent::Kind::Refused:
        sayAtExit(refusalText(event.refusal));
        exitNow_ = exit_status::kRefused;
        return;
      case JoinerEvent::Kind::Screen:
        screenChanged();
        return;
      case JoinerEvent::Kind::Notice:
        // Where the game stands, from the host: whether it takes the host's keys alone.
        if (event.notice.kind == network::NoticeKind::HostAlone) hostChooses_ = true;
        if (event.notice.kind == network::NoticeKind::BothPlay) hostChooses_ = false;
        return;
      case JoinerEvent::Kind::Save:
        // The game's own outcome texts, for the joiner's own save.
        overlay_.keepMessage(saveReceived(event.save) ? game_look::kSavedText
                                                      : game_look::kSaveFailedText);
        hostMessage_ = messageField();
        return;
      case JoinerEvent::Kind::HostLeft:
        hostLeft(event.goodbye);
        return;
      case JoinerEvent::Kind::Dropped:
        if (phase_ == Phase::kHandshake) {
          sayAtExit(endpoint_ + " did not answer as a quelmora-duel host (" + dropText(event.drop) +
                    ")");
          exitNow_ = exit_status::kFailed;
        } else if (phase_ == Phase::kPlaying) {
          sayAtExit(std::string("lost the connection to the host (") + dropText(event.drop) +
                    "); if the host still waits, the same join command continues the game");
          exitNow_ = exit_status::kConnectionLost;
        }
        return;
    }
  }

  void hostLeft(const network::Goodbye& goodbye) {
    if (goodbye.side == side_) {
      exitNow_ = exit_status::kPlayed;  // this player's own q: the game ends as quelmora's does
      return;
    }
    phase_ = Phase::kEnded;
    status_ = exit_status::kPlayed;
    if (goodbye.reason == network::GoodbyeReason::GameOver) {
      overlay_.setLine(LineRow::kState, "The game is over. Any key ends.");
      sayAtExit("the game is over");
    } else {
      overlay_.setLine(LineRow::kState, "Player " + std::to_string(goodbye.side) + " (" +
                                            game_look::stoneGlyph(goodbye.side) +
                                            ") left the game. Any key ends.");
      sayAtExit("player " + std::to_string(goodbye.side) + " (the host) left the game");
    }
  }

  std::array<termconsole::Cell, screen_map::kMessageWidth> messageField() const {
    std::array<termconsole::Cell, screen_map::kMessageWidth> field{};
    for (int i = 0; i < screen_map::kMessageWidth; ++i) {
      field[static_cast<std::size_t>(i)] =
          hostScreen_->cell(screen_map::kMessageColumn + i, screen_map::kMessageRow);
    }
    return field;
  }

  void screenChanged() {
    modelFromWire(talk_->screen(), *hostScreen_);
    // The message field changes when the game writes over the save's outcome.
    if (overlay_.messageKept() && messageField() != hostMessage_) overlay_.forgetMessage();
  }

  void show() {
    if (phase_ == Phase::kPlaying) {
      overlay_.setLine(LineRow::kState, hostChooses_ ? kHostChoosesLine : "");
    }
    overlay_.draw(*hostScreen_, *shown_);
    terminal_.present(*shown_);
  }

  termconsole::WakingBackend& terminal_;
  network::SocketFd socket_;
  std::string endpoint_;
  std::unique_ptr<network::JoinerConnection> talk_;
  // The host's screen on this console, as the last complete change left it.
  std::unique_ptr<termconsole::ScreenModel> hostScreen_;
  std::unique_ptr<termconsole::ScreenModel> shown_;
  DuelOverlay overlay_;
  Phase phase_ = Phase::kHandshake;
  std::optional<int> exitNow_;
  int status_ = exit_status::kPlayed;
  int side_ = 2;
  bool hostChooses_ = false;
  std::array<termconsole::Cell, screen_map::kMessageWidth> hostMessage_{};
};

}  // namespace

int joinGame(const JoinOptions& options, termconsole::WakingBackend& terminal) {
  std::string error;
  std::optional<network::SocketFd> socket =
      network::connectTo(options.host, options.port, Clock::now() + kConnectTime, error);
  if (!socket) {
    sayAtExit("cannot reach " + network::endpointText(options.host, options.port) + ": " + error);
    return exit_status::kFailed;
  }
  // Never destroyed, and held here: the terminal shows its last screen once more as the program
  // ends.
  static Joiner* joiner = nullptr;
  joiner = new Joiner(terminal, std::move(*socket), options);
  return joiner->run();
}

}  // namespace quelmora::duel
