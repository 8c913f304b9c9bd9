#pragma once
// The preferences of the web build, kept in the browser's localStorage for the page's
// origin. Every Set and Delete is written through at once (localStorage writes are
// synchronous), so a reload or a closed tab keeps everything saved before it. Values are
// stored as "i:<number>" or "s:<text>" under "<prefix><key>", so the kind a value was
// written with survives and other data of the same site is left alone.
//
// Where the browser offers no storage (disabled, or a private window that refuses writes)
// Open gives nothing and the caller goes on in memory; a single refused write (the site's
// quota is full) is logged and kept for the rest of the run.

#include <map>
#include <memory>
#include <string>

#include "platform/storage/preferences.h"

namespace platform {

class LocalStoragePreferences final : public IPreferences {
public:
    static constexpr std::string_view DefaultPrefix = "skrivo/";

    // Reads every value under `prefix`; nothing (with the reason) when there is no storage.
    static std::unique_ptr<LocalStoragePreferences> Open(std::string_view prefix, std::string& error);

    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int value) override;
    void DeleteKey(std::string_view key) override;
    std::optional<PreferenceValue> Find(std::string_view key) const override;
    std::vector<std::string> Keys() const override;

    // A stored text back to its value; nothing for text this store did not write.
    static std::optional<PreferenceValue> Decode(std::string_view stored);
    static std::string Encode(const PreferenceValue& value);

private:
    explicit LocalStoragePreferences(std::string prefix) : m_prefix(std::move(prefix)) {}
    void Write(std::string_view key, const PreferenceValue& value);

    std::string m_prefix;
    std::map<std::string, PreferenceValue, std::less<>> m_values;
};

}  // namespace platform
