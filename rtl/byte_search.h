#pragma once
// Looking for either of two bytes many bytes at a time: splitting a large
// table into lines and lines into cells does little else. And looking for a
// 16-bit word, which reading a cell of a row does (the end of the row's cell
// positions). The only code of the tree that is particular to an instruction
// set lies here (rtl/compiler.h names it): sixteen bytes at a time with SSE2,
// which every x86-64 processor has, and eight at a time in portable C++
// elsewhere.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace rtl {

namespace byte_search_detail {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;

// 0x80 in every byte of word that equals c, 0 elsewhere (exact: no carries
// between bytes).
inline uint64_t BytesEqual(uint64_t word, char c) {
    const uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// 0x8000 in the lowest lane of word whose 16 bits equal value, and maybe in
// lanes above it (a borrow runs upwards only): the lowest mark is exact.
inline uint64_t LowestWordEqual(uint64_t word, uint16_t value) {
    constexpr uint64_t kLaneOnes = 0x0001000100010001ull;
    const uint64_t x = word ^ (kLaneOnes * value);
    return (x - kLaneOnes) & ~x & (kLaneOnes << 15);
}

// FindWord16 four words at a time, without SSE2.
inline size_t FindWord16Portable(const uint16_t* words, size_t count, uint16_t value) {
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        uint64_t word;
        std::memcpy(&word, words + i, sizeof word);
        if constexpr (std::endian::native == std::endian::little) {
            const uint64_t hits = LowestWordEqual(word, value);
            if (hits) return i + static_cast<size_t>(std::countr_zero(hits)) / 16;
        } else if (LowestWordEqual(word, value)) {
            break;  // the lane order differs: the words below say which
        }
    }
    while (i < count && words[i] != value) ++i;
    return i;
}

#ifdef __SSE2__
// One bit for each of the sixteen bytes at text that is a or b: bit i for text[i].
inline unsigned EitherByteIn16(const char* text, char a, char b) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    return static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(a)), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(b)))));
}
#endif

}  // namespace byte_search_detail

// The place of the first byte from from on (below size) that is a or b; size
// when there is none.
inline size_t FindEitherByte(const char* text, size_t from, size_t size, char a, char b) {
    using namespace byte_search_detail;
    size_t p = from;
#ifdef __SSE2__
    for (; p + 16 <= size; p += 16) {
        const unsigned hits = EitherByteIn16(text + p, a, b);
        if (hits) return p + static_cast<size_t>(std::countr_zero(hits));
    }
#endif
    for (; p + 8 <= size; p += 8) {
        uint64_t word;
        std::memcpy(&word, text + p, sizeof word);
        const uint64_t hits = BytesEqual(word, a) | BytesEqual(word, b);
        if (hits) return p + static_cast<size_t>(std::countr_zero(hits)) / 8;
    }
    while (p < size && text[p] != a && text[p] != b) ++p;
    return p;
}

// How many of the size bytes at text are c: a line with fewer separator bytes
// than a row may have cells needs no look at its quotes to be let in.
inline size_t CountByte(const char* text, size_t size, char c) {
    using namespace byte_search_detail;
    size_t count = 0;
    size_t p = 0;
#ifdef __SSE2__
    // Each lane counts its hits (a hit is -1, subtracted), at most 255 of
    // them before the lanes are summed; no popcount instruction is assumed.
    const __m128i wanted = _mm_set1_epi8(c);
    while (p + 16 <= size) {
        __m128i lanes = _mm_setzero_si128();
        for (int round = 0; round < 255 && p + 16 <= size; ++round, p += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + p));
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(bytes, wanted));
        }
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        count += static_cast<size_t>(_mm_cvtsi128_si32(sums)) + static_cast<size_t>(_mm_extract_epi16(sums, 4));
    }
#endif
    for (; p + 8 <= size; p += 8) {
        uint64_t word;
        std::memcpy(&word, text + p, sizeof word);
        // One high bit per hit: shifted down and summed by a multiply.
        count += static_cast<size_t>((((BytesEqual(word, c) >> 7) * kOnes) >> 56) & 0xFF);
    }
    for (; p < size; ++p) count += text[p] == c ? 1 : 0;
    return count;
}

// The place of the first of the count words at words that equals value;
// count when there is none.
inline size_t FindWord16(const uint16_t* words, size_t count, uint16_t value) {
#ifdef __SSE2__
    size_t i = 0;
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(value));
    for (; i + 8 <= count; i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + i));
        const auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(block, wanted)));
        if (hits) return i + static_cast<size_t>(std::countr_zero(hits)) / 2;
    }
    while (i < count && words[i] != value) ++i;
    return i;
#else
    return byte_search_detail::FindWord16Portable(words, count, value);
#endif
}

// Where a and where b lie among the 16 bytes at text (all of them there):
// bit i of each mask for text[i]. Splitting a line into cells takes its
// separators a block at a time this way, as long as the block holds no quote.
struct TwoByteMarks {
    unsigned a;
    unsigned b;
};
inline TwoByteMarks MarkTwoBytes16(const char* text, char a, char b) {
#ifdef __SSE2__
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    return TwoByteMarks{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(a)))),
                        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(b))))};
#else
    TwoByteMarks marks{0, 0};
    for (int i = 0; i < 16; ++i) {
        if (text[i] == a) marks.a |= 1u << i;
        if (text[i] == b) marks.b |= 1u << i;
    }
    return marks;
#endif
}

// Where a and where b lie among the 64 bytes at text (all of them there):
// bit i of each mask for text[i].
struct TwoByteMasks64 {
    uint64_t a;
    uint64_t b;
};
inline TwoByteMasks64 MarkTwoBytes64(const char* text, char a, char b) {
    TwoByteMasks64 masks{0, 0};
    for (int part = 0; part < 4; ++part) {
        const TwoByteMarks marks = MarkTwoBytes16(text + 16 * part, a, b);
        masks.a |= static_cast<uint64_t>(marks.a) << (16 * part);
        masks.b |= static_cast<uint64_t>(marks.b) << (16 * part);
    }
    return masks;
}

// MarkTwoBytes64 of the first size bytes at text, the bits past them clear
// when there are fewer than 64. readable: how many bytes from text may be
// read (at least size); with 64 of them the block is read where it lies,
// else the bytes are copied into one first, the last block of a text.
inline TwoByteMasks64 MarkTwoBytesUpTo64(const char* text, size_t size, size_t readable, char a, char b) {
    if (size >= 64) return MarkTwoBytes64(text, a, b);
    TwoByteMasks64 masks;
    if (readable >= 64) {
        masks = MarkTwoBytes64(text, a, b);
    } else {
        char block[64] = {};
        std::memcpy(block, text, size);
        masks = MarkTwoBytes64(block, a, b);
    }
    const uint64_t there = (uint64_t{1} << size) - 1;
    masks.a &= there;
    masks.b &= there;
    return masks;
}

// Bit i of the result: the parity of the bits 0 to i of bits (how many of
// them are set, odd or even). Of the quotes of a block, with the state at its
// start, it tells which of its bytes lie inside quotes.
constexpr uint64_t PrefixParity(uint64_t bits) {
    bits ^= bits << 1;
    bits ^= bits << 2;
    bits ^= bits << 4;
    bits ^= bits << 8;
    bits ^= bits << 16;
    bits ^= bits << 32;
    return bits;
}

// One bit for each of the 64 bytes at text (all of them there) that is a or
// b: bit i for text[i].
inline uint64_t EitherByteIn64(const char* text, char a, char b) {
    uint64_t bits = 0;
#ifdef __SSE2__
    for (int part = 0; part < 4; ++part) {
        bits |= static_cast<uint64_t>(byte_search_detail::EitherByteIn16(text + 16 * part, a, b)) << (16 * part);
    }
#else
    for (int i = 0; i < 64; ++i) {
        if (text[i] == a || text[i] == b) bits |= uint64_t{1} << i;
    }
#endif
    return bits;
}

}  // namespace rtl
