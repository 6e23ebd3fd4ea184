// TEMPORARY stand-ins for engine/resources so that the renderer can build and be tested before the real
// resources land. Deleted before the branch is handed over.
#include <png.h>

#include <cstring>
#include <fstream>
#include <map>

#include "engine/base/log.h"
#include "engine/resources/assets.h"
#include "engine/resources/font.h"
#include "engine/resources/image.h"
#include "engine/resources/particle_description.h"
#include "engine/resources/texture.h"

namespace eng {
namespace {
// The root is read from the environment once, on the first call, and falls back to the working
// directory when the variable is unset. Later calls return the same object, so what setRoot
// assigns holds for every resolve after it.
std::filesystem::path& rootPath() {
  static std::filesystem::path root = [] {
    const char* env = std::getenv("CHORES_ASSETS");
    return std::filesystem::path(env ? env : ".");
  }();
  return root;
}
}  // namespace

void Assets::setRoot(const std::filesystem::path& root) { rootPath() = root; }
const std::filesystem::path& Assets::root() { return rootPath(); }
std::optional<std::filesystem::path> Assets::resolve(const std::string& name) {
  // An absolute name has to be refused before the join, because the path operator / drops its left
  // side when the right side is absolute. The ".." test matches anywhere in the name, so
  // "a..b.png" is refused as well as "../b.png".
  if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos) return std::nullopt;
  std::filesystem::path p = rootPath() / name;
  // With an error code the check reports false for a path it cannot examine, where the other
  // overload would throw.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(p, ec)) return std::nullopt;
  return p;
}
// An empty file gives an empty vector, not nullopt, so callers that need content must look at the
// size too.
std::optional<std::vector<uint8_t>> Assets::readFile(const std::string& name) {
  auto p = resolve(name);
  if (!p) return std::nullopt;
  std::ifstream in(*p, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
Size Assets::placeholderSize(const std::string&) { return {100, 100}; }
double Assets::soundLength(const std::string&) { return kDefaultSoundLength; }
std::filesystem::path Assets::standInFont() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

bool decodePng(const uint8_t* data, size_t size, Image& out) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  // A failure here leaves out as it was. A failure in the second step below comes after the size
  // and the zeroed pixels were written, so a caller must not use out once false comes back.
  if (!png_image_begin_read_from_memory(&img, data, size)) return false;
  img.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(img.width);
  out.height = static_cast<int>(img.height);
  // PNG_IMAGE_SIZE works from img.format, so the format must be set first. For RGBA at 3 by 2 it
  // gives 24 bytes.
  out.rgba.assign(PNG_IMAGE_SIZE(img), 0);
  // The zero row stride tells libpng that rows are packed without padding, top row first, which is
  // the layout the image keeps.
  if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
    png_image_free(&img);
    return false;
  }
  return true;
}
bool loadPng(const std::string& assetName, Image& out) {
  auto bytes = Assets::readFile(assetName);
  return bytes && decodePng(bytes->data(), bytes->size(), out);
}
bool savePng(const std::string& path, const Image& image) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(image.width);
  img.height = static_cast<png_uint_32>(image.height);
  img.format = PNG_FORMAT_RGBA;
  // Reads width * height * 4 bytes from rgba, so the vector must match the image's size. libpng
  // returns zero on failure, hence the comparison.
  return png_image_write_to_file(&img, path.c_str(), 0, image.rgba.data(), 0, nullptr) != 0;
}

int bytesPerPixel(PixelFormat format) { return format == PixelFormat::RGBA8888 ? 4 : 2; }
void decodePixels(PixelFormat, const uint8_t* src, int width, int height, std::vector<uint8_t>& rgbaOut) {
  rgbaOut.assign(src, src + static_cast<size_t>(width) * height * 4);
}
void encodePixels(PixelFormat, const uint8_t* rgba, int width, int height, std::vector<uint8_t>& out) {
  out.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
}

// The new texture goes to the autorelease pool, so a caller that wants to keep it must take a
// reference of its own.
Texture* Texture::createWithImage(const Image& image, const std::string& name) {
  auto* t = new Texture();
  t->image_ = image;
  t->name_ = name;
  t->autorelease();
  return t;
}
Texture* Texture::createWithData(const void* data, PixelFormat format, int width, int height,
                                 const std::string& name) {
  auto* t = new Texture();
  t->upload(data, format, width, height);
  t->name_ = name;
  t->autorelease();
  return t;
}
Texture* Texture::createPlaceholder(const std::string& name, Size size) {
  Image image;
  image.width = static_cast<int>(size.width);
  image.height = static_cast<int>(size.height);
  // Every byte starts at 200, then the loop from index 3 in steps of 4 raises the alphas to 255:
  // an opaque light grey. The size is cut to whole pixels, so 10.9 becomes 10.
  image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 200);
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  Texture* t = createWithImage(image, name);
  t->placeholder_ = true;
  return t;
}
void Texture::upload(const void* data, PixelFormat format, int width, int height) {
  image_.width = width;
  image_.height = height;
  decodePixels(format, static_cast<const uint8_t*>(data), width, height, image_.rgba);
  format_ = format;
}

namespace {
std::map<std::string, RefPtr<Texture>>& textures() {
  static std::map<std::string, RefPtr<Texture>> t;
  return t;
}
std::map<std::string, SpriteFrame>& frames() {
  static std::map<std::string, SpriteFrame> f;
  return f;
}
}  // namespace

TextureCache& TextureCache::instance() {
  static TextureCache cache;
  return cache;
}
// A picture that fails to load is stored as its placeholder under the same name, so the file is
// tried once and later calls return that placeholder until the entry is replaced or removed.
Texture* TextureCache::addImage(const std::string& pictureName) {
  auto it = textures().find(pictureName);
  if (it != textures().end()) return it->second.get();
  Image image;
  Texture* t = loadPng(pictureName, image) ? Texture::createWithImage(image, pictureName)
                                           : Texture::createPlaceholder(pictureName, Assets::placeholderSize(pictureName));
  // The map's RefPtr keeps the autoreleased texture alive past this call.
  textures()[pictureName] = t;
  return t;
}
Texture* TextureCache::textureForKey(const std::string& pictureName) const {
  auto it = textures().find(pictureName);
  return it == textures().end() ? nullptr : it->second.get();
}
void TextureCache::addTexture(const std::string& key, Texture* texture) { textures()[key] = texture; }
void TextureCache::removeAllTextures() { textures().clear(); }
void TextureCache::removeUnusedTextures() {}
size_t TextureCache::size() const { return textures().size(); }

SpriteFrameCache& SpriteFrameCache::instance() {
  static SpriteFrameCache cache;
  return cache;
}
void SpriteFrameCache::addSpriteFrame(const std::string& name, const SpriteFrame& frame) { frames()[name] = frame; }
// The pointer is to the map's own entry. Adding other names leaves it valid, adding the same name
// again changes the frame it shows, and removeAll leaves it dangling.
const SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
  auto it = frames().find(name);
  return it == frames().end() ? nullptr : &it->second;
}
void SpriteFrameCache::removeAll() { frames().clear(); }

namespace {
class BoxFont : public Font {
 public:
  explicit BoxFont(float size) : size_(size) {}
  float lineHeight() const override { return size_ * 1.25f; }
  // Counts bytes, not characters, so a letter of two UTF-8 bytes takes two boxes. render uses the
  // same count, which keeps the measured and the drawn width together.
  float measure(const std::string& utf8) const override { return static_cast<float>(utf8.size()) * size_ * 0.6f; }
  GlyphRun render(const std::string& utf8, bool) const override {
    GlyphRun run;
    run.width = static_cast<int>(measure(utf8));
    run.height = static_cast<int>(lineHeight());
    run.baseline = static_cast<int>(size_);
    run.alpha.assign(static_cast<size_t>(run.width) * run.height, 0);
    // One box for each byte: at size 20, "abc" gives a run 36 wide and 25 high, with boxes on rows
    // 5 to 19 and columns 1 to 10 of each 12-pixel advance. The advance is rounded down, so the
    // boxes together never pass the run's width.
    int advance = static_cast<int>(size_ * 0.6f);
    for (size_t i = 0; i < utf8.size(); ++i)
      for (int y = run.height / 5; y < run.baseline; ++y)
        for (int x = 1; x < advance - 1; ++x) run.alpha[y * run.width + i * advance + x] = 255;
    return run;
  }

 private:
  float size_;
};
}  // namespace

std::shared_ptr<Font> Font::load(const std::string&, float pixelSize) { return std::make_shared<BoxFont>(pixelSize); }

// 100 particles with a lifespan of 2 give 50; a lifespan of zero or less gives 0 instead of a
// division by it.
float ParticleDescription::emissionRate() const { return lifespan > 0 ? maxParticles / lifespan : 0; }
std::optional<ParticleDescription> parseParticleDescription(const char*, size_t, const std::string&) {
  return ParticleDescription{};
}
std::optional<ParticleDescription> loadParticleDescription(const std::string& assetName) {
  auto bytes = Assets::readFile(assetName);
  if (!bytes) {
    logf("particles", "cannot read %s", assetName.c_str());
    return std::nullopt;
  }
  return parseParticleDescription(reinterpret_cast<const char*>(bytes->data()), bytes->size(), assetName);
}

}  // namespace eng
