// The CPU render target: w x h pixels of RGBA8888, rows top first, stored with premultiplied alpha (blending
// is then one multiply-add a channel; toImage and savePng give straight alpha). Fills convex polygons, circles
// and transformed pictures with tint, opacity and nearest or bilinear sampling, under a stack of clip masks.
// Relies on base geometry and colours and the Image type of resources.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/resources/image.h"

namespace eng {

enum class Sampling { Nearest, Bilinear };
enum class Blend { Normal, Additive };

// A change number never handed out before: pictures take a fresh one with every change to their pixels.
uint64_t freshPixelsVersion();

// Pixels a picture is drawn from: 4 bytes a pixel (R, G, B, A), rows top first.
struct ImageView {
  const uint8_t* rgba = nullptr;
  int width = 0;
  int height = 0;
  bool premultiplied = false;
  // The pixels' change number, from freshPixelsVersion(); 0 when unknown, and then nothing drawn from them is kept.
  uint64_t version = 0;

  ImageView() = default;
  // An image whose pixel buffer is shorter than its size claims is read as empty.
  ImageView(const Image& image)  // NOLINT: implicit by design
      : rgba(image.rgba.size() >= static_cast<size_t>(std::max(0, image.width)) * std::max(0, image.height) * 4
                 ? image.rgba.data()
                 : nullptr),
        width(image.width),
        height(image.height) {}
  ImageView(const uint8_t* data, int w, int h, bool premult)
      : rgba(data), width(w), height(h), premultiplied(premult) {}
  bool empty() const { return !rgba || width <= 0 || height <= 0; }
};

// How a picture or a fill is laid on: tint multiplies the colour, opacity the alpha.
struct Paint {
  Color3B tint = Color3B::white();
  uint8_t opacity = 255;
  Blend blend = Blend::Normal;
  Sampling sampling = Sampling::Bilinear;
  // In coverage mode, count this picture only where its texels have alpha (a drawn-dot raster, whose empty
  // texels are not part of the shape).
  bool coverageByAlpha = false;
};

// A rectangle of texels, origin at the picture's top-left corner.
struct TexelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// One row of kept pixels: [x0, x1) of canvas row y, from texels[at].
struct LaidRow {
  int y, x0, x1;
  size_t at;
};

// What a turned or scaled draw laid on the canvas, kept by the node that drew it, so that a picture standing still
// is laid again from it instead of sampled again: each covered pixel's colour after tint and opacity,
// premultiplied, row by row. Laid over any background it gives the bytes sampling gives. It is made on the second
// frame alike, so moving pictures never pay for it, and dropped as soon as anything about the draw changes; all
// holders together keep at most cap() bytes.
class Resampled {
 public:
  static constexpr size_t kDefaultCap = size_t{48} << 20;

  Resampled() = default;
  Resampled(const Resampled&) = delete;
  Resampled& operator=(const Resampled&) = delete;
  ~Resampled() { clear(); }

  void clear();
  bool ready() const { return ready_; }
  size_t bytes() const { return counted_; }
  static size_t totalBytes();
  static size_t cap();
  static void setCap(size_t bytes);

  // Everything the laid pixels depend on.
  struct Key {
    const uint8_t* rgba = nullptr;
    uint64_t version = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the rect, inside the picture
    uint32_t transform[6] = {};          // toCanvas, bit for bit
    uint64_t paint = 0;                  // tint, opacity and sampling
    int canvasWidth = 0, canvasHeight = 0;
    bool operator==(const Key&) const = default;
  };
  using Row = LaidRow;

 private:
  friend class Canvas;
  Key key_;
  bool keyed_ = false;  // key_ names the last draw
  bool ready_ = false;  // rows_ and texels_ hold what it laid
  bool tooBig_ = false;  // refused for the cap: sampled anew until the draw changes
  std::vector<Row> rows_;
  std::vector<uint32_t> texels_;
  int left_ = 0, right_ = 0;  // the columns the rows cover
  size_t counted_ = 0;  // bytes counted against the cap
};

class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height) { resize(width, height); }

  // Resizing drops the pixels (transparent black) and the masks.
  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  void clear(Color4B colour);  // straight colour
  // Straight-alpha colour of one pixel; transparent black outside the canvas.
  Color4B pixel(int x, int y) const;
  // Premultiplied pixels, width * height, R in the lowest byte.
  const uint32_t* data() const { return pixels_.data(); }
  uint32_t* data() { return pixels_.data(); }
  ImageView view() const {
    return {reinterpret_cast<const uint8_t*>(pixels_.data()), width_, height_, true};
  }

  // Straight alpha, rows top first; with flipY the rows come bottom first.
  Image toImage(bool flipY = false) const;
  bool savePng(const std::string& path) const;

  // Coverage mode, for stencils: every fill writes opaque white where it covers, whatever its colour and
  // opacity; pictures count where their texel alpha is above alphaThreshold * 255, or wherever they cover
  // when alphaThreshold >= 1 (the default, as with no alpha test).
  void setCoverageMode(bool on, float alphaThreshold = 1);
  bool coverageMode() const { return coverage_; }

  // A rectangle of pixels, [x0, x1) x [y0, y1).
  struct Bounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
  };
  // Holds every pixel the drawing calls below wrote since the last clear or resize (it may hold more).
  Bounds touched() const { return touched_; }
  // Back to transparent black where anything was drawn since the last clear: cheaper than a clear for a target
  // that is drawn a little and reused (stencils).
  void clearTouched();

  // Clip masks: one byte a pixel, 0 hides. A pushed mask is intersected with the one in force.
  void pushMask(const std::vector<uint8_t>& coverage);
  void popMask();
  size_t maskDepth() const { return masks_.size(); }
  const uint8_t* mask() const { return masks_.empty() ? nullptr : masks_.back().data(); }

  // Draws `rect` of `image`. `toCanvas` maps the rect's texel space (u right, v down, origin at its top-left
  // corner, one unit a texel) to canvas pixels. `clip`, when given, is a convex polygon in that same texel
  // space that replaces the rect's outline (progress wipes and sweeps). A pixel is drawn when its centre lies
  // inside: left and top edges in, right and bottom edges out.
  // `keep`, when given, is where the drawing node keeps what a turned or scaled draw laid (unclipped, plain
  // blending, no mask), for the frames that draw it alike.
  void drawImage(const ImageView& image, TexelRect rect, const AffineTransform& toCanvas, const Paint& paint,
                 const Vec2* clip = nullptr, int clipCount = 0, Resampled* keep = nullptr);
  // Names the rect of a picture a coming draw will read. The next drawImage, if it is turned, asks for those texels
  // a slice a row while it samples, so that the draw after it finds them near: a turned draw's first pass over its
  // own picture would otherwise wait on memory. Only a hint: it changes no pixel, and the next drawImage forgets it.
  void foresee(const ImageView& image, TexelRect rect);
  // Convex polygon given in a space that `toCanvas` maps to canvas pixels.
  void fillPolygon(const Vec2* points, int count, const AffineTransform& toCanvas, Color4B colour,
                   Blend blend = Blend::Normal);
  // A circle of that space (an ellipse on the canvas when the transform is not uniform).
  void fillCircle(Vec2 centre, float radius, const AffineTransform& toCanvas, Color4B colour,
                  Blend blend = Blend::Normal);

 private:
  void touch(int y, int x0, int x1) {
    if (touched_.empty()) {
      touched_ = {x0, y, x1, y + 1};
      return;
    }
    touched_.x0 = std::min(touched_.x0, x0);
    touched_.x1 = std::max(touched_.x1, x1);
    touched_.y0 = std::min(touched_.y0, y);
    touched_.y1 = std::max(touched_.y1, y + 1);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
  // Lays what `keep` holds; the rows it made are blended as upright rows are.
  void lay(const Resampled& keep);

  std::vector<uint32_t> scratch_;  // a turned picture's texels, premultiplied for the draw in hand
  // Which rect of which picture scratch_ holds: drawn again before another (a swarm of one picture), it is not
  // premultiplied again. Pixels of no known version are never matched.
  struct ScratchOf {
    const uint8_t* rgba = nullptr;
    uint64_t version = 0;
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ScratchOf&) const = default;
  } scratchOf_;
  // The straight picture the last draw laid upright, if it did: drawn so again at once, it is copied premultiplied.
  ScratchOf lastUpright_;
  // What foresee() named: `rows` rows of `rowBytes` bytes from `first`, `stride` apart.
  struct Foreseen {
    const uint8_t* first = nullptr;
    size_t stride = 0, rowBytes = 0;
    int rows = 0;
  } foreseen_;
  std::vector<std::vector<uint8_t>> masks_;
  Bounds touched_;
  bool coverage_ = false;
  float alphaThreshold_ = 1;
};

// What the renderer hands a node's draw(): where its space lands on the canvas, and its displayed opacity.
struct DrawState {
  AffineTransform transform;       // node space (design units, y up) -> canvas pixels (rows top first)
  AffineTransform designToCanvas;  // world (design) space -> canvas pixels
  uint8_t opacity = 255;           // own opacity, times the parent's displayed one when the parent cascades
  size_t maskDepth = 0;            // clip masks in force; the canvas applies them to every fill
};

// Transform from a picture rect's texel space (v down) to a node space of one design unit a texel (y up) whose
// origin is the rect's lower-left corner; flips mirror inside the rect.
AffineTransform texelToLocal(float width, float height, bool flipX = false, bool flipY = false);

}  // namespace eng
