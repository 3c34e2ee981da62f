// Reads decimal integers the way "%d" does, from a byte source in large chunks.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace stackscan {

enum class ReadStatus {
    ok,
    end_of_input,   // nothing but whitespace was left
    not_a_number,   // text that does not start with an optional sign and a digit
    out_of_range,   // digits outside the signed 32-bit range
    source_error,   // the source reported an error
};

inline bool is_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// Source is a callable `std::ptrdiff_t(char* dst, std::size_t capacity)` that returns the number
// of bytes it stored, 0 at the end of input, or minus an errno value on error. It may return fewer
// bytes than asked for; the reader asks again only when it needs more, so a value is complete
// as soon as the byte after it has arrived, without waiting for the rest of the input.
template <class Source>
class IntReader {
public:
    static constexpr std::size_t default_chunk = std::size_t{1} << 20;

    explicit IntReader(Source source, std::size_t chunk = default_chunk)
        : source_(source), chunk_(chunk), buffer_(new char[chunk + 1])
    {
        pos_ = end_ = buffer_.get();
        *end_ = sentinel;
    }

    // Skips whitespace, then reads an optional sign and as many digits as follow. The next
    // read starts at the first byte that is not a digit.
    ReadStatus read(std::int32_t& value)
    {
        for (;;) {
            while (is_space(static_cast<unsigned char>(*pos_)))
                ++pos_;
            if (pos_ != end_)
                break;
            if (!refill())
                return error_ != 0 ? ReadStatus::source_error : ReadStatus::end_of_input;
        }

        const bool negative = *pos_ == '-';
        if (*pos_ == '-' || *pos_ == '+') {
            ++pos_;
            if (pos_ == end_)
                refill();
        }

        // The magnitude saturates just past the largest one allowed, so a run of any length
        // cannot overflow it and still reads as out of range.
        constexpr std::uint64_t saturated = std::uint64_t{1} << 32;
        std::uint64_t magnitude = 0;
        bool any_digit = false;
        for (;;) {
            const char* first = pos_;
            while (is_digit(static_cast<unsigned char>(*pos_))) {
                const auto digit = static_cast<std::uint64_t>(*pos_ - '0');
                magnitude = std::min(magnitude * 10 + digit, saturated);
                ++pos_;
            }
            any_digit = any_digit || pos_ != first;
            if (pos_ != end_ || !refill())
                break;
        }

        if (error_ != 0)
            return ReadStatus::source_error;
        if (!any_digit)
            return ReadStatus::not_a_number;
        const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
        if (magnitude > limit)
            return ReadStatus::out_of_range;
        value = static_cast<std::int32_t>(negative ? std::uint64_t{0} - magnitude : magnitude);
        return ReadStatus::ok;
    }

    // The source's errno value, once read() has returned source_error.
    int error() const { return error_; }

private:
    // A byte that is neither whitespace, sign nor digit, kept just past the data so that the
    // scanning loops stop at the end of the buffer without a bounds test of their own.
    static constexpr char sentinel = '\0';

    // Replaces the consumed buffer with the next bytes of the source. False at the end of
    // input or on error.
    bool refill()
    {
        if (done_)
            return false;
        const std::ptrdiff_t got = source_(buffer_.get(), chunk_);
        if (got <= 0) {
            done_ = true;
            error_ = got < 0 ? static_cast<int>(-got) : 0;
            return false;
        }
        pos_ = buffer_.get();
        end_ = pos_ + got;
        *end_ = sentinel;
        return true;
    }

    Source source_;
    std::size_t chunk_;
    std::unique_ptr<char[]> buffer_;
    char* pos_;
    char* end_;
    bool done_ = false;
    int error_ = 0;
};

}  // namespace stackscan
