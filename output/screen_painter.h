// Puts the console model on the terminal library's screen: the frame planner works out what
// changed (frame_plan.h), and the painter hands each run of glyphs, the cursor and its visibility
// to ncurses. Nothing is allocated while drawing.
#pragma once

#include "colour_model.h"
#include "frame_plan.h"
#include "screen_model.h"

namespace termconsole {

class ScreenPainter {
 public:
  // Once the library has started, with the terminal's colour model and its COLOR_PAIRS: gives out
  // and defines the colour pairs.
  void defineColours(const ColourModel& model, int pairLimit);

  // The next paint draws everything again: after a resize, after being suspended, or when the
  // terminal's content is unknown.
  void invalidate() { planner_.invalidate(); }

  // Draws what changed into the library's screen (stdscr); the caller refreshes the terminal.
  void paint(const ScreenModel& model);

 private:
  void draw(const Frame& frame);
  void placeCursor(const Frame::Cursor& cursor);

  FramePlanner planner_;
  int cursorShown_ = -1;  // the visibility last set, or -1 when unknown
};

}  // namespace termconsole
