/*
 * Turns text into field values and back, and holds the lookups behind field descriptions.
 * ParseValueText handles the simple kinds itself, so that a person can type them without JSON
 * quoting, and hands the rest to a FieldReader as JSON. ToText goes the other way through
 * WriteValue. Failures return false and put one reason into the optional `error`.
 */
#include "platform/templates/fields.h"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/type_name.h"
#include "platform/templates/field_json.h"

namespace platform {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: passing a negative char to tolower is undefined.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

bool ParseInt(const ValueType& type, void* value, std::string_view text, std::string* error) {
    std::string_view digits = text;
    // from_chars accepts a leading minus but no plus, so "+5" has to lose its sign first.
    if (digits.starts_with('+')) digits.remove_prefix(1);
    const char* end = digits.data() + digits.size();
    const std::string range = Format("a whole number from {0} to {1}", type.minInt, type.maxInt);
    // The sign of the minimum picks the parser. The unsigned one is needed for values beyond
    // INT64_MAX, and it refuses a minus sign by itself.
    if (type.minInt < 0) {
        int64_t number = 0;
        auto [ptr, ec] = std::from_chars(digits.data(), end, number);
        // Stopping short of the end means that something follows the digits, so "12abc" is refused
        // and not read as 12.
        if (ec != std::errc() || ptr != end || digits.empty())
            return Fail(error, Format("\"{0}\" is not {1}", text, range));
        // The `number > 0` guard keeps negative numbers away from the cast, where -5 would become
        // a huge value and fail the upper limit. With a range of -128 to 127, "-5" passes and
        // "200" does not.
        if (number < type.minInt || (number > 0 && static_cast<uint64_t>(number) > type.maxInt)) {
            return Fail(error, Format("\"{0}\" is not {1}", text, range));
        }
        type.setInt(value, number);
    } else {
        uint64_t number = 0;
        auto [ptr, ec] = std::from_chars(digits.data(), end, number);
        if (ec != std::errc() || ptr != end || digits.empty() || number > type.maxInt) {
            return Fail(error, Format("\"{0}\" is not {1}", text, range));
        }
        type.setInt(value, static_cast<int64_t>(number));
    }
    return true;
}

bool ParseFloat(const ValueType& type, void* value, std::string_view text, std::string* error) {
    double number = 0.0;
    // A number such as 1e39 fits a double but not a float, so it is refused only for the type
    // named "float".
    if (!ParseNumberText(text, number) || (type.name == "float" && std::fabs(number) > FLT_MAX)) {
        return Fail(error, Format("\"{0}\" is not a number", text));
    }
    type.setFloat(value, number);
    return true;
}

}  // namespace

namespace detail {

std::string ShortTypeName(const std::type_info& type) {
    std::string name = TypeName(type);
    // Cut the namespaces off the outermost name only ("skrivo::Foo<bar::Baz>" -> "Foo<bar::Baz>").
    int depth = 0;
    size_t cut = 0;
    // `cut` moves past every "::" found outside angle brackets, so the last one wins: "a::b::C"
    // sets it to 3, then to 6, and leaves "C". Writing the limit as `i + 1 < size` keeps name[i +
    // 1] in range and is also right for an empty name.
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') cut = i + 2;
    }
    return name.substr(cut);
}

// The returned reference points into the vector, so it holds only until the next append, which may
// move the elements.
FieldInfo& AppendField(std::vector<FieldInfo>& fields, FieldInfo field) {
    for (FieldInfo& existing : fields) {
        if (existing.Name() == field.Name()) {
            Log::Error("Field \"{0}\" is described twice; the first description is kept.", field.Name());
            return existing;
        }
    }
    fields.push_back(std::move(field));
    return fields.back();
}

}  // namespace detail

const FieldInfo* FieldSet::Find(std::string_view name) const {
    for (const FieldInfo& field : m_fields) {
        if (field.Name() == name) return &field;
    }
    return nullptr;
}

std::string FieldInfo::ToText(const void* owner) const {
    const void* value = Locate(owner);
    // Strings come out bare, without JSON quotes, which is the form ParseValueText takes them in.
    // Strings inside a list or record do get quotes.
    if (m_type->kind == ValueKind::String) return *static_cast<const std::string*>(value);
    return WriteValue(*m_type, value).dump();
}

bool ParseValueText(const ValueType& type, void* value, std::string_view text, std::string* error) {
    const std::string_view trimmed = Trim(text);
    switch (type.kind) {
        case ValueKind::Bool:
            if (EqualsIgnoringCase(trimmed, "true")) {
                *static_cast<bool*>(value) = true;
                return true;
            }
            if (EqualsIgnoringCase(trimmed, "false")) {
                *static_cast<bool*>(value) = false;
                return true;
            }
            return Fail(error, Format("\"{0}\" is not true or false", text));
        case ValueKind::Int:
            return ParseInt(type, value, trimmed, error);
        case ValueKind::Float:
            return ParseFloat(type, value, trimmed, error);
        case ValueKind::String:
            *static_cast<std::string*>(value) = std::string(text);
            return true;
        case ValueKind::Enum:
            for (const auto& [name, number] : type.enumNames) {
                // Unlike true and false above, enum names must match in case.
                if (name == trimmed) {
                    type.setInt(value, number);
                    return true;
                }
            }
            return Fail(error, Format("\"{0}\" is not a {1}", trimmed, type.name));
        case ValueKind::Asset:
            if (!trimmed.empty() && !AssetRef::IsValidKey(trimmed)) {
                return Fail(error, Format("\"{0}\" is not an asset key (32 hexadecimal digits)", trimmed));
            }
            static_cast<AssetRef*>(value)->key = AssetRef::Normalised(trimmed);
            return true;
        case ValueKind::Reference:
            return Fail(error, "object references cannot be set from text");
        case ValueKind::Color:
            // Only the "#" form is handled here; a colour such as [1, 0, 0] leaves the switch and
            // is read as JSON.
            if (trimmed.starts_with('#')) {
                Color parsed;
                if (!Color::FromHex(std::string(trimmed).c_str(), parsed)) {
                    return Fail(error, Format("\"{0}\" is not a colour", trimmed));
                }
                *static_cast<Color*>(value) = parsed;
                return true;
            }
            break;
        default:
            break;
    }

    // Everything else is JSON text.
    if (trimmed.empty()) return Fail(error, "the text is empty");
    std::string parseError;
    std::optional<Json> json = ParseJson(trimmed, &parseError);
    if (!json) return Fail(error, "the text is not JSON: " + parseError);
    // collectReferences stays off: a queued reference would point into `json`, which is gone when
    // this function returns. A list or record holding a reference other than null therefore fails.
    FieldReader reader;
    reader.ignoreUnknownMembers = true;
    if (reader.ReadValue(type, value, *json, "")) return true;
    // Taking the front is sound because ReadValue returns false only after recording an error.
    // Later errors are dropped, and the path is left out when the value itself, not a part of it,
    // was wrong.
    const FieldReader::Error& first = reader.Errors().front();
    return Fail(error, first.path.empty() ? first.reason : first.path + ": " + first.reason);
}

}  // namespace platform
