// Any bytes, in any chunks, with time going on, into the duel's connections. The first byte picks
// the side: the host's connection fed what a stranger or a friend sends, the joiner's fed what a
// host sends, or screen sync fed changes of a host's screen. Then records follow, each a control
// byte (kControl...) and a chunk: its length and its bytes.
//
// The connections must never read outside their buffers (ASan, UBSan) nor hold more than their
// bounds; every call must take a byte or end the connection; what happens must be one of the
// outcomes defined, in an order a conversation allows; a deadline passed must end the connection;
// and everything a side sends must be a well-formed frame of a message that side may send. Screen
// sync must leave the joiner's screen equal to the host's.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame_decoder.h"
#include "host_connection.h"
#include "joiner_connection.h"
#include "network_screens.h"
#include "screen.h"
#include "screen_delta_encoder.h"

namespace {

using namespace quelmora::network;
using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "\n== broken expectation: %s\n", what.c_str());
  std::abort();
}

void expect(bool holds, const char* what) {
  if (!holds) fail(what);
}

constexpr char kCode[] = "QM7K-2B9X";
constexpr std::uint8_t kFriendSide = 2;
constexpr std::chrono::milliseconds kTimeStep{250};
constexpr int kSavesEvery = 4;
constexpr int kGoodbyeAfter = 16;

// The control byte of a record.
constexpr std::uint8_t kControlTime = 0x0F;    // kTimeStep times this before the chunk
constexpr std::uint8_t kControlBusy = 0x10;    // host: another friend is playing
constexpr std::uint8_t kControlDrain = 0x20;   // the socket takes everything queued
constexpr std::uint8_t kControlSend = 0x40;    // the side sends something of its own
constexpr std::uint8_t kControlClosed = 0x80;  // the other end closes: the run ends

// A new game's record: player 1 to move, cursor and grid in the middle.
SaveValues newGame() {
  SaveValues save;
  save.values[save_layout::kCursorRow] = 1;
  save.values[save_layout::kCursorColumn] = 1;
  save.values[save_layout::kGridRow] = 1;
  save.values[save_layout::kGridColumn] = 1;
  save.values[save_layout::kSide] = 1;
  return save;
}

// A record's chunk as text.
std::string textOf(const std::uint8_t* chunk, std::size_t length) {
  return std::string(reinterpret_cast<const char*>(chunk), length);
}

enum class Side : std::uint8_t { Host, Joiner, ScreenSync };
constexpr std::uint8_t kSides = 3;

// The input as records.
class Records {
 public:
  Records(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool next(std::uint8_t& control, const std::uint8_t*& chunk, std::size_t& length) {
    if (at_ >= size_) return false;
    control = data_[at_++];
    length = at_ < size_ ? data_[at_++] : 0;
    if (length > size_ - at_) length = size_ - at_;
    chunk = data_ + at_;
    at_ += length;
    return true;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Takes everything queued and checks that it is whole frames of messages `allowed` says the side
// may send.
template <typename Allowed>
void drainAndCheck(OutgoingQueue& queue, Allowed allowed) {
  expect(queue.size() <= kOutgoingCapacity, "the outgoing queue passed its bound");
  FrameDecoder decoder;
  std::size_t at = 0;
  while (at < queue.size()) {
    Message message;
    const FrameDecoder::Result result =
        decoder.decode(queue.data() + at, queue.size() - at, message);
    if (result.status != FrameDecoder::Result::Status::Message) {
      fail("a side sent a bad frame (error " + std::to_string(static_cast<int>(result.error)) +
           ", type " + std::to_string(queue.data()[at]) + ")");
    }
    expect(allowed(message), "a side sent a message it may not send");
    at += result.consumed;
  }
  queue.consume(queue.size());
}

bool hostMaySend(const Message& message) {
  return std::holds_alternative<Welcome>(message) || std::holds_alternative<Refused>(message) ||
         std::holds_alternative<ScreenPart>(message) || std::holds_alternative<Notice>(message) ||
         std::holds_alternative<SaveRecord>(message) || std::holds_alternative<Goodbye>(message) ||
         std::holds_alternative<Ping>(message) || std::holds_alternative<Pong>(message);
}

bool joinerMaySend(const Message& message) {
  return std::holds_alternative<Hello>(message) || std::holds_alternative<Key>(message) ||
         std::holds_alternative<Goodbye>(message) || std::holds_alternative<Ping>(message) ||
         std::holds_alternative<Pong>(message);
}

// What a conversation allows after what came before: one answer to the hello, then keys until it
// ends, then nothing.
class HostWatch {
 public:
  void saw(const HostEvent& event, const HostConnection& connection) {
    using Kind = HostEvent::Kind;
    if (event.kind == Kind::None) return;
    expect(!ended_, "an event after the connection ended");
    switch (event.kind) {
      case Kind::Joined:
        expect(!joined_, "joined twice");
        expect(connection.joined(), "joined but not open");
        joined_ = true;
        return;
      case Kind::Key:
        expect(joined_, "a key before the join");
        expect(validKey(event.key), "a key not of a key's shape");
        return;
      case Kind::Held:
        expect(event.wait.count() > 0 && event.wait <= AttemptLimiter::kLongestWait,
               "a wait outside its bounds");
        [[fallthrough]];
      case Kind::OtherVersion:
      case Kind::Busy:
      case Kind::WrongCode:
        expect(!joined_, "a refusal after the join");
        [[fallthrough]];
      case Kind::Left:
      case Kind::Dropped:
        expect(!connection.joined(), "ended but still open");
        ended_ = true;
        return;
      case Kind::None:
        return;
    }
    fail("an outcome that is none of the defined ones");
  }

 private:
  bool joined_ = false;
  bool ended_ = false;
};

// After any call: the bounds hold, and a connection past its deadlines has ended.
template <typename Connection>
void checkBounds(const Connection& connection, Clock::time_point now, Clock::time_point start) {
  expect(connection.bufferedBytes() <= kMaxFrameBytes, "the decoder holds more than a frame");
  expect(connection.outgoing().size() <= kOutgoingCapacity, "the outgoing queue passed its bound");
  const ConnectionLink::Phase phase = connection.phase();
  if (phase == ConnectionLink::Phase::Handshake) {
    expect(now - start < limits::kHandshake, "a handshake outlived its limit");
  }
  if (phase == ConnectionLink::Phase::Handshake || phase == ConnectionLink::Phase::Open) {
    expect(connection.nextDeadline() > now, "a deadline passed without effect");
    expect(connection.nextDeadline() - now <= limits::kHandshake, "a deadline too far away");
  }
  if (phase == ConnectionLink::Phase::Closing) {
    expect(connection.shouldClose(now + limits::kLinger), "a closing connection never closes");
  }
  if (phase == ConnectionLink::Phase::Closed)
    expect(connection.shouldClose(now), "closed but kept");
}

// Feeds `chunk` whole, one step at a time, to `receive`, which gives each step.
template <typename Receive, typename Saw>
void feedChunk(const std::uint8_t* chunk, std::size_t length, Receive receive, Saw saw) {
  std::size_t at = 0;
  do {
    const auto step = receive(chunk + at, length - at);
    expect(step.consumed <= length - at, "consumed more than it was given");
    const bool ends = step.event.kind == decltype(step.event.kind)::Dropped;
    expect(step.consumed > 0 || ends || at == length, "a call that neither read nor ended");
    at += step.consumed;
    saw(step.event);
  } while (at < length);
}

void fuzzHost(Records& records) {
  const JoinCode code(kCode);
  AttemptLimiter limiter;
  const Clock::time_point start = Clock::time_point{} + std::chrono::hours(1);
  Clock::time_point now = start;
  HostConnection connection(code, limiter, kFriendSide, ipv4Key({127, 0, 0, 1}), start);
  HostWatch watch;
  Screen screen;
  screen.resize(47, 30);
  std::uint8_t control = 0;
  const std::uint8_t* chunk = nullptr;
  std::size_t length = 0;
  int sends = 0;
  while (records.next(control, chunk, length)) {
    now += kTimeStep * (control & kControlTime);
    const bool busy = (control & kControlBusy) != 0;
    feedChunk(
        chunk, length,
        [&](const std::uint8_t* bytes, std::size_t size) {
          return connection.receive(bytes, size, now, busy);
        },
        [&](const HostEvent& event) { watch.saw(event, connection); });
    checkBounds(connection, now, start);
    if (control & kControlSend) {
      // The game goes on: the screen changes, a notice, now and then a save, and in the end the
      // host leaves.
      testing::putText(screen, screen.writeColumn(), screen.writeRow(), control,
                       textOf(chunk, length));
      connection.sendScreen(screen, now);
      connection.sendNotice({sends % 2 == 0 ? NoticeKind::HostAlone : NoticeKind::BothPlay, 1},
                            now);
      ++sends;
      if (sends % kSavesEvery == 0) connection.sendSaveRecord(newGame(), now);
      if (sends % kGoodbyeAfter == 0) connection.sendGoodbye({1, GoodbyeReason::Quit}, now);
    }
    watch.saw(connection.tick(now), connection);
    checkBounds(connection, now, start);
    if (control & kControlDrain) drainAndCheck(connection.outgoing(), hostMaySend);
    if (control & kControlClosed) {
      watch.saw(connection.peerClosed(), connection);
      expect(connection.shouldClose(now), "a closed peer's connection kept open");
      break;
    }
  }
  drainAndCheck(connection.outgoing(), hostMaySend);
}

void fuzzJoiner(Records& records) {
  const Clock::time_point start = Clock::time_point{} + std::chrono::hours(1);
  Clock::time_point now = start;
  JoinerConnection connection(kCode, start);
  bool welcomed = false;
  bool ended = false;
  const auto saw = [&](const JoinerEvent& event) {
    using Kind = JoinerEvent::Kind;
    if (event.kind == Kind::None) return;
    expect(!ended, "an event after the connection ended");
    switch (event.kind) {
      case Kind::Welcomed:
        expect(!welcomed && validSide(event.side), "a second welcome, or to no side");
        welcomed = true;
        return;
      case Kind::Screen:
      case Kind::Notice:
      case Kind::Save:
        expect(welcomed, "the game's messages before the welcome");
        expect(event.kind != Kind::Save || inRange(event.save), "a save out of its ranges");
        return;
      case Kind::Refused:
        expect(!welcomed, "a refusal after the welcome");
        [[fallthrough]];
      case Kind::HostLeft:
      case Kind::Dropped:
        ended = true;
        return;
      case Kind::None:
        return;
    }
    fail("an outcome that is none of the defined ones");
  };
  std::uint8_t control = 0;
  const std::uint8_t* chunk = nullptr;
  std::size_t length = 0;
  while (records.next(control, chunk, length)) {
    now += kTimeStep * (control & kControlTime);
    feedChunk(
        chunk, length,
        [&](const std::uint8_t* bytes, std::size_t size) {
          return connection.receive(bytes, size, now);
        },
        saw);
    checkBounds(connection, now, start);
    const Screen& screen = connection.screen();
    expect(screen.columns() <= Screen::kMaxColumns && screen.rows() <= Screen::kMaxRows,
           "the copy outgrew its bounds");
    if (control & kControlSend) {
      const int code = length > 0 ? chunk[0] : 'q';
      connection.sendKey({{static_cast<std::uint16_t>(code), 0}, 1}, now);
    }
    saw(connection.tick(now));
    checkBounds(connection, now, start);
    if (control & kControlDrain) drainAndCheck(connection.outgoing(), joinerMaySend);
    if (control & kControlClosed) {
      saw(connection.peerClosed());
      break;
    }
  }
  drainAndCheck(connection.outgoing(), joinerMaySend);
}

// Each record's chunk is written on the host's screen as text; the control byte also moves the
// write position, changes the attribute, the size, the cursor or the title. After each, the change
// travels to the joiner.
void fuzzScreenSync(Records& records) {
  Screen host;
  host.resize(47, 30);
  Screen joiner;
  ScreenDeltaEncoder encoder;
  std::uint8_t control = 0;
  const std::uint8_t* chunk = nullptr;
  std::size_t length = 0;
  while (records.next(control, chunk, length)) {
    host.setAttribute(static_cast<std::uint16_t>(control * 0x0101));
    if ((control & kControlSend) && length >= 2) {
      host.resize(1 + chunk[0] % Screen::kMaxColumns, 1 + chunk[1] % Screen::kMaxRows);
    }
    if ((control & kControlDrain) && length >= 2) host.setWritePosition(chunk[0], chunk[1]);
    if (control & kControlClosed) host.setCursor((control & 1) != 0, control);
    const std::string text = textOf(chunk, length);
    if ((control & kControlTime) == kControlTime) host.setTitle(text.c_str());
    testing::putText(host, host.writeColumn(), host.writeRow(), host.attribute(), text);
    expect(testing::carryChange(encoder, host, joiner).whole,
           "a screen frame is bad, a part did not fit the copy, or the last part is not last");
    expect(sameScreen(host, joiner), "the copy differs from the host's screen");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Records records(data + 1, size - 1);
  switch (static_cast<Side>(data[0] % kSides)) {
    case Side::Host:
      fuzzHost(records);
      break;
    case Side::Joiner:
      fuzzJoiner(records);
      break;
    case Side::ScreenSync:
      fuzzScreenSync(records);
      break;
  }
  return 0;
}
