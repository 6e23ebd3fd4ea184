// Sprite: a picture (a whole texture or a rect of it) drawn over its content size, tinted by its colour, with
// flips as set-flags. Pictures come from the texture cache (a missing one is a placeholder of its table size)
// or from registered sprite frames. Relies on resources/texture.h and the renderer's canvas.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/render/canvas.h"
#include "engine/resources/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/targets.h"

namespace eng {

class Sprite : public Node, public PictureTarget, public FlipTarget {
 public:
  static Sprite* create();  // no picture: draws nothing
  // An empty name gives a sprite with no picture.
  static Sprite* create(const std::string& pictureName);
  static Sprite* createWithTexture(Texture* texture);
  static Sprite* createWithSpriteFrame(const SpriteFrame& frame);
  // A frame name that is not registered is looked up as a picture file.
  static Sprite* createWithSpriteFrameName(const std::string& frameName);

  bool init() override;
  bool init(const std::string& pictureName);
  bool init(Texture* texture);
  bool init(const SpriteFrame& frame);

  const char* kind() const override { return "sprite"; }
  std::string resourceName() const override { return picture_; }

  // A registered sprite frame of that name, else the picture file; takes the new picture's size.
  void setPicture(const std::string& pictureName) override;
  std::string picture() const override { return picture_; }

  // The whole texture; content size becomes its size.
  void setTexture(Texture* texture);
  Texture* texture() const { return texture_.get(); }
  void setSpriteFrame(const SpriteFrame& frame);
  // Texels of the texture, origin top-left; content size becomes the rect's size.
  void setTextureRect(const Rect& rect);
  const Rect& textureRect() const { return rect_; }

  void setFlippedX(bool flipped) override { flipX_ = flipped; }
  void setFlippedY(bool flipped) override { flipY_ = flipped; }
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }

  void draw(Canvas& canvas, const DrawState& state) const override;
  void foresee(Canvas& canvas) const override;
  // Draws the picture placed by `toCanvas` (node space to canvas). `clip`, when given, is a convex polygon in
  // node space that limits what shows (progress sprites).
  void drawPicture(Canvas& canvas, const AffineTransform& toCanvas, Color3B tint, uint8_t opacity,
                   const Vec2* clip = nullptr, int clipCount = 0) const;

 private:
  TexelRect texelRect() const { return texels_; }

  RefPtr<Texture> texture_;
  Rect rect_;
  TexelRect texels_;  // rect_ rounded, once when set rather than in every draw
  std::string picture_;
  bool flipX_ = false;
  bool flipY_ = false;
  mutable Resampled resampled_;  // what its last turned draws laid, for when it stands still
};

}  // namespace eng
