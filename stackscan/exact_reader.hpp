// The exact reader: reads decimal integers the way "%d" does, from a byte source into a large
// buffer; a plain parser, where there is one, takes the plain numbers, and it judges the rest.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "stackscan/plain_number.hpp"
#include "stackscan/powers_of_ten.hpp"
#include "stackscan/reading.hpp"

namespace stackscan {

// Source is a callable `std::ptrdiff_t(char* dst, std::size_t capacity)` that returns the number
// of bytes it stored, 0 at the end of input, or minus an errno value on error. It may return fewer
// bytes than asked for; the reader asks again only when it needs more, so a value is complete
// as soon as the byte after it has arrived, without waiting for the rest of the input. Once
// the source has reported the end of input or an error, it is never asked again.
template <class Source>
class ExactReader {
public:
    static constexpr std::size_t default_buffer_size = std::size_t{1} << 18;

    // Check allocated() before reading.
    explicit ExactReader(Source source, std::size_t buffer_size = default_buffer_size, PlainParser plain_parser = nullptr)
        : source_(source), buffer_size_(buffer_size), plain_parser_(plain_parser),
          allocation_(static_cast<char*>(std::malloc(front_padding + buffer_size + padding)))
    {
        pos_ = end_ = allocation_ + front_padding;
        if (allocation_ != nullptr)
            std::memset(allocation_, sentinel, front_padding + padding);
    }
    ExactReader(const ExactReader&) = delete;
    ExactReader& operator=(const ExactReader&) = delete;
    ~ExactReader() { std::free(allocation_); }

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
            if (plain_parser_ != nullptr)
                got += plain_parser_(pos_, end_, out + got, wanted - got);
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
    // their own, and the loads past any byte of the data (up to 24 bytes past it in the read of
    // one number, up to parse_room_after bytes past the end in a plain parser) stay inside the
    // buffer. The room before the data, for a plain parser's loads, is rounded up to keep the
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
            pos_ = skip_whitespace(pos_);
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
        return to_int32(magnitude, negative, value) ? ReadStatus::ok : ReadStatus::out_of_range;
    }

    // Adds the digits at pos_, up to the first byte that is not one, to magnitude. The
    // magnitude saturates just past the largest one allowed, so a run of any length cannot
    // overflow it and still reads as out of range.
    void take_digits(std::uint64_t& magnitude)
    {
        constexpr std::uint64_t saturated = std::uint64_t{1} << 32;
        for (;;) {
            const std::uint64_t digits = load_digits(pos_);
            const int count = leading_digits_in_eight(digits);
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
        const std::ptrdiff_t got = source_(allocation_ + front_padding, buffer_size_);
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
    std::size_t buffer_size_;
    PlainParser plain_parser_;
    char* allocation_;
    const char* pos_;
    char* end_;
    bool done_ = false;
    int error_ = 0;
};

}  // namespace stackscan
