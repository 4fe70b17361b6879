// The row loops of image drawing, four pixels at a time with SSE2 where the machine has it.
#include "platform/core/PixelRows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void CopyKeyedRow(std::uint32_t* target, const std::uint32_t* source, int count)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i rgbMask = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= count; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        // Keyed pixels carry alpha 0 or 255, so the sign bit alone says which.
        __m128i keep = _mm_srai_epi32(s, 31);
        __m128i out = _mm_or_si128(_mm_and_si128(keep, _mm_and_si128(s, rgbMask)), _mm_andnot_si128(keep, t));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), out);
    }
#endif
    for (; i < count; ++i) {
        target[i] = KeyedOver(target[i], source[i]);
    }
}

void BlendRow(std::uint32_t* target, const std::uint32_t* source, int count)
{
    for (int i = 0; i < count; ++i) {
        target[i] = BlendPixel(target[i], source[i]);
    }
}

void CopyOpaqueRow(std::uint32_t* target, const std::uint32_t* source, int count)
{
    for (int i = 0; i < count; ++i) {
        target[i] = source[i] & 0x00FFFFFFu;
    }
}
