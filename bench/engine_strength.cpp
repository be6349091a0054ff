// Measures the computer's levels against the reference players and prints, for each pairing, the
// wins, draws and losses, the score and the time per move, then the table the levels are held to.
// Figures only: it fails on nothing but a bad command line.
//
// usage: engine_strength [--quick] [--games N] [--seed N] [--pair SUBJECT OPPONENT]...
//   Players: random, win-block, uct-N (plain UCT, N playouts a move), and the levels easy, normal,
//   hard, expert, whose settings a suffix changes, for tuning: expert:iterations=20000,
//   exploration=0.4, random-moves=0.1 (comma-separated).
//   --quick plays 2 games a pairing.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine_player.h"
#include "level.h"
#include "match.h"
#include "reference_players.h"

namespace {

using quelmora::bench::MatchResult;
using quelmora::bench::Player;
using quelmora::engine::Level;

struct Options {
  int games = 40;
  std::uint64_t seed = 1;
  std::vector<std::pair<std::string, std::string>> pairs;
};

// The pairings of the levels' table, and two that place the reference players.
const std::pair<const char*, const char*> kTablePairs[] = {
    {"easy", "random"},        {"easy", "uct-1000"},     {"normal", "uct-1000"},
    {"hard", "uct-10000"},     {"expert", "uct-100000"}, {"win-block", "random"},
    {"uct-1000", "win-block"},
};

// Applies "key=value,key=value" to `settings`; false when a key or value is unknown.
bool changeSettings(const std::string& changes, quelmora::engine::SearchSettings& settings) {
  std::size_t start = 0;
  while (start < changes.size()) {
    const std::size_t end = std::min(changes.find(',', start), changes.size());
    const std::string change = changes.substr(start, end - start);
    const std::size_t equals = change.find('=');
    if (equals == std::string::npos) return false;
    const std::string key = change.substr(0, equals);
    const double value = std::atof(change.c_str() + equals + 1);
    if (key == "iterations" && value >= 1) {
      settings.iterations = static_cast<int>(value);
    } else if (key == "exploration" && value > 0) {
      settings.exploration = value;
    } else if (key == "random-moves" && value >= 0 && value <= 1) {
      settings.randomMoveChance = value;
    } else {
      return false;
    }
    start = end + 1;
  }
  return true;
}

std::unique_ptr<Player> makePlayer(const std::string& name) {
  if (name == "random") return quelmora::bench::randomPlayer();
  if (name == "win-block") return quelmora::bench::winBlockPlayer();
  if (name.rfind("uct-", 0) == 0) {
    const int playouts = std::atoi(name.c_str() + 4);
    if (playouts > 0) return quelmora::bench::plainUctPlayer(playouts);
    return nullptr;
  }
  const std::size_t colon = name.find(':');
  const std::optional<Level> level = quelmora::engine::levelNamed(name.substr(0, colon));
  if (!level) return nullptr;
  quelmora::engine::SearchSettings settings = quelmora::engine::settingsFor(*level);
  if (colon != std::string::npos && !changeSettings(name.substr(colon + 1), settings)) {
    return nullptr;
  }
  return quelmora::bench::enginePlayer(name, settings);
}

[[noreturn]] void usage() {
  std::fputs(
      "usage: engine_strength [--quick] [--games N] [--seed N] [--pair SUBJECT OPPONENT]...\n",
      stderr);
  std::exit(2);
}

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) usage();
      return argv[++i];
    };
    if (arg == "--quick") {
      options.games = 2;
    } else if (arg == "--games") {
      options.games = std::atoi(value().c_str());
    } else if (arg == "--seed") {
      options.seed = std::strtoull(value().c_str(), nullptr, 10);
    } else if (arg == "--pair") {
      std::string subject = value();
      options.pairs.emplace_back(subject, value());
    } else {
      usage();
    }
  }
  if (options.games < 1) usage();
  return options;
}

std::string loadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return in ? one + " " + five + " " + fifteen : "unknown";
}

void printResult(const MatchResult& r) {
  std::printf(
      "%-10s vs %-11s %3d games  W %3d D %3d L %3d  score %.3f  ms/move cpu %7.2f / %7.2f  "
      "wall %7.2f / %7.2f\n",
      r.subject.c_str(), r.opponent.c_str(), r.games(), r.wins, r.draws, r.losses, r.score(),
      r.subjectTimes.cpuMean(), r.subjectTimes.cpuMax, r.subjectTimes.wallMean(),
      r.subjectTimes.wallMax);
  std::fflush(stdout);
}

struct TableRow {
  const char* level;
  const char* target;
  const char* timeTarget;
  double meanLimit;
  double maxLimit;
};

const TableRow kTable[] = {
    {"easy", "≥ 0.8 vs random, ≤ 0.5 vs uct-1000", "< 5 ms", 5, 5},
    {"normal", "≥ 0.5 vs uct-1000", "≤ 20 / 50 ms", 20, 50},
    {"hard", "≥ 0.5 vs uct-10000", "≤ 50 / 100 ms", 50, 100},
    {"expert", "≥ 0.5 vs uct-100000", "≤ 250 / 500 ms", 250, 500},
};

bool meetsStrength(const std::string& level, const std::vector<MatchResult>& results) {
  bool meets = true;
  bool measured = false;
  for (const MatchResult& r : results) {
    if (r.subject != level) continue;
    if (level == "easy" && r.opponent == "random")
      meets = meets && r.score() >= 0.8;
    else if (level == "easy" && r.opponent == "uct-1000")
      meets = meets && r.score() <= 0.5;
    else if (level != "easy" && r.opponent.rfind("uct-", 0) == 0)
      meets = meets && r.score() >= 0.5;
    else
      continue;
    measured = true;
  }
  return measured && meets;
}

void printTable(const std::vector<MatchResult>& results) {
  std::printf("\n| level | strength | time per move, cpu mean / max | target | met |\n");
  std::printf("|---|---|---|---|---|\n");
  for (const TableRow& row : kTable) {
    std::string scores;
    quelmora::bench::MoveTimes times;
    for (const MatchResult& r : results) {
      if (r.subject != row.level) continue;
      char text[64];
      std::snprintf(text, sizeof text, "%s%.2f vs %s", scores.empty() ? "" : ", ", r.score(),
                    r.opponent.c_str());
      scores += text;
      times.add(r.subjectTimes);
    }
    if (scores.empty()) continue;
    const bool fast = times.cpuMean() <= row.meanLimit && times.cpuMax <= row.maxLimit;
    std::printf("| %s | %s | %.1f / %.1f ms | %s; %s | %s |\n", row.level, scores.c_str(),
                times.cpuMean(), times.cpuMax, row.target, row.timeTarget,
                meetsStrength(row.level, results) && fast ? "yes" : "no");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  std::vector<std::pair<std::string, std::string>> pairs = options.pairs;
  if (pairs.empty()) {
    for (const auto& [subject, opponent] : kTablePairs) pairs.emplace_back(subject, opponent);
  }
  std::printf("== engine strength: %d games a pairing, seats alternated, seed %llu; load %s\n",
              options.games, static_cast<unsigned long long>(options.seed), loadAverage().c_str());
  std::vector<MatchResult> results;
  for (const auto& [subjectName, opponentName] : pairs) {
    std::unique_ptr<Player> subject = makePlayer(subjectName);
    std::unique_ptr<Player> opponent = makePlayer(opponentName);
    if (!subject || !opponent) usage();
    results.push_back(quelmora::bench::playMatch(*subject, *opponent, options.games, options.seed));
    printResult(results.back());
  }
  printTable(results);
  if (options.games < 40) {
    std::printf(
        "(%d games a pairing show that the run works; whether a level meets its target "
        "takes 40)\n",
        options.games);
  }
  std::printf("load at the end: %s\n", loadAverage().c_str());
  return 0;
}
