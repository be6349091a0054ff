// The changes the front end makes to the terminal (modes saved, handlers installed, screen
// started, cursor hidden, title pushed), each recorded with its undo as it is made. Every way out
// undoes them here, newest first, so that teardown is exactly the reverse of set-up.
#pragma once

namespace termconsole {

class TerminalSession {
 public:
  using Undo = void (*)(void* context);
  static constexpr int kMaxChanges = 16;

  // Records a change just made, with what puts the terminal back as it was before it. When the
  // stack is full the change is undone at once, so that no change is ever left without its way
  // back, and false says so; callers need not look (the front end makes nine changes at most).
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
