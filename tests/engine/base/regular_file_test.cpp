// Opening files of the data folder for writing: nothing is written through a link or into a file that has another
// name, and what was there is left as it was. Reading stops at the size it is given, and a call that fails names
// its own reason.
#include "engine/base/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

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

// One system call as a failing disk answers it: in a process with this filter, the calls numbered `call` (whose
// argument `arg` is `value`, when `arg` is 0 or more) fail with EIO. False when the system takes no filter (as
// under an emulator).
bool failCalls(long call, int arg, unsigned value) {
#if defined(__x86_64__)
  constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
  constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
  return false;
#endif
  std::vector<sock_filter> rules = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(call), 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  if (arg >= 0) {
    // The argument's low word (both machines are little-endian).
    const unsigned at = offsetof(seccomp_data, args) + 8 * static_cast<unsigned>(arg);
    rules.insert(rules.end(), {BPF_STMT(BPF_LD | BPF_W | BPF_ABS, at), BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, value, 1, 0),
                               BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW)});
  }
  rules.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EIO));
  sock_fprog program{static_cast<unsigned short>(rules.size()), rules.data()};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// A read of a good file whose open, status, flags or read fails with an I/O error says so, whichever call it was:
// never "Invalid argument" (flags set from a failed read of them) nor "not a regular file", and never an empty
// file read as if it were all there.
TEST_F(RegularFileTest, ACallThatFailsWithAnIoErrorNamesItAsTheReason) {
  struct Case {
    const char* name;
    long call;
    int arg;
    unsigned value;
  };
  const Case cases[] = {
      {"the open", SYS_openat, -1, 0},
      {"the status of what was opened", SYS_newfstatat, 3, AT_EMPTY_PATH},
      {"the flags", SYS_fcntl, 1, F_GETFL},
      {"the setting of the flags", SYS_fcntl, 1, F_SETFL},
      {"the read", SYS_read, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChildEnd child = runInChild({}, [&](std::string& why) {
      why = "\x01";  // no filter
      if (failCalls(c.call, c.arg, c.value)) {
        auto bytes = readRegularFile(dir_ / "store", 100, why);
        if (bytes) why = "read " + std::to_string(bytes->size()) + " bytes";
      }
      return 0;
    });
    if (child.report == "\x01") GTEST_SKIP() << "this system takes no seccomp filter";
    EXPECT_EQ(child.report, "Input/output error");
  }
}

}  // namespace
}  // namespace eng
