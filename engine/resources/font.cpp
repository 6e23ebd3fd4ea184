#include "engine/resources/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/regular_file.h"
#include "engine/resources/assets.h"

namespace eng {
namespace {

constexpr const char* kTag = "font";
constexpr float kMinPixelSize = 1;
constexpr float kMaxPixelSize = 512;
// Also bounds the disc of offsets built for an outline, and so the work done for each covered
// pixel.
constexpr int kMaxOutline = 32;

// Owns the FreeType library; every face keeps it alive, so a font held past the cache's end still closes safely.
class Library {
 public:
  Library() {
    if (FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
      logf(kTag, "FreeType did not start: text draws as nothing");
    }
  }
  ~Library() {
    if (library_) FT_Done_FreeType(library_);
  }
  FT_Library get() const { return library_; }

 private:
  FT_Library library_ = nullptr;
};

// Decodes one code point; a malformed sequence reads as U+FFFD and skips one byte.
char32_t nextCodePoint(const std::string& s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the lead byte's payload bits. For E2 82 AC the length is 3 and the mask 0x0F,
  // giving 2, then 0x82, then 0x20AC.
  char32_t cp = length == 1 ? c : c & (0xFF >> (length + 1));
  for (int k = 1; k < length; ++k) {
    unsigned char t = byte(i + k);
    if ((t & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (t & 0x3F);
  }
  static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  // The index moves before the range check, so an overlong form, a surrogate or a value past
  // 0x10FFFF is consumed whole and gives a single U+FFFD.
  i += length;
  if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

class FreeTypeFont final : public Font {
 public:
  FreeTypeFont(std::shared_ptr<Library> library, std::shared_ptr<const std::vector<uint8_t>> bytes, FT_Face face,
               float pixelSize)
      : library_(std::move(library)), bytes_(std::move(bytes)), face_(face) {
    const FT_Size_Metrics& m = face_->size->metrics;
    // FreeType's metrics are in 1/64 pixel and its descender is normally negative, hence the sign
    // change. Both round up so that the box does not cut a fraction of a row.
    ascent_ = static_cast<int>(std::ceil(m.ascender / 64.0));
    descent_ = static_cast<int>(std::ceil(-m.descender / 64.0));
    lineHeight_ = static_cast<float>(m.height / 64.0);
    if (ascent_ + descent_ <= 0) {  // fonts with broken metrics
      ascent_ = static_cast<int>(std::ceil(pixelSize));
      descent_ = static_cast<int>(std::ceil(pixelSize / 4));
    }
    if (lineHeight_ <= 0) lineHeight_ = static_cast<float>(ascent_ + descent_);
    // One 24th of the size, but at least half a pixel. At 48 px that is 128/64, so boldExtra_ is
    // 2; at 12 px it is 32/64, which rounds up to 1.
    boldStrength_ = std::max<FT_Pos>(32, std::lround(pixelSize * 64 / 24));
    boldExtra_ = static_cast<int>((boldStrength_ + 63) / 64);
  }
  // The body runs before the members are destroyed, so the face closes while its library and its
  // bytes still exist.
  ~FreeTypeFont() override { FT_Done_Face(face_); }

  float lineHeight() const override { return lineHeight_; }
  int boldExtra() const override { return boldExtra_; }

  float measure(const std::string& utf8) const override {
    std::lock_guard<std::mutex> lock(mutex_);
    FT_Pos pen = 0;
    FT_UInt previous = 0;
    for (size_t i = 0; i < utf8.size();) {
      char32_t cp = nextCodePoint(utf8, i);
      // Control characters take no space and leave `previous` alone, so the glyphs on either side
      // are still kerned as a pair.
      if (cp < 0x20) continue;
      FT_UInt index = FT_Get_Char_Index(face_, cp);
      pen += kerning(previous, index) + advance(index);
      previous = index;
    }
    return static_cast<float>(pen / 64.0);
  }

  GlyphRun render(const std::string& utf8, bool bold) const override {
    std::lock_guard<std::mutex> lock(mutex_);
    struct Placed {
      int x = 0, y = 0, w = 0, h = 0;
      std::vector<uint8_t> bits;
    };
    std::vector<Placed> glyphs;
    FT_Pos pen = 0;
    FT_UInt previous = 0;
    int minX = 0, maxX = 0;
    for (size_t i = 0; i < utf8.size();) {
      char32_t cp = nextCodePoint(utf8, i);
      if (cp < 0x20) continue;
      FT_UInt index = FT_Get_Char_Index(face_, cp);
      pen += kerning(previous, index);
      previous = index;
      // Emboldening works on outlines, so bold must not be given a bitmap embedded in the font.
      FT_Int32 flags = FT_LOAD_DEFAULT | (bold ? FT_LOAD_NO_BITMAP : 0);
      if (FT_Load_Glyph(face_, index, flags) != 0) continue;
      FT_GlyphSlot slot = face_->glyph;
      if (bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Outline_EmboldenXY(&slot->outline, boldStrength_, boldStrength_ / 2);
      }
      // Emboldening changes the outline and not the slot's advance, so bold text keeps the plain
      // spacing. The pen moves by this even when the glyph yields no usable bitmap.
      FT_Pos glyphAdvance = slot->advance.x;
      if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 && slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        const FT_Bitmap& bm = slot->bitmap;
        Placed g;
        // The pen is rounded to the nearest whole pixel: 100/64 gives 132 >> 6 = 2.
        g.x = static_cast<int>((pen + 32) >> 6) + slot->bitmap_left;
        g.y = ascent_ - slot->bitmap_top;
        g.w = static_cast<int>(bm.width);
        g.h = static_cast<int>(bm.rows);
        g.bits.resize(static_cast<size_t>(g.w) * g.h);
        for (int r = 0; r < g.h; ++r) {
          const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
          std::copy(row, row + g.w, g.bits.begin() + static_cast<ptrdiff_t>(r) * g.w);
        }
        // minX starts at 0 and drops only when a glyph reaches left of the origin; at -2 the run
        // is 2 pixels wider and every glyph shifts right by 2.
        minX = std::min(minX, g.x);
        maxX = std::max(maxX, g.x + g.w);
        glyphs.push_back(std::move(g));
      }
      pen += glyphAdvance;
    }
    maxX = std::max(maxX, static_cast<int>((pen + 63) >> 6) + (bold ? boldExtra_ : 0));

    GlyphRun run;
    // Without this case, empty bold text would be boldExtra_ pixels wide.
    run.width = glyphs.empty() && pen == 0 ? 0 : maxX - minX;
    run.height = ascent_ + descent_;
    run.baseline = ascent_;
    run.alpha.assign(static_cast<size_t>(run.width) * run.height, 0);
    for (const Placed& g : glyphs) {
      for (int r = 0; r < g.h; ++r) {
        int y = g.y + r;
        if (y < 0 || y >= run.height) continue;  // accents beyond the line's box are clipped
        for (int c = 0; c < g.w; ++c) {
          int x = g.x - minX + c;
          uint8_t& dst = run.alpha[static_cast<size_t>(y) * run.width + x];
          // The larger value wins, so overlapping glyphs can't overflow a byte.
          dst = std::max(dst, g.bits[static_cast<size_t>(r) * g.w + c]);
        }
      }
    }
    return run;
  }

 private:
  FT_Pos kerning(FT_UInt left, FT_UInt right) const {
    // Zero means either the start of the line or a character the font lacks; neither is kerned.
    if (!left || !FT_HAS_KERNING(face_)) return 0;
    FT_Vector k{0, 0};
    if (FT_Get_Kerning(face_, left, right, FT_KERNING_DEFAULT, &k) != 0) return 0;
    return k.x;
  }
  FT_Pos advance(FT_UInt index) const {
    auto it = advances_.find(index);
    if (it != advances_.end()) return it->second;
    FT_Pos a = 0;
    if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT) == 0) a = face_->glyph->advance.x;
    // A glyph that fails to load is remembered with advance 0 and not tried again.
    advances_.emplace(index, a);
    return a;
  }

  std::shared_ptr<Library> library_;
  std::shared_ptr<const std::vector<uint8_t>> bytes_;  // a memory face reads its file's bytes for as long as it lives
  FT_Face face_;
  int ascent_ = 0, descent_ = 0;
  float lineHeight_ = 0;
  FT_Pos boldStrength_ = 64;
  int boldExtra_ = 1;
  // Guards the face's single glyph slot and advances_. kerning() and advance() rely on the caller
  // holding it and must not lock it again.
  mutable std::mutex mutex_;
  mutable std::map<FT_UInt, FT_Pos> advances_;
};

// The mutex covers both maps, and open() expects it to be held. Loaded fonts are not evicted, so
// each size asked for stays in memory.
struct Registry {
  std::mutex mutex;
  std::shared_ptr<Library> library = std::make_shared<Library>();
  std::map<std::pair<std::string, long>, std::shared_ptr<Font>> fonts;  // (file, size in 1/64 px)
  std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>> files;  // shared by a file's sizes
};

Registry& registry() {
  static Registry r;
  return r;
}

constexpr uintmax_t kMaxFontBytes = 64u << 20;

// Read here rather than opened by FreeType, which would block on a FIFO: the bytes go to a memory face.
std::shared_ptr<Font> open(Registry& r, const std::string& file, float pixelSize, std::string& why) {
  // Sizes that round to the same 1/64 pixel share a font: 12 and 12.001 both give 768.
  long key = std::lround(pixelSize * 64);
  auto found = r.fonts.find({file, key});
  if (found != r.fonts.end()) return found->second;
  if (!r.library->get()) return nullptr;
  // This creates an empty slot when the file is new, so each failure below erases it; a later load
  // then reads the file afresh. Fonts already open hold their own reference to the bytes.
  std::shared_ptr<const std::vector<uint8_t>>& bytes = r.files[file];
  if (!bytes) {
    auto read = readRegularFile(file, kMaxFontBytes, why);
    if (!read) {
      r.files.erase(file);
      return nullptr;
    }
    bytes = std::make_shared<const std::vector<uint8_t>>(std::move(*read));
  }
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(r.library->get(), bytes->data(), static_cast<FT_Long>(bytes->size()), 0, &face) != 0) {
    why = "not a font FreeType reads";
    r.files.erase(file);
    return nullptr;
  }
  // At 72 dpi a point is a pixel, so the key serves directly as the size. On failure the face
  // closes before its bytes are released.
  if (!FT_IS_SCALABLE(face) || FT_Set_Char_Size(face, 0, key, 72, 72) != 0) {
    FT_Done_Face(face);
    why = "not a scalable font";
    r.files.erase(file);
    return nullptr;
  }
  auto font = std::make_shared<FreeTypeFont>(r.library, bytes, face, pixelSize);
  r.fonts.emplace(std::make_pair(file, key), font);
  return font;
}

}  // namespace

std::shared_ptr<Font> Font::load(const std::string& fontName, float pixelSize) {
  // NaN would pass through the clamp, so it is replaced first; infinity also becomes the minimum,
  // not the maximum.
  if (!std::isfinite(pixelSize)) pixelSize = kMinPixelSize;
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (!fontName.empty()) {
    std::vector<std::filesystem::path> found = Assets::candidates(fontName);
    std::string why;
    for (const std::filesystem::path& path : found)
      if (auto font = open(r, path.string(), pixelSize, why)) return font;
    if (!found.empty())
      logOnceAt(LogLevel::kWarning, "font.unreadable:" + found.front().string(), kTag,
                "font \"%s\" is unreadable (%s): using the stand-in", fontName.c_str(), why.c_str());
  }
  std::filesystem::path standIn = Assets::standInFont();
  if (standIn.empty()) return nullptr;
  std::string why;
  auto font = open(r, standIn.string(), pixelSize, why);
  if (!font) {
    logOnceAt(LogLevel::kWarning, "font.unreadable:" + standIn.string(), kTag,
              "stand-in font %s is unreadable (%s): text draws as nothing", standIn.c_str(), why.c_str());
  }
  return font;
}

GlyphRun Font::render(const std::string& utf8, bool bold, float outlineWidth) const {
  GlyphRun run = render(utf8, bold);
  // Written this way so that NaN also returns the plain run.
  if (!(outlineWidth > 0)) return run;
  float radius = std::min(outlineWidth, static_cast<float>(kMaxOutline));
  int pad = static_cast<int>(std::ceil(radius));
  int w = run.width + 2 * pad, h = run.height + 2 * pad;
  std::vector<uint8_t> alpha(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < run.height; ++y) {
    std::copy_n(run.alpha.begin() + static_cast<ptrdiff_t>(y) * run.width, run.width,
                alpha.begin() + static_cast<ptrdiff_t>(y + pad) * w + pad);
  }
  // The outline is the glyphs' coverage widened by a disc of the outline's radius.
  std::vector<std::pair<int, int>> disc;
  for (int dy = -pad; dy <= pad; ++dy) {
    for (int dx = -pad; dx <= pad; ++dx) {
      // The extra 0.5 rounds the disc out a little: radius 1 gives 5 offsets, without diagonals,
      // and radius 1.5 gives 9, with them.
      if (dx * dx + dy * dy <= radius * radius + 0.5f) disc.emplace_back(dx, dy);
    }
  }
  std::vector<uint8_t> outline(alpha.size(), 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t a = alpha[static_cast<size_t>(y) * w + x];
      if (a == 0) continue;
      for (auto [dx, dy] : disc) {
        // Needs no bounds check: covered pixels lie at least `pad` from every edge, and no offset
        // exceeds `pad`.
        uint8_t& o = outline[static_cast<size_t>(y + dy) * w + (x + dx)];
        o = std::max(o, a);
      }
    }
  }
  // The old width and height were needed for the copy above, so they change only now. Empty text
  // still comes back 2 * pad wide, with both masks zero.
  run.width = w;
  run.height = h;
  run.baseline += pad;
  run.padding = pad;
  run.alpha = std::move(alpha);
  run.outline = std::move(outline);
  return run;
}

}  // namespace eng
