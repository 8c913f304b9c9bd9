/*
 * Shows one picture in a frame on the wall. Initialize stores the two unlock flags and picks a
 * style; the chosen style replaces the model that hung there, and InitializeModel then hands the
 * picture and the flags to the new one. The other queries go through CurrentModel, so they work
 * alike for a style's model and for the one placed in the room. Inject has to run first, since the
 * styles and both configurations come from it.
 */
#include "meta_room/room/picture_item.h"

#include "colouring/coloring_config.h"
#include "colouring/picture_model.h"
#include "platform/camera_rig/virtual_camera.h"
#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "runner/game_data/common_game_config.h"

namespace skrivo {

void PictureItem::Describe(platform::FieldList<PictureItem>& fields) {
    fields.Inherit<GalleryItem>();
    fields.Add("m_pictureId", &PictureItem::m_pictureId);
    fields.Add("m_defaultModel", &PictureItem::m_defaultModel);
    fields.Add("m_defaultConfig", &PictureItem::m_defaultConfig);
    fields.Add("m_virtualCamera", &PictureItem::m_virtualCamera);
    fields.Add("m_modelRoot", &PictureItem::m_modelRoot);
}

void PictureItem::Inject(platform::Container& container) {
    m_styles.Inject(container);
    m_commonConfig = container.Resolve<CommonGameConfig>();
    m_coloringConfig = container.Resolve<ColoringConfig>();
}

void PictureItem::Initialize(bool isUnlock, bool isManualUnlock) {
    m_isUnlock = isUnlock;
    m_isManualUnlock = isManualUnlock;
    // The flags have to be set by now: InitializeModel passes them to the model that ApplySkin
    // picks.
    ApplySkin();
}

void PictureItem::ApplySkin() {
    if (const ShopItemConfig* equipped = m_styles.EquippedStyle(ShopItemType::Frame, m_pictureId)) {
        ApplySkin(*equipped);
        return;
    }
    ApplyDefaultSkin();
}

void PictureItem::ApplyDefaultSkin() {
    const ShopItemConfig* style = DefaultSkin();
    if (style == nullptr) {
        // No style data: the frame model placed in the room shows the picture.
        InitializeModel();
        return;
    }
    m_styles.GrantAndEquip(*style, m_pictureId);
    ApplySkin(*style);
}

const ShopItemConfig* PictureItem::DefaultSkin() const {
    return m_styles.DefaultStyle(m_defaultConfig, ShopItemType::Frame,
                                 platform::Format("Frame of picture {0}", m_pictureId));
}

// The config is kept by address, so it must live as long as this frame shows it.
void PictureItem::ApplySkin(const ShopItemConfig& config) {
    // Both models go, including the one placed in the room, so CurrentModel has nothing to fall
    // back to if CreateModel then returns null.
    for (platform::Ref<PictureModel>* model : {&m_currentModel, &m_defaultModel}) {
        if (PictureModel* alive = model->Get()) {
            alive->DeInitialize();
            GetWorld().Destroy(alive->GetGameObject());
        }
        *model = {};
    }
    // Set even when the model cannot be built: CurrentConfig names the chosen style and does not
    // prove that a model stands.
    m_currentConfig = &config;
    if (platform::GameObject* created =
            m_styles.CreateModel(config, ModelRoot(), GetGameObject()->GetName())) {
        m_currentModel = platform::Ref<PictureModel>(created->GetComponentInChildren<PictureModel>());
        if (!m_currentModel)
            platform::Log::Error("Frame style '{0}': its model has no PictureModel", config.Id);
    }
    InitializeModel();
}

void PictureItem::InitializeModel() {
    PictureModel* model = CurrentModel();
    if (model == nullptr) return;
    // Two lookups: the frame's picture index gives the colouring picture id, and that id gives the
    // parameters to draw.
    const int32_t pictureId = m_commonConfig->GetColoringPictureId(m_pictureId);
    const ColoringItem* item = m_coloringConfig->GetColoringItemParams(pictureId);
    if (item == nullptr) {
        platform::Log::Error("Frame of picture {0}: no picture {1} in the colouring configuration",
                             m_pictureId, pictureId);
        return;
    }
    model->Initialize(*item, m_isUnlock, m_isManualUnlock);
}

void PictureItem::DeInitialize() {
    if (PictureModel* model = m_currentModel.Get()) {
        model->DeInitialize();
        GetWorld().Destroy(model->GetGameObject());
    }
    m_currentModel = {};
    m_currentConfig = nullptr;
}

void PictureItem::UnlockPicture() {
    // Cleared here as well as in the model, so that a model built later by ApplySkin starts
    // without the cover.
    m_isManualUnlock = false;
    if (PictureModel* model = CurrentModel()) model->UnlockPicture();
}

platform::Transform* PictureItem::GetUiPoint() const {
    PictureModel* model = CurrentModel();
    return model != nullptr ? model->UiPoint() : nullptr;
}

bool PictureItem::IsUnlocking() const {
    PictureModel* model = CurrentModel();
    return model != nullptr && model->IsUnlocking();
}

PictureModel* PictureItem::CurrentModel() const {
    // A style's model wins over the placed one; callers must expect null when neither is there.
    if (PictureModel* current = m_currentModel.Get()) return current;
    return m_defaultModel.Get();
}

}  // namespace skrivo
