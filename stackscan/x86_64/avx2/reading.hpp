// The plain parser with AVX2: classifies the text 64 bytes at a time, lists where the
// numbers of a window of up to 4 KiB lie, then converts them four at a time, all four in one
// register where none has more than eight digits, else two to a register, up to sixteen
// digits with an optional sign (longer ones when their leading digits are zeros) without a
// branch on their lengths. Numbers of more than 32 digits, which take more than one load
// each, are read one at a time, as parse_listed_or_halves says.

// The ReadingSteps of parse_listed_windows: four numbers at a time, all four to a register where
// none has more than eight digits, else two.
using ReadingSteps = FoursReadingSteps<x86_256::classify_256, x86_256::whitespace_blocks_256, x86_128::Reading::plain_value,
                                       x86_256::convert_four_short, x86_256::convert_four, x86_256::convert_four_long>;

// Reads plain numbers from pos into out, at most `wanted`, as parse_listed_or_halves does,
// numbers of more than 32 digits one at a time.
inline std::size_t parse_plain(const char*& pos, const char* end, std::int32_t* out, std::size_t wanted)
{
    using OneNumberSteps = x86_128::Reading::OneNumberSteps;
    return parse_listed_or_halves<ReadingSteps, OneNumberSteps, halves::halves_avx2>(pos, end, out, wanted);
}
