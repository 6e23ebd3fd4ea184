// Opening files of the data folder for writing: nothing is written through a link or into a file that has another
// name, and what was there is left as it was. Reading stops at the size it is given.
#include "engine/base/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace eng {
namespace {

namespace fs = std::filesystem;

class RegularFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/regular_file_test_XXXXXX";
    dir_ = ::mkdtemp(pattern);
    std::ofstream(dir_ / "store") << "the store";
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string bytesOf(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
};

TEST_F(RegularFileTest, AWriteFollowsNoLinkAndWritesNoFileWithASecondName) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& dir, const fs::path& file);
    const char* why;
  };
  const Case cases[] = {
      {"a link to the store",
       [](const fs::path& dir, const fs::path& file) { fs::create_symlink(dir / "store", file); }, "a link to "},
      {"a dangling link", [](const fs::path& dir, const fs::path& file) { fs::create_symlink(dir / "made", file); },
       "a link to "},
      {"a second name of the store",
       [](const fs::path& dir, const fs::path& file) { fs::create_hard_link(dir / "store", file); },
       "a file with 2 names (a hard link), not written"},
  };
  for (const char* mode : {"w", "a"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", mode " + mode);
      const fs::path file = dir_ / "probe";
      c.make(dir_, file);
      std::string why;
      FILE* out = fopenRegularFile(file, mode, why);
      EXPECT_EQ(out, nullptr);
      if (out) std::fclose(out);
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
      EXPECT_EQ(bytesOf(dir_ / "store"), "the store");
      EXPECT_FALSE(fs::exists(dir_ / "made"));
      fs::remove(file);
    }
  }
  // The lock file is opened for reading and writing: the same holds.
  fs::create_symlink(dir_ / "made", dir_ / "lock");
  std::string why;
  EXPECT_LT(openRegularFile(dir_ / "lock", O_RDWR | O_CREAT, why), 0);
  EXPECT_EQ(why, "a link to " + (dir_ / "made").string() + ", not followed");
  EXPECT_FALSE(fs::exists(dir_ / "made"));
}

TEST_F(RegularFileTest, AFileOfItsOwnIsWrittenOverAndALinkIsStillReadThrough) {
  std::ofstream(dir_ / "shot.png") << "an older shot, longer than the new one";
  std::string why;
  FILE* out = fopenRegularFile(dir_ / "shot.png", "w", why);
  ASSERT_NE(out, nullptr) << why;
  std::fputs("new", out);
  std::fclose(out);
  EXPECT_EQ(bytesOf(dir_ / "shot.png"), "new");

  fs::create_symlink(dir_ / "store", dir_ / "asset");
  auto bytes = readRegularFile(dir_ / "asset", 100, why);
  ASSERT_TRUE(bytes) << why;
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "the store");
}

TEST_F(RegularFileTest, AFileOfExactlyTheLimitIsReadAndOneByteMoreIsRefused) {
  struct Case {
    size_t size;
    bool read;
  };
  constexpr size_t kLimit = 4096;
  for (const Case c : {Case{0, true}, Case{kLimit - 1, true}, Case{kLimit, true}, Case{kLimit + 1, false}}) {
    SCOPED_TRACE(c.size);
    std::ofstream(dir_ / "file", std::ios::binary | std::ios::trunc) << std::string(c.size, 'x');
    std::string why;
    auto bytes = readRegularFile(dir_ / "file", kLimit, why);
    EXPECT_EQ(bytes.has_value(), c.read);
    if (bytes) EXPECT_EQ(bytes->size(), c.size);
    else EXPECT_EQ(why, "too large (4097 bytes)");
  }
}

}  // namespace
}  // namespace eng
