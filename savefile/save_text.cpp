// Writing and reading the save file's text (save_text.h).
#include "save_text.h"

#include <cstdio>

namespace save_file {
namespace {

// Save files end their lines with CR LF wherever they are written, so they are the same bytes on
// every platform.
constexpr char kLineEnd[] = "\r\n";

// Reads one decimal number into `into` when it lies in [low, high].
template <typename T>
bool readNumber(std::istream& in, long low, long high, T& into) {
  long value = 0;
  if (!(in >> value) || value < low || value > high) return false;
  into = static_cast<T>(value);
  return true;
}

// Reads `count` numbers in [low, high] into consecutive ints.
bool readNumbers(std::istream& in, long low, long high, int* into, int count) {
  for (int i = 0; i < count; ++i) {
    if (!readNumber(in, low, high, into[i])) return false;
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
  return readNumber(in, 0, 2, record.lPos.X) && readNumber(in, 0, 2, record.lPos.Y) &&
         readNumber(in, 0, 2, record.state.X) && readNumber(in, 0, 2, record.state.Y) &&
         readNumber(in, 0, 1, record.limit) && readNumber(in, 1, 2, record.side) &&
         readNumbers(in, 0, 2, &record.board[0][0][0][0], 81) &&
         readNumbers(in, 0, 2, &record.block_color[0][0][0][0], 81) &&
         readNumbers(in, 0, 3, &record.winside[0][0], 9) &&
         readNumbers(in, 0, 9, &record.stateNum[0][0], 9);
}

}  // namespace save_file
