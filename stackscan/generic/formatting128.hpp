// The formatter of the SSE4 path of x86-64 and of the NEON path of arm, written once: the
// choice of steps for eight answers, the short answers' layout, the four answers of any
// magnitude and the digit counts, in the compiler's generic vectors, which the compiler turns
// into either's instructions. Each path makes the digits and places them in its own
// instructions, by the steps these take. Inlined by force, as generic/formatting.hpp says.
// Generic code: each path that uses it includes it in its paths.hpp, inside its namespace
// and target region.

// Writes eight answers of at most four digits (magnitudes up to 9999) at out, as "%d " prints
// them, and returns the end. The digits of four answers are made at once, by the path's
// `digit_texts`, which gives the four digits of each magnitude in a 32-bit lane, the first
// digit in the lowest byte. Each answer is then laid out in eight bytes, a minus sign, its
// digits and blanks, and the path's `shuffle_bytes` (a byte table look-up within a register,
// the table's bytes picked by the low four bits of each index) drops its leading zeros, and
// its sign where it has none, for two answers at once. So each answer is one store of eight
// bytes and one step of the end, with no branch on its sign or length.
template <auto digit_texts, auto shuffle_bytes>
[[gnu::always_inline]] inline char* append_eight_short(char* out, const std::int32_t* answers)
{
    static_assert(format_padding >= 8, "each answer's eight bytes stay within the room");
    constexpr Lanes8 sign_and_blank = {'-', answer_blank};
    for (int half = 0; half < 8; half += 4) {
        SignedLanes32 four;
        std::memcpy(&four, answers + half, sizeof four);
        const SignedLanes32 magnitudes = four < 0 ? -four : four;
        const auto texts = reinterpret_cast<Lanes8>(digit_texts(reinterpret_cast<Lanes32>(magnitudes)));
        // A comparison that holds gives -1: minus the count of leading zeros, and minus one
        // where the answer is negative.
        const SignedLanes32 less_zeros = (magnitudes < 10) + (magnitudes < 100) + (magnitudes < 1000);
        const SignedLanes32 less_sign = four < 0;
        // Each answer as "-dddd   ", two to a register; 16 and 17 pick from sign_and_blank.
        const Lanes8 laid_out[2] = {
            __builtin_shufflevector(texts, sign_and_blank, 16, 0, 1, 2, 3, 17, 17, 17, 16, 4, 5, 6, 7, 17, 17, 17),
            __builtin_shufflevector(texts, sign_and_blank, 16, 8, 9, 10, 11, 17, 17, 17, 16, 12, 13, 14, 15, 17, 17, 17),
        };
        // With z its count of leading zeros, an answer's byte k is byte k + 1 + z of its layout;
        // where it is negative, byte k + z, but its first byte is the sign, byte 0.
        const SignedLanes32 skip = 1 - less_zeros + less_sign;
        const SignedLanes32 first_skip = skip & ~less_sign;
        const auto skips = reinterpret_cast<Lanes8>(first_skip | skip << 8);
        const Lanes8 in_place = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        const Lanes8 picks[2] = {
            in_place + __builtin_shufflevector(skips, skips, 0, 1, 1, 1, 1, 1, 1, 1, 4, 5, 5, 5, 5, 5, 5, 5),
            in_place + __builtin_shufflevector(skips, skips, 8, 9, 9, 9, 9, 9, 9, 9, 12, 13, 13, 13, 13, 13, 13, 13),
        };
        // Its digits, its blank and its sign.
        const auto steps = reinterpret_cast<Lanes32>(5 + less_zeros - less_sign);
        for (int pair = 0; pair < 2; ++pair) {
            const auto placed = reinterpret_cast<Lanes64>(shuffle_bytes(laid_out[pair], picks[pair]));
            for (int j = 0; j < 2; ++j) {
                const std::uint64_t text = placed[j];
                std::memcpy(out, &text, sizeof text);
                out += steps[2 * pair + j];
            }
        }
    }
    return out;
}

// The number of decimal digits of each magnitude (at most 2^31), in 32-bit lanes, as
// digit_count_thresholds gives it.
[[gnu::always_inline]] inline Lanes32 digit_counts(Lanes32 magnitudes)
{
    const auto less_one = reinterpret_cast<SignedLanes32>(magnitudes - 1);
    SignedLanes32 count = {1, 1, 1, 1};
    for (const std::int32_t threshold : digit_count_thresholds) {
        // Subtracting the all-ones of a true comparison adds 1.
        count -= less_one > threshold;
    }
    return reinterpret_cast<Lanes32>(count);
}

// Writes four answers of any magnitude at out, as "%d " prints them, and returns the end. Each
// answer's digits and blank are made in 16 bytes, [8 low digits][2 high digits][blank], and
// placed after its sign, by the path's AnswerTextSteps:
//   magnitudes(answers): the magnitudes of the four answers from `answers` on, -2^31 giving
//       2^31, unsigned;
//   over_hundred_million(magnitudes): each magnitude over 10^8;
//   high_digit_texts(high): the two digits of each value below 100 and the blank, as text in
//       a 32-bit lane, the bytes from high_digits_at on of an answer's 16;
//   answer_texts(low, high_texts): the four answers' 16 bytes, from the values of their low
//       eight digits and the texts of their high two;
//   place_digits(out, text, length): an answer's `length` digits and blank from its 16
//       bytes, and their end.
// Where every magnitude is below 10^8 (`below_10_8`), the high digits are zeros, and their
// division and digits are left out.
template <class AnswerTextSteps, bool below_10_8>
[[gnu::always_inline]] inline char* append_four(char* out, const std::int32_t* answers)
{
    const Lanes32 magnitudes = AnswerTextSteps::magnitudes(answers);
    Lanes32 low = magnitudes;
    Lanes32 high_texts = Lanes32{} + high_digits_zeros;
    if constexpr (!below_10_8) {
        const Lanes32 high = AnswerTextSteps::over_hundred_million(magnitudes);
        low = magnitudes - high * 100000000;
        high_texts = AnswerTextSteps::high_digit_texts(high);
    }
    const std::array<Lanes8, 4> texts = AnswerTextSteps::answer_texts(low, high_texts);
    const Lanes32 lengths = digit_counts(magnitudes);
    // The last answer starts at most three answers and a sign in, and its digits' step may
    // write 16 bytes.
    static_assert(3 * max_answer_length + 1 + 16 <= 4 * max_answer_length + format_padding);
    for (std::size_t j = 0; j < 4; ++j) {
        *out = '-';
        out += answers[j] < 0;
        out = AnswerTextSteps::place_digits(out, texts[j], static_cast<std::size_t>(lengths[j]));
    }
    return out;
}

// Writes eight answers at out, as "%d " prints them, and returns the end, in the fewest steps
// their magnitudes allow, by the path's
//   magnitude_bound(answers): what tells how large the eight magnitudes from `answers` are;
//   all_at_most(bound, most): whether every one of them is at most `most`;
//   append_below_10_4(out, answers): eight answers of at most four digits;
//   append_below_10_8(out, answers): eight of at most eight;
//   append_four(out, answers): four of any magnitude.
template <auto magnitude_bound, auto all_at_most, auto append_below_10_4, auto append_below_10_8, auto append_four>
[[gnu::always_inline]] inline char* append_eight_by_magnitude(char* out, const std::int32_t* answers)
{
    const auto bound = magnitude_bound(answers);
    if (all_at_most(bound, 9999))
        return append_below_10_4(out, answers);
    if (all_at_most(bound, 99999999))
        return append_below_10_8(out, answers);
    return append_four(append_four(out, answers), answers + 4);
}

// The FormattingSteps of append_answers_by_eights for a 128-bit path: eight answers as
// append_eight_by_magnitude writes them, from the path's
//   AnswerTextSteps: as append_four takes them;
//   four_digit_texts(values), shuffle_bytes(table, indices): as append_eight_short takes them
//       for its digit_texts and shuffle_bytes;
//   magnitude_bound(answers), all_at_most(bound, most): as append_eight_by_magnitude takes
//       them;
// and the last few answers one at a time.
template <class AnswerTextSteps, auto four_digit_texts, auto shuffle_bytes, auto magnitude_bound, auto all_at_most>
struct FormattingSteps128 : ScalarFormattingSteps {
    static char* append_eight_below_10_4(char* out, const std::int32_t* answers)
    {
        return append_eight_short<four_digit_texts, shuffle_bytes>(out, answers);
    }
    // Out of line: inlined in the loop, it leaves GCC too few registers for the longer
    // answers' steps, which then move registers through the stack.
    [[gnu::noinline]] static char* append_eight_below_10_8(char* out, const std::int32_t* answers)
    {
        return append_four<AnswerTextSteps, true>(append_four<AnswerTextSteps, true>(out, answers), answers + 4);
    }
    static char* append(char* out, const std::int32_t* answers)
    {
        return append_eight_by_magnitude<magnitude_bound, all_at_most, append_eight_below_10_4, append_eight_below_10_8,
                                         append_four<AnswerTextSteps, false>>(out, answers);
    }
};
