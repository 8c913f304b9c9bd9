#pragma once
// The skins granted for the current level only (the bonus pencil's epic skin): the level's
// pencils wear them until the level ends. Bound once per game scene.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace skrivo {

struct TemporaryRewardData {
    std::vector<std::string> TemporaryItems;

    bool Contains(std::string_view id) const {
        return std::find(TemporaryItems.begin(), TemporaryItems.end(), id) != TemporaryItems.end();
    }
};

}  // namespace skrivo
