#pragma once
// Float-to-int conversion and counter arithmetic that never hit undefined
// behaviour.
#include <cstdint>

namespace engine {

// Truncates toward zero (1.9 -> 1, -1.9 -> -1). NaN, infinities and anything
// outside [-2^31, 2^31) give INT32_MIN, as the hardware conversion does.
constexpr int toInt(float f) {
    if (!(f >= -2147483648.0f && f < 2147483648.0f)) return INT32_MIN;
    return static_cast<int>(f);
}
constexpr int toInt(double d) {
    if (!(d >= -2147483648.0 && d < 2147483648.0)) return INT32_MIN;
    return static_cast<int>(d);
}

// a + b computed in 64 bits, then limited to [min, max] (min wins when
// min > max). For counters that must neither wrap nor overflow.
constexpr int addClamped(int a, int b, int min = INT32_MIN, int max = INT32_MAX) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + static_cast<std::int64_t>(b);
    if (sum < min) return min;
    if (sum > max) return max;
    return static_cast<int>(sum);
}
constexpr std::int64_t addClamped(std::int64_t a, std::int64_t b, std::int64_t min, std::int64_t max) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) sum = (b > 0) ? INT64_MAX : INT64_MIN;
    if (sum < min) return min;
    if (sum > max) return max;
    return sum;
}

}  // namespace engine
