// The vector paths' way of reading, shared by them: the text is classified 64 bytes at a time
// into one bit a byte for each class; where the numbers of a window of blocks start and end is
// listed from those bits, its listing; and the numbers are then converted from the listing, none
// waiting for where the one before ended. Each path brings its own classification and
// conversion in its ReadingSteps, and lists with list_bits, but AVX-512, which lists by byte
// compression. Inlined by force, as halves_reading.hpp says.
// Generic code: each path that uses it includes it in its paths.hpp, inside its namespace
// and target region.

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
template <class ReadingSteps>
class BlockMarker {
public:
    [[gnu::always_inline]] explicit BlockMarker(const char* p) : p_(p), next_(ReadingSteps::classify(p)) {}

    [[gnu::always_inline]] BlockMarks next()
    {
        const ByteClasses c = next_;
        p_ += 64;
        next_ = ReadingSteps::classify(p_);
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
// are listed a byte at a time. Deciding a window at a time, not a block, keeps the choice
// from changing at each block where the text is near the line.
inline constexpr int dense_numbers_per_block = 12;
// Where a window holds fewer numbers than one in this many blocks, the text is sparse, and the
// whitespace between numbers may run long: a run of whole blocks of it after each window is
// crossed by the path's test of a block, cheaper than marking it, and the next window is
// small, so that it ends soon after its number. The text stays sparse while each small
// window holds one number at most. Denser text is marked whole.
inline constexpr int sparse_blocks_per_number = 8;
inline constexpr int sparse_window_blocks = 2;

// Where the numbers of a window lie, from its start: each first digit, with bit 15 set when a
// minus sign stands before it, and each last digit. A number takes at least two bytes with
// the one after it, so a block holds at most 32; up to 32 entries past the count are written.
struct ListedNumbers {
    static constexpr int most = window_blocks * 32 + 32;
    static constexpr std::uint16_t after_minus = 0x8000;
    static constexpr std::uint16_t offset = 0x7FFF;  // the bits of an entry that give its place
    std::uint16_t firsts[most];
    std::uint16_t lasts[most];
};

// A one in each of four 16-bit lanes.
inline constexpr std::uint64_t four_lanes = 0x0001000100010001;

// The entry of the lowest set bit of `bits`: its offset from base, flagged with after_minus
// where `flagged` has the bit too.
template <std::unsigned_integral Word>
[[gnu::always_inline]] inline std::uint16_t lowest_bit_entry(Word bits, Word flagged, int base)
{
    constexpr int width = 8 * sizeof(Word);
    const int bit = countr_zero(bits);
    const auto flag = static_cast<std::uint16_t>(((flagged >> (bit & (width - 1))) & 1) << 15);
    return static_cast<std::uint16_t>((base + bit) | flag);
}

// Writes the entries of the set bits of a word, lowest first, and returns their count: one
// step a bit, in rounds of a few steps until no bit is left, so that the loop's exit depends
// on the count alone. Up to three entries past the count are written, from the empty word's
// count, which nothing reads. A 64-bit processor counts the bits in an instruction or a few.
// A 32-bit one has no such instruction and lists a block's mask in two halves: it takes rounds
// of two, as the last round of each half wastes steps, and the count from the steps.
template <std::unsigned_integral Word>
[[gnu::always_inline]] inline int list_word_bits(Word bits, Word flagged, int base, std::uint16_t* to)
{
    if constexpr (words_are_32_bits) {
        int listed = 0;
        bool last_wasted = false;
        while (bits != 0) {
            to[listed] = lowest_bit_entry(bits, flagged, base);
            bits &= bits - 1;
            last_wasted = bits == 0;
            to[listed + 1] = lowest_bit_entry(bits, flagged, base);
            bits &= bits - 1;
            listed += 2;
        }
        return listed - static_cast<int>(last_wasted);
    } else {
        const int count = popcount(bits);
        for (int k = 0; bits != 0; k += 4) {
            for (int step = 0; step < 4; ++step) {
                to[k + step] = lowest_bit_entry(bits, flagged, base);
                bits &= bits - 1;
            }
        }
        return count;
    }
}

// The offsets of the set bits of 64, as list_word_bits writes them. A 32-bit processor lists
// each half in its own registers: a step on 64 bits would take it two or three instructions.
[[gnu::always_inline]] inline int list_bits_bit_by_bit(std::uint64_t bits, std::uint64_t flagged, int base,
                                                       std::uint16_t* to)
{
    if constexpr (words_are_32_bits) {
        const int low = list_word_bits(static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(flagged), base, to);
        return low + list_word_bits(static_cast<std::uint32_t>(bits >> 32), static_cast<std::uint32_t>(flagged >> 32),
                                    base + 32, to + low);
    } else {
        return list_word_bits(bits, flagged, base, to);
    }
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

// Writes the offsets of the set bits, as list_bits_bit_by_bit does, eight entries for each byte
// of `bits`, looked up by its value, and the next byte's where its set bits' entries end: the
// cost does not grow with the count. Up to eight entries past the count are written.
[[gnu::always_inline]] inline int list_bits_by_bytes(std::uint64_t bits, std::uint64_t flagged, int base,
                                                     std::uint16_t* to)
{
    using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
    static_assert(sizeof(SetBitPlaces) == sizeof(Bytes16));
    static_assert(ListedNumbers::after_minus == 0x8000 && 64 * window_blocks <= 0x8000, "an entry's flag is its top bit");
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
        // Each entry's two bytes in the machine's order.
        Bytes16 entries;
        if constexpr (std::endian::native == std::endian::little)
            entries = __builtin_shufflevector(low_bytes, high_bytes, 0, 24, 1, 25, 2, 26, 3, 27, 4, 28, 5, 29, 6, 30, 7, 31);
        else
            entries = __builtin_shufflevector(low_bytes, high_bytes, 24, 0, 25, 1, 26, 2, 27, 3, 28, 4, 29, 5, 30, 6, 31, 7);
        std::memcpy(to + count, &entries, sizeof entries);
        count += popcount(set);
        // A compiler barrier on 32-bit processors: without it GCC interleaves the eight
        // steps, which then keep their table rows and bases in more registers than 32-bit arm
        // has, and move them through the stack. On arm64 it changes the register allocation
        // elsewhere, for more instructions on zero-padded numbers (bench/README.md has the
        // counts).
        if constexpr (words_are_32_bits)
            asm volatile("" ::: "memory");
    }
    return count;
}

// list_bits_bit_by_bit or list_bits_by_bytes, the second where the text is dense with numbers,
// as with short ones: then it takes fewer steps.
[[gnu::always_inline]] inline int list_bits(std::uint64_t bits, std::uint64_t flagged, int base, std::uint16_t* to,
                                            bool dense)
{
    return dense ? list_bits_by_bytes(bits, flagged, base, to)
                 : list_bits_bit_by_bit(bits, flagged, base, to);
}

// Four 16-bit entries from p on in the lanes of a word, the first in the lowest.
[[gnu::always_inline]] inline std::uint64_t four_entries(const std::uint16_t* p)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t lanes = 0;
        std::memcpy(&lanes, p, sizeof lanes);
        return lanes;
    }
    std::uint64_t lanes = 0;
    for (int lane = 0; lane < 4; ++lane)
        lanes |= std::uint64_t{p[lane]} << (16 * lane);
    return lanes;
}

// The digit counts of the four numbers from k on in the listing, less one each, in 16-bit lanes:
// no lane borrows, as every last digit follows its first.
[[gnu::always_inline]] inline std::uint64_t four_lengths_less_one(const ListedNumbers& listed, int k)
{
    return four_entries(listed.lasts + k) - (four_entries(listed.firsts + k) & (four_lanes * ListedNumbers::offset));
}

// The digit count less one of the number in the 16-bit lane `lane` of what four_lengths_less_one
// gives, unsigned, so that an address it is added to takes it as it stands.
[[gnu::always_inline]] inline std::uint16_t length_less_one(std::uint64_t lengths_less_one, int lane)
{
    return static_cast<std::uint16_t>(lengths_less_one >> (16 * lane));
}

// Whether any of four numbers, as four_lengths_less_one gives their lengths, has more than
// `digits` digits (up to 2^14): adding 0x8000 - digits to such a lane sets its top bit.
// No lane carries into the next, so a 32-bit processor adds each half on its own, where a
// 64-bit addition would take it a carry to pass.
[[gnu::always_inline]] inline bool any_longer_than(std::uint64_t lengths_less_one, int digits)
{
    constexpr int top_bit = 0x8000;
    if constexpr (words_are_32_bits) {
        constexpr std::uint32_t two_lanes = 0x00010001;
        const std::uint32_t added = two_lanes * static_cast<std::uint32_t>(top_bit - digits);
        const auto low = static_cast<std::uint32_t>(lengths_less_one);
        const auto high = static_cast<std::uint32_t>(lengths_less_one >> 32);
        return (((low + added) | (high + added)) & (two_lanes * top_bit)) != 0;
    } else {
        const std::uint64_t added = four_lanes * static_cast<std::uint64_t>(top_bit - digits);
        return ((lengths_less_one + added) & (four_lanes * top_bit)) != 0;
    }
}

// What list_window lists of a window.
struct WindowSummary {
    int whole;         // numbers whose last digit is followed by a plain byte within the window
    int first_digits;  // first digits listed, of whole numbers or not
    int odd_at;        // the offset of the first odd byte, or the window's length where it has none
};

// Lists the numbers of up to `blocks` blocks from p, stopping at the block that holds the first
// odd byte: one that is neither whitespace, sign nor digit, or a sign not followed by a digit.
// A whole number's last digit is followed by a plain byte within the window, so it ends as
// "%d" would end it. The byte before p is never a digit. `dense` says that the text before
// held many numbers a block, for the path's list.
template <class ReadingSteps>
[[gnu::always_inline]] inline WindowSummary list_window(const char* p, int blocks, bool dense, ListedNumbers& listed)
{
    BlockMarker<ReadingSteps> marker(p);
    int first_count = 0;
    int last_count = 0;
    for (int b = 0;; ++b) {
        BlockMarks marks = marker.next();
        const bool final = marks.odd != 0 || b == blocks - 1;
        int odd_at = 64;  // in the block
        if (final) {
            // The byte after a whole number's last digit lies before the odd byte, or before
            // the window's last byte.
            odd_at = countr_zero(marks.odd);
            marks.lasts &= odd_at >= 2 ? (std::uint64_t{1} << (odd_at - 1)) - 1 : 0;
        }
        first_count += ReadingSteps::list(marks.firsts, marks.after_minus, 64 * b, listed.firsts + first_count, dense);
        last_count += ReadingSteps::list(marks.lasts, 0, 64 * b, listed.lasts + last_count, dense);
        if (final) {
            // When the odd byte opens the block, a last digit just before it is not whole.
            if ((marks.odd & 1) != 0 && last_count > 0 && listed.lasts[last_count - 1] == 64 * b - 1)
                --last_count;
            return {last_count, first_count, 64 * b + odd_at};
        }
    }
}

// Where the next window starts once every whole number of this one is taken: just before the
// first digit of the number that is not whole, or before the odd byte, or at the window's last
// byte where it has neither. Every byte from the end of the last whole number up to that place
// is whitespace, and the byte there is whitespace or the sign of the number that follows. 0
// where the window starts with a number that is not whole, or with an odd byte.
[[gnu::always_inline]] inline int resume_offset(const ListedNumbers& listed, const WindowSummary& summary)
{
    const int next_first = summary.first_digits > summary.whole ? listed.firsts[summary.whole] & ListedNumbers::offset
                                                                 : summary.odd_at;
    return std::max(std::min(next_first, summary.odd_at) - 1, 0);
}

// The number of digits of a number, from its entries in a listing.
[[gnu::always_inline]] inline int listed_length(std::uint16_t first, std::uint16_t last)
{
    return last - (first & ~ListedNumbers::after_minus) + 1;
}

// The number of digits of the number n in the listing.
[[gnu::always_inline]] inline int listed_length(const ListedNumbers& listed, int n)
{
    return listed_length(listed.firsts[n], listed.lasts[n]);
}

// Converts the numbers of a listing from `from` on four at a time, as many fours as are
// listed up to `numbers` and are wanted, while all four are plain numbers in range, any
// digits before their last sixteen zeros; returns how many it converted. A path gives its
// three ways of converting the four numbers from k on into out:
//   four_short(p, listed, k, lengths_less_one, out): none has more than eight digits, whose
//       counts less one lengths_less_one gives as four_lengths_less_one does; eight digits
//       are always in range;
//   four(p, listed, k, lengths_less_one, out): none has more than sixteen; false when one is
//       out of range;
//   four_long(p, listed, k, out): one has more than sixteen; false when one is out of range,
//       or has a digit other than zero before its last sixteen.
template <auto four_short, auto four, auto four_long>
[[gnu::always_inline]] inline int convert_by_fours(const char* p, const ListedNumbers& listed, int from, int numbers,
                                                   std::int32_t* out, std::size_t wanted)
{
    // The end of what may be converted: the listed numbers, or the values wanted, whichever ends first.
    const int end = from + static_cast<int>(std::min(static_cast<std::size_t>(numbers - from), wanted));
    int taken = from;
    for (; taken + 4 <= end; taken += 4) {
        std::int32_t* const to = out + (taken - from);
        const std::uint64_t lengths_less_one = four_lengths_less_one(listed, taken);
        if (!any_longer_than(lengths_less_one, 8)) {
            four_short(p, listed, taken, lengths_less_one, to);
        } else if (any_longer_than(lengths_less_one, 16)) [[unlikely]] {
            if (!four_long(p, listed, taken, to))
                break;
        } else if (!four(p, listed, taken, lengths_less_one, to)) {
            break;
        }
    }
    return taken - from;
}

// The ReadingSteps of a path that converts four numbers at a time by convert_by_fours, from its
// classification, its count of blocks of whitespace, its read of one number and its three ways
// of converting four.
template <auto path_classify, auto path_whitespace_blocks, auto path_plain_value, auto four_short, auto four, auto four_long>
struct FoursReadingSteps {
    static constexpr auto classify = path_classify;
    static constexpr auto whitespace_blocks = path_whitespace_blocks;
    static constexpr auto list = list_bits;
    static constexpr auto plain_value = path_plain_value;
    static constexpr auto convert_batches = convert_by_fours<four_short, four, four_long>;
};

// A path's own work for parse_listed_windows:
//   classify(p): the classes of the 64 bytes from p on;
//   whitespace_blocks(p): how many blocks of 64 bytes from p on hold whitespace alone, before
//       the first that does not;
//   list(bits, flagged, base, to, dense): as list_bits, writing at most 32 entries past
//       the count;
//   convert_batches(p, listed, from, numbers, out, wanted): converts the numbers from `from` on
//       several at a time, four or eight, as many as it can up to `numbers` and `wanted`, and
//       returns how many it converted (0 where the path has no such step);
//   plain_value(last, length, negative, value): the value of the number of `length` digits
//       that end at last, with a minus sign before it when `negative` is 1; false when the
//       plain parser does not take it.
template <class ReadingSteps>
concept WindowReading = requires(const char* p, std::uint64_t bits, int n, std::uint16_t* to,
                                 const ListedNumbers& listed, std::int32_t* out, std::size_t wanted, std::int32_t& value) {
    { ReadingSteps::classify(p) } -> std::same_as<ByteClasses>;
    { ReadingSteps::whitespace_blocks(p) } -> std::same_as<int>;
    { ReadingSteps::list(bits, bits, n, to, true) } -> std::same_as<int>;
    { ReadingSteps::convert_batches(p, listed, n, n, out, wanted) } -> std::same_as<int>;
    { ReadingSteps::plain_value(p, n, bits, value) } -> std::same_as<bool>;
};

// What parse_listed_windows carries from one window to the next.
struct WindowState {
    int size = first_window_blocks;  // the next window's, in blocks
    bool dense = false;              // the last window held many numbers a block
    bool sparse = false;             // the text holds few numbers, far apart

    void widen() { size = std::min(2 * size, window_blocks); }
};

// Reads plain numbers from pos into out, at most `wanted`, and moves pos just past the last
// one read. A number is taken only when the byte after it is plain too; anything else (a byte
// that is neither whitespace, sign nor digit, a lone sign, a value out of range, a number that
// runs past the window, the end of the data) stops the run before it, for the exact reader to
// judge. The text
// must be readable from parse_room_before bytes before pos to parse_room_after bytes past
// end, and the bytes from end on must not be plain.
template <WindowReading ReadingSteps>
[[gnu::always_inline]] inline std::size_t parse_listed_windows(const char*& pos, const char* end,
                                                               std::int32_t* out, std::size_t wanted)
{
    ListedNumbers listed;
    std::size_t read = 0;
    const char* p = pos;
    WindowState window;
    while (read < wanted && p < end) {
        const auto blocks = static_cast<int>(std::min<std::ptrdiff_t>((end - p + 63) / 64, window.size));
        const WindowSummary summary = list_window<ReadingSteps>(p, blocks, window.dense, listed);
        const int numbers = summary.whole;
        const bool odd_found = summary.odd_at < 64 * blocks;
        window.dense = numbers > dense_numbers_per_block * blocks;
        // A small window holds one number where the text is still sparse.
        window.sparse = window.sparse ? numbers <= 1 : numbers * sparse_blocks_per_number < blocks;
        // Four at a time where the path can; the rest one by one, where the first that is not
        // plain stops the window.
        int taken = ReadingSteps::convert_batches(p, listed, 0, numbers, out + read, wanted - read);
        read += static_cast<std::size_t>(taken);
        for (; taken < numbers && read < wanted; ++taken, ++read) {
            const int last = listed.lasts[taken];
            if (!ReadingSteps::plain_value(p + last, listed_length(listed, taken), listed.firsts[taken] >> 15, out[read]))
                break;
        }
        // The number that stopped the window is the exact reader's; after the last one wanted,
        // nothing is read.
        if (taken < numbers || read == wanted) {
            p += taken > 0 ? listed.lasts[taken - 1] + 1 : 0;
            break;
        }
        // Every whole number was taken, and the whitespace after them is crossed where it was
        // classified: the next window starts where the next number may.
        const int resume = resume_offset(listed, summary);
        if (resume == 0) {
            // A number longer than a small window is looked for again in a wider one.
            if (!odd_found && blocks == window.size && window.size < window_blocks) {
                window.widen();
                continue;
            }
            // One longer than the widest is the exact reader's.
            break;
        }
        p += resume;
        // So is an odd byte.
        if (odd_found)
            break;
        if (window.sparse) {
            // The bytes from end on are not whitespace: the run stops there at the latest.
            p += 64 * ReadingSteps::whitespace_blocks(p);
            window.size = sparse_window_blocks;
        } else {
            window.widen();
        }
    }
    pos = p;
    return read;
}

// Reads plain numbers from pos into out, at most `wanted`, as parse_listed_windows does with
// a path's ReadingSteps, or, where halves_ahead says so by the path's row of thresholds,
// one at a time in the halves with the path's OneNumberSteps.
template <WindowReading ReadingSteps, class OneNumberSteps, halves::HalvesThresholds thresholds = halves::halves_128>
[[gnu::always_inline]] inline std::size_t parse_listed_or_halves(const char*& pos, const char* end, std::int32_t* out,
                                                                 std::size_t wanted)
{
    using NumberSteps = halves::VectorNumberSteps<OneNumberSteps>;
    // The row's numbers go on as plain ints: read from the row inside halves_ahead's
    // lambdas, they moved GCC's registers in the parsers.
    if (!halves::halves_ahead<OneNumberSteps, thresholds.fewest_digits, thresholds.most_whitespace>(pos))
        return parse_listed_windows<ReadingSteps>(pos, end, out, wanted);
    const char* const last = halves::halves_window_end<NumberSteps>(pos, end, wanted);
    // Where the path's one-at-a-time read declines the first number, as one longer than its
    // loads measure, read_plain_number may take it.
    if (last == pos)
        return halves::read_plain_in_halves(pos, end, out, wanted);
    return halves::read_window<Signs::mixed, NumberSteps>(pos, last, end, out, wanted);
}
