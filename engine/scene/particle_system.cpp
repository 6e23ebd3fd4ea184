/*
 * Emits, moves and draws short-lived particles from a description. Entering the scene schedules
 * update(), which emits by accumulated time, then ages and moves every particle, and can finally
 * take a finished system out of its parent. emit() turns start and end values into rates per
 * second, so that update() only has to add them up. Each particle keeps its offset from the
 * emitter and the emitter's origin at birth; drawing combines the two with the present origin, and
 * both origins must be in the space that positionType_ selects.
 */
#include "engine/scene/particle_system.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/base/random.h"
#include "engine/render/canvas.h"
#include "engine/resources/assets.h"

namespace eng {
namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180;
constexpr int kDotSide = 32;

// Scales a variance to either side of its base: a lifespan of 0.8 with variance 0.2 falls between
// 0.6 and 1.0.
float random11() { return randomFloat(-1, 1); }

// Inline: the update calls it for every particle of every system each frame.
inline Color4F clampColour(Color4F c) {
  return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
          std::clamp(c.a, 0.0f, 1.0f)};
}

// Each channel draws its own random number, so a variance shifts the hue as well as the
// brightness.
Color4F vary(Color4F base, Color4F variance) {
  return clampColour({base.r + variance.r * random11(), base.g + variance.g * random11(),
                      base.b + variance.b * random11(), base.a + variance.a * random11()});
}

// A white dot that fades to its rim, for particles without a picture.
const Image& softDot() {
  // Built once, on the first call, and shared by all systems from then on.
  static const Image dot = [] {
    Image image;
    image.width = image.height = kDotSide;
    image.rgba.resize(kDotSide * kDotSide * 4);
    for (int y = 0; y < kDotSide; ++y)
      for (int x = 0; x < kDotSide; ++x) {
        // Pixel centres mapped to -1..1 across the picture: column 0 gives -0.96875 and column 31
        // gives 0.96875.
        float dx = (x + 0.5f) / kDotSide * 2 - 1, dy = (y + 0.5f) / kDotSide * 2 - 1;
        float fall = std::max(0.0f, 1 - (dx * dx + dy * dy));
        uint8_t* p = image.pixel(x, y);
        p[0] = p[1] = p[2] = 255;
        // Squaring softens the rim: where the squared distance is 0.5, alpha is 0.25 * 255,
        // rounded to 64. The corners lie outside the circle and get 0.
        p[3] = static_cast<uint8_t>(std::lround(fall * fall * 255));
      }
    return image;
  }();
  return dot;
}

// Drops the translation because the result is applied to differences between two points, which a
// shift must not change.
AffineTransform linearInverse(AffineTransform t) {
  t.tx = t.ty = 0;
  return t.inverse();
}

}  // namespace

ParticleDescription ParticleSystem::fallbackDescription() {
  ParticleDescription d;
  d.maxParticles = 30;
  d.lifespan = 0.8f;
  d.lifespanVariance = 0.2f;
  d.angle = 90;
  d.angleVariance = 30;
  d.speed = 60;
  d.speedVariance = 20;
  d.startSize = 12;
  d.startSizeVariance = 4;
  d.finishSize = 4;
  d.startColor = {1, 1, 1, 1};
  d.finishColor = {1, 1, 1, 0};
  return d;
}

ParticleSystem* ParticleSystem::create(const std::string& descriptionFile) {
  return createAutoreleased<ParticleSystem>(descriptionFile);
}

ParticleSystem* ParticleSystem::createWithDescription(const ParticleDescription& description, const std::string& name) {
  return createAutoreleased<ParticleSystem>(description, name);
}

bool ParticleSystem::init() { return init(fallbackDescription(), {}); }

bool ParticleSystem::init(const std::string& descriptionFile) {
  // The reader logs the one line about a missing or broken file.
  std::optional<ParticleDescription> loaded = loadParticleDescription(descriptionFile);
  // A description that cannot be loaded still gives a working emitter, and the requested file name
  // is kept with it.
  return init(loaded ? *loaded : fallbackDescription(), descriptionFile);
}

bool ParticleSystem::init(const ParticleDescription& description, const std::string& name) {
  d_ = description;
  file_ = name;
  setTotalParticles(d_.maxParticles);
  emissionRate_ = d_.emissionRate();
  // Zero means no emission to update(). An infinite rate would make the time between births 0, and
  // one update would then fill the system to its total.
  if (!std::isfinite(emissionRate_) || emissionRate_ < 0) emissionRate_ = 0;
  duration_ = d_.duration;
  // Clamped before the cast, so that an out-of-range number in a description still names one of
  // the three position types.
  positionType_ = static_cast<ParticlePositionType>(std::clamp(d_.positionType, 0, 2));
  autoRemove_ = d_.autoRemoveOnFinish;
  if (!d_.textureFileName.empty()) {
    // Description files name their picture beside themselves.
    std::string beside = (std::filesystem::path(name).parent_path() / d_.textureFileName).generic_string();
    // For a description "fx/a.plist" with picture "b.png", "fx/b.png" is tried first, then "b.png"
    // as written.
    texture_ = TextureCache::instance().addImage(Assets::exists(beside) ? beside : d_.textureFileName);
  }
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

// Updates run only between entering and leaving the scene. Leaving keeps the particles, so a
// system that enters again carries on with them.
void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

void ParticleSystem::setTotalParticles(int count) {
  total_ = std::clamp(count, 0, ParticleDescription::kMaxParticlesCap);
  // Lowering the total below the living count drops the surplus at once, from the back of the
  // list.
  if (particleCount() > total_) particles_.resize(total_);
}

// Ends emission only: living particles play out their time. resetSystem() is what clears them and
// restarts the clock.
void ParticleSystem::stopSystem() {
  active_ = false;
  emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  particles_.clear();
}

// The origin is in world space for Free, in the parent's space for Relative, and unused by
// drawPosition() for Grouped.
Vec2 ParticleSystem::emitterOrigin() const {
  switch (positionType_) {
    case ParticlePositionType::Free: return nodeToWorldTransform().apply(Vec2());
    case ParticlePositionType::Relative: return position();
    case ParticlePositionType::Grouped: break;
  }
  return {};
}

void ParticleSystem::update(float dt) {
  // Written as a negation so that NaN becomes 0 as well as negative steps.
  if (!(dt > 0)) dt = 0;
  Vec2 origin = emitterOrigin();
  if (active_ && emissionRate_ > 0) {
    float rate = 1 / emissionRate_;
    // Time is not saved up while the system is full, or the first free places would be filled in a
    // burst. At 40 per second a birth costs 0.025, so a step of 0.06 from zero emits two and keeps
    // 0.01.
    if (particleCount() < total_) emitCounter_ += dt;
    while (particleCount() < total_ && emitCounter_ >= rate) {
      emit(origin);
      emitCounter_ -= rate;
    }
    elapsed_ += dt;
    // A negative duration never ends.
    if (duration_ >= 0 && duration_ < elapsed_) stopSystem();
  }

  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) {
      // The last particle fills the gap, so removal is cheap but order is not kept. i stays put
      // because the moved particle has not had its step yet.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    if (d_.emitterType == 0) {
      Vec2 radial;
      float length = p.pos.length();
      // A particle exactly on the emitter's centre has no outward direction, and dividing by its
      // zero length would give NaN.
      if (length > 0) radial = p.pos / length;
      // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
      Vec2 tangential{-radial.y, radial.x};
      Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + d_.gravity;
      p.dir += accel * dt;
      p.pos += p.dir * dt;
    } else {
      // Both values are in radians here, whatever the name says: emit() has converted them.
      p.angle += p.degreesPerSecond * dt;
      p.radius += p.deltaRadius * dt;
      // The position is rebuilt from angle and radius at each step, replacing the offset given at
      // birth. Angle 0 lies on the negative x side.
      p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    p.colour = clampColour({p.colour.r + p.deltaColour.r * dt, p.colour.g + p.deltaColour.g * dt,
                            p.colour.b + p.deltaColour.b * dt, p.colour.a + p.deltaColour.a * dt});
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    ++i;
  }

  // Waits for the last particle to die, so stopping a system lets its tail fade before the node
  // goes.
  if (!active_ && particles_.empty() && autoRemove_ && parent()) {
    unscheduleUpdate();
    removeFromParent();  // may release this node: nothing after
  }
}

void ParticleSystem::emit(Vec2 origin) {
  Particle p;
  p.timeToLive = std::max(0.0f, d_.lifespan + d_.lifespanVariance * random11());
  float life = p.timeToLive;
  p.pos = {d_.sourcePositionVariance.x * random11(), d_.sourcePositionVariance.y * random11()};
  p.startPos = origin;

  Color4F start = vary(d_.startColor, d_.startColorVariance);
  Color4F end = vary(d_.finishColor, d_.finishColorVariance);
  p.colour = start;
  float startSize = std::max(0.0f, d_.startSize + d_.startSizeVariance * random11());
  p.size = startSize;
  float startSpin = d_.rotationStart + d_.rotationStartVariance * random11();
  float endSpin = d_.rotationEnd + d_.rotationEndVariance * random11();
  p.rotation = startSpin;
  // A particle without life would divide by zero here. It gets no rates, and the ageing loop
  // removes it in the same update.
  if (life > 0) {
    p.deltaColour = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                     (end.a - start.a) / life};
    // The marker value skips the size change instead of being taken as a size. Otherwise, going
    // from 12 to 4 over 0.8 seconds gives -10 per second.
    if (d_.finishSize != kSizeEqualToStart) {
      float endSize = std::max(0.0f, d_.finishSize + d_.finishSizeVariance * random11());
      p.deltaSize = (endSize - startSize) / life;
    }
    p.deltaRotation = (endSpin - startSpin) / life;
  }

  if (d_.emitterType == 0) {
    float a = (d_.angle + d_.angleVariance * random11()) * kRadians;
    float s = d_.speed + d_.speedVariance * random11();
    p.dir = Vec2(std::cos(a), std::sin(a)) * s;
    p.radialAccel = d_.radialAcceleration + d_.radialAccelVariance * random11();
    p.tangentialAccel = d_.tangentialAcceleration + d_.tangentialAccelVariance * random11();
  } else {
    float startRadius = d_.maxRadius + d_.maxRadiusVariance * random11();
    p.radius = startRadius;
    // Reaches minRadius just as life runs out: from 100 to 20 in 2 seconds is -40 per second.
    if (life > 0) p.deltaRadius = (d_.minRadius - startRadius) / life;
    p.angle = (d_.angle + d_.angleVariance * random11()) * kRadians;
    p.degreesPerSecond = (d_.rotatePerSecond + d_.rotatePerSecondVariance * random11()) * kRadians;
  }
  // Room for all of them at the first emission, not when the total is set: a scene sets up dozens of emitters
  // that may never run, and as many blocks of kilobytes taken among its thousands of small ones slow the set-up.
  if (particles_.capacity() < static_cast<size_t>(total_)) particles_.reserve(total_);
  particles_.push_back(p);
}

// If the emitter has moved 10 to the right since the birth, startPos - origin is -10 in x. Under a
// scale of 2 that becomes -5 in local units, which the node's transform turns back into 10.
Vec2 ParticleSystem::drawPosition(const Particle& p, const AffineTransform& toLocal, Vec2 origin) const {
  if (positionType_ == ParticlePositionType::Grouped) return p.pos;
  // The emitter has moved since the particle's birth: the particle stays where it was born.
  return p.pos + toLocal.apply(p.startPos - origin);
}

std::vector<Vec2> ParticleSystem::particlePositions() const {
  // Must match the space emitterOrigin() uses: world for Free, the parent's for Relative.
  AffineTransform toLocal = positionType_ == ParticlePositionType::Free ? linearInverse(nodeToWorldTransform())
                                                                         : linearInverse(nodeToParentTransform());
  Vec2 origin = emitterOrigin();
  std::vector<Vec2> out;
  out.reserve(particles_.size());
  for (const Particle& p : particles_) out.push_back(drawPosition(p, toLocal, origin));
  return out;
}

void ParticleSystem::draw(Canvas& canvas, const DrawState& state) const {
  if (particles_.empty()) return;
  // A missing, placeholder or empty picture falls back to the soft dot.
  const Image& picture = texture_ && !texture_->isPlaceholder() && !texture_->pixels().empty() ? texture_->pixels()
                                                                                              : softDot();
  float tw = static_cast<float>(picture.width), th = static_cast<float>(picture.height);
  // Puts the picture's middle at the origin, so that each particle scales and turns about its own
  // centre.
  AffineTransform centred = AffineTransform::translation(-tw / 2, -th / 2) * texelToLocal(tw, th);
  Paint paint;
  paint.blend = d_.blendFuncDestination == 1 ? Blend::Additive : Blend::Normal;
  std::vector<Vec2> positions = particlePositions();
  for (size_t i = 0; i < particles_.size(); ++i) {
    const Particle& p = particles_[i];
    if (!(p.size > 0)) continue;
    // The longer side takes the particle's size: a 64 by 32 picture at size 16 is drawn 16 by 8.
    float k = p.size / std::max(tw, th);
    float turn = p.rotation * kRadians;  // clockwise
    float c = std::cos(turn) * k, s = std::sin(turn) * k;
    AffineTransform place{c, -s, s, c, positions[i].x, positions[i].y};
    // Rounds half up as lround does for these non-negative values (NaN gives 0), without a libm call for each
    // channel of each particle; v + 0.5 would round 0.49999997 up in float arithmetic.
    auto byte = [](float v) {
      const float x = std::clamp(v, 0.0f, 1.0f) * 255;
      if (!(x > 0)) return uint8_t{0};
      const int whole = static_cast<int>(x);
      return static_cast<uint8_t>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
    };
    paint.tint = {byte(p.colour.r), byte(p.colour.g), byte(p.colour.b)};
    // Adding 127 rounds to the nearest value: alpha 100 under opacity 99 gives 39, where plain
    // division would give 38.
    paint.opacity = static_cast<uint8_t>((byte(p.colour.a) * state.opacity + 127) / 255);
    canvas.drawImage(picture, {0, 0, picture.width, picture.height}, state.transform * place * centred, paint);
  }
}

}  // namespace eng
