// Particle descriptions: XML property lists (the common emitter format) read with pugixml into plain values.
// A file that does not parse or lacks fields logs one line; missing fields take the defaults below; absurd counts
// are capped.
#pragma once

#include <optional>
#include <string>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace eng {

struct ParticleDescription {
  static constexpr int kMaxParticlesCap = 2000;
  // Sizes and lifespans outside these (and NaN or infinities anywhere) are brought into range with one log line.
  static constexpr float kMaxSize = 1024;     // design units: a particle taller than the screen is no particle
  static constexpr float kMaxLifespan = 600;  // seconds
  static constexpr float kSameAsStart = -1;   // finishParticleSize: the end size is the start size

  std::string textureFileName;  // may be empty: the renderer then draws soft dots
  int maxParticles = 100;       // capped at kMaxParticlesCap
  float duration = -1;          // -1: endless
  int emitterType = 0;          // 0 gravity, 1 radius
  float angle = 90, angleVariance = 0;
  float speed = 0, speedVariance = 0;
  float lifespan = 1, lifespanVariance = 0;
  Vec2 gravity;
  Vec2 sourcePositionVariance;
  float radialAcceleration = 0, radialAccelVariance = 0;
  float tangentialAcceleration = 0, tangentialAccelVariance = 0;
  float startSize = 10, startSizeVariance = 0;
  float finishSize = 10, finishSizeVariance = 0;  // a file's -1 (same as start) reads as startSize
  float rotationStart = 0, rotationStartVariance = 0;
  float rotationEnd = 0, rotationEndVariance = 0;
  Color4F startColor, startColorVariance{0, 0, 0, 0};
  Color4F finishColor, finishColorVariance{0, 0, 0, 0};
  float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0;
  float rotatePerSecond = 0, rotatePerSecondVariance = 0;
  int blendFuncSource = 770, blendFuncDestination = 771;
  int positionType = 0;  // 0 free, 1 relative, 2 grouped
  bool autoRemoveOnFinish = false;
  float emissionRate() const;  // maxParticles / lifespan
};

std::optional<ParticleDescription> parseParticleDescription(const char* xml, size_t size, const std::string& name);
// Reads from the asset folder; nullopt (with one log line) when missing or broken.
std::optional<ParticleDescription> loadParticleDescription(const std::string& assetName);

}  // namespace eng
