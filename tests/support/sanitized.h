#pragma once
// Whether this build runs under AddressSanitizer, whose own bookkeeping makes
// time and memory figures meaningless for the tests that measure them.

namespace roomheat::testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace roomheat::testing
