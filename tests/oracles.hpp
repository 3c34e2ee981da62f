// Answers to check the programs against, worked out from what the programs must do and
// nothing of how they do it: no oracle here includes or calls a program's own code, so a
// fault in that code cannot agree with its own check. "%d" reading is done with the C
// library's strtoll after whitespace written out here, the next greater value by its
// definition, and the span tally step by step in the same IEEE widths.
#pragma once

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace oracles {

// What reading one value gives.
enum class Read {
    ok,
    end_of_input,  // nothing but whitespace was left
    not_a_number,  // no optional sign and digit where a value must start
    out_of_range,  // digits outside the signed 32-bit range
};

// The whitespace "%d" skips: C's isspace in the C locale, which no program changes.
inline bool is_c_space(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads integers from a text as "%d" does, one strtoll call per value.
class PercentDReader {
public:
    explicit PercentDReader(std::string_view text) : text_(text) {}

    Read read(std::int32_t& value)
    {
        while (pos_ < text_.size() && is_c_space(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
        if (pos_ == text_.size())
            return Read::end_of_input;
        // strtoll would skip whitespace of its own; there is none left to skip.
        const char* start = text_.c_str() + pos_;
        if (*start != '+' && *start != '-' && (*start < '0' || *start > '9'))
            return Read::not_a_number;
        // The copy ends at the text's end; a NUL byte inside it stops strtoll as any other
        // byte that is not a digit would.
        char* end = nullptr;
        errno = 0;
        const long long parsed = std::strtoll(start, &end, 10);
        if (end == start)
            return Read::not_a_number;
        pos_ += static_cast<std::size_t>(end - start);
        if (errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX)
            return Read::out_of_range;
        value = static_cast<std::int32_t>(parsed);
        return Read::ok;
    }

    // How many bytes of the text the values read so far took, up to the last one's end.
    std::size_t used() const { return pos_; }

private:
    std::string text_;
    std::size_t pos_ = 0;
};

// Every value a text holds, read until the first read that is not ok, and that read's outcome.
struct Reading {
    std::vector<std::int32_t> values;
    Read last = Read::ok;
};

inline Reading read_until_not_ok(std::string_view text)
{
    PercentDReader reader(text);
    Reading reading;
    std::int32_t value = 0;
    while ((reading.last = reader.read(value)) == Read::ok)
        reading.values.push_back(value);
    return reading;
}

// The value at the least later position that is strictly greater, or -1.
inline std::vector<std::int32_t> next_greater_by_definition(const std::vector<std::int32_t>& values)
{
    std::vector<std::int32_t> answers(values.size(), -1);
    for (std::size_t k = 0; k < values.size(); ++k) {
        for (std::size_t q = k + 1; q < values.size(); ++q) {
            if (values[q] > values[k]) {
                answers[k] = values[q];
                break;
            }
        }
    }
    return answers;
}

// The same answers for inputs too long for the definition: the positions still waiting for a
// greater value, kept in a std::vector.
inline std::vector<std::int32_t> next_greater_by_stack(const std::vector<std::int32_t>& values)
{
    std::vector<std::int32_t> answers(values.size(), -1);
    std::vector<std::size_t> waiting;
    for (std::size_t k = 0; k < values.size(); ++k) {
        while (!waiting.empty() && values[waiting.back()] < values[k]) {
            answers[waiting.back()] = values[k];
            waiting.pop_back();
        }
        waiting.push_back(k);
    }
    return answers;
}

// What stackscan must do with a whole input: its exact standard output when every value it
// needs can be read, or nothing when one cannot (the run must then fail).
struct StackscanOutcome {
    bool accepted;
    std::string out;
};

inline StackscanOutcome stackscan_outcome(std::string_view input)
{
    PercentDReader reader(input);
    std::int32_t count = 0;
    if (reader.read(count) != Read::ok)
        return {false, ""};
    std::vector<std::int32_t> values;
    for (std::int32_t k = 0; k < count; ++k) {
        std::int32_t value = 0;
        if (reader.read(value) != Read::ok)
            return {false, ""};
        values.push_back(value);
    }
    std::string out;
    for (const std::int32_t answer : next_greater_by_definition(values))
        (out += std::to_string(answer)) += ' ';
    return {true, out};
}

// spantally's printed value for ten reals, first and second of each pair in turn, step by
// step as its contract gives them: 32-bit spans and sums, a gain of 4 from a span of 5 on,
// the factor applied to the total widened to 64 bits and rounded back once, then a 32-bit
// scaling truncated toward zero. Each result is stored in a volatile float, which rounds it
// to 32 bits where the processor computes wider (the x87 unit of 32-bit x86).
inline int spantally_printed(const float (&reals)[10])
{
    volatile float total = 0.0f;
    for (int pair = 0; pair < 5; ++pair) {
        const volatile float span = reals[2 * pair + 1] - reals[2 * pair];
        if (span > 1.0f)
            total = (span >= 5.0f ? 4.0f : span) + total;
    }
    if (total >= 15.0f)
        total = static_cast<float>(0.95 * total);
    else if (total <= 4.0f)
        total = static_cast<float>(1.05 * total);
    const volatile float scaled = 10000.0f * total;
    return static_cast<int>(scaled);
}

}  // namespace oracles
