// Independent answers to check the programs' logic against: "%d" reading done with the C
// library's strtoll, and the next greater value found by its definition.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "int_reader.hpp"

namespace oracles {

// Reads integers from a text as "%d" does, one strtoll call per value.
class PercentDReader {
public:
    explicit PercentDReader(std::string_view text) : text_(text) {}

    stackscan::ReadStatus read(std::int32_t& value)
    {
        while (pos_ < text_.size() && stackscan::is_space(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
        if (pos_ == text_.size())
            return stackscan::ReadStatus::end_of_input;
        // The copy ends at the text's end; a NUL byte inside it stops strtoll as any other
        // byte that is not a digit would.
        const char* start = text_.c_str() + pos_;
        char* end = nullptr;
        errno = 0;
        const long long parsed = std::strtoll(start, &end, 10);
        if (end == start)
            return stackscan::ReadStatus::not_a_number;
        pos_ += static_cast<std::size_t>(end - start);
        if (errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX)
            return stackscan::ReadStatus::out_of_range;
        value = static_cast<std::int32_t>(parsed);
        return stackscan::ReadStatus::ok;
    }

private:
    std::string text_;
    std::size_t pos_ = 0;
};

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
    if (reader.read(count) != stackscan::ReadStatus::ok)
        return {false, ""};
    std::vector<std::int32_t> values;
    for (std::int32_t k = 0; k < count; ++k) {
        std::int32_t value = 0;
        if (reader.read(value) != stackscan::ReadStatus::ok)
            return {false, ""};
        values.push_back(value);
    }
    std::string out;
    for (const std::int32_t answer : next_greater_by_definition(values))
        (out += std::to_string(answer)) += ' ';
    return {true, out};
}

}  // namespace oracles
