#include "platform/core/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

template <typename F>
std::string Shortest(F value) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    }
    char buffer[400];
    int precision = 1;
    for (; precision < 17; ++precision) {
        std::snprintf(buffer, sizeof(buffer), "%.*e", precision - 1, static_cast<double>(value));
        if (static_cast<F>(std::strtod(buffer, nullptr)) == value) {
            break;
        }
    }
    std::snprintf(buffer, sizeof(buffer), "%.*e", precision - 1, static_cast<double>(value));
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    if (exponent >= -5 && exponent < 17) {
        // Plain digits, as many decimals as the significant digits need (200, 0.001).
        std::snprintf(buffer, sizeof(buffer), "%.*f", std::max(0, precision - 1 - exponent),
                      static_cast<double>(value));
    } else {
        std::snprintf(buffer, sizeof(buffer), "%.*g", precision, static_cast<double>(value));
    }
    return buffer;
}

}  // namespace

std::string ShortestNumberText(double value) {
    return Shortest(value);
}
std::string ShortestNumberText(float value) {
    return Shortest(value);
}

bool ParseNumberText(std::string_view text, double& out) {
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string_view::npos) {
        return false;
    }
    const std::string copy(text);
    char* end = nullptr;
    const double number = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(number)) {
        return false;
    }
    out = number;
    return true;
}

}  // namespace platform
