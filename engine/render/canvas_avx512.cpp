#include "engine/render/canvas_avx512.h"
#include "engine/render/canvas_pixels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

// GCC's AVX-512 intrinsics start their results from a self-initialised "undefined" value, which its own
// uninitialised-use check then reports wherever they are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif

namespace eng::avx512 {

#if defined(__x86_64__)

#define WIDE __attribute__((target("avx512f,avx512bw,avx512vl")))

namespace {

// The alpha lane of each pixel held as four 16-bit lanes.
constexpr __mmask32 kAlphaLanes = 0x88888888u;

// x * f / 255 a 16-bit lane, rounded as the scalar mul255 does: (t * 257) >> 16 equals (t + (t >> 8)) >> 8.
WIDE inline __m512i mul255(__m512i x, __m512i f) {
  __m512i t = _mm512_add_epi16(_mm512_mullo_epi16(x, f), _mm512_set1_epi16(128));
  return _mm512_mulhi_epu16(t, _mm512_set1_epi16(257));
}

WIDE inline __m512i spreadAlpha(__m512i x) {
  return _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

WIDE inline __m512i premultiply(__m512i x) {
  return mul255(x, _mm512_mask_mov_epi16(spreadAlpha(x), kAlphaLanes, _mm512_set1_epi16(255)));
}

WIDE inline __m512i factorLanes(const Factors& f) {
  return _mm512_set1_epi64(static_cast<long long>(uint64_t{f.r} | uint64_t{f.g} << 16 | uint64_t{f.b} << 32 |
                                                  uint64_t{f.a} << 48));
}

// The upright rows hold pixels two channels a 32-bit word (kLowBytes): no step widens them to 16-bit lanes and
// packs them back (shuffles, the scarce port).
using pixels::kLowBytes;
using pixels::low32;

// Each pixel's alpha, byte 3 of its word (or, from a G and A pair, byte 2), in bytes 0 and 2, zero in 1 and 3.
WIDE inline __m512i alphaPairs(__m512i p, int from = 3) {
  const uint32_t at = 0x80008000u | 0x00010001u * static_cast<uint32_t>(from);
  const __m512i alphaBytes = _mm512_set4_epi32(static_cast<int>(at + 0x000C000Cu), static_cast<int>(at + 0x00080008u),
                                               static_cast<int>(at + 0x00040004u), static_cast<int>(at));
  return _mm512_shuffle_epi8(p, alphaBytes);
}

WIDE inline __m512i pairFactors(uint32_t low, uint32_t high) {
  return _mm512_set1_epi32(static_cast<int>(low | high << 16));
}

// Sixteen source pixels over sixteen destination ones. Byte sums saturate as the 16-bit ones packed back did.
WIDE inline __m512i blend16(__m512i s, __m512i d, bool premultiplied, bool identity, __m512i fRB, __m512i fGA) {
  const __m512i low = _mm512_set1_epi32(kLowBytes);
  const __m512i dRB = _mm512_and_si512(d, low), dGA = _mm512_srli_epi16(d, 8);
  if (premultiplied && identity) {
    const __m512i inverse = _mm512_xor_si512(alphaPairs(s), low);
    return _mm512_adds_epu8(s, _mm512_or_si512(mul255(dRB, inverse), _mm512_slli_epi16(mul255(dGA, inverse), 8)));
  }
  __m512i rb = _mm512_and_si512(s, low), ga = _mm512_srli_epi16(s, 8), alpha;
  if (!premultiplied) {
    alpha = alphaPairs(s);
    rb = mul255(rb, alpha);
    ga = mul255(ga, _mm512_or_si512(alpha, _mm512_set1_epi32(0x00FF0000)));  // alpha stays
  }
  if (!identity) {
    rb = mul255(rb, fRB);
    ga = mul255(ga, fGA);
    alpha = alphaPairs(ga, 2);
  }
  const __m512i inverse = _mm512_xor_si512(alpha, low);
  rb = _mm512_adds_epu8(rb, mul255(dRB, inverse));
  ga = _mm512_adds_epu8(ga, mul255(dGA, inverse));
  return _mm512_or_si512(rb, _mm512_slli_epi16(ga, 8));
}

// A picture's rows are read once a frame, and a frame reads more of them than the caches hold: without asking for
// its texels this far ahead (and for the destination's rows a few rows ahead), the rows wait on memory most of
// their time.
constexpr size_t kTexelsAhead = 2048;
constexpr int kRowsAhead = 2;

// One row of n >= 16 pixels, asking for `later` (a row to be blended soon) as it goes.
template <bool kPremultiplied, bool kIdentity>
[[gnu::always_inline]] WIDE inline void blendRowAs(uint32_t* dst, const uint8_t* src, int n, const uint32_t* later,
                                                   __m512i fRB, __m512i fGA) {
  const __m512i colourBits = _mm512_set1_epi32(0x00FFFFFF), ones = _mm512_set1_epi32(-1);
  // The last sixteen pixels, read before any is written: blended after the rest, the ones they share with the
  // last whole step come out as that step wrote them.
  const int last = n - 16;
  const __m512i lastSource = _mm512_loadu_si512(src + static_cast<size_t>(last) * 4);
  const __m512i lastDestination = _mm512_loadu_si512(dst + last);
  for (int i = 0; i + 16 <= n; i += 16) {
    _mm_prefetch(reinterpret_cast<const char*>(src + static_cast<size_t>(i) * 4 + kTexelsAhead), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(later + i), _MM_HINT_T0);
    __m512i s = _mm512_loadu_si512(src + static_cast<size_t>(i) * 4);
    if (kIdentity && _mm512_cmpeq_epi32_mask(_mm512_or_si512(s, colourBits), ones) == 0xFFFF) {
      _mm512_storeu_si512(dst + i, s);  // all opaque
      continue;
    }
    _mm512_storeu_si512(dst + i, blend16(s, _mm512_loadu_si512(dst + i), kPremultiplied, kIdentity, fRB, fGA));
  }
  if (n % 16)
    _mm512_storeu_si512(dst + last, blend16(lastSource, lastDestination, kPremultiplied, kIdentity, fRB, fGA));
}

template <bool kPremultiplied, bool kIdentity>
WIDE void blendRowsAs(uint32_t* dst, size_t dstStride, const uint8_t* src, size_t srcStride, int n, int rows,
                      __m512i fRB, __m512i fGA) {
  for (int row = 0; row < rows; ++row, dst += dstStride, src += srcStride) {
    const uint32_t* later = row + kRowsAhead < rows ? dst + kRowsAhead * dstStride : dst;
    blendRowAs<kPremultiplied, kIdentity>(dst, src, n, later, fRB, fGA);
  }
}

WIDE inline __m512i premultiply16(__m512i s) {
  const __m512i zero = _mm512_setzero_si512();
  return _mm512_packus_epi16(premultiply(_mm512_unpacklo_epi8(s, zero)), premultiply(_mm512_unpackhi_epi8(s, zero)));
}

}  // namespace

bool available() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512vl");
  return has;
}

WIDE int blendRows(uint32_t* dst, size_t dstStride, const uint8_t* src, size_t srcStride, int n, int rows,
                   bool premultiplied, const Factors& f) {
  if (n < 16) return 0;
  const __m512i fRB = pairFactors(f.r, f.b), fGA = pairFactors(f.g, f.a);
  if (premultiplied && f.identity)
    blendRowsAs<true, true>(dst, dstStride, src, srcStride, n, rows, fRB, fGA);
  else if (premultiplied)
    blendRowsAs<true, false>(dst, dstStride, src, srcStride, n, rows, fRB, fGA);
  else if (f.identity)
    blendRowsAs<false, true>(dst, dstStride, src, srcStride, n, rows, fRB, fGA);
  else
    blendRowsAs<false, false>(dst, dstStride, src, srcStride, n, rows, fRB, fGA);
  return n;
}

WIDE int blendRow(uint32_t* dst, const uint8_t* src, int n, bool premultiplied, const Factors& f) {
  return blendRows(dst, 0, src, 0, n, 1, premultiplied, f);
}

WIDE void layRows(uint32_t* pixels, size_t width, const LaidRow* rows, size_t count, const uint32_t* texels) {
  const __m512i none = _mm512_setzero_si512();
  auto start = [&](const LaidRow& row) { return pixels + static_cast<size_t>(row.y) * width + row.x0; };
  for (size_t r = 0; r < count; ++r) {
    const LaidRow& row = rows[r];
    // Rows of a turned picture differ in length: ask for the row ahead whole, not as far as this one reaches.
    const LaidRow& later = rows[std::min(r + kRowsAhead, count - 1)];
    const uint32_t* ahead = start(later);
    for (int i = 0; i < later.x1 - later.x0; i += 16)
      _mm_prefetch(reinterpret_cast<const char*>(ahead + i), _MM_HINT_T0);
    if (row.x1 - row.x0 >= 16)
      blendRowAs<true, true>(start(row), reinterpret_cast<const uint8_t*>(texels + row.at), row.x1 - row.x0, start(row),
                             none, none);
  }
}

WIDE int premultiplyRow(const uint8_t* src, uint32_t* out, int n) {
  int i = 0;
  for (; i + 16 <= n; i += 16)
    _mm512_storeu_si512(out + i, premultiply16(_mm512_loadu_si512(src + static_cast<size_t>(i) * 4)));
  return i;
}

namespace {

// Sixteen pixels of a turned picture are worked on as two sets of eight in 16-bit lanes, laid out as unpacking
// their sixteen destination pixels lays them out: the low set holds pixels 0, 1, 4, 5, 8, 9, 12, 13 (two a 128-bit
// lane) and the high set the others, so one pack puts the results back in order. kHigh picks the set.
template <int kHigh>
constexpr int kPixel[8] = {0 + 2 * kHigh, 1 + 2 * kHigh, 4 + 2 * kHigh, 5 + 2 * kHigh,
                           8 + 2 * kHigh, 9 + 2 * kHigh, 12 + 2 * kHigh, 13 + 2 * kHigh};

// The eight 8-byte texel pairs of a set, at base + offset[pixel], pair k in the k-th 64 bits.
template <int kHigh>
[[gnu::always_inline]] WIDE inline __m512i pairsAt(const uint8_t* base, const int32_t* offset) {
  auto two = [&](int k) {
    const uint8_t* p = base + offset[kPixel<kHigh>[k]];
    const uint8_t* q = base + offset[kPixel<kHigh>[k + 1]];
    return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))),
                                         reinterpret_cast<const double*>(q)));
  };
  __m256i low = _mm256_inserti128_si256(_mm256_castsi128_si256(two(0)), two(2), 1);
  __m256i high = _mm256_inserti128_si256(_mm256_castsi128_si256(two(4)), two(6), 1);
  return _mm512_inserti64x4(_mm512_castsi256_si512(low), high, 1);
}

// a + (b - a) * f / 256 rounded down, with f7 = f << 7: the same as the scalar lerp's
// (a * (256 - f) + b * f) >> 8, in one multiply.
WIDE inline __m512i lerp16(__m512i a, __m512i b, __m512i f7) {
  return _mm512_add_epi16(a, _mm512_mulhi_epi16(_mm512_slli_epi16(_mm512_sub_epi16(b, a), 1), f7));
}

// Premultiplied source over destination in 16-bit lanes, the source scaled by the factors first; the alpha spread
// by one byte shuffle.
template <bool kIdentity>
[[gnu::always_inline]] WIDE inline __m512i overByShuffle(__m512i s, __m512i d, __m512i factors) {
  const __m512i alphaBytes = _mm512_set4_epi32(static_cast<int>(0x800E800Eu), static_cast<int>(0x800E800Eu),
                                               static_cast<int>(0x80068006u), static_cast<int>(0x80068006u));
  if (!kIdentity) s = mul255(s, factors);
  return _mm512_add_epi16(s, mul255(d, _mm512_sub_epi16(_mm512_set1_epi16(255), _mm512_shuffle_epi8(s, alphaBytes))));
}

// Sixteen pixels of a turned picture at a time: the constants of a row.
template <bool kPremultiplied, bool kIdentity>
struct Bilinear16 {
  const uint8_t* base;
  const uint8_t* below;
  __m512i rowBytes, factors;

  // The texel offsets of sixteen pixels at coordinates (u, v), from the first lane's on from `count`, so that
  // the lanes past a row's end stay inside the picture.
  [[gnu::always_inline]] WIDE inline void offsets(__m512i u, __m512i v, int count, int32_t* offset) const {
    __m512i where = _mm512_add_epi32(_mm512_mullo_epi32(_mm512_srai_epi32(v, 16), rowBytes),
                                     _mm512_slli_epi32(_mm512_srai_epi32(u, 16), 2));
    if (count < 16)
      where = _mm512_mask_mov_epi32(_mm512_broadcastd_epi32(_mm512_castsi512_si128(where)),
                                    static_cast<__mmask16>((1u << count) - 1), where);
    _mm512_store_si512(offset, where);
  }

  // One set's premultiplied bilinear texels in 16-bit lanes.
  template <int kHigh>
  [[gnu::always_inline]] WIDE inline __m512i sample(__m512i u, __m512i v, const int32_t* offset) const {
    // Each 8-byte pair (left texel, right texel) of the k-th 64 bits widened to 16-bit lanes, left or right.
    const __m512i leftBytes = _mm512_set4_epi32(static_cast<int>(0x800B800Au), static_cast<int>(0x80098008u),
                                                static_cast<int>(0x80038002u), static_cast<int>(0x80018000u));
    const __m512i rightBytes = _mm512_set4_epi32(static_cast<int>(0x800F800Eu), static_cast<int>(0x800D800Cu),
                                                 static_cast<int>(0x80078006u), static_cast<int>(0x80058004u));
    // Bits 8-15 of each pixel's coordinate (its weight), shifted up 8 (one more than the mix wants) over the
    // pixel's four channels: pixels 0 and 1 of each 128-bit lane for the low set, 2 and 3 for the high one.
    const __m512i weightBytes =
        kHigh ? _mm512_set4_epi32(static_cast<int>(0x0D800D80u), static_cast<int>(0x0D800D80u),
                                  static_cast<int>(0x09800980u), static_cast<int>(0x09800980u))
              : _mm512_set4_epi32(static_cast<int>(0x05800580u), static_cast<int>(0x05800580u),
                                  static_cast<int>(0x01800180u), static_cast<int>(0x01800180u));
    const __m512i top = pairsAt<kHigh>(base, offset), bottom = pairsAt<kHigh>(below, offset);
    __m512i p00 = _mm512_shuffle_epi8(top, leftBytes), p01 = _mm512_shuffle_epi8(top, rightBytes);
    __m512i p10 = _mm512_shuffle_epi8(bottom, leftBytes), p11 = _mm512_shuffle_epi8(bottom, rightBytes);
    if (!kPremultiplied) {
      p00 = premultiply(p00), p01 = premultiply(p01), p10 = premultiply(p10), p11 = premultiply(p11);
    }
    const __m512i fx = _mm512_srli_epi16(_mm512_shuffle_epi8(u, weightBytes), 1);
    const __m512i fy = _mm512_srli_epi16(_mm512_shuffle_epi8(v, weightBytes), 1);
    return lerp16(lerp16(p00, p01, fx), lerp16(p10, p11, fx), fy);
  }

  // Sixteen pixels at coordinates (u, v) and texel offsets `offset` over the destination at dst (read only where
  // the pixels are not all opaque; `saved` when given holds it as it was).
  [[gnu::always_inline]] WIDE inline __m512i draw(__m512i u, __m512i v, const int32_t* offset, const uint32_t* dst,
                                                  const __m512i* saved = nullptr) const {
    const __m512i low = sample<0>(u, v, offset), high = sample<1>(u, v, offset);
    // Opaque pixels under an identity paint cover the destination whole.
    const __m512i full = _mm512_set1_epi16(255);
    if (kIdentity && (_mm512_mask_cmpeq_epi16_mask(kAlphaLanes, low, full) &
                      _mm512_mask_cmpeq_epi16_mask(kAlphaLanes, high, full)) == kAlphaLanes)
      return _mm512_packus_epi16(low, high);
    const __m512i zero = _mm512_setzero_si512();
    const __m512i d = saved ? *saved : _mm512_loadu_si512(dst);
    return _mm512_packus_epi16(overByShuffle<kIdentity>(low, _mm512_unpacklo_epi8(d, zero), factors),
                               overByShuffle<kIdentity>(high, _mm512_unpackhi_epi8(d, zero), factors));
  }
};

// Sixteen coordinates from c, each `step` on from the last.
WIDE inline __m512i sixteenFrom(int64_t c, __m512i step) {
  return _mm512_add_epi32(_mm512_set1_epi32(low32(c)),
                          _mm512_mullo_epi32(_mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                                             step));
}

template <bool kPremultiplied, bool kIdentity>
WIDE void bilinearRows(uint32_t* dst, const uint8_t* base, size_t stride, int64_t su, int64_t sv, int64_t du,
                       int64_t dv, int n, const Factors& f) {
  const Bilinear16<kPremultiplied, kIdentity> row{base, base + stride, _mm512_set1_epi32(static_cast<int>(stride)),
                                                  factorLanes(f)};
  const __m512i stepU = _mm512_set1_epi32(low32(du)), stepV = _mm512_set1_epi32(low32(dv));
  __m512i u = sixteenFrom(su, stepU), v = sixteenFrom(sv, stepV);
  alignas(64) int32_t offset[16];
  if (n < 16) {
    // Through a copy, as masked moves would.
    row.offsets(u, v, n, offset);
    alignas(64) uint32_t tail[16] = {};
    std::memcpy(tail, dst, n * sizeof(uint32_t));
    _mm512_store_si512(tail, row.draw(u, v, offset, tail));
    std::memcpy(dst, tail, n * sizeof(uint32_t));
    return;
  }
  // The last sixteen pixels, their destination read before any is written: drawn after the rest, the ones they
  // share with the last whole step come out as that step drew them.
  const int last = n - 16;
  const __m512i lastDestination = _mm512_loadu_si512(dst + last);
  const __m512i lastU = sixteenFrom(su + last * du, stepU), lastV = sixteenFrom(sv + last * dv, stepV);
  const __m512i stepU16 = _mm512_slli_epi32(stepU, 4), stepV16 = _mm512_slli_epi32(stepV, 4);
  for (int i = 0; i + 16 <= n; i += 16) {
    row.offsets(u, v, 16, offset);
    _mm512_storeu_si512(dst + i, row.draw(u, v, offset, dst + i));
    u = _mm512_add_epi32(u, stepU16);
    v = _mm512_add_epi32(v, stepV16);
  }
  if (n % 16) {
    row.offsets(lastU, lastV, 16, offset);
    _mm512_storeu_si512(dst + last, row.draw(lastU, lastV, offset, dst + last, &lastDestination));
  }
}

}  // namespace

WIDE int bilinearRow(uint32_t* dst, const uint8_t* base, size_t stride, bool premultiplied, int64_t su, int64_t sv,
                     int64_t du, int64_t dv, int n, const Factors& f) {
  if (n <= 0 || !fitsSamplerLanes(su, sv, du, dv, n, stride)) return 0;
  if (premultiplied && f.identity)
    bilinearRows<true, true>(dst, base, stride, su, sv, du, dv, n, f);
  else if (premultiplied)
    bilinearRows<true, false>(dst, base, stride, su, sv, du, dv, n, f);
  else if (f.identity)
    bilinearRows<false, true>(dst, base, stride, su, sv, du, dv, n, f);
  else
    bilinearRows<false, false>(dst, base, stride, su, sv, du, dv, n, f);
  return n;
}

#undef WIDE

#else

bool available() { return false; }
int blendRows(uint32_t*, size_t, const uint8_t*, size_t, int, int, bool, const Factors&) { return 0; }
int blendRow(uint32_t*, const uint8_t*, int, bool, const Factors&) { return 0; }
void layRows(uint32_t*, size_t, const LaidRow*, size_t, const uint32_t*) {}
int premultiplyRow(const uint8_t*, uint32_t*, int) { return 0; }
int bilinearRow(uint32_t*, const uint8_t*, size_t, bool, int64_t, int64_t, int64_t, int64_t, int, const Factors&) {
  return 0;
}

#endif

}  // namespace eng::avx512
