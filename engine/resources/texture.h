// Textures: pixels the renderer reads, made from an image or from raw data in one of five formats, with a
// whole-texture upload that replaces the pixels (there is no GPU: the upload goes to what the renderer reads).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/canvas.h"
#include "engine/resources/image.h"

namespace eng {

enum class PixelFormat { RGBA8888, RGB565, A8, RGBA4444, RGB5A1 };

int bytesPerPixel(PixelFormat format);
// Converts raw pixels of a format to RGBA8888 and back (A8 reads as white with that alpha).
// 16-bit formats are little-endian words, red in the high bits: RGB565 r5 g6 b5, RGBA4444 r4 g4 b4 a4,
// RGB5A1 r5 g5 b5 a1 (alpha the lowest bit). Reading widens a channel by repeating its bits; writing keeps the
// high bits.
void decodePixels(PixelFormat format, const uint8_t* src, int width, int height, std::vector<uint8_t>& rgbaOut);
void encodePixels(PixelFormat format, const uint8_t* rgba, int width, int height, std::vector<uint8_t>& out);

class Texture : public Ref {
 public:
  // Null (logged) for no data or a size outside 1..kMaxImageSide.
  static Texture* createWithImage(const Image& image, const std::string& name = {});
  static Texture* createWithData(const void* data, PixelFormat format, int width, int height,
                                 const std::string& name = {});
  // A tinted box with its name written in it, for a picture that could not be had. The tint comes from the
  // name, so one picture always looks the same; the size is rounded and kept within the placeholder budget
  // (Assets::kMaxPlaceholderSide, Assets::kMaxPlaceholderPixels), shrunk with its shape kept.
  static Texture* createPlaceholder(const std::string& name, Size size);

  // Whole-texture upload (level 0): replaces every pixel, and the size. Bad data is logged and ignored.
  void upload(const void* data, PixelFormat format, int width, int height);
  // Replaces rows [y0, y0 + rows) of width() pixels each, from `data` (the first of those rows, in `format`),
  // keeping the size and format: what a texture changed in a band of rows pays for that band only. False,
  // changing nothing (logged), without data or for rows outside the texture.
  bool uploadRows(const void* data, PixelFormat format, int y0, int rows);

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  Size contentSize() const { return Size(static_cast<float>(image_.width), static_cast<float>(image_.height)); }
  // RGBA8888, rows top first. A placeholder paints its box and name the first time its pixels are asked for, so
  // that a screen building hundreds of missing pictures pays only for those it draws.
  const Image& pixels() const {
    if (unpainted_) paintPlaceholder();
    return image_;
  }
  // For targets that draw into a texture. Each round of writes asks again: the asking marks the pixels changed, so
  // that nothing drawn from the old ones is laid again.
  Image& mutablePixels() {
    if (unpainted_) paintPlaceholder();
    version_ = freshPixelsVersion();
    return image_;
  }
  // False for a placeholder whose pixels nothing asked for yet.
  bool painted() const { return !unpainted_; }
  // The pixels as the canvas draws them, with their change number.
  ImageView view() const {
    ImageView out(pixels());
    out.version = version_;
    return out;
  }
  PixelFormat format() const { return format_; }
  const std::string& name() const { return name_; }
  bool isPlaceholder() const { return placeholder_; }

  Texture() = default;

 private:
  friend class TextureCache;
  static Texture* makePlaceholder(const std::string& name, Size size);  // not autoreleased
  bool assign(const void* data, PixelFormat format, int width, int height);
  void paintPlaceholder() const;

  mutable Image image_;
  mutable bool unpainted_ = false;
  mutable uint64_t version_ = freshPixelsVersion();  // a fresh one with every change to image_
  PixelFormat format_ = PixelFormat::RGBA8888;
  std::string name_;
  bool placeholder_ = false;
};

// The texture cache: one texture per picture name. addImage never fails: a missing or corrupt picture gives a
// placeholder of its table size, logged once per name.
// The cache holds one reference to each texture; the pointers it returns stay valid while it holds them.
class TextureCache {
 public:
  static TextureCache& instance();
  Texture* addImage(const std::string& pictureName);
  Texture* textureForKey(const std::string& pictureName) const;
  void addTexture(const std::string& key, Texture* texture);  // replaces what the key held
  void removeAllTextures();
  void removeUnusedTextures();  // those only the cache still holds
  // The names of the textures something besides the cache holds, and the removal of those among them that nothing
  // holds any more: what a replaced scene alone showed goes with it, while pictures no scene took yet stay.
  std::vector<std::string> namesInUse() const;
  void removeUnusedTextures(const std::vector<std::string>& among);
  size_t size() const;

  ~TextureCache();

 private:
  using Entries = std::map<std::string, Texture*>;
  Entries::iterator removeIfUnused(Entries::iterator it);  // the next entry

  Entries textures_;
};

// A sprite frame: a named rectangle of a texture.
struct SpriteFrame {
  RefPtr<Texture> texture;
  Rect rect;  // in texture pixels, origin top-left
  std::string name;
};

class SpriteFrameCache {
 public:
  static SpriteFrameCache& instance();
  void addSpriteFrame(const std::string& name, const SpriteFrame& frame);
  const SpriteFrame* spriteFrameByName(const std::string& name) const;  // null when unknown
  void removeAll();

 private:
  std::map<std::string, SpriteFrame> frames_;
};

}  // namespace eng
