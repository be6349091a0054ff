/*
 * Turns the recorded runs on each terminal into text: a column of table cells per terminal, and a
 * note on runs that went astray. Byte and write counts come from the first whole game on a
 * terminal alone, while times and peak memory draw on all its runs. That shortcut rests on
 * repeated games sending the same bytes per key, which oddities checks. Nothing is kept between
 * calls, so their order is free.
 */
#include "terminal_figures.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace quelmora::bench {
namespace {

using testing::KeyTraffic;

// `pattern` must take exactly one double; snprintf cuts a result longer than 63 characters.
std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// The average and the largest of the numbers a key's traffic gives for the keys `counted`
// accepts, as "51.8, 57"; numbers below 0 (not known) are left out.
std::string averageAndLargest(const std::vector<KeyTraffic>& keys,
                              bool (*counted)(const std::string&),
                              const std::function<long(const KeyTraffic&)>& number,
                              const char* averagePattern) {
  long total = 0;
  long largest = 0;
  int count = 0;
  for (const KeyTraffic& key : keys) {
    const long value = number(key);
    if (!counted(key.name) || value < 0) continue;
    total += value;
    largest = std::max(largest, value);
    ++count;
  }
  // Guards the division below: with no counted key the cell shows a dash. Otherwise 50, 57 and 48
  // give 155 / 3, so "51.7, 57" with "%.1f".
  if (count == 0) return "-";
  return format(averagePattern, static_cast<double>(total) / count) + ", " +
         std::to_string(largest);
}

// Never negative, so only write counts can be left out as unknown.
long bytesOf(const KeyTraffic& key) {
  return static_cast<long>(key.shown.size());
}

long writesOf(const KeyTraffic& key) {
  return key.writes;
}

bool isSave(const std::string& name) {
  return name == "s";
}

std::vector<double> each(const std::vector<Run>& runs, double (*figure)(const Run&)) {
  std::vector<double> values;
  for (const Run& run : runs) values.push_back(figure(run));
  return values;
}

// The maximum over the runs, not a median; a run whose peak could not be read holds 0 and cannot
// lower it.
std::string peakKib(const std::vector<Run>& runs) {
  long peak = 0;
  for (const Run& run : runs) peak = std::max(peak, run.peakKib);
  return std::to_string(peak);
}

std::vector<long> keyBytes(const Run& run) {
  std::vector<long> bytes;
  for (const KeyTraffic& key : run.traffic.keys) bytes.push_back(bytesOf(key));
  return bytes;
}

}  // namespace

// Sorts its own copy, so the caller's values keep their order. An even count averages the middle
// two: 29.0, 31.2, 33.0, 35.9 give "32.1 ms (29.0 to 35.9)".
std::string medianAndRange(std::vector<double> values, const char* unit) {
  if (values.empty()) return "-";
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  const double median =
      values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
  return format("%.1f ", median) + unit + format(" (%.1f", values.front()) +
         format(" to %.1f)", values.back());
}

// Needs `openings` as long as `games`, and at least one run in every `games[t]`, whose front is
// read unchecked.
std::vector<FigureRow> figureRows(const std::vector<std::vector<Run>>& games,
                                  const std::vector<std::vector<Run>>& openings) {
  std::vector<FigureRow> rows = {
      {"opening: menu + first board", {}},
      {"arrow key: average, largest", {}},
      {"stone: average, largest", {}},
      {"save key: average, largest", {}},
      {"whole game: all bytes", {}},
      {"write calls: opening (menu + first board)", {}},
      {"write calls: arrow key; stone; save key, the file's among them (average, largest)", {}},
      {"start to menu on screen: median (range)", {}},
      {"CPU time, whole game: median (range)", {}},
      {"CPU time, opening and `q` alone: median (range)", {}},
      {"peak memory (VmHWM): whole game; opening and `q` alone", {}},
  };
  for (std::size_t t = 0; t < games.size(); ++t) {
    const testing::GameTraffic& game = games[t].front().traffic;
    const auto& keys = game.keys;
    const long menu = static_cast<long>(game.menu.size());
    const long board = keys.empty() ? 0 : bytesOf(keys.front());
    long whole = menu;
    for (const KeyTraffic& key : keys) whole += bytesOf(key);
    const long boardWrites = keys.empty() ? -1 : keys.front().writes;
    std::size_t cell = 0;
    // Fills the rows from top to bottom, one cell per call, so the calls below must match the
    // order and number of the labels above. `cell` starts at 0 again for each terminal.
    const auto add = [&](std::string text) { rows[cell++].cells.push_back(std::move(text)); };
    add(std::to_string(menu) + " + " + std::to_string(board) + " = " +
        std::to_string(menu + board) + " bytes");
    add(averageAndLargest(keys, testing::isArrow, bytesOf, "%.1f") + " bytes");
    add(averageAndLargest(keys, testing::isStone, bytesOf, "%.1f") + " bytes");
    add(averageAndLargest(keys, isSave, bytesOf, "%.1f") + " bytes");
    add(std::to_string(whole) + " bytes, " +
        std::to_string(keys.empty() ? 0 : bytesOf(keys.back())) + " after the last key");
    add(std::to_string(game.menuWrites) + " + " + std::to_string(boardWrites) + " = " +
        std::to_string(game.menuWrites + boardWrites));
    add(averageAndLargest(keys, testing::isArrow, writesOf, "%.2f") + "; " +
        averageAndLargest(keys, testing::isStone, writesOf, "%.2f") + "; " +
        averageAndLargest(keys, isSave, writesOf, "%.2f"));
    add(medianAndRange(each(games[t], [](const Run& run) { return run.menuMilliseconds; }), "ms"));
    add(medianAndRange(each(games[t], [](const Run& run) { return run.cpuMilliseconds; }), "ms"));
    add(medianAndRange(each(openings[t], [](const Run& run) { return run.cpuMilliseconds; }),
                       "ms"));
    add(peakKib(games[t]) + "; " + peakKib(openings[t]) + " KiB");
  }
  return rows;
}

// Each finding begins with a space and ends with a semicolon, ready to follow a label and colon;
// an empty result means nothing was found.
std::string oddities(const std::vector<Run>& games, const std::vector<Run>& openings) {
  std::string found;
  for (const std::vector<Run>* runs : {&games, &openings}) {
    for (const Run& run : *runs) {
      if (!run.traffic.failure.empty()) found += " " + run.traffic.failure + ";";
      if (run.status != 0) found += " exit status " + std::to_string(run.status) + ";";
    }
  }
  for (const Run& run : games) {
    // Compares key by key, so equal totals spread differently still count, as does a game with
    // fewer keys. One mention is enough, hence the break.
    if (keyBytes(run) != keyBytes(games.front())) {
      found += " byte counts differ between runs;";
      break;
    }
  }
  return found;
}

std::string escaped(const std::string& bytes, std::size_t limit) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Unsigned, since a negative char would pass the `< 0x20` test below and turn UTF-8 text into
    // hex escapes.
    const auto byte = static_cast<unsigned char>(bytes[i]);
    // Cut between characters, never inside one.
    if (i >= limit && (byte & 0xC0) != 0x80) return text + " ...";
    switch (byte) {
      case 0x1B:
        text += "\\e";
        break;
      case '\r':
        text += "\\r";
        break;
      case '\n':
        text += "\\n";
        break;
      case '\b':
        text += "\\b";
        break;
      case '\t':
        text += "\\t";
        break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02x", byte);
          text += hex;
        } else {
          text += static_cast<char>(byte);
        }
    }
  }
  return text;
}

}  // namespace quelmora::bench
