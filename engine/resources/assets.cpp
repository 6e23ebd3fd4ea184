/*
 * Finds files by name in two folders, the root and then the folder of drawn pictures, and answers
 * picture sizes and sound lengths from text tables. Folders and tables live in one State, reached
 * under a recursive mutex. The tables load on the first size or length query, or at once in
 * setRoot. File lookups go through candidates, which turns away unacceptable names; resolve then
 * takes the first regular file, while readFile takes the first one that can be read.
 */
#include "engine/resources/assets.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>

#include "engine/base/log.h"
#include "engine/base/regular_file.h"

namespace eng {
namespace {

constexpr const char* kTag = "assets";
constexpr const char* kPlaceholderTable = "placeholders.txt";
constexpr const char* kSoundTable = "sound_lengths.txt";
constexpr Size kFallbackPlaceholder{100, 100};
constexpr uintmax_t kMaxTableBytes = 4u << 20;

struct Pattern {
  std::string pattern;
  Size size;
};

struct State {
  std::filesystem::path root;
  std::filesystem::path drawn;  // the drawn pictures' folder
  bool tablesLoaded = false;
  Size defaultSize = kFallbackPlaceholder;
  std::map<std::string, Size> exactSizes;
  std::vector<Pattern> patterns;  // in table order: the first match wins
  std::map<std::string, double> soundLengths;
};

// A static inside the function is made on first use, so calls during the static initialisation of
// other sources find it ready. Being recursive, it can be taken again by the thread that holds it.
std::recursive_mutex& stateMutex() {
  static std::recursive_mutex m;
  return m;
}

State& state() {
  static State s = [] {
    State initial;
    initial.root = Assets::defaultRoot();
    // A sibling of the assets folder: /opt/app/assets gives /opt/app/generated_assets. It follows
    // neither CHORES_ASSETS nor setRoot; only setGeneratedRoot moves it.
    initial.drawn = Assets::besideExecutable().parent_path() / "generated_assets";
    return initial;
  }();
  return s;
}

std::string trim(const std::string& s) {
  size_t begin = s.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  size_t end = s.find_last_not_of(" \t\r\n");
  return s.substr(begin, end - begin + 1);
}

// Splits "NAME WITH SPACES v1 v2" into the name and its trailing numbers.
bool splitRow(const std::string& line, int numbers, std::string& name, double* values) {
  // Numbers are taken off the end, last one first, so the name may hold spaces: "big box 40 30"
  // with two numbers gives 30, then 40, and leaves "big box". "40 30" fails, since nothing is left
  // to split when the second number is due.
  std::string rest = trim(line);
  for (int i = numbers - 1; i >= 0; --i) {
    size_t space = rest.find_last_of(" \t");
    if (space == std::string::npos) return false;
    std::string token = rest.substr(space + 1);
    char* end = nullptr;
    double v = std::strtod(token.c_str(), &end);
    // strtod stops at the first character it cannot use and also reads words such as "inf" and
    // "nan"; the end check refuses the former, isfinite the latter.
    if (token.empty() || *end != '\0' || !std::isfinite(v)) return false;
    values[i] = v;
    rest = trim(rest.substr(0, space));
  }
  name = rest;
  return !name.empty();
}

bool isPattern(const std::string& name) { return name.find_first_of("*?[") != std::string::npos; }

// Reads a table: the file under the root, else the project's own. `row` takes each line that is neither blank nor
// a comment, trimmed, and says whether it was usable. A table that cannot be read, is empty, or holds nothing but
// bad lines (a garbage file) gives way to the next one; bad lines give one line with their count.
template <class Row>
bool readTable(const std::filesystem::path& root, const char* file, const char* expected, Row row) {
  std::error_code ec;
  for (const auto& folder : {root, Assets::defaultRoot()}) {
    const std::filesystem::path path = folder / file;
    // A folder without the table is passed over with no log line; only a table that exists but
    // cannot be used is reported.
    if (!std::filesystem::exists(path, ec)) continue;
    std::string why;
    auto bytes = readRegularFile(path, kMaxTableBytes, why);
    if (!bytes) {
      logOnceAt(LogLevel::kWarning, "assets.table:" + path.string(), kTag, "cannot read %s: %s", path.c_str(),
                why.c_str());
      continue;
    }
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    int lineNo = 0, usable = 0, bad = 0, firstBad = 0;
    bool anything = false;
    while (std::getline(in, line)) {
      ++lineNo;
      std::string t = trim(line);
      anything = anything || !t.empty();
      if (t.empty() || t[0] == '#') continue;
      if (row(t)) {
        ++usable;
      } else if (bad++ == 0) {
        firstBad = lineNo;
      }
    }
    const bool used = usable > 0 || (anything && bad == 0);  // a table of comments alone is an empty table
    if (bad > 0)
      logOnceAt(LogLevel::kWarning, "assets.table:" + path.string(), kTag,
                "%s: %d %s not %s, skipped (the first is line %d)%s", path.c_str(), bad,
                bad == 1 ? "line is" : "lines are", expected, firstBad, used ? "" : "; the table is not used");
    else if (!used)
      logOnceAt(LogLevel::kWarning, "assets.table:" + path.string(), kTag, "%s is empty; the table is not used",
                path.c_str());
    // The first used table ends the search, so rows of two tables never mix: one that was passed
    // over had no usable row and so left nothing in the state.
    if (used) return true;
  }
  return false;
}

void loadPlaceholderTable(State& s) {
  char expected[96];
  std::snprintf(expected, sizeof expected, "NAME WIDTH HEIGHT (1..%d, at most %lld pixels in all)",
                Assets::kMaxPlaceholderSide, Assets::kMaxPlaceholderPixels);
  const bool found = readTable(s.root, kPlaceholderTable, expected, [&](const std::string& t) {
    std::string name;
    double v[2] = {0, 0};
    // The row is checked in full before the state changes, because readTable counts on a refused
    // row leaving no trace. The sides may each be within range and still fail on their product.
    if (!splitRow(t, 2, name, v) || v[0] < 1 || v[1] < 1 || v[0] > Assets::kMaxPlaceholderSide ||
        v[1] > Assets::kMaxPlaceholderSide || v[0] * v[1] > Assets::kMaxPlaceholderPixels)
      return false;
    Size size(static_cast<float>(v[0]), static_cast<float>(v[1]));
    // For "default" and for exact names a later row replaces an earlier one. Patterns are all
    // kept, and there the earlier row wins.
    if (name == "default") {
      s.defaultSize = size;
    } else if (isPattern(name)) {
      s.patterns.push_back({name, size});
    } else {
      s.exactSizes[name] = size;
    }
    return true;
  });
  if (!found)
    logOnceAt(LogLevel::kWarning, "assets.table.none:" + s.root.string(), kTag,
              "no usable %s: every missing picture is %g x %g", kPlaceholderTable, kFallbackPlaceholder.width,
              kFallbackPlaceholder.height);
}

void loadSoundTable(State& s) {
  // The result is not needed: with no usable table the map stays empty and soundLength gives its
  // default for every name. A length of zero is accepted.
  readTable(s.root, kSoundTable, "NAME SECONDS", [&](const std::string& t) {
    std::string name;
    double seconds = 0;
    if (!splitRow(t, 1, name, &seconds) || seconds < 0) return false;
    s.soundLengths[name] = seconds;
    return true;
  });
}

// Callers hold stateMutex(), as the reload empties and refills the tables in place.
State& loadedState() {
  State& s = state();
  if (!s.tablesLoaded) {
    // Set before loading, so that a root without usable tables is not searched again on every
    // query; setRoot clears it.
    s.tablesLoaded = true;
    s.defaultSize = kFallbackPlaceholder;
    s.exactSizes.clear();
    s.patterns.clear();
    s.soundLengths.clear();
    loadPlaceholderTable(s);
    loadSoundTable(s);
  }
  return s;
}

// Moves pi past the set whether or not c is in it. The search for the end starts two characters
// on, so a ']' right after the '[' is a member: "[]a]" takes ']' or 'a'. There is no negation: a
// leading '!' or '^' is an ordinary character.
bool matchSet(const std::string& p, size_t& pi, char c) {
  // p[pi] is '['; on return pi is past the closing ']'.
  size_t close = p.find(']', pi + 2);
  if (close == std::string::npos) {  // an unclosed '[' is a plain character
    ++pi;
    return c == '[';
  }
  bool hit = false;
  for (size_t k = pi + 1; k < close; ++k) {
    // A '-' makes a range only between two characters of the set: "[a-c]" takes a, b and c, while
    // "[a-]" takes 'a' and '-'.
    if (k + 2 < close && p[k + 1] == '-') {
      hit = hit || (c >= p[k] && c <= p[k + 2]);
      k += 2;
    } else {
      hit = hit || c == p[k];
    }
  }
  pi = close + 1;
  return hit;
}

}  // namespace

std::filesystem::path Assets::besideExecutable() {
  // Read once: every lookup searches the folder beside it, and the running executable does not move.
  static const std::filesystem::path folder = [] {
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without /proc the working folder stands in for the executable's.
    return (ec ? std::filesystem::path(".") : executable.parent_path()) / "assets";
  }();
  return folder;
}

std::filesystem::path Assets::defaultRoot() {
  const char* env = std::getenv("CHORES_ASSETS");
  // An empty variable counts as unset.
  return env && *env ? std::filesystem::path(env) : besideExecutable();
}

void Assets::setRoot(const std::filesystem::path& root) {
  std::lock_guard<std::recursive_mutex> lock(stateMutex());
  State& s = state();
  s.root = root;
  // The old tables belong to the old root. Loading here rather than at the next query brings any
  // warning about the new folder out at once.
  s.tablesLoaded = false;
  loadedState();
}

const std::filesystem::path& Assets::root() {
  std::lock_guard<std::recursive_mutex> lock(stateMutex());
  return state().root;
}

// An absolute name would replace the folder when joined to it as a path, and a NUL would cut short
// the C string given to stat. The loop compares whole parts, so "a/../b" is refused but "a..b/c"
// passes.
bool Assets::acceptableName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    if (slash == std::string::npos) slash = name.size();
    if (name.compare(start, slash - start, "..") == 0 && slash - start == 2) return false;
    // The last part has slash at the name's size, which puts start one beyond it and ends the
    // loop. After a trailing '/' start equals the size, and one empty part is checked.
    start = slash + 1;
  }
  return true;
}

std::vector<std::filesystem::path> Assets::candidates(const std::string& name) {
  std::vector<std::filesystem::path> found;
  if (!acceptableName(name)) {
    logOnce("assets.refused:" + name, kTag, "refused asset name \"%s\": it would leave the asset folder",
            name.c_str());
    return found;
  }
  // Asked as a plain string, a path object made only for what is there: a scene's set-up asks for dozens of
  // names, most of them in one folder only, and splitting two paths into parts for each costs more than the asks.
  const std::string rootFolder = root().native();
  const std::string drawnFolder = generatedRoot().native();
  std::string full;
  struct stat info {};
  // The root comes first, so its file is preferred to a drawn one of the same name. Whatever stat
  // finds is listed, folders too, which leaves the callers to tell files apart.
  for (const std::string* folder : {&rootFolder, &drawnFolder}) {
    if (folder->empty()) continue;
    full.assign(*folder);
    if (full.back() != '/') full += '/';
    full += name;
    if (::stat(full.c_str(), &info) == 0) found.push_back(std::filesystem::path(*folder) / name);
  }
  return found;
}

// A directory of that name under the root does not hide a regular file in the drawn folder, as the
// loop goes on past it.
std::optional<std::filesystem::path> Assets::resolve(const std::string& name) {
  std::error_code ec;
  for (std::filesystem::path& p : candidates(name))
    if (std::filesystem::is_regular_file(p, ec)) return std::move(p);
  return std::nullopt;
}

const std::filesystem::path& Assets::generatedRoot() {
  std::lock_guard<std::recursive_mutex> lock(stateMutex());
  return state().drawn;
}

void Assets::setGeneratedRoot(const std::filesystem::path& folder) {
  std::lock_guard<std::recursive_mutex> lock(stateMutex());
  state().drawn = folder;
}

// An unreadable file in the root gives way to the drawn folder's. If none can be read, the first
// failure is the one reported, through `why` when it is given and otherwise to the log. Without
// `why`, a name found in neither folder gives no log line here.
std::optional<std::vector<uint8_t>> Assets::readFile(const std::string& name, std::string* why) {
  std::string first;
  for (const std::filesystem::path& p : candidates(name)) {
    std::string reason;
    if (auto bytes = readPath(p, reason)) return bytes;
    if (first.empty()) first = reason;
  }
  if (why) *why = !acceptableName(name) ? "refused name" : first.empty() ? "missing" : first;
  else if (!first.empty()) logAt(LogLevel::kWarning, kTag, "cannot read \"%s\": %s", name.c_str(), first.c_str());
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> Assets::readPath(const std::filesystem::path& path, std::string& why) {
  return readRegularFile(path, kMaxFileBytes, why);
}

// An exact name beats every pattern, wherever its row stands: with "icon*" at 64 x 64 and
// "icon_big" at 128 x 128, "icon_big" gets 128 x 128 and "icon_a" gets 64 x 64.
Size Assets::placeholderSize(const std::string& pictureName) {
  std::lock_guard<std::recursive_mutex> lock(stateMutex());
  const State& s = loadedState();
  if (auto it = s.exactSizes.find(pictureName); it != s.exactSizes.end()) return it->second;
  for (const Pattern& p : s.patterns) {
    if (matchesPattern(p.pattern, pictureName)) return p.size;
  }
  return s.defaultSize;
}

double Assets::soundLength(const std::string& soundName) {
  std::lock_guard<std::recursive_mutex> lock(stateMutex());
  const State& s = loadedState();
  auto it = s.soundLengths.find(soundName);
  return it != s.soundLengths.end() ? it->second : kDefaultSoundLength;
}

std::filesystem::path Assets::standInFont() {
  // The search runs once and its outcome is kept even when empty, so a font installed meanwhile is
  // seen only by a new process.
  static const std::filesystem::path found = [] {
    const char* candidates[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",  // Debian: fonts-dejavu-core
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
    };
    std::error_code ec;
    for (const char* c : candidates) {
      if (std::filesystem::is_regular_file(c, ec)) return std::filesystem::path(c);
    }
    return std::filesystem::path();
  }();
  if (found.empty()) {
    logOnce("assets.standInFont", kTag,
            "stand-in font DejaVuSans.ttf not found (install fonts-dejavu-core): text draws as nothing");
  }
  return found;
}

// A '*' first takes nothing, and each later mismatch makes it take one more character and resumes
// just after it. For "a*c" on "abcc", 'b' fails against 'c', so the star takes it; the next 'c'
// matches but uses up the pattern with one character left, so the star takes that too and the last
// 'c' completes the match. A '*' also runs across '/'.
bool Assets::matchesPattern(const std::string& pattern, const std::string& name) {
  // Iterative glob with one backtrack point for the last '*'.
  size_t pi = 0, ni = 0;
  size_t starP = std::string::npos, starN = 0;
  while (ni < name.size()) {
    if (pi < pattern.size() && pattern[pi] == '*') {
      starP = ++pi;
      starN = ni;
      continue;
    }
    if (pi < pattern.size()) {
      char pc = pattern[pi];
      size_t next = pi;
      bool hit;
      if (pc == '[') {
        hit = matchSet(pattern, next, name[ni]);
      } else {
        hit = pc == '?' || pc == name[ni];
        ++next;
      }
      if (hit) {
        pi = next;
        ++ni;
        continue;
      }
    }
    // Reached on a mismatch and also when the pattern has run out before the name; without a star
    // to stretch, both are final.
    if (starP == std::string::npos) return false;
    pi = starP;
    ni = ++starN;
  }
  while (pi < pattern.size() && pattern[pi] == '*') ++pi;
  // The name is used up here, so whatever remains of the pattern after its trailing stars had
  // nothing to match.
  return pi == pattern.size();
}

}  // namespace eng
