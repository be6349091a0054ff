// Measures the computer's levels against the reference players and prints, for each pairing, the
// wins, draws and losses, the score and the time per move, then the table the levels are held to.
// Figures only: it fails on nothing but a bad command line.
//
// usage: engine_strength [--quick] [--games N] [--seed N] [--pair SUBJECT OPPONENT]...
//                        [--times FILE] [--speed [SETTINGS]]
//   Players: random, win-block, uct-N (plain UCT, N playouts a move, exploration constant 1.0;
//   uct-N:c=1.41 for another), and the levels easy, normal, hard, expert, whose settings a suffix
//   changes, for tuning: expert:work=2000000,iterations=50000,exploration=0.4,expand=2,fpu=1.1,
//   random-moves=0.1.
//   --quick plays 2 games a pairing. --times appends the first player's CPU milliseconds for
//   each move to FILE, one a line, so that matches played in parts can be summed up. --speed
//   measures the search's iterations per second of processor time against plain UCT's from the
//   same positions, the same number for both: 40,000, or a level's (--speed hard:iterations=5000),
//   and plays no match.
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
#include "search_speed.h"

namespace {

using quelmora::bench::MatchResult;
using quelmora::bench::Player;
using quelmora::engine::Level;

struct Options {
  int games = 40;
  std::uint64_t seed = 1;
  std::vector<std::pair<std::string, std::string>> pairs;
  std::string speedOf;    // the level whose speed to measure, when not empty
  std::string timesFile;  // where the subject's time for each move goes, when not empty
};

// The pairings of the levels' table, the upper levels also against the budget below their own,
// two that place the reference players and one that compares UCT's constants.
const std::pair<const char*, const char*> kTablePairs[] = {
    {"easy", "random"},        {"easy", "uct-1000"},
    {"normal", "uct-1000"},    {"hard", "uct-10000"},
    {"hard", "uct-100000"},    {"expert", "uct-100000"},
    {"expert", "uct-1000000"}, {"win-block", "random"},
    {"uct-1000", "win-block"}, {"uct-100000", "uct-100000:c=1.41"},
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
    } else if (key == "work" && value >= 0) {
      settings.work = static_cast<std::int64_t>(value);
    } else if (key == "expand" && value >= 0) {
      settings.expansionVisits = static_cast<int>(value);
    } else if (key == "fpu" && value >= 0) {
      settings.firstPlayUrgency = value;
    } else if (key == "random-moves" && value >= 0 && value <= 1) {
      settings.randomMoveChance = value;
    } else {
      return false;
    }
    start = end + 1;
  }
  return true;
}

// A level's settings with the changes after its colon, if any.
std::optional<quelmora::engine::SearchSettings> levelSettings(const std::string& name) {
  const std::size_t colon = name.find(':');
  const std::optional<Level> level = quelmora::engine::levelNamed(name.substr(0, colon));
  if (!level) return std::nullopt;
  quelmora::engine::SearchSettings settings = quelmora::engine::settingsFor(*level);
  if (colon != std::string::npos && !changeSettings(name.substr(colon + 1), settings)) {
    return std::nullopt;
  }
  return settings;
}

std::unique_ptr<Player> makePlayer(const std::string& name) {
  if (name == "random") return quelmora::bench::randomPlayer();
  if (name == "win-block") return quelmora::bench::winBlockPlayer();
  if (name.rfind("uct-", 0) == 0) {
    char* end = nullptr;
    const long playouts = std::strtol(name.c_str() + 4, &end, 10);
    double exploration = 1.0;
    if (std::string(end).rfind(":c=", 0) == 0) {
      exploration = std::atof(end + 3);
    } else if (*end != '\0') {
      return nullptr;
    }
    if (playouts <= 0 || exploration <= 0) return nullptr;
    return quelmora::bench::plainUctPlayer(name, static_cast<int>(playouts), exploration);
  }
  const std::optional<quelmora::engine::SearchSettings> settings = levelSettings(name);
  if (!settings) return nullptr;
  return quelmora::bench::enginePlayer(name, *settings);
}

[[noreturn]] void usage() {
  std::fputs(
      "usage: engine_strength [--quick] [--games N] [--seed N] [--pair SUBJECT OPPONENT]...\n"
      "                       [--times FILE] [--speed [LEVEL]]\n",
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
    } else if (arg == "--times") {
      options.timesFile = value();
    } else if (arg == "--speed") {
      options.speedOf =
          i + 1 < argc && argv[i + 1][0] != '-' ? argv[++i] : "expert:iterations=40000";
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
  const quelmora::bench::MoveTimes& t = r.subjectTimes;
  std::printf(
      "%-10s vs %-17s %3d games  W %3d D %3d L %3d  score %.3f ± %.3f  cpu ms/move %6.2f / "
      "%6.2f / %6.2f (mean / p99 / max)  wall %6.2f / %6.2f  it/cpu-s %6.0fk vs %6.0fk\n",
      r.subject.c_str(), r.opponent.c_str(), r.games(), r.wins, r.draws, r.losses, r.score(),
      r.scoreMargin(), t.cpuMean(), t.cpuQuantile(0.99), t.cpuMax(), t.wallMean(), t.wallMax,
      t.iterationsPerCpuSecond() / 1e3, r.opponentTimes.iterationsPerCpuSecond() / 1e3);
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
    {"hard", "≥ 0.5 vs uct-100000", "≤ 50 / 100 ms", 50, 100},
    {"expert", "≥ 0.5 vs uct-1000000", "≤ 100 / 250 ms", 100, 250},
};

// The uct-N opponent whose score decides whether a level above the easiest meets its table.
const char* targetOpponent(const std::string& level) {
  if (level == "normal") return "uct-1000";
  if (level == "hard") return "uct-100000";
  return "uct-1000000";
}

bool meetsStrength(const std::string& level, const std::vector<MatchResult>& results) {
  bool meets = true;
  bool measured = false;
  for (const MatchResult& r : results) {
    if (r.subject != level) continue;
    if (level == "easy" && r.opponent == "random")
      meets = meets && r.score() >= 0.8;
    else if (level == "easy" && r.opponent == "uct-1000")
      meets = meets && r.score() <= 0.5;
    else if (level != "easy" && r.opponent == targetOpponent(level))
      meets = meets && r.score() >= 0.5;
    else
      continue;
    measured = true;
  }
  return measured && meets;
}

void printTable(const std::vector<MatchResult>& results) {
  std::printf("\n| level | strength | time per move, cpu mean / p99 / max | target | met |\n");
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
    const bool fast = times.cpuMean() <= row.meanLimit && times.cpuMax() <= row.maxLimit;
    std::printf("| %s | %s | %.1f / %.1f / %.1f ms | %s; %s | %s |\n", row.level, scores.c_str(),
                times.cpuMean(), times.cpuQuantile(0.99), times.cpuMax(), row.target,
                row.timeTarget, meetsStrength(row.level, results) && fast ? "yes" : "no");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  if (!options.speedOf.empty()) {
    const std::optional<quelmora::engine::SearchSettings> settings = levelSettings(options.speedOf);
    if (!settings) usage();
    std::printf("== search speed of %s, %d iterations a position, load %s\n",
                options.speedOf.c_str(), settings->iterations, loadAverage().c_str());
    quelmora::bench::printSpeed(*settings);
    return 0;
  }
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
    std::FILE* times =
        options.timesFile.empty() ? nullptr : std::fopen(options.timesFile.c_str(), "a");
    results.push_back(
        quelmora::bench::playMatch(*subject, *opponent, options.games, options.seed, times));
    if (times != nullptr) std::fclose(times);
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
