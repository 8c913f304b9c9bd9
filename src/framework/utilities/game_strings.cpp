#include "framework/utilities/game_strings.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace skrivo {
namespace {

std::string Grouped(std::string digits) {
    std::string out;
    const size_t count = digits.size();
    for (size_t i = 0; i < count; ++i) {
        out.push_back(digits[i]);
        const size_t left = count - i - 1;
        if (left > 0 && left % 3 == 0) {
            out.push_back(',');
        }
    }
    return out;
}

std::string Padded(std::string digits, size_t minimum) {
    if (digits.size() < minimum) {
        digits.insert(0, minimum - digits.size(), '0');
    }
    return digits;
}

// "0.00" of a double, rounded on its exact binary value with halves away from zero.
std::string TwoDecimals(double value) {
    char buffer[128];
    std::snprintf(buffer, sizeof(buffer), "%.60f", value);  // the exact expansion
    std::string text(buffer);
    const size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string cents = text.substr(point + 1, 2);
    const bool up = text[point + 3] >= '5';
    long long scaled = std::atoll(whole.c_str()) * 100 + std::atoll(cents.c_str());
    if (up) {
        ++scaled;
    }
    std::snprintf(buffer, sizeof(buffer), "%lld.%02lld", scaled / 100, scaled % 100);
    return buffer;
}

}  // namespace

std::string GameStrings::FormatNumber(int64_t value, std::string_view format) {
    const bool negative = value < 0;
    std::string digits =
        std::to_string(negative ? -static_cast<uint64_t>(value) : static_cast<uint64_t>(value));
    if (negative && digits.front() == '-') {
        digits.erase(0, 1);
    }
    const std::string sign = negative ? "-" : "";

    if (format.empty() || format == "G" || format == "g") {
        return sign + digits;
    }
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    const std::string_view rest = format.substr(1);
    const bool numericRest =
        !rest.empty() && rest.find_first_not_of("0123456789") == std::string_view::npos && rest.size() <= 2;
    if ((kind == 'D' || kind == 'N') && (rest.empty() || numericRest)) {
        const size_t precision =
            rest.empty() ? (kind == 'N' ? 2 : 0) : static_cast<size_t>(std::atoi(std::string(rest).c_str()));
        if (kind == 'D') {
            return sign + Padded(digits, precision);
        }
        std::string text = sign + Grouped(digits);
        if (precision > 0) {
            text += "." + std::string(precision, '0');
        }
        return text;
    }

    // Custom pattern: the first run of placeholders is the number, the rest is literal text.
    const size_t first = format.find_first_of("0#");
    if (first == std::string_view::npos) {
        return std::string(format);
    }
    size_t last = format.find_last_of("0#");
    const std::string_view pattern = format.substr(first, last - first + 1);
    size_t zeros = 0;
    bool grouping = false;
    for (char c : pattern) {
        if (c == '0') {
            ++zeros;
        } else if (c == ',') {
            grouping = true;
        }
    }
    std::string number = digits == "0" && zeros == 0 ? std::string() : Padded(digits, zeros);
    if (grouping) {
        number = Grouped(number);
    }
    return std::string(format.substr(0, first)) + sign + number + std::string(format.substr(last + 1));
}

std::string GameStrings::GetMoneyShortVariant(int32_t d, std::string_view defaultFormat) {
    if (d < 1000) {
        return FormatNumber(d, defaultFormat);
    }
    int power = 0;
    double scale = 1.0;
    while (static_cast<double>(d) >= scale * 1000.0) {
        scale *= 1000.0;
        ++power;
    }
    std::string value = TwoDecimals(static_cast<double>(d) / scale);
    const bool separated = value.find_first_of(".,") != std::string::npos;
    if (separated && value.size() >= 5) {
        value.resize(4);
    } else if (!separated && value.size() >= 4) {
        value.resize(3);
    }
    while (!value.empty() && (value.back() == '.' || value.back() == ',')) {
        value.pop_back();
    }
    while (!value.empty() && (value.front() == '.' || value.front() == ',')) {
        value.erase(0, 1);
    }
    const std::string_view name = NUMBERS_NAMES[static_cast<size_t>(power - 1)];
    return value + " " + std::string(name.substr(0, 3));
}

}  // namespace skrivo
