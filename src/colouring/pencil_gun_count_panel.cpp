/*
 * Keeps a pencil count beside the gun by asking again on every tick which gun is in play, instead
 * of storing a pointer that could go stale. Tick finds the gun through the current level and its
 * colouring manager, hides the panel when any link of that chain is missing, and otherwise updates
 * the text and moves the badge.
 */
#include "colouring/pencil_gun_count_panel.h"

#include <string>

#include "colouring/coloring_manager.h"
#include "colouring/pencil_gun.h"
#include "colouring/pencil_gun_components_storage.h"
#include "game_flow/level_loader.h"
#include "platform/core/container.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"
#include "platform/ui/text.h"
#include "runner/level/skrivo_level_info.h"

namespace skrivo {

void PencilGunCountPanel::Describe(platform::FieldList<PencilGunCountPanel>& fields) {
    fields.Inherit<UIPanel>();
    fields.Add("m_badge", &PencilGunCountPanel::m_badge);
    fields.Add("m_countText", &PencilGunCountPanel::m_countText);
    fields.Add("m_screenOffset", &PencilGunCountPanel::m_screenOffset);
}

void PencilGunCountPanel::Inject(platform::Container& container) {
    UIPanel::Inject(container);
    m_levelLoader = container.Resolve<LevelLoader>().get();
}

PencilGun* PencilGunCountPanel::GunInPlay() const {
    auto* level = dynamic_cast<SkrivoLevelInfo*>(m_levelLoader->CurrentLevel());
    if (level == nullptr || level->IsLevelCompleted() || !level->GetGameObject()->IsActiveInHierarchy())
        return nullptr;
    // A level with another kind of colouring manager gives null here, which leads to no gun and
    // closes the panel.
    auto* manager = dynamic_cast<ColoringManager*>(level->ColoringManager());
    PencilGunComponentsStorage* components = manager != nullptr ? manager->PencilGunComponents() : nullptr;
    PencilGun* gun = components != nullptr ? components->PencilGun() : nullptr;
    return gun != nullptr && gun->GetGameObject()->IsActiveInHierarchy() ? gun : nullptr;
}

void PencilGunCountPanel::Tick() {
    UIPanel::Tick();
    // Once hiding has begun the panel neither asks to hide again nor follows the gun.
    if (State() == PanelState::Hiding || State() == PanelState::Hide) return;
    PencilGun* gun = GunInPlay();
    if (gun == nullptr) {
        InvokeHidePanel();
        return;
    }
    Follow(*gun);
}

void PencilGunCountPanel::Follow(const PencilGun& gun) {
    // m_shownCount starts at -1, so even a count of 0 is written the first time; after that the
    // text changes only with the number.
    if (const int count = gun.PencilsCount(); count != m_shownCount && m_countText != nullptr) {
        m_shownCount = count;
        m_countText->SetText(std::to_string(count));
    }
    platform::Camera* camera = platform::Camera::Main(GetWorld());
    if (camera == nullptr || m_badge == nullptr) return;
    // With the gun at (400, 300) on the screen and the default offset (0, 150), the badge stands
    // at (400, 450).
    const platform::Vec3 screen = camera->WorldToScreenPoint(gun.GetTransform().GetPosition());
    // Behind the camera there is nothing to follow.
    if (screen.z <= 0.0f) return;
    // Under a screen canvas world units are screen pixels.
    m_badge->SetPosition({screen.x + m_screenOffset.x, screen.y + m_screenOffset.y, 0.0f});
}

platform::Vec2 PencilGunCountPanel::BadgeScreenPosition() const {
    // Without a badge the answer is (-1, -1), a point outside the screen.
    if (m_badge == nullptr) return {-1, -1};
    const platform::Vec3 at = m_badge->GetPosition();
    return {at.x, at.y};
}

}  // namespace skrivo
