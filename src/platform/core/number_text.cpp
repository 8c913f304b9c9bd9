/*
 * Writes floating-point values as the shortest digits that read back unchanged, and parses such
 * text strictly. ExponentText finds the digits in scientific form; Shortest counts them, then
 * reprints the value in plain form with just enough decimals unless its exponent is too large or
 * too small.
 */
#include "platform/core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

template <typename F>
std::string ExponentText(F value) {
    char buffer[64];
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    (void)error;
    return std::string(buffer, end);
#else
    // The web toolchain's library has no floating-point to_chars: try more digits until the
    // text reads back (17 always does).
    for (int precision = 1;; ++precision) {
        std::snprintf(buffer, sizeof(buffer), "%.*e", precision - 1, static_cast<double>(value));
        // Read back as F, so 0.1f stops at one digit although it differs from the double 0.1.
        if (precision == 17 || static_cast<F>(std::strtod(buffer, nullptr)) == value) return buffer;
    }
#endif
}

template <typename F>
std::string Shortest(F value) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    }
    const std::string exponentText = ExponentText(value);
    const size_t e = exponentText.find('e');
    const int exponent = std::atoi(exponentText.c_str() + e + 1);
    // 1e-05 becomes 0.00001, while 1e-06 and 1e+17 keep the exponent form.
    if (exponent < -5 || exponent >= 17) return exponentText;
    // Plain digits, as many decimals as the significant digits need (200, 0.001).
    const size_t signs = exponentText.starts_with('-') ? 1 : 0;
    const size_t point = exponentText.find('.') < e ? 1 : 0;
    // For 1.5e+00, e is 3 and the point takes one place, leaving 2 digits and 2 - 1 - 0 = 1
    // decimal; 2e+02 gives -2, raised to 0.
    const int significant = static_cast<int>(e - signs - point);
    char buffer[400];
    std::snprintf(buffer, sizeof(buffer), "%.*f", std::max(0, significant - 1 - exponent),
                  static_cast<double>(value));
    return buffer;
}

}  // namespace

std::string ShortestNumberText(double value) {
    return Shortest(value);
}
std::string ShortestNumberText(float value) {
    return Shortest(value);
}
std::string ShortestExponentText(double value) {
    return ExponentText(value);
}
std::string ShortestExponentText(float value) {
    return ExponentText(value);
}

bool ParseNumberText(std::string_view text, double& out) {
    // strtod alone would accept leading spaces, hexadecimal, "inf" and "nan"; this character
    // filter keeps them out.
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string_view::npos) {
        return false;
    }
    const std::string copy(text);
    char* end = nullptr;
    const double number = std::strtod(copy.c_str(), &end);
    // "1-2" passes the filter but stops strtod early, and "1e999" overflows to infinity; both
    // leave out untouched.
    if (end != copy.c_str() + copy.size() || !std::isfinite(number)) {
        return false;
    }
    out = number;
    return true;
}

}  // namespace platform
