/*
 * Keeps one text table per normalized language code and looks keys up first in the current
 * language, then in English. AddTable and LoadFolder fill the tables; SetLanguage and
 * UseDeviceLanguage then choose among those present, so tables have to be loaded before a language
 * is picked. Codes pass through the same normalization when stored and when asked for, which lets
 * "pt_BR" and "pt-br" meet.
 */
#include "platform/services/localization.h"

#include <cctype>
#include <cstdlib>

#include "platform/core/file_read.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace platform {

namespace {

// Empty doubles as the failure result: one character other than an ASCII-style letter, digit, '-'
// or '_' rejects the whole code.
std::string NormalizeCode(std::string_view code) {
    std::string result;
    for (char c : code) {
        // std::tolower and std::isalnum are undefined for negative values, which a plain char from
        // non-ASCII text can have.
        unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) {
            result.push_back(static_cast<char>(std::tolower(u)));
        } else if (c == '-' || c == '_') {
            result.push_back('-');
        } else {
            return {};
        }
    }
    return result;
}

}  // namespace

Localization::Localization(std::string deviceLanguage) : m_deviceLanguage(NormalizeCode(deviceLanguage)) {
    // The device language is never empty, but it need not have a table; the current language stays
    // English until one is chosen.
    if (m_deviceLanguage.empty()) m_deviceLanguage = std::string(kFallbackLanguage);
}

bool Localization::AddTable(std::string_view language, std::string_view jsonText, std::string_view source) {
    std::string code = NormalizeCode(language);
    if (code.empty()) {
        Log::Error("Localization: '{0}' is not a language code ({1})", language, source);
        return false;
    }
    std::string error;
    std::optional<Json> doc = ParseJson(jsonText, &error);
    if (!doc || !doc->is_object()) {
        Log::Error("Localization: {0} is not a JSON object of texts{1}", source,
                   error.empty() ? "" : " (" + error + ")");
        return false;
    }
    // Built aside and moved in whole at the end, so a new table replaces the old one instead of
    // merging with it, and an early return leaves the old one untouched.
    Table table;
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        if (!it.value().is_string()) {
            Log::Error("Localization: {0}: the value of '{1}' is not a text", source, it.key());
            continue;
        }
        table[it.key()] = it.value().get<std::string>();
    }
    m_tables[code] = std::move(table);
    return true;
}

size_t Localization::LoadFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) {
        Log::Error("Localization: the text folder {0} cannot be read", folder.string());
        return 0;
    }
    size_t loaded = 0;
    for (const auto& entry : it) {
        const std::filesystem::path& path = entry.path();
        // The error_code overload reports a failed check as false instead of throwing, so such an
        // entry is skipped.
        if (path.extension() != ".json" || !entry.is_regular_file(error)) continue;
        auto text = ReadFile(path, FileCap::kConfig, "Localization: the text table");
        if (!text) continue;
        // The file name without its extension is the language: "pt_BR.json" fills the table
        // "pt-br".
        if (AddTable(path.stem().string(), *text, path.string())) ++loaded;
    }
    return loaded;
}

void Localization::UseDeviceLanguage() {
    // The fallback is assigned directly, so it holds even when no English table is loaded;
    // Translate then gives back keys.
    if (!SetLanguage(m_deviceLanguage)) m_language = std::string(kFallbackLanguage);
}

std::vector<std::string> Localization::SupportedLanguages() const {
    std::vector<std::string> languages;
    for (const auto& [code, table] : m_tables) languages.push_back(code);
    return languages;
}

std::string Localization::Resolve(std::string_view code) const {
    std::string normalized = NormalizeCode(code);
    if (normalized.empty()) return {};
    if (m_tables.contains(normalized)) return normalized;
    // Only the part before the first dash is tried: "zh-hant-tw" falls back to "zh", not to
    // "zh-hant".
    size_t dash = normalized.find('-');
    if (dash != std::string::npos && m_tables.contains(normalized.substr(0, dash)))
        return normalized.substr(0, dash);
    return {};
}

bool Localization::SetLanguage(std::string_view code) {
    std::string resolved = Resolve(code);
    if (resolved.empty()) return false;
    // Stores the code of the table that answers, not the one asked for: "pt-BR" with only a "pt"
    // table makes Language() return "pt".
    m_language = std::move(resolved);
    return true;
}

// The pointer refers into the stored table, so it must not be kept across an AddTable for that
// language.
const std::string* Localization::Find(const std::string& language, std::string_view key) const {
    auto table = m_tables.find(language);
    if (table == m_tables.end()) return nullptr;
    auto entry = table->second.find(key);
    return entry == table->second.end() ? nullptr : &entry->second;
}

bool Localization::HasKey(std::string_view key) const {
    return Find(m_language, key) != nullptr || Find(std::string(kFallbackLanguage), key) != nullptr;
}

std::string Localization::Translate(std::string_view key) const {
    if (const std::string* text = Find(m_language, key)) return *text;
    if (const std::string* text = Find(std::string(kFallbackLanguage), key)) return *text;
    // The set is never cleared here, so a key warns once in the object's life, even after a
    // language change.
    if (!m_warned.contains(key)) {
        m_warned.emplace(key);
        Log::Warning("Localization: no text for the key '{0}'", key);
    }
    return std::string(key);
}

std::string LanguageFromLocale(std::string_view locale) {
    std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    // Compared before normalizing, because "C" would otherwise pass as the language "c". "C.UTF-8"
    // is caught too, its suffix being cut already.
    if (name == "C" || name == "POSIX") return {};
    return NormalizeCode(name);
}

std::string DeviceLanguageFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        std::string language = LanguageFromLocale(value);
        // The first variable with a value decides alone: LC_ALL=C with LANG=de_DE gives "en", not
        // "de-de".
        return language.empty() ? std::string(Localization::kFallbackLanguage) : language;
    }
    return std::string(Localization::kFallbackLanguage);
}

}  // namespace platform
