// The figures of the runs on one terminal, as the cells of a table: bytes and write calls for the
// opening, per arrow key, per stone and per save; the time to the menu; CPU time; peak memory.
#pragma once

#include <string>
#include <vector>

#include "terminal_runs.h"

namespace quelmora::bench {

struct FigureRow {
  const char* figure;
  std::vector<std::string> cells;  // one a terminal
};

// The rows of the table for runs on a row of terminals: `games[t]` whole games on terminal t,
// `openings[t]` runs of the opening and q alone there.
std::vector<FigureRow> figureRows(const std::vector<std::vector<Run>>& games,
                                  const std::vector<std::vector<Run>>& openings);

// What is wrong with the runs on a terminal, if anything: exit statuses other than 0, games cut
// short, byte counts that differ between runs of the same game.
std::string oddities(const std::vector<Run>& games, const std::vector<Run>& openings);

// A median of `values` with their range, in `unit`: "31.2 ms (29.0 to 35.9)".
std::string medianAndRange(std::vector<double> values, const char* unit);

// Control bytes as escapes (\e, \r, \x0f...), text as it is, cut after `limit` characters.
std::string escaped(const std::string& bytes, std::size_t limit = 600);

}  // namespace quelmora::bench
