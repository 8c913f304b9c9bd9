#pragma once
// A frame on a wall of the room: it shows the picture of one picture index once that picture
// is finished, in the frame style the player has equipped for it. The newest finished picture
// waits behind its cover until the player taps it (isManualUnlock).
//
// Lifecycle: Initialize(isUnlock, isManualUnlock) each time the room is shown (it chooses and
// builds the style's model), ApplySkin(style) when the shop previews or equips a style,
// UnlockPicture once when the waiting picture is uncovered, DeInitialize when the room goes.

#include <cstdint>
#include <memory>
#include <string>

#include "meta_room/room/gallery_item.h"
#include "meta_room/room/room_styles.h"
#include "platform/scene/ref.h"

namespace platform {
class VirtualCamera;
}  // namespace platform

namespace skrivo {

class ColoringConfig;
class CommonGameConfig;
class PictureModel;

class PictureItem : public GalleryItem {
public:
    static void Describe(platform::FieldList<PictureItem>& fields);
    void Inject(platform::Container& container) override;

    void Initialize(bool isUnlock, bool isManualUnlock);
    // The equipped style, or the default one (granted on first display).
    void ApplySkin();
    void ApplySkin(const ShopItemConfig& config);
    void ApplyDefaultSkin();
    void DeInitialize();
    void UnlockPicture();
    bool NeedUnlock() const { return m_isManualUnlock; }
    platform::Transform* GetUiPoint() const override;

    const ShopItemConfig* CurrentConfig() const { return m_currentConfig; }
    platform::VirtualCamera* Camera() const { return m_virtualCamera; }
    // Where the style's model hangs (the frame itself without a model root).
    platform::Transform& ModelRoot() const { return m_modelRoot != nullptr ? *m_modelRoot : GetTransform(); }
    const ShopItemConfig* DefaultSkin() const;
    bool IsUnlocking() const;
    PictureModel* CurrentModel() const;
    int32_t PictureId() const { return m_pictureId; }
    bool IsUnlock() const { return m_isUnlock; }

private:
    void InitializeModel();

    int32_t m_pictureId = 0;
    platform::Ref<PictureModel> m_defaultModel;
    std::string m_defaultConfig;
    platform::VirtualCamera* m_virtualCamera = nullptr;
    platform::Transform* m_modelRoot = nullptr;

    RoomStyles m_styles;
    std::shared_ptr<CommonGameConfig> m_commonConfig;
    std::shared_ptr<ColoringConfig> m_coloringConfig;

    const ShopItemConfig* m_currentConfig = nullptr;
    platform::Ref<PictureModel> m_currentModel;
    bool m_isManualUnlock = false;
    bool m_isUnlock = false;
};

}  // namespace skrivo
