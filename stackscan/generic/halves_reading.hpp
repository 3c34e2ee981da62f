// The halves, with which the portable path reads every plain number and the vector
// paths their zero-padded ones and the ones far apart: numbers read one at a time by a
// path's NumberSteps, a window cut in two between numbers and its halves read in turns, two
// chains of reads that the processor runs side by side, as where each number ends decides
// where the next one begins. The reading's steps, here and in listed_reading.hpp and
// reading128.hpp, are inlined by force: left to GCC, some stay out of line, for up to 4% more
// instructions in reading (bench/README.md).
// Generic code: each path that uses it includes it in its paths.hpp, inside its namespace
// and target region.

namespace halves {

// Whether the halves are read in turns: where the processor issues one instruction at a time
// (platform.hpp), their chains gain nothing, and the numbers are read one after another, with
// 8% fewer instructions on armel's full range (bench/README.md).
#if defined(STACKSCAN_ONE_INSTRUCTION_AT_A_TIME)
inline constexpr bool halves_run_side_by_side = false;
#else
inline constexpr bool halves_run_side_by_side = true;
#endif

// The most bytes a window takes: the values of its second half wait on the stack.
inline constexpr std::size_t halves_window = 8192;

// A window shorter than this is left to the exact reader.
inline constexpr std::ptrdiff_t shortest_window = 64;

inline bool is_digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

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
// halves_window bytes.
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
    if (skip_whitespace<NumberSteps::skip_long_whitespace>(first) < middle) {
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
    if (halves_run_side_by_side && wanted > static_cast<std::size_t>(last - pos) / 2)
        return read_halves<signs, NumberSteps>(pos, last, out);
    std::size_t read = 0;
    while (read < wanted && NumberSteps::template read<signs>(pos, end, out[read]))
        ++read;
    return read;
}

// The end of the window that the halves read from pos with NumberSteps, or pos where none
// is wanted, or the window is short or its first number is not plain: then the exact reader
// takes it at once, since numbers it must read one after another cost no more than a call
// each.
template <class NumberSteps>
[[gnu::always_inline]] inline const char* halves_window_end(const char* pos, const char* end, std::size_t wanted)
{
    if (wanted == 0 || end - pos < shortest_window)
        return pos;
    const char* last = pos + std::min(end - pos, static_cast<std::ptrdiff_t>(halves_window));
    // The first number is tried before the window's end is sought, so that a number longer
    // than the window is not walked back over: it fails the read, which finds its end many
    // bytes at a time. A number that ends before the window's full length ends before the end
    // sought too, which lies past its last digit, so the read decides as it would there.
    const char* first = pos;
    std::int32_t ignored = 0;
    if (!NumberSteps::template read<Signs::alike>(first, last, ignored))
        return pos;
    // The window ends just past a byte that is not a digit, so that no number runs past it.
    while (is_digit(last[-1]))
        --last;
    return last - pos < shortest_window ? pos : last;
}

// The read of one number that read_halves repeats: read_plain_number, or a path's own read
// with the same contract, and the skip of long whitespace that skip_whitespace takes with it.
struct PlainNumberSteps {
    static constexpr auto skip_long_whitespace = stackscan::skip_long_whitespace;

    template <Signs signs>
    [[gnu::always_inline]] static bool read(const char*& pos, const char* stop, std::int32_t& value)
    {
        return read_plain_number<signs>(pos, stop, value);
    }
};

// The portable reader's window, one function for each way the signs come.
template <Signs signs>
[[gnu::noinline]] std::size_t read_plain_window(const char*& pos, const char* last, const char* end, std::int32_t* out,
                                                std::size_t wanted)
{
    return read_window<signs, PlainNumberSteps>(pos, last, end, out, wanted);
}

// The end of the window of plain numbers that read_plain_number reads from pos on, with pos
// moved past the whitespace before its first number, so that it is crossed once; or pos, where
// none is wanted or there is no window to read (and then pos moves only where some are wanted).
[[gnu::always_inline]] inline const char* plain_window_end(const char*& pos, const char* end, std::size_t wanted)
{
    if (wanted == 0)
        return pos;
    pos = skip_whitespace(pos);
    return halves_window_end<PlainNumberSteps>(pos, end, wanted);
}

// Reads plain numbers from pos into out, at most `wanted`, in the halves with
// read_plain_number, as the portable path reads numbers whose signs come mixed: for a vector
// path whose next number its one-at-a-time read declines, as one longer than that read's
// loads measure, which read_plain_number reads on eight bytes at a time. Out of line, as
// such numbers are rare.
[[gnu::noinline]] inline std::size_t read_plain_in_halves(const char*& pos, const char* end, std::int32_t* out,
                                                          std::size_t wanted)
{
    const char* const last = plain_window_end(pos, end, wanted);
    return last == pos ? 0 : read_plain_window<Signs::mixed>(pos, last, end, out, wanted);
}

// The first digit of the number from pos on, past its whitespace and sign, with whether the
// sign is a minus, by a vector path, whose OneNumberSteps gives skip_long_whitespace.
template <class OneNumberSteps>
[[gnu::always_inline]] inline const char* digits_start(const char* pos, bool& negative)
{
    pos = skip_whitespace<OneNumberSteps::skip_long_whitespace>(pos);
    negative = *pos == '-';
    return pos + (negative || *pos == '+');
}

// When a vector path reads numbers one at a time, in the halves, rather than in windows:
// where a call's first or second number is padded with zeros to fewest_digits digits or more,
// as in columns of fixed width, each number's end is found from many bytes at once, and then
// its value, with fewer steps than classifying its text and listing it; and where each of the
// first two numbers comes after fewest_whitespace_in_halves to most_whitespace bytes of
// whitespace, each one's start is found by skipping the whitespace 32 bytes at a time, in the
// path's registers, with fewer steps than classifying and marking its blocks. Longer runs are
// crossed a block at a time, as parse_listed_windows does where numbers are sparse: there a
// window of the halves holds too few numbers.
struct HalvesThresholds {
    int fewest_digits;
    int most_whitespace;
};
inline constexpr int most_digits_measured = 255;
inline constexpr int fewest_whitespace_in_halves = 64;
// Each vector path's row. The AVX2 and AVX-512 readers convert a number of up to 32 digits
// from the one 32-byte load that ends at its last digit, and classify and mark a block with
// fewer steps than the 128-bit paths: AVX2 reads numbers one at a time after runs of
// whitespace up to 1 KiB, and after longer ones in windows. AVX-512, whose windows take fewer
// steps again, reads them all in windows; the other way has not been measured on it.
inline constexpr HalvesThresholds halves_128{.fewest_digits = 12, .most_whitespace = 4095};
inline constexpr HalvesThresholds halves_avx2{.fewest_digits = 33, .most_whitespace = 1023};
inline constexpr HalvesThresholds halves_avx512{.fewest_digits = 33, .most_whitespace = 0};
// How many bytes from a number's first digit a path's leading_digits and leading_zeros look
// at, sixteen at a time: one more than the most, so that a longer number shows as longer.
inline constexpr int digits_seen = most_digits_measured + 1;
static_assert(digits_seen % 16 == 0);

// Whether the first number from pos on has fewest_digits digits or more, or the second from
// fewest_digits to most_digits_measured, as numbers so padded come in turn with shorter ones
// too, or the runs of whitespace before both of them, each with its sign, have from
// fewest_whitespace_in_halves bytes to most_whitespace. `OneNumberSteps` as
// VectorNumberSteps takes it.
template <class OneNumberSteps, int fewest_digits, int most_whitespace>
[[gnu::always_inline]] inline bool halves_ahead(const char* pos)
{
    const auto padded = [](int digits) {
        return digits >= fewest_digits && digits <= most_digits_measured;
    };
    const auto spaced = [](std::ptrdiff_t spaces) {
        return spaces >= fewest_whitespace_in_halves && spaces <= most_whitespace;
    };
    bool negative = false;
    const char* const first = digits_start<OneNumberSteps>(pos, negative);
    const int first_digits = OneNumberSteps::leading_digits(first);
    // A first number longer than leading_digits sees goes to the halves too, where
    // parse_listed_or_halves reads it with read_plain_number: a window would classify its
    // text only to stop there.
    if (padded(first_digits) || first_digits > most_digits_measured)
        return true;
    const char* const after_first = first + first_digits;
    const char* const second = digits_start<OneNumberSteps>(after_first, negative);
    // Or-ed and and-ed as bits: as branches, GCC lays the halves' loop out with a few more steps.
    const int spaced_both = int{spaced(first - pos)} & int{spaced(second - after_first)};
    return (int{padded(OneNumberSteps::leading_digits(second))} | spaced_both) != 0;
}

// The read of one number for the halves, with read_plain_number's
// contract, by a vector path, whose OneNumberSteps gives, in 128-bit registers,
//   skip_long_whitespace(p): the first byte from p on that is not whitespace, many at a time
//       (digits_start takes it);
//   leading_digits(p), leading_zeros(p): how many of the digits_seen bytes from p on are
//       digits, or zeros, before the first that is not, all of them where all are, looking
//       sixteen bytes at a time;
//   digits_value(last, length): the value of the `length` digits (1 to 16) that end at
//       last.
// The zeros are counted only once the number's end is found, so that the next number's
// place does not wait on them: a number with more than sixteen digits after them is out of
// range, for the exact reader to report. It reads up to fifteen bytes past the digits, and
// where digits_value reaches before them. No branch depends on the signs.
template <class OneNumberSteps>
struct VectorNumberSteps {
    static constexpr auto skip_long_whitespace = OneNumberSteps::skip_long_whitespace;

    template <Signs>
    [[gnu::always_inline]] static bool read(const char*& pos, const char* stop, std::int32_t& value)
    {
        // A run of digits ends at the end of the data at the latest, where the load that
        // finds its end may start.
        static_assert(parse_room_after >= 16, "the digits' loads stay within the room");
        bool negative = false;
        const char* const p = digits_start<OneNumberSteps>(pos, negative);
        const int length = OneNumberSteps::leading_digits(p);
        if (length == 0 || length > most_digits_measured || p + length >= stop ||
            (length > 16 && OneNumberSteps::leading_zeros(p) < length - 16) ||
            !to_int32(OneNumberSteps::digits_value(p + length - 1, std::min(length, 16)), negative, value))
            return false;
        pos = p + length;
        return true;
    }
};

}  // namespace halves
