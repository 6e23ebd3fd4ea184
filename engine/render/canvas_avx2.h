// The canvas's rows eight pixels at a time, for x86-64 processors with AVX2 (chosen at run time: the build targets
// plain x86-64): upright rows blended, straight texels premultiplied, and turned pictures' rows sampled bilinearly.
// Each gives the same bytes as the canvas's narrower paths. Internal to the canvas.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/canvas_pixels.h"

namespace eng::avx2 {

#if defined(__x86_64__)

using pixels::Factors;

// Blends every row whole when they have eight pixels or more (returning true), else none.
bool blendRowsAvx2(uint32_t* dst, size_t dstStride, const uint8_t* src, size_t srcStride, int n, int rows,
                   bool premultiplied, const Factors& f);

// One row of blendRowsAvx2: n, or 0 when it has fewer than eight pixels.
int blendRowAvx2(uint32_t* dst, const uint8_t* src, int n, bool premultiplied, const Factors& f);

// premultiply() over texels [from, n) of a row, all of them when the row has eight; returns where it stopped. The
// last few are done again as the row's last eight: rewriting texels already done gives the same bytes (the output
// never overlaps the source), and a picture's rows (about a hundred texels) would otherwise end in the four-wide
// and one-wide loops.
int premultiplyRowAvx2(const uint8_t* src, uint32_t* out, int from, int n);

// The canvas's premultiplyBordered at AVX2, for w >= 8: each row's border texels written as the row is, while it
// is in the nearest cache.
void premultiplyBorderedAvx2(const uint8_t* src, size_t srcStride, uint32_t* out, int w, int h);

// The inner bilinear run four pixels at a time (AVX2); returns how many it did, a multiple of four. Inside a run
// every coordinate fits 32 bits, so they step in 32-bit lanes (wrapping only in lanes past the run).
int sampleBilinearAvx2(const uint8_t* base, size_t stride, bool premultiplied, int64_t su, int64_t sv, int64_t du,
                       int64_t dv, int n, uint32_t* out);

// A turned row the walk found inside the picture whole, kept for the AVX2 rows to draw with the rows after it: its n
// pixels at dst, their coordinates (su, sv) already moved to texel centres.
struct FastRow {
  uint32_t* dst;
  int64_t su, sv;
  int n;
};

using BilinearRowsFn = void (*)(const FastRow*, int, const uint8_t*, size_t, int64_t, int64_t, const Factors&);

// The AVX2 rows of a source's alpha kind and a paint's factors, chosen once a draw.
BilinearRowsFn bilinearRowsOf(bool premultiplied, const Factors& f);

// n bilinear pixels of a turned picture over dst, coordinates (su, sv) already moved to texel centres, every tap
// inside the picture; all n, or none for pictures whose coordinates pass the 32-bit lanes.
int bilinearRowAvx2(uint32_t* dst, const uint8_t* base, size_t stride, bool premultiplied, int64_t su, int64_t sv,
                    int64_t du, int64_t dv, int n, const Factors& f);

#endif

}  // namespace eng::avx2
