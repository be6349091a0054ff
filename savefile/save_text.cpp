// Writing and reading the save file's text (save_text.h).
#include "save_text.h"

#include <cstdio>

#include "save_layout.h"

namespace save_file {
namespace {

// Save files end their lines with CR LF wherever they are written, so they are the same bytes on
// every platform.
constexpr char kLineEnd[] = "\r\n";

// Reads one decimal number into `into` when it lies in `range`.
template <typename T>
bool readNumber(std::istream& in, save_layout::Range range, T& into) {
  long value = 0;
  if (!(in >> value) || value < range.low || value > range.high) return false;
  into = static_cast<T>(value);
  return true;
}

// Reads the `count` numbers from the file's `first` on into consecutive ints, each in its range.
bool readNumbers(std::istream& in, std::size_t first, int* into, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (!readNumber(in, save_layout::rangeAt(first + i), into[i])) return false;
  }
  return true;
}

}  // namespace

SaveText::SaveText(const saved_game::Record& record) {
  const int first[] = {record.lPos.X,  record.lPos.Y, record.state.X,
                       record.state.Y, record.limit,  record.side};
  for (int i = 0; i < 6; ++i) {
    if (i > 0) text(" ");
    number(first[i]);
  }
  text(kLineEnd);
  numbers(&record.board[0][0][0][0], 81);
  text(kLineEnd);
  numbers(&record.block_color[0][0][0][0], 81);
  text(kLineEnd);
  numbers(&record.winside[0][0], 9);
  text(kLineEnd);
  numbers(&record.stateNum[0][0], 9);
}

void SaveText::number(int value) {
  int written = std::snprintf(bytes_ + size_, sizeof bytes_ - size_, "%d", value);
  if (written > 0) size_ += static_cast<std::size_t>(written);
}

void SaveText::text(const char* text) {
  while (*text != '\0' && size_ < sizeof bytes_) bytes_[size_++] = *text++;
}

void SaveText::numbers(const int* values, int count) {
  for (int i = 0; i < count; ++i) {
    number(values[i]);
    text(" ");
  }
}

bool readRecord(std::istream& in, saved_game::Record& record) {
  using namespace save_layout;
  return readNumber(in, rangeAt(kCursorRow), record.lPos.X) &&
         readNumber(in, rangeAt(kCursorColumn), record.lPos.Y) &&
         readNumber(in, rangeAt(kGridRow), record.state.X) &&
         readNumber(in, rangeAt(kGridColumn), record.state.Y) &&
         readNumber(in, rangeAt(kLimit), record.limit) &&
         readNumber(in, rangeAt(kSide), record.side) &&
         readNumbers(in, kBoard, &record.board[0][0][0][0], kCellCount) &&
         readNumbers(in, kLineMarks, &record.block_color[0][0][0][0], kCellCount) &&
         readNumbers(in, kGridResults, &record.winside[0][0], kGridCount) &&
         readNumbers(in, kStoneCounts, &record.stateNum[0][0], kGridCount);
}

}  // namespace save_file
