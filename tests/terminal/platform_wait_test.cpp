// The wait for keys and signals, on whichever path this build took (platform_wait.h): a signal
// that arrives just after the look at the record still ends the wait at once, a signal the program
// had blocked is let in for the wait, the mask is given back, and a ready descriptor is reported
// as poll reports it. A pipe of the test's own stands for the terminal.
#include "platform_wait.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>

namespace termconsole::platform_wait {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSignal = SIGUSR2;
// Far longer than any of these waits may take.
constexpr timespec kPatience = {10, 0};
constexpr auto kSoon = std::chrono::seconds(2);

std::atomic<int> arrived{0};
std::atomic<bool> raiseOnLook{false};

void recording(int) {
  arrived.fetch_add(1);
  signalRecorded();
}

// The look at the record: nothing recorded yet, and the signal sent right after the look when the
// case asks for it, the moment the wait must not miss.
bool lookAndRaise() {
  if (arrived.load() != 0) return true;
  if (raiseOnLook.exchange(false)) raise(kSignal);
  return false;
}

class PlatformWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(prepare());
    ASSERT_EQ(pipe(terminal_), 0);
    struct sigaction action = {};
    action.sa_handler = recording;
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(sigaction(kSignal, &action, &previous_), 0);
    sigemptyset(&recorded_);
    sigaddset(&recorded_, kSignal);
    sigprocmask(SIG_SETMASK, nullptr, &mask_);
    arrived.store(0);
  }
  void TearDown() override {
    sigprocmask(SIG_SETMASK, &mask_, nullptr);
    sigaction(kSignal, &previous_, nullptr);
    close(terminal_[0]);
    close(terminal_[1]);
    release();
  }

  int wait() {
    pollfd fds[1] = {{terminal_[0], POLLIN, 0}};
    const int result = waitFor(fds, 1, &kPatience, recorded_, lookAndRaise);
    revents_ = fds[0].revents;
    return result;
  }

  int terminal_[2] = {-1, -1};
  struct sigaction previous_ = {};
  sigset_t recorded_;
  sigset_t mask_;
  short revents_ = 0;
};

TEST_F(PlatformWaitTest, ASignalJustAfterTheLookEndsTheWaitAtOnce) {
  raiseOnLook.store(true);
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(wait(), -1);
  EXPECT_EQ(errno, EINTR);
  EXPECT_LT(Clock::now() - start, kSoon);
  EXPECT_EQ(arrived.load(), 1);
}

TEST_F(PlatformWaitTest, ABlockedSignalIsLetInAndTheMaskGivenBack) {
  sigset_t blocked = mask_;
  sigaddset(&blocked, kSignal);
  sigprocmask(SIG_SETMASK, &blocked, nullptr);
  raise(kSignal);
  ASSERT_EQ(arrived.load(), 0);
  EXPECT_EQ(wait(), -1);
  EXPECT_EQ(errno, EINTR);
  EXPECT_EQ(arrived.load(), 1);
  sigset_t after;
  sigprocmask(SIG_SETMASK, nullptr, &after);
  EXPECT_EQ(sigismember(&after, kSignal), 1);
}

TEST_F(PlatformWaitTest, AReadyDescriptorIsReportedAndASignalTakenWakesNoLaterWait) {
  // A signal taken before the wait may leave word of it behind (the self-pipe's byte): at most one
  // early wake, never a lost key.
  raise(kSignal);
  arrived.store(0);
  ASSERT_EQ(write(terminal_[1], "k", 1), 1);
  int result = wait();
  if (result == -1 && errno == EINTR) result = wait();
  EXPECT_EQ(result, 1);
  EXPECT_NE(revents_ & POLLIN, 0);
}

TEST_F(PlatformWaitTest, NothingReadyWaitsOutTheTimeout) {
  pollfd fds[1] = {{terminal_[0], POLLIN, 0}};
  const timespec brief = {0, 20 * 1000 * 1000};
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(waitFor(fds, 1, &brief, recorded_, lookAndRaise), 0);
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(20));
}

}  // namespace
}  // namespace termconsole::platform_wait
