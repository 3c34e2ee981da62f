// The x86-64 steps of reading in 256-bit registers, in AVX2's instructions, which the AVX2
// and AVX-512 paths share: the classes of 64 bytes, the count of whitespace blocks, and the
// conversions of four listed numbers. Where they read a number's text, a plain number and
// zero-padded ones, they take the 128-bit steps.
// Generic code: each path that uses it includes it in its paths.hpp, inside its namespace
// and target region.

namespace x86_256 {

inline std::uint64_t byte_mask_256(__m256i low, __m256i high)
{
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
           std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
}

// The 16 entries of a table in both 128-bit lanes, where the byte shuffle looks them up: set
// as constants, which the compiler keeps in registers across the loop that classifies.
template <std::size_t... entry>
inline __m256i in_both_lanes(const HalfTable& table, std::index_sequence<entry...>)
{
    return _mm256_setr_epi8(static_cast<char>(table[entry])..., static_cast<char>(table[entry])...);
}

inline __m256i in_both_lanes(const HalfTable& table)
{
    return in_both_lanes(table, std::make_index_sequence<16>());
}

// Each byte's class, from two table look-ups, one by each half of the byte.
inline __m256i byte_classes(__m256i bytes)
{
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i low_half = _mm256_and_si256(bytes, nibble);
    const __m256i high_half = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble);
    return _mm256_and_si256(_mm256_shuffle_epi8(in_both_lanes(classes_by_low_half), low_half),
                            _mm256_shuffle_epi8(in_both_lanes(classes_by_high_half), high_half));
}

inline ByteClasses classify_256(const char* p)
{
    const __m256i low = byte_classes(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
    const __m256i high = byte_classes(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32)));
    const __m256i carry = _mm256_set1_epi8(x86_128::sign_carry);
    const __m256i none = _mm256_setzero_si256();
    return {
        byte_mask_256(_mm256_slli_epi16(low, x86_128::digit_to_top), _mm256_slli_epi16(high, x86_128::digit_to_top)),
        byte_mask_256(_mm256_add_epi8(low, carry), _mm256_add_epi8(high, carry)),
        byte_mask_256(low, high),
        ~byte_mask_256(_mm256_cmpeq_epi8(low, none), _mm256_cmpeq_epi8(high, none)),
    };
}

// How many blocks of 64 bytes from p on hold whitespace alone, before the first that does
// not: a byte is whitespace where it is the entry that its low half looks up. Out of line:
// runs of whitespace that long are rare.
[[gnu::noinline]] inline int whitespace_blocks_256(const char* p)
{
    const __m256i table = in_both_lanes(whitespace_by_low_half);
    for (int blocks = 0;; ++blocks, p += 64) {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        const __m256i spaces = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, low), low),
                                                _mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, high), high));
        if (_mm256_movemask_epi8(spaces) != -1)
            return blocks;
    }
}

// The text's bytes as digits 0 to 9 where `keep` has all ones, and 0 elsewhere.
inline __m256i digits_kept(__m256i text, __m256i keep)
{
    return _mm256_and_si256(_mm256_sub_epi8(text, _mm256_set1_epi8('0')), keep);
}

// The 32 bytes that end at the last digit of the number n in the listing, as 0 to 9 where they
// are its digits and 0 elsewhere: its last 16 digits in the upper lane, the 16 before them in
// the lower one. For a number of one digit, that reaches 31 bytes before it.
inline __m256i last_32_digits(const char* p, const ListedNumbers& listed, int n)
{
    static_assert(parse_room_before >= 31, "a number's last 32 bytes may start before the text");
    const int last = listed.lasts[n];
    const int length = std::min(listed_length(listed.firsts[n], listed.lasts[n]), 32);
    const __m256i text = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + last - 31));
    const __m256i keep = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(last_32_bytes_masks + length));
    return digits_kept(text, keep);
}

// The values of two numbers' last 16 digits, one number to a 128-bit lane as 0 to 9 with its
// last digit in the lane's top byte, in 64-bit lanes 0 and 2: combined pairwise as in
// digits_value.
inline __m256i two_values_256(__m256i digits)
{
    const __m256i fours = x86_64_detail::fours_value<x86_64_detail::DigitSteps256>(digits);
    const __m256i eights = _mm256_madd_epi16(
        _mm256_packus_epi32(fours, fours),
        _mm256_setr_epi32(ten_thousands_and_ones, ten_thousands_and_ones, 0, 0, ten_thousands_and_ones, ten_thousands_and_ones, 0, 0));
    return _mm256_add_epi64(_mm256_mul_epu32(eights, _mm256_set1_epi64x(100000000)), _mm256_srli_epi64(eights, 32));
}

// All ones in the 64-bit lanes of the four numbers from k on in the listing that are negative:
// each first digit's 16-bit entry, its bit 15 set after a minus, widened with its sign.
inline __m256i negative_lanes_256(const ListedNumbers& listed, int k)
{
    std::uint64_t firsts = 0;
    std::memcpy(&firsts, listed.firsts + k, sizeof firsts);
    return _mm256_cmpgt_epi64(_mm256_setzero_si256(),
                              _mm256_cvtepi16_epi64(_mm_cvtsi64_si128(static_cast<long long>(firsts))));
}

// Stores four values, given as magnitudes in 64-bit lanes and all ones in the negative lanes.
inline void store_four_256(std::int32_t* out, __m256i magnitudes, __m256i negative)
{
    const __m256i values = _mm256_sub_epi64(_mm256_xor_si256(magnitudes, negative), negative);
    const __m256i low_halves = _mm256_permutevar8x32_epi32(values, _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(low_halves));
}

// Stores the four numbers from k on in the listing into out, given their magnitudes, the
// first two's in 64-bit lanes 0 and 2 of one register and the last two's in another: false
// when one is out of range.
inline bool store_listed_four_in_range(const ListedNumbers& listed, int k, __m256i first_two, __m256i last_two,
                                       std::int32_t* out)
{
    // Lanes 0, 2, 1, 3 of the four, then in order.
    const __m256i magnitudes = _mm256_permute4x64_epi64(_mm256_unpacklo_epi64(first_two, last_two), 0xD8);
    const __m256i negative = negative_lanes_256(listed, k);
    // Sixteen digits make less than 2^63, so the signed comparison holds.
    const __m256i limits = _mm256_sub_epi64(_mm256_set1_epi64x(INT32_MAX), negative);
    if (_mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpgt_epi64(magnitudes, limits))) != 0)
        return false;
    store_four_256(out, magnitudes, negative);
    return true;
}

// Converts the four numbers from k on in the listing into out, when one has more than 16
// digits, as where zeros pad them: false when one is out of range, or has a digit other than
// zero before its last sixteen. Each number's last 32 bytes are loaded whole, their upper
// lanes give the values and their lower lanes must hold no digit but zeros; only numbers of
// more than 32 digits need more.
inline bool convert_four_long(const char* p, const ListedNumbers& listed, int k, std::int32_t* out)
{
    const __m256i digits[4] = {last_32_digits(p, listed, k), last_32_digits(p, listed, k + 1),
                               last_32_digits(p, listed, k + 2), last_32_digits(p, listed, k + 3)};
    const __m128i leading = _mm256_castsi256_si128(
        _mm256_or_si256(_mm256_or_si256(digits[0], digits[1]), _mm256_or_si256(digits[2], digits[3])));
    if (_mm_testz_si128(leading, leading) == 0 || !x86_128::Reading::only_leading_zeros_of_four(p, listed, k, 32))
        return false;
    const __m256i first_two = two_values_256(_mm256_permute2x128_si256(digits[0], digits[1], 0x31));
    const __m256i last_two = two_values_256(_mm256_permute2x128_si256(digits[2], digits[3], 0x31));
    return store_listed_four_in_range(listed, k, first_two, last_two, out);
}

// Two numbers of up to 16 digits, whose last digits' entries in a listing are at lasts, one to a
// 128-bit lane: the 16 bytes that end at each one's last digit, as 0 to 9, with the bytes
// before the number cleared. Their digit counts less one are the two low 16-bit lanes of
// lengths_less_one.
inline __m256i two_digit_lanes(const char* p, const std::uint16_t* lasts, std::uint64_t lengths_less_one)
{
    const auto load = [](const void* at) { return _mm_loadu_si128(static_cast<const __m128i*>(at)); };
    const auto keep_of = [&](int lane) { return load(last_bytes_masks + 1 + length_less_one(lengths_less_one, lane)); };
    const __m256i text = _mm256_inserti128_si256(_mm256_castsi128_si256(load(p + lasts[0] - 15)), load(p + lasts[1] - 15), 1);
    const __m256i keep = _mm256_inserti128_si256(_mm256_castsi128_si256(keep_of(0)), keep_of(1), 1);
    return digits_kept(text, keep);
}

// Converts the four numbers from k on in the listing into out, none of more than 16 digits, two
// to a register, their digit counts less one in lengths_less_one as four_lengths_less_one
// gives them: false when one is out of range.
inline bool convert_four(const char* p, const ListedNumbers& listed, int k, std::uint64_t lengths_less_one,
                         std::int32_t* out)
{
    const __m256i first_two = two_values_256(two_digit_lanes(p, listed.lasts + k, lengths_less_one));
    const __m256i last_two = two_values_256(two_digit_lanes(p, listed.lasts + k + 2, lengths_less_one >> 32));
    return store_listed_four_in_range(listed, k, first_two, last_two, out);
}

// Converts the four numbers from k on in the listing into out, when none has more than eight
// digits, whose counts less one lengths_less_one gives in 16-bit lanes: one number to a 64-bit
// lane, the eight bytes that end at its last digit, so that a register holds all four. Eight
// digits are always in range.
inline void convert_four_short(const char* p, const ListedNumbers& listed, int k,
                               std::uint64_t lengths_less_one, std::int32_t* out)
{
    const auto* const lasts = listed.lasts + k;
    const __m128i first_two = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + lasts[0] - 7)),
                                                 _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + lasts[1] - 7)));
    const __m128i last_two = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + lasts[2] - 7)),
                                                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + lasts[3] - 7)));
    const __m256i text = _mm256_inserti128_si256(_mm256_castsi128_si256(first_two), last_two, 1);
    // Each lane keeps its top `length` bytes: all ones shifted up past the others.
    const __m256i lengths = _mm256_cvtepu16_epi64(_mm_cvtsi64_si128(static_cast<long long>(lengths_less_one)));
    const __m256i keep = _mm256_sllv_epi64(_mm256_set1_epi64x(-1),
                                           _mm256_slli_epi64(_mm256_sub_epi64(_mm256_set1_epi64x(7), lengths), 3));
    const __m256i fours = x86_64_detail::fours_value<x86_64_detail::DigitSteps256>(digits_kept(text, keep));
    const __m256i magnitudes =
        _mm256_add_epi64(_mm256_mul_epu32(fours, _mm256_set1_epi64x(10000)), _mm256_srli_epi64(fours, 32));
    store_four_256(out, magnitudes, negative_lanes_256(listed, k));
}

}  // namespace x86_256
