// Inputs of spantally with the value it must print, shared by the unit and program tests.
#pragma once

#include <string>

struct TallyCase {
    const char* input;  // ten reals, as the program reads them
    int printed;
};

// Each comment names what the row guards.
inline const TallyCase tally_cases[] = {
    {"0 1 0 1 0 1 0 1 0 1", 0},                        // a span of exactly 1 adds nothing
    {"0.1 1.1 0 0 0 0 0 0 0 0", 0},                    // the 32-bit span is exactly 1
    {"0 1.0000001 0 0 0 0 0 0 0 0", 10500},            // least total above 0
    {"0 1.01 0 0 0 0 0 0 0 0", 10605},                 // factor applied in 64 bits, not 32
    {"0 1.1 0 0 0 0 0 0 0 0", 11550},                  // scaling in 32 bits, not 64
    {"0 4.5 0 0 0 0 0 0 0 0", 45000},                  // the cap is a threshold
    {"0 5 0 0 0 0 0 0 0 0", 42000},                    // a span of exactly 5 adds 4
    {"0 6 0 0 0 0 0 0 0 0", 42000},
    {"1e30 2e30 0 0 0 0 0 0 0 0", 42000},
    {"0 2 0 2 0 0 0 0 0 0", 42000},                    // a total of exactly 4 takes 1.05
    {"0 4.99 0 0 0 0 0 0 0 0", 49899},                 // truncation, not rounding
    {"0 5 0 5 0 5 0 3 0 0", 142500},                   // a total of exactly 15 takes 0.95
    {"0 5 0 5 0 5 0 2.99 0 0", 149900},
    {"0 5 0 5 0 5 0 5 0 1.25", 163875},                // factor applied in 64 bits, not 32
    {"0 6 0 6 0 6 0 6 0 6", 190000},
    {"0 4.9 0 4.9 0 4.9 0 4.9 0 4.9", 232750},
    {"0 4.9999995 0 4.9999995 0 4.9999995 0 4.9999995 0 4.9999995", 237499},  // the largest
    {"1.5 3.5 2 9 0.5 1.25 3 7.5 10 8", 105000},       // spans 2, 7, 0.75, 4.5 and -2
    {"0 1.1 0 4.9999995 0 4.1 0 1.3 0 1.7", 131999},  // added first to last; last to first gives 132000
    {"0 inf 0 0 0 0 0 0 0 0", 42000},                  // an infinite span is 5 or more
    {"-inf 0 0 0 0 0 0 0 0 0", 42000},
    {"0 1e50 0 0 0 0 0 0 0 0", 42000},                 // too large reads as infinity
    {"inf inf 0 0 0 0 0 0 0 0", 0},                    // a span that is not a number
    {"-inf -inf 0 0 0 0 0 0 0 0", 0},
    {"0 nan 0 0 0 0 0 0 0 0", 0},
    {"0 0x1.2p2 0 0 0 0 0 0 0 0", 45000},              // hexadecimal, 4.5
    {"\n0\t1.5\r\n0   2\n\n0 0\v0 0\f0 0 trailing text", 36750},  // any whitespace, text after the tenth
};
