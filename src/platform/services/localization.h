#pragma once
// Texts by key in the player's language. Tables are JSON objects of key → text, one file per
// language under assets/texts/ (en.json, de.json, ...); English answers for keys a language
// lacks, and a key missing everywhere is returned as it is, with one warning per key.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ILocalization {
public:
    virtual ~ILocalization() = default;
    virtual const std::string& DeviceLanguage() const = 0;
    virtual std::vector<std::string> SupportedLanguages() const = 0;
    virtual const std::string& Language() const = 0;
    // False (and the language unchanged) when no table answers for `code`.
    virtual bool SetLanguage(std::string_view code) = 0;
    // True when the current language or English has a text for the key.
    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::string Translate(std::string_view key) const = 0;
};

class Localization final : public ILocalization {
public:
    static constexpr std::string_view kFallbackLanguage = "en";

    explicit Localization(std::string deviceLanguage = std::string(kFallbackLanguage));

    // Adds or replaces the table of `language` from a JSON object. Malformed text logs an error
    // naming `source` and keeps what was there; a non-text value skips that key with an error.
    bool AddTable(std::string_view language, std::string_view jsonText, std::string_view source);
    // Loads every "<language>.json" file of the folder; returns how many tables loaded.
    size_t LoadFolder(const std::filesystem::path& folder);
    // Chooses the device language when a table answers for it, else English.
    void UseDeviceLanguage();

    const std::string& DeviceLanguage() const override { return m_deviceLanguage; }
    std::vector<std::string> SupportedLanguages() const override;
    const std::string& Language() const override { return m_language; }
    bool SetLanguage(std::string_view code) override;
    bool HasKey(std::string_view key) const override;
    std::string Translate(std::string_view key) const override;

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    // The supported language answering for `code` ("pt-BR" falls back to "pt"), or empty.
    std::string Resolve(std::string_view code) const;
    const std::string* Find(const std::string& language, std::string_view key) const;

    std::map<std::string, Table, std::less<>> m_tables;
    std::string m_deviceLanguage;
    std::string m_language = std::string(kFallbackLanguage);
    mutable std::set<std::string, std::less<>> m_warned;
};

// A lower-case language code from a POSIX locale name: "de_DE.UTF-8" → "de-de", "pt_BR" →
// "pt-br"; "C", "POSIX" and "" give "".
std::string LanguageFromLocale(std::string_view locale);
// The language of the process environment (LC_ALL, then LC_MESSAGES, then LANG), or "en".
std::string DeviceLanguageFromEnvironment();

}  // namespace platform
