#pragma once
// Looking for either of two bytes sixteen bytes at a time, where the
// processor offers it (SSE2, which every x86-64 processor has): splitting a
// large table into lines and lines into cells does little else.
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace rtl {

#ifdef __SSE2__
// One bit for each of the sixteen bytes at text (all of them there) that is
// a or b: bit i for text[i].
inline unsigned EitherByteIn16(const char* text, char a, char b) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    return static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(a)), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(b)))));
}
#endif

}  // namespace rtl
