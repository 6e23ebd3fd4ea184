/*
 * Draws a rectangle of a texture across the node's content size. Each way of choosing a picture,
 * by name, texture or frame, ends in setTextureRect, which sets the source rect and the content
 * size together so that they stay in step. Drawing goes through drawPicture, which composes texel
 * space, node space and canvas space. Without a texture the sprite draws nothing.
 */
#include "engine/scene/sprite.h"

#include <cmath>

namespace eng {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }
Sprite* Sprite::create(const std::string& pictureName) { return createAutoreleased<Sprite>(pictureName); }
Sprite* Sprite::createWithTexture(Texture* texture) { return createAutoreleased<Sprite>(texture); }
Sprite* Sprite::createWithSpriteFrame(const SpriteFrame& frame) { return createAutoreleased<Sprite>(frame); }

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
  Sprite* sprite = create();
  sprite->setPicture(frameName);
  return sprite;
}

bool Sprite::init() {
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

bool Sprite::init(const std::string& pictureName) {
  init();
  if (!pictureName.empty()) {
    setTexture(TextureCache::instance().addImage(pictureName));
    // setTexture leaves the name alone, so it is recorded here; a sprite made straight from a
    // texture has an empty name.
    picture_ = pictureName;
  }
  return true;
}

bool Sprite::init(Texture* texture) {
  init();
  setTexture(texture);
  return true;
}

bool Sprite::init(const SpriteFrame& frame) {
  init();
  setSpriteFrame(frame);
  return true;
}

void Sprite::setPicture(const std::string& pictureName) {
  // A registered frame wins over a picture file of the same name. The requested name is stored
  // last, over the one setSpriteFrame took from the frame.
  if (const SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(pictureName)) {
    setSpriteFrame(*frame);
  } else if (pictureName.empty()) {
    texture_ = nullptr;
    setTextureRect({});
  } else {
    setTexture(TextureCache::instance().addImage(pictureName));
  }
  picture_ = pictureName;
}

void Sprite::setTexture(Texture* texture) {
  texture_ = texture;
  // A null texture gives an empty rect, so the content size drops to zero as well.
  setTextureRect(texture ? Rect(0, 0, texture->contentSize().width, texture->contentSize().height) : Rect());
}

void Sprite::setSpriteFrame(const SpriteFrame& frame) {
  texture_ = frame.texture;
  picture_ = frame.name;
  setTextureRect(frame.rect);
}

void Sprite::setTextureRect(const Rect& rect) {
  rect_ = rect;
  // Only the texels are rounded: a rect 10.6 wide reads 11 texels but keeps a content size of
  // 10.6.
  texels_ = {static_cast<int>(std::lround(rect.origin.x)), static_cast<int>(std::lround(rect.origin.y)),
             static_cast<int>(std::lround(rect.size.width)), static_cast<int>(std::lround(rect.size.height))};
  setContentSize(rect.size);
}

void Sprite::draw(Canvas& canvas, const DrawState& state) const {
  drawPicture(canvas, state.transform, color(), state.opacity);
}


void Sprite::foresee(Canvas& canvas) const {
  // Standing still, a turned sprite lays what it kept and reads no texel; and a placeholder is painted only when
  // drawn.
  if (texture_ && texture_->painted() && !resampled_.ready()) canvas.foresee(texture_->view(), texelRect());
}

void Sprite::drawPicture(Canvas& canvas, const AffineTransform& toCanvas, Color3B tint, uint8_t opacity,
                         const Vec2* clip, int clipCount) const {
  if (!texture_) return;
  const TexelRect texels = texelRect();
  AffineTransform toLocal = texelToLocal(static_cast<float>(texels.width), static_cast<float>(texels.height), flipX_,
                                         flipY_);
  Paint paint;
  paint.tint = tint;
  paint.opacity = opacity;
  if (!clip) {
    // The kept resampling is handed over for unclipped draws only; the clipped call below goes
    // without it.
    canvas.drawImage(texture_->view(), texels, toCanvas * toLocal, paint, nullptr, 0, &resampled_);
    return;
  }
  // The clip is given in node space; the canvas wants it in texel space.
  constexpr int kMaxClip = 16;
  Vec2 inTexels[kMaxClip];
  // Bounds the loop to the fixed array; points after the sixteenth are ignored.
  clipCount = std::min(clipCount, kMaxClip);
  AffineTransform toTexels = toLocal.inverse();
  for (int i = 0; i < clipCount; ++i) inTexels[i] = toTexels.apply(clip[i]);
  canvas.drawImage(texture_->view(), texels, toCanvas * toLocal, paint, inTexels, clipCount);
}

}  // namespace eng
