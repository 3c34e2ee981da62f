// The digit steps of 256-bit registers, as digit_steps128.hpp says.
// Generic code: each path that uses it includes it in its paths.hpp, inside its namespace
// and target region.

namespace x86_64_detail {

// The DigitSteps of 256-bit registers.
struct DigitSteps256 : DigitLanes<32> {
    static void high_halves(Halves& x, const Halves& by)
    {
        x = reinterpret_cast<Halves>(_mm256_mulhi_epu16(reinterpret_cast<__m256i>(x), reinterpret_cast<__m256i>(by)));
    }
    static void multiply_add_halves(Halves& x, const Halves& by)
    {
        x = reinterpret_cast<Halves>(_mm256_madd_epi16(reinterpret_cast<__m256i>(x), reinterpret_cast<__m256i>(by)));
    }
    static void multiply_add_bytes(Halves& x, const Halves& by)
    {
        x = reinterpret_cast<Halves>(_mm256_maddubs_epi16(reinterpret_cast<__m256i>(x), reinterpret_cast<__m256i>(by)));
    }
    static void multiply_low_words(Doubles& x, const Doubles& by)
    {
        x = reinterpret_cast<Doubles>(_mm256_mul_epu32(reinterpret_cast<__m256i>(x), reinterpret_cast<__m256i>(by)));
    }
};

}  // namespace x86_64_detail
