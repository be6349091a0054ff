/*
 * Recognises ESC [ row ; column R one input at a time, as a state machine that keeps the inputs
 * accepted so far. take() holds an input that still fits, reports when the R arrives, and
 * otherwise lets mismatch() hand the held inputs back in order. A release overwrites released_, so
 * the caller has to use it up before the next take().
 */
#include "cursor_report.h"

namespace termconsole {
namespace {

constexpr int kEscape = 0x1B;
constexpr int kDecimal = 10;

bool isDigit(int input) {
  return input >= '0' && input <= '9';
}

}  // namespace

CursorReportScanner::Step CursorReportScanner::take(int input) {
  switch (state_) {
    case State::Idle:
      if (input == kEscape) return hold(input, State::Escape);
      break;
    case State::Escape:
      if (input == '[') {
        number_ = 0;
        digits_ = 0;
        return hold(input, State::Row);
      }
      break;
    case State::Row:
    case State::Column:
      // A fifth digit is a mismatch, so a number stays at 9999 or less and held_ cannot overflow.
      if (isDigit(input) && digits_ < kMaxDigits) {
        number_ = number_ * kDecimal + (input - '0');
        ++digits_;
        return hold(input, state_);
      }
      if (state_ == State::Row && input == ';' && digits_ > 0) {
        report_.row = number_;
        number_ = 0;
        digits_ = 0;
        return hold(input, State::Column);
      }
      if (state_ == State::Column && input == 'R' && digits_ > 0) {
        report_.column = number_;
        heldCount_ = 0;
        state_ = State::Idle;
        return Step::Report;
      }
      break;
  }
  return mismatch(input);
}

CursorReportScanner::Step CursorReportScanner::hold(int input, State next) {
  held_[heldCount_++] = input;
  state_ = next;
  return Step::Held;
}

int CursorReportScanner::releaseHeld() {
  releasedCount_ = 0;
  for (int i = 0; i < heldCount_; ++i) released_[releasedCount_++] = held_[i];
  heldCount_ = 0;
  state_ = State::Idle;
  return releasedCount_;
}

// After ESC [ 5, an x releases all four inputs; a second ESC releases those three and is itself
// held.
CursorReportScanner::Step CursorReportScanner::mismatch(int input) {
  releaseHeld();
  if (input == kEscape && releasedCount_ > 0) {
    hold(input, State::Escape);
  } else {
    released_[releasedCount_++] = input;
  }
  return Step::Passed;
}

}  // namespace termconsole
