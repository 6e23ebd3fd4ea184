#include "colouring/sprite_flood_fill.h"

#include <cstring>
#include <new>
#include <utility>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "game/globals.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/render/simd_level.h"
#include "engine/scene/particle_system.h"

using namespace eng;

namespace {

constexpr int kGreyLevel = 166;
constexpr int kNoFillLevel = 9;  // a target this dark is a line: nothing to fill

bool allAtMost(Color4B c, int level) { return c.r <= level && c.g <= level && c.b <= level; }
bool allEqual(Color4B c, int level) { return c.r == level && c.g == level && c.b == level; }

// A render target outside the autorelease pool, so that its canvas goes as soon as the preparation lets go of it
// rather than at the end of the frame, while the page goes on loading its other pictures.
RefPtr<RenderTexture> heldTarget(int width, int height) {
  auto* target = new (std::nothrow) RenderTexture();
  if (!target) return nullptr;
  RefPtr<RenderTexture> held(target);
  target->release();  // the handle's reference is the only one
  if (!held->init(width, height)) return nullptr;
  return held;
}

}  // namespace

SpriteFloodFill* SpriteFloodFill::create() { return eng::createAutoreleased<SpriteFloodFill>(); }

SpriteFloodFill::~SpriteFloodFill() {
  if (checkStack(Fill_Stack)) freeStack(Fill_Stack);
}

bool SpriteFloodFill::init() { return Layer::init(); }

Color4B SpriteFloodFill::cell(int x, int y) const {
  if (!Cells || x < 0 || y < 0 || x >= Picture_Width || y >= Picture_Height) return {0, 0, 0, 0};
  const Color4B c = row(y)[x];
  // Unpainted cells are clear in the overlay; as cells they are the opaque black or white they were made.
  return c.a == 0 ? Color4B{c.r, c.g, c.b, 255} : c;
}

void SpriteFloodFill::createTexture(Sprite* source) {
  if (!source) return;
  const Size content = source->contentSize();
  Picture_Width = static_cast<int>(content.width);
  Picture_Height = static_cast<int>(content.height);
  logf("colouring", "Texture_Content_X=%d,Texture_Content_Y=%d", Picture_Width, Picture_Height);
  if (Picture_Width <= 0 || Picture_Height <= 0 || Picture_Width > kMaxWidth || Picture_Height > kMaxHeight) {
    // The page stays playable, painting nothing.
    logf("colouring", "fill layer: a picture of %d x %d does not fit the %d x %d cells; it will not be filled",
         Picture_Width, Picture_Height, kMaxWidth, kMaxHeight);
    Picture_Width = Picture_Height = 0;
    return;
  }

  Source_Copy = source->texture() ? Sprite::createWithTexture(source->texture()) : Sprite::create();
  Source_Copy->setTextureRect(source->textureRect());
  Source_Copy->setScale(1);
  Source_Copy->setPosition(0, 0);
  Source_Copy->setAnchorPoint({0, 0});
  addChild(Source_Copy);
  Source_Copy->setFlippedY(true);

  // Drawn flipped and read back flipped: image row y is picture row y counted from the bottom. The target and its
  // read-back serve the preparation only, and go with it.
  Image readBack;
  {
    RefPtr<RenderTexture> target = heldTarget(Picture_Width, Picture_Height);
    if (!target) {
      logf("colouring", "fill layer: no render target for the picture; it will not be filled");
      Picture_Width = Picture_Height = 0;
      return;
    }
    addChild(target.get());
    const Size copy = Source_Copy->contentSize();
    target->setPosition(Source_Copy->position() + Vec2(copy.width / 2, copy.height / 2));
    target->beginWithClear(Color4B{0, 0, 0, 0});
    target->drawNode(Source_Copy);
    target->end();
    readBack = target->newImage(true);
    removeChild(target.get());
  }

  // Crisp cells: black lines and white insides, clear in the overlay until painted. Each cell is independent.
  const bool fits = readBack.width == Picture_Width && readBack.height == Picture_Height &&
                    readBack.rgba.size() >= static_cast<size_t>(Picture_Width) * Picture_Height * 4;
  if (fits) {
    uint8_t* px = readBack.rgba.data();
    for (size_t i = 0, n = static_cast<size_t>(Picture_Width) * Picture_Height; i < n; ++i, px += 4) {
      const uint8_t v = px[0] <= kLineThreshold && px[1] <= kLineThreshold && px[2] <= kLineThreshold ? 0 : 255;
      px[0] = px[1] = px[2] = v;
      px[3] = 0;
    }
  }
  // The read-back itself becomes the texture's pixels: the picture is never held twice on this side.
  Fill_Texture = MutableTexture::create();
  if (!fits || !Fill_Texture ||
      !Fill_Texture->initWithData(std::move(readBack.rgba), PixelFormat::RGBA8888, readBack.width, readBack.height,
                                  Size(static_cast<float>(readBack.width), static_cast<float>(readBack.height)))) {
    logf("colouring", "fill layer: the read-back picture could not become a texture; it will not be filled");
    Fill_Texture = nullptr;
    Picture_Width = Picture_Height = 0;
    return;
  }
  readBack = Image{};
  Cells = reinterpret_cast<Color4B*>(Fill_Texture->getTexData());

  Fill_Sprite = Sprite::createWithTexture(Fill_Texture.get());
  Fill_Sprite->setScale(1);
  Fill_Sprite->setPosition(0, 0);
  Fill_Sprite->setAnchorPoint({0, 0});
  addChild(Fill_Sprite.get());
  Fill_Sprite->setFlippedY(true);
  Source_Copy->setVisible(false);
  source->setVisible(false);

  initStack(Fill_Stack, static_cast<size_t>(Picture_Height));
  Stack_Start = Fill_Stack.Memory.size();
  Prepared = true;
}

bool SpriteFloodFill::cellUnder(Vec2 point, Vec2& inLayer, Color4B& c) const {
  if (!Prepared || !parent()) return false;
  inLayer = convertToNodeSpace(parent()->convertToWorldSpace(point));
  if (!(inLayer.x >= 0 && inLayer.y >= 0 && inLayer.x < Picture_Width && inLayer.y < Picture_Height)) return false;
  c = cell(static_cast<int>(inLayer.x), static_cast<int>(inLayer.y));
  return true;
}

void SpriteFloodFill::fillFromPoint(Vec2 point, Color4B colour) {
  Vec2 p;
  Color4B c;
  if (!cellUnder(point, p, c) || allEqual(c, 0) || !allEqual(c, kGreyLevel)) return;

  // The selected colour indexes the one-based colour tables: a stray value must not read past them.
  const bool selected = Select_BtnColor >= 1 && Select_BtnColor < kColourSlots;
  if (selected) {
    store_color_code = color_code_1[Select_BtnColor];
    if (color_particle) {
      color_particle->setPosition(particle_pos);
      const Color4F tint{store_color_code.r / 255.0f, store_color_code.g / 255.0f, store_color_code.b / 255.0f, 1.0f};
      color_particle->setStartColor(tint);
      color_particle->setEndColor(tint);
      color_particle->resetSystem();
    }
  }
  partsCount += 1;
  if (selected) {
    color_check[Select_BtnColor] += 1;
    logf("colouring", "color_check[%d]=%d;", Select_BtnColor, color_check[Select_BtnColor]);
  }
  AudioEngine::instance().play("button_cp_new.mp3", false, 1.0f);
  floodFillTexture(p, colour);
  scanLoop(colour);
}

void SpriteFloodFill::fillFromPointGrayColor(Vec2 point, Color4B colour) {
  Vec2 p;
  Color4B c;
  if (!cellUnder(point, p, c)) return;
  logf("colouring", "R-%d,G-%d,B-%d", c.r, c.g, c.b);
  if (allEqual(c, 0) || !(allEqual(c, kGreyLevel) || allEqual(c, 255))) return;
  floodFillTexture(p, colour);
  scanLoop(colour);
}

int SpriteFloodFill::pointsInRegionsOfTheirOwn(const std::vector<Vec2>& points) {
  // Each point's region is marked in turn, in a grey kept clear, and made the clear white of an unpainted cell
  // again: the overlay shows nothing of it.
  constexpr Color4B kMark{kGreyLevel, kGreyLevel, kGreyLevel, 0};
  constexpr Color4B kClear{255, 255, 255, 0};
  int apart = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    Vec2 p, q;
    Color4B c;
    if (!cellUnder(points[i], p, c) || !allEqual(c, 255)) continue;
    floodFillTexture(p, kMark);
    scanLoop(kMark);
    bool alone = true;
    for (size_t j = 0; j < points.size() && alone; ++j)
      alone = j == i || !cellUnder(points[j], q, c) || !checkPixel(c, kMark);
    floodFillTexture(p, kClear);
    scanLoop(kClear);
    apart += alone;
  }
  return apart;
}

void SpriteFloodFill::floodFillTexture(Vec2 p, Color4B colour) {
  const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
  if (!Prepared || x < 0 || y < 0 || x >= Picture_Width || y >= Picture_Height) return;
  Target_Color = cell(x, y);
  Target_Bits = bitsOf(Target_Color);
  if (allAtMost(Target_Color, kNoFillLevel) || checkPixel(Target_Color, colour)) return;
  prepareFill();
  linearFillFromX(x, y, colour);
}

void SpriteFloodFill::prepareFill() {
  resetStack(Fill_Stack);
  // The shown pixels take each run as it is painted, so that no row is read again to be uploaded. Asking for them
  // marks them changed for the renderer; a fill is prepared only when it will paint.
  Shown = nullptr;
  if (!Fill_Texture) return;
  Image& shown = Fill_Texture->mutablePixels();
  if (shown.width == Picture_Width && shown.height == Picture_Height &&
      shown.rgba.size() >= static_cast<size_t>(Picture_Width) * Picture_Height * 4)
    Shown = reinterpret_cast<Color4B*>(shown.rgba.data());
  Wide = eng::simdLevel() >= eng::SimdLevel::Avx2;
}

int SpriteFloodFill::linearFillFromX(int x, int y, Color4B colour) {
  const auto [left, right] = paintRunThrough(x, y, colour);
  pushRange(Fill_Stack, {left, right, y, -1});
  pushRange(Fill_Stack, {left, right, y, +1});
  return right;
}

void SpriteFloodFill::scanLoop(Color4B colour) {
  if (!Prepared) return;
  while (!checkStack(Fill_Stack)) {
    const FillRange run = popRange(Fill_Stack);
    if (run.Left_X > run.Right_X) continue;
    const int y = run.Row_Y + run.Step_Y;
    if (y < 0 || y >= Picture_Height) continue;
    // The row on the run's far side. Each run found there is painted whole at once and goes on the same way; the
    // row it came from needs looking at again only where the new run reaches past the old one, since the rest
    // of it is painted already.
    for (int x = scanRight(y, run.Left_X, run.Right_X, true); x <= run.Right_X;
         x = scanRight(y, x + 1, run.Right_X, true)) {
      const auto [left, right] = paintRunThrough(x, y, colour);
      pushRange(Fill_Stack, {left, right, y, run.Step_Y});
      if (left < run.Left_X) pushRange(Fill_Stack, {left, run.Left_X - 1, y, -run.Step_Y});
      if (right > run.Right_X) pushRange(Fill_Stack, {run.Right_X + 1, right, y, -run.Step_Y});
      x = right;
    }
  }
  // A fill that needed a deep stack gives the room back.
  if (Fill_Stack.Memory.size() > Stack_Start) {
    Fill_Stack.Memory.resize(Stack_Start);
    Fill_Stack.Memory.shrink_to_fit();
  }
  // The shown pixels may be replaced between fills: a run painted without a fill prepared uploads its row instead.
  Shown = nullptr;
}

#if defined(__SSE2__)
namespace {

// Four cells against the target at once: all ones in the lanes of cells of the target's r, g and b.
struct Four_Cells {
  __m128i target, mask;
  __m128i same(const Color4B* cells) const {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells));
    return _mm_cmpeq_epi32(_mm_and_si128(_mm_xor_si128(v, target), mask), _mm_setzero_si128());
  }
  // Bit i for cell i that is (want) or is not (!want) of the target's colour.
  static int hits(__m128i same, bool want) {
    const int bits = _mm_movemask_ps(_mm_castsi128_ps(same));
    return want ? bits : bits ^ 0xF;
  }
  // Whether the 32 cells from `cells` on are all of the target's colour: their differences from it gathered
  // first and tested once, so that a long run costs little more than its loads and stores.
  bool all32(const Color4B* cells) const {
    const auto* at = reinterpret_cast<const __m128i*>(cells);
    const auto apart = [&](int i) { return _mm_xor_si128(_mm_loadu_si128(at + i), target); };
    const __m128i low = _mm_or_si128(_mm_or_si128(apart(0), apart(1)), _mm_or_si128(apart(2), apart(3)));
    const __m128i high = _mm_or_si128(_mm_or_si128(apart(4), apart(5)), _mm_or_si128(apart(6), apart(7)));
    const __m128i any = _mm_and_si128(_mm_or_si128(low, high), mask);
    return _mm_movemask_epi8(_mm_cmpeq_epi32(any, _mm_setzero_si128())) == 0xFFFF;
  }
  static void store32(Color4B* cells, __m128i paint) {
    auto* at = reinterpret_cast<__m128i*>(cells);
    _mm_storeu_si128(at, paint), _mm_storeu_si128(at + 1, paint), _mm_storeu_si128(at + 2, paint);
    _mm_storeu_si128(at + 3, paint), _mm_storeu_si128(at + 4, paint), _mm_storeu_si128(at + 5, paint);
    _mm_storeu_si128(at + 6, paint), _mm_storeu_si128(at + 7, paint);
  }
};

// Whether the 32 cells at `at` all have the target's bits under the mask: their differences gathered, tested once.
[[gnu::always_inline]] __attribute__((target("avx2"))) inline bool allOfTarget32(const __m256i* at, __m256i target,
                                                                               __m256i mask) {
  const __m256i a = _mm256_xor_si256(_mm256_loadu_si256(at), target);
  const __m256i b = _mm256_xor_si256(_mm256_loadu_si256(at + 1), target);
  const __m256i c = _mm256_xor_si256(_mm256_loadu_si256(at + 2), target);
  const __m256i d = _mm256_xor_si256(_mm256_loadu_si256(at + 3), target);
  return _mm256_testz_si256(_mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d)), mask);
}

// Thirty-two cells a step with AVX2, rightwards from `from` (leftwards: the block ending at `from`) while all of
// them are of the target's colour (its bits under `mask`), painting them; returns where the blocks stopped.
__attribute__((target("avx2"))) int paintBlocksRight(Color4B* cells, int from, int width, uint32_t target,
                                                       uint32_t mask, uint32_t paint) {
  const __m256i t = _mm256_set1_epi32(static_cast<int>(target)), m = _mm256_set1_epi32(static_cast<int>(mask));
  const __m256i p = _mm256_set1_epi32(static_cast<int>(paint));
  for (; from + 31 < width; from += 32) {
    auto* at = reinterpret_cast<__m256i*>(cells + from);
    if (!allOfTarget32(at, t, m)) break;
    _mm256_storeu_si256(at, p), _mm256_storeu_si256(at + 1, p);
    _mm256_storeu_si256(at + 2, p), _mm256_storeu_si256(at + 3, p);
  }
  return from;
}

__attribute__((target("avx2"))) int paintBlocksLeft(Color4B* cells, int from, uint32_t target, uint32_t mask,
                                                      uint32_t paint) {
  const __m256i t = _mm256_set1_epi32(static_cast<int>(target)), m = _mm256_set1_epi32(static_cast<int>(mask));
  const __m256i p = _mm256_set1_epi32(static_cast<int>(paint));
  for (; from - 31 >= 0; from -= 32) {
    auto* at = reinterpret_cast<__m256i*>(cells + from - 31);
    if (!allOfTarget32(at, t, m)) break;
    _mm256_storeu_si256(at, p), _mm256_storeu_si256(at + 1, p);
    _mm256_storeu_si256(at + 2, p), _mm256_storeu_si256(at + 3, p);
  }
  return from;
}

}  // namespace
#endif

// Four cells a step where SSE2 is there (sixteen while nothing ends the scan): the scans are most of a fill's time.
int SpriteFloodFill::scanRight(int y, int from, int to, bool want) const {
  const Color4B* row = this->row(y);
  int x = from;
#if defined(__SSE2__)
  const Four_Cells four{_mm_set1_epi32(static_cast<int>(Target_Bits)), _mm_set1_epi32(static_cast<int>(kRgbBits))};
  for (; x + 15 <= to; x += 16) {
    const __m128i a = four.same(row + x), b = four.same(row + x + 4);
    const __m128i c = four.same(row + x + 8), d = four.same(row + x + 12);
    const __m128i any = want ? _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))
                             : _mm_and_si128(_mm_and_si128(a, b), _mm_and_si128(c, d));
    const int lanes = Four_Cells::hits(any, true);
    if (want ? lanes != 0 : lanes != 0xF) break;
  }
  for (; x + 3 <= to; x += 4)
    if (const int hits = Four_Cells::hits(four.same(row + x), want))
      return x + __builtin_ctz(static_cast<unsigned>(hits));
#endif
  for (; x <= to; ++x)
    if ((((bitsOf(row[x]) ^ Target_Bits) & kRgbBits) == 0) == want) return x;
  return to + 1;
}

int SpriteFloodFill::scanLeft(int y, int from, int to, bool want) const {
  const Color4B* row = this->row(y);
  int x = from;
#if defined(__SSE2__)
  const Four_Cells four{_mm_set1_epi32(static_cast<int>(Target_Bits)), _mm_set1_epi32(static_cast<int>(kRgbBits))};
  for (; x - 3 >= to; x -= 4)
    if (const int hits = Four_Cells::hits(four.same(row + x - 3), want))
      return x - 3 + (31 - __builtin_clz(static_cast<unsigned>(hits)));
#endif
  for (; x >= to; --x)
    if ((((bitsOf(row[x]) ^ Target_Bits) & kRgbBits) == 0) == want) return x;
  return to - 1;
}

std::pair<int, int> SpriteFloodFill::paintRunThrough(int x, int y, Color4B colour) {
  Color4B* cells = row(y);
  const int width = Picture_Width;  // held, since the stores could be to it as far as the compiler knows
  uint32_t paint;
  std::memcpy(&paint, &colour, sizeof paint);
  int right = x, left = x - 1;
  // Rightwards from x, then leftwards from x - 1: each cell is read once, and stored as soon as it is known to be
  // of the target's colour.
#if defined(__SSE2__)
  const Four_Cells four{_mm_set1_epi32(static_cast<int>(Target_Bits)), _mm_set1_epi32(static_cast<int>(kRgbBits))};
  const __m128i paint4 = _mm_set1_epi32(static_cast<int>(paint));
  // Thirty-two cells a step while all of them are the target's, then four.
  if (Wide)
    right = paintBlocksRight(cells, right, width, Target_Bits, kRgbBits, paint);
  else
    for (; right + 31 < width && four.all32(cells + right); right += 32) Four_Cells::store32(cells + right, paint4);
  for (; right + 3 < width; right += 4) {
    const int same = Four_Cells::hits(four.same(cells + right), true);
    if (same != 0xF) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + right), paint4);
  }
#endif
  for (; right < width; ++right) {
    uint32_t bits;
    std::memcpy(&bits, cells + right, sizeof bits);
    if ((bits ^ Target_Bits) & kRgbBits) break;
    cells[right] = colour;
  }
#if defined(__SSE2__)
  if (Wide)
    left = paintBlocksLeft(cells, left, Target_Bits, kRgbBits, paint);
  else
    for (; left - 31 >= 0 && four.all32(cells + left - 31); left -= 32) Four_Cells::store32(cells + left - 31, paint4);
  for (; left - 3 >= 0; left -= 4) {
    const int same = Four_Cells::hits(four.same(cells + left - 3), true);
    if (same != 0xF) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + left - 3), paint4);
  }
#endif
  for (; left >= 0; --left) {
    uint32_t bits;
    std::memcpy(&bits, cells + left, sizeof bits);
    if ((bits ^ Target_Bits) & kRgbBits) break;
    cells[left] = colour;
  }
  // Shown pixels of another size than the cells (never made so) take the painted row from the cells.
  if (Shown)
    std::memcpy(Shown + static_cast<size_t>(y) * width + left + 1, cells + left + 1,
                static_cast<size_t>(right - left - 1) * sizeof(Color4B));
  else
    Fill_Texture->applyRows(y, y);
  return {left + 1, right - 1};
}

void SpriteFloodFill::initStack(RangeStack& stack, size_t count) {
  // Room for `count` runs; the stack grows past that when a fill needs it.
  stack.Memory.assign(count + 1, FillRange{});
  stack.Top = 0;
  logf("colouring", "Stack Start...");
}

void SpriteFloodFill::resetStack(RangeStack& stack) {
  stack.Top = 0;
  logf("colouring", "Stack Reset...");
}

void SpriteFloodFill::pushRange(RangeStack& stack, FillRange range) {
  if (stack.Top == stack.Memory.size()) stack.Memory.resize(stack.Memory.size() * 2 + 16);
  stack.Memory[stack.Top++] = range;
}

FillRange SpriteFloodFill::popRange(RangeStack& stack) {
  if (stack.Top == 0) return {1, 0, 0};  // an empty run, skipped by the scan
  return stack.Memory[--stack.Top];
}

void SpriteFloodFill::freeStack(RangeStack& stack) {
  if (stack.Memory.empty()) return;
  stack.Memory = {};
  stack.Top = 0;
  logf("colouring", "Stack Free...");
}
