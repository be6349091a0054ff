// Copying between the console's model and the network's screen, cell by cell.
#include "wire_conversion.h"

#include "key_codes.h"

namespace quelmora::duel {
namespace {

using termconsole::ScreenModel;

static_assert(network::Screen::kMaxColumns == ScreenModel::kMaxColumns &&
                  network::Screen::kMaxRows == ScreenModel::kMaxRows &&
                  network::Screen::kMaxTitleBytes == ScreenModel::kMaxTitleBytes,
              "a screen the network carries that the console could not hold, or the reverse");
// Both directions turn a cell's kind into the other enum with a plain static_cast, which keeps
// only the number. A kind added to one enum needs its twin in the other and a line here.
static_assert(static_cast<int>(network::CellKind::Single) ==
                      static_cast<int>(termconsole::CellKind::Single) &&
                  static_cast<int>(network::CellKind::Lead) ==
                      static_cast<int>(termconsole::CellKind::Lead) &&
                  static_cast<int>(network::CellKind::Trail) ==
                      static_cast<int>(termconsole::CellKind::Trail),
              "cell kinds numbered apart");
static_assert(network::key_shape::kExtendedPrefix == termconsole::keycode::kExtendedPrefix &&
                  network::key_shape::kFunctionPrefix == termconsole::keycode::kFunctionPrefix &&
                  network::key_shape::kLargestSingleCode ==
                      termconsole::keycode::kNonAsciiCharacter,
              "a key the network refuses that the console reads, or the reverse");
static_assert(network::KeyPress::kMaxCodes == termconsole::KeyCodes::kMax);

// The largest value a 16-bit code holds. Without this limit the cast in keyForWire would wrap:
// 65601 would arrive as 65, another key.
constexpr int kLargestWireCode = 0xFFFF;

}  // namespace

void screenForWire(const ScreenModel& model, network::Screen& screen) {
  // Sized first, so that each setCell below falls within the screen.
  screen.resize(model.columns(), model.rows());
  for (int y = 0; y < model.rows(); ++y) {
    for (int x = 0; x < model.columns(); ++x) {
      const termconsole::Cell& cell = model.cell(x, y);
      screen.setCell(x, y, {cell.code, cell.attribute, static_cast<network::CellKind>(cell.kind)});
    }
  }
  screen.setWritePosition(model.writePosition().x, model.writePosition().y);
  screen.setAttribute(model.attribute());
  screen.setCursor(model.cursorVisible(), model.cursorSize());
  screen.setTitle(model.title());
}

void modelFromWire(const network::Screen& screen, ScreenModel& model) {
  // The buffer is resized only when the size differs; the loops then overwrite every cell, so
  // nothing of the picture shown before remains.
  if (model.columns() != screen.columns() || model.rows() != screen.rows()) {
    model.setBufferSize(screen.columns(), screen.rows());
  }
  for (int y = 0; y < screen.rows(); ++y) {
    for (int x = 0; x < screen.columns(); ++x) {
      const network::ScreenCell& cell = screen.cell(x, y);
      model.setCell(x, y,
                    {cell.code, cell.attribute, static_cast<termconsole::CellKind>(cell.kind)});
    }
  }
  model.setWritePosition(screen.writeColumn(), screen.writeRow());
  model.setAttribute(screen.attribute());
  model.setCursor(screen.cursorVisible(), screen.cursorSize());
  model.setTitle(screen.title());
}

network::KeyPress keyForWire(const termconsole::KeyCodes& key) {
  network::KeyPress press;
  // A count outside 1 to kMax returns the default press, before the loop could index past the
  // codes.
  if (key.count < 1 || key.count > termconsole::KeyCodes::kMax) return press;
  for (int i = 0; i < key.count; ++i) {
    // Returns a fresh press, not the half-filled one: with codes 65 and 70000 the first is already
    // copied when the second is refused, and the whole key is dropped.
    if (key.codes[i] < 0 || key.codes[i] > kLargestWireCode) return {};
    press.codes[i] = static_cast<std::uint16_t>(key.codes[i]);
  }
  press.count = static_cast<std::uint8_t>(key.count);
  return press;
}

termconsole::KeyCodes keyFromWire(const network::KeyPress& key) {
  // Both codes are copied whatever the count, which alone says how many of them belong to the key.
  return {{key.codes[0], key.codes[1]}, key.count};
}

}  // namespace quelmora::duel
