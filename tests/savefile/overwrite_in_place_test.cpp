// Overwriting a file in place with contents of several pages, where a full disk or a file size
// limit would stop a plain write part-way, after the first old bytes were gone: the room and the
// limit are checked first, so the old file keeps its bytes and its length; where there is room
// the new contents replace the old whole, longer or shorter.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "disk_faults.h"
#include "durable_file.h"
#include "file_call_faults.h"
#include "forked_child.h"
#include "scratch_directory.h"

namespace quelmora::testing {
namespace {

constexpr char kFile[] = "file";
const long kPage = ::sysconf(_SC_PAGESIZE);

enum class Reservation { kFileSystem, kZeros };  // zeros: where posix_fallocate cannot reserve

struct OverwriteCase {
  const char* name;
  long diskPages;      // the tmpfs over the working directory, filled up by a second file
  bool fileSizeLimit;  // RLIMIT_FSIZE of a page and a half
  Reservation reservation;
  long oldPages;  // the file's length in pages; 0: 100 bytes
  long newPages;
  bool overwrites;
};

void PrintTo(const OverwriteCase& c, std::ostream* out) {
  *out << c.name;
}

std::string bytes(long pages, char c) {
  return std::string(pages == 0 ? 100 : pages * kPage, c);
}

constexpr Reservation kFileSystem = Reservation::kFileSystem;
constexpr Reservation kZeros = Reservation::kZeros;

// clang-format off
const OverwriteCase kOverwriteCases[] = {
    // name                disk pages  size limit  reservation  old pages  new pages  overwrites
    {"Longer",             8,          false,      kFileSystem, 0,         3,         true},
    {"Shorter",            8,          false,      kFileSystem, 3,         0,         true},
    {"LongerByZeros",      8,          false,      kZeros,      0,         3,         true},
    {"FullDisk",           3,          false,      kFileSystem, 0,         3,         false},
    {"FullDiskByZeros",    3,          false,      kZeros,      0,         3,         false},
    {"FileSizeLimit",      8,          true,       kFileSystem, 0,         3,         false},
};
// clang-format on

std::string readWhole(const char* name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class OverwriteInPlaceTest : public ::testing::TestWithParam<OverwriteCase> {};

TEST_P(OverwriteInPlaceTest, OverwritesWholeOrLeavesTheOldFileAsItWas) {
  const OverwriteCase& c = GetParam();
  const std::string oldBytes = bytes(c.oldPages, 'o');
  const std::string newBytes = bytes(c.newPages, 'n');
  ScratchDirectory directory;
  ChildReport report = runInChild([&] {
    const std::string whyNot = mountTmpfs(c.diskPages * kPage);
    if (!whyNot.empty()) return ChildReport{{"unavailable", whyNot}};
    if (!(std::ofstream(kFile, std::ios::binary) << oldBytes)) throw std::runtime_error("write");
    fillDisk("filler");
    if (c.reservation == Reservation::kZeros) refuseRoomReservation();
    if (c.fileSizeLimit) {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlim_t pageAndAHalf = static_cast<rlim_t>(kPage + kPage / 2);
      const rlimit limit = {pageAndAHalf, pageAndAHalf};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit");
    }
    // The filler goes once the limit is in force: room for the new bytes, or not.
    if (c.overwrites && ::unlink("filler") != 0) throw std::runtime_error("unlink");
    const bool overwritten = durable::overwriteInPlace(kFile, newBytes.data(), newBytes.size());
    return ChildReport{{"overwritten", overwritten ? "yes" : "no"}, {"bytes", readWhole(kFile)}};
  });
  ASSERT_EQ(report.count("error"), 0u) << report["error"];
  if (report.count("unavailable") != 0) GTEST_SKIP() << report["unavailable"];

  EXPECT_EQ(report["overwritten"], c.overwrites ? "yes" : "no");
  const std::string& expected = c.overwrites ? newBytes : oldBytes;
  EXPECT_EQ(report["bytes"].size(), expected.size());
  EXPECT_TRUE(report["bytes"] == expected) << "the file holds other bytes than expected";
}

INSTANTIATE_TEST_SUITE_P(Contents, OverwriteInPlaceTest, ::testing::ValuesIn(kOverwriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelmora::testing
