#pragma once
// Preferences held in memory only: the store of tests, and the one the game falls back to
// when its saved store cannot be opened (the run goes on, nothing is kept).

#include <map>

#include "platform/storage/preferences.h"

namespace platform {

class MemoryPreferences final : public IPreferences {
public:
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int value) override;
    void DeleteKey(std::string_view key) override;
    std::optional<PreferenceValue> Find(std::string_view key) const override;
    std::vector<std::string> Keys() const override;

private:
    std::map<std::string, PreferenceValue, std::less<>> m_values;
};

}  // namespace platform
