// The canvas's hottest rows sixteen pixels at a time, for x86-64 processors with AVX-512 (chosen at run time: the
// build targets plain x86-64). Each gives the same bytes as the canvas's narrower paths, and returns how many of
// the row's first pixels it did: the narrower paths do the rest (masked moves, which would do the tails here, are
// slow on some processors). Internal to the canvas.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/render/canvas.h"

namespace eng::avx512 {

// True when the processor runs these rows (the canvas's level says whether the draw takes them).
bool available();

// A paint's per-channel factors over premultiplied colour (0..255); identity when all are 255.
struct Factors {
  uint32_t r, g, b, a;
  bool identity;
};

// Source pixels (premultiplied or straight) over dst, scaled by the factors first: all n, or none under 16.
int blendRow(uint32_t* dst, const uint8_t* src, int n, bool premultiplied, const Factors& f);
// The same over `rows` rows, dst's dstStride pixels apart and the source's srcStride bytes apart: every row's n
// pixels, or none under 16.
int blendRows(uint32_t* dst, size_t dstStride, const uint8_t* src, size_t srcStride, int n, int rows,
              bool premultiplied, const Factors& f);

// Kept premultiplied rows over a canvas `width` pixels wide, as blendRow lays them with an identity paint: the
// rows of 16 pixels or more; the caller lays the rest.
void layRows(uint32_t* pixels, size_t width, const LaidRow* rows, size_t count, const uint32_t* texels);

// premultiply() over a row of straight texels; a multiple of 16.
int premultiplyRow(const uint8_t* src, uint32_t* out, int n);

// n pixels of a turned or scaled picture over dst: each the bilinear mix of the texels around coordinates
// (su, sv) stepping by (du, dv) a pixel, 16.16 fixed point already moved to texel centres, relative to `base`.
// Every tap lies inside the picture. All n, or none for pictures whose coordinates pass its 32-bit lanes.
int bilinearRow(uint32_t* dst, const uint8_t* base, size_t stride, bool premultiplied, int64_t su, int64_t sv,
                int64_t du, int64_t dv, int n, const Factors& f);

// True when a run of n turned pixels fits the vector samplers' lanes: the coordinates step in 32-bit lanes and the
// texel offsets are 32-bit. The coordinates move linearly, so the run's ends bound them.
inline bool fitsSamplerLanes(int64_t su, int64_t sv, int64_t du, int64_t dv, int n, size_t stride) {
  const int64_t eu = su + (n - 1) * du, ev = sv + (n - 1) * dv;
  constexpr int64_t kReach = int64_t{1} << 30;
  const int64_t farU = std::max(std::abs(su), std::abs(eu)), farV = std::max(std::abs(sv), std::abs(ev));
  return farU < kReach && farV < kReach && static_cast<uint64_t>((farV >> 16) + 2) * stride < (uint64_t{1} << 31);
}

}  // namespace eng::avx512
