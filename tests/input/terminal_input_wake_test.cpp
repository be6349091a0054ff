// The key input's wait for other descriptors too: it wakes for a socket as for a key, says which
// is ready, and keeps the terminal's bytes for the next read. Standard input is a pipe of the
// test's own for the while.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>

#include "terminal_input.h"

namespace termconsole {
namespace {

using Clock = std::chrono::steady_clock;

// poll alone: no signals in these cases.
class PlainWait final : public InputWait {
 public:
  bool signalPending() const override { return false; }
  int wait(pollfd* fds, nfds_t count, const timespec* timeout) override {
    if (timeout == nullptr) return poll(fds, count, -1);
    // Rounded up, so that no wait ends before its time.
    const long milliseconds = timeout->tv_sec * 1000 + (timeout->tv_nsec + 999999) / 1000000;
    return poll(fds, count, static_cast<int>(milliseconds));
  }
};

class TerminalInputWake : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(terminal_), 0);
    ASSERT_EQ(pipe(socket_), 0);
    savedInput_ = dup(STDIN_FILENO);
    ASSERT_EQ(dup2(terminal_[0], STDIN_FILENO), STDIN_FILENO);
  }
  void TearDown() override {
    dup2(savedInput_, STDIN_FILENO);
    for (const int fd : {savedInput_, terminal_[0], terminal_[1], socket_[0], socket_[1]}) {
      close(fd);
    }
  }

  TerminalInput::Event next(pollfd& other, Clock::duration within = std::chrono::seconds(5)) {
    return input_.nextOrWake(Clock::now() + within, &other, 1);
  }

  int terminal_[2] = {-1, -1};
  int socket_[2] = {-1, -1};
  int savedInput_ = -1;
  PlainWait wait_;
  TerminalInput input_{wait_};
};

TEST_F(TerminalInputWake, WakesForTheOtherDescriptorAndKeepsTheKeyForLater) {
  ASSERT_EQ(write(socket_[1], "x", 1), 1);
  ASSERT_EQ(write(terminal_[1], "q", 1), 1);
  pollfd other = {socket_[0], POLLIN, 0};
  EXPECT_EQ(next(other).kind, TerminalInput::Event::Kind::Woken);
  EXPECT_NE(other.revents & POLLIN, 0);

  char byte = 0;
  ASSERT_EQ(read(socket_[0], &byte, 1), 1);
  const TerminalInput::Event key = next(other);
  ASSERT_EQ(key.kind, TerminalInput::Event::Kind::Key);
  EXPECT_EQ(key.key.count, 1);
  EXPECT_EQ(key.key.codes[0], 'q');
  EXPECT_EQ(other.revents, 0);
}

TEST_F(TerminalInputWake, TimesOutWhenNeitherComes) {
  pollfd other = {socket_[0], POLLIN, 0};
  EXPECT_EQ(next(other, std::chrono::milliseconds(1)).kind, TerminalInput::Event::Kind::TimedOut);
  EXPECT_EQ(other.revents, 0);
}

}  // namespace
}  // namespace termconsole
