// The plain parser with AVX-512: the text is classified as on the AVX2 path, the places
// of a window's numbers are listed first, a block at a time by byte compression, and the
// numbers are then converted eight at a time, gathered by byte permutations into 64-bit lanes,
// where they have up to sixteen digits, or up to 32 with zeros before the last sixteen, and lie
// close together, else four at a time, one to a 128-bit lane. Numbers of more than 32 digits
// are read one at a time, as on the AVX2 path.

// Lanes 0, 2, 4 and 6 of eight 64-bit lanes, where four numbers of one to a 128-bit lane have
// their values; the first 32-bit lane of each 128-bit lane, where those values' low halves lie.
inline constexpr __mmask8 even_lanes = 0x55;
inline constexpr __mmask16 first_of_each_four = 0x1111;

// Writes the offsets of the set bits, from base, flagged where `flagged` has the bit too, and
// returns their count: a byte compression picks the offsets of the set bits out of 0 to 63,
// all at once. A 64-byte block holds at most 32 first or last digits, as each takes a byte
// that is not one next to it; 32 entries are written whatever the count.
inline int list_bits_compressed(std::uint64_t bits, std::uint64_t flagged, int base, std::uint16_t* to)
{
    const __m512i offsets = _mm512_set_epi8(
        63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 36,
        35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7,
        6, 5, 4, 3, 2, 1, 0);
    const __m256i picked = _mm512_castsi512_si256(_mm512_maskz_compress_epi8(bits, offsets));
    const __m256i flags = _mm512_castsi512_si256(_mm512_maskz_compress_epi8(bits, _mm512_movm_epi8(flagged)));
    const __m512i entries = _mm512_or_si512(
        _mm512_add_epi16(_mm512_cvtepu8_epi16(picked), _mm512_set1_epi16(static_cast<short>(base))),
        _mm512_and_si512(_mm512_cvtepi8_epi16(flags), _mm512_set1_epi16(static_cast<short>(ListedNumbers::after_minus))));
    _mm512_storeu_si512(to, entries);
    return std::popcount(bits);
}

// The digits of four numbers of up to sixteen digits, the ones from `k` on in the listing, one
// number to a 128-bit lane: the 16 bytes that end at each number's last digit, as 0 to 9,
// with the bytes before the number cleared.
inline __m512i four_digit_lanes(const char* p, const ListedNumbers& listed, int k)
{
    __m512i text = _mm512_setzero_si512();
    __m512i keep = _mm512_setzero_si512();
    for (int lane = 0; lane < 4; ++lane) {
        const __m128i number = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + listed.lasts[k + lane] - 15));
        const __m128i mask = _mm_loadu_si128(
            reinterpret_cast<const __m128i*>(last_bytes_masks + listed_length(listed, k + lane)));
        switch (lane) {
        case 0:
            text = _mm512_castsi128_si512(number);
            keep = _mm512_castsi128_si512(mask);
            break;
        case 1:
            text = _mm512_inserti32x4(text, number, 1);
            keep = _mm512_inserti32x4(keep, mask, 1);
            break;
        case 2:
            text = _mm512_inserti32x4(text, number, 2);
            keep = _mm512_inserti32x4(keep, mask, 2);
            break;
        default:
            text = _mm512_inserti32x4(text, number, 3);
            keep = _mm512_inserti32x4(keep, mask, 3);
            break;
        }
    }
    return _mm512_and_si512(_mm512_sub_epi8(text, _mm512_set1_epi8('0')), keep);
}

// The values of four numbers of up to sixteen digits, the ones from `k` on in the listing, in
// 64-bit lanes 0, 2, 4 and 6, combined pairwise as on the AVX2 path.
inline __m512i four_values(const char* p, const ListedNumbers& listed, int k)
{
    const __m512i fours = x86_64_detail::fours_value<DigitSteps512>(four_digit_lanes(p, listed, k));
    const __m512i eights = _mm512_madd_epi16(_mm512_packus_epi32(fours, fours),
                                             _mm512_set4_epi32(0, 0, ten_thousands_and_ones, ten_thousands_and_ones));
    return _mm512_add_epi64(_mm512_mul_epu32(eights, _mm512_set1_epi64(100000000)), _mm512_srli_epi64(eights, 32));
}

// The values of eight numbers of up to eight digits, one to a 64-bit lane, as bytes 0 to 9
// with the last digit in each lane's highest byte: pairs, then fours, then eights.
inline __m512i eight_digit_values(__m512i digits)
{
    const __m512i fours = x86_64_detail::fours_value<DigitSteps512>(digits);
    return _mm512_add_epi64(_mm512_mul_epu32(fours, _mm512_set1_epi64(10000)), _mm512_srli_epi64(fours, 32));
}

// The bytes of 128 of text at the places `at`, as digits 0 to 9, and those before the places
// `digits_from` cleared.
inline __m512i gathered_digits(__m512i text_low, __m512i text_high, __m512i at, __m512i digits_from)
{
    const __m512i text = _mm512_permutex2var_epi8(text_low, at, text_high);
    return _mm512_maskz_sub_epi8(_mm512_cmpge_epu8_mask(at, digits_from), text, _mm512_set1_epi8('0'));
}

// Eight 16-bit entries, each repeated in the eight bytes of a 64-bit lane: its low byte.
inline __m512i to_lanes(__m128i entries)
{
    const __m512i low_bytes = _mm512_set_epi64(0x0E0E0E0E0E0E0E0E, 0x0C0C0C0C0C0C0C0C, 0x0A0A0A0A0A0A0A0A,
                                               0x0808080808080808, 0x0606060606060606, 0x0404040404040404,
                                               0x0202020202020202, 0x0000000000000000);
    return _mm512_permutexvar_epi8(low_bytes, _mm512_castsi128_si512(entries));
}

// Whether the magnitudes in the 64-bit lanes `lanes` fit 32 bits with their signs, `negative`
// set for the negative lanes.
inline bool all_in_range(__m512i magnitudes, __mmask8 negative, __mmask8 lanes = 0xFF)
{
    const __m512i limits = _mm512_mask_add_epi64(_mm512_set1_epi64(INT32_MAX), negative, _mm512_set1_epi64(INT32_MAX),
                                                 _mm512_set1_epi64(1));
    return (_mm512_cmpgt_epu64_mask(magnitudes, limits) & lanes) == 0;
}

// Stores the eight values of those magnitudes and signs.
inline void store_eight(std::int32_t* out, __m512i magnitudes, __mmask8 negative)
{
    const __m512i values = _mm512_mask_sub_epi64(magnitudes, negative, _mm512_setzero_si512(), magnitudes);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm512_cvtepi64_epi32(values));
}

// Converts the four numbers from k on in the listing into out, none of more than sixteen
// digits: false when one is out of range.
inline bool convert_four(const char* p, const ListedNumbers& listed, int k, std::int32_t* out)
{
    std::uint64_t firsts = 0;
    std::memcpy(&firsts, listed.firsts + k, sizeof firsts);
    const auto negative =
        static_cast<__mmask8>(_pdep_u64(_pext_u64(firsts, four_lanes * ListedNumbers::after_minus), even_lanes));
    const __m512i magnitudes = four_values(p, listed, k);
    if (!all_in_range(magnitudes, negative, even_lanes))
        return false;
    const __m512i values = _mm512_mask_sub_epi64(magnitudes, negative, _mm512_setzero_si512(), magnitudes);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm512_castsi512_si128(_mm512_maskz_compress_epi32(first_of_each_four, values)));
    return true;
}

// Four numbers of which one has more than sixteen digits, as the AVX2 path converts them. Out
// of line, as numbers that long are rare: inlined, such code slows the common case
// (bench/README.md has the figures).
[[gnu::noinline]] inline bool convert_four_long(const char* p, const ListedNumbers& listed, int k, std::int32_t* out)
{
    return x86_256::convert_four_long(p, listed, k, out);
}

// Converts the eight numbers from k on in the listing into out, if each has at most 8 * halves
// digits, all lie within 128 bytes and all are in range; false, having written nothing, if
// not. A byte permutation gathers each number's last eight bytes into a 64-bit lane from two
// loads of the text, and a second one the eight before those where numbers may be longer: the
// listing gives, for each byte of a lane, where in those loads it lies, and which bytes are
// digits. Numbers of up to 32 digits, as where zeros pad them to a column's width, are
// converted by convert_eight_padded.
template <int halves>
inline bool convert_eight(const char* p, const ListedNumbers& listed, int k, std::int32_t* out)
{
    constexpr int span = 8 * halves;
    // Where each number's last byte and first digit lie, from the first number's last `span`
    // bytes, in the low bytes of 16-bit lanes.
    const int start = listed.lasts[k] - (span - 1);
    const __m128i lasts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(listed.lasts + k));
    const __m128i firsts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(listed.firsts + k));
    const __m128i from_start = _mm_set1_epi16(static_cast<short>(start));
    const __m128i ends = _mm_sub_epi16(lasts, from_start);
    const __m128i begins = _mm_sub_epi16(_mm_and_si128(firsts, _mm_set1_epi16(ListedNumbers::offset)), from_start);
    // A digit count above `span`, or a last byte of the eighth number past the loads.
    const __m128i lengths_less_one = _mm_sub_epi16(ends, begins);
    if (_mm_cmpgt_epu16_mask(lengths_less_one, _mm_set1_epi16(span - 1)) != 0 || listed.lasts[k + 7] - start > 127)
        return false;

    // Byte j of each lane takes the byte at its number's last less 7 - j, and in the half
    // before, less 15 - j.
    const __m512i at = _mm512_sub_epi8(to_lanes(ends), _mm512_set1_epi64(0x0001020304050607));
    const __m512i digits_from = to_lanes(begins);
    const __m512i text_low = _mm512_loadu_si512(p + start);
    const __m512i text_high = _mm512_loadu_si512(p + start + 64);
    __m512i magnitudes = eight_digit_values(gathered_digits(text_low, text_high, at, digits_from));
    const __mmask8 negative = _mm_movepi16_mask(firsts);
    if constexpr (halves == 2) {
        const __m512i high = eight_digit_values(
            gathered_digits(text_low, text_high, _mm512_sub_epi8(at, _mm512_set1_epi8(8)), digits_from));
        magnitudes = _mm512_add_epi64(_mm512_mul_epu32(high, _mm512_set1_epi64(100000000)), magnitudes);
        if (!all_in_range(magnitudes, negative))
            return false;
    }
    // Eight digits are always in range.
    store_eight(out, magnitudes, negative);
    return true;
}

// The bytes at the places `at` of two stretches of 128 bytes of text, the first for the low
// four 64-bit lanes and the second for the high four, as digits 0 to 9, and those before the
// places `digits_from` cleared.
inline __m512i gathered_digits_of_two(const __m512i (&first)[2], const __m512i (&second)[2], __m512i at,
                                      __m512i digits_from)
{
    const __m512i text = _mm512_mask_blend_epi8(0xFFFFFFFF00000000, _mm512_permutex2var_epi8(first[0], at, first[1]),
                                                _mm512_permutex2var_epi8(second[0], at, second[1]));
    return _mm512_maskz_sub_epi8(_mm512_cmpge_epu8_mask(at, digits_from), text, _mm512_set1_epi8('0'));
}

// Converts the eight numbers from k on in the listing into out, as convert_eight does, where
// each has at most 32 digits, all but the last sixteen of them zeros, and the first four and
// the last four each lie within 128 bytes: those are gathered from two loads of the text
// each, the last sixteen digits of each number into two 64-bit lanes' worth of bytes and the
// sixteen before them, which must be zeros where they are digits, into two more.
inline bool convert_eight_padded(const char* p, const ListedNumbers& listed, int k, std::int32_t* out)
{
    // Each stretch starts 31 bytes before the last digit of its first number, as far back
    // as the text may be read.
    static_assert(parse_room_before >= 31, "a stretch may start 31 bytes before the text");
    const int first_start = listed.lasts[k] - 31;
    const int second_start = listed.lasts[k + 4] - 31;
    if (listed.lasts[k + 3] - first_start > 127 || listed.lasts[k + 7] - second_start > 127)
        return false;
    const __m128i lasts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(listed.lasts + k));
    const __m128i firsts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(listed.firsts + k));
    const __m128i starts = _mm_setr_epi16(static_cast<short>(first_start), static_cast<short>(first_start),
                                          static_cast<short>(first_start), static_cast<short>(first_start),
                                          static_cast<short>(second_start), static_cast<short>(second_start),
                                          static_cast<short>(second_start), static_cast<short>(second_start));
    const __m128i ends = _mm_sub_epi16(lasts, starts);
    const __m128i begins = _mm_sub_epi16(_mm_and_si128(firsts, _mm_set1_epi16(ListedNumbers::offset)), starts);
    if (_mm_cmpgt_epu16_mask(_mm_sub_epi16(ends, begins), _mm_set1_epi16(31)) != 0)
        return false;

    // As in convert_eight: byte j of each lane takes the byte at its number's last less 7 - j.
    const __m512i at = _mm512_sub_epi8(to_lanes(ends), _mm512_set1_epi64(0x0001020304050607));
    const __m512i digits_from = to_lanes(begins);
    const __m512i first[2] = {_mm512_loadu_si512(p + first_start), _mm512_loadu_si512(p + first_start + 64)};
    const __m512i second[2] = {_mm512_loadu_si512(p + second_start), _mm512_loadu_si512(p + second_start + 64)};
    const __m512i leading =
        _mm512_or_si512(gathered_digits_of_two(first, second, _mm512_sub_epi8(at, _mm512_set1_epi8(16)), digits_from),
                        gathered_digits_of_two(first, second, _mm512_sub_epi8(at, _mm512_set1_epi8(24)), digits_from));
    if (_mm512_test_epi8_mask(leading, leading) != 0)
        return false;
    const __m512i low = eight_digit_values(gathered_digits_of_two(first, second, at, digits_from));
    const __m512i high =
        eight_digit_values(gathered_digits_of_two(first, second, _mm512_sub_epi8(at, _mm512_set1_epi8(8)), digits_from));
    const __m512i magnitudes = _mm512_add_epi64(_mm512_mul_epu32(high, _mm512_set1_epi64(100000000)), low);
    const __mmask8 negative = _mm_movepi16_mask(firsts);
    if (!all_in_range(magnitudes, negative))
        return false;
    store_eight(out, magnitudes, negative);
    return true;
}

// Eight at a time while convert_eight or convert_eight_padded takes them, short numbers by
// one gathering, those up to sixteen digits by two and zero-padded ones up to 32 by four;
// returns how many it took. Out of line: in the loop of four at a time, it leaves GCC too
// few registers for that loop's constants.
[[gnu::noinline]] inline int convert_eights(const char* p, const ListedNumbers& listed, int from,
                                            int numbers, std::int32_t* out, std::size_t wanted)
{
    int taken = 0;
    while (from + taken + 8 <= numbers && static_cast<std::size_t>(taken + 8) <= wanted &&
           (convert_eight<1>(p, listed, from + taken, out + taken) ||
            convert_eight<2>(p, listed, from + taken, out + taken) ||
            convert_eight_padded(p, listed, from + taken, out + taken)))
        taken += 8;
    return taken;
}

// The ReadingSteps of parse_listed_windows.
struct ReadingSteps {
    static ByteClasses classify(const char* p) { return x86_256::classify_256(p); }
    static constexpr auto whitespace_blocks = x86_256::whitespace_blocks_256;
    // The compression takes as many steps whether the text is dense or not.
    static int list(std::uint64_t bits, std::uint64_t flagged, int base, std::uint16_t* to, [[maybe_unused]] bool dense)
    {
        return list_bits_compressed(bits, flagged, base, to);
    }
    static bool plain_value(const char* last, int length, std::uint64_t negative, std::int32_t& value)
    {
        return x86_128::Reading::plain_value(last, length, negative, value);
    }

    // Eight at a time while convert_eights takes them, then four at a time while four with a
    // number of more than sixteen digits come, and four more, after which eight at a time
    // may go on; all while the numbers are plain and in range, any digits before their last
    // sixteen zeros.
    static int convert_batches(const char* p, const ListedNumbers& listed, int from, int numbers,
                               std::int32_t* out, std::size_t wanted)
    {
        int taken = from;
        for (;;) {
            taken += convert_eights(p, listed, taken, numbers, out + (taken - from),
                                    wanted - static_cast<std::size_t>(taken - from));
            for (;;) {
                if (taken + 4 > numbers || static_cast<std::size_t>(taken - from + 4) > wanted)
                    return taken - from;
                std::int32_t* const to = out + (taken - from);
                if (any_longer_than(four_lengths_less_one(listed, taken), 16)) {
                    if (!convert_four_long(p, listed, taken, to))
                        return taken - from;
                    taken += 4;
                    continue;
                }
                if (!convert_four(p, listed, taken, to))
                    return taken - from;
                taken += 4;
                break;
            }
        }
    }
};

// As avx2::parse_plain, the same contract and results.
inline std::size_t parse_plain(const char*& pos, const char* end, std::int32_t* out, std::size_t wanted)
{
    using OneNumberSteps = x86_128::Reading::OneNumberSteps;
    return parse_listed_or_halves<ReadingSteps, OneNumberSteps, halves::halves_avx512>(pos, end, out, wanted);
}
