// Whether this build has AddressSanitizer, which GCC and Clang each tell in their own way.
#pragma once

namespace stackscan {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool built_with_address_sanitizer = true;
#elif defined(__has_feature)
inline constexpr bool built_with_address_sanitizer = __has_feature(address_sanitizer);
#else
inline constexpr bool built_with_address_sanitizer = false;
#endif

}  // namespace stackscan
