/*
 * A sorted map holds the values, and the typed reads inherited from IPreferences reach it through
 * Find.
 */
#include "platform/storage/memory_preferences.h"

namespace platform {

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
    // Replaces the old value together with its kind, so a string written over an integer makes
    // GetInt answer its default.
    m_values.insert_or_assign(std::string(key), PreferenceValue(std::string(value)));
}

void MemoryPreferences::SetInt(std::string_view key, int value) {
    m_values.insert_or_assign(std::string(key), PreferenceValue(value));
}

void MemoryPreferences::DeleteKey(std::string_view key) {
    auto found = m_values.find(key);
    // Deleting a missing key does nothing.
    if (found != m_values.end()) m_values.erase(found);
}

std::optional<PreferenceValue> MemoryPreferences::Find(std::string_view key) const {
    auto found = m_values.find(key);
    if (found == m_values.end()) return std::nullopt;
    return found->second;
}

std::vector<std::string> MemoryPreferences::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_values.size());
    // The map's order already gives the byte order that the interface promises.
    for (const auto& [key, value] : m_values) keys.push_back(key);
    return keys;
}

}  // namespace platform
