// The save record between the game and the wire, and the joiner's own save file: the same bytes as
// quelmora's for the same position, and nothing written for a position play cannot reach.
#include "save_exchange.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "save_file.h"
#include "save_record.h"
#include "scratch_directory.h"

namespace quelmora::duel {
namespace {

using testing::SaveRecord;

// A position well into a game: a grid won, one full, the turn bound elsewhere.
SaveRecord midGame() {
  return SaveRecord().grids("1.. .3. ...").turn(2, true).cursor(0, 2, 1, 1).balanced();
}

network::SaveValues valuesFromText(const SaveRecord& record) {
  std::istringstream text(testing::saveText(record));
  network::SaveValues values;
  for (int& value : values.values) text >> value;
  return values;
}

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SaveExchange, ValuesKeepTheFilesOrderBothWays) {
  const network::SaveValues values = valuesFromText(midGame());
  EXPECT_EQ(valuesOf(recordOf(values)), values);
}

TEST(SaveExchange, ReceivedSaveIsQuelmorasFile) {
  testing::ScratchDirectory directory;
  ASSERT_TRUE(saveReceived(valuesFromText(midGame())));
  EXPECT_EQ(fileText(directory.path() / save_file::kFileName), testing::saveText(midGame()));
}

TEST(SaveExchange, UnreachablePositionIsNeverWritten) {
  testing::ScratchDirectory directory;
  network::SaveValues values = valuesFromText(SaveRecord());
  values.values[save_layout::kBoard] = 2;  // a stone of player 2 before any of player 1
  EXPECT_FALSE(saveReceived(values));
  EXPECT_FALSE(std::filesystem::exists(directory.path() / save_file::kFileName));
}

}  // namespace
}  // namespace quelmora::duel
