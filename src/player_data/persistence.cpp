/*
 * Copies the holder's class name into an owned storage key.
 */
#include "player_data/persistence.h"

namespace skrivo {

std::string GetDefaultSaveKey(const IPersistence& persistence) {
    return std::string(persistence.FullClassName());
}

}  // namespace skrivo
