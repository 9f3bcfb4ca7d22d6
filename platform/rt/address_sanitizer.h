#pragma once
// TAVRIN_ADDRESS_SANITIZER is 1 in a unit compiled with AddressSanitizer,
// by GCC (which says so in __SANITIZE_ADDRESS__) or by clang (which says so
// through __has_feature): the Debug build, with either compiler.
#if defined(__SANITIZE_ADDRESS__)
#define TAVRIN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRIN_ADDRESS_SANITIZER 1
#endif
#endif
