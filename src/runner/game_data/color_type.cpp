/*
 * Finds a colour's name by searching the enumeration's table in order; a value without an entry,
 * such as 42, gives "42".
 */
#include "runner/game_data/color_type.h"

namespace skrivo {

std::string ToString(ColorType color) {
    for (const auto& [name, value] : EnumEntries(color)) {
        if (value == color) {
            return std::string(name);
        }
    }
    return std::to_string(static_cast<int32_t>(color));
}

}  // namespace skrivo
