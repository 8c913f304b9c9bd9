/*
 * Sets up one room from the saved progress and takes it down again. Initialize zeroes the close-up
 * cameras, works out for each frame whether its picture is finished or still waiting to be
 * uncovered, then starts the decorations and the visitors. The scene controller reads UnlockRoom
 * afterwards to decide how far the player may browse, so the value counts only after Initialize.
 */
#include "meta_room/room/room_controller.h"

#include "meta_room/room/decoration_item.h"
#include "meta_room/room/picture_item.h"
#include "meta_room/room/room_floor.h"
#include "meta_room/room/visitor_slots.h"
#include "platform/camera_rig/virtual_camera.h"
#include "platform/core/container.h"
#include "runner/game_data/game_data.h"

namespace skrivo {

// Call this before raising one child to 1, as a close-up does, so that no earlier camera keeps a
// share of the view.
void ClearWeights(platform::MixingCamera* mixing) {
    if (mixing == nullptr) return;
    for (platform::VirtualCamera* child : mixing->GetChildCameras()) mixing->SetWeight(child, 0.0f);
}

// The room index, the unlock flag and the game data are not listed: Initialize and Inject set them
// at run time.
void RoomController::Describe(platform::FieldList<RoomController>& fields) {
    fields.Add("m_pictures", &RoomController::m_pictures);
    fields.Add("m_decorations", &RoomController::m_decorations);
    fields.Add("m_pictureMixingCamera", &RoomController::m_pictureMixingCamera);
    fields.Add("m_decorationMixingCamera", &RoomController::m_decorationMixingCamera);
    fields.Add("m_roomCamera", &RoomController::m_roomCamera);
    fields.Add("m_floor", &RoomController::m_floor);
    fields.Add("m_visitorsController", &RoomController::m_visitorsController);
}

void RoomController::Inject(platform::Container& container) {
    m_gameDataModel = container.Resolve<GameDataModel>();
}

void RoomController::Initialize(SceneController& sceneController, int32_t roomId) {
    m_id = roomId;
    ClearWeights(m_pictureMixingCamera);
    ClearWeights(m_decorationMixingCamera);
    const GameData& data = m_gameDataModel->Data();
    // Without progress the limit is -1, so no picture index from 0 up counts as finished.
    const int32_t finished = data.Progress ? data.Progress->Id : -1;
    m_unlockRoom = false;
    for (PictureItem* picture : m_pictures) {
        if (picture == nullptr) continue;
        // The picture in progress is itself unfinished: with a progress id of 3, pictures 0, 1 and
        // 2 are unlocked and 3 is not.
        const bool isUnlock = picture->PictureId() < finished;
        m_unlockRoom = m_unlockRoom || isUnlock;
        picture->Initialize(isUnlock, picture->PictureId() == data.LastUnlockPictureId);
    }
    for (DecorationItem* decoration : m_decorations)
        if (decoration != nullptr) decoration->Initialize(roomId);
    if (m_visitorsController != nullptr) m_visitorsController->Initialize(sceneController);
}

void RoomController::DeInitialize() {
    // The reverse of Initialize: visitors leave before the decorations and frames are taken down.
    if (m_visitorsController != nullptr) m_visitorsController->DeInitialize();
    for (DecorationItem* decoration : m_decorations)
        if (decoration != nullptr) decoration->DeInitialize();
    for (PictureItem* picture : m_pictures)
        if (picture != nullptr) picture->DeInitialize();
}

void RoomController::UnlockPicture(PictureItem& picture) {
    if (m_visitorsController != nullptr) m_visitorsController->PictureUnlocked(picture);
}

// Null entries are skipped and the first match wins, so ids should differ within the list.
PictureItem* RoomController::GetPictureItem(std::string_view uiId) const {
    for (PictureItem* picture : m_pictures)
        if (picture != nullptr && picture->UiId() == uiId) return picture;
    return nullptr;
}

DecorationItem* RoomController::GetDecorationItem(std::string_view uiId) const {
    for (DecorationItem* decoration : m_decorations)
        if (decoration != nullptr && decoration->UiId() == uiId) return decoration;
    return nullptr;
}

}  // namespace skrivo
