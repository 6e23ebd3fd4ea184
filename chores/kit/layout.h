// Builders for chore scenes' set-up: a sprite or particle system at a point at scale 1, an endless hidden
// emitter, the end burst, numbered file names, invisible probes and the parked chore layer that its chore start shows.
// Relies on the engine's sprite, particle system and layer. A scene's set-up writes
// `Tool = kit::sprite("tool.png", at + kit::kSlide); layer->addChild(Tool);` and its chore start calls
// kit::showLayer(layer).
#pragma once

#include <cstdio>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "engine/base/geometry.h"
#include "engine/resources/particle_description.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace kit {

// Where nodes wait out of sight.
inline constexpr eng::Vec2 kParked{10000, 10000};
// A tool waits this far to the right of its working place until its chore start slides it in.
inline constexpr eng::Vec2 kSlide{1000, 0};

inline eng::Sprite* sprite(const std::string& file, eng::Vec2 at) {
  eng::Sprite* s = eng::Sprite::create(file);
  s->setPosition(at);
  s->setScale(1);
  return s;
}

// While one is alive, particles() reads each description file once: a set-up that makes dozens of emitters of a
// few files does not read and parse each file again per emitter. One lives for a scene's set-up only, so that a
// file changed between two builds is read again.
class Description_Memo {
 public:
  Description_Memo() : outer_(current()) { current() = this; }
  ~Description_Memo() { current() = outer_; }
  Description_Memo(const Description_Memo&) = delete;
  Description_Memo& operator=(const Description_Memo&) = delete;

  // An emitter of the file, the same as ParticleSystem::create(file) makes (a missing or broken file gives the
  // fallback, under the file's name).
  static eng::ParticleSystem* make(const std::string& file) {
    Description_Memo* memo = current();
    if (!memo) return eng::ParticleSystem::create(file);
    auto it = memo->read_.find(file);
    if (it == memo->read_.end()) it = memo->read_.emplace(file, eng::loadParticleDescription(file)).first;
    return eng::ParticleSystem::createWithDescription(
        it->second ? *it->second : eng::ParticleSystem::fallbackDescription(), file);
  }

 private:
  static Description_Memo*& current() {
    static Description_Memo* memo = nullptr;
    return memo;
  }
  Description_Memo* outer_;
  std::map<std::string, std::optional<eng::ParticleDescription>> read_;
};

inline eng::ParticleSystem* particles(const std::string& file, eng::Vec2 at) {
  eng::ParticleSystem* p = Description_Memo::make(file);
  p->setPosition(at);
  p->setScale(1);
  return p;
}

// An emitter that runs for ever with its particles moving with it (grouped), hidden until the play shows it.
inline eng::ParticleSystem* hiddenEndless(const std::string& file, eng::Vec2 at, bool grouped = true) {
  eng::ParticleSystem* p = particles(file, at);
  p->setDuration(eng::ParticleSystem::kDurationInfinite);
  if (grouped) p->setPositionType(eng::ParticlePositionType::Grouped);
  p->setVisible(false);
  return p;
}

// The burst a scene fires as its chore completes: "View_End.plist" at the middle of the screen, stopped until the
// completion resets it, then running `seconds` each time; added to `scene` at `z`.
inline eng::ParticleSystem* endBurst(eng::Node* scene, float seconds, int z) {
  eng::ParticleSystem* p = particles("View_End.plist", {384, 512});
  p->setDuration(seconds);
  p->stopSystem();
  scene->addChild(p, z);
  return p;
}

// An invisible hit box, parked at scale 1.
inline eng::Sprite* probe(const std::string& file) {
  eng::Sprite* s = sprite(file, kParked);
  s->setVisible(false);
  return s;
}

// A name with one number, such as "toy_0%d.png" with 3.
inline std::string numbered(const char* format, int k) {
  char name[96];
  std::snprintf(name, sizeof name, format, k);
  return name;
}

// A new empty chore layer, parked at scale 0 (so nothing of it can be seen or hit) and added to `scene` at `z`.
inline eng::Layer* parkedLayer(eng::Node* scene, int z = 0) {
  eng::Layer* layer = eng::Layer::create();
  layer->setPosition(kParked);
  layer->setScale(0);
  scene->addChild(layer, z);
  return layer;
}

// The chore's layer to (0, 0) at scale 1, where its coordinates and the scene's agree.
inline void showLayer(eng::Node* layer) {
  layer->setPosition(0, 0);
  layer->setScale(1);
}

// Elements 1..N-1 of a one-based array (element 0 unused), the form the mechanisms take their targets in.
template <class T, std::size_t N>
std::span<T* const> oneBased(T* const (&array)[N]) {
  static_assert(N >= 1);
  return std::span<T* const>(array + 1, N - 1);
}
// The first n of them, for an array with room to spare.
template <class T, std::size_t N>
std::span<T* const> oneBased(T* const (&array)[N], std::size_t n) {
  return oneBased(array).first(n < N ? n : N - 1);
}

}  // namespace kit
