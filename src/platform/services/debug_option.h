#pragma once
// One entry of the debug console: an editable or read-only field (bool, int, float, text or
// a named choice) reached through a getter and a setter, or a button with an action. The
// model draws nothing; the desktop console and tests read and drive it.

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

enum class DebugOptionKind { Bool, Int, Float, String, Enum, Button };

// A field's value; an Enum field holds the index of its choice as int, a button none.
using DebugValue = std::variant<std::monostate, bool, int, float, std::string>;

class DebugOption {
public:
    using Getter = std::function<DebugValue()>;
    using Setter = std::function<void(const DebugValue&)>;

    DebugOption(std::string category, std::string name, DebugOptionKind kind, Getter getter, Setter setter,
                std::function<void()> action, std::vector<std::string> choices, int order);

    const std::string& Category() const { return m_category; }
    const std::string& Name() const { return m_name; }
    DebugOptionKind Kind() const { return m_kind; }
    // The console lists a category's options by this, then by registration.
    int Order() const { return m_order; }
    DebugOption& SetOrder(int order) {
        m_order = order;
        return *this;
    }
    bool IsButton() const { return m_kind == DebugOptionKind::Button; }
    bool IsReadOnly() const { return !IsButton() && !m_setter; }
    const std::vector<std::string>& Choices() const { return m_choices; }

    DebugValue Get() const;
    // The value as the console shows it: "True"/"False", numbers, the text, the choice's name.
    std::string GetText() const;
    // False (with a warning) for a button, a read-only field or a value of the wrong kind.
    // An Enum field takes the index (int) or the choice's name (string).
    bool Set(const DebugValue& value);
    // Parses `text` for the field's kind ("true"/"false"/"1"/"0", decimal numbers, a choice's
    // name or index); false with a warning when it does not parse.
    bool SetText(std::string_view text);
    // Runs a button's action; false for a field.
    bool Press();

private:
    std::string m_category;
    std::string m_name;
    DebugOptionKind m_kind;
    Getter m_getter;
    Setter m_setter;
    std::function<void()> m_action;
    std::vector<std::string> m_choices;
    int m_order;
};

}  // namespace platform
