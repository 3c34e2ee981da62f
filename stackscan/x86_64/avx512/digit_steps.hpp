// The digit steps of 512-bit registers, as x86_64/digit_steps128.hpp says.

// The DigitSteps of 512-bit registers.
struct DigitSteps512 : x86_64_detail::DigitLanes<64> {
    static void high_halves(Halves& x, const Halves& by)
    {
        // Keeps the upper 16 bits of each unsigned product, so 0x8000 by 2 gives 1.
        x = reinterpret_cast<Halves>(_mm512_mulhi_epu16(reinterpret_cast<__m512i>(x), reinterpret_cast<__m512i>(by)));
    }
    static void multiply_add_halves(Halves& x, const Halves& by)
    {
        // Each 32-bit sum fills the place of two halves, though x keeps its type.
        x = reinterpret_cast<Halves>(_mm512_madd_epi16(reinterpret_cast<__m512i>(x), reinterpret_cast<__m512i>(by)));
    }
    static void multiply_add_bytes(Halves& x, const Halves& by)
    {
        // The operands can't be swapped: x's bytes count as unsigned, those of by as signed.
        x = reinterpret_cast<Halves>(_mm512_maddubs_epi16(reinterpret_cast<__m512i>(x), reinterpret_cast<__m512i>(by)));
    }
    static void multiply_low_words(Doubles& x, const Doubles& by)
    {
        // The high 32 bits of each lane are ignored on input.
        x = reinterpret_cast<Doubles>(_mm512_mul_epu32(reinterpret_cast<__m512i>(x), reinterpret_cast<__m512i>(by)));
    }
};
