// The record of terminal changes: undone newest first, each once.
#include "terminal_session.h"

#include <gtest/gtest.h>

#include <string>

namespace termconsole {
namespace {

// Records changes with a session whose undo callback appends the change's name to one string, so
// the order and number of undos can be read from that string. Each test fills the session through
// make(), unwinds it with undoAll() or undoTo(), and compares the letters.
class TerminalSessionTest : public ::testing::Test {
 protected:
  static void undo(void* context) {
    auto* change = static_cast<Change*>(context);
    change->test->undone += change->name;
  }

  struct Change {
    TerminalSessionTest* test;
    std::string name;
  };

  // A failed assertion here ends only this helper, not the test that called it.
  void make(Change& change) { ASSERT_TRUE(session.record(change.name.c_str(), undo, &change)); }

  TerminalSession session;
  std::string undone;
  Change modes{this, "m"}, screen{this, "s"}, cursor{this, "c"}, title{this, "t"};
};

TEST_F(TerminalSessionTest, UndoesInReverseOrderOfSetUp) {
  make(modes);
  make(screen);
  make(cursor);
  make(title);
  session.undoAll();
  EXPECT_EQ(undone, "tcsm");
  EXPECT_EQ(session.depth(), 0);
}

TEST_F(TerminalSessionTest, EachUndoRunsOnce) {
  make(modes);
  make(screen);
  session.undoAll();
  session.undoAll();
  EXPECT_EQ(undone, "sm");
}

TEST_F(TerminalSessionTest, UndoToKeepsTheOlderChanges) {
  make(modes);
  make(screen);
  make(cursor);
  session.undoTo(1);
  EXPECT_EQ(undone, "cs");
  ASSERT_EQ(session.depth(), 1);
  EXPECT_STREQ(session.change(0), "m");
  // The depth freed by undoTo(1) is used again: the new "s" is undone before the older "m", which
  // turns "cs" into "cssm".
  make(screen);
  session.undoAll();
  EXPECT_EQ(undone, "cssm");
}

TEST_F(TerminalSessionTest, FullStackUndoesTheChangeAtOnceAndKeepsWhatItHas) {
  Change filler{this, "f"};
  for (int i = 0; i < TerminalSession::kMaxChanges; ++i) make(filler);
  // With no room left, record() returns false and calls the undo itself, so "t" stands before the
  // fillers' letters.
  EXPECT_FALSE(session.record("one too many", undo, &title));
  EXPECT_EQ(undone, "t");
  session.undoAll();
  EXPECT_EQ(undone, "t" + std::string(TerminalSession::kMaxChanges, 'f'));
}

}  // namespace
}  // namespace termconsole
