// The colouring page's fill layer: a transparent layer over the line art that paints its closed regions. The
// picture is turned once into a black-and-white copy held in a mutable texture's own pixels, which are the fill's
// cells too; a scanline flood fill driven by a stack of pending runs paints a region into them, reading and
// writing each row of a run once, and copies each painted run, still in the cache, into the pixels the renderer
// reads: what it uploads is what it changed and no more. Regions are told apart by colour alone
// (r, g, b; alpha is never compared). A filled cell takes the fill's colour, which a fill never starts unless it
// differs from the target's, so a cell is filled at most once per fill without a map of visited cells.
// Relies on the engine's sprite, render texture and audio, the mutable texture and the shared colouring state.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "colouring/mutable_texture.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/resources/image.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

// A painted run [Left_X, Right_X] of row Row_Y whose neighbours in row Row_Y + Step_Y are still to be looked at.
struct FillRange {
  int Left_X = 0;
  int Right_X = 0;
  int Row_Y = 0;
  int Step_Y = 1;  // +1 the row above, -1 the row below
};

// Pending runs, last in first out. It grows when a fill needs more room than it was started with, so that no
// picture (a one-pixel comb, a checkerboard, a tiny picture) writes past its block.
struct RangeStack {
  std::vector<FillRange> Memory;
  size_t Top = 0;  // entries held
};

class SpriteFloodFill : public eng::Layer {
 public:
  // The largest picture the layer takes.
  static constexpr int kMaxWidth = 770;
  static constexpr int kMaxHeight = 1150;
  // A cell at or below this in r, g and b becomes a line at preparation; anything lighter the inside of a region.
  static constexpr int kLineThreshold = 79;

  static SpriteFloodFill* create();
  ~SpriteFloodFill() override;
  bool init() override;

  // Prepares the layer from a line-art sprite, once. A picture larger than kMaxWidth x kMaxHeight is refused
  // with one log line: the layer then paints nothing. Only the overlay's texture is kept.
  void createTexture(eng::Sprite* source);
  // `point` in the parent's space. Paints the grey region under it in `colour` and counts it as done.
  void fillFromPoint(eng::Vec2 point, eng::Color4B colour);
  // `point` in the parent's space. Repaints a grey or white region in grey or white (the highlights).
  void fillFromPointGrayColor(eng::Vec2 point, eng::Color4B colour);
  // Points in the parent's space: how many lie inside a white region that none of the others lies in, so that
  // each can be highlighted and painted on its own. Leaves the cells as they were.
  int pointsInRegionsOfTheirOwn(const std::vector<eng::Vec2>& points);
  SpriteFloodFill* clearTexture() { return this; }

  bool isPrepared() const { return Prepared; }
  // The cell [x][y]: x columns from the left and y rows from the bottom of the picture, opaque (the overlay shows
  // a cell clear until it is painted); transparent black beyond the picture.
  eng::Color4B cell(int x, int y) const;
  MutableTexture* texture() const { return Fill_Texture.get(); }
  int pictureWidth() const { return Picture_Width; }
  int pictureHeight() const { return Picture_Height; }

  // The fill's steps, public for the fill's own tests and benchmarks. prepareFill empties the stack.
  void floodFillTexture(eng::Vec2 p, eng::Color4B colour);
  // Fills the run through (x, y) and pushes it for the rows on both sides; returns its right end.
  int linearFillFromX(int x, int y, eng::Color4B colour);
  void prepareFill();
  void scanLoop(eng::Color4B colour);

  static void initStack(RangeStack& stack, size_t count);
  static void resetStack(RangeStack& stack);
  static bool checkStack(const RangeStack& stack) { return stack.Top == 0; }
  static void pushRange(RangeStack& stack, FillRange range);
  static FillRange popRange(RangeStack& stack);
  static void freeStack(RangeStack& stack);
  static bool checkPixel(eng::Color4B a, eng::Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

 private:
  static uint32_t bitsOf(eng::Color4B c) {
    uint32_t bits;
    std::memcpy(&bits, &c, sizeof bits);
    return bits;
  }
  static inline const uint32_t kRgbBits = bitsOf({255, 255, 255, 0});
  // Row y of the cells: the overlay's own pixels, Picture_Width of them.
  eng::Color4B* row(int y) const { return Cells + static_cast<size_t>(y) * Picture_Width; }
  // The first cell of row y in [from, to] that is (or, with want false, is not) of the target's colour; to + 1
  // when none. Leftwards: the last such cell in [to, from], to - 1 when none.
  int scanRight(int y, int from, int to, bool want) const;
  int scanLeft(int y, int from, int to, bool want) const;
  // Paints the target's cells of row y from x outwards while they last, in one pass each way; returns the run's
  // ends. (x, y) is of the target's colour.
  std::pair<int, int> paintRunThrough(int x, int y, eng::Color4B colour);
  // Reads the cell under a point of the parent's space; false outside the picture.
  bool cellUnder(eng::Vec2 point, eng::Vec2& inLayer, eng::Color4B& c) const;

  eng::Color4B Target_Color{0, 0, 0, 0};
  uint32_t Target_Bits = 0;
  RangeStack Fill_Stack;
  size_t Stack_Start = 0;  // the entries the stack is kept at between fills
  eng::Color4B* Cells = nullptr;  // the overlay's pixels; null until prepared
  int Picture_Width = 0;
  int Picture_Height = 0;
  // The pixels the renderer reads, row for row the cells' own, during a fill; null outside one.
  eng::Color4B* Shown = nullptr;
  bool Wide = false;  // the fill in hand may paint with AVX2
  bool Prepared = false;
  eng::RefPtr<MutableTexture> Fill_Texture;
  eng::RefPtr<eng::Sprite> Fill_Sprite;
  eng::Sprite* Source_Copy = nullptr;
};
