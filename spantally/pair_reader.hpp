// Reads the ten reals of five pairs with the C library's "%f".
#pragma once

#include <cerrno>
#include <cstdio>

#include "tally.hpp"

namespace spantally {

enum class ReadStatus {
    ok,
    missing,       // the input ended first
    not_a_number,  // text that "%f" does not accept
    out_of_memory, // "%f" could not hold the text of a value
    read_error,    // the stream reported an error
};

struct PairsRead {
    ReadStatus status;
    int value_number;  // the value that could not be read, from 1 to 10; 0 when all were
    int error;         // errno, for a read error
};

// "%f" is the C library's conversion to a 32-bit real, with all its forms: decimal,
// hexadecimal, "inf" and "nan", and infinity for a value too large. Reading stops at the first
// value that cannot be read, and nothing after the tenth is read.
inline PairsRead read_pairs(std::FILE* in, Pairs& pairs)
{
    int value_number = 0;
    for (auto& pair : pairs) {
        for (float& value : pair) {
            ++value_number;
            errno = 0;
            const int got = std::fscanf(in, "%f", &value);
            if (got == 1)
                continue;
            if (std::ferror(in))
                return {ReadStatus::read_error, value_number, errno};
            // The C library gathers a value's text in a buffer of its own that grows with it;
            // when that fails, it reports EOF with ENOMEM and no error on the stream.
            if (got == EOF && errno == ENOMEM)
                return {ReadStatus::out_of_memory, value_number, 0};
            return {got == EOF ? ReadStatus::missing : ReadStatus::not_a_number, value_number, 0};
        }
    }
    return {ReadStatus::ok, 0, 0};
}

}  // namespace spantally
