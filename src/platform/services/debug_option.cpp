/*
 * Reads and writes one console option through its getter and setter, converting between typed
 * values and text. SetText turns text into a DebugValue and hands it to Set, which checks it
 * against the kind and calls the setter, so both routes obey the same rules. A monostate value
 * means that nothing acceptable was given. No value is cached here: Get and GetText call the
 * getter each time.
 */
#include "platform/services/debug_option.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/number_text.h"

namespace platform {

namespace {

// Takes each character as unsigned char because std::tolower is undefined for the negative values
// that bytes above 127 have where char is signed.
std::string Lower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool ParseInt(std::string_view text, int& out) {
    text = Trim(text);
    // std::from_chars does not accept a leading plus, so it is dropped and "+5" reads as 5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up: "12abc" stops at the 'a' and fails, as does a number outside
    // the range of int.
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseFloat(std::string_view text, float& out) {
    double number = 0.0;
    // The range is checked as double because narrowing an out-of-range value to float is
    // undefined; 1e39 exceeds the float limit of about 3.4e38 and is refused.
    if (!ParseNumberText(Trim(text), number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

}  // namespace

DebugOption::DebugOption(std::string category, std::string name, DebugOptionKind kind, Getter getter,
                         Setter setter, std::function<void()> action, std::vector<std::string> choices,
                         int order)
    : m_category(std::move(category)),
      m_name(std::move(name)),
      m_kind(kind),
      m_getter(std::move(getter)),
      m_setter(std::move(setter)),
      m_action(std::move(action)),
      m_choices(std::move(choices)),
      m_order(order) {}

DebugValue DebugOption::Get() const {
    // Without a getter the result is monostate, which GetText turns into empty text.
    return m_getter ? m_getter() : DebugValue{};
}

std::string DebugOption::GetText() const {
    DebugValue value = Get();
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
    if (const int* i = std::get_if<int>(&value)) {
        // An index outside the choices falls through to the plain number: with three choices, 1
        // shows the second name but 5 shows "5".
        if (m_kind == DebugOptionKind::Enum && *i >= 0 && static_cast<size_t>(*i) < m_choices.size()) {
            return m_choices[static_cast<size_t>(*i)];
        }
        return std::to_string(*i);
    }
    if (const float* f = std::get_if<float>(&value)) return ShortestNumberText(*f);
    if (const std::string* s = std::get_if<std::string>(&value)) return *s;
    return {};
}

bool DebugOption::Set(const DebugValue& value) {
    if (IsButton() || IsReadOnly()) {
        Log::Warning("Debug option {0}/{1} cannot be set", m_category, m_name);
        return false;
    }
    // Stays monostate until a case below takes the value, so every mismatch ends in the same
    // warning and the setter is not called.
    DebugValue accepted;
    switch (m_kind) {
        case DebugOptionKind::Bool:
            if (std::holds_alternative<bool>(value)) accepted = value;
            break;
        case DebugOptionKind::Int:
            if (std::holds_alternative<int>(value)) accepted = value;
            break;
        case DebugOptionKind::Float:
            // NaN and infinity are refused even though their type fits.
            if (const float* f = std::get_if<float>(&value); f != nullptr && std::isfinite(*f))
                accepted = value;
            // A whole number is accepted for a float field and converted, so the setter receives a
            // float.
            if (const int* i = std::get_if<int>(&value)) accepted = static_cast<float>(*i);
            break;
        case DebugOptionKind::String:
            if (std::holds_alternative<std::string>(value)) accepted = value;
            break;
        case DebugOptionKind::Enum:
            if (const int* i = std::get_if<int>(&value);
                i != nullptr && *i >= 0 && static_cast<size_t>(*i) < m_choices.size()) {
                accepted = value;
            }
            if (const std::string* s = std::get_if<std::string>(&value)) {
                // Names must match exactly, including case, and are passed on as an index: "High"
                // among Low, Mid, High becomes 2.
                auto it = std::find(m_choices.begin(), m_choices.end(), *s);
                if (it != m_choices.end()) accepted = static_cast<int>(it - m_choices.begin());
            }
            break;
        case DebugOptionKind::Button:
            break;
    }
    if (std::holds_alternative<std::monostate>(accepted)) {
        Log::Warning("Debug option {0}/{1}: the value does not fit the option", m_category, m_name);
        return false;
    }
    // The setter cannot be empty here, since IsReadOnly() has already turned away fields without
    // one.
    m_setter(accepted);
    return true;
}

bool DebugOption::SetText(std::string_view text) {
    DebugValue value;
    switch (m_kind) {
        case DebugOptionKind::Bool: {
            std::string lower = Lower(Trim(text));
            if (lower == "true" || lower == "1") value = true;
            if (lower == "false" || lower == "0") value = false;
            break;
        }
        case DebugOptionKind::Int: {
            int i = 0;
            if (ParseInt(text, i)) value = i;
            break;
        }
        case DebugOptionKind::Float: {
            float f = 0.0f;
            if (ParseFloat(text, f)) value = f;
            break;
        }
        case DebugOptionKind::String:
            // Kept as given, surrounding spaces included, unlike the other kinds.
            value = std::string(text);
            break;
        case DebugOptionKind::Enum: {
            int i = 0;
            // Text that parses as a number is taken as an index, so a choice whose name is itself
            // a number can be picked by name only through Set.
            if (ParseInt(text, i)) {
                value = i;
            } else {
                value = std::string(Trim(text));
            }
            break;
        }
        case DebugOptionKind::Button:
            break;
    }
    // Buttons and read-only fields skip this warning so that Set reports them as not settable.
    if (std::holds_alternative<std::monostate>(value) && !IsButton() && !IsReadOnly()) {
        Log::Warning("Debug option {0}/{1}: '{2}' cannot be read as its value", m_category, m_name, text);
        return false;
    }
    return Set(value);
}

bool DebugOption::Press() {
    if (!IsButton()) return false;
    // A button without an action still counts as pressed.
    if (m_action) m_action();
    return true;
}

}  // namespace platform
