// Compiles only with C++17 and its standard library: the language level the game is written in.
#include <filesystem>
#include <optional>
#include <string_view>

int main() {
  constexpr std::string_view name = "gameData.txt";
  std::optional<std::filesystem::path> path{std::filesystem::path(name)};
  if constexpr (name.size() > 0) return path->empty() ? 1 : 0;
  return 0;
}
