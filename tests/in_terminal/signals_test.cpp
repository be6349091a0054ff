// Signals, on the game in a pseudo-terminal of its own: every signal whose default action ends a
// process gives the terminal back (settings, cursor, colours, title, alternate screen, bracketed
// pasting) and then ends the game by that signal, with no process left; crashes sent with kill go
// through the crash restore. Stops and continues sent back to back leave the game running; a
// signal while suspended ends it; SIGXFSZ is ignored, so that a save past the file size limit
// fails as a save; and a signal that lands between the game's look at its signals and its wait,
// while opening the save file blocks, or while a write to a terminal that takes no more output
// blocks, still ends it at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "game_keys.h"
#include "input_wait.h"
#include "process_watch.h"
#include "pty_game.h"
#include "save_record.h"
#include "terminal_steps.h"
#include "written_modes.h"

namespace quelmora::terminal_testing {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kEndDeadline{2000};
// How soon a signal sent while the game sits between two reads must end it.
constexpr milliseconds kRaceDeadline{1000};

::testing::AssertionResult sameModes(const termios& is, const termios& was) {
  if (is.c_iflag == was.c_iflag && is.c_oflag == was.c_oflag && is.c_cflag == was.c_cflag &&
      is.c_lflag == was.c_lflag && std::memcmp(is.c_cc, was.c_cc, sizeof is.c_cc) == 0) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << std::hex << "iflag " << is.c_iflag << " (was " << was.c_iflag << "), oflag "
         << is.c_oflag << " (" << was.c_oflag << "), lflag " << is.c_lflag << " (" << was.c_lflag
         << ")";
}

// Whether no process is left in the game's process group (it leads a session of its own).
bool groupGone(pid_t game) {
  return kill(-game, 0) != 0 && errno == ESRCH;
}

// Polls `condition` until it holds or `deadline` has passed; whether it held.
bool eventually(const std::function<bool()>& condition,
                milliseconds deadline = PtyGame::kDeadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(milliseconds(2));
  }
  return true;
}

std::string describeStatus(int status) {
  if (status < 0) return "still running";
  if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("signal ") + strsignal(WTERMSIG(status));
  return "status " + std::to_string(status);
}

// Sanitizers take the faults they would report for themselves: the crash signals sent here are to
// reach the game's own handler and then the default action.
PtyGameOptions withoutSanitizerFaultHandlers() {
  PtyGameOptions options;
  options.environment.emplace_back("ASAN_OPTIONS",
                                   "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0");
  return options;
}

// The game with its waits for input made slow (slow_input_waits): `when` is "before" each wait,
// or "after-signal", after a wait that a signal cut short.
PtyGameOptions slowWaits(const char* when) {
  PtyGameOptions options;
  options.environment.emplace_back("LD_PRELOAD", QUELMORA_SLOW_INPUT_WAITS);
  options.environment.emplace_back("QUELMORA_SLOW_WAITS", when);
  // AddressSanitizer wants its run-time first among the libraries; the delay library needs none.
  options.environment.emplace_back("ASAN_OPTIONS", "verify_asan_link_order=0");
  return options;
}

// Whether the game sleeps in one of those delays.
bool inDelay(pid_t game) {
  std::ifstream syscall("/proc/" + std::to_string(game) + "/syscall");
  long number = -1;
  syscall >> number;
  return number == SYS_clock_nanosleep;
}

struct SignalCase {
  const char* name;
  int signal;
};

void PrintTo(const SignalCase& signalCase, std::ostream* out) {
  *out << signalCase.name;
}

class SignalTableTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalTableTest, GivesTheTerminalBackAndEndsByTheSignal) {
  PtyGame game(withoutSanitizerFaultHandlers());
  const termios before = game.modesBefore();
  const int flagsBefore = game.flagsBefore();
  ASSERT_TRUE(game.waitForKey()) << "no menu";
  game.type("1");  // a game in play: colours and the highlighted cursor on the screen
  ASSERT_TRUE(game.waitForKey()) << "no board";

  ASSERT_EQ(kill(game.pid(), GetParam().signal), 0);
  const int status = game.waitForEnd(kEndDeadline);
  ASSERT_TRUE(status >= 0 && WIFSIGNALED(status) && WTERMSIG(status) == GetParam().signal)
      << describeStatus(status);
  EXPECT_TRUE(sameModes(game.modes(), before));
  EXPECT_EQ(game.flags(), flagsBefore);
  EXPECT_TRUE(givesTheTerminalBack(game.output()));
  EXPECT_TRUE(groupGone(game.pid()));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Signals, SignalTableTest, ::testing::Values(
    SignalCase{"Sighup", SIGHUP},       SignalCase{"Sigint", SIGINT},
    SignalCase{"Sigquit", SIGQUIT},     SignalCase{"Sigusr1", SIGUSR1},
    SignalCase{"Sigusr2", SIGUSR2},     SignalCase{"Sigpipe", SIGPIPE},
    SignalCase{"Sigalrm", SIGALRM},     SignalCase{"Sigterm", SIGTERM},
    SignalCase{"Sigxcpu", SIGXCPU},     SignalCase{"Sigvtalrm", SIGVTALRM},
    SignalCase{"Sigprof", SIGPROF},     SignalCase{"RealTime", SIGRTMIN + 1},
    // Crashes, sent with kill: the crash restore.
    SignalCase{"Sigsegv", SIGSEGV},     SignalCase{"Sigbus", SIGBUS},
    SignalCase{"Sigfpe", SIGFPE},       SignalCase{"Sigill", SIGILL},
    SignalCase{"Sigabrt", SIGABRT},     SignalCase{"Sigtrap", SIGTRAP},
    SignalCase{"Sigsys", SIGSYS}
), [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(JobControlTest, StopAndContinueSentBackToBackLeaveTheGameRunning) {
  // The game's wait, cut short by SIGTSTP, returns only after a delay: SIGCONT comes after the
  // game has taken SIGTSTP and before it has acted on it, as it may when sent back to back.
  PtyGame game(slowWaits("after-signal"));
  ASSERT_TRUE(game.waitForKey()) << "no menu";
  ASSERT_EQ(kill(game.pid(), SIGTSTP), 0);
  ASSERT_TRUE(eventually([&] { return inDelay(game.pid()); })) << "SIGTSTP did not cut the wait";
  ASSERT_EQ(kill(game.pid(), SIGCONT), 0);
  // A game left stopped never waits for a key again.
  ASSERT_TRUE(game.waitForKey(milliseconds(3000))) << "the game stays stopped";
  game.type("q");
  ASSERT_TRUE(game.waitForKey());
  game.type("1");
  ASSERT_TRUE(game.waitForKey());
  game.type("q");
  const int status = game.waitForEnd();
  EXPECT_TRUE(status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << describeStatus(status);
}

TEST(JobControlTest, SignalWhileSuspendedEndsTheGameWithTheTerminalGivenBack) {
  PtyGame game;
  const termios before = game.modesBefore();
  ASSERT_TRUE(game.waitForKey()) << "no menu";
  game.type("\x1a");  // Ctrl-Z
  ASSERT_TRUE(eventually([&] { return hasStopped(game.pid()); })) << "Ctrl-Z did not stop it";
  EXPECT_TRUE(sameModes(game.modes(), before)) << "while suspended";

  // As the shell's kill %1 does: SIGTERM, then SIGCONT so that it can arrive.
  ASSERT_EQ(kill(game.pid(), SIGTERM), 0);
  ASSERT_EQ(kill(game.pid(), SIGCONT), 0);
  const int status = game.waitForEnd(kEndDeadline);
  ASSERT_TRUE(status >= 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM)
      << describeStatus(status);
  EXPECT_TRUE(sameModes(game.modes(), before));
  EXPECT_TRUE(givesTheTerminalBack(game.output()));
}

TEST(JobControlTest, KeysTypedAndNotReadAreDroppedOnTheWayOut) {
  PtyGame game;
  ASSERT_TRUE(game.waitForKey()) << "no menu";
  // Stopped where it stands, the game reads nothing typed meanwhile.
  ASSERT_EQ(kill(game.pid(), SIGSTOP), 0);
  ASSERT_TRUE(eventually([&] { return hasStopped(game.pid()); }));
  game.type("echo leaked\r");
  ASSERT_TRUE(eventually([&] { return game.unreadInput() > 0; })) << "nothing typed";
  ASSERT_EQ(kill(game.pid(), SIGTERM), 0);
  ASSERT_EQ(kill(game.pid(), SIGCONT), 0);
  const int status = game.waitForEnd(kEndDeadline);
  ASSERT_TRUE(status >= 0 && WIFSIGNALED(status)) << describeStatus(status);
  EXPECT_EQ(game.unreadInput(), 0) << "the keys would land in the shell";
}

// Whether the game sleeps opening a file (a FIFO with no writer, say).
bool inOpen(pid_t game) {
  std::ifstream syscall("/proc/" + std::to_string(game) + "/syscall");
  long number = -1;
  syscall >> number;
  return number == SYS_openat;
}

TEST(SaveFileWaitTest, SignalWhileTheSaveFileBlocksEndsTheGameAtOnce) {
  PtyGame game;
  const std::string fifo = (game.directory() / kSaveFile).string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_TRUE(game.waitForKey()) << "no menu";
  // 0 loads the save: opening a FIFO that nobody writes to blocks, unless the game refuses it.
  const long before = testing::bytesRead(game.pid());
  game.type("0");
  ASSERT_TRUE(eventually([&] { return testing::bytesRead(game.pid()) > before; }))
      << "0 never read";
  ASSERT_TRUE(
      eventually([&] { return inOpen(game.pid()) || testing::sleepsInAnInputWait(game.pid()); }));
  ASSERT_EQ(kill(game.pid(), SIGTERM), 0);
  const int status = game.waitForEnd(kRaceDeadline);
  ASSERT_TRUE(status >= 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM)
      << describeStatus(status);
  EXPECT_TRUE(givesTheTerminalBack(game.output()));
}

struct BlockedCase {
  const char* name;
  int signal;
  // Whether the signal comes while a write of the game's blocks, or while the game waits for a
  // key with the terminal full (the bytes that give it back would block then).
  bool whileWriting;
};

void PrintTo(const BlockedCase& blocked, std::ostream* out) {
  *out << blocked.name;
}

class BlockedTerminalTest : public ::testing::TestWithParam<BlockedCase> {};

// The terminal library retries a write cut short by a signal for as long as it blocks, so the
// game cannot wait for its key loop to act on the signal.
TEST_P(BlockedTerminalTest, SignalEndsTheGameWithTheModesGivenBack) {
  PtyGame game;
  const termios before = game.modesBefore();
  const int flagsBefore = game.flagsBefore();
  ASSERT_TRUE(game.waitForKey()) << "no menu";
  game.type("1");
  ASSERT_TRUE(game.waitForKey()) << "no board";

  game.stopReading();
  if (GetParam().whileWriting) {
    // Each resize makes the game draw the whole screen again, until the terminal is full.
    int columns = 80;
    int blockedLooks = 0;
    ASSERT_TRUE(eventually([&] {
      blockedLooks = testing::sleepsInAWrite(game.pid()) ? blockedLooks + 1 : 0;
      if (blockedLooks == 0) {
        columns = columns == 80 ? 81 : 80;
        game.resize(columns, 30);
      }
      return blockedLooks == 3;
    })) << "the game's writes never blocked";
  } else {
    game.fillOutput();
    ASSERT_TRUE(testing::sleepsInAnInputWait(game.pid())) << "the game does not wait for a key";
  }

  ASSERT_EQ(kill(game.pid(), GetParam().signal), 0);
  const int status = game.waitForEnd(kRaceDeadline);
  ASSERT_TRUE(status >= 0 && WIFSIGNALED(status) && WTERMSIG(status) == GetParam().signal)
      << describeStatus(status) << " " << kRaceDeadline.count() << " ms after the signal";
  EXPECT_TRUE(sameModes(game.modes(), before));
  EXPECT_EQ(game.flags(), flagsBefore);
  EXPECT_TRUE(groupGone(game.pid()));
  // The frame that blocked is cut off where the terminal stopped taking it, then given back.
  game.readAgain();
  game.waitForEnd();
  EXPECT_TRUE(givesTheTerminalBack(game.output()));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Signals, BlockedTerminalTest, ::testing::Values(
    BlockedCase{"SigtermWhileWriting", SIGTERM, true},
    BlockedCase{"SigintWhileWriting", SIGINT, true},
    BlockedCase{"SighupWhileWriting", SIGHUP, true},
    BlockedCase{"SigtermWhileWaitingWithTheTerminalFull", SIGTERM, false}
), [](const ::testing::TestParamInfo<BlockedCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(FileSizeLimitTest, SaveBeyondTheLimitFailsAndKeepsTheOldSave) {
  PtyGameOptions options;
  options.fileSizeLimit = 100;  // fewer bytes than a save takes
  PtyGame game(options);
  const std::filesystem::path save = game.directory() / kSaveFile;
  const std::string old = testing::saveText(shortGameAfter13());
  std::ofstream(save, std::ios::binary) << old;
  ASSERT_TRUE(game.waitForKey()) << "no menu";
  game.type("1");
  ASSERT_TRUE(game.waitForKey()) << "no board";

  // Past the limit the kernel sends SIGXFSZ, which by default would end the game.
  game.type("s");
  ASSERT_TRUE(game.waitForKey()) << "no answer to s";
  EXPECT_NE(game.output().find("保存失败"), std::string::npos) << "no message that the save failed";
  EXPECT_EQ(readFile(save), old);
  EXPECT_FALSE(std::filesystem::exists(save.string() + ".tmp"));

  game.type("q");
  const int status = game.waitForEnd();
  EXPECT_TRUE(status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << describeStatus(status);
}

TEST(SignalRaceTest, SignalBetweenTheLookAtSignalsAndTheWaitEndsTheGameAtOnce) {
  PtyGame game(slowWaits("before"));
  ASSERT_TRUE(game.waitForKey()) << "no menu";

  // A key the menu ignores: the game reads it, shows the menu again and goes back to wait, which
  // it begins with the delay.
  const long before = testing::bytesRead(game.pid());
  game.type("x");
  ASSERT_TRUE(eventually([&] { return testing::bytesRead(game.pid()) > before; }))
      << "x never read";
  ASSERT_TRUE(eventually([&] { return inDelay(game.pid()); }))
      << "the game never went back to wait";

  ASSERT_EQ(kill(game.pid(), SIGTERM), 0);
  const int status = game.waitForEnd(kRaceDeadline);
  ASSERT_TRUE(status >= 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM)
      << describeStatus(status) << " " << kRaceDeadline.count() << " ms after SIGTERM";
  EXPECT_TRUE(givesTheTerminalBack(game.output()));
}

}  // namespace
}  // namespace quelmora::terminal_testing
