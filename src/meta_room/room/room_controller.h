#pragma once
// One room of the gallery: its frames, its decorations, the close-up cameras of both (children
// of two mixing cameras), the camera that shows the whole room, its floor and its optional
// visitors. Initialize shows the finished pictures and the equipped styles; a room holding at
// least one finished picture is unlocked.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace platform {
class MixingCamera;
class VirtualCamera;
}  // namespace platform

namespace skrivo {

class DecorationItem;
class GameDataModel;
class PictureItem;
class RoomFloor;
class SceneController;
class VisitorsSlot;

class RoomController : public platform::Component {
public:
    static void Describe(platform::FieldList<RoomController>& fields);
    void Inject(platform::Container& container) override;

    void Initialize(SceneController& sceneController, int32_t roomId);
    void DeInitialize();
    // Tells the room's visitors, when it has any.
    void UnlockPicture(PictureItem& picture);
    PictureItem* GetPictureItem(std::string_view uiId) const;
    DecorationItem* GetDecorationItem(std::string_view uiId) const;
    void Activate() {}
    void DeActivate() {}

    const std::vector<PictureItem*>& Pictures() const { return m_pictures; }
    const std::vector<DecorationItem*>& Decorations() const { return m_decorations; }
    platform::MixingCamera* PictureMixingCamera() const { return m_pictureMixingCamera; }
    platform::MixingCamera* DecorationMixingCamera() const { return m_decorationMixingCamera; }
    // The camera that shows the whole room.
    platform::VirtualCamera* RoomCamera() const { return m_roomCamera; }
    RoomFloor* Floor() const { return m_floor; }
    VisitorsSlot* VisitorsController() const { return m_visitorsController; }
    bool UnlockRoom() const { return m_unlockRoom; }
    int32_t Id() const { return m_id; }

private:
    std::vector<PictureItem*> m_pictures;
    std::vector<DecorationItem*> m_decorations;
    platform::MixingCamera* m_pictureMixingCamera = nullptr;
    platform::MixingCamera* m_decorationMixingCamera = nullptr;
    platform::VirtualCamera* m_roomCamera = nullptr;
    RoomFloor* m_floor = nullptr;
    VisitorsSlot* m_visitorsController = nullptr;

    std::shared_ptr<GameDataModel> m_gameDataModel;
    int32_t m_id = 0;
    bool m_unlockRoom = false;
};

// Every child camera's weight to 0.
void ClearWeights(platform::MixingCamera* mixing);

}  // namespace skrivo
