#pragma once
// A group of debug options registered with the console as one object (a game's "debug
// buttons"). Options keep their registration order; the container announces that a value
// changed by name so a console showing it reads the value again.
//
//   AddInt("Game", "LevelNumber", [this] { return Level(); }, [this](int v) { SetLevel(v); });
//   AddButton("Game", "FailLevel", [this] { m_levelResult->OnLevelFail(); });
//   RaisePropertyChanged("LevelNumber");

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/events.h"
#include "platform/services/debug_option.h"

namespace platform {

class OptionContainer {
public:
    OptionContainer() = default;
    virtual ~OptionContainer() = default;
    OptionContainer(const OptionContainer&) = delete;
    OptionContainer& operator=(const OptionContainer&) = delete;

    // A field without a setter is read-only.
    DebugOption& AddBool(std::string category, std::string name, std::function<bool()> get,
                         std::function<void(bool)> set = {});
    DebugOption& AddInt(std::string category, std::string name, std::function<int()> get,
                        std::function<void(int)> set = {});
    DebugOption& AddFloat(std::string category, std::string name, std::function<float()> get,
                          std::function<void(float)> set = {});
    DebugOption& AddString(std::string category, std::string name, std::function<std::string()> get,
                           std::function<void(const std::string&)> set = {});
    // A choice among `choices`, read and written as an index.
    DebugOption& AddEnum(std::string category, std::string name, std::vector<std::string> choices,
                         std::function<int()> get, std::function<void(int)> set = {});
    DebugOption& AddButton(std::string category, std::string name, std::function<void()> action);

    const std::vector<std::unique_ptr<DebugOption>>& Options() const { return m_options; }

    // Tells listeners that the option `name` has a new value; an empty name means all of them.
    void RaisePropertyChanged(std::string_view name) { PropertyChanged.Invoke(name); }
    Event<std::string_view> PropertyChanged;

private:
    DebugOption& Add(std::string category, std::string name, DebugOptionKind kind, DebugOption::Getter getter,
                     DebugOption::Setter setter, std::function<void()> action,
                     std::vector<std::string> choices);

    std::vector<std::unique_ptr<DebugOption>> m_options;
};

}  // namespace platform
