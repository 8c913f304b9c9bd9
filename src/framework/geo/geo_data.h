#pragma once
// Where the device is, as the geolocation service answered: the country and its two-letter
// code, and the flags derived from the code. Also the JSON form of the answer, of which only
// "country" and "cc" are read.

#include <optional>
#include <string>
#include <string_view>

namespace skrivo {

struct GeoData {
    static constexpr std::string_view SuccessResult = "success";

    std::string Country;      // JSON "country"
    std::string CountryCode;  // JSON "cc"
    bool InEu = false;
    bool InCn = false;
    bool IsInited = false;

    // The answer's body read as a JSON object; members missing from it stay empty. Nothing,
    // with the reason, when the body is not a JSON object or "country" or "cc" is not text.
    static std::optional<GeoData> FromJson(std::string_view body, std::string& why);
};

}  // namespace skrivo
