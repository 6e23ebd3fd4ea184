#include "engine/resources/assets.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>

#include "engine/base/log.h"

namespace eng {
namespace {

constexpr const char* kTag = "assets";
constexpr const char* kPlaceholderTable = "placeholders.txt";
constexpr const char* kSoundTable = "sound_lengths.txt";
constexpr Size kFallbackPlaceholder{100, 100};
constexpr uintmax_t kMaxFileBytes = 256u << 20;

struct Pattern {
  std::string pattern;
  Size size;
};

struct State {
  std::filesystem::path root;
  bool tablesLoaded = false;
  Size defaultSize = kFallbackPlaceholder;
  std::map<std::string, Size> exactSizes;
  std::vector<Pattern> patterns;  // in table order: the first match wins
  std::map<std::string, double> soundLengths;
};

std::recursive_mutex& stateMutex() {
  static std::recursive_mutex m;
  return m;
}

State& state() {
  static State s = [] {
    State initial;
    initial.root = Assets::defaultRoot();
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
  std::string rest = trim(line);
  for (int i = numbers - 1; i >= 0; --i) {
    size_t space = rest.find_last_of(" \t");
    if (space == std::string::npos) return false;
    std::string token = rest.substr(space + 1);
    char* end = nullptr;
    double v = std::strtod(token.c_str(), &end);
    if (token.empty() || *end != '\0' || !std::isfinite(v)) return false;
    values[i] = v;
    rest = trim(rest.substr(0, space));
  }
  name = rest;
  return !name.empty();
}

// The table file under the root, else the project's own.
std::optional<std::filesystem::path> tablePath(const std::filesystem::path& root, const char* file) {
  std::error_code ec;
  for (const auto& folder : {root, Assets::defaultRoot()}) {
    std::filesystem::path p = folder / file;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

bool isPattern(const std::string& name) { return name.find_first_of("*?[") != std::string::npos; }

// Calls `row` with each line of a table that is neither blank nor a comment, trimmed, and its line number.
template <class Row>
void forEachTableRow(const std::filesystem::path& path, Row row) {
  std::ifstream in(path);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::string t = trim(line);
    if (!t.empty() && t[0] != '#') row(t, lineNo);
  }
}

void loadPlaceholderTable(State& s) {
  auto path = tablePath(s.root, kPlaceholderTable);
  if (!path) {
    logf(kTag, "no %s: every missing picture is %g x %g", kPlaceholderTable, kFallbackPlaceholder.width,
         kFallbackPlaceholder.height);
    return;
  }
  forEachTableRow(*path, [&](const std::string& t, int lineNo) {
    std::string name;
    double v[2] = {0, 0};
    if (!splitRow(t, 2, name, v) || v[0] < 1 || v[1] < 1 || v[0] > Assets::kMaxPlaceholderSide ||
        v[1] > Assets::kMaxPlaceholderSide || v[0] * v[1] > Assets::kMaxPlaceholderPixels) {
      logf(kTag, "%s:%d: expected NAME WIDTH HEIGHT (1..%d, at most %lld pixels in all), skipped", path->c_str(),
           lineNo, Assets::kMaxPlaceholderSide, Assets::kMaxPlaceholderPixels);
      return;
    }
    Size size(static_cast<float>(v[0]), static_cast<float>(v[1]));
    if (name == "default") {
      s.defaultSize = size;
    } else if (isPattern(name)) {
      s.patterns.push_back({name, size});
    } else {
      s.exactSizes[name] = size;
    }
  });
}

void loadSoundTable(State& s) {
  auto path = tablePath(s.root, kSoundTable);
  if (!path) return;
  forEachTableRow(*path, [&](const std::string& t, int lineNo) {
    std::string name;
    double seconds = 0;
    if (!splitRow(t, 1, name, &seconds) || seconds < 0) {
      logf(kTag, "%s:%d: expected NAME SECONDS, skipped", path->c_str(), lineNo);
      return;
    }
    s.soundLengths[name] = seconds;
  });
}

State& loadedState() {
  State& s = state();
  if (!s.tablesLoaded) {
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

bool matchSet(const std::string& p, size_t& pi, char c) {
  // p[pi] is '['; on return pi is past the closing ']'.
  size_t close = p.find(']', pi + 2);
  if (close == std::string::npos) {  // an unclosed '[' is a plain character
    ++pi;
    return c == '[';
  }
  bool hit = false;
  for (size_t k = pi + 1; k < close; ++k) {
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
  std::error_code ec;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without /proc the working folder stands in for the executable's.
  return (ec ? std::filesystem::path(".") : executable.parent_path()) / "assets";
}

std::filesystem::path Assets::defaultRoot() {
  const char* env = std::getenv("CHORES_ASSETS");
  return env && *env ? std::filesystem::path(env) : besideExecutable();
}

void Assets::setRoot(const std::filesystem::path& root) {
  std::lock_guard<std::recursive_mutex> lock(stateMutex());
  State& s = state();
  s.root = root;
  s.tablesLoaded = false;
  loadedState();
}

const std::filesystem::path& Assets::root() {
  std::lock_guard<std::recursive_mutex> lock(stateMutex());
  return state().root;
}

bool Assets::acceptableName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    if (slash == std::string::npos) slash = name.size();
    if (name.compare(start, slash - start, "..") == 0 && slash - start == 2) return false;
    start = slash + 1;
  }
  return true;
}

std::optional<std::filesystem::path> Assets::resolve(const std::string& name) {
  if (!acceptableName(name)) {
    logOnce("assets.refused:" + name, kTag, "refused asset name \"%s\": it would leave the asset folder",
            name.c_str());
    return std::nullopt;
  }
  std::error_code ec;
  for (const auto& folder : {root(), generatedRoot()}) {
    if (folder.empty()) continue;
    std::filesystem::path p = folder / name;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

std::filesystem::path Assets::generatedRoot() { return besideExecutable().parent_path() / "generated_assets"; }

std::optional<std::vector<uint8_t>> Assets::readFile(const std::string& name) {
  auto path = resolve(name);
  if (!path) return std::nullopt;
  std::error_code ec;
  uintmax_t size = std::filesystem::file_size(*path, ec);
  if (ec || size > kMaxFileBytes) {
    logf(kTag, "cannot read \"%s\": %s", name.c_str(), ec ? ec.message().c_str() : "too large");
    return std::nullopt;
  }
  std::ifstream in(*path, std::ios::binary);
  std::vector<uint8_t> bytes;
  try {
    bytes.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    logf(kTag, "cannot read \"%s\": out of memory", name.c_str());
    return std::nullopt;
  }
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    logf(kTag, "cannot read \"%s\"", name.c_str());
    return std::nullopt;
  }
  return bytes;
}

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
    if (starP == std::string::npos) return false;
    pi = starP;
    ni = ++starN;
  }
  while (pi < pattern.size() && pattern[pi] == '*') ++pi;
  return pi == pattern.size();
}

}  // namespace eng
