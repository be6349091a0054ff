// The save file's text: the record's 186 numbers written into a fixed buffer, and read back with
// each number checked against its range.
#ifndef SAVE_TEXT_H
#define SAVE_TEXT_H

#include <cstddef>
#include <istream>

#include "saved_game.h"

namespace save_file {

// The save file being written: a fixed buffer, large enough for 186 numbers of any int value.
class SaveText {
 public:
  explicit SaveText(const saved_game::Record& record);

  const char* data() const { return bytes_; }
  std::size_t size() const { return size_; }

 private:
  void number(int value);
  void text(const char* text);
  // `count` numbers, each followed by a blank.
  void numbers(const int* values, int count);

  char bytes_[4096];
  std::size_t size_ = 0;
};

// Reads the 186 numbers of a save file into `record`: false when the text ends early or holds
// something other than a decimal number where one is due, or a value out of its range.
bool readRecord(std::istream& in, saved_game::Record& record);

}  // namespace save_file

#endif  // SAVE_TEXT_H
