// The row loops of image drawing, four pixels at a time with SSE2 where the machine has it.
#include "platform/core/PixelRows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Each function here runs one row of pixels through an SSE2 loop of four at a time, then a scalar
// loop that carries on from the same index. The scalar loop therefore handles the last zero to
// three pixels, or the whole row without SSE2. Both loops follow one rule, so a pixel's result
// does not depend on its position in the row. Loads and stores are the unaligned kind, so a row
// may start at any pixel, and written pixels have their top byte cleared.
void CopyKeyedRow(std::uint32_t* target, const std::uint32_t* source, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i rgbMask = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= count; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        // Keyed pixels carry alpha 0 or 255, so the sign bit alone says which.
        __m128i keep = _mm_srai_epi32(s, 31);
        // A mask of all ones takes the source colour and a mask of zero keeps the target, with no
        // branch per pixel.
        __m128i out = _mm_or_si128(_mm_and_si128(keep, _mm_and_si128(s, rgbMask)), _mm_andnot_si128(keep, t));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), out);
    }
#endif
    for (; i < count; ++i) {
        target[i] = KeyedOver(target[i], source[i]);
    }
}

void BlendRow(std::uint32_t* target, const std::uint32_t* source, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i rgbMask = _mm_set1_epi32(0x00FFFFFF);
    const __m128i full = _mm_set1_epi16(255);
    // Rounds the division by 255. The largest sum, 255 * 255 + 127 = 65152, still fits an unsigned
    // 16-bit lane.
    const __m128i half = _mm_set1_epi16(127);
    const __m128i one = _mm_set1_epi16(1);
    // Two pixels as eight 16-bit channels: s * a + t * (255 - a) + 127, then divided by 255 exactly
    // as (x + 1 + (x >> 8)) >> 8, which is floor(x / 255) for every x up to 255 * 255 + 127.
    auto blendPair = [&](__m128i s, __m128i t) {
        // Copies each pixel's alpha, the fourth of its four lanes, over all four so that it
        // multiplies every channel.
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        __m128i x = _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(t, _mm_sub_epi16(full, a))), half);
        // With s = 200, a = 128 and t = 100, x is 38427, and (38427 + 1 + 150) >> 8 gives 150.
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        __m128i alpha = _mm_and_si128(s, alphaMask);
        // The mask has four bits per pixel, so 0xFFFF means that all four pixels passed the test.
        int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask));
        int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero));
        if (clear == 0xFFFF) {
            continue;
        }
        __m128i* out = reinterpret_cast<__m128i*>(target + i);
        if (opaque == 0xFFFF) {
            _mm_storeu_si128(out, _mm_and_si128(s, rgbMask));
            continue;
        }
        __m128i t = _mm_loadu_si128(out);
        // Interleaving with zero widens bytes to 16 bits, two pixels per half; the pack below
        // restores their order.
        __m128i low = blendPair(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(t, zero));
        __m128i high = blendPair(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(t, zero));
        _mm_storeu_si128(out, _mm_and_si128(_mm_packus_epi16(low, high), rgbMask));
    }
#endif
    for (; i < count; ++i) {
        target[i] = BlendPixel(target[i], source[i]);
    }
}

void CopyOpaqueRow(std::uint32_t* target, const std::uint32_t* source, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i rgbMask = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= count; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), _mm_and_si128(s, rgbMask));
    }
#endif
    for (; i < count; ++i) {
        target[i] = source[i] & 0x00FFFFFFu;
    }
}
