#pragma once
// Numbers as short texts and back, without the floating-point forms of <charconv> (the web
// toolchain's library lacks them).

#include <string>
#include <string_view>

namespace platform {

// The fewest significant digits that read back to the same value ("1.5", "200", "0.1");
// "NaN", "Infinity" and "-Infinity" for the values that have no digits.
std::string ShortestNumberText(double value);
std::string ShortestNumberText(float value);

// The same fewest digits of a finite value in exponent form, "d[.ddd]e±x" ("2e+02", "-1.5e-07").
std::string ShortestExponentText(double value);
std::string ShortestExponentText(float value);

// The whole text must be a finite decimal number (an optional sign, digits, a point, an
// exponent); surrounding spaces, hexadecimal forms, "inf" and "nan" are refused.
bool ParseNumberText(std::string_view text, double& out);

}  // namespace platform
