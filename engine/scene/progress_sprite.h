// Progress sprite: draws part of a source sprite's picture, as a bar (a wipe from a midpoint at a change rate)
// or a radial sweep (clockwise from 12 o'clock around the midpoint). The percentage is clamped to 0-100 on every
// set; 0 draws nothing, 100 all. The source sprite is owned (retained), never in the tree.
#pragma once

#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/scene/targets.h"

namespace eng {

enum class ProgressType { Radial, Bar };

class ProgressSprite : public Node, public ProgressTarget {
 public:
  static ProgressSprite* create(Sprite* source);
  bool init() override;
  bool init(Sprite* source);
  const char* kind() const override { return "progress"; }
  std::string resourceName() const override { return sprite_ ? sprite_->picture() : std::string(); }

  // Content size becomes the sprite's.
  void setSprite(Sprite* source);
  Sprite* sprite() const { return sprite_.get(); }

  void setType(ProgressType type) { type_ = type; }
  ProgressType type() const { return type_; }
  // A fraction of the picture, (0, 0) its lower-left corner; clamped to 0-1.
  void setMidpoint(Vec2 midpoint);
  Vec2 midpoint() const { return midpoint_; }
  // Bar only: 1 on an axis wipes along it from the midpoint, 0 keeps that axis whole.
  void setBarChangeRate(Vec2 rate) { rate_ = rate; }
  Vec2 barChangeRate() const { return rate_; }

  void setPercentage(float percent) override;  // NaN reads as 0
  float percentage() const override { return percentage_; }

  // The part of the picture that shows, in node space: a rect for bars; empty at 0 and for radial sweeps.
  Rect barRect() const;

  void draw(Canvas& canvas, const DrawState& state) const override;

 private:
  RefPtr<Sprite> sprite_;
  ProgressType type_ = ProgressType::Radial;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 rate_{1, 1};
  float percentage_ = 0;
};

}  // namespace eng
