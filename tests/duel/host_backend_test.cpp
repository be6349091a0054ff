// The host's back end in-process, the game itself running on it: a terminal of the test's own gives
// the host's keys, and a friend of the test's own sends keys on the loopback address, one step of a
// script at each wait, so that what reaches the game is decided as it reads each key. The friend's
// keys at the menu and on the host's turn are dropped, and so is a key that comes in the same
// packet as the friend's stone; s by either saves the host's file and sends the friend the record.
#include "host_backend.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "connector.h"
#include "console_device.h"
#include "joiner_connection.h"
#include "key_codes.h"
#include "play_game.h"
#include "referee.h"
#include "save_exchange.h"
#include "save_file.h"
#include "save_record.h"
#include "scratch_directory.h"
#include "socket_io.h"
#include "wire_conversion.h"

namespace quelmora::duel {
namespace {

using Clock = std::chrono::steady_clock;
using termconsole::KeyCodes;
namespace keycode = termconsole::keycode;

constexpr char kCode[] = "SCRIPT-42";
constexpr std::chrono::seconds kStepLimit{5};
constexpr KeyCodes kUpKey = {{keycode::kExtendedPrefix, keycode::kUp}, 2};
constexpr KeyCodes kDownKey = {{keycode::kExtendedPrefix, keycode::kDown}, 2};
constexpr KeyCodes kEnterKey = {{keycode::kEnter, 0}, 1};

KeyCodes plain(char character) {
  return {{character, 0}, 1};
}

// One step at one wait of the back end: a key of the host's, or keys the friend sends together.
struct Step {
  bool host;
  std::vector<KeyCodes> keys;
};

// The friend: a joiner connection on its socket, what it has been sent kept.
struct Friend {
  network::SocketFd socket;
  std::unique_ptr<network::JoinerConnection> talk;
  std::vector<network::SaveValues> saves;
  std::vector<network::NoticeKind> notices;
  bool toldHostLeft = false;

  void pump() {
    network::sendQueued(socket.get(), talk->outgoing());
    std::uint8_t buffer[network::kMaxFrameBytes];
    while (true) {
      const network::Received got = network::receiveSome(socket.get(), buffer, sizeof buffer);
      if (got.status != network::Received::Status::Bytes) return;
      for (std::size_t at = 0; at < got.size;) {
        const auto step = talk->receive(buffer + at, got.size - at, Clock::now());
        at += step.consumed;
        if (step.event.kind == network::JoinerEvent::Kind::Save) saves.push_back(step.event.save);
        if (step.event.kind == network::JoinerEvent::Kind::Notice) {
          notices.push_back(step.event.notice.kind);
        }
        if (step.event.kind == network::JoinerEvent::Kind::HostLeft) toldHostLeft = true;
        if (step.consumed == 0) break;
      }
    }
  }
};

// The host's terminal: each wait takes the script's next step. A host's key is given at once; the
// friend's keys are sent, and the wait ends when they reach the host's socket.
class ScriptedTerminal final : public termconsole::WakingBackend {
 public:
  ScriptedTerminal(std::vector<Step> script, Friend& player)
      : script_(std::move(script)), friend_(player) {}

  void present(const termconsole::ScreenModel&) override {}
  KeyCodes readKey() override { return plain('q'); }
  Clock::time_point now() const override { return Clock::now(); }
  bool readKeyBefore(Clock::time_point, KeyCodes& key) override {
    key = readKey();
    return true;
  }
  Woke readKeyOrWake(Clock::time_point, pollfd* fds, std::size_t count, KeyCodes& key) override {
    friend_.pump();
    if (next_ >= script_.size()) {
      key = plain('q');  // the script is over: the host leaves
      return Woke::kKey;
    }
    const Step& step = script_[next_++];
    if (step.host) {
      key = step.keys.front();
      return Woke::kKey;
    }
    for (const KeyCodes& sent : step.keys) friend_.talk->sendKey(keyForWire(sent), Clock::now());
    friend_.pump();
    return awaitNetwork(fds, count) ? Woke::kDescriptor : Woke::kTimedOut;
  }

  // Waits for the network alone, as the first wait does while the friend joins.
  static bool awaitNetwork(pollfd* fds, std::size_t count) {
    return poll(fds, count, static_cast<int>(kStepLimit.count() * 1000)) > 0;
  }

  bool finished() const { return next_ >= script_.size(); }

 private:
  std::vector<Step> script_;
  std::size_t next_ = 0;
  Friend& friend_;
};

std::string fileText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

testing::SaveRecord recordOfValues(const network::SaveValues& values) {
  std::ostringstream text;
  for (const int value : values.values) text << value << ' ';
  return testing::parseSaveText(text.str()).value_or(testing::SaveRecord{});
}

TEST(HostBackend, FriendsKeysReachTheGameOnlyOnTheirTurnAndSavesGoToBoth) {
  const testing::ScratchDirectory directory;
  std::string error;
  std::optional<network::Listener> listener = network::Listener::open("127.0.0.1", 0, error);
  if (!listener) GTEST_SKIP() << "no listening on the loopback address: " << error;
  const std::uint16_t port = listener->port();
  HostSession session(std::move(*listener), kCode, 2);

  Friend player;
  std::optional<network::SocketFd> socket =
      network::connectTo("127.0.0.1", port, Clock::now() + kStepLimit, error);
  ASSERT_TRUE(socket) << error;
  player.socket = std::move(*socket);
  player.talk = std::make_unique<network::JoinerConnection>(kCode, Clock::now());
  player.pump();

  const std::vector<Step> script = {
      {false, {plain('1')}},  // the friend at the menu: dropped
      {true, {plain('1')}},   // the host starts a new game
      {false, {kEnterKey}},   // the friend on the host's turn: dropped
      {false, {plain('s')}},  // the friend saves the new game
      {true, {kUpKey}},       // the host's stone, a cell up
      {true, {kEnterKey}},    //
      {false,
       {kEnterKey, kDownKey}},  // the friend's stone, and an arrow once it is the host's turn
      {true, {plain('s')}},     // the host saves
  };
  ScriptedTerminal terminal(script, player);
  static Game game;
  HostBackend host(terminal, game, session, 1);
  termconsole::Console::instance().useBackend(&host);
  auto waiting = std::make_unique<termconsole::ScreenModel>();
  ASSERT_TRUE(host.waitForFriend(*waiting));
  quelmora::playGame(game);
  host.finish();
  termconsole::Console::instance().useBackend(nullptr);
  player.pump();

  testing::Referee referee;
  for (const int code :
       {keycode::kExtendedPrefix, keycode::kUp, keycode::kEnter, keycode::kEnter}) {
    referee.press(code);
  }
  EXPECT_TRUE(terminal.finished());
  EXPECT_EQ(fileText(save_file::kFileName), testing::saveText(referee.record()));
  ASSERT_EQ(player.saves.size(), 2U);
  EXPECT_EQ(recordOfValues(player.saves[0]), testing::SaveRecord{});
  EXPECT_EQ(recordOfValues(player.saves[1]), referee.record());
  EXPECT_TRUE(player.toldHostLeft);
  // Where the game stood, as the friend learnt it: the host's keys alone at the menu, then both.
  EXPECT_EQ(player.notices, (std::vector<network::NoticeKind>{network::NoticeKind::HostAlone,
                                                              network::NoticeKind::BothPlay}));
}

}  // namespace
}  // namespace quelmora::duel
