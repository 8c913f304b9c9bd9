#pragma once
// The meta panel's record, filled by the room scene (SceneController::GetMetaPanelData): what
// the panel shows over the room and the callbacks it calls back.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "ui/ui_panel_data.h"

namespace skrivo {

class GalleryItem;
class PassiveIncomeController;
class SceneController;

class MetaGamePanelData : public UIPanelData {
public:
    bool IsItemSelected = false;
    bool IsVisible = true;
    int32_t CurrentRoom = 0;
    // Highest unlocked room index.
    int32_t MaxRooms = 0;
    // A finished picture waits to be uncovered.
    bool IsTutorial = false;
    platform::Vec3 TutorialPosition;
    skrivo::PassiveIncomeController* PassiveIncomeController = nullptr;
    skrivo::SceneController* SceneController = nullptr;
    std::vector<GalleryItem*> GalleryItems;
    std::function<void(const std::string& uiId)> OnSelectItem;
    std::function<void(int32_t index)> OnChangeRoom;
};

}  // namespace skrivo
