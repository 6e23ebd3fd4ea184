// Small makers the chore sections of the Process chore scene share: a sprite or particle system at a point at
// scale 1, and numbered file names. Relies on the engine's sprite and particle system.
#pragma once

#include <cstdio>
#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

namespace process_build {

// Where nodes wait out of sight.
inline constexpr eng::Vec2 kParked{10000, 10000};
// A tool waits this far to the right of its resting point until its opener slides it in.
inline constexpr eng::Vec2 kSlide{1000, 0};

inline eng::Sprite* sprite(const std::string& file, eng::Vec2 at) {
  eng::Sprite* s = eng::Sprite::create(file);
  s->setPosition(at);
  s->setScale(1);
  return s;
}

inline eng::ParticleSystem* particles(const std::string& file, eng::Vec2 at) {
  eng::ParticleSystem* p = eng::ParticleSystem::create(file);
  p->setPosition(at);
  p->setScale(1);
  return p;
}

// An emitter that runs for ever with its particles moving with it (grouped), hidden until its play shows it.
inline eng::ParticleSystem* hiddenEndless(const std::string& file, eng::Vec2 at, bool grouped = true) {
  eng::ParticleSystem* p = particles(file, at);
  p->setDuration(eng::ParticleSystem::kDurationInfinite);
  if (grouped) p->setPositionType(eng::ParticlePositionType::Grouped);
  p->setVisible(false);
  return p;
}

// A name with one number, such as "toy_0%d_P1QJ.png" with 3.
inline std::string numbered(const char* format, int k) {
  char name[96];
  std::snprintf(name, sizeof name, format, k);
  return name;
}

}  // namespace process_build
