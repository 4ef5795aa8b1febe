/*
 * Computes the contrast ratio from relative luminance: each 8-bit channel is linearised with the
 * sRGB curve and weighted, then (lighter + 0.05) / (darker + 0.05).
 */
#include "core/ui/Palette.h"

#include <algorithm>
#include <cmath>

namespace qd {

namespace {

double channel(std::uint8_t value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Rgb c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

} // namespace

double contrastRatio(Rgb a, Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace qd
