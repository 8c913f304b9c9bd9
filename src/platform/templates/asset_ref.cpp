/*
 * Checks and normalises the text form of asset keys.
 */
#include "platform/templates/asset_ref.h"

namespace platform {

// An empty text fails too, so callers that allow "no asset" test for emptiness first.
bool AssetRef::IsValidKey(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit && !letter) return false;
    }
    return true;
}

std::string AssetRef::Normalised(std::string_view key) {
    std::string lower(key);
    for (char& c : lower) {
        // Only A to F change: "AB12" becomes "ab12", and other characters pass through unchecked.
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

}  // namespace platform
