/*
 * Turns pixel data in several formats into RGBA textures, draws labelled boxes for pictures that
 * cannot be used, and keeps textures and sprite frames by name. Pixels come in through
 * Texture::assign, which decodes whole pictures, or uploadRows, which replaces a band; addImage
 * instead moves a decoded PNG straight into a new texture. A placeholder starts as a size and a
 * flag, and its pixels are painted later, on need. Whole uploads, row uploads and painting each
 * take a fresh version number. The texture cache owns one reference to each entry, and its
 * clean-up depends on that count.
 */
#include "engine/resources/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>

#include "engine/base/log.h"
#include "engine/resources/assets.h"
#include "engine/resources/font.h"

namespace eng {
namespace {

constexpr const char* kTag = "texture";
// addImage compares error texts with this one to tell a lack of memory from a corrupt file, so a
// failure worded differently would be logged as a corrupt PNG.
constexpr const char* kOutOfMemory = "out of memory";
constexpr uint8_t kPlaceholderFillAlpha = 160;

// The top bits are repeated in the low ones so that the full range is reached: 31 gives 248 | 7 =
// 255 and 16 gives 128 | 4 = 132, where a plain shift would stop at 248. The argument must already
// be masked to its bit count.
inline uint8_t widen5(unsigned v) { return static_cast<uint8_t>((v << 3) | (v >> 2)); }
inline uint8_t widen6(unsigned v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }
inline uint8_t widen4(unsigned v) { return static_cast<uint8_t>((v << 4) | v); }

// Both limits count: 16384 x 1024 is exactly the pixel limit and passes, while 16384 x 1025 has
// legal sides and is still refused.
bool acceptableSize(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         static_cast<long long>(width) * height <= kMaxImagePixels;
}

// Gives a name the same placeholder colours on every run, which std::hash does not promise. The
// unsigned char keeps bytes above 127 from being sign-extended.
uint32_t hashName(const std::string& name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

// The picture's file name without folder or extension: what fits in a small box.
std::string shortName(const std::string& name) {
  std::string stem = std::filesystem::path(name).stem().string();
  // A name that ends in a slash has an empty stem, so the whole name is used.
  return stem.empty() ? name : stem;
}

// Blends the name over the middle of an already painted box. A box that is too small or a font
// that does not load leaves the box without a label, which is no error.
void drawName(Image& image, const std::string& text, const uint8_t ink[3]) {
  int margin = 3;
  int room = image.width - 2 * margin;
  if (room < 4 || image.height < 8 || text.empty()) return;
  // A sixth of the shorter side, within 8 to 20: a side of 60 gives 10, a side of 300 gives 20.
  float size = std::floor(std::clamp(std::min(image.width, image.height) / 6.0f, 8.0f, 20.0f));
  auto font = Font::load("", size);
  if (!font) return;
  float width = font->measure(text);
  if (width > room) {  // shrink once to fit; whatever still overflows is clipped
    // For example, size 10 with room for 54 and a measured width of 90 gives 6. The floor of 6 may
    // leave the text too wide, and the loop below then cuts it.
    float smaller = std::max(6.0f, std::floor(size * room / width));  // whole sizes keep the font cache small
    if (smaller < size) font = Font::load("", smaller);
    if (!font) return;
  }
  GlyphRun run = font->render(text, false);
  if (run.width <= 0 || run.height <= 0) return;
  // Starting no further left than the margin means that an overlong name loses its end and keeps
  // its beginning.
  int x0 = std::max(margin, (image.width - run.width) / 2);
  int y0 = (image.height - run.height) / 2;
  for (int y = 0; y < run.height; ++y) {
    int py = y0 + y;
    // y0 is negative when the text is taller than the box, so rows are tested before pixel() turns
    // them into an index. The first and last rows stay free for the border.
    if (py < 1 || py >= image.height - 1) continue;
    for (int x = 0; x < run.width; ++x) {
      int px = x0 + x;
      if (px >= image.width - margin) break;
      unsigned cover = run.alpha[static_cast<size_t>(y) * run.width + x];
      if (cover == 0) continue;
      uint8_t* p = image.pixel(px, py);
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((p[c] * (255 - cover) + ink[c] * cover) / 255);
      // Alpha moves toward opaque with the coverage, so letters stand out from the translucent
      // fill: 160 under a coverage of 128 becomes 207.
      p[3] = static_cast<uint8_t>((p[3] * (255 - cover) + 255 * cover) / 255);
    }
  }
}

}  // namespace

int bytesPerPixel(PixelFormat format) {
  switch (format) {
    case PixelFormat::RGBA8888: return 4;
    case PixelFormat::A8: return 1;
    case PixelFormat::RGB565:
    case PixelFormat::RGBA4444:
    case PixelFormat::RGB5A1: return 2;
  }
  // Reached only by a value outside the enumeration. The switch has no default, so a compiler can
  // warn when a new format is not handled.
  return 4;
}

// src must not point into rgbaOut, since the buffer is resized and written while src is read;
// assign and uploadRows check for that first. Clearing on empty input keeps the buffer's capacity.
void decodePixels(PixelFormat format, const uint8_t* src, int width, int height, std::vector<uint8_t>& rgbaOut) {
  if (!src || width <= 0 || height <= 0) {
    rgbaOut.clear();
    return;
  }
  size_t count = static_cast<size_t>(width) * height;
  // RGBA8888 is the stored form: one copy into the buffer's own room, which a whole-texture upload of the same
  // size reuses.
  if (format == PixelFormat::RGBA8888) {
    rgbaOut.assign(src, src + count * 4);
    return;
  }
  rgbaOut.resize(count * 4);
  uint8_t* d = rgbaOut.data();
  int bpp = bytesPerPixel(format);
  for (size_t i = 0; i < count; ++i, d += 4) {
    const uint8_t* s = src + i * bpp;
    // Built from single bytes, low byte first, so src needs no alignment and the machine's byte
    // order does not matter. The bytes 00 F8 give F800, which in RGB565 is opaque red.
    unsigned w = bpp == 2 ? static_cast<unsigned>(s[0] | (s[1] << 8)) : 0;
    switch (format) {
      case PixelFormat::RGBA8888: d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = s[3]; break;
      // Coverage only: the colour is white, so that tinting gives the tint itself.
      case PixelFormat::A8: d[0] = d[1] = d[2] = 255, d[3] = s[0]; break;
      case PixelFormat::RGB565:
        d[0] = widen5(w >> 11), d[1] = widen6((w >> 5) & 0x3F), d[2] = widen5(w & 0x1F), d[3] = 255;
        break;
      case PixelFormat::RGBA4444:
        d[0] = widen4(w >> 12), d[1] = widen4((w >> 8) & 0xF), d[2] = widen4((w >> 4) & 0xF), d[3] = widen4(w & 0xF);
        break;
      case PixelFormat::RGB5A1:
        d[0] = widen5(w >> 11), d[1] = widen5((w >> 6) & 0x1F), d[2] = widen5((w >> 1) & 0x1F);
        d[3] = (w & 1) ? 255 : 0;
        break;
    }
  }
}

// The reverse of decodePixels, cutting low bits without rounding; a 5-bit 16 widened to 132 comes
// back as 16. rgba must not point into out, which is cleared first.
void encodePixels(PixelFormat format, const uint8_t* rgba, int width, int height, std::vector<uint8_t>& out) {
  out.clear();
  if (!rgba || width <= 0 || height <= 0) return;
  size_t count = static_cast<size_t>(width) * height;
  int bpp = bytesPerPixel(format);
  out.resize(count * bpp);
  uint8_t* d = out.data();
  for (size_t i = 0; i < count; ++i, d += bpp) {
    const uint8_t* s = rgba + i * 4;
    unsigned r = s[0], g = s[1], b = s[2], a = s[3];
    unsigned w = 0;
    switch (format) {
      case PixelFormat::RGBA8888: d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = s[3]; continue;
      // The continue matters: the two-byte store after the switch would run past the end of a
      // one-byte pixel.
      case PixelFormat::A8: d[0] = s[3]; continue;
      case PixelFormat::RGB565: w = ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3); break;
      case PixelFormat::RGBA4444: w = ((r >> 4) << 12) | ((g >> 4) << 8) | ((b >> 4) << 4) | (a >> 4); break;
      // Alpha keeps its top bit, so 128 and above is opaque. Opaque red gives F801, stored as 01
      // F8.
      case PixelFormat::RGB5A1: w = ((r >> 3) << 11) | ((g >> 3) << 6) | ((b >> 3) << 1) | (a >> 7); break;
    }
    d[0] = static_cast<uint8_t>(w & 0xFF);
    d[1] = static_cast<uint8_t>(w >> 8);
  }
}

// Replaces the whole picture or changes nothing: size, format and version are set only once the
// pixels are decoded.
bool Texture::assign(const void* data, PixelFormat format, int width, int height) {
  if (!data || !acceptableSize(width, height)) {
    logf(kTag, "ignored pixels for \"%s\": %s %d x %d", name_.c_str(), data ? "bad size" : "no data", width,
         height);
    return false;
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  // std::less orders pointers into unrelated buffers, for which the built-in comparison promises
  // no result.
  const std::less<const uint8_t*> before;
  const bool ownPixels = !image_.rgba.empty() && !before(bytes, image_.rgba.data()) &&
                         before(bytes, image_.rgba.data() + image_.rgba.size());
  // In place only when that needs no allocation and reads nothing it writes (its own pixels handed back); else into
  // a fresh buffer, so that running out of memory leaves the texture as it was.
  const bool inPlace = !ownPixels && image_.rgba.capacity() >= static_cast<size_t>(width) * height * 4;
  try {
    if (inPlace) {
      decodePixels(format, bytes, width, height, image_.rgba);
    } else {
      std::vector<uint8_t> next;
      decodePixels(format, bytes, width, height, next);
      image_.rgba = std::move(next);
    }
  } catch (const std::bad_alloc&) {
    logf(kTag, "ignored pixels for \"%s\": out of memory for %d x %d", name_.c_str(), width, height);
    return false;
  }
  image_.width = width;
  image_.height = height;
  // Left true, this would make the next uploadRows paint the placeholder box over the new pixels.
  unpainted_ = false;
  format_ = format;
  version_ = freshPixelsVersion();
  return true;
}

Texture* Texture::createWithImage(const Image& image, const std::string& name) {
  // Negative sides count as 0, because a cast to size_t would make them huge. An empty image
  // passes this test and is then refused by assign.
  if (image.rgba.size() < static_cast<size_t>(std::max(image.width, 0)) * std::max(image.height, 0) * 4) {
    logf(kTag, "ignored image for \"%s\": fewer pixels than its size", name.c_str());
    return nullptr;
  }
  return createWithData(image.rgba.data(), PixelFormat::RGBA8888, image.width, image.height, name);
}

Texture* Texture::createWithData(const void* data, PixelFormat format, int width, int height,
                                 const std::string& name) {
  auto* texture = new (std::nothrow) Texture();
  if (!texture) return nullptr;
  texture->name_ = name;
  if (!texture->assign(data, format, width, height)) {
    delete texture;
    return nullptr;
  }
  texture->autorelease();
  return texture;
}

// Sets only the size and the unpainted flag. The result is not autoreleased: createPlaceholder
// does that, while addImage hands the first reference to the cache.
Texture* Texture::makePlaceholder(const std::string& name, Size size) {
  auto side = [](double v) {
    // lround has no defined result for NaN or an infinity, so those become a side of 1.
    if (!std::isfinite(v)) return 1;
    return static_cast<int>(std::clamp(std::lround(v), 1L, static_cast<long>(Assets::kMaxPlaceholderSide)));
  };
  int width = side(size.width), height = side(size.height);
  if (static_cast<long long>(width) * height > Assets::kMaxPlaceholderPixels) {
    // Shrunk to the pixel budget with its shape kept; rounding down keeps it within.
    double pixels = static_cast<double>(width) * height;
    // The root is taken because both sides are scaled: four times the budget gives 0.5, which
    // halves each side.
    double scale = std::sqrt(static_cast<double>(Assets::kMaxPlaceholderPixels) / pixels);
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
  }
  auto* texture = new Texture();
  texture->name_ = name;
  texture->placeholder_ = true;
  texture->image_.width = width;
  texture->image_.height = height;
  texture->unpainted_ = true;
  return texture;
}

void Texture::paintPlaceholder() const {
  unpainted_ = false;
  version_ = freshPixelsVersion();
  Image& image = image_;
  const std::string& name = name_;
  try {
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  } catch (const std::bad_alloc&) {
    // A box of one pixel still draws, stretched over the placeholder's size by whoever shows it.
    logf(kTag, "placeholder for \"%s\": out of memory for %d x %d, painted as one pixel", name.c_str(), image.width,
         image.height);
    image.width = image.height = 1;
    // The loop below treats this single pixel as border, so it ends up opaque, and drawName finds
    // no room and returns.
    image.rgba.assign(4, 0);
  }

  uint32_t h = hashName(name);
  // Seven hash bits a channel give 96 to 223. Border and ink are a half and a quarter of that, so
  // the name is darker than its fill whatever the hash.
  const uint8_t fill[3] = {static_cast<uint8_t>(96 + (h & 0x7F)), static_cast<uint8_t>(96 + ((h >> 8) & 0x7F)),
                           static_cast<uint8_t>(96 + ((h >> 16) & 0x7F))};
  const uint8_t border[3] = {static_cast<uint8_t>(fill[0] / 2), static_cast<uint8_t>(fill[1] / 2),
                             static_cast<uint8_t>(fill[2] / 2)};
  const uint8_t ink[3] = {static_cast<uint8_t>(fill[0] / 4), static_cast<uint8_t>(fill[1] / 4),
                          static_cast<uint8_t>(fill[2] / 4)};
  for (int y = 0; y < image.height; ++y) {
    bool edgeRow = y == 0 || y == image.height - 1;
    for (int x = 0; x < image.width; ++x) {
      bool edge = edgeRow || x == 0 || x == image.width - 1;
      uint8_t* p = image.pixel(x, y);
      const uint8_t* c = edge ? border : fill;
      p[0] = c[0], p[1] = c[1], p[2] = c[2];
      p[3] = edge ? 255 : kPlaceholderFillAlpha;
    }
  }
  drawName(image, shortName(name), ink);
}

Texture* Texture::createPlaceholder(const std::string& name, Size size) {
  Texture* texture = makePlaceholder(name, size);
  texture->autorelease();
  return texture;
}

void Texture::upload(const void* data, PixelFormat format, int width, int height) {
  // A refused upload leaves a placeholder marked as one.
  if (assign(data, format, width, height)) placeholder_ = false;
}

bool Texture::uploadRows(const void* data, PixelFormat format, int y0, int rows) {
  // A band replaces part of a full picture, so the box must exist first; an unpainted placeholder
  // has no buffer and would fail the size test below.
  if (unpainted_) paintPlaceholder();
  const int width = image_.width;
  // Subtracting rows avoids the overflow that y0 + rows could have. With a height of 100 and 20
  // rows, y0 may be at most 80.
  if (!data || rows <= 0 || y0 < 0 || y0 > image_.height - rows ||
      image_.rgba.size() < static_cast<size_t>(width) * image_.height * 4) {
    logf(kTag, "ignored rows %d + %d for \"%s\" of %d x %d", y0, rows, name_.c_str(), width, image_.height);
    return false;
  }
  uint8_t* to = image_.rgba.data() + static_cast<size_t>(y0) * width * 4;
  const auto* from = static_cast<const uint8_t*>(data);
  const size_t inRow = static_cast<size_t>(width) * bytesPerPixel(format);
  // Its own pixels handed back are read whole before any row is replaced.
  std::vector<uint8_t> own;
  const std::less<const uint8_t*> before;
  if (!before(from, image_.rgba.data()) && before(from, image_.rgba.data() + image_.rgba.size())) {
    own.assign(from, from + inRow * rows);
    // from now points into own, which is declared outside this block so that it lives until the
    // copying is done.
    from = own.data();
  }
  if (format == PixelFormat::RGBA8888) {
    std::memcpy(to, from, static_cast<size_t>(rows) * width * 4);
  } else {
    // Row by row through the decoder, so that no buffer of the whole band is made.
    std::vector<uint8_t> row;
    for (int y = 0; y < rows; ++y, to += static_cast<size_t>(width) * 4) {
      decodePixels(format, from + y * inRow, width, 1, row);
      std::memcpy(to, row.data(), row.size());
    }
  }
  version_ = freshPixelsVersion();
  return true;
}

TextureCache& TextureCache::instance() {
  static TextureCache cache;
  return cache;
}

TextureCache::~TextureCache() { removeAllTextures(); }

// Returns a texture that the cache owns; a caller that keeps it must retain it. Placeholders are
// cached too, so a file that appears later is not looked for until the entry is removed.
Texture* TextureCache::addImage(const std::string& pictureName) {
  if (auto it = textures_.find(pictureName); it != textures_.end()) return it->second;
  Texture* texture = nullptr;
  std::string why = "missing";
  std::filesystem::path failed;  // the first candidate that could not be used
  // A bad copy under the root must not hide a good one searched after it (the pictures the build draws).
  const bool acceptable = Assets::acceptableName(pictureName);
  const std::vector<std::filesystem::path> found =
      acceptable ? Assets::candidates(pictureName) : std::vector<std::filesystem::path>{};
  for (const std::filesystem::path& path : found) {
    std::string error;
    auto bytes = Assets::readPath(path, error);
    Image image;
    if (bytes && !decodePng(bytes->data(), bytes->size(), image, &error))
      error = error == kOutOfMemory ? error : "corrupt PNG (" + error + ")";
    else if (bytes && !(texture = new (std::nothrow) Texture()))
      error = kOutOfMemory;
    // Set only when reading, decoding and allocation all succeeded; otherwise error holds the
    // reason and the next candidate is tried.
    if (texture) {
      texture->name_ = pictureName;
      texture->image_ = std::move(image);
      if (!failed.empty())
        logOnceAt(LogLevel::kWarning, "picture:" + pictureName, kTag,
                  "picture \"%s\": %s in %s; using the one in %s", pictureName.c_str(), why.c_str(),
                  failed.parent_path().c_str(), path.parent_path().c_str());
      break;
    }
    // Only the first failure is kept, so the log names the copy that would have been preferred.
    if (failed.empty()) {
      failed = path;
      why = error;
    }
  }
  if (!acceptable) why = "refused name";
  if (!texture) {
    texture = Texture::makePlaceholder(pictureName, Assets::placeholderSize(pictureName));
    // A missing picture is the usual case (the game's own are not ours); a broken one is worth a warning.
    logOnceAt(failed.empty() ? LogLevel::kInfo : LogLevel::kWarning, "picture:" + pictureName, kTag,
              "picture \"%s\": %s, drawn as a %d x %d placeholder", pictureName.c_str(), why.c_str(),
              texture->width(), texture->height());
  }
  // No retain here: the reference from creation becomes the cache's own, and removal releases it
  // once.
  textures_.emplace(pictureName, texture);
  return texture;
}

Texture* TextureCache::textureForKey(const std::string& pictureName) const {
  auto it = textures_.find(pictureName);
  return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
  if (!texture) return;
  // Retained before the old entry is released, so adding the same texture again under its key
  // cannot destroy it in between.
  texture->retain();
  auto [it, added] = textures_.emplace(key, texture);
  if (!added) {
    it->second->release();
    it->second = texture;
  }
}

void TextureCache::removeAllTextures() {
  std::map<std::string, Texture*> old;
  // The map is emptied before the first release, so anything a texture's destruction sets off
  // finds no half-released entries.
  old.swap(textures_);
  for (auto& [key, texture] : old) texture->release();
}

// A count of 1 means that only the cache holds the texture. Returns the following entry, since
// erasing makes the given iterator invalid.
TextureCache::Entries::iterator TextureCache::removeIfUnused(Entries::iterator it) {
  if (it->second->referenceCount() != 1) return std::next(it);
  it->second->release();
  return textures_.erase(it);
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) it = removeIfUnused(it);
}

// A list taken here can later go to removeUnusedTextures, which then frees those names that have
// lost their other holders and leaves newer entries alone.
std::vector<std::string> TextureCache::namesInUse() const {
  std::vector<std::string> names;
  for (const auto& [name, texture] : textures_)
    if (texture->referenceCount() > 1) names.push_back(name);
  return names;
}

void TextureCache::removeUnusedTextures(const std::vector<std::string>& among) {
  // Names no longer in the cache, or listed twice, are simply not found.
  for (const std::string& name : among)
    if (auto it = textures_.find(name); it != textures_.end()) removeIfUnused(it);
}

size_t TextureCache::size() const { return textures_.size(); }

SpriteFrameCache& SpriteFrameCache::instance() {
  static SpriteFrameCache cache;
  return cache;
}

void SpriteFrameCache::addSpriteFrame(const std::string& name, const SpriteFrame& frame) {
  // Copied before the map is touched, so frame may refer to an entry of this same cache. A frame
  // already stored under the name is overwritten.
  SpriteFrame stored = frame;
  if (stored.name.empty()) stored.name = name;
  frames_[name] = std::move(stored);
}

// The pointer leads into the cache's own entry and dangles after removeAll; copy the frame to keep
// it longer.
const SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : &it->second;
}

void SpriteFrameCache::removeAll() { frames_.clear(); }

}  // namespace eng
