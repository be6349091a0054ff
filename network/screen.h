// The screen as the duel sends it from the host to the joiner: a grid of cells, each a character's
// bytes and an attribute, with the write position, the attribute in force, the text cursor and the
// title. Plain values without the rules of any console: a program fills it from its console and
// shows it on its own (duel/screen_conversion.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace quelmora::network {

// A cell holds a single-byte character, or one half of a double-byte character.
enum class CellKind : std::uint8_t { Single, Lead, Trail };

struct ScreenCell {
  // Single: the byte. Lead and Trail: both bytes of the character, the first high, in each half.
  std::uint16_t code = 0;
  std::uint16_t attribute = 0;
  CellKind kind = CellKind::Single;

  bool operator==(const ScreenCell& other) const {
    return code == other.code && attribute == other.attribute && kind == other.kind;
  }
  bool operator!=(const ScreenCell& other) const { return !(*this == other); }
};

class Screen {
 public:
  // Fixed capacity, so that nothing is allocated per change whatever size the screen takes.
  static constexpr int kMaxColumns = 160;
  static constexpr int kMaxRows = 100;
  static constexpr std::size_t kMaxTitleBytes = 255;

  // A screen starts with no size (0 by 0) until resize gives it one.
  bool sized() const { return columns_ > 0; }
  // 1 to kMaxColumns by 1 to kMaxRows; false and nothing changed otherwise. The cells keep what
  // they held, and the write position moves inside.
  bool resize(int columns, int rows);
  int columns() const { return columns_; }
  int rows() const { return rows_; }

  const ScreenCell& cell(int x, int y) const { return cells_[y][x]; }
  // False and nothing changed outside the screen.
  bool setCell(int x, int y, const ScreenCell& cell);

  // The write position: column x, row y, inside the screen (false and unchanged otherwise).
  bool setWritePosition(int x, int y);
  int writeColumn() const { return writeColumn_; }
  int writeRow() const { return writeRow_; }

  void setAttribute(std::uint16_t attribute) { attribute_ = attribute; }
  std::uint16_t attribute() const { return attribute_; }

  void setCursor(bool visible, std::uint32_t size);
  bool cursorVisible() const { return cursorVisible_; }
  std::uint32_t cursorSize() const { return cursorSize_; }

  // At most kMaxTitleBytes bytes of `title` are kept.
  void setTitle(const char* title);
  const char* title() const { return title_; }

 private:
  ScreenCell cells_[kMaxRows][kMaxColumns] = {};
  int columns_ = 0;
  int rows_ = 0;
  int writeColumn_ = 0;
  int writeRow_ = 0;
  std::uint16_t attribute_ = 0;
  bool cursorVisible_ = true;
  std::uint32_t cursorSize_ = 0;
  char title_[kMaxTitleBytes + 1] = {};
};

// Whether two screens show the same: size, every cell of the screen, the title, the text cursor,
// the write position and the attribute in force. Screen sync's promise, and its tests' measure.
bool sameScreen(const Screen& a, const Screen& b);

}  // namespace quelmora::network
