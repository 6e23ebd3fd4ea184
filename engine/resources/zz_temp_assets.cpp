// Temporary stand-in for the asset folder until the resources unit lands on this branch. Delete on merge.
#include "engine/resources/assets.h"

namespace eng {
namespace {
std::filesystem::path& rootPath() {
  static std::filesystem::path p;
  return p;
}
}  // namespace

void Assets::setRoot(const std::filesystem::path& root) { rootPath() = root; }
const std::filesystem::path& Assets::root() { return rootPath(); }

std::optional<std::filesystem::path> Assets::resolve(const std::string& name) {
  if (rootPath().empty() || name.empty()) return std::nullopt;
  std::error_code ec;
  std::filesystem::path p = rootPath() / name;
  if (std::filesystem::is_regular_file(p, ec)) return p;
  return std::nullopt;
}

double Assets::soundLength(const std::string&) { return kDefaultSoundLength; }

}  // namespace eng
