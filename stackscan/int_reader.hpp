// Reads decimal integers the way "%d" does, from a byte source in large chunks.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "decimal_digits.hpp"

namespace stackscan {

enum class ReadStatus {
    ok,
    end_of_input,   // nothing but whitespace was left
    not_a_number,   // text that does not start with an optional sign and a digit
    out_of_range,   // digits outside the signed 32-bit range
    source_error,   // the source reported an error
};

inline bool is_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A fast path for plain numbers: reads up to `wanted` values from pos into out, moves pos past
// the last one, and returns how many it read; it stops wherever the exact reader must judge.
// It may read parse_room_before bytes before pos and parse_room_after past the end of the
// data, which IntReader's buffer keeps on either side of it.
using BlockParser = std::size_t (*)(const char*& pos, const char* end, std::int32_t* out, std::size_t wanted);

// A vector reader loads the 32 bytes that end at a number's last digit, which for a number of
// one digit at pos start 31 bytes before it.
inline constexpr std::size_t parse_room_before = 31;
// A vector reader classifies the 64-byte block after the one it marks, and the last block it
// marks may start just before the end of the data.
inline constexpr std::size_t parse_room_after = 128;

namespace plain_numbers {

inline constexpr std::uint64_t ones = 0x0101010101010101;

// Eight bytes from p on, the first in the lowest byte, each digit turned into 0 to 9.
inline std::uint64_t load_digits(const char* p)
{
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, p, sizeof bytes);
    return bytes ^ (ones * '0');
}

// The bytes among eight loaded ones that were not digits, as the high nibble of each set. A
// digit byte became 0 to 9; any other has its high nibble set, or a low nibble above 9, which
// adding 6 carries into the high nibble.
inline std::uint64_t non_digits(std::uint64_t loaded)
{
    return (loaded | ((loaded & (ones * 0x0F)) + ones * 6)) & (ones * 0xF0);
}

// How many of the eight loaded bytes, from the first on, were digits.
inline int leading_digits(std::uint64_t loaded)
{
    const std::uint64_t found = non_digits(loaded);
    return found == 0 ? 8 : std::countr_zero(found) / 8;
}

// Whether the first `count` loaded digits, from 0 to 8, are all zeros: shifted as in value_of.
inline bool zeros_first(std::uint64_t loaded, int count)
{
    const int half_shift = 4 * (8 - count);
    return ((loaded << half_shift) << half_shift) == 0;
}

// The value of the sixteen digits from p on.
inline std::uint64_t sixteen_digits_value(const char* p)
{
    return eight_digits_value(load_digits(p)) * 100000000 + eight_digits_value(load_digits(p + 8));
}

// The value of the first `count` loaded digits, from 0 to 8. Shifting them to the top bytes
// leaves zeros in front of them; the shift is split in two halves so that count 0 shifts
// them all out.
inline std::uint64_t value_of(std::uint64_t loaded, int count)
{
    const int half_shift = 4 * (8 - count);
    return eight_digits_value((loaded << half_shift) << half_shift);
}

// The value with that sign and magnitude, when it fits in 32 bits.
inline bool to_int32(std::uint64_t magnitude, bool negative, std::int32_t& value)
{
    if (magnitude > (std::uint64_t{1} << 31) - 1 + negative)
        return false;
    value = static_cast<std::int32_t>(negative ? std::uint64_t{0} - magnitude : magnitude);
    return true;
}

}  // namespace plain_numbers

// How the signs of the numbers read come. Where each number ends decides where the next one
// begins, and that chain sets the pace of reading.
enum class Signs {
    // Most alike, say none or all minus: the digits are loaded from both places they may
    // start and one load is chosen, by a branch that compilers make and processors predict,
    // so that the sign test and the loads overlap.
    alike,
    // Mixed at random: no branch on them can be predicted, and a missed one costs more than
    // loading the digits once the sign is known.
    mixed,
};

// The rest of a read by read_plain_number, for a number whose digits from p on, after its
// sign, fill 24 bytes: the number's end is found eight bytes at a time, the digits
// before its last sixteen must be zeros, as where zeros pad a number to a column's width,
// and those sixteen give its value. Out of line, as such numbers are rare: the loops that
// read numbers in a row run quicker without its code among theirs.
[[gnu::noinline]] inline bool read_long_digits(const char*& pos, const char* p, bool negative, const char* stop,
                                               std::int32_t& value)
{
    using namespace plain_numbers;
    const char* end = p + 24;
    std::uint64_t ends = 0;
    while ((ends = non_digits(load_digits(end))) == 0)
        end += 8;
    end += std::countr_zero(ends) / 8;
    if (end >= stop)
        return false;
    const char* const last_sixteen = end - 16;
    for (; p + 8 <= last_sixteen; p += 8) {
        if (load_digits(p) != 0)
            return false;
    }
    if (!zeros_first(load_digits(p), static_cast<int>(last_sixteen - p)))
        return false;
    if (!to_int32(sixteen_digits_value(last_sixteen), negative, value))
        return false;
    pos = end;
    return true;
}

// The common case of a read, in one pass: whitespace, a sign, and digits with any leading
// zeros, ending before `stop` (a number that reaches it may go on past it), within range.
// Stores the value and moves pos past the number; anything else is the exact reader's, and pos
// stays. The 24 bytes past any byte before stop can be loaded. A number whose digits fill
// the 24 bytes after its sign is read on by read_long_digits, any other here.
template <Signs signs = Signs::alike>
[[gnu::always_inline]] inline bool read_plain_number(const char*& pos, const char* stop, std::int32_t& value)
{
    using namespace plain_numbers;
    const char* p = pos;
    while (is_space(static_cast<unsigned char>(*p)))
        ++p;
    const bool negative = *p == '-';
    const bool has_sign = negative || *p == '+';
    std::uint64_t first = 0;
    if constexpr (signs == Signs::alike) {
        first = has_sign ? load_digits(p + 1) : load_digits(p);
        p += has_sign;
    } else {
        p += has_sign;
        first = load_digits(p);
    }
    const std::uint64_t first_ends = non_digits(first);
    std::uint64_t magnitude = 0;
    int count = 0;
    if (first_ends != 0) {
        count = std::countr_zero(first_ends) / 8;
        magnitude = value_of(first, count);
    } else {
        const std::uint64_t second = load_digits(p + 8);
        const std::uint64_t second_ends = non_digits(second);
        if (second_ends != 0) {
            const int more = std::countr_zero(second_ends) / 8;
            count = 8 + more;
            magnitude = eight_digits_value(first) * powers_of_ten[more] + value_of(second, more);
        } else {
            // Sixteen digits or more, as where zeros pad a number to a column's width. Up to
            // 23 are read here: the end is found first, so that the next number's place waits
            // on no more than it does for a short one, and the digits before the last sixteen
            // must be zeros.
            const std::uint64_t third = load_digits(p + 16);
            const std::uint64_t third_ends = non_digits(third);
            if (third_ends == 0)
                return read_long_digits(pos, p, negative, stop, value);
            const int padding = std::countr_zero(third_ends) / 8;
            count = 16 + padding;
            if (padding >= 2) {
                // Eighteen digits or more are in range only after eight zeros.
                if (first != 0)
                    return false;
                magnitude = eight_digits_value(second) * powers_of_ten[padding] + value_of(third, padding);
            } else {
                if (!zeros_first(first, padding))
                    return false;
                magnitude = sixteen_digits_value(p + padding);
            }
        }
    }
    if (count == 0 || p + count >= stop || !to_int32(magnitude, negative, value))
        return false;
    pos = p + count;
    return true;
}

// Source is a callable `std::ptrdiff_t(char* dst, std::size_t capacity)` that returns the number
// of bytes it stored, 0 at the end of input, or minus an errno value on error. It may return fewer
// bytes than asked for; the reader asks again only when it needs more, so a value is complete
// as soon as the byte after it has arrived, without waiting for the rest of the input. Once
// the source has reported the end of input or an error, it is never asked again.
template <class Source>
class IntReader {
public:
    static constexpr std::size_t default_chunk = std::size_t{1} << 18;

    // Check allocated() before reading.
    explicit IntReader(Source source, std::size_t chunk = default_chunk, BlockParser block_parser = nullptr)
        : source_(source), chunk_(chunk), block_parser_(block_parser),
          allocation_(static_cast<char*>(std::malloc(front_padding + chunk + padding)))
    {
        pos_ = end_ = allocation_ + front_padding;
        if (allocation_ != nullptr)
            std::memset(allocation_, sentinel, front_padding + padding);
    }
    IntReader(const IntReader&) = delete;
    IntReader& operator=(const IntReader&) = delete;
    ~IntReader() { std::free(allocation_); }

    bool allocated() const { return allocation_ != nullptr; }

    // Skips whitespace, then reads an optional sign and as many digits as follow. The next
    // read starts at the first byte that is not a digit.
    ReadStatus read(std::int32_t& value)
    {
        return read_plain_number(pos_, end_, value) ? ReadStatus::ok : read_any(value);
    }

    // Reads `wanted` values into out, as that many calls of read() would. On a status other
    // than ok, `got` tells how many were read before it.
    ReadStatus read_values(std::int32_t* out, std::size_t wanted, std::size_t& got)
    {
        got = 0;
        while (got < wanted) {
            if (block_parser_ != nullptr)
                got += block_parser_(pos_, end_, out + got, wanted - got);
            if (got == wanted)
                break;
            if (const ReadStatus status = read(out[got]); status != ReadStatus::ok)
                return status;
            ++got;
        }
        return ReadStatus::ok;
    }

    // The source's errno value, once read() has returned source_error.
    int error() const { return error_; }

    // How many bytes the source has given that no read has gone past: they follow the end of
    // the last value read.
    std::size_t unread() const { return static_cast<std::size_t>(end_ - pos_); }

private:
    // A byte that is neither whitespace, sign nor digit. The buffer keeps `padding` of them just
    // past the data, so the scanning loops stop at the end of the data without a bounds test of
    // their own, and the loads past any byte of the data (eight bytes from up to 9 bytes past it
    // here, up to parse_room_after bytes past the end in a block parser) stay inside the
    // buffer. The room before the data, for a block parser's loads, is rounded up to keep the
    // data 32-byte aligned within the allocation.
    static constexpr char sentinel = '\0';
    static constexpr std::size_t padding = parse_room_after;
    static constexpr std::size_t front_padding = 32;
    static_assert(front_padding >= parse_room_before);

    // Any read, byte by byte where it must be: across refills of the buffer, and through
    // runs of digits of any length.
    ReadStatus read_any(std::int32_t& value)
    {
        for (;;) {
            while (is_space(static_cast<unsigned char>(*pos_)))
                ++pos_;
            if (pos_ != end_)
                break;
            if (!refill())
                return error_ != 0 ? ReadStatus::source_error : ReadStatus::end_of_input;
        }

        // Without a branch: the signs of random values cannot be predicted. A sign that ends
        // the buffer is followed by a refill in the digit loop below.
        const bool negative = *pos_ == '-';
        pos_ += negative || *pos_ == '+';

        std::uint64_t magnitude = 0;
        bool any_digit = false;
        for (;;) {
            const char* first = pos_;
            take_digits(magnitude);
            any_digit = any_digit || pos_ != first;
            if (pos_ != end_ || !refill())
                break;
        }

        if (error_ != 0)
            return ReadStatus::source_error;
        if (!any_digit)
            return ReadStatus::not_a_number;
        return plain_numbers::to_int32(magnitude, negative, value) ? ReadStatus::ok : ReadStatus::out_of_range;
    }

    // Adds the digits at pos_, up to the first byte that is not one, to magnitude. The
    // magnitude saturates just past the largest one allowed, so a run of any length cannot
    // overflow it and still reads as out of range.
    void take_digits(std::uint64_t& magnitude)
    {
        using namespace plain_numbers;
        constexpr std::uint64_t saturated = std::uint64_t{1} << 32;
        for (;;) {
            const std::uint64_t digits = load_digits(pos_);
            const int count = leading_digits(digits);
            if (count == 0)
                return;
            const std::uint64_t value = value_of(digits, count);
            magnitude = std::min(magnitude * powers_of_ten[count] + value, saturated);
            pos_ += count;
            if (count < 8)
                return;
        }
    }

    // Replaces the consumed buffer with the next bytes of the source. False at the end of
    // input or on error.
    bool refill()
    {
        if (done_)
            return false;
        const std::ptrdiff_t got = source_(allocation_ + front_padding, chunk_);
        if (got <= 0) {
            done_ = true;
            error_ = got < 0 ? static_cast<int>(-got) : 0;
            return false;
        }
        pos_ = allocation_ + front_padding;
        end_ = allocation_ + front_padding + got;
        std::memset(end_, sentinel, padding);
        return true;
    }

    Source source_;
    std::size_t chunk_;
    BlockParser block_parser_;
    char* allocation_;
    const char* pos_;
    char* end_;
    bool done_ = false;
    int error_ = 0;
};

}  // namespace stackscan
