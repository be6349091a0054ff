/*
 * Turns a GBK title into the bytes that make a terminal show it. titleControls picks the start and
 * end strings, or null ones when it knows no way to set a title; titleSequence then puts the title
 * between them, converted to the locale's encoding. The result is complete or empty, with a length
 * of 0.
 */
#include "title_controls.h"

#include <climits>
#include <cstring>
#include <cwchar>

#include "control_bytes.h"
#include "gbk.h"

namespace termconsole {
namespace {

constexpr char kOscTitleStart[] = "\033]2;";
constexpr char kOscTitleEnd[] = "\a";
constexpr const char* kXtermLikeNames[] = {"xterm", "tmux", "screen", "rxvt"};
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;

bool startsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Appends one character in the locale's encoding, or "?" when the locale has no bytes for it.
template <std::size_t Capacity>
bool appendCharacter(ControlBytes<Capacity>& out, char32_t character) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const std::size_t length = std::wcrtomb(bytes, static_cast<wchar_t>(character), &state);
  // wcrtomb reports a character the locale cannot encode as (size_t)-1, which must not reach
  // append as a length.
  if (length == static_cast<std::size_t>(-1)) return out.append("?");
  return out.append(bytes, length);
}

}  // namespace

bool xtermLike(const char* terminalName, bool xtermFlag) {
  if (xtermFlag) return true;
  if (terminalName == nullptr) return false;
  for (const char* name : kXtermLikeNames) {
    if (startsWith(terminalName, name)) return true;
  }
  return false;
}

TitleControls titleControls(const char* terminalName, bool xtermFlag, const char* statusLineStart,
                            const char* statusLineEnd) {
  // Worked out first because it is returned even when the status line strings are chosen over the
  // OSC ones.
  const bool stacked = xtermLike(terminalName, xtermFlag);
  if (statusLineStart != nullptr && statusLineEnd != nullptr) {
    return {statusLineStart, statusLineEnd, stacked};
  }
  if (stacked) return {kOscTitleStart, kOscTitleEnd, true};
  return {nullptr, nullptr, false};
}

std::size_t titleSequence(char* out, std::size_t capacity, const TitleControls& controls,
                          const char* gbkTitle) {
  if (controls.start == nullptr) return 0;
  ControlBytes<kTitleSequenceCapacity> sequence;
  bool fits = sequence.appendCapability(controls.start);
  const auto* bytes = reinterpret_cast<const unsigned char*>(gbkTitle);
  for (std::size_t i = 0; fits && bytes[i] != '\0'; ++i) {
    const unsigned char byte = bytes[i];
    // Looking one byte ahead stays inside the string: at worst it reads the terminator. The bytes
    // 0xC4 0xE3 become 0xC4E3, one character, and the extra ++i skips the second.
    if (gbk::isLeadByte(byte) && gbk::isTrailByte(bytes[i + 1])) {
      fits = appendCharacter(sequence,
                             gbk::decodePair(static_cast<std::uint16_t>(byte << 8 | bytes[i + 1])));
      ++i;
    } else if (byte >= kFirstPrintable && byte < kDelete) {
      const char ascii = static_cast<char>(byte);
      fits = sequence.append(&ascii, 1);
    } else if (byte > kDelete) {
      // A high byte that forms no pair costs one "?"; the byte after it is then looked at on its
      // own.
      fits = sequence.append("?");
    }
    // Control characters would end or garble the sequence: they are left out.
  }
  fits = fits && sequence.appendCapability(controls.end);
  // A cut sequence would lack its end, and the terminal would take later output for title text.
  if (!fits || sequence.size() > capacity) return 0;
  std::memcpy(out, sequence.data(), sequence.size());
  return sequence.size();
}

}  // namespace termconsole
