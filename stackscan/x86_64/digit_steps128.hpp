// The multiplications that turn digits into values, for the x86-64 readers, and values into
// digits, for the formatters, each one instruction, for registers of every width: the
// readers' and the formatters' arithmetic is written once over them, in generic vectors,
// with the 128-bit ones here, the 256-bit ones in digit_steps256.hpp and the 512-bit ones in
// avx512/digit_steps.hpp. The 128-bit ones are SSE4's: NEON has a multiply by a constant in
// every lane, and its steps are its own.
// Generic code: each path that uses it includes it in its paths.hpp, inside its namespace
// and target region.

namespace x86_64_detail {

// A register of `bytes` as the compiler's generic vectors, in lanes of 8, 16, 32 and 64 bits.
template <std::size_t bytes>
struct DigitLanes {
    // Typedefs: GCC drops a dependent vector size written after a `using` alias's type.
    typedef std::uint8_t Bytes __attribute__((vector_size(bytes)));
    typedef std::uint16_t Halves __attribute__((vector_size(bytes)));
    typedef std::uint32_t Words __attribute__((vector_size(bytes)));
    typedef std::uint64_t Doubles __attribute__((vector_size(bytes)));
};

// The digit arithmetic, fours_value below and the formatters' texts in
// formatting_steps128.hpp, is written once, in generic vectors, for registers of every
// width, and inlined by force, as generic/formatting.hpp says; each width's DigitSteps give
// the multiplications that generic vectors have no form for, each one instruction:
//   high_halves(x, by): the high half of each 16-bit product, unsigned;
//   multiply_add_halves(x, by): the sums of the adjacent 16-bit products, signed, in 32 bits;
//   multiply_add_bytes(x, by): the sums of the adjacent products of x's unsigned bytes and
//       by's signed bytes, in 16 bits;
//   multiply_low_words(x, by): the 64-bit products of the low 32 bits of each 64-bit lane.
// Each writes its first argument.

// The value of each four digits in a 32-bit lane, from digits (bytes 0 to 9, the first digit
// first) in a register: each pair of digits times 10 and 1, then each pair of pairs times 100
// and 1.
template <class DigitSteps, class Register>
[[gnu::always_inline]] inline Register fours_value(Register digits)
{
    using Halves = typename DigitSteps::Halves;
    using Words = typename DigitSteps::Words;
    auto values = reinterpret_cast<Halves>(digits);
    DigitSteps::multiply_add_bytes(values, Halves{} + static_cast<std::uint16_t>(tens_and_ones));
    DigitSteps::multiply_add_halves(values, reinterpret_cast<Halves>(Words{} + static_cast<std::uint32_t>(hundreds_and_ones)));
    return reinterpret_cast<Register>(values);
}

// The DigitSteps of 128-bit registers.
struct DigitSteps128 : DigitLanes<16> {
    static void high_halves(Halves& x, const Halves& by)
    {
        x = reinterpret_cast<Halves>(_mm_mulhi_epu16(reinterpret_cast<__m128i>(x), reinterpret_cast<__m128i>(by)));
    }
    static void multiply_add_halves(Halves& x, const Halves& by)
    {
        x = reinterpret_cast<Halves>(_mm_madd_epi16(reinterpret_cast<__m128i>(x), reinterpret_cast<__m128i>(by)));
    }
    static void multiply_add_bytes(Halves& x, const Halves& by)
    {
        x = reinterpret_cast<Halves>(_mm_maddubs_epi16(reinterpret_cast<__m128i>(x), reinterpret_cast<__m128i>(by)));
    }
    static void multiply_low_words(Doubles& x, const Doubles& by)
    {
        x = reinterpret_cast<Doubles>(_mm_mul_epu32(reinterpret_cast<__m128i>(x), reinterpret_cast<__m128i>(by)));
    }
};

}  // namespace x86_64_detail
