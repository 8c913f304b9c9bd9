/*
 * Runs the pencil case in the level, from the tap that offers it to the handing over of its
 * pencils. Init registers the case with the level; while colouring, Update turns a tap on it into
 * OnClick, which pauses the controller and shows the offer panel. The offer then ends in PanelHide
 * or in Open, whose routine creates the pencils at once and delivers them over several frames.
 * m_isOpened blocks further taps; in this class only Init and the IsOpened setter change it, so
 * Open relies on its caller for that.
 */
#include "colouring/pencil_case_item.h"

#include <random>

#include "colouring/coloring_manager.h"
#include "colouring/i_coloring_controller.h"
#include "colouring/pencil_gun.h"
#include "colouring/pencil_gun_components_storage.h"
#include "colouring/primary_pointer.h"
#include "framework/audio/audio_manager_interface.h"
#include "game_flow/flow_services.h"
#include "platform/core/container.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/scene/wait.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"
#include "platform/tween/transform_tweens.h"
#include "runner/game_data/common_game_config.h"
#include "runner/level/prefab.h"
#include "runner/level/skrivo_level_info.h"
#include "runner/pencils/colors_config.h"
#include "runner/pencils/pencil.h"
#include "runner/pencils/pencil_reward_config.h"
#include "runner/player/player_controller.h"

namespace skrivo {

namespace {

constexpr float ClickRayLength = 1000.0f;
constexpr const char* kOpenSound = "pencil_box";

}  // namespace

void PencilCaseItem::Describe(platform::FieldList<PencilCaseItem>& fields) {
    fields.Add("m_fakePencilsRoot", &PencilCaseItem::m_fakePencilsRoot);
    fields.Add("m_createdPencilsRoot", &PencilCaseItem::m_createdPencilsRoot);
    fields.Add("m_getPencilsFx", &PencilCaseItem::m_getPencilsFx);
    fields.Add("m_idleFx", &PencilCaseItem::m_idleFx);
    fields.Add("m_timeToAddPencils", &PencilCaseItem::m_timeToAddPencils);
    fields.Add("m_pencilPrefab", &PencilCaseItem::m_pencilPrefab);
    fields.Add("m_movingRoot", &PencilCaseItem::m_movingRoot);
    fields.Add("m_centerPoint", &PencilCaseItem::m_centerPoint);
    fields.Add("m_timeToMove", &PencilCaseItem::m_timeToMove);
}

// The services are optional and checked for null where they are used. The container itself is kept
// because the pencils are instantiated through it.
void PencilCaseItem::Inject(platform::Container& container) {
    m_diContainer = &container;
    m_colorsConfig = container.TryResolve<ColorsConfig>();
    m_commonGameConfig = container.TryResolve<CommonGameConfig>();
    m_uiManager = container.TryResolve<IPanelManager>();
    m_epicPencilsConfig = container.TryResolve<EpicPencilsConfig>();
    m_audioManager = container.TryResolve<IAudioManager>();
}

void PencilCaseItem::Init(SkrivoLevelInfo* levelInfo) {
    LevelItem::Init(levelInfo);
    m_isOpened = false;
    if (levelInfo != nullptr) levelInfo->SetPencilCase(this);
    // PanelHide moves the case back to this position, so it has to be read before a PanelShow
    // moves the root.
    if (m_movingRoot != nullptr) m_defaultCasePosition = m_movingRoot->GetPosition();
}

void PencilCaseItem::DeInitialize() {
    // Only this case's own registration is cleared; if the level already holds another case, that
    // one stays.
    if (SkrivoLevelInfo* level = GetLevelInfo(); level != nullptr && level->PencilCase() == this)
        level->SetPencilCase(nullptr);
    LevelItem::DeInitialize();
}

void PencilCaseItem::Update() {
    // Only a tap while colouring can open the offer; steering the run holds the finger down.
    SkrivoLevelInfo* level = GetLevelInfo();
    if (m_isOpened || level == nullptr || !level->IsColoring()) return;
    if (!PrimaryPointer::Read(GetWorld().GetInput()).down) return;
    platform::Camera* camera = platform::Camera::Main(GetWorld());
    if (camera == nullptr) return;
    platform::RaycastHit hit;
    const platform::Vec2 position = PrimaryPointer::Read(GetWorld().GetInput()).position;
    // The layer mask keeps other colliders from blocking the ray, and the hierarchy test makes
    // sure that the collider hit belongs to this case and not to another on the same layer.
    if (platform::Physics::Raycast(GetWorld(), camera->ScreenPointToRay(position), hit, ClickRayLength,
                                   platform::LayerMask::GetMask({"PencilCase"})) &&
        hit.collider->GetGameObject()->GetTransform().IsChildOf(GetTransform()))
        OnClick();
}

void PencilCaseItem::OnClick() {
    SkrivoLevelInfo* level = GetLevelInfo();
    if (level == nullptr || !level->IsColoring() || m_isOpened || level->ColoringManager() == nullptr) return;
    IColoringController* controller = level->ColoringManager()->ColoringController();
    // An inactive controller means colouring is already paused, for instance by an offer in
    // progress, so a second tap does nothing.
    if (controller == nullptr || !controller->IsActive()) return;
    // Paused before the panel appears: during colouring, PencilCasePanel::OfferStands takes an
    // active controller as a sign that the offer is over and the panel would hide itself.
    controller->IsActive(false);
    if (m_uiManager != nullptr) m_uiManager->ShowPanel(PencilCasePanelData::kPanelKey);
    PanelShow();
}

void PencilCaseItem::PanelShow() {
    if (m_idleFx != nullptr) m_idleFx->Play();
    if (m_movingRoot != nullptr && m_centerPoint != nullptr)
        platform::DoMove(*m_movingRoot, m_centerPoint->GetPosition(), m_timeToMove);
}

void PencilCaseItem::PanelHide() {
    if (m_idleFx != nullptr) m_idleFx->Stop();
    if (m_movingRoot != nullptr) platform::DoMove(*m_movingRoot, m_defaultCasePosition, m_timeToMove);
}

void PencilCaseItem::Open(bool pencilGunEnabled, std::function<void()> onOpened) {
    StartRoutine(OpenCoroutine(pencilGunEnabled ? PencilsReceiver::PencilsGun : PencilsReceiver::Player,
                               std::move(onOpened)));
}

platform::Routine PencilCaseItem::OpenCoroutine(PencilsReceiver receiver, std::function<void()> onOpened) {
    if (m_audioManager != nullptr) m_audioManager->PlaySound(kOpenSound, 1.0f, 0.0f);
    // Stops a PanelShow or PanelHide move that is still running, so that it does not carry the
    // case along while the pencils spill.
    if (m_movingRoot != nullptr) platform::KillTweensOf(*m_movingRoot);
    if (m_getPencilsFx != nullptr) m_getPencilsFx->Play();
    if (m_fakePencilsRoot != nullptr) m_fakePencilsRoot->SetActive(false);
    SkrivoLevelInfo* level = GetLevelInfo();
    // Without a config the count is 0: no pencil is made, the delivery loop is skipped, and the
    // case still calls onOpened and hides.
    const int n = m_commonGameConfig != nullptr ? m_commonGameConfig->pencilsInCaseCount : 0;
    std::vector<platform::Ref<Pencil>> created;
    // The seed depends only on the count, so equal counts scatter the pencils alike; for 5 it is 5
    // * 7919 + 17 = 39612. The colours do not come from this generator.
    std::mt19937 random(static_cast<uint32_t>(n) * 7919u + 17u);
    std::uniform_real_distribution<float> spread(-0.1f, 0.1f);
    for (int i = 0; i < n && level != nullptr && m_diContainer != nullptr; ++i) {
        platform::InstantiateOptions options;
        options.parent = &level->GetTransform();
        const platform::Vec3 at = m_createdPencilsRoot != nullptr ? m_createdPencilsRoot->GetPosition()
                                                                  : GetTransform().GetPosition();
        options.position = at + platform::Vec3{spread(random), 0, spread(random)};
        auto* pencil = InstantiatePrefabAs<Pencil>(*m_diContainer, GetWorld(), m_pencilPrefab, options,
                                                   "PencilCaseItem");
        if (pencil == nullptr) continue;
        pencil->SetColor(
            m_colorsConfig != nullptr ? m_colorsConfig->GetRandomAvailableColor() : ColorType::Red, nullptr,
            true);
        // A colour with an epic skin spills out wearing it.
        if (m_epicPencilsConfig != nullptr) {
            const EpicPencilsConfig::EpicPencilItem* epic = m_epicPencilsConfig->GetEpicItem(pencil->Color());
            // The address comparison skips a pencil that already wears the epic config.
            if (epic != nullptr && pencil->PencilConfig() != &epic->Config)
                pencil->SetTemporaryColor(epic->Config, true);
        }
        pencil->AppearedInCase();
        // Held as a Ref because frames pass before delivery; the loop below skips a pencil that
        // reads as null by then.
        created.emplace_back(pencil);
    }
    if (m_movingRoot != nullptr) platform::DoScale(*m_movingRoot, 0.0f, 0.2f);
    // The interval is based on the requested count, not on the pencils created: 1 second for 5
    // pencils gives 0.2, and if one failed to instantiate, the other four are done after about 0.8
    // seconds.
    const float d = n > 0 ? m_timeToAddPencils / static_cast<float>(n) : 0.0f;
    float elapsed = 0.0f;
    size_t next = 0;
    while (next < created.size()) {
        // Delivers without waiting for a frame as long as enough time has built up. With an
        // interval of 0.2, a frame of 0.5 seconds hands over two pencils and carries 0.1 over, so
        // the pace does not depend on the frame rate.
        if (elapsed >= d) {
            elapsed -= d;
            Pencil* pencil = created[next++].Get();
            if (pencil == nullptr || level == nullptr) continue;
            if (receiver == PencilsReceiver::PencilsGun) {
                // Another manager type, such as TestColoringManager, gives null here, and the
                // pencil then goes to the player below.
                auto* manager = dynamic_cast<ColoringManager*>(level->ColoringManager());
                PencilGunComponentsStorage* gun =
                    manager != nullptr ? manager->PencilGunComponents() : nullptr;
                if (gun != nullptr && gun->PencilGun() != nullptr) {
                    // The task is not awaited, so the interval alone sets the pace and not the
                    // time the gun takes to load.
                    platform::Task<void> loading = gun->PencilGun()->AddPencil(pencil);
                    (void)loading;
                    continue;
                }
            }
            if (level->Player() != nullptr) level->Player()->Add(*pencil, false);
            continue;
        }
        elapsed += GetWorld().GetTime().DeltaTime();
        co_await platform::NextFrame();
    }
    // Called after the last hand-over and before the case is deactivated.
    if (onOpened) onOpened();
    GetGameObject()->SetActive(false);
}

}  // namespace skrivo
