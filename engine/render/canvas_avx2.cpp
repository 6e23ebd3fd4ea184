#include "engine/render/canvas_avx2.h"

#include <algorithm>
#include <cstring>

#include "engine/render/canvas_avx512.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace eng::avx2 {

using pixels::kLowBytes;
using pixels::low32;
using pixels::prefetchBytes;

namespace {

// x * f / 255 rounded, in 16-bit lanes, with its constants given: 128 in each lane (round) and 257 (scale).
__attribute__((target("avx2"))) inline __m256i mul255x16(__m256i x, __m256i f, __m256i round, __m256i scale) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(x, f), round), scale);
}
__attribute__((target("avx2"))) inline __m256i mul255x16(__m256i x, __m256i f) {
  return mul255x16(x, f, _mm256_set1_epi16(128), _mm256_set1_epi16(257));
}

// A constant the compiler may not rebuild: short of registers, it builds a 16-bit broadcast anew with three
// instructions at each use, where a constant it cannot see into is reloaded from the stack with one, or none.
__attribute__((target("avx2"))) inline __m256i unseen(__m256i x) {
  asm("" : "+x"(x));
  return x;
}

__attribute__((target("avx2"))) inline __m256i spreadAlpha16(__m256i x) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Each pixel's alpha, byte 3 of its word (or, from a G and A pair, byte 2), in bytes 0 and 2, zero in 1 and 3.
__attribute__((target("avx2"))) inline __m256i alphaPairs8(__m256i p, int from) {
  const uint32_t at = 0x80008000u | 0x00010001u * static_cast<uint32_t>(from);
  const __m128i bytes = _mm_set_epi32(static_cast<int>(at + 0x000C000Cu), static_cast<int>(at + 0x00080008u),
                                      static_cast<int>(at + 0x00040004u), static_cast<int>(at));
  return _mm256_shuffle_epi8(p, _mm256_broadcastsi128_si256(bytes));
}

// mul255x16's constants, made once a draw (see unseen).
struct Mul255 {
  __m256i round, scale;
};
__attribute__((target("avx2"))) inline Mul255 mul255Constants() {
  return {unseen(_mm256_set1_epi16(128)), unseen(_mm256_set1_epi16(257))};
}

[[gnu::always_inline]] __attribute__((target("avx2"))) inline __m256i blend8(__m256i s, __m256i d, bool premultiplied,
                                                                             bool identity, __m256i fRB, __m256i fGA,
                                                                             Mul255 k) {
  const __m256i low = _mm256_set1_epi32(kLowBytes);
  __m256i rb = _mm256_and_si256(s, low), ga = _mm256_srli_epi16(s, 8), alpha = alphaPairs8(s, 3);
  if (!premultiplied) {
    rb = mul255x16(rb, alpha, k.round, k.scale);
    ga = mul255x16(ga, _mm256_or_si256(alpha, _mm256_set1_epi32(0x00FF0000)), k.round, k.scale);  // alpha stays
  }
  if (!identity) {
    rb = mul255x16(rb, fRB, k.round, k.scale);
    ga = mul255x16(ga, fGA, k.round, k.scale);
    alpha = alphaPairs8(ga, 2);
  }
  const __m256i inverse = _mm256_xor_si256(alpha, low);
  rb = _mm256_adds_epu8(rb, mul255x16(_mm256_and_si256(d, low), inverse, k.round, k.scale));
  ga = _mm256_adds_epu8(ga, mul255x16(_mm256_srli_epi16(d, 8), inverse, k.round, k.scale));
  return _mm256_or_si256(rb, _mm256_slli_epi16(ga, 8));
}

// One upright row of n >= 8 pixels for one kind of source and paint: the loop holds no test of them, so that its
// constants stay in registers (with the tests in it, the compiler built them anew for every product).
template <bool kPremultiplied, bool kIdentity>
[[gnu::always_inline]] __attribute__((target("avx2"))) inline void blendRowAvx2As(uint32_t* dst, const uint8_t* src,
                                                                                 int n, __m256i fRB, __m256i fGA,
                                                                                 Mul255 k) {
  const __m256i colourBits = _mm256_set1_epi32(0x00FFFFFF), ones = _mm256_set1_epi32(-1);
  // The last eight pixels, read before any is written: blended after the rest, the ones they share with the last
  // whole step come out as that step wrote them, and the row's few last pixels need no narrower loop.
  const int last = n - 8;
  const __m256i lastSource = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + static_cast<size_t>(last) * 4));
  const __m256i lastDestination = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + last));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i * 4));
    if (kIdentity && _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_or_si256(s, colourBits), ones)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);  // all eight opaque
      continue;
    }
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), blend8(s, d, kPremultiplied, kIdentity, fRB, fGA, k));
  }
  if (i < n)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + last),
                        blend8(lastSource, lastDestination, kPremultiplied, kIdentity, fRB, fGA, k));
}

constexpr int kUprightRowsAhead = 2;

// `rows` upright rows, each row's loop set up once for all of them: a picture's rows are a hundred pixels or so,
// and choosing the loop and building its constants row by row cost a third as much as blending them.
template <bool kPremultiplied, bool kIdentity>
__attribute__((target("avx2"))) void blendRowsAvx2As(uint32_t* dst, size_t dstStride, const uint8_t* src,
                                                     size_t srcStride, int n, int rows, __m256i fRB, __m256i fGA) {
  const Mul255 k = mul255Constants();
  for (int row = 0; row < rows; ++row, dst += dstStride, src += srcStride) {
    // The destination's rows lie a canvas row apart, past what the processor foresees: ask for each a few rows
    // before it is blended.
    if (row + kUprightRowsAhead < rows) {
      prefetchBytes(dst + kUprightRowsAhead * dstStride, static_cast<size_t>(n) * 4);
    }
    blendRowAvx2As<kPremultiplied, kIdentity>(dst, src, n, fRB, fGA, k);
  }
}

}  // namespace

__attribute__((target("avx2"))) bool blendRowsAvx2(uint32_t* dst, size_t dstStride, const uint8_t* src,
                                                   size_t srcStride, int n, int rows, bool premultiplied,
                                                   const Factors& f) {
  if (n < 8) return false;
  const __m256i fRB = _mm256_set1_epi32(static_cast<int>(f.r | f.b << 16));
  const __m256i fGA = _mm256_set1_epi32(static_cast<int>(f.g | f.a << 16));
  if (premultiplied && f.identity)
    blendRowsAvx2As<true, true>(dst, dstStride, src, srcStride, n, rows, fRB, fGA);
  else if (premultiplied)
    blendRowsAvx2As<true, false>(dst, dstStride, src, srcStride, n, rows, fRB, fGA);
  else if (f.identity)
    blendRowsAvx2As<false, true>(dst, dstStride, src, srcStride, n, rows, fRB, fGA);
  else
    blendRowsAvx2As<false, false>(dst, dstStride, src, srcStride, n, rows, fRB, fGA);
  return true;
}

int blendRowAvx2(uint32_t* dst, const uint8_t* src, int n, bool premultiplied, const Factors& f) {
  return blendRowsAvx2(dst, 0, src, 0, n, 1, premultiplied, f) ? n : 0;
}

namespace {

// Straight texels in 16-bit lanes, premultiplied as the canvas's premultiply does.
__attribute__((target("avx2"))) inline __m256i premultiply16(__m256i x) {
  const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
  __m256i a = _mm256_or_si256(_mm256_andnot_si256(alphaLanes, spreadAlpha16(x)),
                              _mm256_and_si256(alphaLanes, _mm256_set1_epi16(255)));
  return mul255x16(x, a);
}

// a + (b - a) * f / 256 rounded down, with f7 = f << 7: the same as the canvas's lerp does,
// (a * (256 - f) + b * f) >> 8, in one multiply.
__attribute__((target("avx2"))) inline __m256i lerp16(__m256i a, __m256i b, __m256i f7) {
  return _mm256_add_epi16(a, _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(b, a), 1), f7));
}

// Two 8-byte loads, the first in the low half; the second loaded straight into the high half (one instruction
// where a load and an unpack take two).
__attribute__((target("avx2"))) inline __m128i twoPairs(const uint8_t* p, const uint8_t* q) {
  return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))),
                                       reinterpret_cast<const double*>(q)));
}

// Each pixel's texel pairs widened to 16-bit lanes, its left texels (kRight false) or its right ones, from the
// 8-byte pairs (left, right) that a 128-bit half holds two of.
template <bool kRight>
__attribute__((target("avx2"))) inline __m256i texelsOfPairs(__m256i pairs) {
  constexpr char k = kRight ? 4 : 0;
  return _mm256_shuffle_epi8(pairs, _mm256_setr_epi8(k, -1, k + 1, -1, k + 2, -1, k + 3, -1, k + 8, -1, k + 9, -1,
                                                     k + 10, -1, k + 11, -1, k, -1, k + 1, -1, k + 2, -1, k + 3, -1,
                                                     k + 8, -1, k + 9, -1, k + 10, -1, k + 11, -1));
}

// The four taps of each pixel, the pairs of the row above (top) and below (bottom), premultiplied where the picture
// is straight and mixed by the weights weightBytes takes out of the coordinates (u, v), in 16-bit lanes.
[[gnu::always_inline]] __attribute__((target("avx2"))) inline __m256i mixTaps(__m256i top, __m256i bottom, __m256i u,
                                                                            __m256i v, __m256i weightBytes,
                                                                            bool premultiplied) {
  __m256i p00 = texelsOfPairs<false>(top), p01 = texelsOfPairs<true>(top);
  __m256i p10 = texelsOfPairs<false>(bottom), p11 = texelsOfPairs<true>(bottom);
  if (!premultiplied) {
    p00 = premultiply16(p00), p01 = premultiply16(p01), p10 = premultiply16(p10), p11 = premultiply16(p11);
  }
  const __m256i fx = _mm256_srli_epi16(_mm256_shuffle_epi8(u, weightBytes), 1);
  const __m256i fy = _mm256_srli_epi16(_mm256_shuffle_epi8(v, weightBytes), 1);
  return lerp16(lerp16(p00, p01, fx), lerp16(p10, p11, fx), fy);
}

// premultiply() over the eight texels from i; returns what it stored.
[[gnu::always_inline]] __attribute__((target("avx2"))) inline __m256i premultiply8(const uint8_t* src, uint32_t* out,
                                                                                  int i, __m256i low,
                                                                                  __m256i alphaStays) {
  const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i * 4));
  const __m256i alpha = alphaPairs8(s, 3);
  const __m256i rb = mul255x16(_mm256_and_si256(s, low), alpha);
  const __m256i ga = mul255x16(_mm256_srli_epi16(s, 8), _mm256_or_si256(alpha, alphaStays));
  const __m256i texels = _mm256_or_si256(rb, _mm256_slli_epi16(ga, 8));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), texels);
  return texels;
}

}  // namespace

__attribute__((target("avx2"))) int premultiplyRowAvx2(const uint8_t* src, uint32_t* out, int from, int n) {
  // Two channels a 32-bit word, as the upright rows hold them: R and B, and G and A (alpha times 255 keeps it).
  const __m256i low = _mm256_set1_epi32(kLowBytes), alphaStays = _mm256_set1_epi32(0x00FF0000);
  int i = from;
  for (; i + 8 <= n; i += 8) premultiply8(src, out, i, low, alphaStays);
  if (i < n && n >= 8) premultiply8(src, out, n - 8, low, alphaStays), i = n;
  return i;
}

namespace {

// Source rows asked for ahead of the row being premultiplied: a picture's rows follow on in memory, but the
// processor's own prefetcher stops at each page boundary and starts afresh a few lines past it.
constexpr int kPremultiplyAhead = 12;

}  // namespace

__attribute__((target("avx2"))) void premultiplyBorderedAvx2(const uint8_t* src, size_t srcStride, uint32_t* out,
                                                             int w, int h) {
  const __m256i low = _mm256_set1_epi32(kLowBytes), alphaStays = _mm256_set1_epi32(0x00FF0000);
  const size_t across = static_cast<size_t>(w) + 2, rowBytes = static_cast<size_t>(w) * 4;
  uint32_t* row = out + across;
  // The rows before the first one asked for ahead, asked for at once.
  for (int y = 0; y < std::min(h, kPremultiplyAhead); ++y) prefetchBytes(src + y * srcStride, rowBytes);
  for (int y = 0; y < h; ++y, src += srcStride, row += across) {
    // A request every 64 bytes meets every line of the row but perhaps its last, asked for apart.
    const uint8_t* ahead = y + kPremultiplyAhead < h ? src + kPremultiplyAhead * srcStride : src;
    __builtin_prefetch(ahead + rowBytes - 1);
    // The border copies are taken from the registers: read back from the row just stored, each waited on the
    // store still in flight. The last few texels are done again as the row's last eight (see premultiplyRowAvx2).
    __builtin_prefetch(ahead);
    const __m256i first = premultiply8(src, row + 1, 0, low, alphaStays);
    __m256i last = first;
    int i = 8;
    for (; i + 16 <= w; i += 16) {
      __builtin_prefetch(ahead + i * 4 + 32);
      premultiply8(src, row + 1, i, low, alphaStays);
      last = premultiply8(src, row + 1, i + 8, low, alphaStays);
    }
    if (i + 8 <= w) last = premultiply8(src, row + 1, i, low, alphaStays), i += 8;
    if (i < w) last = premultiply8(src, row + 1, w - 8, low, alphaStays);
    row[0] = static_cast<uint32_t>(_mm256_cvtsi256_si32(first));
    row[w + 1] = static_cast<uint32_t>(_mm256_extract_epi32(last, 7));
  }
}

__attribute__((target("avx2"))) int sampleBilinearAvx2(const uint8_t* base, size_t stride, bool premultiplied,
                                                       int64_t su, int64_t sv, int64_t du, int64_t dv, int n,
                                                       uint32_t* out) {
  if (n < 4) return 0;
  // Bits 8-15 of the first two coordinates of each half, shifted up 8 (one more than the mix wants) over the four
  // channels of their pixel.
  const __m256i weightBytes = _mm256_setr_epi8(-1, 1, -1, 1, -1, 1, -1, 1, -1, 5, -1, 5, -1, 5, -1, 5, -1, 1, -1, 1,
                                               -1, 1, -1, 1, -1, 5, -1, 5, -1, 5, -1, 5);
  auto at = [](int64_t c) { return static_cast<int32_t>(c); };
  // Pixels 0 and 1 in the low half, 2 and 3 in the high one, as the texels are laid out below.
  __m256i u = _mm256_setr_epi32(at(su), at(su + du), 0, 0, at(su + 2 * du), at(su + 3 * du), 0, 0);
  __m256i v = _mm256_setr_epi32(at(sv), at(sv + dv), 0, 0, at(sv + 2 * dv), at(sv + 3 * dv), 0, 0);
  const __m256i stepU = _mm256_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(4 * du)));
  const __m256i stepV = _mm256_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(4 * dv)));
  const __m256i rowBytes = _mm256_set1_epi32(static_cast<int32_t>(stride));
  alignas(32) int32_t offset[8];
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m256i where = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(v, 16), rowBytes),
                                     _mm256_slli_epi32(_mm256_srai_epi32(u, 16), 2));
    _mm256_store_si256(reinterpret_cast<__m256i*>(offset), where);
    const uint8_t *a0 = base + offset[0], *a1 = base + offset[1], *a2 = base + offset[4], *a3 = base + offset[5];
    __m256i top = _mm256_set_m128i(twoPairs(a2, a3), twoPairs(a0, a1));
    __m256i bottom = _mm256_set_m128i(twoPairs(a2 + stride, a3 + stride), twoPairs(a0 + stride, a1 + stride));
    const __m256i texels = mixTaps(top, bottom, u, v, weightBytes, premultiplied);
    __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(texels, texels), _MM_SHUFFLE(3, 1, 2, 0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm256_castsi256_si128(packed));
    u = _mm256_add_epi32(u, stepU);
    v = _mm256_add_epi32(v, stepV);
  }
  return i;
}

namespace {

// A turned picture's row eight pixels at a time, sampled and laid over the destination in one pass (AVX2), as the
// canvas's sampleBilinear texels laid by its blendRow. The eight are worked on as two sets of four in 16-bit lanes,
// laid out as unpacking their destination pixels lays them out: the low set holds pixels 0, 1, 4, 5 and the high
// set the others, so one pack puts the results back in order.
#define AVX2 __attribute__((target("avx2")))

// A set's four 8-byte texel pairs, at base + offset[pixel], pair k in the k-th 64 bits.
template <int kHigh>
[[gnu::always_inline]] AVX2 inline __m256i pairsOfSet(const uint8_t* base, const int32_t* offset) {
  const int k = 2 * kHigh;
  return _mm256_set_m128i(twoPairs(base + offset[k + 4], base + offset[k + 5]),
                          twoPairs(base + offset[k], base + offset[k + 1]));
}

// Eight coordinates from c, each `step` on from the last.
AVX2 inline __m256i eightFrom(int64_t c, __m256i step) {
  return _mm256_add_epi32(_mm256_set1_epi32(low32(c)),
                          _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), step));
}

// The texel pairs of eight pixels: each set's from the row above and from the row below.
struct Taps8 {
  __m256i top0, bottom0, top1, bottom1;
};

// Each texel lane all ones where a set's pixel has four equal taps: its pair above equal to its pair below, and
// its left texel to its right one.
AVX2 inline __m256i fourEqual(__m256i top, __m256i bottom) {
  return _mm256_and_si256(_mm256_cmpeq_epi32(top, bottom),
                          _mm256_cmpeq_epi32(top, _mm256_shuffle_epi32(top, _MM_SHUFFLE(2, 3, 0, 1))));
}

template <bool kPremultiplied, bool kIdentity>
struct Bilinear8 {
  const uint8_t* base;
  const uint8_t* below;
  __m256i rowBytes, factors;
  Mul255 k = mul255Constants();
  __m256i full = unseen(_mm256_set1_epi16(255));  // 255 in each 16-bit lane

  // The texel offsets of eight pixels at (u, v); the lanes from `count` on repeat the first lane's, so that the
  // pixels past a row's end stay inside the picture.
  [[gnu::always_inline]] AVX2 inline void offsets(__m256i u, __m256i v, int count, int32_t* offset) const {
    _mm256_store_si256(reinterpret_cast<__m256i*>(offset),
                       _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(v, 16), rowBytes),
                                        _mm256_slli_epi32(_mm256_srai_epi32(u, 16), 2)));
    // Read back from memory, one load an offset: left to itself the compiler takes each out of the register with
    // two instructions.
    asm("" : "+m"(*reinterpret_cast<int32_t(*)[8]>(offset)));
    for (int k = count; k < 8; ++k) offset[k] = offset[0];
  }

  [[gnu::always_inline]] AVX2 inline Taps8 taps(const int32_t* offset) const {
    return {pairsOfSet<0>(base, offset), pairsOfSet<0>(below, offset), pairsOfSet<1>(base, offset),
            pairsOfSet<1>(below, offset)};
  }

  // One set's premultiplied bilinear texels in 16-bit lanes.
  template <int kHigh>
  [[gnu::always_inline]] AVX2 inline __m256i sample(__m256i u, __m256i v, __m256i top, __m256i bottom) const {
    // Bits 8-15 of each pixel's coordinate (its weight), shifted up 8 (one more than the mix wants) over its four
    // channels: coordinates 0 and 1 of each 128-bit lane for the low set, 2 and 3 for the high one.
    constexpr char a = kHigh ? 9 : 1, b = kHigh ? 13 : 5;
    const __m256i weightBytes = _mm256_setr_epi8(-1, a, -1, a, -1, a, -1, a, -1, b, -1, b, -1, b, -1, b, -1, a, -1, a,
                                                 -1, a, -1, a, -1, b, -1, b, -1, b, -1, b);
    return mixTaps(top, bottom, u, v, weightBytes, kPremultiplied);
  }

  // Whether a set's four pixels, in 16-bit lanes, all have alpha 255.
  [[gnu::always_inline]] AVX2 inline bool opaque(__m256i set) const {
    const int alphas = _mm256_movemask_epi8(_mm256_cmpeq_epi16(set, full)) & static_cast<int>(0xC0C0C0C0u);
    return alphas == static_cast<int>(0xC0C0C0C0u);
  }

  // Premultiplied source over destination in 16-bit lanes, the source scaled by the factors first.
  [[gnu::always_inline]] AVX2 inline __m256i over(__m256i s, __m256i d) const {
    const __m256i alphaBytes = _mm256_setr_epi8(6, -1, 6, -1, 6, -1, 6, -1, 14, -1, 14, -1, 14, -1, 14, -1, 6, -1, 6,
                                                -1, 6, -1, 6, -1, 14, -1, 14, -1, 14, -1, 14, -1);
    if (!kIdentity) s = mul255x16(s, factors, k.round, k.scale);
    return _mm256_add_epi16(s,
                            mul255x16(d, _mm256_sub_epi16(full, _mm256_shuffle_epi8(s, alphaBytes)), k.round, k.scale));
  }

  // Eight pixels at (u, v) from their taps over the destination at dst (read only where the pixels are not all
  // opaque; `saved` when given holds it as it was).
  // kCopy only tells apart copies of it inlined at different places (see BilinearRows::draw).
  template <int kCopy = 0>
  [[gnu::always_inline]] AVX2 inline __m256i draw(__m256i u, __m256i v, const Taps8& t, const uint32_t* dst,
                                                  const __m256i* saved = nullptr) const {
    __m256i low, high;
    // Four equal taps mix to themselves whatever the weights: eight pixels inside one solid colour (the common
    // case inside a picture) need no mixing. Asked once for all eight: a test per four is mispredicted more often
    // than it saves, along a picture's edges and lettering.
    if (_mm256_movemask_epi8(_mm256_and_si256(fourEqual(t.top0, t.bottom0), fourEqual(t.top1, t.bottom1))) == -1) {
      low = texelsOfPairs<false>(t.top0), high = texelsOfPairs<false>(t.top1);
      if (!kPremultiplied) low = premultiply16(low), high = premultiply16(high);
    } else {
      low = sample<0>(u, v, t.top0, t.bottom0), high = sample<1>(u, v, t.top1, t.bottom1);
    }
    // Opaque pixels under an identity paint cover the destination whole (no lane passes 255, so both sets' alpha
    // is 255 where their AND is).
    if (kIdentity && opaque(_mm256_and_si256(low, high))) return _mm256_packus_epi16(low, high);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i d = saved ? *saved : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst));
    return _mm256_packus_epi16(over(low, _mm256_unpacklo_epi8(d, zero)), over(high, _mm256_unpackhi_epi8(d, zero)));
  }

  // Four pixels, one set: lanes 0, 1, 4 and 5 of (u, v) and of the offsets hold them, the taps are their pairs
  // above and below, and `d` is their destination as it was.
  [[gnu::always_inline]] AVX2 inline __m128i draw4(__m256i u, __m256i v, __m256i top, __m256i bottom,
                                                   __m128i d) const {
    __m256i s;
    if (_mm256_movemask_epi8(fourEqual(top, bottom)) == -1) {
      s = texelsOfPairs<false>(top);
      if (!kPremultiplied) s = premultiply16(s);
    } else {
      s = sample<0>(u, v, top, bottom);
    }
    if (!(kIdentity && opaque(s))) s = over(s, _mm256_cvtepu8_epi16(d));
    // Each half packs its two pixels into its low eight bytes.
    return _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(s, s), _MM_SHUFFLE(3, 1, 2, 0)));
  }
};

// The AVX2 turned rows of one draw: the blend's constants and the pixels' steps made once, for every row.
template <bool kPremultiplied, bool kIdentity>
struct BilinearRows {
  Bilinear8<kPremultiplied, kIdentity> row;
  int64_t du, dv;
  __m256i stepU8, stepV8, laneU, laneV;  // a step of eight pixels, and each lane's own offset from the first
  __m256i laneU4, laneV4;  // the same for four pixels held in lanes 0, 1, 4 and 5

  AVX2 BilinearRows(const uint8_t* base, size_t stride, int64_t du, int64_t dv, const Factors& f)
      : row{base, base + stride, _mm256_set1_epi32(static_cast<int>(stride)),
            _mm256_set1_epi64x(static_cast<long long>(uint64_t{f.r} | uint64_t{f.g} << 16 | uint64_t{f.b} << 32 |
                                                      uint64_t{f.a} << 48))},
        du(du),
        dv(dv) {
    const __m256i stepU = _mm256_set1_epi32(low32(du)), stepV = _mm256_set1_epi32(low32(dv));
    stepU8 = _mm256_slli_epi32(stepU, 3), stepV8 = _mm256_slli_epi32(stepV, 3);
    laneU = eightFrom(0, stepU), laneV = eightFrom(0, stepV);
    const __m256i four = _mm256_setr_epi32(0, 1, 0, 0, 2, 3, 0, 0);
    laneU4 = _mm256_mullo_epi32(four, stepU), laneV4 = _mm256_mullo_epi32(four, stepV);
  }

  // Eight coordinates from c, each a pixel's step on from the last.
  [[gnu::always_inline]] AVX2 inline __m256i eight(int64_t c, __m256i lane) const {
    return _mm256_add_epi32(_mm256_set1_epi32(low32(c)), lane);
  }

  [[gnu::always_inline]] AVX2 inline void draw(uint32_t* dst, int64_t su, int64_t sv, int n) const {
    __m256i u = eight(su, laneU), v = eight(sv, laneV);
    alignas(32) int32_t offset[8];
    if (n < 8) {
      row.offsets(u, v, n, offset);
      alignas(32) uint32_t tail[8] = {};
      std::memcpy(tail, dst, n * sizeof(uint32_t));
      _mm256_store_si256(reinterpret_cast<__m256i*>(tail), row.draw(u, v, row.taps(offset), tail));
      std::memcpy(dst, tail, n * sizeof(uint32_t));
      return;
    }
    // The last eight pixels, their destination read before any is written: drawn after the whole steps, the ones
    // they share with the last of those come out as that step drew them.
    const int last = n - 8, whole = n / 8;
    const __m256i lastDestination = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + last));
    // The texel offsets of a run of steps are worked out before any of its taps is loaded: a step's loads then
    // wait on one load of their offsets, not on the arithmetic and the store that make them, and the processor
    // loads a step's taps while the step before is mixed. (Loading them a step early by hand held eight vectors of
    // taps at once, and the compiler, short of registers, built the blend's constants anew in every step.)
    constexpr int kStepsAtOnce = 16;
    alignas(32) int32_t offsets[kStepsAtOnce * 8];
    for (int first = 0; first < whole; first += kStepsAtOnce) {
      const int count = std::min(kStepsAtOnce, whole - first);
      const __m256i runU = u, runV = v;
      for (int k = 0; k < count; ++k, u = _mm256_add_epi32(u, stepU8), v = _mm256_add_epi32(v, stepV8))
        row.offsets(u, v, 8, offsets + 8 * k);
      u = runU, v = runV;
      int k = 0;
      if (first == 0) {
        // A row's first step, drawn by its own copy of the code: it meets the picture's edge far more often than
        // the steps after it, and its branches are then foreseen apart from theirs.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), row.template draw<1>(u, v, row.taps(offsets), dst));
        k = 1, u = _mm256_add_epi32(u, stepU8), v = _mm256_add_epi32(v, stepV8);
      }
      for (; k < count; ++k, u = _mm256_add_epi32(u, stepU8), v = _mm256_add_epi32(v, stepV8)) {
        const int at = 8 * (first + k);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + at), row.draw(u, v, row.taps(offsets + 8 * k), dst + at));
      }
    }
    // The last eight when the row is not a whole number of steps: their loads need not wait for the steps before.
    if (last == 8 * (whole - 1)) return;
    if (n - 8 * whole <= 4) {
      // Four are enough, at half the work: the row's last four.
      const __m256i lastU = eight(su + (n - 4) * du, laneU4), lastV = eight(sv + (n - 4) * dv, laneV4);
      row.offsets(lastU, lastV, 8, offset);
      const __m128i four = row.draw4(lastU, lastV, pairsOfSet<0>(row.base, offset), pairsOfSet<0>(row.below, offset),
                                     _mm256_extracti128_si256(lastDestination, 1));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + n - 4), four);
      return;
    }
    const __m256i lastU = eight(su + last * du, laneU), lastV = eight(sv + last * dv, laneV);
    row.offsets(lastU, lastV, 8, offset);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + last),
                        row.draw(lastU, lastV, row.taps(offset), dst + last, &lastDestination));
  }
};

// The rows a walk gathered, drawn in one call: the draw's constants are made once and each row's body is inlined.
template <bool kPremultiplied, bool kIdentity>
AVX2 void bilinearRowsAs(const FastRow* rows, int count, const uint8_t* base, size_t stride, int64_t du, int64_t dv,
                         const Factors& f) {
  const BilinearRows<kPremultiplied, kIdentity> draw(base, stride, du, dv, f);
  for (int i = 0; i < count; ++i) draw.draw(rows[i].dst, rows[i].su, rows[i].sv, rows[i].n);
}

}  // namespace

BilinearRowsFn bilinearRowsOf(bool premultiplied, const Factors& f) {
  if (premultiplied) return f.identity ? bilinearRowsAs<true, true> : bilinearRowsAs<true, false>;
  return f.identity ? bilinearRowsAs<false, true> : bilinearRowsAs<false, false>;
}

int bilinearRowAvx2(uint32_t* dst, const uint8_t* base, size_t stride, bool premultiplied, int64_t su, int64_t sv,
                    int64_t du, int64_t dv, int n, const Factors& f) {
  if (n <= 0 || !avx512::fitsSamplerLanes(su, sv, du, dv, n, stride)) return 0;
  const FastRow row{dst, su, sv, n};
  bilinearRowsOf(premultiplied, f)(&row, 1, base, stride, du, dv, f);
  return n;
}
#undef AVX2

}  // namespace eng::avx2

#endif
