/*
 * Typed reads built on the virtual Find, so a store supplies just the lookup; a value of another
 * kind, PreferenceBytes included, yields the caller's default.
 */
#include "platform/storage/preferences.h"

namespace platform {

std::string IPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto value = Find(key);
    if (value) {
        // Find returned a copy, so its text can be moved out.
        if (auto* text = std::get_if<std::string>(&*value)) return std::move(*text);
    }
    return std::string(defaultValue);
}

int IPreferences::GetInt(std::string_view key, int defaultValue) const {
    auto value = Find(key);
    if (value) {
        if (auto* number = std::get_if<int>(&*value)) return *number;
    }
    return defaultValue;
}

bool IPreferences::HasKey(std::string_view key) const {
    return Find(key).has_value();
}

}  // namespace platform
