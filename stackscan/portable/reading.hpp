// The plain parser on any processor, numbers read one at a time as the exact reader
// reads them, with two changes that pay. Where each number ends decides where the next one
// begins, so numbers read in a row wait on each other: a window is cut in two between numbers,
// and its halves are read in turns, two chains of reads that the processor runs side by side.
// And where the numbers' signs come mixed, no branch on them can be predicted: the chains of
// such a window wait for each sign instead.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "stackscan/decimal_digits.hpp"
#include "stackscan/plain_number.hpp"
#include "stackscan/platform.hpp"
#include "stackscan/reading.hpp"

namespace stackscan {

namespace portable_detail {

// The most bytes a window takes: the values of its second half wait on the stack.
inline constexpr std::size_t halves_window = 8192;

// A window shorter than this is left to the exact reader.
inline constexpr std::ptrdiff_t shortest_window = 64;

// How many bytes from a window's start tell how its signs come.
inline constexpr std::ptrdiff_t sign_sample = 512;

inline bool is_digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

#if !defined(STACKSCAN_BASE_HAS_VECTORS)
// Where the processor has no vector registers, the compiler makes each loop of
// count_signs_and_numbers a byte a step; there four bytes are judged at once in a word, each
// to a top bit of its own.

// The top bit of each of four bytes that is zero, exactly: adding 0x7F to its low seven bits
// sets the top bit of any other, and no sum carries out of its byte.
inline std::uint32_t zero_bytes(std::uint32_t word)
{
    return ~(((word & 0x7F7F7F7F) + 0x7F7F7F7F) | word) & 0x80808080;
}

// The top bit of each of four bytes that is a digit.
inline std::uint32_t digit_bytes(std::uint32_t word) { return zero_bytes(non_digits(word ^ 0x30303030)); }

// The number of top bits set among four bytes: the bits brought down to the bytes' lowest and
// summed by one multiplication into the top byte.
inline int count_top_bits(std::uint32_t bits) { return static_cast<int>(((bits >> 7) * 0x01010101) >> 24); }
#endif

// The signs and the numbers among the `length` bytes from p on: a number starts at a digit
// after a byte that is not one. Each byte is judged with the one before it alone, so that the
// compiler makes the loops vector code, or else four bytes are judged at once in a word.
struct SignsAndNumbers {
    int signs = 0;
    int numbers = 0;
};

inline SignsAndNumbers count_signs_and_numbers(const char* p, int length)
{
    SignsAndNumbers counted;
#if defined(STACKSCAN_BASE_HAS_VECTORS)
    counted.numbers = length > 0 ? is_digit(p[0]) : 0;
    for (int k = 0; k < length; ++k)
        counted.signs += (p[k] == '-') + (p[k] == '+');
    for (int k = 1; k < length; ++k)
        counted.numbers += is_digit(p[k]) > is_digit(p[k - 1]);
#else
    std::uint32_t digit_before = 0;  // the top bit of the byte before the word, where it is a digit
    int k = 0;
    for (; k + 4 <= length; k += 4) {
        std::uint32_t word = 0;
        std::memcpy(&word, p + k, sizeof word);
        // Each byte xor '-' (0x2D) or '+' (0x2B) is zero where it is that sign.
        counted.signs += count_top_bits(zero_bytes(word ^ 0x2D2D2D2D) | zero_bytes(word ^ 0x2B2B2B2B));
        const std::uint32_t digits = digit_bytes(word);
        counted.numbers += count_top_bits(digits & ~(digits << 8 | digit_before));
        digit_before = digits >> 24;
    }
    for (; k < length; ++k) {
        counted.signs += (p[k] == '-') + (p[k] == '+');
        counted.numbers += is_digit(p[k]) && (k == 0 || !is_digit(p[k - 1]));
    }
#endif
    return counted;
}

// Whether the signs of the numbers from p on come mixed, judged from the first bytes up to
// stop: more than one number in eight has a sign, and fewer than seven in eight.
inline bool signs_mixed(const char* p, const char* stop)
{
    const auto [signs, numbers] = count_signs_and_numbers(p, static_cast<int>(std::min(stop - p, sign_sample)));
    return 8 * signs > numbers && 8 * signs < 7 * numbers;
}

// The read of one number that read_halves repeats: read_plain_number, or a path's own read
// with the same contract, and the skip of long whitespace that skip_spaces takes with it.
struct PlainNumberSteps {
    static constexpr auto skip_long_spaces = stackscan::skip_long_spaces;

    template <Signs signs>
    [[gnu::always_inline]] static bool read(const char*& pos, const char* stop, std::int32_t& value)
    {
        return read_plain_number<signs>(pos, stop, value);
    }
};

// Reads the numbers from p into out as long as NumberSteps takes them, each ending before stop,
// and returns how many.
template <Signs signs, class NumberSteps>
[[gnu::always_inline]] inline std::size_t read_plain_numbers(const char*& p, const char* stop, std::int32_t* out)
{
    std::size_t read = 0;
    while (NumberSteps::template read<signs>(p, stop, out[read]))
        ++read;
    return read;
}

// Reads the numbers from pos up to end, just past a byte that is not a digit, into out, the
// two halves in turns, and moves pos past the last one read. The halves meet at the first
// byte from the middle on that is not a digit either: no number runs across it, and a number
// that starts there, with its sign, is the second half's. The window is at most
// halves_window bytes. A path with a target of its own calls this from a function with
// that target, which its NumberSteps takes too.
template <Signs signs, class NumberSteps>
[[gnu::always_inline]] inline std::size_t read_halves(const char*& pos, const char* end, std::int32_t* out)
{
    const char* middle = pos + (end - pos) / 2;
    while (is_digit(*middle))
        ++middle;
    // The second half, at most halves_window / 2 bytes from a byte that is not a digit, holds
    // at most a number every two bytes.
    std::int32_t later[halves_window / 4 + 1];
    const char* first = pos;
    const char* second = middle;
    std::size_t first_count = 0;
    std::size_t second_count = 0;
    bool first_going = true;
    bool second_going = true;
    while (first_going && second_going) {
        first_going = NumberSteps::template read<signs>(first, middle + 1, out[first_count]);
        first_count += first_going;
        second_going = NumberSteps::template read<signs>(second, end, later[second_count]);
        second_count += second_going;
    }
    if (first_going)
        first_count += read_plain_numbers<signs, NumberSteps>(first, middle + 1, out + first_count);
    // The second half's values follow only when the first half was read to its end: where
    // only whitespace lies from where it stopped to the middle.
    if (skip_spaces<NumberSteps::skip_long_spaces>(first) < middle) {
        pos = first;
        return first_count;
    }
    if (second_going)
        second_count += read_plain_numbers<signs, NumberSteps>(second, end, later + second_count);
    std::memcpy(out + first_count, later, second_count * sizeof later[0]);
    pos = second;
    return first_count + second_count;
}

// Reads the numbers from pos on into out, at most `wanted`, and moves pos past the last one
// read: the window up to last in its halves, as read_halves does, where it holds fewer numbers
// than are wanted (n bytes hold at most n / 2, each with the byte after it); else one after
// another, as long as NumberSteps takes them, each ending before end. So where numbers stand
// far apart, a call reads as many as are wanted, not as many as a window sized to the room
// would hold. The halves never read the last number wanted: their last read, which fails,
// has crossed the whitespace after the last number, and pos stays before that whitespace
// once all that are wanted are read.
template <Signs signs, class NumberSteps>
[[gnu::always_inline]] inline std::size_t read_window(const char*& pos, const char* last, const char* end,
                                                      std::int32_t* out, std::size_t wanted)
{
    if (wanted > static_cast<std::size_t>(last - pos) / 2)
        return read_halves<signs, NumberSteps>(pos, last, out);
    std::size_t read = 0;
    while (read < wanted && NumberSteps::template read<signs>(pos, end, out[read]))
        ++read;
    return read;
}

// The portable reader's window, one function for each way the signs come.
template <Signs signs>
[[gnu::noinline]] std::size_t read_plain_window(const char*& pos, const char* last, const char* end, std::int32_t* out,
                                                std::size_t wanted)
{
    return read_window<signs, PlainNumberSteps>(pos, last, end, out, wanted);
}

// The end of the window that parse_plain_portable reads from pos, or pos where none is
// wanted, or the window is short or its first number is not plain: then the exact reader
// takes it at once, since numbers it must read one after another cost no more than a call
// each.
template <class NumberSteps>
[[gnu::always_inline]] inline const char* halves_window_end(const char* pos, const char* end, std::size_t wanted)
{
    if (wanted == 0)
        return pos;
    const char* last = pos + std::min(end - pos, static_cast<std::ptrdiff_t>(halves_window));
    // The window ends just past a byte that is not a digit, so that no number runs past it.
    while (last > pos && is_digit(last[-1]))
        --last;
    const char* first = pos;
    std::int32_t ignored = 0;
    if (last - pos < shortest_window || !NumberSteps::template read<Signs::alike>(first, last, ignored))
        return pos;
    return last;
}

}  // namespace portable_detail

// Reads plain numbers from pos into out, at most `wanted`, and moves pos just past the last
// one read, as a PlainParser does: a number is taken when read_plain_number takes it, and
// whatever it does not take is left to the exact reader.
inline std::size_t parse_plain_portable(const char*& pos, const char* end, std::int32_t* out, std::size_t wanted)
{
    using namespace portable_detail;
    if (wanted == 0)
        return 0;
    // The window starts at its first number, so that whitespace before it is crossed once.
    pos = skip_spaces(pos);
    const char* const last = halves_window_end<PlainNumberSteps>(pos, end, wanted);
    if (last == pos)
        return 0;
    return signs_mixed(pos, last) ? read_plain_window<Signs::mixed>(pos, last, end, out, wanted)
                                  : read_plain_window<Signs::alike>(pos, last, end, out, wanted);
}

}  // namespace stackscan
