#include "engine/render/canvas.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "engine/base/log.h"
#include "engine/render/canvas_avx2.h"
#include "engine/render/canvas_avx512.h"
#include "engine/render/canvas_pixels.h"
#include "engine/render/simd_level.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace eng {

static_assert(std::endian::native == std::endian::little, "pixels are handled as little-endian words");

namespace {

using pixels::Factors;
using pixels::kLowBytes;
using pixels::mul255;
using pixels::prefetchBytes;

constexpr int kMaxPolygon = 16;

// The vector level the draw uses, read wherever it chooses its rows: a plain word read inline (a function-local
// static costs a call and a guard check on every row), filled from allowedSimdLevel() on first use.
constexpr int kLevelUnread = -1;
std::atomic<int> levelWord{kLevelUnread};
inline SimdLevel levelInForce() {
  int level = levelWord.load(std::memory_order_relaxed);
  if (level == kLevelUnread) [[unlikely]] {
    level = static_cast<int>(allowedSimdLevel());
    levelWord.store(level, std::memory_order_relaxed);
  }
  return static_cast<SimdLevel>(level);
}
inline bool atLeast(SimdLevel level) { return levelInForce() >= level; }

inline uint32_t load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// Asks for the cache lines of n pixels from p, to be written.
inline void askForPixels(const uint32_t* p, int n) {
  const auto last = reinterpret_cast<uintptr_t>(p + n - 1);
  for (auto at = reinterpret_cast<uintptr_t>(p) & ~uintptr_t{63}; at <= last; at += 64)
    __builtin_prefetch(reinterpret_cast<const void*>(at), 1);
}

// Scales the two channels in lanes 0 and 2 of a word by f / 255 (f in 0..255).
inline uint32_t scaleLanes(uint32_t lanes, uint32_t f) {
  uint32_t t = lanes * f + 0x00800080u;
  return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

inline uint32_t premultiply(uint32_t s) {
  uint32_t a = s >> 24;
  if (a == 255) return s;
  if (a == 0) return 0;
  uint32_t rb = scaleLanes(s & 0x00FF00FFu, a);
  uint32_t g = mul255((s >> 8) & 0xFF, a);
  return rb | (g << 8) | (a << 24);
}

// Straight channel from a premultiplied one, by alpha: round(c * 255 / a), as a table (readbacks are hot).
const uint8_t* unpremultiplyTable() {
  static const std::vector<uint8_t> table = [] {
    std::vector<uint8_t> t(256 * 256);
    for (uint32_t a = 1; a < 256; ++a)
      for (uint32_t c = 0; c < 256; ++c)
        t[a * 256 + c] = static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
    return t;
  }();
  return table.data();
}

inline uint32_t unpremultiply(uint32_t p, const uint8_t* table) {
  uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  const uint8_t* row = table + a * 256;
  return row[p & 0xFF] | uint32_t(row[(p >> 8) & 0xFF]) << 8 | uint32_t(row[(p >> 16) & 0xFF]) << 16 | (a << 24);
}

// The four byte sums of two words, each held at 255: the vector rows' saturating adds, a word at a time.
inline uint32_t addSaturated(uint32_t d, uint32_t s) {
  const uint32_t low = (d & 0x7F7F7F7Fu) + (s & 0x7F7F7F7Fu);
  const uint32_t carried = ((d & s) | ((d | s) & low)) & 0x80808080u;  // each byte's carry out
  return (low ^ ((d ^ s) & 0x80808080u)) | (carried >> 7) * 0xFFu;
}

// Premultiplied s over d. The sums saturate as the vector rows' do: a source whose channels pass its alpha (which
// a caller's premultiplied pixels may hold) would otherwise carry into the next channel and differ by path.
inline uint32_t over(uint32_t d, uint32_t s) {
  uint32_t sa = s >> 24;
  if (sa == 255) return s;
  if (s == 0) return d;
  uint32_t inv = 255 - sa;
  return addSaturated(s, scaleLanes(d & 0x00FF00FFu, inv) | (scaleLanes((d >> 8) & 0x00FF00FFu, inv) << 8));
}

// Linear blend of two premultiplied pixels, f in 0..255 towards b.
inline uint32_t lerp(uint32_t a, uint32_t b, uint32_t f) {
  uint32_t g = 256 - f;
  uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
  uint32_t ag = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
  return rb | ag;
}

uint32_t packPremultiplied(Color4B c) {
  return premultiply(uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24);
}

inline int floorWithin(double v, int lo, int hi) {
  if (!(v > lo)) return lo;
  if (v >= hi) return hi;
  int i = static_cast<int>(v);
  return i - (i > v);
}
inline int ceilWithin(float v, int lo, int hi) {
  if (!(v > lo)) return lo;
  if (v >= hi) return hi;
  int i = static_cast<int>(v);
  return i + (i < v);
}

// Rows and spans of a convex polygon in canvas pixels: a pixel belongs when its centre is inside, left and
// top edges included.
class ConvexSpans {
  struct Edge {
    float top, bottom, x, slope;  // x at the top end, and its change per unit of y
    float at(float yc) const { return x + (yc - top) * slope; }
  };

 public:
  ConvexSpans(const Vec2* points, int count, int width, int height) {
    count = std::min(count, kMaxPolygon);
    if (count < 3) return;
    for (int i = 0; i < count; ++i)
      if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return;
    float minY = points[0].y, maxY = points[0].y;
    for (int i = 0; i < count; ++i) {
      Vec2 p = points[i], q = points[(i + 1) % count];
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
      if (p.y == q.y) continue;  // a level edge bounds no row
      if (p.y > q.y) std::swap(p, q);  // one order for a shared edge, so neighbours meet exactly
      edges_[edgeCount_++] = {p.y, q.y, p.x, (q.x - p.x) / (q.y - p.y)};
    }
    firstRow_ = ceilWithin(minY - 0.5f, 0, height);
    endRow_ = ceilWithin(maxY - 0.5f, 0, height);
    width_ = width;
  }
  int firstRow() const { return firstRow_; }
  int endRow() const { return endRow_; }

  // The pixels [x0, x1) of row y; false when none.
  bool span(int y, int& x0, int& x1) const {
    float yc = static_cast<float>(y) + 0.5f;
    float left = INFINITY, right = -INFINITY;
    for (int i = 0; i < edgeCount_; ++i) {
      const Edge& e = edges_[i];
      if (!(yc >= e.top && yc < e.bottom)) continue;
      left = std::min(left, e.at(yc));
      right = std::max(right, e.at(yc));
    }
    return cut(left, right, x0, x1);
  }

  // The rows that have pixels, band by band, with their spans as span() gives them. Which edges a row crosses
  // changes only at an edge's end, so it is settled once for each band of rows between ends, not tested on every
  // row.
  class Rows {
   public:
    explicit Rows(const ConvexSpans& spans) : s_(spans) {
      if (s_.firstRow_ >= s_.endRow_) return;
      cuts_[cutCount_++] = s_.firstRow_;
      cuts_[cutCount_++] = s_.endRow_;
      for (int i = 0; i < s_.edgeCount_; ++i) {
        firstOf_[i] = firstCentreFrom(s_.edges_[i].top);
        endOf_[i] = firstCentreFrom(s_.edges_[i].bottom);
        cuts_[cutCount_++] = firstOf_[i];
        cuts_[cutCount_++] = endOf_[i];
      }
      std::sort(cuts_, cuts_ + cutCount_);
    }

    // The next band's rows [from, to), in order; false past the last.
    bool nextBand(int& from, int& to) {
      while (++cut_ + 1 < cutCount_) {
        from = cuts_[cut_], to = cuts_[cut_ + 1];
        if (from >= to) continue;
        // In index order, as span() takes them: the same minimum and maximum to the bit.
        count_ = 0;
        for (int i = 0; i < s_.edgeCount_; ++i)
          if (firstOf_[i] <= from && from < endOf_[i]) crossing_[count_++] = s_.edges_[i];
        return true;
      }
      return false;
    }

    // The pixels [x0, x1) of row y of the band; false when none.
    [[gnu::always_inline]] bool span(int y, int& x0, int& x1) const {
      const float yc = static_cast<float>(y) + 0.5f;
      float left = INFINITY, right = -INFINITY;
      if (count_ == 2) {
        // A convex outline's band between two sides: the loop below, unrolled.
        const float a = crossing_[0].at(yc), b = crossing_[1].at(yc);
        left = std::min(std::min(left, a), b);
        right = std::max(std::max(right, a), b);
      } else {
        for (int k = 0; k < count_; ++k) {
          const Edge& e = crossing_[k];
          left = std::min(left, e.at(yc));
          right = std::max(right, e.at(yc));
        }
      }
      return s_.cut(left, right, x0, x1);
    }

   private:
    // The first row in [firstRow_, endRow_] whose centre lies at or below t (yc >= t, as span() tests).
    int firstCentreFrom(float t) const {
      int y = ceilWithin(t - 0.5f, s_.firstRow_, s_.endRow_);
      while (y > s_.firstRow_ && static_cast<float>(y - 1) + 0.5f >= t) --y;
      while (y < s_.endRow_ && !(static_cast<float>(y) + 0.5f >= t)) ++y;
      return y;
    }

    const ConvexSpans& s_;
    int cuts_[2 * kMaxPolygon + 2], firstOf_[kMaxPolygon], endOf_[kMaxPolygon];
    Edge crossing_[kMaxPolygon];  // copied, one load away
    int cutCount_ = 0, cut_ = -1, count_ = 0;
  };

 private:
  // The pixels [x0, x1) whose centres lie between a row's outline crossings left and right; false when none.
  bool cut(float left, float right, int& x0, int& x1) const {
    if (!(left < right)) return false;
#if defined(__SSE2__)
    // Both ends at once, as ceilWithin takes each: held to [0, width_], then up to a whole number.
    const __m128 v = _mm_min_ps(_mm_max_ps(_mm_setr_ps(left - 0.5f, right - 0.5f, 0, 0), _mm_setzero_ps()),
                                _mm_set1_ps(static_cast<float>(width_)));
    const __m128i whole = _mm_cvttps_epi32(v);
    const __m128i up = _mm_sub_epi32(whole, _mm_castps_si128(_mm_cmplt_ps(_mm_cvtepi32_ps(whole), v)));
    x0 = _mm_cvtsi128_si32(up);
    x1 = _mm_cvtsi128_si32(_mm_shuffle_epi32(up, 1));
#else
    x0 = ceilWithin(left - 0.5f, 0, width_);
    x1 = ceilWithin(right - 0.5f, 0, width_);
#endif
    return x0 < x1;
  }
  Edge edges_[kMaxPolygon];
  int edgeCount_ = 0;
  int firstRow_ = 0;
  int endRow_ = 0;
  int width_ = 0;
};

// Texel fetchers: each call to next() returns the premultiplied texel of the following pixel.
struct Source {
  const uint8_t* base;
  size_t stride;  // bytes a row
  int x0, y0, w, h;  // the rect, inside the picture
  bool premultiplied;
  // Bordered by one texel of copies of its edge texels, which stand for the clamped taps of the outermost ones.
  bool padded = false;

  uint32_t texel(int x, int y) const {
    uint32_t v = load32(base + (y0 + y) * stride + static_cast<size_t>(x0 + x) * 4);
    return premultiplied ? v : premultiply(v);
  }
};

// Pure translation, possibly mirrored: one texel a pixel.
struct UnitFetch {
  const Source& src;
  int x, y, step;
  [[gnu::always_inline]] uint32_t next() {
    uint32_t v = src.texel(x, y);
    x += step;
    return v;
  }
};

constexpr double kFixedOne = 65536.0;

struct NearestFetch {
  const Source& src;
  int64_t u, v, du, dv;  // 16.16 texel coordinates
  [[gnu::always_inline]] uint32_t next() {
    int x = static_cast<int>(std::clamp<int64_t>(u >> 16, 0, src.w - 1));
    int y = static_cast<int>(std::clamp<int64_t>(v >> 16, 0, src.h - 1));
    u += du;
    v += dv;
    return src.texel(x, y);
  }
};

struct BilinearFetch {
  const Source& src;
  int64_t u, v, du, dv;
  [[gnu::always_inline]] uint32_t next() {
    // Texel centres sit at half units.
    int64_t su = u - 0x8000, sv = v - 0x8000;
    u += du;
    v += dv;
    uint32_t fx = static_cast<uint32_t>(su >> 8) & 0xFF, fy = static_cast<uint32_t>(sv >> 8) & 0xFF;
    int64_t ix = su >> 16, iy = sv >> 16;
    int xa = static_cast<int>(std::clamp<int64_t>(ix, 0, src.w - 1));
    int xb = static_cast<int>(std::clamp<int64_t>(ix + 1, 0, src.w - 1));
    int ya = static_cast<int>(std::clamp<int64_t>(iy, 0, src.h - 1));
    int yb = static_cast<int>(std::clamp<int64_t>(iy + 1, 0, src.h - 1));
    const uint8_t* rowA = src.base + (src.y0 + ya) * src.stride + static_cast<size_t>(src.x0) * 4;
    const uint8_t* rowB = src.base + (src.y0 + yb) * src.stride + static_cast<size_t>(src.x0) * 4;
    uint32_t p00 = load32(rowA + xa * 4), p01 = load32(rowA + xb * 4);
    uint32_t p10 = load32(rowB + xa * 4), p11 = load32(rowB + xb * 4);
    // A solid neighbourhood (the common case inside a picture) needs no blending.
    if (p00 == p01 && p00 == p10 && p00 == p11) return src.premultiplied ? p00 : premultiply(p00);
    if (!src.premultiplied) {
      p00 = premultiply(p00), p01 = premultiply(p01), p10 = premultiply(p10), p11 = premultiply(p11);
    }
    return lerp(lerp(p00, p01, fx), lerp(p10, p11, fx), fy);
  }
};

// Coverage mode: cutoff < 0 counts every pixel covered, else texels whose alpha is above it.
struct Coverage {
  bool on = false;
  int cutoff = -1;
};

template <bool kMask, class Fetch>
void blendSpan(uint32_t* dst, const uint8_t* mask, int n, Fetch fetch, const Factors& f, Blend blend,
               Coverage coverage) {
  if (coverage.on) {
    for (int i = 0; i < n; ++i) {
      uint32_t s = coverage.cutoff < 0 ? 0 : fetch.next();
      if (kMask && !mask[i]) continue;
      if (coverage.cutoff < 0 || static_cast<int>(s >> 24) > coverage.cutoff) dst[i] = 0xFFFFFFFFu;
    }
  } else if (blend == Blend::Additive) {
    for (int i = 0; i < n; ++i) {
      uint32_t s = f.apply(fetch.next());
      if (kMask && !mask[i]) continue;
      dst[i] = addSaturated(dst[i], s);
    }
  } else if (f.identity) {
    for (int i = 0; i < n; ++i) {
      uint32_t s = fetch.next();
      if (kMask && !mask[i]) continue;
      dst[i] = over(dst[i], s);
    }
  } else {
    for (int i = 0; i < n; ++i) {
      uint32_t s = f.apply(fetch.next());
      if (kMask && !mask[i]) continue;
      dst[i] = over(dst[i], s);
    }
  }
}

template <class Fetch>
void blendSpan(uint32_t* dst, const uint8_t* mask, int n, Fetch fetch, const Factors& f, Blend blend,
               Coverage coverage) {
  if (mask)
    blendSpan<true>(dst, mask, n, fetch, f, blend, coverage);
  else
    blendSpan<false>(dst, mask, n, fetch, f, blend, coverage);
}

// n copies of one pixel. Compiled for plain x86-64, std::fill stores them a word at a time, several times slower
// over a frame than these whole 16-byte stores.
void fillPixels(uint32_t* dst, size_t n, uint32_t colour) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i c = _mm_set1_epi32(static_cast<int>(colour));
  for (; i + 8 <= n; i += 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), c);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), c);
  }
#endif
  std::fill(dst + i, dst + n, colour);
}

void fillSpan(uint32_t* dst, const uint8_t* mask, int n, uint32_t colour, Blend blend, bool coverage) {
  if (coverage) {
    colour = 0xFFFFFFFFu;
    blend = Blend::Normal;
  }
  if (blend == Blend::Normal && (colour >> 24) == 255 && !mask) {
    fillPixels(dst, static_cast<size_t>(n), colour);
    return;
  }
  for (int i = 0; i < n; ++i) {
    if (mask && !mask[i]) continue;
    dst[i] = blend == Blend::Additive ? addSaturated(dst[i], colour) : over(dst[i], colour);
  }
}

#if defined(__SSE2__)
// Eight 16-bit lanes (two pixels): x * f / 255, rounded as mul255 does.
// (t * 257) >> 16 equals (t + (t >> 8)) >> 8 for every 16-bit t, in one instruction.
inline __m128i mul255x8(__m128i x, __m128i f) {
  __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, f), _mm_set1_epi16(128));
  return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}

inline __m128i spreadAlpha(__m128i x) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Four pixels: premultiply (straight sources), tint, then over the destination.
inline __m128i blend4(__m128i s, __m128i d, bool premultiplied, bool identity, __m128i fRB, __m128i fGA) {
  const __m128i low = _mm_set1_epi32(kLowBytes);
  // Each pixel's alpha in both halves of its word (no byte shuffles in SSE2).
  auto alphaPairs = [](__m128i p, int shift) {
    const __m128i a = _mm_srli_epi32(p, shift);
    return _mm_or_si128(a, _mm_slli_epi32(a, 16));
  };
  __m128i rb = _mm_and_si128(s, low), ga = _mm_srli_epi16(s, 8), alpha = alphaPairs(s, 24);
  if (!premultiplied) {
    rb = mul255x8(rb, alpha);
    ga = mul255x8(ga, _mm_or_si128(alpha, _mm_set1_epi32(0x00FF0000)));  // alpha stays
  }
  if (!identity) {
    rb = mul255x8(rb, fRB);
    ga = mul255x8(ga, fGA);
    alpha = alphaPairs(ga, 16);
  }
  const __m128i inverse = _mm_xor_si128(alpha, low);
  rb = _mm_adds_epu8(rb, mul255x8(_mm_and_si128(d, low), inverse));
  ga = _mm_adds_epu8(ga, mul255x8(_mm_srli_epi16(d, 8), inverse));
  return _mm_or_si128(rb, _mm_slli_epi16(ga, 8));
}
#endif

// An upright row with no mask and plain blending, several pixels at a time where the processor allows;
// untinted opaque runs are copied. Same results as the general path.
void blendRow(uint32_t* dst, const uint8_t* src, int n, bool premultiplied, const Factors& f) {
  int i = 0;
#if defined(__x86_64__)
  if (atLeast(SimdLevel::Avx512)) i = avx512::blendRow(dst, src, n, premultiplied, f.wide());
  if (atLeast(SimdLevel::Avx2))
    i += avx2::blendRowAvx2(dst + i, src + static_cast<size_t>(i) * 4, n - i, premultiplied, f);
#endif
#if defined(__SSE2__)
  const int fourEnd = atLeast(SimdLevel::Sse2) ? n : 0;
  const __m128i fRB = _mm_set1_epi32(static_cast<int>(f.r | f.b << 16));
  const __m128i fGA = _mm_set1_epi32(static_cast<int>(f.g | f.a << 16));
  const __m128i colourBits = _mm_set1_epi32(0x00FFFFFF), ones = _mm_set1_epi32(-1);
  for (; i + 4 <= fourEnd; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * 4));
    if (f.identity && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(s, colourBits), ones)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);  // all four opaque
      continue;
    }
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), blend4(s, d, premultiplied, f.identity, fRB, fGA));
  }
#endif
  for (; i < n; ++i) {
    uint32_t s = load32(src + i * 4);
    if (!premultiplied) s = premultiply(s);
    if (!f.identity) s = f.apply(s);
    dst[i] = over(dst[i], s);
  }
}

// blendRow over `rows` rows, dst's dstStride pixels apart and the source's srcStride bytes apart.
void blendRows(uint32_t* dst, size_t dstStride, const uint8_t* src, size_t srcStride, int n, int rows,
               bool premultiplied, const Factors& f) {
#if defined(__x86_64__)
  if (atLeast(SimdLevel::Avx512) && avx512::blendRows(dst, dstStride, src, srcStride, n, rows, premultiplied, f.wide()))
    return;
  if (atLeast(SimdLevel::Avx2) && avx2::blendRowsAvx2(dst, dstStride, src, srcStride, n, rows, premultiplied, f))
    return;
#endif
  for (int row = 0; row < rows; ++row, dst += dstStride, src += srcStride) blendRow(dst, src, n, premultiplied, f);
}

// A coordinate's change a pixel, with its reciprocal for the estimates below.
struct Step {
  int64_t d;
  double inverse;
  explicit Step(int64_t step) : d(step), inverse(step ? 1.0 / static_cast<double>(step) : 0.0) {}
};

// The first i in [from, to) at which a + i * step.d reaches `bound` going up (or passes below it going down), or
// `to`. The estimate from the reciprocal is off by a pixel at most, and rarely that; whole steps from it settle
// the exact answer without a 64-bit division.
inline int firstReaching(int64_t a, const Step& step, int64_t bound, int from, int to) {
  auto reached = [&](int i) { return step.d > 0 ? a + i * step.d >= bound : a + i * step.d < bound; };
  // Going up, the first i at or past t = (bound - a) / d; going down, the first past it.
  const double t = static_cast<double>(bound - a) * step.inverse;
  int i = static_cast<int>(std::min(std::max(t + 1, static_cast<double>(from)), static_cast<double>(to)));
  i -= step.d > 0 && i > from && i - 1 == t;  // floor(t) + 1 above, as t + 1 > 0 there: one less at a whole t
  while (i > from && reached(i - 1)) --i;
  while (i < to && !reached(i)) ++i;
  return i;
}

// Narrows [first, end) to the pixels i with lo <= a + i * d < hi (a coordinate stepping by d a pixel).
inline void keepWithin(int64_t a, const Step& step, int64_t lo, int64_t hi, int& first, int& end) {
  if (first >= end) return;
  if (step.d == 0) {
    if (a < lo || a >= hi) end = first;
    return;
  }
  const int64_t enter = step.d > 0 ? lo : hi, leave = step.d > 0 ? hi : lo;
  first = firstReaching(a, step, enter, first, end);
  end = firstReaching(a, step, leave, first, end);
}

// Pixels of a run whose texel taps all lie inside the rect: no clamping, so the samplers below need no checks.
constexpr int kRun = 64;
// Turned pictures up to this many texels (64 KB) are brought whole into the nearer caches before they are drawn:
// read across their rows, they would otherwise miss on nearly every row.
constexpr size_t kNearTexels = 128 * 128;

// Nearest texels of an inner run, premultiplied, into out.
void sampleNearest(const Source& src, int64_t u, int64_t v, int64_t du, int64_t dv, int n, uint32_t* out) {
  const uint8_t* base = src.base + src.y0 * src.stride + static_cast<size_t>(src.x0) * 4;
  for (int i = 0; i < n; ++i, u += du, v += dv) {
    uint32_t p = load32(base + (v >> 16) * src.stride + (u >> 16) * 4);
    out[i] = src.premultiplied ? p : premultiply(p);
  }
}

// premultiply() over a row of straight texels.
void premultiplyRow(const uint8_t* src, uint32_t* out, int n) {
  int i = 0;
#if defined(__x86_64__)
  if (atLeast(SimdLevel::Avx512)) i = avx512::premultiplyRow(src, out, n);
  if (atLeast(SimdLevel::Avx2)) i = avx2::premultiplyRowAvx2(src, out, i, n);
#endif
#if defined(__SSE2__)
  const int fourEnd = atLeast(SimdLevel::Sse2) ? n : 0;
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i full = _mm_set1_epi16(255);
  auto scaled = [&](__m128i x) {
    __m128i a = _mm_or_si128(_mm_andnot_si128(alphaLanes, spreadAlpha(x)), _mm_and_si128(alphaLanes, full));
    return mul255x8(x, a);
  };
  for (; i + 4 <= fourEnd; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * 4));
    __m128i lo = scaled(_mm_unpacklo_epi8(s, zero)), hi = scaled(_mm_unpackhi_epi8(s, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) out[i] = premultiply(load32(src + i * 4));
}

// The w x h straight texels from src, srcStride bytes a row, premultiplied into out with a border of copies of
// their edge texels: (w + 2) x (h + 2) texels, w + 2 a row.
void premultiplyBordered(const uint8_t* src, size_t srcStride, uint32_t* out, int w, int h) {
  const size_t across = static_cast<size_t>(w) + 2;
#if defined(__x86_64__)
  if (levelInForce() == SimdLevel::Avx2 && w >= 8) {
    avx2::premultiplyBorderedAvx2(src, srcStride, out, w, h);
  } else
#endif
  {
    uint32_t* row = out + across;
    for (int y = 0; y < h; ++y, src += srcStride, row += across) {
      premultiplyRow(src, row + 1, w);
      row[0] = row[1];
      row[w + 1] = row[w];
    }
  }
  std::copy_n(out + across, across, out);
  std::copy_n(out + h * across, across, out + (h + 1) * across);
}

// Bilinear texels of an inner run, premultiplied, into out: the same sums as BilinearFetch, two pixels at a time.
// su and sv are the coordinates already moved to texel centres.
void sampleBilinear(const Source& src, int64_t su, int64_t sv, int64_t du, int64_t dv, int n, uint32_t* out) {
  const uint8_t* base = src.base + src.y0 * src.stride + static_cast<size_t>(src.x0) * 4;
  // Signed: a padded picture's taps reach one row above and one texel left of the rect.
  const auto stride = static_cast<ptrdiff_t>(src.stride);
  int i = 0;
#if defined(__x86_64__)
  // Its texel offsets are 32-bit.
  if (atLeast(SimdLevel::Avx2) && src.stride * static_cast<size_t>(src.h + 1) < (size_t{1} << 31)) {
    i = avx2::sampleBilinearAvx2(base, src.stride, src.premultiplied, su, sv, du, dv, n, out);
    su += i * du, sv += i * dv;
  }
#endif
#if defined(__SSE2__)
  const int pairEnd = atLeast(SimdLevel::Sse2) ? n : 0;
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i full = _mm_set1_epi16(255), whole = _mm_set1_epi16(256);
  auto premultiplied = [&](__m128i x) {
    __m128i a = _mm_or_si128(_mm_andnot_si128(alphaLanes, spreadAlpha(x)), _mm_and_si128(alphaLanes, full));
    return mul255x8(x, a);
  };
  // (a * (256 - f) + b * f) >> 8 a channel, as lerp does; no sum passes 16 bits.
  auto mix = [&](__m128i a, __m128i b, __m128i f) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(whole, f)), _mm_mullo_epi16(b, f)), 8);
  };
  for (; i + 2 <= pairEnd; i += 2) {
    const int64_t su1 = su + du, sv1 = sv + dv;
    const uint8_t* a0 = base + (sv >> 16) * stride + (su >> 16) * 4;
    const uint8_t* a1 = base + (sv1 >> 16) * stride + (su1 >> 16) * 4;
    // Each row pair of a pixel is one 8-byte load; reorder to [left 0, left 1, right 0, right 1].
    __m128i top = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a0)),
                                     _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a1)));
    __m128i bottom = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a0 + stride)),
                                        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a1 + stride)));
    top = _mm_shuffle_epi32(top, _MM_SHUFFLE(3, 1, 2, 0));
    bottom = _mm_shuffle_epi32(bottom, _MM_SHUFFLE(3, 1, 2, 0));
    __m128i p00 = _mm_unpacklo_epi8(top, zero), p01 = _mm_unpackhi_epi8(top, zero);
    __m128i p10 = _mm_unpacklo_epi8(bottom, zero), p11 = _mm_unpackhi_epi8(bottom, zero);
    if (!src.premultiplied) {
      p00 = premultiplied(p00), p01 = premultiplied(p01), p10 = premultiplied(p10), p11 = premultiplied(p11);
    }
    const auto fx0 = static_cast<int16_t>((su >> 8) & 0xFF), fx1 = static_cast<int16_t>((su1 >> 8) & 0xFF);
    const auto fy0 = static_cast<int16_t>((sv >> 8) & 0xFF), fy1 = static_cast<int16_t>((sv1 >> 8) & 0xFF);
    const __m128i fx = _mm_set_epi16(fx1, fx1, fx1, fx1, fx0, fx0, fx0, fx0);
    const __m128i fy = _mm_set_epi16(fy1, fy1, fy1, fy1, fy0, fy0, fy0, fy0);
    __m128i texels = mix(mix(p00, p01, fx), mix(p10, p11, fx), fy);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(texels, texels));
    su += 2 * du, sv += 2 * dv;
  }
#endif
  for (; i < n; ++i, su += du, sv += dv) {
    const uint8_t* a = base + (sv >> 16) * stride + (su >> 16) * 4;
    uint32_t p00 = load32(a), p01 = load32(a + 4), p10 = load32(a + stride), p11 = load32(a + stride + 4);
    if (!src.premultiplied) {
      p00 = premultiply(p00), p01 = premultiply(p01), p10 = premultiply(p10), p11 = premultiply(p11);
    }
    uint32_t fx = static_cast<uint32_t>(su >> 8) & 0xFF, fy = static_cast<uint32_t>(sv >> 8) & 0xFF;
    out[i] = lerp(lerp(p00, p01, fx), lerp(p10, p11, fx), fy);
  }
}

// A row of a turned or scaled picture: its n pixels from (u, v) in 16.16 texel coordinates, and the run
// [first, end) of them whose taps all fall inside the rect.
struct TurnedRow {
  uint32_t* dst;
  int n;
  int64_t u, v;
  int first, end;
};

// The bounds of a row's kept coordinates, set once a draw: the nearest texel inside the rect, or both taps inside
// it or its border of copies.
struct TapBounds {
  int64_t shift, loU, hiU, loV, hiV;
  TapBounds(const Source& src, bool nearest) {
    const int64_t w = src.w, h = src.h;
    const int64_t border = !nearest && src.padded ? 1 << 16 : 0;
    shift = nearest ? 0 : 0x8000;
    loU = -border, hiU = nearest ? w << 16 : ((w - 1) << 16) + border;
    loV = -border, hiV = nearest ? h << 16 : ((h - 1) << 16) + border;
    fromU = loU + shift, fromV = loV + shift;
    acrossU = static_cast<uint64_t>(hiU - loU), acrossV = static_cast<uint64_t>(hiV - loV);
  }
  // Whether every tap of n pixels from (u, v) falls inside. The coordinates move linearly, so when both ends of
  // the row are inside, all of it is: with a border, every row but for rounding at the picture's edges.
  bool inside(int64_t u, int64_t v, int n, int64_t du, int64_t dv) const {
    const int64_t lastU = u + (n - 1) * du, lastV = v + (n - 1) * dv;
    return within(u, fromU, acrossU) && within(lastU, fromU, acrossU) && within(v, fromV, acrossV) &&
           within(lastV, fromV, acrossV);
  }

 private:
  // lo <= c - shift < hi as one unsigned comparison (c below lo wraps past the width).
  static bool within(int64_t c, int64_t from, uint64_t across) { return static_cast<uint64_t>(c - from) < across; }
  int64_t fromU, fromV;
  uint64_t acrossU, acrossV;
};

// The inside run of a row's pixels (no clamping needed there).
inline void trimRow(TurnedRow& row, const TapBounds& b, const Step& stepU, const Step& stepV) {
  row.first = 0, row.end = row.n;
  if (b.inside(row.u, row.v, row.n, stepU.d, stepV.d)) return;
  const int64_t u = row.u - b.shift, v = row.v - b.shift;
  keepWithin(u, stepU, b.loU, b.hiU, row.first, row.end);
  keepWithin(v, stepV, b.loV, b.hiV, row.first, row.end);
  if (row.first >= row.end) row.first = row.end = 0;
}

// One trimmed row: the ends, whose taps may fall outside the rect, through the clamping fetchers; the inside
// sampled in runs and blended as upright rows are. Plain blending without a mask only.
void transformedRow(const TurnedRow& row, const Source& src, int64_t du, int64_t dv, bool nearest, const Factors& f) {
  uint32_t* dst = row.dst;
  const int64_t u = row.u, v = row.v;
  int first = row.first;
  const int end = row.end;
  auto ends = [&](int from, int to) {
    if (from >= to) return;
    int64_t fu = u + from * du, fv = v + from * dv;
    if (nearest)
      blendSpan(dst + from, nullptr, to - from, NearestFetch{src, fu, fv, du, dv}, f, Blend::Normal, Coverage{});
    else
      blendSpan(dst + from, nullptr, to - from, BilinearFetch{src, fu, fv, du, dv}, f, Blend::Normal, Coverage{});
  };
  ends(0, first);
#if defined(__x86_64__)
  if (!nearest && first < end && atLeast(SimdLevel::Avx2)) {
    const uint8_t* base = src.base + src.y0 * src.stride + static_cast<size_t>(src.x0) * 4;
    const int64_t su = u + first * du - 0x8000, sv = v + first * dv - 0x8000;
    first += atLeast(SimdLevel::Avx512)
                 ? avx512::bilinearRow(dst + first, base, src.stride, src.premultiplied, su, sv, du, dv, end - first,
                                       f.wide())
                 : avx2::bilinearRowAvx2(dst + first, base, src.stride, src.premultiplied, su, sv, du, dv,
                                         end - first, f);
  }
#endif
  alignas(32) uint32_t run[kRun];
  for (int i = first; i < end; i += kRun) {
    int count = std::min(kRun, end - i);
    int64_t ru = u + i * du, rv = v + i * dv;
    if (nearest)
      sampleNearest(src, ru, rv, du, dv, count, run);
    else
      sampleBilinear(src, ru - 0x8000, rv - 0x8000, du, dv, count, run);
    blendRow(dst + i, reinterpret_cast<const uint8_t*>(run), count, true, f);
  }
  ends(end, row.n);
}

// The rows of a picture drawn unturned, unmirrored and unclipped at one texel a pixel, as the general loop of
// drawImage would draw them, onto a canvas `width` pixels wide. Its side edges are exactly upright, so when the
// first and last rows share a span [x0, x1), every row has it and the same first texel column: only the texel row
// is worked out row by row. False, drawing nothing, when the rows differ.
bool uprightRows(uint32_t* pixels, int width, const Source& src, const ConvexSpans& spans, const AffineTransform& inv,
                 const Factors& factors, int& x0, int& x1) {
  const int top = spans.firstRow(), bottom = spans.endRow() - 1;
  int lastX0, lastX1;
  if (!spans.span(top, x0, x1) || !spans.span(bottom, lastX0, lastX1) || x0 != lastX0 || x1 != lastX1) return false;
  const double cx = x0 + 0.5;
  const double u = inv.a * cx + inv.c * (top + 0.5) + inv.tx;  // the same on every row: inv.c is zero
  const int tu = floorWithin(u, -1, src.w + 1);
  // Rounding at the rect's edges may reach one texel past it: keep the pixels whose texel is inside.
  const int first = std::max(0, -tu), end = std::min(x1 - x0, src.w - tu);
  if (first >= end) return true;
  const uint8_t* column = src.base + static_cast<size_t>(src.x0 + tu + first) * 4;
  auto texelRow = [&](int y) { return floorWithin(inv.b * cx + inv.d * (y + 0.5) + inv.ty, 0, src.h - 1); };
  // Rows in runs whose texel rows follow one another (all of them at one texel a pixel), each run one call. Placed
  // at exactly one texel a row, each row's texel row is the one before's plus one until held at the picture's edge:
  // when the last is as many rows on from the first as the canvas rows are, none is held and all follow on.
  const bool oneToOne = inv.b == 0 && inv.d == 1;
  for (int y = top; y <= bottom;) {
    const int tv = texelRow(y);
    int rows = y == top && oneToOne && texelRow(bottom) - tv == bottom - top ? bottom - top + 1 : 1;
    while (y + rows <= bottom && texelRow(y + rows) == tv + rows) ++rows;
    blendRows(pixels + static_cast<size_t>(y) * width + x0 + first, static_cast<size_t>(width),
              column + (src.y0 + tv) * src.stride, src.stride, end - first, rows, src.premultiplied, factors);
    y += rows;
  }
  return true;
}

bool near(float a, float b) { return std::fabs(a - b) < 1e-5f; }

// 16.16 fixed point, rounded half away from zero as llround does, without its library call on every row.
// For t in [-1e9, 1e9].
inline int64_t toFixedWithin(double t) {
  // Twice the value, towards zero (doubling is exact): its last bit says whether the part cut off was a half or more.
  // Halved downwards, one more first when not negative: a half or more then carries up, and a negative value's
  // floor is already the one away from zero.
  const auto twice = static_cast<int64_t>(t * (2 * kFixedOne));
  return (twice + 1 + (twice >> 63)) >> 1;
}
inline int64_t toFixed(double t) {
  // One test for the common case: inside the bounds, so neither clamped nor NaN.
  return toFixedWithin(std::fabs(t) <= 1e9 ? t : std::isnan(t) ? 0.0 : std::clamp(t, -1e9, 1e9));
}

std::atomic<uint64_t> lastPixelsVersion{0};
std::atomic<size_t> resampledBytes{0};
std::atomic<size_t> resampledCap{Resampled::kDefaultCap};

Resampled::Key resampleKey(const ImageView& image, int x0, int y0, int x1, int y1, const AffineTransform& t,
                           const Paint& paint, int width, int height) {
  Resampled::Key key;
  key.rgba = image.rgba;
  key.version = image.version;
  key.x0 = x0, key.y0 = y0, key.x1 = x1, key.y1 = y1;
  const float parts[6] = {t.a, t.b, t.c, t.d, t.tx, t.ty};
  for (int i = 0; i < 6; ++i) key.transform[i] = std::bit_cast<uint32_t>(parts[i]);
  key.paint = uint64_t{paint.tint.r} | uint64_t{paint.tint.g} << 8 | uint64_t{paint.tint.b} << 16 |
              uint64_t{paint.opacity} << 24 | uint64_t{paint.sampling == Sampling::Nearest} << 32;
  key.canvasWidth = width, key.canvasHeight = height;
  return key;
}

}  // namespace

uint64_t freshPixelsVersion() { return ++lastPixelsVersion; }

const char* simdLevelName(SimdLevel level) {
  switch (level) {
    case SimdLevel::Scalar: return "scalar";
    case SimdLevel::Sse2: return "sse2";
    case SimdLevel::Avx2: return "avx2";
    case SimdLevel::Avx512: return "avx512";
  }
  return "scalar";
}

SimdLevel processorSimdLevel() {
#if defined(__x86_64__)
  static const SimdLevel widest = avx512::available()              ? SimdLevel::Avx512
                                  : __builtin_cpu_supports("avx2") ? SimdLevel::Avx2
                                                                   : SimdLevel::Sse2;
  return widest;
#else
  return SimdLevel::Scalar;
#endif
}

SimdLevel narrowSimdLevel(const char* asked, SimdLevel widest) {
  if (!asked || !*asked) return widest;
  for (SimdLevel level : kSimdLevels) {
    if (std::strcmp(asked, simdLevelName(level)) != 0) continue;
    if (level <= widest) return level;
    logf("render", "%s rows asked for, which this processor or CHORES_SIMD does not allow: drawing with %s", asked,
         simdLevelName(widest));
    return widest;
  }
  logf("render", "CHORES_SIMD=%s names no level (scalar, sse2, avx2, avx512): drawing with %s", asked,
       simdLevelName(widest));
  return widest;
}

SimdLevel allowedSimdLevel() {
  static const SimdLevel allowed = narrowSimdLevel(std::getenv("CHORES_SIMD"), processorSimdLevel());
  return allowed;
}

SimdLevel simdLevel() { return levelInForce(); }

SimdLevel pinSimdLevel(SimdLevel level) {
  const SimdLevel pinned = narrowSimdLevel(simdLevelName(level), allowedSimdLevel());
  levelWord.store(static_cast<int>(pinned), std::memory_order_relaxed);
  return pinned;
}

void Resampled::clear() {
  if (!keyed_) return;  // nothing held: most draws of upright pictures land here
  resampledBytes -= counted_;
  counted_ = 0;
  keyed_ = ready_ = tooBig_ = false;
  rows_ = {};
  texels_ = {};
}

size_t Resampled::totalBytes() { return resampledBytes; }
size_t Resampled::cap() { return resampledCap; }
void Resampled::setCap(size_t bytes) { resampledCap = bytes; }

void Canvas::lay(const Resampled& keep) {
  if (keep.rows_.empty()) return;
  touch(keep.rows_.front().y, keep.left_, keep.right_);
  touch(keep.rows_.back().y, keep.left_, keep.right_);
  const bool wide = atLeast(SimdLevel::Avx512);
  if (wide) avx512::layRows(pixels_.data(), static_cast<size_t>(width_), keep.rows_.data(), keep.rows_.size(),
                            keep.texels_.data());
  const Factors identity{Paint{}};
  for (const Resampled::Row& row : keep.rows_) {
    const int n = row.x1 - row.x0;
    if (wide && n >= 16) continue;
    blendRow(&pixels_[static_cast<size_t>(row.y) * width_ + row.x0],
             reinterpret_cast<const uint8_t*>(&keep.texels_[row.at]), n, true, identity);
  }
}

void Canvas::resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<size_t>(width_) * height_, 0);
  masks_.clear();
  touched_ = {};
}

void Canvas::clear(Color4B colour) {
  fillPixels(pixels_.data(), pixels_.size(), packPremultiplied(colour));
  touched_ = {};
}

void Canvas::clearTouched() {
  for (int y = touched_.y0; y < touched_.y1; ++y)
    fillPixels(&pixels_[static_cast<size_t>(y) * width_ + touched_.x0], touched_.x1 - touched_.x0, 0u);
  touched_ = {};
}

Color4B Canvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  uint32_t p = unpremultiply(pixels_[static_cast<size_t>(y) * width_ + x], unpremultiplyTable());
  return {static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p >> 16),
          static_cast<uint8_t>(p >> 24)};
}

Image Canvas::toImage(bool flipY) const {
  Image image;
  image.width = width_;
  image.height = height_;
  image.rgba.resize(pixels_.size() * 4);
  const uint8_t* table = unpremultiplyTable();
  for (int y = 0; y < height_; ++y) {
    const uint32_t* row = &pixels_[static_cast<size_t>(flipY ? height_ - 1 - y : y) * width_];
    uint8_t* out = &image.rgba[static_cast<size_t>(y) * width_ * 4];
    for (int x = 0; x < width_; ++x) {
      uint32_t p = unpremultiply(row[x], table);
      std::memcpy(out + x * 4, &p, 4);
    }
  }
  return image;
}

bool Canvas::savePng(const std::string& path) const {
  if (width_ <= 0 || height_ <= 0) {
    logf("render", "nothing to save in %s: the target is empty", path.c_str());
    return false;
  }
  return eng::savePng(path, toImage());
}

void Canvas::pushMask(const std::vector<uint8_t>& coverage) {
  size_t n = static_cast<size_t>(width_) * height_;
  std::vector<uint8_t> next(n, 255);
  if (coverage.size() == n) {
    next = coverage;
  } else {
    logOnce("canvas-mask-size", "render", "clip mask of %zu bytes for a %dx%d target ignored", coverage.size(),
            width_, height_);
  }
  if (!masks_.empty()) {
    const std::vector<uint8_t>& top = masks_.back();
    for (size_t i = 0; i < n; ++i) next[i] = (next[i] && top[i]) ? 255 : 0;
  }
  masks_.push_back(std::move(next));
}

void Canvas::setCoverageMode(bool on, float alphaThreshold) {
  coverage_ = on;
  alphaThreshold_ = alphaThreshold;
}

void Canvas::popMask() {
  if (!masks_.empty()) masks_.pop_back();
}

namespace {
// A rect's texels [x0, x1) x [y0, y1), kept inside the picture.
struct Within {
  int x0, y0, x1, y1;
  Within(const ImageView& image, TexelRect rect)
      : x0(std::clamp(rect.x, 0, image.width)),
        y0(std::clamp(rect.y, 0, image.height)),
        x1(std::clamp(rect.x + rect.width, 0, image.width)),
        y1(std::clamp(rect.y + rect.height, 0, image.height)) {}
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};
}  // namespace

void Canvas::foresee(const ImageView& image, TexelRect rect) {
  foreseen_ = {};
  const Within r(image, rect);
  if (image.empty() || r.empty()) return;
  const size_t stride = static_cast<size_t>(image.width) * 4;
  foreseen_ = {image.rgba + r.y0 * stride + static_cast<size_t>(r.x0) * 4, stride,
               static_cast<size_t>(r.x1 - r.x0) * 4, r.y1 - r.y0};
}

void Canvas::drawImage(const ImageView& image, TexelRect rect, const AffineTransform& toCanvas, const Paint& paint,
                       const Vec2* clip, int clipCount, Resampled* keep) {
  // The picture drawn upright by the call before, if that one was; this call's own, if it is, once it is drawn.
  const ScratchOf previous = lastUpright_;
  lastUpright_ = {};
  const Foreseen coming = foreseen_;
  foreseen_ = {};
  if (image.empty() || pixels_.empty() || (paint.opacity == 0 && !coverage_)) return;
  // Keep the rect inside the picture.
  const Within within(image, rect);
  const int rx0 = within.x0, ry0 = within.y0, rx1 = within.x1, ry1 = within.y1;
  if (within.empty() || !toCanvas.invertible()) return;
  Source src{image.rgba, static_cast<size_t>(image.width) * 4, rx0, ry0, rx1 - rx0, ry1 - ry0, image.premultiplied};

  Vec2 outline[kMaxPolygon];
  int count = 0;
  if (clip) {
    count = std::min(clipCount, kMaxPolygon);
    for (int i = 0; i < count; ++i) outline[i] = toCanvas.apply(clip[i]);
  } else {
    float w = static_cast<float>(src.w), h = static_cast<float>(src.h);
    const Vec2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    for (const Vec2& c : corners) outline[count++] = toCanvas.apply(c);
  }
  ConvexSpans spans(outline, count, width_, height_);
  if (spans.firstRow() >= spans.endRow()) return;

  AffineTransform inv = toCanvas.inverse();
  Factors factors(paint);
  Coverage coverage;
  if (coverage_) {
    coverage.on = true;
    if (alphaThreshold_ < 1) coverage.cutoff = static_cast<int>(std::max(0.0f, alphaThreshold_) * 255);
    else if (paint.coverageByAlpha) coverage.cutoff = 0;
    factors = Factors(Paint{});
  }
  const uint8_t* mask = this->mask();
  bool unit = near(std::fabs(inv.a), 1) && near(inv.b, 0) && near(inv.c, 0) && near(std::fabs(inv.d), 1);
  int64_t du = toFixed(inv.a), dv = toFixed(inv.b);
  bool plainRows = unit && !mask && paint.blend == Blend::Normal && !coverage.on;
  bool plainTurned = !unit && !mask && paint.blend == Blend::Normal && !coverage.on;
  // A turned picture drawn alike the frame before is laid from what that frame kept; the second frame alike keeps
  // what its rows lay.
  Resampled* capture = nullptr;
  if (keep && !(plainTurned && !clip && image.version)) {
    keep->clear();
  } else if (keep) {
    const Resampled::Key key = resampleKey(image, rx0, ry0, rx1, ry1, toCanvas, paint, width_, height_);
    if (!keep->keyed_ || !(keep->key_ == key)) {
      keep->clear();
      keep->key_ = key;
      keep->keyed_ = true;
    } else if (keep->ready_) {
      lay(*keep);
      return;
    } else if (!keep->tooBig_) {
      size_t covered = 0, rows = 0;
      for (int y = spans.firstRow(); y < spans.endRow(); ++y) {
        int x0, x1;
        if (spans.span(y, x0, x1)) covered += x1 - x0, ++rows;
      }
      const size_t bytes = covered * sizeof(uint32_t) + rows * sizeof(Resampled::Row);
      if (resampledBytes + bytes > resampledCap) {
        keep->tooBig_ = true;
        logOnce("canvas-resampled-cap", "render", "turned pictures kept: %zu bytes reached, the rest are sampled anew",
                static_cast<size_t>(resampledBytes));
      } else {
        keep->rows_.reserve(rows);
        keep->texels_.reserve(covered);
        keep->counted_ = bytes;
        resampledBytes += bytes;
        capture = keep;
      }
    }
  }
  if (!unit && static_cast<size_t>(src.w) * src.h <= kNearTexels) {
    // Each pixel of a turned picture takes four texels: premultiplying a straight rect once first costs less,
    // unless the picture is drawn much smaller than it is.
    if (plainTurned && !src.premultiplied && std::fabs(toCanvas.determinant()) >= 0.25f) {
      // With a border of edge copies, the pixels along the picture's edges sample as its inside does.
      const size_t across = static_cast<size_t>(src.w) + 2;
      const ScratchOf of{image.rgba, image.version, src.x0, src.y0, src.w, src.h};
      if (!image.version || !(of == scratchOf_)) {
        scratch_.resize(across * (src.h + 2));
        premultiplyBordered(src.base + src.y0 * src.stride + static_cast<size_t>(src.x0) * 4, src.stride,
                            scratch_.data(), src.w, src.h);
        scratchOf_ = image.version ? of : ScratchOf{};
      }
      src = {reinterpret_cast<const uint8_t*>(&scratch_[across + 1]), across * 4, 0, 0, src.w, src.h, true, true};
    } else {
      // Read across its rows, which the processor does not foresee: ask for the picture whole.
      for (int ty = 0; ty < src.h; ++ty)
        prefetchBytes(src.base + (src.y0 + ty) * src.stride + static_cast<size_t>(src.x0) * 4,
                      static_cast<size_t>(src.w) * 4);
    }
  }

  // Only the rect's own outline has upright sides: a clip polygon may be wider between its first and last rows.
  if (plainRows && !clip && inv.a > 0 && toCanvas.b == 0 && toCanvas.c == 0) {
    int x0, x1;
    // Every row has the first one's span: a picture off the canvas to the side (parked scenery) draws nothing.
    if (!spans.span(spans.firstRow(), x0, x1)) return;
    if (!src.premultiplied && image.version && static_cast<size_t>(src.w) * src.h <= kNearTexels) {
      // A swarm of one straight picture reads the premultiplied copy the canvas keeps of it, not premultiplying
      // every texel again in the blend: the copy a turned draw of it left, or one made on its second upright draw
      // in a row (a picture drawn once never pays for a copy).
      const ScratchOf of{image.rgba, image.version, src.x0, src.y0, src.w, src.h};
      const size_t across = static_cast<size_t>(src.w) + 2;
      if (!(of == scratchOf_) && of == previous) {
        scratch_.resize(across * (src.h + 2));
        premultiplyBordered(src.base + src.y0 * src.stride + static_cast<size_t>(src.x0) * 4, src.stride,
                            scratch_.data(), src.w, src.h);
        scratchOf_ = of;
      }
      if (of == scratchOf_)
        src = {reinterpret_cast<const uint8_t*>(&scratch_[across + 1]), across * 4, 0, 0, src.w, src.h, true, true};
      lastUpright_ = of;
    }
    if (uprightRows(pixels_.data(), width_, src, spans, inv, factors, x0, x1)) {
      touch(spans.firstRow(), x0, x1);
      touch(spans.endRow() - 1, x0, x1);
      return;
    }
  }

  if (plainTurned) {
    const bool nearest = paint.sampling == Sampling::Nearest;
    // Widened once, not on every row (the sums are the same).
    const double ia = inv.a, ib = inv.b, ic = inv.c, id = inv.d, itx = inv.tx, ity = inv.ty;
    const Step stepU(du), stepV(dv);
    // The rows are found a batch ahead of drawing them, each row's destination cache lines asked for as its span is
    // found: the sampler reads a row's destination only as it blends it, too late for the processor to foresee,
    // and would stall on those misses. Rows lie apart, so the order they are drawn in is free.
    constexpr int kBatch = 16;
    TurnedRow slow[kBatch];
    int slowCount = 0, fastCount = 0;
#if defined(__x86_64__)
    // Chosen once a draw, not on every row: the AVX2 bilinear rows (AVX-512 has its own, through transformedRow),
    // which take the rows whose taps all fall inside (nearly every row of a padded picture) a batch a call.
    const avx2::BilinearRowsFn fastRows =
        !nearest && levelInForce() == SimdLevel::Avx2 ? avx2::bilinearRowsOf(src.premultiplied, factors) : nullptr;
    const uint8_t* rectBase = src.base + src.y0 * src.stride + static_cast<size_t>(src.x0) * 4;
    // A row whose taps all fall inside keeps its coordinates within a texel of the rect, so every such row fits
    // the sampler's lanes when the rect and its border do: then no row needs asking.
    const bool rowsFitLanes = src.w < (1 << 14) && src.h < (1 << 14) &&
                              (static_cast<uint64_t>(src.h) + 2) * src.stride < (uint64_t{1} << 31);
    avx2::FastRow fast[kBatch];
#endif
    auto drawBatch = [&] {
#if defined(__x86_64__)
      if (fastCount) fastRows(fast, fastCount, rectBase, src.stride, du, dv, factors);
#endif
      for (int i = 0; i < slowCount; ++i) transformedRow(slow[i], src, du, dv, nearest, factors);
      fastCount = slowCount = 0;
    };
    const TapBounds bounds(src, nearest);
    // The canvas's touched rect grows by the rows' extent once, not row by row.
    int touchedFirst = -1, touchedLast = -1, touchedX0 = width_, touchedX1 = 0;
    ConvexSpans::Rows rows(spans);
    // Held apart from the canvas: the batches' stores might otherwise change them, as far as the compiler knows.
    uint32_t* const pixels = pixels_.data();
    const size_t width = width_;
    // The foreseen picture's rows, spread evenly over this draw's.
    const int drawRows = spans.endRow() - spans.firstRow();
    const int aheadPerRow = (coming.rows + drawRows - 1) / drawRows;
    int aheadRow = 0;
    // A row starts on the canvas, so its coordinates are held by those of the canvas's far corner: when these are
    // numbers well inside toFixed's bounds, no row's coordinates need clamping.
    const bool rowsWithin = std::fabs(ia) * width_ + std::fabs(ic) * height_ + std::fabs(itx) < 0.999e9 &&
                            std::fabs(ib) * width_ + std::fabs(id) * height_ + std::fabs(ity) < 0.999e9;
    // The walk in three copies: the common one takes no capture's steps and, mostly, no clamping's tests.
    auto walk = [&](auto capturing, auto within) __attribute__((always_inline)) {
      constexpr bool kCapture = decltype(capturing)::value, kWithin = decltype(within)::value;
      auto fixed = [](double t) { return kWithin ? toFixedWithin(t) : toFixed(t); };
      for (int from, to; rows.nextBand(from, to);) {
        for (int y = from; y < to; ++y) {
          int x0, x1;
          if (!rows.span(y, x0, x1)) continue;
          uint32_t* const dst = pixels + y * width + x0;
          const int n = x1 - x0;
          askForPixels(dst, n);
          for (int k = 0; k < aheadPerRow && aheadRow < coming.rows; ++k, ++aheadRow)
            prefetchBytes(coming.first + aheadRow * coming.stride, coming.rowBytes);
          if (touchedFirst < 0) touchedFirst = y;
          touchedLast = y;
          touchedX0 = std::min(touchedX0, x0), touchedX1 = std::max(touchedX1, x1);
          uint32_t* into = dst;
          if constexpr (kCapture) {
            // Laid over nothing, a pixel is the colour it lays over anything: keep that, then lay it.
            const size_t at = capture->texels_.size();
            if (capture->rows_.empty()) capture->left_ = x0, capture->right_ = x1;
            capture->left_ = std::min(capture->left_, x0), capture->right_ = std::max(capture->right_, x1);
            capture->rows_.push_back({y, x0, x1, at});
            capture->texels_.resize(at + n, 0);
            into = &capture->texels_[at];
          }
          const double cx = x0 + 0.5, cy = y + 0.5;
          const int64_t u = fixed(ia * cx + ic * cy + itx), v = fixed(ib * cx + id * cy + ity);
          bool batched = false;
#if defined(__x86_64__)
          if (fastRows && bounds.inside(u, v, n, du, dv)) {
            const int64_t su = u - 0x8000, sv = v - 0x8000;
            if (rowsFitLanes || avx512::fitsSamplerLanes(su, sv, du, dv, n, src.stride)) {
              fast[fastCount++] = {into, su, sv, n};
              batched = true;
            }
          }
#endif
          if (!batched) {
            TurnedRow& row = slow[slowCount++] = {into, n, u, v, 0, 0};
            trimRow(row, bounds, stepU, stepV);
          }
          if constexpr (kCapture) {
            // A kept row is laid once it is drawn.
            drawBatch();
            blendRow(dst, reinterpret_cast<const uint8_t*>(into), n, true, Factors(Paint{}));
          } else if (fastCount == kBatch || slowCount == kBatch) {
            drawBatch();
          }
        }
      }
    };
    if (capture)
      walk(std::true_type{}, std::false_type{});
    else if (rowsWithin)
      walk(std::false_type{}, std::true_type{});
    else
      walk(std::false_type{}, std::false_type{});
    drawBatch();
    if (touchedFirst >= 0) {
      touch(touchedFirst, touchedX0, touchedX1);
      touch(touchedLast, touchedX0, touchedX1);
    }
    if (capture) capture->ready_ = true;
    return;
  }
  for (int y = spans.firstRow(); y < spans.endRow(); ++y) {
    int x0, x1;
    if (!spans.span(y, x0, x1)) continue;
    touch(y, x0, x1);
    double cx = x0 + 0.5, cy = y + 0.5;
    double u = inv.a * cx + inv.c * cy + inv.tx;
    double v = inv.b * cx + inv.d * cy + inv.ty;
    uint32_t* dst = &pixels_[static_cast<size_t>(y) * width_ + x0];
    const uint8_t* m = mask ? mask + static_cast<size_t>(y) * width_ + x0 : nullptr;
    int n = x1 - x0;
    if (unit) {
      int step = inv.a > 0 ? 1 : -1;
      int tu = floorWithin(u, -1, src.w + 1);
      int tv = floorWithin(v, 0, src.h - 1);
      // Rounding at the rect's edges may reach one texel past it: keep the pixels whose texel is inside.
      int first = step > 0 ? std::max(0, -tu) : std::max(0, tu - src.w + 1);
      int end = step > 0 ? std::min(n, src.w - tu) : std::min(n, tu + 1);
      if (first >= end) continue;
      if (step > 0 && plainRows) {
        blendRow(dst + first, src.base + (src.y0 + tv) * src.stride + static_cast<size_t>(src.x0 + tu + first) * 4,
                 end - first, src.premultiplied, factors);
        continue;
      }
      blendSpan(dst + first, m ? m + first : nullptr, end - first, UnitFetch{src, tu + step * first, tv, step},
                factors, paint.blend, coverage);
    } else if (paint.sampling == Sampling::Nearest) {
      blendSpan(dst, m, n, NearestFetch{src, toFixed(u), toFixed(v), du, dv}, factors, paint.blend, coverage);
    } else {
      blendSpan(dst, m, n, BilinearFetch{src, toFixed(u), toFixed(v), du, dv}, factors, paint.blend, coverage);
    }
  }
}

void Canvas::fillPolygon(const Vec2* points, int count, const AffineTransform& toCanvas, Color4B colour, Blend blend) {
  if (!points || count < 3 || pixels_.empty() || (colour.a == 0 && !coverage_)) return;
  Vec2 outline[kMaxPolygon];
  count = std::min(count, kMaxPolygon);
  for (int i = 0; i < count; ++i) outline[i] = toCanvas.apply(points[i]);
  ConvexSpans spans(outline, count, width_, height_);
  uint32_t c = packPremultiplied(colour);
  const uint8_t* mask = this->mask();
  for (int y = spans.firstRow(); y < spans.endRow(); ++y) {
    int x0, x1;
    if (!spans.span(y, x0, x1)) continue;
    touch(y, x0, x1);
    size_t at = static_cast<size_t>(y) * width_ + x0;
    fillSpan(&pixels_[at], mask ? mask + at : nullptr, x1 - x0, c, blend, coverage_);
  }
}

void Canvas::fillCircle(Vec2 centre, float radius, const AffineTransform& toCanvas, Color4B colour, Blend blend) {
  if (!(radius > 0) || pixels_.empty() || (colour.a == 0 && !coverage_) || !toCanvas.invertible()) return;
  Rect box = toCanvas.apply(Rect(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius));
  if (!std::isfinite(box.minX()) || !std::isfinite(box.maxX()) || !std::isfinite(box.minY()) ||
      !std::isfinite(box.maxY()))
    return;
  int y0 = static_cast<int>(std::clamp(std::floor(box.minY()), 0.0f, static_cast<float>(height_)));
  int y1 = static_cast<int>(std::clamp(std::ceil(box.maxY()), 0.0f, static_cast<float>(height_)));
  AffineTransform inv = toCanvas.inverse();
  // Along a row the local point is P + t * D; solve |P + t D - centre| <= radius for t.
  double dx = inv.a, dy = inv.b;
  double a = dx * dx + dy * dy;
  double r2 = static_cast<double>(radius) * radius;
  uint32_t c = packPremultiplied(colour);
  const uint8_t* mask = this->mask();
  for (int y = y0; y < y1; ++y) {
    double yc = y + 0.5;
    double ex = inv.c * yc + inv.tx - centre.x, ey = inv.d * yc + inv.ty - centre.y;
    double b = 2 * (dx * ex + dy * ey), cc = ex * ex + ey * ey - r2;
    double disc = b * b - 4 * a * cc;
    if (disc < 0) continue;
    double root = std::sqrt(disc);
    double t0 = (-b - root) / (2 * a), t1 = (-b + root) / (2 * a);
    int x0 = static_cast<int>(std::clamp(std::ceil(t0 - 0.5), 0.0, static_cast<double>(width_)));
    int x1 = static_cast<int>(std::clamp(std::floor(t1 - 0.5) + 1, 0.0, static_cast<double>(width_)));
    if (x0 >= x1) continue;
    touch(y, x0, x1);
    size_t at = static_cast<size_t>(y) * width_ + x0;
    fillSpan(&pixels_[at], mask ? mask + at : nullptr, x1 - x0, c, blend, coverage_);
  }
}

AffineTransform texelToLocal(float width, float height, bool flipX, bool flipY) {
  AffineTransform t;
  t.a = flipX ? -1.0f : 1.0f;
  t.tx = flipX ? width : 0.0f;
  t.d = flipY ? 1.0f : -1.0f;
  t.ty = flipY ? 0.0f : height;
  return t;
}

}  // namespace eng
