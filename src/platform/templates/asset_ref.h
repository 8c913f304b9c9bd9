#pragma once
// A reference to a catalogue asset by its address key (32 hexadecimal digits, the form the
// catalogue and the panel keys use). Templates store the key, in lower case; the asset
// catalogue turns it into the asset when the game asks for it.

#include <string>
#include <string_view>

namespace platform {

struct AssetRef {
    std::string key;  // empty: no asset

    bool IsSet() const { return !key.empty(); }
    bool operator==(const AssetRef&) const = default;

    // 32 hexadecimal digits, of either case.
    static bool IsValidKey(std::string_view text);
    // The key in the lower case the catalogue writes.
    static std::string Normalised(std::string_view key);
};

}  // namespace platform
