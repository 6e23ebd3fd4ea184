// Particle system: an emitter read from a description file (gravity or radius mode), simulated every frame from
// the moment it enters the scene, visible or not, with the engine's random source (runs replay after
// seedRandom). Particles live in the world (free), follow the emitter's parent (relative) or the emitter
// (grouped). A missing or broken description (logged once by its reader) gives a small default emitter.
// Relies on resources/particle_description.h, the texture cache and the scheduler.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/resources/particle_description.h"
#include "engine/resources/texture.h"
#include "engine/scene/node.h"

namespace eng {

enum class ParticlePositionType { Free = 0, Relative = 1, Grouped = 2 };

class ParticleSystem : public Node {
 public:
  static constexpr float kDurationInfinite = -1;
  static constexpr float kSizeEqualToStart = -1;  // an end size of -1 keeps the start size

  static ParticleSystem* create(const std::string& descriptionFile);
  static ParticleSystem* createWithDescription(const ParticleDescription& description, const std::string& name = {});
  // The emitter used when a description cannot be had.
  static ParticleDescription fallbackDescription();

  bool init() override;
  bool init(const std::string& descriptionFile);
  bool init(const ParticleDescription& description, const std::string& name);
  const char* kind() const override { return "particles"; }
  std::string resourceName() const override { return file_; }

  void onEnter() override;  // starts the simulation
  void onExit() override;
  void update(float dt) override;

  // Stops emitting; the particles alive run out their lives.
  void stopSystem();
  // Drops every particle and emits again from time 0.
  void resetSystem();
  bool isActive() const { return active_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Capped at ParticleDescription::kMaxParticlesCap.
  void setTotalParticles(int count);
  int totalParticles() const { return total_; }
  // Removes itself from its parent once stopped and empty.
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }

  void setDuration(float seconds) { duration_ = seconds; }
  float duration() const { return duration_; }
  float elapsed() const { return elapsed_; }
  void setPositionType(ParticlePositionType type) { positionType_ = type; }
  ParticlePositionType positionType() const { return positionType_; }
  void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
  float emissionRate() const { return emissionRate_; }

  void setStartColor(const Color4F& c) { d_.startColor = c; }
  Color4F startColor() const { return d_.startColor; }
  void setStartColorVar(const Color4F& c) { d_.startColorVariance = c; }
  Color4F startColorVar() const { return d_.startColorVariance; }
  void setEndColor(const Color4F& c) { d_.finishColor = c; }
  Color4F endColor() const { return d_.finishColor; }
  void setEndColorVar(const Color4F& c) { d_.finishColorVariance = c; }
  Color4F endColorVar() const { return d_.finishColorVariance; }
  void setStartSize(float size) { d_.startSize = size; }
  float startSize() const { return d_.startSize; }
  void setStartSizeVar(float v) { d_.startSizeVariance = v; }
  float startSizeVar() const { return d_.startSizeVariance; }
  void setEndSize(float size) { d_.finishSize = size; }
  float endSize() const { return d_.finishSize; }
  void setEndSizeVar(float v) { d_.finishSizeVariance = v; }
  float endSizeVar() const { return d_.finishSizeVariance; }
  void setStartSpin(float degrees) { d_.rotationStart = degrees; }
  float startSpin() const { return d_.rotationStart; }
  void setEndSpin(float degrees) { d_.rotationEnd = degrees; }
  float endSpin() const { return d_.rotationEnd; }
  void setLife(float seconds) { d_.lifespan = seconds; }
  float life() const { return d_.lifespan; }
  void setLifeVar(float seconds) { d_.lifespanVariance = seconds; }
  void setAngle(float degrees) { d_.angle = degrees; }
  float angle() const { return d_.angle; }
  void setAngleVar(float degrees) { d_.angleVariance = degrees; }
  void setSpeed(float speed) { d_.speed = speed; }
  float speed() const { return d_.speed; }
  void setSpeedVar(float v) { d_.speedVariance = v; }
  void setGravity(Vec2 g) { d_.gravity = g; }
  Vec2 gravity() const { return d_.gravity; }
  void setPosVar(Vec2 v) { d_.sourcePositionVariance = v; }
  Vec2 posVar() const { return d_.sourcePositionVariance; }
  const ParticleDescription& description() const { return d_; }

  // Particles draw this picture; none, or a placeholder, draws soft dots.
  void setTexture(Texture* texture) { texture_ = texture; }
  Texture* texture() const { return texture_.get(); }

  // Where a particle is drawn, in this node's space (tests, touch probes).
  std::vector<Vec2> particlePositions() const;

  void draw(Canvas& canvas, const DrawState& state) const override;

 private:
  struct Particle {
    Vec2 pos;       // from the emitter's origin at birth
    Vec2 startPos;  // the emitter's origin at birth: world (free) or parent space (relative)
    Color4F colour, deltaColour;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    Vec2 dir;  // gravity mode
    float radialAccel = 0, tangentialAccel = 0;
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radius mode
  };

  void emit(Vec2 origin);
  Vec2 emitterOrigin() const;
  Vec2 drawPosition(const Particle& p, const AffineTransform& toLocal, Vec2 origin) const;

  ParticleDescription d_;
  std::string file_;
  RefPtr<Texture> texture_;
  std::vector<Particle> particles_;
  int total_ = 0;
  float emissionRate_ = 0;
  float duration_ = kDurationInfinite;
  float elapsed_ = 0;
  float emitCounter_ = 0;
  ParticlePositionType positionType_ = ParticlePositionType::Free;
  bool active_ = true;
  bool autoRemove_ = false;
};

}  // namespace eng
