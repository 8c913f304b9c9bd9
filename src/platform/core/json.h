#pragma once
// JSON for assets, remote values and saved records. `Json` keeps members in the order they
// were read or added, which the saved texts rely on.
//
// Parsing never throws: ParseJson answers nullopt and an error message for bad text.
// Written text (JsonStyle::Indented, the default) follows the save format: two-space indentation, one member per line, "key":
// value with one blank, empty objects and arrays as {} and [], floating-point numbers in the
// shortest form that reads back to the same value and always with a fractional part or an
// exponent (150.0, 0.1, 1E-07, 1E+15), integers as plain integers.
//
// Records describe their members once for reading and writing: see json_archive.h.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <limits>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

using Json = nlohmann::ordered_json;

std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// Shortest round-trip text of a number, with ".0" added to whole numbers; exponents are
// written as "E+XX"/"E-XX" when the point would fall outside the significant digits by more
// than the type's usual precision (15 digits for double, 7 for float) or more than four places
// before the first digit. Non-finite values are not JSON: they are written as 0.0.
std::string FormatJsonNumber(double value);
std::string FormatJsonNumber(float value);

// Quoted and escaped string literal.
std::string QuoteJsonString(std::string_view text);

// Indented is the save format; Compact has no blanks or line breaks at all ({"a":[1,2]}),
// the form for values sent as single lines (remote values, analytics lines).
enum class JsonStyle { Indented, Compact };

// A streaming writer producing the save-format text.
class JsonWriter {
public:
    explicit JsonWriter(JsonStyle style = JsonStyle::Indented) : m_style(style) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The name of the next member of the current object.
    void Key(std::string_view name);

    void Null();
    void Bool(bool value);
    void Int(int64_t value);
    void UInt(uint64_t value);
    void Double(double value);
    void Float(float value);
    void String(std::string_view value);
    // A whole tree; its floating-point numbers are written as doubles.
    void Value(const Json& value);

    // Nesting depth of the open objects and arrays.
    int Depth() const { return static_cast<int>(m_stack.size()); }
    const std::string& Text() const { return m_text; }
    std::string Take() { return std::move(m_text); }

private:
    struct Level {
        bool array;
        bool empty;
    };
    void BeforeValue();
    void NewLine(int depth);
    void Close(char bracket);

    JsonStyle m_style;
    std::string m_text;
    std::vector<Level> m_stack;
    bool m_afterKey = false;
};

// The tree as save-format text.
std::string WriteJsonText(const Json& value, JsonStyle style = JsonStyle::Indented);

// Reads one member of an object into `field`. Missing members (or a non-object) leave the
// field as it is and answer false with no error; a member of the wrong kind answers false and
// describes the problem in `error` when given. Integers accept whole-valued floating-point
// numbers within range; floating-point fields accept integers.
template <typename T>
bool ReadMember(const Json& object, std::string_view name, T& field, std::string* error = nullptr);

// Reads a single value with the same rules as ReadMember.
bool ReadJsonValue(const Json& value, bool& out, std::string* error = nullptr);
bool ReadJsonValue(const Json& value, double& out, std::string* error = nullptr);
bool ReadJsonValue(const Json& value, float& out, std::string* error = nullptr);
bool ReadJsonValue(const Json& value, std::string& out, std::string* error = nullptr);
bool ReadJsonSigned(const Json& value, int64_t min, int64_t max, int64_t& out, std::string* error);
bool ReadJsonUnsigned(const Json& value, uint64_t max, uint64_t& out, std::string* error);

template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
bool ReadJsonValue(const Json& value, T& out, std::string* error = nullptr) {
    if constexpr (std::is_signed_v<T>) {
        int64_t raw = 0;
        if (!ReadJsonSigned(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), raw, error)) {
            return false;
        }
        out = static_cast<T>(raw);
    } else {
        uint64_t raw = 0;
        if (!ReadJsonUnsigned(value, std::numeric_limits<T>::max(), raw, error)) {
            return false;
        }
        out = static_cast<T>(raw);
    }
    return true;
}

// The member, or nullptr when `object` is not an object or lacks it.
const Json* FindMember(const Json& object, std::string_view name);

template <typename T>
bool ReadMember(const Json& object, std::string_view name, T& field, std::string* error) {
    const Json* member = FindMember(object, name);
    if (member == nullptr) {
        return false;
    }
    if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadJsonValue(*member, raw, error)) {
            if (error != nullptr) {
                *error = "member '" + std::string(name) + "': " + *error;
            }
            return false;
        }
        field = static_cast<T>(raw);
        return true;
    } else {
        T value{};
        if (!ReadJsonValue(*member, value, error)) {
            if (error != nullptr) {
                *error = "member '" + std::string(name) + "': " + *error;
            }
            return false;
        }
        field = std::move(value);
        return true;
    }
}

}  // namespace platform
