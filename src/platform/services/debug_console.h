#pragma once
// The development console's model: option containers listed by category, the values it
// shows (read again when a container reports a change), and the options pinned to the
// always-visible overlay. Drawing is left to a front end (Dear ImGui on desktop); tests and
// the headless driver find, set and press options here directly.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/option_container.h"

namespace platform {

class DebugConsole {
public:
    DebugConsole() = default;
    ~DebugConsole();
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    void Add(std::shared_ptr<OptionContainer> container);
    bool Remove(const OptionContainer& container);

    // Categories in the order they first appear.
    std::vector<std::string> Categories() const;
    // Every option, category by category; inside a category by order, then registration.
    std::vector<DebugOption*> Options() const;
    std::vector<DebugOption*> Options(std::string_view category) const;
    DebugOption* Find(std::string_view category, std::string_view name) const;

    // Shortcuts that also refresh the shown value; false when the option is missing or refuses.
    bool Press(std::string_view category, std::string_view name);
    bool Set(std::string_view category, std::string_view name, const DebugValue& value);
    bool SetText(std::string_view category, std::string_view name, std::string_view text);

    // The value as last read: at registration, after a change reported by its container, and
    // after a set through the console. Empty for buttons.
    std::string DisplayedValue(const DebugOption& option) const;

    bool Pin(std::string_view category, std::string_view name);
    bool Unpin(std::string_view category, std::string_view name);
    // Pins every option of the category (exact match); returns how many.
    size_t PinCategory(std::string_view category);
    // Pinned options in the console's order.
    std::vector<DebugOption*> Pinned() const;

private:
    struct Entry {
        std::shared_ptr<OptionContainer> container;
        Event<std::string_view>::Handler handler;
    };
    void Refresh(const OptionContainer& container, std::string_view name);
    void Read(const DebugOption& option);

    std::vector<Entry> m_entries;
    std::map<const DebugOption*, std::string> m_shown;
    std::set<const DebugOption*> m_pinned;
};

}  // namespace platform
