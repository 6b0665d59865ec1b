// CK_WRAPS marks a function whose unsigned arithmetic wraps on purpose: the hashes and the random
// generator multiply, add and shift past the top bit by design. The clang build with the integer
// checks (the clang-asan preset) reports every other unsigned wraparound.
#pragma once

#if defined(__clang__)
#define CK_WRAPS __attribute__((no_sanitize("unsigned-integer-overflow", "unsigned-shift-base")))
#else
#define CK_WRAPS
#endif
