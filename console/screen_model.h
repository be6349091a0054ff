// The console screen buffer, held in memory: a grid of cells (character and attribute), the write
// position, the attribute in force, the text cursor and the title. Bytes written to it follow the
// rules of the Windows console in its legacy GBK code page, so the game's layout arithmetic (two
// columns per double-byte character, tabs every 8 columns, wrap at the last column) holds exactly.
#pragma once

#include <cstddef>
#include <cstdint>

namespace termconsole {

// A cell holds a single-byte character, or one half of a GBK double-byte character.
enum class CellKind : std::uint8_t { Single, Lead, Trail };

struct Cell {
  // Single: the byte. Lead and Trail: the whole GBK pair, lead byte high, in both halves.
  std::uint16_t code;
  std::uint16_t attribute;
  CellKind kind;

  bool operator==(const Cell& other) const {
    return code == other.code && attribute == other.attribute && kind == other.kind;
  }
  bool operator!=(const Cell& other) const { return !(*this == other); }
};

struct Position {
  int x;  // column
  int y;  // row
};

struct WindowRect {
  int left, top, right, bottom;  // corners inclusive, in buffer cells
};

class ScreenModel {
 public:
  // Fixed capacity, so that nothing is allocated after start-up whatever size the buffer gets.
  static constexpr int kMaxColumns = 160;
  static constexpr int kMaxRows = 100;
  static constexpr int kDefaultColumns = 47;
  static constexpr int kDefaultRows = 30;
  // The attribute a console starts with: light grey on black.
  static constexpr std::uint16_t kStartAttribute = 7;
  static constexpr std::uint32_t kStartCursorSize = 25;
  static constexpr std::size_t kMaxTitleBytes = 255;

  ScreenModel() { reset(); }

  // Back to a fresh console: default size, blank, start attribute, cursor visible, no title.
  void reset();

  // Writes bytes at the write position. A GBK lead byte at the end of one call waits for its
  // trail byte in the next, so a pair split across two writes still lands whole.
  void write(const char* bytes, std::size_t count);
  void put(unsigned char byte);

  // Each returns false and changes nothing when the console would refuse the request.
  bool setWritePosition(int x, int y);
  bool setBufferSize(int columns, int rows);
  bool setWindow(const WindowRect& window);

  void setAttribute(std::uint16_t attribute) { attribute_ = attribute; }
  // Blanks every cell in the attribute in force and puts the write position at the top left.
  void clear();
  void setCursor(bool visible, std::uint32_t size);
  void setTitle(const char* title);
  // Puts `cell` at (x, y) as it is, without the pairing rules of write: for a copy of another
  // model's cells, which brings both halves of a double-byte character (the duel's screen sync).
  // Returns false and changes nothing outside the buffer.
  bool setCell(int x, int y, const Cell& cell);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  const Cell& cell(int x, int y) const { return cells_[y][x]; }
  Position writePosition() const { return {x_, y_}; }
  std::uint16_t attribute() const { return attribute_; }
  bool cursorVisible() const { return cursorVisible_; }
  std::uint32_t cursorSize() const { return cursorSize_; }
  const char* title() const { return title_; }
  WindowRect window() const { return window_; }

 private:
  Cell blank() const { return {' ', attribute_, CellKind::Single}; }
  void flushPendingLead();
  void putSingle(unsigned char byte);
  void putPair(std::uint16_t pair);
  void putTab();
  // Stores a cell, blanking the other half of any double-byte character it breaks.
  void store(int x, int y, Cell cell);
  void advance(int width);
  void newLine();
  void scrollUp();

  Cell cells_[kMaxRows][kMaxColumns];
  int columns_ = kDefaultColumns;
  int rows_ = kDefaultRows;
  int x_ = 0;
  int y_ = 0;
  std::uint16_t attribute_ = kStartAttribute;
  int pendingLead_ = -1;  // a lead byte waiting for its trail byte, or -1
  bool cursorVisible_ = true;
  std::uint32_t cursorSize_ = kStartCursorSize;
  char title_[kMaxTitleBytes + 1] = {};
  WindowRect window_ = {0, 0, kDefaultColumns - 1, kDefaultRows - 1};
};

}  // namespace termconsole
