// The scripted back end: keys in the order the script gives them, the end of the script as the end
// of input, and a clock that stands still while keys come and runs to each deadline waited for
// without one.
#include "scripted_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace termconsole {
namespace {

using namespace std::chrono_literals;

std::vector<int> codesOf(const KeyCodes& key) {
  return std::vector<int>(key.codes, key.codes + key.count);
}

TEST(ScriptedBackend, GivesTheScriptsKeysInOrderThenEndsTheInput) {
  ScriptedBackend script;
  script.then("1").then(keys::kLeft).then({keys::kEnter, keys::character('q')});
  EXPECT_EQ(codesOf(script.readKey()), std::vector<int>{'1'});
  EXPECT_EQ(codesOf(script.readKey()),
            (std::vector<int>{keycode::kExtendedPrefix, keycode::kLeft}));
  EXPECT_EQ(codesOf(script.readKey()), std::vector<int>{keycode::kEnter});
  EXPECT_EQ(script.keysLeft(), 1u);
  EXPECT_EQ(codesOf(script.readKey()), std::vector<int>{'q'});
  EXPECT_THROW(script.readKey(), ScriptedBackend::InputEnded);
}

TEST(ScriptedBackend, TimeStandsStillForKeysAndRunsToEachDeadlineWithout) {
  ScriptedBackend script;
  script.then("ab");
  const TimedBackend::Clock::time_point start = script.now();
  KeyCodes key{};
  ASSERT_TRUE(script.readKeyBefore(start + 40ms, key));
  EXPECT_EQ(codesOf(key), std::vector<int>{'a'});
  EXPECT_EQ(script.now(), start);
  ASSERT_TRUE(script.readKeyBefore(start + 40ms, key));
  EXPECT_FALSE(script.readKeyBefore(start + 40ms, key));
  EXPECT_EQ(script.now(), start + 40ms);
  // A deadline already past takes no time.
  EXPECT_FALSE(script.readKeyBefore(start, key));
  EXPECT_EQ(script.now(), start + 40ms);
  script.then("c");
  ASSERT_TRUE(script.readKeyBefore(start, key));
  EXPECT_EQ(codesOf(key), std::vector<int>{'c'});
}

TEST(ScriptedBackend, ShowsEachPresentToItsObserver) {
  ScriptedBackend script;
  ScreenModel model;
  int seen = 0;
  script.onPresent([&](const ScreenModel& shown) {
    EXPECT_EQ(&shown, &model);
    ++seen;
  });
  script.present(model);
  script.present(model);
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(script.presentCount(), 2);
}

}  // namespace
}  // namespace termconsole
