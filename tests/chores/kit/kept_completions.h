// The kept completion timelines of a folder ("completions.txt"): each chore's lines ("+N what", N frames from its
// completing touch) under "chore N". The lines most of its chores share at the same frames before their pop-up's
// opening (praise, bursts, cheer, the pop-up itself) stand once under "ending", and a chore that has them all says
// "+N the ending" where they start. A rewrite keeps one chore's timeline: under a lock on the folder it reads the
// file, puts the chore's lines in and renames a whole new file into place, so that tests rewriting their chores at
// once lose none; a rewrite that changes nothing leaves the file alone.
// Relies on POSIX files (flock on the folder, rename).
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace kept {

using Timelines = std::map<int, std::vector<std::string>>;

inline constexpr std::string_view kPopupOpens = "plays pop_up_open.mp3";
inline constexpr std::string_view kEndingMark = "the ending";

// A line's frame and what follows it ("+12 plays cheer.mp3": 12 and "plays cheer.mp3").
inline std::pair<long, std::string_view> splitLine(std::string_view line) {
  const std::size_t space = line.find(' ');
  if (line.empty() || line[0] != '+' || space == std::string_view::npos) return {-1, line};
  return {std::atol(std::string(line.substr(1, space - 1)).c_str()), line.substr(space + 1)};
}
inline std::string lineAt(long frame, std::string_view what) { return "+" + std::to_string(frame) + " " + std::string(what); }

// The order of a timeline's lines: by frame, and in a frame what shows (by name) before what plays (by file), so
// that the order in which one frame's changes were looked at or its sounds started does not count.
inline void inFrameOrder(std::vector<std::pair<long, std::string>>& lines) {
  std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
    const bool soundA = a.second.starts_with("plays "), soundB = b.second.starts_with("plays ");
    return std::tie(a.first, soundA, a.second) < std::tie(b.first, soundB, b.second);
  });
}

// A chore's lines with the ending's (frames from its start) put in where the mark stands.
inline std::vector<std::string> expanded(const std::vector<std::string>& block,
                                         const std::vector<std::pair<long, std::string>>& ending) {
  std::vector<std::pair<long, std::string>> all;
  for (const std::string& line : block) {
    const auto [frame, what] = splitLine(line);
    if (what == kEndingMark && frame >= 0 && !ending.empty()) {
      for (const auto& [at, text] : ending) all.emplace_back(frame + at, text);
    } else {
      all.emplace_back(frame, std::string(what));
    }
  }
  inFrameOrder(all);
  std::vector<std::string> out;
  for (const auto& [frame, what] : all) out.push_back(frame < 0 ? what : lineAt(frame, what));
  return out;
}

// Every chore's whole timeline from a file's text.
inline Timelines parse(std::string_view text) {
  Timelines blocks;
  std::vector<std::pair<long, std::string>> ending;
  std::vector<std::string>* block = nullptr;
  bool inEnding = false;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("chore ", 0) == 0) {
      block = &blocks[std::atoi(line.c_str() + 6)];
      inEnding = false;
    } else if (line == "ending") {
      block = nullptr;
      inEnding = true;
    } else if (line.rfind("  ", 0) == 0) {
      if (block) block->push_back(line.substr(2));
      else if (inEnding) {
        const auto [frame, what] = splitLine(std::string_view(line).substr(2));
        ending.emplace_back(frame, std::string(what));
      }
    }
  }
  for (auto& [chore, lines] : blocks) lines = expanded(lines, ending);
  return blocks;
}

namespace detail {

// A line of a chore's timeline counted from its pop-up's opening, with how often the same came before it.
using Shared_Line = std::tuple<long, std::string, int>;

inline std::vector<Shared_Line> fromPopup(const std::vector<std::string>& lines) {
  long popup = -1;
  for (const std::string& l : lines)
    if (const auto [frame, what] = splitLine(l); what == kPopupOpens) popup = frame;
  if (popup < 0) return {};
  std::vector<Shared_Line> out;
  std::map<std::pair<long, std::string>, int> seen;
  for (const std::string& l : lines) {
    const auto [frame, what] = splitLine(l);
    if (frame < 0) continue;
    const std::pair<long, std::string> key{frame - popup, std::string(what)};
    out.emplace_back(key.first, key.second, seen[key]++);
  }
  return out;
}

// The ending (frames from the pop-up's opening): of the lines two or more chores share, the most shared first, as
// many as save the most lines over the chores that hold them all.
inline std::vector<Shared_Line> endingOf(const Timelines& all) {
  std::map<int, std::set<Shared_Line>> held;
  std::map<Shared_Line, int> holders;
  for (const auto& [chore, lines] : all)
    for (const Shared_Line& s : fromPopup(lines))
      if (held[chore].insert(s).second) ++holders[s];
  std::vector<std::pair<Shared_Line, int>> common;
  for (const auto& [s, n] : holders)
    if (n >= 2) common.emplace_back(s, n);
  std::stable_sort(common.begin(), common.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::set<int> holding;
  for (const auto& [chore, lines] : held) holding.insert(chore);
  std::vector<Shared_Line> ending;
  std::size_t best = 0;
  long most = 0;
  for (std::size_t k = 0; k < common.size(); ++k) {
    std::erase_if(holding, [&](int chore) { return !held[chore].count(common[k].first); });
    const long lines = static_cast<long>(k + 1), chores = static_cast<long>(holding.size());
    if (const long saved = lines * chores - lines - chores; saved > most) most = saved, best = k + 1;
  }
  // In the order of the first chore that holds them all.
  const std::set<Shared_Line> chosen = [&] {
    std::set<Shared_Line> s;
    for (std::size_t k = 0; k < best; ++k) s.insert(common[k].first);
    return s;
  }();
  for (const auto& [chore, lines] : all) {
    if (!std::includes(held[chore].begin(), held[chore].end(), chosen.begin(), chosen.end())) continue;
    for (const Shared_Line& s : fromPopup(lines))
      if (chosen.count(s)) ending.push_back(s);
    break;
  }
  return ending;
}

// `lines` with the ending's taken out and the mark in its place; empty when they do not hold it all or the mark
// would not give them back as they are.
inline std::vector<std::string> withMark(const std::vector<std::string>& lines, const std::vector<Shared_Line>& ending,
                                         const std::vector<std::pair<long, std::string>>& fromStart) {
  const std::vector<Shared_Line> mine = fromPopup(lines);
  if (mine.empty() || mine.size() != lines.size() || ending.empty()) return {};
  const std::set<Shared_Line> shared(ending.begin(), ending.end());
  const long start = std::get<0>(ending.front());
  const long popup = splitLine(lines.front()).first - std::get<0>(mine.front());
  std::vector<std::string> out;
  std::size_t found = 0;
  bool marked = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const long frame = splitLine(lines[i]).first;
    if (!marked && frame >= popup + start) out.push_back(lineAt(popup + start, kEndingMark)), marked = true;
    if (shared.count(mine[i])) ++found;
    else out.push_back(lines[i]);
  }
  if (found != ending.size()) return {};
  if (!marked) out.push_back(lineAt(popup + start, kEndingMark));
  return expanded(out, fromStart) == lines ? out : std::vector<std::string>{};
}

}  // namespace detail

// The file's text for `all`.
inline std::string render(const Timelines& all) {
  const std::vector<detail::Shared_Line> ending = detail::endingOf(all);
  std::vector<std::pair<long, std::string>> fromStart;
  for (const auto& [at, what, n] : ending) fromStart.emplace_back(at - std::get<0>(ending.front()), what);
  std::map<int, std::vector<std::string>> blocks;
  bool marked = false;
  for (const auto& [chore, lines] : all) {
    std::vector<std::string> block = detail::withMark(lines, ending, fromStart);
    marked = marked || !block.empty();
    blocks[chore] = block.empty() ? lines : std::move(block);
  }
  std::ostringstream out;
  out << "# What each chore shows and plays from its completing touch (+frames) to its coin pop-up at rest; a\n"
         "# chore's \"+N the ending\" stands for the ending's lines, from frame N on.\n";
  if (marked) {
    out << "ending\n";
    for (const auto& [at, what] : fromStart) out << "  " << lineAt(at, what) << "\n";
  }
  for (const auto& [chore, lines] : blocks) {
    out << "chore " << chore << "\n";
    for (const std::string& l : lines) out << "  " << l << "\n";
  }
  return out.str();
}

// The whole timelines kept in `path`; none when there is no such file.
inline Timelines read(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str());
}

// Keeps `lines` as `chore`'s timeline in `path`, beside the other chores' as they stand in it now. Empty, or why
// it could not.
inline std::string keep(const std::string& path, int chore, const std::vector<std::string>& lines) {
  const std::filesystem::path file(path);
  const std::string folder = file.parent_path().string();
  const auto failed = [&](const char* what) { return std::string(what) + " " + path + ": " + std::strerror(errno); };
  const int lock = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock < 0) return failed("cannot open the folder of");
  struct Unlock {
    int fd;
    ~Unlock() { ::close(fd); }
  } unlock{lock};
  if (::flock(lock, LOCK_EX) != 0) return failed("cannot lock the folder of");
  std::string before;
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return failed("cannot read");
    std::ostringstream text;
    text << in.rdbuf();
    before = text.str();
  }
  Timelines all = parse(before);
  all[chore] = lines;
  const std::string after = render(all);
  if (exists && after == before) return {};
  std::string fresh = path + ".XXXXXX";
  const int fd = ::mkstemp(fresh.data());
  if (fd < 0) return failed("cannot make a file beside");
  ::fchmod(fd, exists ? (st.st_mode & 07777) : 0644);
  std::size_t written = 0;
  while (written < after.size()) {
    const ssize_t n = ::write(fd, after.data() + written, after.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  const bool whole = written == after.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!whole || ::rename(fresh.c_str(), path.c_str()) != 0) {
    const std::string why = failed("cannot write");
    ::unlink(fresh.c_str());
    return why;
  }
  return {};
}

}  // namespace kept
