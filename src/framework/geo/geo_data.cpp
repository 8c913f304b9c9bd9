/*
 * Turns the body of a geolocation answer into the two text fields of a GeoData, leaving the flags
 * at their defaults for the caller to derive.
 */
#include "framework/geo/geo_data.h"

#include "platform/core/json.h"

namespace skrivo {

std::optional<GeoData> GeoData::FromJson(std::string_view body, std::string& why) {
    std::string error;
    std::optional<platform::Json> json = platform::ParseJson(body, &error);
    if (!json) {
        why = "the answer is not JSON (" + error + ")";
        return std::nullopt;
    }
    if (!json->is_object()) {
        why = "the answer is not a JSON object";
        return std::nullopt;
    }
    GeoData data;
    // Both members pass the same checks, and null counts as missing: {"country": null, "cc": "FR"}
    // gives an empty Country and the code "FR".
    for (auto [member, target] : {std::pair{"country", &data.Country}, std::pair{"cc", &data.CountryCode}}) {
        const auto it = json->find(member);
        if (it == json->end() || it->is_null()) {
            continue;
        }
        if (!it->is_string()) {
            why = std::string("\"") + member + "\" is not text";
            return std::nullopt;
        }
        *target = it->get<std::string>();
    }
    return data;
}

}  // namespace skrivo
