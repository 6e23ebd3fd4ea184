// A body run in a child process of the test, for what the test process must not take on itself (a limit, a filter,
// a fault, a lost privilege, a kill at a point): the child's wait status and the text the body reported, read
// through a pipe once it returns. Relies on POSIX processes only.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

constexpr uid_t kNobody = 65534;
constexpr int kNotNobody = 3;     // the child could not become nobody
constexpr int kNotReported = 99;  // its report could not be written, or there was no child

// Gives the folder and all it holds to nobody; false if any of it stayed another's.
inline bool giveToNobody(const std::filesystem::path& dir) {
  bool all = true;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    all &= ::lchown(entry.path().c_str(), kNobody, kNobody) == 0;
  return ::chown(dir.c_str(), kNobody, kNobody) == 0 && all;
}

struct ChildSetup {
  bool asNobody = false;           // when the test runs as root, who ignores file modes
  std::filesystem::path giveAway;  // a folder given to nobody first (none: its owners stay)
  bool onlyReportOpen = false;     // the report on descriptor 3 and nothing else open past the standard three
};

struct ChildEnd {
  int status = 0;      // as waitpid gives it
  std::string report;  // "" when the body did not return
};

// Runs body(report) in a child that exits with what it returns, once the report is written. `meanwhile`, when
// given, runs in this process while the child does (a thread started before the fork could hold a lock of the
// allocator there, which the child would wait on for ever).
inline ChildEnd runInChild(const ChildSetup& setup, const std::function<int(std::string& report)>& body,
                           const std::function<void()>& meanwhile = {}) {
  int fds[2];
  // Not inherited by a program the body starts, which could keep the report open past the child's end.
  if (::pipe2(fds, O_CLOEXEC) != 0) return {W_EXITCODE(kNotReported, 0), "no pipe"};
  std::fflush(stdout);  // else a child that flushes would print again what this process has not yet
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    int out = fds[1];
    if (setup.onlyReportOpen) {
      out = ::dup2(fds[1], 3);
      for (int fd = 4; fd < 1024; ++fd) ::close(fd);
    }
    if (setup.asNobody && ::geteuid() == 0) {
      if (!setup.giveAway.empty()) giveToNobody(setup.giveAway);
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(kNotNobody);
    }
    std::string report;
    const int code = body(report);
    const bool written = ::write(out, report.data(), report.size()) == static_cast<ssize_t>(report.size());
    ::_exit(written ? code : kNotReported);
  }
  ::close(fds[1]);
  if (child < 0) {
    ::close(fds[0]);
    return {W_EXITCODE(kNotReported, 0), "no child"};
  }
  if (meanwhile) meanwhile();
  ChildEnd end;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) end.report.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  ::waitpid(child, &end.status, 0);
  return end;
}
