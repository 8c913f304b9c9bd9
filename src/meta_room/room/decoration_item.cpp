/*
 * Keeps a decoration's models in step with the style equipped for its room. Initialize stores the
 * room id first, because the style lookup depends on it. ApplySkin() then takes the equipped style
 * or, when there is none, grants and equips the default one. Either way the style ends up in
 * ApplySkin(config), which replaces the old models with one per root.
 */
#include "meta_room/room/decoration_item.h"

#include "platform/camera_rig/virtual_camera.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace skrivo {

// Inherit brings in the base's m_uiId, which the edit buttons and Owner() rely on.
void DecorationItem::Describe(platform::FieldList<DecorationItem>& fields) {
    fields.Inherit<GalleryItem>();
    fields.Add("m_itemType", &DecorationItem::m_itemType);
    fields.Add("m_defaultModels", &DecorationItem::m_defaultModels);
    fields.Add("m_defaultConfig", &DecorationItem::m_defaultConfig);
    fields.Add("m_modelRoots", &DecorationItem::m_modelRoots);
    fields.Add("m_virtualCamera", &DecorationItem::m_virtualCamera);
}

void DecorationItem::Inject(platform::Container& container) {
    m_styles.Inject(container);
}

// The room id is 0 until Initialize sets it, so a label built earlier names room 0.
std::string DecorationItem::Owner() const {
    return platform::Format("Decoration '{0}' of room {1}", UiId(), m_roomId);
}

void DecorationItem::Initialize(int32_t roomId) {
    m_roomId = roomId;
    ApplySkin();
}

void DecorationItem::ApplySkin() {
    if (const ShopItemConfig* equipped = m_styles.EquippedStyle(m_itemType, m_roomId)) {
        ApplySkin(*equipped);
        return;
    }
    ApplyDefaultSkin();
}

void DecorationItem::ApplyDefaultSkin() {
    const ShopItemConfig* style = DefaultSkin();
    if (style == nullptr) return;  // the models placed in the room stay
    m_styles.GrantAndEquip(*style, m_roomId);
    ApplySkin(*style);
}

const ShopItemConfig* DecorationItem::DefaultSkin() const {
    return m_styles.DefaultStyle(m_defaultConfig, m_itemType, Owner());
}

void DecorationItem::ApplySkin(const ShopItemConfig& config) {
    // Clears both lists, so the models placed in the room go the first time a style is applied. A
    // model that is already gone yields null and is skipped.
    for (auto* models : {&m_currentModels, &m_defaultModels}) {
        for (const platform::Ref<DecorationModel>& model : *models)
            if (DecorationModel* alive = model.Get()) GetWorld().Destroy(alive->GetGameObject());
        models->clear();
    }
    // Keeps the address, not a copy: the config has to stay alive until another style is applied
    // or DeInitialize clears the pointer.
    m_currentConfig = &config;
    for (platform::Transform* root : m_modelRoots) {
        if (root == nullptr) continue;
        platform::GameObject* created = m_styles.CreateModel(config, *root, Owner());
        // A root that gets no model is skipped and the others still get theirs, so m_currentModels
        // can be shorter than m_modelRoots.
        if (created == nullptr) continue;
        auto* model = created->GetComponentInChildren<DecorationModel>();
        if (model == nullptr) {
            platform::Log::Error("Decoration style '{0}': its model has no DecorationModel", config.Id);
            continue;
        }
        model->Initialize();
        m_currentModels.emplace_back(model);
    }
}

void DecorationItem::DeInitialize() {
    // Touches only the models created from a style; placed models that were never replaced stay in
    // m_defaultModels.
    for (const platform::Ref<DecorationModel>& model : m_currentModels) {
        if (DecorationModel* alive = model.Get()) {
            alive->DeInitialize();
            GetWorld().Destroy(alive->GetGameObject());
        }
    }
    m_currentModels.clear();
    m_currentConfig = nullptr;
}

std::vector<DecorationModel*> DecorationItem::CurrentModels() const {
    // Falls back to the placed models only while no created ones are listed; the result can still
    // be empty.
    const auto& models = m_currentModels.empty() ? m_defaultModels : m_currentModels;
    std::vector<DecorationModel*> alive;
    for (const platform::Ref<DecorationModel>& model : models)
        if (model) alive.push_back(model.Get());
    return alive;
}

platform::Transform* DecorationItem::GetUiPoint() const {
    const std::vector<DecorationModel*> models = CurrentModels();
    // With several roots, the first living model alone decides where the edit button floats.
    return models.empty() ? nullptr : models.front()->UiPoint();
}

}  // namespace skrivo
