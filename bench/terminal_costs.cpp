// Plays the long game of long_game.keys on the game binary in a pseudo-terminal, on three
// terminals, and prints what it costs as a Markdown table: the bytes the game sends and its write
// calls for the opening, per arrow key, per stone and per save; the time until the menu is on the
// screen; the CPU time and peak memory of a whole game, and of the opening and q alone. Figures
// only: nothing here fails on a figure.
//
// usage: terminal_costs [--runs N] [--show-bytes] [BINARY]
//   BINARY defaults to the game built beside this program; --runs N games per timing (5);
//   --show-bytes also prints, escaped, the menu, the first board, the largest arrow key and the
//   largest stone as the first game sent them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "terminal_figures.h"
#include "terminal_runs.h"

namespace quelmora::bench {
namespace {

using testing::CursorAnswers;

// xterm-256color and screen send different bytes for the same frames; a terminal that draws the
// board's glyphs ("─", "│", "○", "×"...) two columns wide, as many CJK terminals do, makes the
// game draw them without padding.
constexpr TerminalSetup kTerminals[] = {
    {"xterm-256color", "xterm-256color", CursorAnswers::Narrow},
    {"screen", "screen", CursorAnswers::Narrow},
    {"xterm-256color, ambiguous wide", "xterm-256color", CursorAnswers::AmbiguousWide},
};

struct Options {
  std::string binary = QUELMORA_BINARY;
  int runs = 5;
  bool showBytes = false;
};

bool readOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      options.runs = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--show-bytes") == 0) {
      options.showBytes = true;
    } else if (argv[i][0] != '-') {
      options.binary = argv[i];
    } else {
      return false;
    }
  }
  return options.runs > 0;
}

void printTable(const std::vector<FigureRow>& rows) {
  std::printf("| figure |");
  for (const TerminalSetup& terminal : kTerminals) std::printf(" %s |", terminal.label);
  std::printf("\n|---|");
  for (std::size_t i = 0; i < std::size(kTerminals); ++i) std::printf("---|");
  std::printf("\n");
  for (const FigureRow& row : rows) {
    std::printf("| %s |", row.figure);
    for (const std::string& cell : row.cells) std::printf(" %s |", cell.c_str());
    std::printf("\n");
  }
}

// The largest answer to the keys `counted` accepts.
const testing::KeyTraffic& largest(const std::vector<testing::KeyTraffic>& keys,
                                   bool (*counted)(const std::string&)) {
  const testing::KeyTraffic* found = &keys.front();
  for (const testing::KeyTraffic& key : keys) {
    if (counted(key.name) && (!counted(found->name) || key.shown.size() > found->shown.size())) {
      found = &key;
    }
  }
  return *found;
}

void printBytes(const TerminalSetup& terminal, const testing::GameTraffic& game) {
  const testing::KeyTraffic& arrow = largest(game.keys, testing::isArrow);
  const testing::KeyTraffic& stone = largest(game.keys, testing::isStone);
  const std::pair<std::string, const std::string*> samples[] = {
      {"menu", &game.menu},
      {"first board", &game.keys.front().shown},
      {"largest arrow key (" + arrow.name + ")", &arrow.shown},
      {"largest stone", &stone.shown},
  };
  std::printf("\n%s:\n", terminal.label);
  for (const auto& [label, bytes] : samples) {
    std::printf("- %s, %zu bytes: %s\n", label.c_str(), bytes->size(), escaped(*bytes).c_str());
  }
}

}  // namespace
}  // namespace quelmora::bench

int main(int argc, char** argv) {
  using namespace quelmora::bench;
  Options options;
  if (!readOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: %s [--runs N] [--show-bytes] [BINARY]\n", argv[0]);
    return 2;
  }
  const std::vector<std::string> keys = quelmora::testing::longGameKeys();
  if (keys.empty()) {
    std::fprintf(stderr, "%s: long_game.keys cannot be read\n", argv[0]);
    return 1;
  }
  const std::vector<std::string> opening = {keys.front(), "q"};

  std::vector<std::vector<Run>> games;
  std::vector<std::vector<Run>> openings;
  std::vector<double> baseline;
  try {
    for (const TerminalSetup& terminal : kTerminals) {
      games.emplace_back();
      openings.emplace_back();
      for (int i = 0; i < options.runs; ++i) {
        games.back().push_back(runOnTerminal(options.binary, terminal, keys));
      }
      for (int i = 0; i < options.runs; ++i) {
        openings.back().push_back(runOnTerminal(options.binary, terminal, opening));
      }
    }
    for (int i = 0; i < options.runs; ++i) {
      baseline.push_back(runOnTerminal("/bin/true", kTerminals[0], {}).cpuMilliseconds);
    }
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
    return 1;
  }

  std::printf(
      "%s on an 80x30 pseudo-terminal: the long game, %ld stones, %ld arrow keys, %ld saves;"
      " %d runs a timing\n\n",
      options.binary.c_str(),
      static_cast<long>(std::count_if(keys.begin(), keys.end(), quelmora::testing::isStone)),
      static_cast<long>(std::count_if(keys.begin(), keys.end(), quelmora::testing::isArrow)),
      static_cast<long>(std::count(keys.begin(), keys.end(), "s")), options.runs);
  printTable(figureRows(games, openings));
  std::printf("\nFor scale, /bin/true started the same way: %s of CPU time.\n",
              medianAndRange(baseline, "ms").c_str());
  for (std::size_t t = 0; t < std::size(kTerminals); ++t) {
    const std::string odd = oddities(games[t], openings[t]);
    if (!odd.empty()) std::printf("%s:%s\n", kTerminals[t].label, odd.c_str());
  }
  if (options.showBytes) {
    for (std::size_t t = 0; t < std::size(kTerminals); ++t) {
      if (!games[t].front().traffic.keys.empty()) {
        printBytes(kTerminals[t], games[t].front().traffic);
      }
    }
  }
  return 0;
}
