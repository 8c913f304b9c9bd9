/*
 * Turns typed getters and setters into debug options that all share one value type. Each typed Add
 * method wraps its functions in lambdas that convert to and from DebugValue, then hands them to
 * the common Add, which stores the option and returns a reference to it.
 */
#include "platform/services/option_container.h"

namespace platform {

DebugOption& OptionContainer::Add(std::string category, std::string name, DebugOptionKind kind,
                                  DebugOption::Getter getter, DebugOption::Setter setter,
                                  std::function<void()> action, std::vector<std::string> choices) {
    // The count before insertion is the order number: the first option gets 0, the next 1. It
    // stays unique because options are only appended.
    int order = static_cast<int>(m_options.size());
    // Each option is allocated on its own, so references returned earlier stay valid when the
    // vector grows.
    m_options.push_back(std::make_unique<DebugOption>(std::move(category), std::move(name), kind,
                                                      std::move(getter), std::move(setter), std::move(action),
                                                      std::move(choices), order));
    return *m_options.back();
}

DebugOption& OptionContainer::AddBool(std::string category, std::string name, std::function<bool()> get,
                                      std::function<void(bool)> set) {
    DebugOption::Setter setter;
    // Wrapped only when a setter was given: a lambda around an empty function would itself count
    // as a setter, and the option would no longer be read-only. The value passed in must hold a
    // bool, as std::get throws on another type.
    if (set) setter = [set = std::move(set)](const DebugValue& v) { set(std::get<bool>(v)); };
    return Add(std::move(category), std::move(name), DebugOptionKind::Bool,
               [get = std::move(get)] { return DebugValue(get()); }, std::move(setter), {}, {});
}

DebugOption& OptionContainer::AddInt(std::string category, std::string name, std::function<int()> get,
                                     std::function<void(int)> set) {
    DebugOption::Setter setter;
    // The value must hold an int; a float is not converted.
    if (set) setter = [set = std::move(set)](const DebugValue& v) { set(std::get<int>(v)); };
    return Add(std::move(category), std::move(name), DebugOptionKind::Int,
               [get = std::move(get)] { return DebugValue(get()); }, std::move(setter), {}, {});
}

DebugOption& OptionContainer::AddFloat(std::string category, std::string name, std::function<float()> get,
                                       std::function<void(float)> set) {
    DebugOption::Setter setter;
    if (set) setter = [set = std::move(set)](const DebugValue& v) { set(std::get<float>(v)); };
    return Add(std::move(category), std::move(name), DebugOptionKind::Float,
               [get = std::move(get)] { return DebugValue(get()); }, std::move(setter), {}, {});
}

DebugOption& OptionContainer::AddString(std::string category, std::string name,
                                        std::function<std::string()> get,
                                        std::function<void(const std::string&)> set) {
    DebugOption::Setter setter;
    // The text is passed on by reference to the string inside the value, so it is valid only
    // during the call unless the setter copies it.
    if (set) setter = [set = std::move(set)](const DebugValue& v) { set(std::get<std::string>(v)); };
    return Add(std::move(category), std::move(name), DebugOptionKind::String,
               [get = std::move(get)] { return DebugValue(get()); }, std::move(setter), {}, {});
}

DebugOption& OptionContainer::AddEnum(std::string category, std::string name,
                                      std::vector<std::string> choices, std::function<int()> get,
                                      std::function<void(int)> set) {
    DebugOption::Setter setter;
    // The index travels as a plain int and is not checked against the number of choices here, so
    // the getter and setter have to keep to 0..size-1.
    if (set) setter = [set = std::move(set)](const DebugValue& v) { set(std::get<int>(v)); };
    return Add(
        std::move(category), std::move(name), DebugOptionKind::Enum,
        [get = std::move(get)] { return DebugValue(get()); }, std::move(setter), {}, std::move(choices));
}

DebugOption& OptionContainer::AddButton(std::string category, std::string name,
                                        std::function<void()> action) {
    // A button has no value: getter and setter stay empty and only the action is set.
    return Add(std::move(category), std::move(name), DebugOptionKind::Button, {}, {}, std::move(action), {});
}

}  // namespace platform
