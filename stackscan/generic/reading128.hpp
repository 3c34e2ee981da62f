// The plain parser of the 128-bit paths, written once over the few steps that each processor
// takes in its own instructions, its LaneSteps. The text is classified 64 bytes at a time,
// where the numbers of a window lie is listed, and they are converted four at a time: two to a
// register where none has more than eight digits, else one to a register, whose values are
// then combined two to a register. Zero-padded numbers are read one at a time, as
// parse_listed_or_halves says. Inlined by force, as halves_reading.hpp says.
//
// A path's LaneSteps gives, in 128-bit registers as lanes128.hpp has them:
//   classify(p): the classes of the 64 bytes from p on;
//   load_two_eights(a, b): the eight bytes from a on, then the eight from b on;
//   load_pair(p): the 32 bytes from p on;
//   two_values(a, b): the values of the sixteen digits (bytes 0 to 9, first digit first) of
//       a and of b, in 64-bit lanes 0 and 1;
//   sixteen_value(digits): the value of one register's sixteen digits;
//   four_short_values(ab, cd): the values of the eight digits of each half of ab and of cd,
//       in the 32-bit lanes, ab's first;
//   negative_lanes(firsts): all ones in the 32-bit lanes of the four entries of a listing
//       from firsts on that are flagged after a minus, zeros in the others;
//   store_four(out, magnitudes, negative): stores four magnitudes below 2^31, in 32-bit
//       lanes, with the signs that negative_lanes gives;
//   store_four_in_range(out, first_two, last_two, negative): as store_four, from magnitudes
//       below 2^63 in 64-bit lanes, two to a register; false, storing nothing, when one is
//       beyond 32 bits with its sign;
//   whitespace_table(): the table that whitespace looks bytes up in, in registers, loaded
//       once for a loop;
//   whitespace(table, bytes): all ones in the lanes of the bytes that are whitespace, zeros
//       in the others;
//   all_zero(bytes): whether every byte is zero;
//   leading_ones(compared): how many bytes of a comparison's result hold all ones before the
//       first that does not, 16 where all do.
// Generic code: each path that uses it includes it in its paths.hpp, inside its namespace
// and target region.

// Each load below reaches at most this far before the number's last digit: the 16 bytes that
// end there.
static_assert(parse_room_before >= 15, "a number's last 16 bytes may start before the text");

template <class LaneSteps>
struct Reading128 {
    // The text's bytes as digits 0 to 9 where `keep` has all ones, and 0 elsewhere.
    [[gnu::always_inline]] static Lanes8 digits_kept(Lanes8 text, Lanes8 keep) { return (text - '0') & keep; }

    // The last `length` (0 to 16) of the 16 bytes from `last - 15` on, as digits.
    [[gnu::always_inline]] static Lanes8 last_digits(const char* last, int length)
    {
        return digits_kept(load_lanes(last - 15), load_lanes(last_bytes_masks + length));
    }

    // The value of the `length` digits (1 to 16) that end at last, leading zeros included.
    [[gnu::always_inline]] static std::uint64_t digits_value(const char* last, int length)
    {
        return LaneSteps::sixteen_value(last_digits(last, length));
    }

    // The sixteen bytes that end `back` bytes before the last digit of a number with `length`
    // digits that ends at last, as 0 to 9 where they are its digits and 0 elsewhere. A number
    // no longer than `back` keeps none of them; its load stays within it, so as to reach no
    // further back.
    [[gnu::always_inline]] static Lanes8 digits_back(const char* last, int length, int back)
    {
        return digits_kept(load_lanes(last - std::min(length - 1, back) - 15),
                           load_lanes(last_bytes_masks + std::clamp(length - back, 0, 16)));
    }

    // Whether the digits of a number of more than 16 digits that ends at last are zeros but
    // for its last 16: checked sixteen bytes at a time, back from the last 16.
    [[gnu::always_inline]] static bool only_leading_zeros(const char* last, int length)
    {
        for (int back = 16; back < length; back += 16) {
            if (!LaneSteps::all_zero(digits_back(last, length, back)))
                return false;
        }
        return true;
    }

    // The value of a plain number with `length` digits that end at last, when it fits in 32
    // bits with its sign; false otherwise, for the exact reader to judge. Sixteen digits make
    // at most 10^16 - 1, which the range test sees whole; a longer number is in range only
    // when all but its last sixteen digits are zeros.
    [[gnu::always_inline]] static bool plain_value(const char* last, int length, std::uint64_t negative, std::int32_t& value)
    {
        if (length > 16 && !only_leading_zeros(last, length))
            return false;
        return to_int32(digits_value(last, std::min(length, 16)), negative != 0, value);
    }

    // The digits of the numbers n and n + 1 in the listing, neither of more than eight: the
    // eight bytes that end at each one's last digit, one number to each half of a register.
    // The last eight bytes of a 16-byte mask keep a number's last `length` of them. Their
    // digit counts less one are the 16-bit lanes `lane` and `lane + 1` of lengths_less_one,
    // which four_lengths_less_one gives: the listing's entries are not read again for them.
    [[gnu::always_inline]] static Lanes8 short_digits_of_two(const char* p, const ListedNumbers& listed, int n,
                                                             std::uint64_t lengths_less_one, int lane)
    {
        // From byte 8 + length on, the masks keep the last `length` of eight bytes: 9 plus the
        // count less one.
        const auto keep_of = [&](int j) { return last_bytes_masks + 9 + length_less_one(lengths_less_one, j); };
        const Lanes8 text = LaneSteps::load_two_eights(p + listed.lasts[n] - 7, p + listed.lasts[n + 1] - 7);
        return digits_kept(text, LaneSteps::load_two_eights(keep_of(lane), keep_of(lane + 1)));
    }

    // Converts the four numbers from k on in the listing into out, when none has more than
    // eight digits, two to a register. Eight digits are always in range.
    [[gnu::always_inline]] static void convert_four_short(const char* p, const ListedNumbers& listed, int k,
                                                          std::uint64_t lengths_less_one, std::int32_t* out)
    {
        LaneSteps::store_four(out,
                              LaneSteps::four_short_values(short_digits_of_two(p, listed, k, lengths_less_one, 0),
                                                           short_digits_of_two(p, listed, k + 2, lengths_less_one, 2)),
                              LaneSteps::negative_lanes(listed.firsts + k));
    }

    // The digits of the number n in the listing, which has at most sixteen, its count less one
    // the 16-bit lane `lane` of lengths_less_one.
    [[gnu::always_inline]] static Lanes8 digits_of(const char* p, const ListedNumbers& listed, int n,
                                                   std::uint64_t lengths_less_one, int lane)
    {
        return last_digits(p + listed.lasts[n], length_less_one(lengths_less_one, lane) + 1);
    }

    // Converts the four numbers from k on in the listing into out, one number to a register,
    // their digit counts less one in lengths_less_one as four_lengths_less_one gives them,
    // none more than 15: false when one is out of range.
    [[gnu::always_inline]] static bool convert_four(const char* p, const ListedNumbers& listed, int k,
                                                    std::uint64_t lengths_less_one, std::int32_t* out)
    {
        const auto digits = [&](int lane) { return digits_of(p, listed, k + lane, lengths_less_one, lane); };
        const Lanes64 first_two = LaneSteps::two_values(digits(0), digits(1));
        const Lanes64 last_two = LaneSteps::two_values(digits(2), digits(3));
        return LaneSteps::store_four_in_range(out, first_two, last_two, LaneSteps::negative_lanes(listed.firsts + k));
    }

    // Whether the digits of each of the four numbers from k on in the listing are zeros but
    // for their last `back`: checked sixteen bytes at a time back from those, four numbers at
    // once.
    [[gnu::always_inline]] static bool only_leading_zeros_of_four(const char* p, const ListedNumbers& listed, int k,
                                                                  int back)
    {
        const std::uint64_t lengths_less_one = four_lengths_less_one(listed, k);
        for (; any_longer_than(lengths_less_one, back); back += 16) {
            Lanes8 leading = {};
            for (int n = k; n < k + 4; ++n)
                leading |= digits_back(p + listed.lasts[n], listed_length(listed, n), back);
            if (!LaneSteps::all_zero(leading))
                return false;
        }
        return true;
    }

    // Converts the four numbers from k on in the listing into out, when one has more than 16
    // digits, as where zeros pad them: false when one is out of range, or has a digit other
    // than zero before its last sixteen. One of them has more than sixteen, so the first
    // sixteen bytes before are checked without asking.
    // Out of line, as are whitespace_blocks and skip_long_whitespace: numbers that long and
    // runs of whitespace that long are rare, and their code inlined in the loops slows the
    // common case (bench/README.md has the counts).
    [[gnu::noinline]] static bool convert_four_long(const char* p, const ListedNumbers& listed, int k, std::int32_t* out)
    {
        Lanes8 leading = {};
        for (int n = k; n < k + 4; ++n)
            leading |= digits_back(p + listed.lasts[n], listed_length(listed, n), 16);
        if (!LaneSteps::all_zero(leading) || !only_leading_zeros_of_four(p, listed, k, 32))
            return false;
        // Their last sixteen digits give the values.
        const std::uint64_t lengths_less_one = four_lengths_less_one(listed, k);
        std::uint64_t last_sixteen_less_one = 0;
        for (int lane = 0; lane < 4; ++lane) {
            const std::uint16_t less_one = std::min<std::uint16_t>(length_less_one(lengths_less_one, lane), 15);
            last_sixteen_less_one |= std::uint64_t{less_one} << (16 * lane);
        }
        return convert_four(p, listed, k, last_sixteen_less_one, out);
    }

    // How many of the digits_seen bytes from p on are digits before the first that is not,
    // all of them where all are: sixteen bytes at a time.
    [[gnu::always_inline]] static int leading_digits(const char* p)
    {
        for (int count = 0; count < halves::digits_seen; count += 16) {
            const int found = LaneSteps::leading_ones(reinterpret_cast<Lanes8>(load_lanes(p + count) - '0' < 10));
            if (found < 16)
                return count + found;
        }
        return halves::digits_seen;
    }

    // How many of the digits_seen bytes from p on are zeros before the first that is not, all
    // of them where all are: sixteen bytes at a time.
    [[gnu::always_inline]] static int leading_zeros(const char* p)
    {
        for (int count = 0; count < halves::digits_seen; count += 16) {
            const int found = LaneSteps::leading_ones(reinterpret_cast<Lanes8>(load_lanes(p + count) == '0'));
            if (found < 16)
                return count + found;
        }
        return halves::digits_seen;
    }

    // How many blocks of 64 bytes from p on hold whitespace alone, before the first that does
    // not.
    [[gnu::noinline]] static int whitespace_blocks(const char* p)
    {
        const auto table = LaneSteps::whitespace_table();
        for (int blocks = 0;; ++blocks, p += 64) {
            // The two pairs in a loop: written out, GCC for SSE4 loads one register twice.
            Lanes8 spaces = ~Lanes8{};
            for (int half = 0; half < 64; half += 32) {
                const LanesPair bytes = LaneSteps::load_pair(p + half);
                spaces &= LaneSteps::whitespace(table, bytes.first) & LaneSteps::whitespace(table, bytes.second);
            }
            if (!LaneSteps::all_zero(~spaces))
                return blocks;
        }
    }

    // The first byte from p on that is not whitespace, 32 bytes at a time.
    [[gnu::noinline]] static const char* skip_long_whitespace(const char* p)
    {
        const auto table = LaneSteps::whitespace_table();
        for (;; p += 32) {
            const LanesPair bytes = LaneSteps::load_pair(p);
            const Lanes8 first = LaneSteps::whitespace(table, bytes.first);
            const Lanes8 second = LaneSteps::whitespace(table, bytes.second);
            if (!LaneSteps::all_zero(~(first & second))) {
                const int found = LaneSteps::leading_ones(first);
                return p + (found < 16 ? found : 16 + LaneSteps::leading_ones(second));
            }
        }
    }

    // How VectorNumberSteps finds a number's digits and their value.
    struct OneNumberSteps {
        static constexpr auto skip_long_whitespace = Reading128::skip_long_whitespace;
        static constexpr auto leading_digits = Reading128::leading_digits;
        static constexpr auto leading_zeros = Reading128::leading_zeros;
        static constexpr auto digits_value = Reading128::digits_value;
    };

    // The ReadingSteps of parse_listed_windows.
    using ReadingSteps = FoursReadingSteps<LaneSteps::classify, whitespace_blocks, plain_value, convert_four_short,
                                           convert_four, convert_four_long>;
};
