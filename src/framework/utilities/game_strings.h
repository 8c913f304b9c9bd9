#pragma once
// Short money texts for the interface: 999 stays "999", 1 234 becomes "1.23 k", 2 000 000 000
// becomes "2.00 bil".

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace skrivo {

struct GameStrings {
    // Magnitude names by power of a thousand (index 0 is thousands); 32-bit amounts reach
    // "billion" at most.
    static constexpr std::array<std::string_view, 6> NUMBERS_NAMES = {
        "k", "m", "billion", "trillion", "quadrillion", "quintillion"};

    // Amounts below 1000 (every negative one included) in `defaultFormat`; larger ones as
    // their value in the highest power of a thousand, rounded to two decimals (halves up, on
    // the exact decimal value; the power is chosen after rounding), cut to at most four
    // characters, a blank and the magnitude name cut to three.
    static std::string GetMoneyShortVariant(int32_t d, std::string_view defaultFormat);

    // A whole number in a numeric format: "" or "G" (plain), "D<n>" (at least n digits),
    // "N<n>"/"N" (thousands separated by commas, n decimals), or a custom pattern of '0'
    // (digit, padded), '#' (digit if any) and ',' (thousands separator), optionally followed
    // by '.' and zeros for decimals, with literal text around it ("0", "0.00", "#,0", "000",
    // "x0 coins"). Unknown letters are kept as literal text. Any other pattern (two number
    // runs, sections, percent, quotes) is refused with a warning and the number shown plainly.
    static std::string FormatNumber(int64_t value, std::string_view format);
};

}  // namespace skrivo
