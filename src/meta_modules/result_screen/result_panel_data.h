#pragma once
// What the result panel and its widgets are shown with: the level's outcome copied from the
// module's arguments (the OtherArgs map shared, not copied).

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "ui/ui_panel_data.h"

namespace skrivo {

class ResultPanelData : public UIPanelData {
public:
    std::function<void()> EventReplay;
    int LevelIndex = 0;
    bool IsWin = false;
    float MinAccuracy = 0;
    float MaxAccuracy = 0;
    float CurrentAccuracy = 0;
    int AllStarsCount = 0;
    int StarsCount = 0;
    int SoftMoneyProfit = 0;
    bool IsAnimate = false;
    platform::Ref<platform::GameObject> Model3d;
    int LeaderboardPosition = 0;
    float TargetParameterValue = 0;
    std::shared_ptr<std::map<std::string, std::any>> OtherArgs =
        std::make_shared<std::map<std::string, std::any>>();

    // The entry under `id` as a T; null when there is none or it is empty. An entry of another
    // type is a programming error (std::bad_any_cast).
    template <typename T>
    T* GetArgs(const std::string& id) const {
        if (!OtherArgs) return nullptr;
        auto it = OtherArgs->find(id);
        if (it == OtherArgs->end() || !it->second.has_value()) return nullptr;
        return std::any_cast<T*>(it->second);
    }

    std::string ToString() const;
};

}  // namespace skrivo
