// The x86-64 steps of the 128-bit reader, in SSE4's instructions, which the SSE4, AVX2 and
// AVX-512 paths share: SSSE3's byte shuffle looks up the classes, movemask gathers their bits,
// and the multiply-adds combine digits pairwise. The SSE4 path reads with them whole; the
// AVX2 and AVX-512 paths read their zero-padded numbers with them (OneNumberSteps) and take
// Reading::plain_value and only_leading_zeros_of_four.
// Generic code: each path that uses it includes it in its paths.hpp, inside its namespace
// and target region.

namespace x86_128 {

inline __m128i load16(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }

inline __m128i load8(const void* p) { return _mm_loadl_epi64(static_cast<const __m128i*>(p)); }

// A bit for each byte of four registers whose top bit is set, the first register's in the
// lowest bits. Each movemask gives sixteen bits, the rest zero, as the instruction writes
// them: narrowing it to 16 bits would cost an instruction of its own.
inline std::uint64_t byte_mask(const __m128i (&parts)[4])
{
    std::uint64_t bits = 0;
    for (int k = 0; k < 4; ++k)
        bits |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(parts[k]))} << (16 * k);
    return bits;
}

// Each byte's class, from two table look-ups, one by each half of the byte.
inline __m128i byte_classes(__m128i bytes)
{
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i low_half = _mm_and_si128(bytes, nibble);
    const __m128i high_half = _mm_and_si128(_mm_srli_epi16(bytes, 4), nibble);
    return _mm_and_si128(_mm_shuffle_epi8(load16(classes_by_low_half.data()), low_half),
                         _mm_shuffle_epi8(load16(classes_by_high_half.data()), high_half));
}

// Each class bit is moved to the top of its byte, where movemask finds it: the digit's by a
// shift of digit_to_top, either sign's by adding sign_carry, and the minus is there already.
inline constexpr int digit_to_top = 7;
inline constexpr char sign_carry = 0x40;
static_assert(digit_class << digit_to_top == 0x80 && minus_class == 0x80);
static_assert(((plus_class + sign_carry) & 0x80) != 0 && ((blank_class + sign_carry) & 0x80) == 0 &&
              ((control_space_class + sign_carry) & 0x80) == 0 && ((digit_class + sign_carry) & 0x80) == 0 &&
              ((minus_class + sign_carry) & 0x80) != 0);

// The values of pairs of fours of digits, as fours_of gives them in the 32-bit lanes of
// two registers, hence each below 10^4: each pair's first times 10^4 plus its second, the
// first register's pairs first.
inline __m128i eights_value(__m128i fours, __m128i more_fours)
{
    return _mm_madd_epi16(_mm_packus_epi32(fours, more_fours), _mm_set1_epi32(ten_thousands_and_ones));
}

// The high eight digits of each 64-bit lane's pair of eights times 10^8, plus the low eight.
inline __m128i sixteens_value(__m128i eights)
{
    return _mm_add_epi64(_mm_mul_epu32(eights, _mm_set1_epi64x(100000000)), _mm_srli_epi64(eights, 32));
}

inline __m128i fours_of(Lanes8 digits) { return x86_64_detail::fours_value<x86_64_detail::DigitSteps128>(reinterpret_cast<__m128i>(digits)); }

// SSE4's steps for Reading128.
struct LaneSteps {
    // The classes of the 64 bytes from p on, as the AVX2 reader finds them, 16 bytes at a time.
    static ByteClasses classify(const char* p)
    {
        __m128i classes[4];
        for (int k = 0; k < 4; ++k)
            classes[k] = byte_classes(load16(p + 16 * k));
        __m128i digits[4];
        __m128i signs[4];
        __m128i none[4];
        for (int k = 0; k < 4; ++k) {
            digits[k] = _mm_slli_epi16(classes[k], digit_to_top);
            signs[k] = _mm_add_epi8(classes[k], _mm_set1_epi8(sign_carry));
            none[k] = _mm_cmpeq_epi8(classes[k], _mm_setzero_si128());
        }
        return {byte_mask(digits), byte_mask(signs), byte_mask(classes), ~byte_mask(none)};
    }

    static Lanes8 load_two_eights(const void* a, const void* b)
    {
        return reinterpret_cast<Lanes8>(_mm_unpacklo_epi64(load8(a), load8(b)));
    }

    static Lanes64 two_values(Lanes8 a, Lanes8 b)
    {
        return reinterpret_cast<Lanes64>(sixteens_value(eights_value(fours_of(a), fours_of(b))));
    }

    static std::uint64_t sixteen_value(Lanes8 digits)
    {
        const __m128i fours = fours_of(digits);
        const __m128i eights =
            _mm_madd_epi16(_mm_packus_epi32(fours, fours), _mm_setr_epi32(ten_thousands_and_ones, ten_thousands_and_ones, 0, 0));
        return static_cast<std::uint64_t>(_mm_cvtsi128_si64(sixteens_value(eights)));
    }

    static Lanes32 four_short_values(Lanes8 ab, Lanes8 cd)
    {
        return reinterpret_cast<Lanes32>(eights_value(fours_of(ab), fours_of(cd)));
    }

    // Each first digit's 16-bit entry, its bit 15 set after a minus, widened with its sign.
    static SignedLanes32 negative_lanes(const std::uint16_t* firsts)
    {
        return reinterpret_cast<SignedLanes32>(_mm_srai_epi32(_mm_cvtepi16_epi32(load8(firsts)), 31));
    }

    static void store_four(std::int32_t* out, Lanes32 magnitudes, SignedLanes32 negative)
    {
        const auto n = reinterpret_cast<__m128i>(negative);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_sub_epi32(_mm_xor_si128(reinterpret_cast<__m128i>(magnitudes), n), n));
    }

    static bool store_four_in_range(std::int32_t* out, Lanes64 first_two, Lanes64 last_two, SignedLanes32 negative)
    {
        const auto first = reinterpret_cast<__m128i>(first_two);
        const auto last = reinterpret_cast<__m128i>(last_two);
        const auto n = reinterpret_cast<__m128i>(negative);
        // The limits in 64-bit lanes: the largest magnitude is one more for a negative number.
        // Sixteen digits make less than 2^63, so the signed comparison holds.
        const __m128i limit = _mm_set1_epi64x(INT32_MAX);
        const __m128i first_limits = _mm_sub_epi64(limit, _mm_cvtepi32_epi64(n));
        const __m128i last_limits = _mm_sub_epi64(limit, _mm_cvtepi32_epi64(_mm_srli_si128(n, 8)));
        const __m128i beyond = _mm_or_si128(_mm_cmpgt_epi64(first, first_limits), _mm_cmpgt_epi64(last, last_limits));
        if (_mm_testz_si128(beyond, beyond) == 0)
            return false;
        // The low halves of the four 64-bit values, in order.
        const __m128i magnitudes =
            _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(first), _mm_castsi128_ps(last), _MM_SHUFFLE(2, 0, 2, 0)));
        store_four(out, reinterpret_cast<Lanes32>(magnitudes), negative);
        return true;
    }

    static LanesPair load_pair(const char* p) { return {load_lanes(p), load_lanes(p + 16)}; }

    static Lanes8 whitespace_table() { return load_lanes(whitespace_by_low_half.data()); }

    // The byte shuffle looks up by the low half alone, and gives 0 for a byte with its top bit
    // set, which no such byte equals: no mask of the low half is needed.
    static Lanes8 whitespace(Lanes8 table, Lanes8 bytes)
    {
        const auto b = reinterpret_cast<__m128i>(bytes);
        return reinterpret_cast<Lanes8>(_mm_cmpeq_epi8(_mm_shuffle_epi8(reinterpret_cast<__m128i>(table), b), b));
    }

    static bool all_zero(Lanes8 bytes)
    {
        const auto b = reinterpret_cast<__m128i>(bytes);
        return _mm_testz_si128(b, b) != 0;
    }

    static int leading_ones(Lanes8 compared)
    {
        return countr_one(static_cast<std::uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(compared))));
    }
};

using Reading = Reading128<LaneSteps>;

}  // namespace x86_128
