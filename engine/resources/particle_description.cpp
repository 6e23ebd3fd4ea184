#include "engine/resources/particle_description.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <vector>

#include "engine/base/log.h"
#include "engine/resources/assets.h"

namespace eng {
namespace {

constexpr const char* kTag = "particles";

// One dictionary entry: its text and whether it was a number-like element or a boolean.
struct Entry {
  std::string text;
  bool isBool = false;
  bool boolValue = false;
};

using Dict = std::map<std::string, Entry>;

pugi::xml_node findDict(const pugi::xml_document& doc) {
  if (pugi::xml_node plist = doc.child("plist")) {
    if (pugi::xml_node dict = plist.child("dict")) return dict;
  }
  return doc.child("dict");
}

Dict readDict(pugi::xml_node dict) {
  Dict entries;
  for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
    pugi::xml_node value = key.next_sibling();
    if (!value || std::strcmp(value.name(), "key") == 0) continue;
    Entry e;
    const char* type = value.name();
    if (std::strcmp(type, "true") == 0 || std::strcmp(type, "false") == 0) {
      e.isBool = true;
      e.boolValue = type[0] == 't';
    } else {
      e.text = value.child_value();
    }
    entries[key.child_value()] = std::move(e);
  }
  return entries;
}

class Reader {
 public:
  explicit Reader(Dict entries) : entries_(std::move(entries)) {}

  // A number from <real>, <integer> or <string>; true/false read as 1/0. NaN keeps the default and an infinity
  // becomes the largest float of its sign, each noted for the description's one line.
  void number(const char* key, float& out) {
    const Entry* e = find(key);
    if (!e) return;
    double v;
    if (!toNumber(*e, v)) return;
    if (!std::isnan(v)) out = static_cast<float>(std::clamp(v, -3.0e38, 3.0e38));
    if (!std::isfinite(v)) note(key, v, out);
  }
  // A value read otherwise than the file gives it; a second note of the key keeps the file's value.
  void note(const char* key, double was, float now) {
    for (Note& n : notes_)
      if (n.key == key) {
        n.now = now;
        return;
      }
    notes_.push_back({key, was, now});
  }
  // Clamps a value to the range the simulation can use.
  void range(const char* key, float& value, float low, float high) {
    if (value >= low && value <= high) return;
    const float was = value;
    value = std::clamp(value, low, high);
    note(key, was, value);
  }
  std::string notes() const {
    std::string list;
    for (const Note& n : notes_) {
      char text[96];
      std::snprintf(text, sizeof text, "%s%s %g read as %g", list.empty() ? "" : ", ", n.key.c_str(), n.was,
                    static_cast<double>(n.now));
      list += text;
    }
    return list;
  }

  // Whole numbers, from any of those; fractions are cut toward zero, out-of-range values saturate.
  void integer(const char* key, int& out) {
    const Entry* e = find(key);
    if (!e) return;
    double v;
    if (!toNumber(*e, v) || std::isnan(v)) return;
    out = static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0));
  }
  void flag(const char* key, bool& out) {
    const Entry* e = find(key);
    if (!e) return;
    double v;
    if (toNumber(*e, v) && !std::isnan(v)) out = v != 0;
  }
  void text(const char* key, std::string& out) {
    if (const Entry* e = find(key); e && !e->isBool) out = e->text;
  }
  const std::vector<std::string>& missing() const { return missing_; }

 private:
  const Entry* find(const char* key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
      missing_.push_back(key);
      return nullptr;
    }
    return &it->second;
  }
  static bool toNumber(const Entry& e, double& v) {
    if (e.isBool) {
      v = e.boolValue ? 1 : 0;
      return true;
    }
    const char* s = e.text.c_str();
    char* end = nullptr;
    v = std::strtod(s, &end);
    if (end == s) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    return *end == '\0';
  }

  struct Note {
    std::string key;
    double was;
    float now;
  };

  Dict entries_;
  std::vector<std::string> missing_;
  std::vector<Note> notes_;
};

void readColor(Reader& r, const char* prefix, Color4F& c) {
  std::string p(prefix);
  r.number((p + "Red").c_str(), c.r);
  r.number((p + "Green").c_str(), c.g);
  r.number((p + "Blue").c_str(), c.b);
  r.number((p + "Alpha").c_str(), c.a);
  c.r = std::clamp(c.r, 0.0f, 1.0f);
  c.g = std::clamp(c.g, 0.0f, 1.0f);
  c.b = std::clamp(c.b, 0.0f, 1.0f);
  c.a = std::clamp(c.a, 0.0f, 1.0f);
}

// `clean` turns false when the file gave a log line (a capped count, values out of range, missing fields).
std::optional<ParticleDescription> parse(const char* xml, size_t size, const std::string& name, std::string& error,
                                         bool& clean) {
  clean = true;
  if (!xml || size == 0) {
    error = "empty file";
    return std::nullopt;
  }
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(xml, size);
  if (!parsed) {
    error = std::string("broken XML (") + parsed.description() + " at byte " + std::to_string(parsed.offset) + ")";
    return std::nullopt;
  }
  pugi::xml_node dict = findDict(doc);
  if (!dict) {
    error = "no <dict> in the property list";
    return std::nullopt;
  }

  ParticleDescription d;
  Reader r(readDict(dict));
  float maxParticles = static_cast<float>(d.maxParticles);
  r.number("maxParticles", maxParticles);
  r.number("duration", d.duration);
  r.integer("emitterType", d.emitterType);
  r.number("angle", d.angle);
  r.number("angleVariance", d.angleVariance);
  r.number("speed", d.speed);
  r.number("speedVariance", d.speedVariance);
  r.number("particleLifespan", d.lifespan);
  r.number("particleLifespanVariance", d.lifespanVariance);
  r.number("gravityx", d.gravity.x);
  r.number("gravityy", d.gravity.y);
  r.number("sourcePositionVariancex", d.sourcePositionVariance.x);
  r.number("sourcePositionVariancey", d.sourcePositionVariance.y);
  r.number("radialAcceleration", d.radialAcceleration);
  r.number("radialAccelVariance", d.radialAccelVariance);
  r.number("tangentialAcceleration", d.tangentialAcceleration);
  r.number("tangentialAccelVariance", d.tangentialAccelVariance);
  r.number("startParticleSize", d.startSize);
  r.number("startParticleSizeVariance", d.startSizeVariance);
  r.number("finishParticleSize", d.finishSize);
  r.number("finishParticleSizeVariance", d.finishSizeVariance);
  r.number("rotationStart", d.rotationStart);
  r.number("rotationStartVariance", d.rotationStartVariance);
  r.number("rotationEnd", d.rotationEnd);
  r.number("rotationEndVariance", d.rotationEndVariance);
  readColor(r, "startColor", d.startColor);
  readColor(r, "startColorVariance", d.startColorVariance);
  readColor(r, "finishColor", d.finishColor);
  readColor(r, "finishColorVariance", d.finishColorVariance);
  r.number("maxRadius", d.maxRadius);
  r.number("maxRadiusVariance", d.maxRadiusVariance);
  r.number("minRadius", d.minRadius);
  r.number("rotatePerSecond", d.rotatePerSecond);
  r.number("rotatePerSecondVariance", d.rotatePerSecondVariance);
  r.integer("blendFuncSource", d.blendFuncSource);
  r.integer("blendFuncDestination", d.blendFuncDestination);
  r.text("textureFileName", d.textureFileName);
  r.integer("positionType", d.positionType);
  r.flag("autoRemoveOnFinish", d.autoRemoveOnFinish);

  // Counts and times that only make sense one way.
  if (maxParticles < 0) maxParticles = 0;
  if (maxParticles > ParticleDescription::kMaxParticlesCap) {
    clean = false;
    logOnce("particles.cap:" + name, kTag, "\"%s\": maxParticles %g capped at %d", name.c_str(), maxParticles,
            ParticleDescription::kMaxParticlesCap);
    maxParticles = ParticleDescription::kMaxParticlesCap;
  }
  d.maxParticles = static_cast<int>(maxParticles);
  if (d.duration < 0 && d.duration != -1) r.note("duration", d.duration, -1);
  if (d.duration < 0) d.duration = -1;
  // Values no emitter can use are brought into range here, once, so that what reads them (a chore that shrinks
  // a smell to nothing one size a move) always ends: -1 is the format's own "same as start".
  r.range("particleLifespan", d.lifespan, 0, ParticleDescription::kMaxLifespan);
  r.range("particleLifespanVariance", d.lifespanVariance, 0, ParticleDescription::kMaxLifespan);
  r.range("startParticleSize", d.startSize, 0, ParticleDescription::kMaxSize);
  r.range("startParticleSizeVariance", d.startSizeVariance, 0, ParticleDescription::kMaxSize);
  if (d.finishSize == ParticleDescription::kSameAsStart) d.finishSize = d.startSize;
  r.range("finishParticleSize", d.finishSize, 0, ParticleDescription::kMaxSize);
  r.range("finishParticleSizeVariance", d.finishSizeVariance, 0, ParticleDescription::kMaxSize);
  if (std::string notes = r.notes(); !notes.empty()) {
    clean = false;
    logOnceAt(LogLevel::kWarning, "particles.values:" + name, kTag, "\"%s\": values out of range: %s", name.c_str(),
              notes.c_str());
  }
  if (d.emitterType != 0 && d.emitterType != 1) d.emitterType = 0;
  if (d.positionType < 0 || d.positionType > 2) d.positionType = 0;

  if (!r.missing().empty()) {
    clean = false;
    std::string list;
    for (size_t i = 0; i < r.missing().size() && i < 4; ++i) list += std::string(i ? ", " : "") + r.missing()[i];
    if (r.missing().size() > 4) list += ", ...";
    logOnce("particles.fields:" + name, kTag, "\"%s\" lacks %zu fields (%s): defaults used", name.c_str(),
            r.missing().size(), list.c_str());
  }
  return d;
}

// The last clean reading of each file with the bytes it came from. A scene's set-up reads dozens of files again
// at every build; while a file's bytes stay the same, its description does too, and only a file that gave no log
// line is kept, so that skipping its parse skips nothing a reader could notice.
class Readings {
 public:
  std::optional<ParticleDescription> find(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = kept_.find(name);
    if (it == kept_.end() || it->second.bytes != bytes) return std::nullopt;
    return it->second.description;
  }
  void keep(const std::string& name, const std::vector<uint8_t>& bytes, const ParticleDescription& description) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = kept_.find(name);
    if (it == kept_.end() && kept_.size() >= kMaxKept) return;
    kept_.insert_or_assign(name, Reading{bytes, description});
  }

 private:
  static constexpr size_t kMaxKept = 512;  // the game's own files fit many times over
  struct Reading {
    std::vector<uint8_t> bytes;
    ParticleDescription description;
  };
  std::mutex mutex_;
  std::map<std::string, Reading> kept_;
};

Readings& readings() {
  static Readings kept;
  return kept;
}

}  // namespace

float ParticleDescription::emissionRate() const {
  if (!(lifespan > 0)) return 0.0f;
  // A lifespan near zero would give infinity; the largest float still means "all at once".
  return static_cast<float>(std::min(static_cast<double>(maxParticles) / lifespan,
                                     static_cast<double>(std::numeric_limits<float>::max())));
}

std::optional<ParticleDescription> parseParticleDescription(const char* xml, size_t size, const std::string& name) {
  std::string error;
  bool clean = true;
  auto d = parse(xml, size, name, error, clean);
  if (!d) logAt(LogLevel::kWarning, kTag, "particle description \"%s\" unreadable: %s", name.c_str(), error.c_str());
  return d;
}

std::optional<ParticleDescription> loadParticleDescription(const std::string& assetName) {
  std::string why;
  auto bytes = Assets::readFile(assetName, &why);
  if (!bytes) {
    if (why == "missing")
      logOnce("particles.load:" + assetName, kTag, "particle description \"%s\" not found under %s",
              assetName.c_str(), Assets::root().c_str());
    else if (Assets::acceptableName(assetName))
      logOnceAt(LogLevel::kWarning, "particles.load:" + assetName, kTag, "particle description \"%s\": %s",
                assetName.c_str(), why.c_str());
    return std::nullopt;
  }
  if (auto kept = readings().find(assetName, *bytes)) return kept;
  std::string error;
  bool clean = true;
  auto d = parse(reinterpret_cast<const char*>(bytes->data()), bytes->size(), assetName, error, clean);
  if (!d) {
    logOnceAt(LogLevel::kWarning, "particles.load:" + assetName, kTag, "particle description \"%s\" unreadable: %s",
              assetName.c_str(), error.c_str());
  } else if (clean) {
    readings().keep(assetName, *bytes, *d);
  }
  return d;
}

}  // namespace eng
