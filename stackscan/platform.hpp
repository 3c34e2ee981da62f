// What the processor a build is for and its compiler give, asked here and nowhere else: which
// processors' vector paths the build has (each processor's folder names its paths), how the
// program asks the processor for their features, what the processor has without asking, the
// forms the portable code takes where their costs differ by target, and how the compiler
// spells a target region. Every build has the portable paths.
#pragma once

#include <cstdint>

#if defined(__x86_64__)
#define STACKSCAN_X86_64_PATHS 1
#endif

// Whether the build is for arm64, where NEON is Advanced SIMD and every processor has it, and
// some steps take one instruction that take two or three on 32-bit arm.
#if defined(__aarch64__)
#define STACKSCAN_ARM64 1
#endif

// 32-bit arm has NEON paths where GCC builds them and the ABI passes floating-point values in
// registers (armhf): under the soft-float ABI of armel there are no NEON registers to name.
#if defined(__aarch64__) || (defined(__arm__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SOFTFP__))
#define STACKSCAN_NEON_PATHS 1
#endif

// Whether the processor the build is for has vector registers for the compiler's generic
// vectors: x86-64 always has SSE2, arm64 NEON and ppc64el VSX; 32-bit arm builds for
// processors that may have none, and riscv64, mips64el and s390x have none in their Debian
// baselines, where those vectors become plain instructions.
#if defined(__SSE2__) || defined(__ARM_NEON) || defined(__VSX__)
#define STACKSCAN_BASE_HAS_VECTORS 1
#endif
// Whether those are SSE2's, whose packing and movemask instructions the compiler's generic
// vectors have no form for.
#if defined(__SSE2__)
#define STACKSCAN_BASE_HAS_SSE2 1
#endif

// Whether 32-bit arm's instructions on the four bytes of a word are there: every processor
// 32-bit arm builds are for has them (arm_acle.h declares them).
#if defined(__arm__) && defined(__ARM_FEATURE_SIMD32)
#define STACKSCAN_ARM_BYTE_LANES 1
#endif

// How the program asks the processor for the features its paths need: on x86-64 by the
// compiler's __builtin_cpu_supports, on 32-bit arm with NEON paths from the kernel's
// auxiliary vector. arm64 paths need none.
#if defined(__x86_64__)
#define STACKSCAN_FEATURES_BY_CPU_SUPPORTS 1
#elif defined(__arm__) && defined(STACKSCAN_NEON_PATHS)
#define STACKSCAN_FEATURES_BY_AUXV 1
#endif

// 32-bit x86 builds for processors that may have no SSE, where GCC warns that a function
// taking or giving the compiler's generic vectors passes them otherwise than with SSE. Every
// such function here is inlined, within one program, so no call crosses that ABI.
#if defined(__i386__) && !defined(__SSE__) && defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

// Whether the processor's words are 32 bits, so that counting the bits of 64 takes it two.
#if UINTPTR_MAX == 0xFFFFFFFF
#define STACKSCAN_32_BIT_WORDS 1
#endif

// Whether the processor has no instruction that counts a word's leading or trailing zeros,
// so that std's counts call the compiler's support library: the base 64-bit RISC-V (rv64gc)
// has none, its bit-manipulation extension Zbb has them.
#if defined(__riscv) && !defined(__riscv_zbb)
#define STACKSCAN_NO_ZERO_COUNTS 1
#endif

// How the processor loads and stores a word at an address that is not a multiple of its
// size, as the text's words are. Most do it in one instruction. Base RISC-V (rv64gc) lets
// such an access trap, to be emulated, and GCC copies the word byte by byte through the
// stack: there a load takes the two aligned words that hold its bytes and shifts them
// together. 32-bit arm before ARMv6 (armel's ARMv5TE) has no such access, and GCC calls
// memcpy: there a load ors its bytes together, as an or there shifts its operand at no cost.
// Both store the bytes one at a time.
#if defined(__riscv)
#define STACKSCAN_UNALIGNED_FROM_ALIGNED_WORDS 1
#elif defined(__arm__) && !defined(__ARM_FEATURE_UNALIGNED)
#define STACKSCAN_UNALIGNED_BY_BYTES 1
#endif
#if defined(STACKSCAN_UNALIGNED_FROM_ALIGNED_WORDS) || defined(STACKSCAN_UNALIGNED_BY_BYTES)
#define STACKSCAN_ALIGNED_WORDS_ONLY 1
#endif

// Whether answering tells the compiler that its values lie aligned to their size, which it
// does not assume of a pointer: where it moves a word from any address by a call or byte by
// byte (above), or by two instructions (mips's lwl and lwr), it then moves each in one; on
// ppc64el, told, it moves them in fewer too. On armhf, i386 and s390x, which move words from
// any address in one, GCC then orders answering's loads otherwise, for 4 to 6 more
// instructions a value (bench/README.md).
#if defined(STACKSCAN_ALIGNED_WORDS_ONLY) || defined(__mips__) || defined(__powerpc64__)
#define STACKSCAN_TELL_VALUES_ALIGNED 1
#endif

// Whether the scalar formatter makes a long answer's low eight digits at once in a 64-bit
// word, and whether it takes a long answer's length from its digits above the low eight
// (scalar_formatting.hpp says why and where not).
#if !defined(STACKSCAN_32_BIT_WORDS) && !defined(__riscv) && !defined(__mips__) && !defined(__x86_64__)
#define STACKSCAN_EIGHT_DIGITS_IN_A_WORD 1
#endif
#if !defined(__x86_64__)
#define STACKSCAN_LENGTH_FROM_HIGH_DIGITS 1
#endif

// Whether the processors the build is for issue one instruction at a time, in order, as 32-bit
// arm's before ARMv7 do (armel's ARM9 and ARM11): two chains of work side by side, as the
// portable reader's halves make them, run no quicker there than one after the other.
#if defined(__arm__) && __ARM_ARCH < 7
#define STACKSCAN_ONE_INSTRUCTION_AT_A_TIME 1
#endif

// A target region: every function defined between STACKSCAN_TARGET_BEGIN(features) and
// STACKSCAN_TARGET_END is compiled for those features, as the compiler's target attribute on
// each would have it, and nothing outside the region is. A region holds no include: a header
// first included inside one would have its functions compiled for the region's features.
#define STACKSCAN_PRAGMA(text) _Pragma(#text)
#define STACKSCAN_PRAGMA_EXPANDED(text) STACKSCAN_PRAGMA(text)
#if defined(__clang__)
#define STACKSCAN_TARGET_BEGIN(features) \
    STACKSCAN_PRAGMA_EXPANDED(clang attribute push(__attribute__((target(features))), apply_to = function))
#define STACKSCAN_TARGET_END _Pragma("clang attribute pop")
#else
#define STACKSCAN_TARGET_BEGIN(features) _Pragma("GCC push_options") STACKSCAN_PRAGMA_EXPANDED(GCC target(features))
#define STACKSCAN_TARGET_END _Pragma("GCC pop_options")
#endif

// Around the AVX-512 code. GCC 12 warns that the "undefined" vectors its own AVX-512
// intrinsics start from are or may be used uninitialized, wrongly: no such value reaches a
// result.
#if defined(__GNUC__) && !defined(__clang__)
#define STACKSCAN_UNDEFINED_VECTORS_BEGIN                                                     \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wmaybe-uninitialized\"") \
        _Pragma("GCC diagnostic ignored \"-Wuninitialized\"")
#define STACKSCAN_UNDEFINED_VECTORS_END _Pragma("GCC diagnostic pop")
#else
#define STACKSCAN_UNDEFINED_VECTORS_BEGIN
#define STACKSCAN_UNDEFINED_VECTORS_END
#endif
