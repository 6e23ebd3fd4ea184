// The colouring page's fill layer: a transparent layer over the line art that paints its closed regions. The
// picture is turned once into a black-and-white copy on the CPU side; a scanline flood fill driven by a stack of
// pending runs paints a region into that copy and into a mutable texture, which is uploaded once per fill.
// Regions are told apart by colour alone (r, g, b; alpha is never compared). A filled cell takes the fill's
// colour, which a fill never starts unless it differs from the target's, so a cell is filled at most once per fill
// without a map of visited cells.
// Relies on the engine's sprite, render texture and audio, the mutable texture and the shared colouring state.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "colouring/mutable_texture.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/resources/image.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

struct FillRange {  // 12 bytes, packed as the stack's entries
  int Left_X = 0;
  int Right_X = 0;
  int Row_Y = 0;
};

// Pending runs, last in first out. It grows when a fill needs more room than it was started with, so that no
// picture (a one-pixel comb, a checkerboard, a tiny picture) writes past its block.
struct RangeStack {
  std::vector<FillRange> Memory;
  size_t Top = 0;  // entries held
};

class SpriteFloodFill : public eng::Layer {
 public:
  // The cell arrays bound the picture.
  static constexpr int kMaxWidth = 770;
  static constexpr int kMaxHeight = 1150;
  // A cell at or below this in r, g and b becomes a line at preparation; anything lighter the inside of a region.
  static constexpr int kLineThreshold = 79;

  static SpriteFloodFill* create();
  ~SpriteFloodFill() override;
  bool init() override;

  // Prepares the layer from a line-art sprite, once. A picture larger than the cell arrays is refused with one
  // log line: the layer then paints nothing.
  void createTexture(eng::Sprite* source);
  // `point` in the parent's space. Paints the grey region under it in `colour` and counts it as done.
  void fillFromPoint(eng::Vec2 point, eng::Color4B colour);
  // `point` in the parent's space. Repaints a grey or white region in grey or white (the highlights).
  void fillFromPointGrayColor(eng::Vec2 point, eng::Color4B colour);
  SpriteFloodFill* clearTexture() { return this; }

  bool isPrepared() const { return Prepared; }
  // The cell [x][y]: x columns from the left and y rows from the bottom of the picture; black beyond it.
  eng::Color4B cell(int x, int y) const;
  MutableTexture* texture() const { return Fill_Texture.get(); }
  int pictureWidth() const { return Picture_Width; }
  int pictureHeight() const { return Picture_Height; }

  // The fill's steps, public for the fill's own tests and benchmarks. prepareFill empties the stack.
  void floodFillTexture(eng::Vec2 p, eng::Color4B colour);
  // Fills and pushes the run through (x, y); returns its right end.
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
  // Cells are kept row by row (index y * kMaxWidth + x) so that a run walks memory in order; the cell arrays are
  // large, so they live on the heap, zero-filled (black, transparent).
  size_t index(int x, int y) const { return static_cast<size_t>(y) * kMaxWidth + x; }
  static uint32_t bitsOf(eng::Color4B c) {
    uint32_t bits;
    std::memcpy(&bits, &c, sizeof bits);
    return bits;
  }
  static inline const uint32_t kRgbBits = bitsOf({255, 255, 255, 0});
  // The first cell of row y in [from, to] that is (or, with want false, is not) of the target's colour; to + 1
  // when none. Leftwards: the last such cell in [to, from], to - 1 when none.
  int scanRight(int y, int from, int to, bool want) const;
  int scanLeft(int y, int from, int to, bool want) const;
  void paintRun(int left, int right, int y, eng::Color4B colour);
  // Reads the cell under a point of the parent's space; false outside the picture.
  bool cellUnder(eng::Vec2 point, eng::Vec2& inLayer, eng::Color4B& c) const;

  eng::Color4B Target_Color{0, 0, 0, 0};
  uint32_t Target_Bits = 0;
  RangeStack Fill_Stack;
  std::unique_ptr<eng::Color4B[]> Pixel_Copy;
  int Picture_Width = 0;
  int Picture_Height = 0;
  bool Prepared = false;
  eng::RefPtr<MutableTexture> Fill_Texture;
  eng::Image Read_Back_Image;
  eng::RefPtr<eng::Sprite> Fill_Sprite;
  eng::Sprite* Source_Copy = nullptr;
  eng::RefPtr<eng::RenderTexture> Render_Target;
};
