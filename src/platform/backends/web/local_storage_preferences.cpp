/*
 * Keeps preferences in a map in memory and mirrors each change to the browser's localStorage. Open
 * checks that storage works, reads the items under the prefix in one pass as JSON and decodes them
 * into the map. After that, lookups are answered from the map alone, while sets and deletes change
 * the map first and storage second. Encode and Decode define the stored text and must stay in
 * step, or values saved earlier no longer load.
 */
#include "platform/backends/web/local_storage_preferences.h"

#include <emscripten/emscripten.h>

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace platform {

namespace {

// clang-format off
EM_JS(int, skrivo_storage_usable, (), {
    try {
        // A real write and removal are tried because the storage object can exist and still throw
        // on use, and merely reaching for it can throw too.
        var probe = "skrivo-probe";
        window.localStorage.setItem(probe, probe);
        window.localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});

// Every item whose key starts with the prefix, as a JSON object (keys without the prefix),
// in memory the caller frees.
EM_JS(char*, skrivo_storage_read_all, (const char* prefixText), {
    var prefix = UTF8ToString(prefixText);
    var items = {};
    var storage = window.localStorage;
    for (var i = 0; i < storage.length; ++i) {
        // The prefix is cut off here and put back by Write and DeleteKey: with the prefix
        // "skrivo/", the item "skrivo/volume" becomes "volume".
        var key = storage.key(i);
        if (key !== null && key.startsWith(prefix)) items[key.substring(prefix.length)] = storage.getItem(key);
    }
    var text = JSON.stringify(items);
    var size = lengthBytesUTF8(text) + 1;
    var memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
});

// 1 when stored; 0 when the browser refused (the reason goes to the console).
EM_JS(int, skrivo_storage_write, (const char* key, const char* value), {
    try {
        // setItem throws when the quota is exceeded. The catch turns that into a 0 the C++ side
        // can test.
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        console.error("localStorage refused a write: " + e);
        return 0;
    }
});

EM_JS(void, skrivo_storage_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});
// clang-format on

}  // namespace

// The error text is set only when the result is null.
std::unique_ptr<LocalStoragePreferences> LocalStoragePreferences::Open(std::string_view prefix,
                                                                       std::string& error) {
    if (!skrivo_storage_usable()) {
        error = "the browser offers no local storage for this page";
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<LocalStoragePreferences> store(new LocalStoragePreferences(std::string(prefix)));
    char* text = skrivo_storage_read_all(store->m_prefix.c_str());
    // With exceptions turned off, broken JSON gives a discarded value, which the is_object test
    // below rejects. The parsed result owns its strings, so the text can be freed straight away.
    auto items = nlohmann::json::parse(text, nullptr, false);
    std::free(text);
    if (!items.is_object()) {
        error = "the stored items could not be read";
        return nullptr;
    }
    for (const auto& [key, stored] : items.items()) {
        if (!stored.is_string()) continue;
        // An item that does not decode is left out of the map but stays in storage until its key
        // is written or deleted.
        if (auto value = Decode(stored.get<std::string>()))
            store->m_values.emplace(key, std::move(*value));
        else
            Log::Error("Preferences: the stored value of '{0}' is not one this game wrote; it is left out.",
                       key);
    }
    return store;
}

// The number 5 becomes "i:5" and the text "5" becomes "s:5", so the two remain distinct after a
// reload.
std::string LocalStoragePreferences::Encode(const PreferenceValue& value) {
    if (const int* number = std::get_if<int>(&value)) return "i:" + std::to_string(*number);
    return "s:" + std::get<std::string>(value);
}

// Text after "s:" is taken whole, so "s:" is an empty string and "s:a:b" is "a:b".
std::optional<PreferenceValue> LocalStoragePreferences::Decode(std::string_view stored) {
    if (stored.size() < 2 || stored[1] != ':') return std::nullopt;
    std::string_view body = stored.substr(2);
    if (stored[0] == 's') return PreferenceValue(std::string(body));
    if (stored[0] != 'i') return std::nullopt;
    int number = 0;
    auto [end, result] = std::from_chars(body.data(), body.data() + body.size(), number);
    // The number must fill the whole body and fit an int: "i:-3" gives -3, while "i:", "i:12x" and
    // "i:99999999999" give nothing.
    if (result != std::errc() || end != body.data() + body.size() || body.empty()) return std::nullopt;
    return PreferenceValue(number);
}

// The map is updated first, so Find returns the new value even when the browser refuses to store
// it.
void LocalStoragePreferences::Write(std::string_view key, const PreferenceValue& value) {
    m_values.insert_or_assign(std::string(key), value);
    std::string storageKey = m_prefix + std::string(key);
    if (!skrivo_storage_write(storageKey.c_str(), Encode(value).c_str()))
        Log::Error(
            "Preferences: the browser refused to keep '{0}' (its storage for this site is full or "
            "blocked); the value holds until the page is closed.",
            key);
}

void LocalStoragePreferences::SetString(std::string_view key, std::string_view value) {
    Write(key, PreferenceValue(std::string(value)));
}

void LocalStoragePreferences::SetInt(std::string_view key, int value) {
    Write(key, PreferenceValue(value));
}

void LocalStoragePreferences::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    // A key missing from the map is still removed from storage below, which also clears an item
    // Open could not decode.
    if (it != m_values.end()) m_values.erase(it);
    std::string storageKey = m_prefix + std::string(key);
    skrivo_storage_remove(storageKey.c_str());
}

// Returns a copy from memory. A change another tab makes after Open is not seen here.
std::optional<PreferenceValue> LocalStoragePreferences::Find(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

// Keys come without the prefix, in the map's sorted order.
std::vector<std::string> LocalStoragePreferences::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : m_values) keys.push_back(key);
    return keys;
}

}  // namespace platform
