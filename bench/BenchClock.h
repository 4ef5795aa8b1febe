/*
 * Millisecond clock and median for the benchmarks.
 */
#pragma once
#include <windows.h>

#include <algorithm>
#include <vector>

namespace qdbench {

// Milliseconds from the performance counter.
inline double nowMs() {
    static LARGE_INTEGER frequency{};
    // Frequency is queried once, on the first call.
    if (!frequency.QuadPart) QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // An even count takes the upper middle value; values must not be empty.
    return values[values.size() / 2];
}

} // namespace qdbench
