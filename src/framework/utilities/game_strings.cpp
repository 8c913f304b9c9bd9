/*
 * Turns whole numbers into interface text, working on decimal digit strings and integers so that
 * no floating-point rounding enters. FormatNumber splits off the sign, then tries the plain, D and
 * N formats in turn and treats whatever is left as a custom pattern. GetMoneyShortVariant hands
 * amounts below 1000 to FormatNumber and shortens larger ones itself through Hundredths.
 */
#include "framework/utilities/game_strings.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/core/log.h"

namespace skrivo {
namespace {

// Puts a comma after a digit when the number of digits still to come is a multiple of three: in
// "1234567" six are left after the 1 and three after the 4, giving "1,234,567". Expects digits
// only, so the sign is added afterwards.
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

// amount / scale in hundredths, rounded on the exact decimal value with halves up (the
// amount is positive here).
int64_t Hundredths(int64_t amount, int64_t scale) {
    const int64_t scaled = amount * 100;
    // Doubling the remainder compares it with half the scale without a fraction: 1235 at scale
    // 1000 gives 123 with remainder 500, and 1000 >= 1000 rounds up to 124, that is 1.24.
    return scaled / scale + (2 * (scaled % scale) >= scale ? 1 : 0);
}

// Characters a custom pattern's literal text may not hold: they would be placeholders,
// sections, percent or quoting in the format language these patterns come from.
constexpr std::string_view kPatternSpecials = "0#.;%'\"\\";

}  // namespace

std::string GameStrings::FormatNumber(int64_t value, std::string_view format) {
    const bool negative = value < 0;
    // The negation is done on the unsigned value, because the lowest int64_t has no positive
    // counterpart.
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
    // At most two digits count as a precision, which keeps atoi in range and limits the padding to
    // 99 zeros. Anything longer is read as a custom pattern below.
    const bool numericRest =
        !rest.empty() && rest.find_first_not_of("0123456789") == std::string_view::npos && rest.size() <= 2;
    if ((kind == 'D' || kind == 'N') && (rest.empty() || numericRest)) {
        // A bare "N" means two decimals, so 1234 becomes "1,234.00"; a bare "D" adds no padding.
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

    // Custom pattern: one run of '0', '#' and ',' (the whole number), optionally '.' and
    // zeros (the decimals, always zero for a whole number), with literal text around it.
    const size_t first = format.find_first_of("0#");
    // Without a placeholder the text comes back as it is and the value does not appear in it.
    if (first == std::string_view::npos) {
        return std::string(format);
    }
    size_t end = first;
    size_t zeros = 0;
    bool grouping = false;
    for (; end < format.size() && std::string_view("0#,").find(format[end]) != std::string_view::npos;
         ++end) {
        zeros += format[end] == '0' ? 1 : 0;
        grouping = grouping || format[end] == ',';
    }
    size_t decimals = 0;
    // The point is taken only when a zero follows. Otherwise it stays in the suffix, where the
    // check below refuses it. "#,0.00" yields one zero, grouping and two decimals.
    if (end + 1 < format.size() && format[end] == '.' && format[end + 1] == '0') {
        for (++end; end < format.size() && format[end] == '0'; ++end) ++decimals;
    }
    const std::string_view prefix = format.substr(0, first);
    const std::string_view suffix = format.substr(end);
    // A second number run also ends up here: "0 0" leaves " 0" as suffix, and its '0' is refused.
    if (prefix.find_first_of(kPatternSpecials) != std::string_view::npos ||
        suffix.find_first_of(kPatternSpecials) != std::string_view::npos) {
        platform::Log::Warning("Number format '{0}' is not supported; the number is shown plainly", format);
        return sign + digits;
    }
    // Zero under a pattern of '#' alone has no digits, so "#" shows nothing for it while "0" shows
    // "0".
    std::string number = digits == "0" && zeros == 0 ? std::string() : Padded(digits, zeros);
    // Grouping comes after padding so that the added zeros are separated too: 5 in "0,000" is
    // padded to "0005" and becomes "0,005".
    if (grouping) {
        number = Grouped(number);
    }
    if (decimals > 0) {
        number += "." + std::string(decimals, '0');
    }
    return std::string(prefix) + sign + number + std::string(suffix);
}

std::string GameStrings::GetMoneyShortVariant(int32_t d, std::string_view defaultFormat) {
    if (d < 1000) {
        return FormatNumber(d, defaultFormat);
    }
    // Rounded first, then the unit chosen: 999 995 is 1000.00 thousands, so 1.00 m.
    int power = 0;
    int64_t scale = 1;
    // Since d is at least 1000 here, the loop runs at least once and power starts from 1. The
    // 64-bit scale lets the comparison go past the range of d.
    while (d >= scale * 1000) {
        scale *= 1000;
        ++power;
    }
    int64_t hundredths = Hundredths(d, scale);
    if (hundredths >= 100000) {
        scale *= 1000;
        ++power;
        hundredths = Hundredths(d, scale);
    }
    char buffer[32];
    // The two-digit padding keeps the zero in 1050: 105 hundredths must read "1.05", not "1.5".
    std::snprintf(buffer, sizeof(buffer), "%lld.%02lld", static_cast<long long>(hundredths / 100),
                  static_cast<long long>(hundredths % 100));
    std::string value = buffer;
    const bool separated = value.find_first_of(".,") != std::string::npos;
    // Cuts without rounding again: 12345 gives "12.35" and then "12.3". 123456 gives "123.46" and
    // then "123.", whose trailing point the next loop removes.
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
    // power lies between 1 and 3 for a 32-bit amount, so the index stays inside the table;
    // "billion" is cut to "bil".
    const std::string_view name = NUMBERS_NAMES[static_cast<size_t>(power - 1)];
    return value + " " + std::string(name.substr(0, 3));
}

}  // namespace skrivo
