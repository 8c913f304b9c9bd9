#pragma once
// A restylable decoration of a room (plants, benches, lamps, columns): one model of its
// style under each of its model roots, in the style the player has equipped for the room.
//
// Lifecycle: Initialize(roomId) each time the room is shown, ApplySkin(style) when the shop
// previews or equips a style, DeInitialize when the room goes.

#include <cstdint>
#include <string>
#include <vector>

#include "meta_room/room/gallery_item.h"
#include "meta_room/room/room_styles.h"
#include "platform/scene/ref.h"

namespace platform {
class VirtualCamera;
}  // namespace platform

namespace skrivo {

class DecorationItem : public GalleryItem {
public:
    static void Describe(platform::FieldList<DecorationItem>& fields);
    void Inject(platform::Container& container) override;

    void Initialize(int32_t roomId);
    void ApplySkin();
    void ApplySkin(const ShopItemConfig& config);
    void ApplyDefaultSkin();
    void DeInitialize();
    platform::Transform* GetUiPoint() const override;

    platform::VirtualCamera* Camera() const { return m_virtualCamera; }
    const ShopItemConfig* DefaultSkin() const;
    ShopItemType ItemType() const { return m_itemType; }
    std::vector<DecorationModel*> CurrentModels() const;
    const ShopItemConfig* CurrentConfig() const { return m_currentConfig; }

private:
    std::string Owner() const;

    ShopItemType m_itemType = ShopItemType::Decor;
    std::vector<platform::Ref<DecorationModel>> m_defaultModels;
    std::string m_defaultConfig;
    std::vector<platform::Transform*> m_modelRoots;
    platform::VirtualCamera* m_virtualCamera = nullptr;

    RoomStyles m_styles;
    std::vector<platform::Ref<DecorationModel>> m_currentModels;
    const ShopItemConfig* m_currentConfig = nullptr;
    int32_t m_roomId = 0;
};

}  // namespace skrivo
