#include "colouring/sprite_flood_fill.h"

#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "game/globals.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/scene/particle_system.h"

using namespace eng;

namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr int kGreyLevel = 166;
constexpr int kNoFillLevel = 9;  // a target this dark is a line: nothing to fill

bool allAtMost(Color4B c, int level) { return c.r <= level && c.g <= level && c.b <= level; }
bool allEqual(Color4B c, int level) { return c.r == level && c.g == level && c.b == level; }

}  // namespace

SpriteFloodFill* SpriteFloodFill::create() { return eng::createAutoreleased<SpriteFloodFill>(); }

SpriteFloodFill::~SpriteFloodFill() {
  if (checkStack(Fill_Stack)) freeStack(Fill_Stack);
}

bool SpriteFloodFill::init() {
  if (!Layer::init()) return false;
  const size_t cells = static_cast<size_t>(kMaxWidth) * kMaxHeight;
  Pixel_Copy.reset(new (std::nothrow) Color4B[cells]);
  if (!Pixel_Copy) return false;
  // Cells beyond the picture read black.
  for (size_t i = 0; i < cells; ++i) Pixel_Copy[i] = {0, 0, 0, 0};
  return true;
}

Color4B SpriteFloodFill::cell(int x, int y) const {
  if (x < 0 || y < 0 || x >= kMaxWidth || y >= kMaxHeight) return {0, 0, 0, 0};
  return Pixel_Copy[index(x, y)];
}

void SpriteFloodFill::createTexture(Sprite* source) {
  if (!source) return;
  const Size content = source->contentSize();
  Picture_Width = static_cast<int>(content.width);
  Picture_Height = static_cast<int>(content.height);
  logf("colouring", "Texture_Content_X=%d,Texture_Content_Y=%d", Picture_Width, Picture_Height);
  if (Picture_Width <= 0 || Picture_Height <= 0 || Picture_Width > kMaxWidth || Picture_Height > kMaxHeight) {
    // The cells could not hold it: the page stays playable, painting nothing.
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

  Render_Target = RenderTexture::create(Picture_Width, Picture_Height);
  addChild(Render_Target.get());
  const Size copy = Source_Copy->contentSize();
  Render_Target->setPosition(Source_Copy->position() + Vec2(copy.width / 2, copy.height / 2));

  // Drawn flipped and read back flipped: image row y is picture row y counted from the bottom.
  Render_Target->beginWithClear(Color4B{0, 0, 0, 0});
  Render_Target->drawNode(Source_Copy);
  Render_Target->end();
  Read_Back_Image = Render_Target->newImage(true);

  Fill_Texture = MutableTexture::create();
  if (!Fill_Texture ||
      !Fill_Texture->initWithData(Read_Back_Image.rgba.data(), Read_Back_Image.rgba.size(), PixelFormat::RGBA8888,
                                  Read_Back_Image.width, Read_Back_Image.height,
                                  Size(static_cast<float>(Read_Back_Image.width),
                                       static_cast<float>(Read_Back_Image.height)))) {
    logf("colouring", "fill layer: the read-back picture could not become a texture; it will not be filled");
    Fill_Texture = nullptr;
    Picture_Width = Picture_Height = 0;
    return;
  }

  // Row by row, the order the pixels lie in; every cell is independent of the others.
  for (int y = 0; y < Picture_Height; ++y)
    for (int x = 0; x < Picture_Width; ++x) {
      const Vec2 p(static_cast<float>(x), static_cast<float>(y));
      const Color4B c = allAtMost(Fill_Texture->pixelAt(p), kLineThreshold) ? kBlack : kWhite;
      Pixel_Copy[index(x, y)] = c;
      Fill_Texture->setPixelAt(p, c);
    }

  Fill_Sprite = Sprite::createWithTexture(Fill_Texture.get());
  Fill_Sprite->setScale(1);
  Fill_Sprite->setPosition(0, 0);
  Fill_Sprite->setAnchorPoint({0, 0});
  addChild(Fill_Sprite.get());
  Fill_Sprite->setFlippedY(true);

  // The overlay starts transparent; the copy keeps its opaque cells.
  for (int y = 0; y < Picture_Height; ++y)
    for (int x = 0; x < Picture_Width; ++x) {
      const Color4B c = Pixel_Copy[index(x, y)];
      Fill_Texture->setPixelAt(Vec2(static_cast<float>(x), static_cast<float>(y)), {c.r, c.g, c.b, 0});
    }
  Fill_Texture->apply();
  Source_Copy->setVisible(false);
  source->setVisible(false);
  Render_Target->setVisible(false);

  initStack(Fill_Stack, static_cast<size_t>(content.width * content.height));
  Prepared = true;
}

bool SpriteFloodFill::cellUnder(Vec2 point, Vec2& inLayer, Color4B& c) const {
  if (!Prepared || !parent()) return false;
  inLayer = convertToNodeSpace(parent()->convertToWorldSpace(point));
  if (!(inLayer.x >= 0 && inLayer.y >= 0 && inLayer.x < Picture_Width && inLayer.y < Picture_Height)) return false;
  c = Pixel_Copy[index(static_cast<int>(inLayer.x), static_cast<int>(inLayer.y))];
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

void SpriteFloodFill::floodFillTexture(Vec2 p, Color4B colour) {
  const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
  if (!Prepared || x < 0 || y < 0 || x >= Picture_Width || y >= Picture_Height) return;
  Target_Color = Pixel_Copy[index(x, y)];
  Target_Bits = bitsOf(Target_Color);
  if (allAtMost(Target_Color, kNoFillLevel) || checkPixel(Target_Color, colour)) return;
  prepareFill();
  linearFillFromX(x, y, colour);
}

void SpriteFloodFill::prepareFill() { resetStack(Fill_Stack); }

void SpriteFloodFill::paintRun(int left, int right, int y, Color4B colour) {
  const size_t row = index(0, y);
  fillRgba(&Pixel_Copy[row + left], colour, static_cast<size_t>(right - left + 1));
  Fill_Texture->setRun(left, right, y, colour);
}

int SpriteFloodFill::linearFillFromX(int x, int y, Color4B colour) {
  const int left = scanLeft(y, x, 0, false) + 1;
  // The run ends at the picture's own width, not the layer's.
  const int right = scanRight(y, x, Picture_Width - 1, false) - 1;
  paintRun(left, right, y, colour);
  pushRange(Fill_Stack, {left, right, y});
  return right;
}

void SpriteFloodFill::scanLoop(Color4B colour) {
  if (!Prepared) return;
  while (!checkStack(Fill_Stack)) {
    const FillRange run = popRange(Fill_Stack);
    if (run.Left_X > run.Right_X) continue;
    // The row below, then the row above. A run found there is painted whole at once, so the sweep goes on past
    // its right end: the same cells as testing every x, with fewer tests.
    for (const int y : {run.Row_Y - 1, run.Row_Y + 1}) {
      if (y < 0 || y >= Picture_Height) continue;
      for (int x = scanRight(y, run.Left_X, run.Right_X, true); x <= run.Right_X;
           x = scanRight(y, x + 1, run.Right_X, true))
        x = linearFillFromX(x, y, colour);
    }
  }
  Fill_Texture->apply();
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
};

}  // namespace
#endif

// Four cells a step where SSE2 is there (sixteen while nothing ends the scan): the scans are most of a fill's time.
int SpriteFloodFill::scanRight(int y, int from, int to, bool want) const {
  const Color4B* row = &Pixel_Copy[index(0, y)];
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
  const Color4B* row = &Pixel_Copy[index(0, y)];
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

void SpriteFloodFill::initStack(RangeStack& stack, size_t count) {
  // As many runs as the 12-byte entries of 8 bytes a cell hold; the stack grows past that when a fill needs it.
  stack.Memory.assign(count * 8 / sizeof(FillRange) + 1, FillRange{});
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
