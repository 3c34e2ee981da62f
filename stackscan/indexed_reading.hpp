// The vector paths' way of reading, shared by them: the text is classified 64 bytes at a time
// into one bit a byte for each class; where the numbers of a window of blocks start and end is
// listed from those bits, its index; and the numbers are then converted from the index, none
// waiting for where the one before ended. Each path brings its own classification, listing
// and conversion, its Kernel.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "stackscan/portable/reading.hpp"
#include "stackscan/reading.hpp"

namespace stackscan {

// One bit a byte for 64 bytes: bit k for byte k.
struct ByteClasses {
    std::uint64_t digits;
    std::uint64_t signs;
    std::uint64_t minuses;
    std::uint64_t plain;  // whitespace, sign or digit
};

// What one 64-byte block holds, one bit a byte.
struct BlockMarks {
    std::uint64_t firsts;       // a number's first digit
    std::uint64_t lasts;        // a number's last digit
    std::uint64_t after_minus;  // a first digit right after a minus sign
    std::uint64_t odd;          // neither whitespace, sign nor digit, or a sign not followed by a digit
};

// Marks the blocks of text from p, one after another. Where a number starts or ends can depend
// on the bytes on either side of a block, so each block is classified one step ahead, and the
// last byte of the one before is carried. The byte before p is never a digit.
template <class Kernel>
class BlockMarker {
public:
    [[gnu::always_inline]] explicit BlockMarker(const char* p) : p_(p), next_(Kernel::classify(p)) {}

    [[gnu::always_inline]] BlockMarks next()
    {
        const ByteClasses c = next_;
        p_ += 64;
        next_ = Kernel::classify(p_);
        const std::uint64_t digit_after = (c.digits >> 1) | (next_.digits << 63);
        BlockMarks marks;
        marks.firsts = c.digits & ~((c.digits << 1) | digit_before_);
        marks.lasts = c.digits & ~digit_after;
        marks.after_minus = ((c.minuses << 1) | minus_before_) & marks.firsts;
        marks.odd = ~c.plain | (c.signs & ~digit_after);
        digit_before_ = c.digits >> 63;
        minus_before_ = c.minuses >> 63;
        return marks;
    }

private:
    const char* p_;
    ByteClasses next_;
    std::uint64_t digit_before_ = 0;  // whether the byte before the block is a digit
    std::uint64_t minus_before_ = 0;  // whether it is a minus sign
};

// The last block a window marks starts before the end of the data, and the block after it is
// classified too.
static_assert(parse_room_after >= 2 * 64 - 1, "the reader's buffer has room for the block after the last");

inline constexpr int window_blocks = 64;
// A call starts with a small window and doubles it with each window read whole: where the
// exact reader must take over every few numbers, each call then marks about as many bytes as
// it reads, not a whole window.
inline constexpr int first_window_blocks = 4;
// A window whose blocks hold more than this many numbers each is dense: the next one's bits
// are flattened a byte at a time. Deciding a window at a time, not a block, keeps the choice
// from changing at each block where the text is near the line.
inline constexpr int dense_numbers_per_block = 12;

// Where the numbers of a window lie, from its start: each first digit, with bit 15 set when a
// minus sign stands before it, and each last digit. A number takes at least two bytes with
// the one after it, so a block holds at most 32; up to 32 entries past the count are written.
struct WindowIndex {
    static constexpr int most = window_blocks * 32 + 32;
    static constexpr std::uint16_t after_minus = 0x8000;
    static constexpr std::uint16_t offset = 0x7FFF;  // the bits of an entry that give its place
    std::uint16_t firsts[most];
    std::uint16_t lasts[most];
};

// A one in each of four 16-bit lanes.
inline constexpr std::uint64_t four_lanes = 0x0001000100010001;

// The number of trailing zeros of a word, 64 for an empty one: one instruction on x86-64
// from BMI on and on arm.
inline int trailing_zeros(std::uint64_t bits) { return std::countr_zero(bits); }

// Writes the offsets of the set bits, from base, flagged with after_minus where `flagged` has
// the bit too, and returns their count: one step a bit, four a step whatever the count, so
// that the loop's exit depends on the count alone. Up to three entries past the count are
// written, whatever count_trailing_zeros gives for an empty word: as trailing_zeros, or any
// other number where that takes no test for an empty word, a branch on the count.
template <auto count_trailing_zeros>
inline int flatten_bit_by_bit(std::uint64_t bits, std::uint64_t flagged, int base, std::uint16_t* to)
{
    const int count = std::popcount(bits);
    for (int k = 0; k < count; k += 4) {
        for (int step = 0; step < 4; ++step) {
            const int bit = count_trailing_zeros(bits);
            const auto flag = static_cast<std::uint16_t>(((flagged >> (bit & 63)) & 1) << 15);
            to[k + step] = static_cast<std::uint16_t>((base + bit) | flag);
            bits &= bits - 1;
        }
    }
    return count;
}

// The places of the set bits of each byte value, in order, in the first eight bytes, and
// each one's bit in the next eight.
struct SetBitPlaces {
    std::uint8_t places[8];
    std::uint8_t bits[8];
};

inline constexpr auto set_bit_places = [] {
    std::array<SetBitPlaces, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        int count = 0;
        for (unsigned place = 0; place < 8; ++place) {
            if ((byte >> place & 1) != 0) {
                table[byte].places[count] = static_cast<std::uint8_t>(place);
                table[byte].bits[count] = static_cast<std::uint8_t>(1 << place);
                ++count;
            }
        }
    }
    return table;
}();

// Writes the offsets of the set bits, as flatten_bit_by_bit does, eight entries for each byte
// of `bits`, looked up by its value, and the next byte's where its set bits' entries end: the
// cost does not grow with the count. Up to eight entries past the count are written.
inline int flatten_by_bytes(std::uint64_t bits, std::uint64_t flagged, int base, std::uint16_t* to)
{
    using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
    static_assert(sizeof(SetBitPlaces) == sizeof(Bytes16));
    static_assert(std::endian::native == std::endian::little, "an entry's low byte comes first");
    static_assert(WindowIndex::after_minus == 0x8000 && 64 * window_blocks <= 0x8000, "an entry's flag is its top bit");
    // An entry's low byte is its place plus the low byte of base + 8 * byte, which does not
    // carry, as base is a multiple of 64; its high byte is base's, with the flag as top bit.
    Bytes16 byte_base = Bytes16{} + static_cast<std::uint8_t>(base);
    const auto base_high = static_cast<std::uint8_t>(base >> 8);
    int count = 0;
    for (int byte = 0; byte < 8; ++byte, byte_base += 8) {
        const auto set = static_cast<std::uint8_t>(bits >> (8 * byte));
        const auto marked = static_cast<std::uint8_t>(flagged >> (8 * byte));
        Bytes16 places;  // and in the upper half, their bits
        std::memcpy(&places, &set_bit_places[set], sizeof places);
        const Bytes16 low_bytes = places + byte_base;
        // A place's bit and `marked` give the bit where the place is flagged, else zero; adding
        // 0x7F to that sets the top bit in the first case alone.
        const Bytes16 high_bytes = (((places & marked) + 0x7F) & 0x80) | base_high;
        const Bytes16 entries = __builtin_shufflevector(low_bytes, high_bytes, 0, 24, 1, 25, 2, 26, 3, 27, 4, 28, 5, 29,
                                                        6, 30, 7, 31);
        std::memcpy(to + count, &entries, sizeof entries);
        count += std::popcount(set);
    }
    return count;
}

// flatten_bit_by_bit or flatten_by_bytes, the second where the text is dense with numbers,
// as with short ones: then it takes fewer steps.
template <auto count_trailing_zeros>
inline int flatten_bits(std::uint64_t bits, std::uint64_t flagged, int base, std::uint16_t* to, bool dense)
{
    return dense ? flatten_by_bytes(bits, flagged, base, to)
                 : flatten_bit_by_bit<count_trailing_zeros>(bits, flagged, base, to);
}

// The digit counts of the four numbers from k on in the index, less one each, in 16-bit lanes:
// no lane borrows, as every last digit follows its first.
inline std::uint64_t four_lengths_less_one(const WindowIndex& index, int k)
{
    std::uint64_t firsts = 0;
    std::uint64_t lasts = 0;
    std::memcpy(&firsts, index.firsts + k, sizeof firsts);
    std::memcpy(&lasts, index.lasts + k, sizeof lasts);
    return lasts - (firsts & (four_lanes * WindowIndex::offset));
}

// Whether any of four numbers, as four_lengths_less_one gives their lengths, has more than
// `digits` digits (up to 2^14): adding 0x8000 - digits to such a lane sets its top bit.
inline bool any_longer_than(std::uint64_t lengths_less_one, int digits)
{
    constexpr int top_bit = 0x8000;
    return ((lengths_less_one + four_lanes * static_cast<std::uint64_t>(top_bit - digits)) & (four_lanes * top_bit)) != 0;
}

// What index_window lists of a window.
struct WindowListing {
    int whole;         // numbers whose last digit is followed by a plain byte within the window
    int first_digits;  // first digits listed, of whole numbers or not
    int odd_at;        // the offset of the first odd byte, or the window's length where it has none
};

// Lists the numbers of up to `blocks` blocks from p, stopping at the block that holds the first
// odd byte: one that is neither whitespace, sign nor digit, or a sign not followed by a digit.
// A whole number's last digit is followed by a plain byte within the window, so it ends as
// "%d" would end it. The byte before p is never a digit. `dense` says that the text before
// held many numbers a block, for the path's flatten.
template <class Kernel>
[[gnu::always_inline]] inline WindowListing index_window(const char* p, int blocks, bool dense, WindowIndex& index)
{
    BlockMarker<Kernel> marker(p);
    int first_count = 0;
    int last_count = 0;
    for (int b = 0;; ++b) {
        BlockMarks marks = marker.next();
        const bool final = marks.odd != 0 || b == blocks - 1;
        if (final) {
            // The byte after a whole number's last digit lies before the odd byte, or before
            // the window's last byte.
            const int odd_at = marks.odd != 0 ? std::countr_zero(marks.odd) : 64;
            marks.lasts &= odd_at >= 2 ? (std::uint64_t{1} << (odd_at - 1)) - 1 : 0;
        }
        first_count += Kernel::flatten(marks.firsts, marks.after_minus, 64 * b, index.firsts + first_count, dense);
        last_count += Kernel::flatten(marks.lasts, 0, 64 * b, index.lasts + last_count, dense);
        if (final) {
            // When the odd byte opens the block, a last digit just before it is not whole.
            if ((marks.odd & 1) != 0 && last_count > 0 && index.lasts[last_count - 1] == 64 * b - 1)
                --last_count;
            const int odd_at = 64 * b + (marks.odd != 0 ? std::countr_zero(marks.odd) : 64);
            return {last_count, first_count, odd_at};
        }
    }
}

// Where the next window starts once every whole number of this one is taken: just before the
// first digit of the number that is not whole, or before the odd byte, or at the window's last
// byte where it has neither. Every byte from the end of the last whole number up to that place
// is whitespace, and the byte there is whitespace or the sign of the number that follows. 0
// where the window starts with a number that is not whole, or with an odd byte.
inline int resume_offset(const WindowIndex& index, const WindowListing& listing)
{
    const int next_first = listing.first_digits > listing.whole ? index.firsts[listing.whole] & WindowIndex::offset
                                                                 : listing.odd_at;
    return std::max(std::min(next_first, listing.odd_at) - 1, 0);
}

// The number of digits of a number, from its entries in an index.
inline int listed_length(std::uint16_t first, std::uint16_t last) { return last - (first & ~WindowIndex::after_minus) + 1; }

// The number of digits of the number n in the index.
inline int listed_length(const WindowIndex& index, int n) { return listed_length(index.firsts[n], index.lasts[n]); }

// Converts the numbers of an index from `from` on four at a time, as many fours as are
// listed up to `numbers` and fit in `room`, while all four are plain numbers in range, any
// digits before their last sixteen zeros; returns how many it converted. A path gives its
// three ways of converting the four numbers from k on into out:
//   four_short(p, index, k, lengths_less_one, out): none has more than eight digits, whose
//       counts less one lengths_less_one gives as four_lengths_less_one does; eight digits
//       are always in range;
//   four(p, index, k, out): none has more than sixteen; false when one is out of range;
//   four_long(p, index, k, out): one has more than sixteen; false when one is out of range,
//       or has a digit other than zero before its last sixteen.
// A path with a target of its own calls this from a function with that target, as
// parse_indexed_windows.
template <auto four_short, auto four, auto four_long>
[[gnu::always_inline]] inline int convert_by_fours(const char* p, const WindowIndex& index, int from, int numbers,
                                                   std::int32_t* out, std::size_t room)
{
    int taken = from;
    for (; taken + 4 <= numbers && static_cast<std::size_t>(taken - from + 4) <= room; taken += 4) {
        std::int32_t* const to = out + (taken - from);
        const std::uint64_t lengths_less_one = four_lengths_less_one(index, taken);
        if (!any_longer_than(lengths_less_one, 8)) {
            four_short(p, index, taken, lengths_less_one, to);
        } else if (any_longer_than(lengths_less_one, 16)) [[unlikely]] {
            if (!four_long(p, index, taken, to))
                break;
        } else if (!four(p, index, taken, to)) {
            break;
        }
    }
    return taken - from;
}

// The Kernel of a path that converts four numbers at a time by convert_by_fours, from its
// classification, its read of one number, its three ways of converting four, and its count of
// trailing zeros, for flatten_bit_by_bit.
template <auto path_classify, auto path_plain_value, auto four_short, auto four, auto four_long,
          auto count_trailing_zeros = trailing_zeros>
struct FoursKernel {
    static constexpr auto classify = path_classify;
    static constexpr auto flatten = flatten_bits<count_trailing_zeros>;
    static constexpr auto plain_value = path_plain_value;
    static constexpr auto convert_fours = convert_by_fours<four_short, four, four_long>;
};

// A path's own work for parse_indexed_windows:
//   classify(p): the classes of the 64 bytes from p on;
//   flatten(bits, flagged, base, to, dense): as flatten_bits, writing at most 32 entries past
//       the count;
//   convert_fours(p, index, from, numbers, out, room): converts the numbers from `from` on
//       four at a time, as many fours as it can up to `numbers` and `room`, and returns how
//       many it converted (0 where the path has no such step);
//   plain_value(last, length, negative, value): the value of the number of `length` digits
//       that end at last, with a minus sign before it when `negative` is 1; false when the
//       fast path does not take it.
template <class Kernel>
concept ReadingKernel = requires(const char* p, std::uint64_t bits, int n, std::uint16_t* to,
                                 const WindowIndex& index, std::int32_t* out, std::size_t room, std::int32_t& value) {
    { Kernel::classify(p) } -> std::same_as<ByteClasses>;
    { Kernel::flatten(bits, bits, n, to, true) } -> std::same_as<int>;
    { Kernel::convert_fours(p, index, n, n, out, room) } -> std::same_as<int>;
    { Kernel::plain_value(p, n, bits, value) } -> std::same_as<bool>;
};

// Reads plain numbers from pos into out, at most `wanted`, and moves pos just past the last
// one read. A number is taken only when the byte after it is plain too; anything else (a byte
// that is neither whitespace, sign nor digit, a lone sign, a value out of range, a number that
// runs past the window, the end of the data) stops the run before it, for the exact reader to
// judge. The text
// must be readable from parse_room_before bytes before pos to parse_room_after bytes past
// end, and the bytes from end on must not be plain.
//
// A path with a target of its own calls this from a function with that target, as with
// answer_in_groups.
template <ReadingKernel Kernel>
[[gnu::always_inline]] inline std::size_t parse_indexed_windows(const char*& pos, const char* end,
                                                                std::int32_t* out, std::size_t wanted)
{
    WindowIndex index;
    std::size_t read = 0;
    const char* p = pos;
    int window_size = first_window_blocks;
    bool dense = false;
    for (; read < wanted && p < end; window_size = std::min(2 * window_size, window_blocks)) {
        const auto blocks = static_cast<int>(std::min<std::ptrdiff_t>((end - p + 63) / 64, window_size));
        const WindowListing listing = index_window<Kernel>(p, blocks, dense, index);
        const int numbers = listing.whole;
        const bool odd_found = listing.odd_at < 64 * blocks;
        dense = numbers > dense_numbers_per_block * blocks;
        // Four at a time where the path can; the rest one by one, where the first that is not
        // plain stops the window.
        int taken = Kernel::convert_fours(p, index, 0, numbers, out + read, wanted - read);
        read += static_cast<std::size_t>(taken);
        for (; taken < numbers && read < wanted; ++taken, ++read) {
            const int last = index.lasts[taken];
            if (!Kernel::plain_value(p + last, listed_length(index, taken), index.firsts[taken] >> 15, out[read]))
                break;
        }
        // The number that stopped the window is the exact reader's; after the last one wanted,
        // nothing is read.
        if (taken < numbers || read == wanted) {
            p += taken > 0 ? index.lasts[taken - 1] + 1 : 0;
            break;
        }
        // Every whole number was taken, and the whitespace after them is crossed where it was
        // classified: the next window starts where the next number may.
        const int resume = resume_offset(index, listing);
        if (resume == 0) {
            // A number longer than a small window is looked for again in a wider one.
            if (!odd_found && blocks == window_size && window_size < window_blocks)
                continue;
            // One longer than the widest is the exact reader's.
            break;
        }
        p += resume;
        // So is an odd byte.
        if (odd_found)
            break;
    }
    pos = p;
    return read;
}

// The first digit of the number from pos on, past its whitespace and sign, with whether the
// sign is a minus.
inline const char* digits_start(const char* pos, bool& negative)
{
    pos = skip_spaces(pos);
    negative = *pos == '-';
    return pos + (negative || *pos == '+');
}

// Numbers padded with zeros to 12 digits or more, as in columns of fixed width, are read one
// at a time on the 128-bit paths, as the portable reader reads numbers: each one's end is
// found from many bytes at once, and then its value, with fewer steps than classifying its
// text 16 bytes at a time and listing it. The fewest and most digits that way (a wider path
// gives its own fewest):
inline constexpr int fewest_digits_one_by_one = 12;
inline constexpr int most_digits_one_by_one = 255;
// How many bytes from a number's first digit a path's leading_digits and leading_zeros look
// at, sixteen at a time: one more than the most, so that a longer number shows as longer.
inline constexpr int digits_seen = most_digits_one_by_one + 1;
static_assert(digits_seen % 16 == 0);

// Whether the first or the second number from pos on has from fewest_digits to
// most_digits_one_by_one digits: numbers so padded come in turn with shorter ones too.
// `Digits` as PaddedNumbers takes it.
template <class Digits, int fewest_digits>
[[gnu::always_inline]] inline bool read_one_by_one(const char* pos)
{
    const auto padded = [](int digits) { return digits >= fewest_digits && digits <= most_digits_one_by_one; };
    bool negative = false;
    const char* const first = digits_start(pos, negative);
    const int first_digits = Digits::leading_digits(first);
    // Where the first number runs past the bytes that leading_digits sees, the second one
    // starts beyond them too, not where they end.
    if (padded(first_digits) || first_digits > most_digits_one_by_one)
        return padded(first_digits);
    return padded(Digits::leading_digits(digits_start(first + first_digits, negative)));
}

// The read of one number for the portable reader's halves, with read_plain_number's
// contract, by a vector path, whose Digits gives, in 128-bit registers,
//   leading_digits(p), leading_zeros(p): how many of the digits_seen bytes from p on are
//       digits, or zeros, before the first that is not, all of them where all are, looking
//       sixteen bytes at a time;
//   digits_value(last, length): the value of the `length` digits (1 to 16) that end at
//       last.
// The zeros are counted only once the number's end is found, so that the next number's
// place does not wait on them: a number with more than sixteen digits after them is out of
// range, for the exact reader to report. It reads up to fifteen bytes past the digits, and
// where digits_value reaches before them. No branch depends on the signs.
template <class Digits>
struct PaddedNumbers {
    template <Signs>
    [[gnu::always_inline]] static bool read(const char*& pos, const char* stop, std::int32_t& value)
    {
        // A run of digits ends at the end of the data at the latest, where the load that
        // finds its end may start.
        static_assert(parse_room_after >= 16, "the digits' loads stay within the room");
        bool negative = false;
        const char* const p = digits_start(pos, negative);
        const int length = Digits::leading_digits(p);
        if (length == 0 || length > most_digits_one_by_one || p + length >= stop ||
            (length > 16 && Digits::leading_zeros(p) < length - 16) ||
            !to_int32(Digits::digits_value(p + length - 1, std::min(length, 16)), negative, value))
            return false;
        pos = p + length;
        return true;
    }
};

// Reads plain numbers from pos into out, at most `wanted`, as parse_indexed_windows does with
// a path's Kernel, or, where read_one_by_one says so, one at a time in the portable reader's
// halves with the path's Digits. A path with a target of its own calls this from a function
// with that target.
template <ReadingKernel Kernel, class Digits, int fewest_digits = fewest_digits_one_by_one>
[[gnu::always_inline]] inline std::size_t parse_indexed_or_padded(const char*& pos, const char* end, std::int32_t* out,
                                                                  std::size_t wanted)
{
    using Numbers = PaddedNumbers<Digits>;
    if (!read_one_by_one<Digits, fewest_digits>(pos))
        return parse_indexed_windows<Kernel>(pos, end, out, wanted);
    const char* const last = portable_detail::halves_window_end<Numbers>(pos, end, wanted);
    if (last == pos)
        return 0;
    return portable_detail::read_halves<Signs::mixed, Numbers>(pos, last, out);
}

}  // namespace stackscan
