/*
 * Draws nodes into a canvas of its own and copies the pixels to a texture on demand. Drawing calls
 * change the canvas at once, while an existing texture keeps its old pixels until end() uploads
 * the new ones. In a scene the node paints straight from the canvas and needs no texture. The
 * drawing flag is only a record: drawNode() and clear() work without begin().
 */
#include "engine/scene/render_texture.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/base/log.h"
#include "engine/render/renderer.h"

namespace eng {

RenderTexture* RenderTexture::create(int width, int height) {
  return createAutoreleased<RenderTexture>(width, height);
}

// Can be run again: the old texture is dropped, so texture() builds one of the new size.
bool RenderTexture::init(int width, int height) {
  int w = std::clamp(width, 1, kMaxSide), h = std::clamp(height, 1, kMaxSide);
  if (w != width || h != height) logf("render", "render texture of %dx%d made %dx%d", width, height, w, h);
  // Out of memory, it is made 1x1 rather than failing the scene that asked for it.
  texture_ = nullptr;
  auto make = [this](int width, int height) {
    try {
      canvas_.resize(width, height);
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    }
  };
  if (!make(w, h)) {
    logf("render", "render texture of %dx%d: out of memory, made 1x1", w, h);
    w = h = 1;
    // Fails only when not even a single pixel can be allocated.
    if (!make(w, h)) return false;
  }
  setContentSize({static_cast<float>(w), static_cast<float>(h)});
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

void RenderTexture::begin() { drawing_ = true; }

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  // Clamped before scaling so that the cast cannot wrap; 0.5 becomes 128.
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  beginWithClear(Color4B{byte(r), byte(g), byte(b), byte(a)});
}

void RenderTexture::beginWithClear(Color4B colour) {
  canvas_.clear(colour);
  drawing_ = true;
}

void RenderTexture::clear(Color4B colour) { canvas_.clear(colour); }

void RenderTexture::drawNode(Node* node) {
  if (!node) return;
  // Turns y up into rows counted downwards: in a target 100 high, y = 0 maps to 100 and y = 100
  // maps to 0.
  AffineTransform own{1, 0, 0, -1, 0, static_cast<float>(canvas_.height())};
  Renderer renderer;
  renderer.render(node, canvas_, own, own, 255);
}

void RenderTexture::end() {
  drawing_ = false;
  if (!texture_) return;  // made from these pixels when asked for
  Image image = canvas_.toImage();
  // The same texture object is refilled, so pointers handed out by texture() earlier show the new
  // pixels.
  texture_->upload(image.rgba.data(), PixelFormat::RGBA8888, image.width, image.height);
}

Texture* RenderTexture::texture() const {
  if (!texture_) {
    try {
      // On failure texture_ stays null, so the next call tries again.
      texture_ = Texture::createWithImage(canvas_.toImage(), "render texture");
    } catch (const std::bad_alloc&) {
      logf("render", "render texture of %dx%d: out of memory for its texture", canvas_.width(), canvas_.height());
    }
  }
  return texture_.get();
}

Image RenderTexture::newImage(bool flipY) const { return canvas_.toImage(!flipY); }

bool RenderTexture::saveToFile(const std::string& path) const { return canvas_.savePng(path); }

void RenderTexture::draw(Canvas& canvas, const DrawState& state) const {
  Paint paint;
  paint.tint = color();
  paint.opacity = state.opacity;
  float w = static_cast<float>(canvas_.width()), h = static_cast<float>(canvas_.height());
  canvas.drawImage(canvas_.view(), {0, 0, canvas_.width(), canvas_.height()}, state.transform * texelToLocal(w, h),
                   paint);
}

}  // namespace eng
