/*
 * Keeps the text last read from the options and reads it again when a container raises
 * PropertyChanged or a value is set through the console. Lookups walk the containers in the order
 * they were added, so the first match wins when two options share a category and name. Shown texts
 * and pins are keyed by option address, so both must be dropped before an option goes away.
 */
#include "platform/services/debug_console.h"

#include <algorithm>

namespace platform {

DebugConsole::~DebugConsole() {
    // The handlers capture this, and a container can outlive the console through its other owners,
    // so each handler is detached here.
    for (Entry& entry : m_entries) entry.container->PropertyChanged.Remove(entry.handler);
}

void DebugConsole::Add(std::shared_ptr<OptionContainer> container) {
    if (!container) return;
    // Taken before the move below empties container. The handler captures the raw pointer because
    // a captured shared_ptr would let the container's own event keep it alive.
    const OptionContainer* raw = container.get();
    Entry entry{std::move(container), Event<std::string_view>::Handler::WithKey(
                                          {this, "DebugConsole.Refresh"},
                                          [this, raw](std::string_view name) { Refresh(*raw, name); })};
    entry.container->PropertyChanged.Add(entry.handler);
    for (const auto& option : entry.container->Options()) Read(*option);
    m_entries.push_back(std::move(entry));
}

bool DebugConsole::Remove(const OptionContainer& container) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry& e) { return e.container.get() == &container; });
    if (it == m_entries.end()) return false;
    it->container->PropertyChanged.Remove(it->handler);
    // Cleared while the options still exist; a stale address left behind could match a later
    // option allocated in the same place.
    for (const auto& option : it->container->Options()) {
        m_shown.erase(option.get());
        m_pinned.erase(option.get());
    }
    m_entries.erase(it);
    return true;
}

std::vector<std::string> DebugConsole::Categories() const {
    std::vector<std::string> categories;
    for (const Entry& entry : m_entries) {
        for (const auto& option : entry.container->Options()) {
            // The linear search keeps categories in order of first appearance, which a sorted set
            // would lose.
            if (std::find(categories.begin(), categories.end(), option->Category()) == categories.end()) {
                categories.push_back(option->Category());
            }
        }
    }
    return categories;
}

std::vector<DebugOption*> DebugConsole::Options(std::string_view category) const {
    std::vector<DebugOption*> options;
    for (const Entry& entry : m_entries) {
        for (const auto& option : entry.container->Options()) {
            if (option->Category() == category) options.push_back(option.get());
        }
    }
    // Stable, so equal orders keep registration order: A, B, C with orders 1, 0, 1 come out as B,
    // A, C.
    std::stable_sort(options.begin(), options.end(),
                     [](const DebugOption* a, const DebugOption* b) { return a->Order() < b->Order(); });
    return options;
}

std::vector<DebugOption*> DebugConsole::Options() const {
    std::vector<DebugOption*> options;
    for (const std::string& category : Categories()) {
        std::vector<DebugOption*> part = Options(category);
        options.insert(options.end(), part.begin(), part.end());
    }
    return options;
}

DebugOption* DebugConsole::Find(std::string_view category, std::string_view name) const {
    for (const Entry& entry : m_entries) {
        for (const auto& option : entry.container->Options()) {
            if (option->Category() == category && option->Name() == name) return option.get();
        }
    }
    return nullptr;
}

bool DebugConsole::Press(std::string_view category, std::string_view name) {
    DebugOption* option = Find(category, name);
    return option != nullptr && option->Press();
}

bool DebugConsole::Set(std::string_view category, std::string_view name, const DebugValue& value) {
    DebugOption* option = Find(category, name);
    if (option == nullptr || !option->Set(value)) return false;
    // Reads back through the getter instead of showing the argument, so a setter that clamps or
    // rounds has its real result shown.
    Read(*option);
    return true;
}

bool DebugConsole::SetText(std::string_view category, std::string_view name, std::string_view text) {
    DebugOption* option = Find(category, name);
    if (option == nullptr || !option->SetText(text)) return false;
    Read(*option);
    return true;
}

std::string DebugConsole::DisplayedValue(const DebugOption& option) const {
    if (option.IsButton()) return {};
    auto it = m_shown.find(&option);
    // An option added to its container after registration has not been read yet.
    return it == m_shown.end() ? option.GetText() : it->second;
}

bool DebugConsole::Pin(std::string_view category, std::string_view name) {
    DebugOption* option = Find(category, name);
    if (option == nullptr) return false;
    m_pinned.insert(option);
    return true;
}

bool DebugConsole::Unpin(std::string_view category, std::string_view name) {
    DebugOption* option = Find(category, name);
    // False also for an option that exists but was not pinned, whereas Pin returns true for one
    // already pinned.
    return option != nullptr && m_pinned.erase(option) > 0;
}

size_t DebugConsole::PinCategory(std::string_view category) {
    std::vector<DebugOption*> options = Options(category);
    for (DebugOption* option : options) m_pinned.insert(option);
    // Counts the options that were already pinned as well.
    return options.size();
}

std::vector<DebugOption*> DebugConsole::Pinned() const {
    std::vector<DebugOption*> pinned;
    // Walks Options() rather than m_pinned, because that set is sorted by address and not in the
    // console's order.
    for (DebugOption* option : Options()) {
        if (m_pinned.contains(option)) pinned.push_back(option);
    }
    return pinned;
}

void DebugConsole::Refresh(const OptionContainer& container, std::string_view name) {
    for (const auto& option : container.Options()) {
        // An empty name stands for a change to the whole container, so every option in it is read
        // again.
        if (name.empty() || option->Name() == name) Read(*option);
    }
}

void DebugConsole::Read(const DebugOption& option) {
    if (option.IsButton()) return;
    m_shown[&option] = option.GetText();
}

}  // namespace platform
