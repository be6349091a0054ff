// The changes the front end makes to the terminal (modes saved, handlers installed, screen
// started, cursor hidden, title pushed), each recorded with its undo as it is made. Every way out
// undoes them here, newest first, so that teardown is exactly the reverse of set-up.
#pragma once

namespace termconsole {

class TerminalSession {
 public:
  using Undo = void (*)(void* context);
  static constexpr int kMaxChanges = 16;

  // Records a change just made, with what puts the terminal back as it was before it. Returns
  // false, recording nothing, when the stack is full: the caller then undoes the change itself.
  // Not [[nodiscard]]: the front end records eight changes at most, half of kMaxChanges (signal
  // handlers, descriptors, modes, screen, cursor, title, pastes, crash restore; a suspend undoes
  // all but the handlers before it records the rest again), so the stack never fills for it. Only
  // the signal handlers look at the result.
  bool record(const char* what, Undo undo, void* context);

  // Undoes the newest changes until `depth` remain; each undo runs once.
  void undoTo(int depth);
  void undoAll() { undoTo(0); }

  int depth() const { return depth_; }
  // What the change at `index` (0 the oldest) was, for messages and tests.
  const char* change(int index) const { return changes_[index].what; }

 private:
  struct Change {
    const char* what;
    Undo undo;
    void* context;
  };

  Change changes_[kMaxChanges] = {};
  int depth_ = 0;
};

}  // namespace termconsole
