/*
 * Runs the pickups and the finish line of the track. Init ties an item to its level, and some
 * items also set up their look there or hide when they have nothing to offer. Pickups then wait
 * for a trigger contact, while the finish line compares positions in every update; both report to
 * the level controller held in m_levelInfo. The pickups set m_isCollected before granting
 * anything, so further pencils touching the same item gain nothing. Key parts and the bonus pencil
 * save their gain before they tell the level.
 */
#include "runner/level_items/level_items.h"

#include "framework/analytics/analytics.h"
#include "framework/audio/audio_manager_interface.h"
#include "framework/utilities/global_random.h"
#include "meta_modules/temporary_reward/temporary_reward_data_model.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/tween/transform_tweens.h"
#include "player_data/user.h"
#include "runner/game_data/common_game_config.h"
#include "runner/game_data/game_data.h"
#include "runner/level/prefab.h"
#include "runner/level/skrivo_level_info.h"
#include "runner/pencils/colors_config.h"
#include "runner/pencils/pencil.h"
#include "runner/pencils/pencil_model.h"
#include "runner/pencils/pencil_reward_config.h"
#include "runner/player/player_controller.h"

namespace skrivo {

namespace {

// The pencil of the object that touched a pickup, when that object is tagged "Pencil".
Pencil* TouchingPencil(platform::Collider& other) {
    // The tag is checked on the touched object itself, but the Pencil may sit on a parent, so the
    // search goes upward. It can still come back null, which callers have to handle.
    if (!other.GetGameObject()->CompareTag("Pencil")) return nullptr;
    return other.GetComponentInParent<Pencil>();
}

}  // namespace

void LevelItem::DeInitialize() {
    GetGameObject()->SetActive(false);
    // With the level reference dropped, a late callback finds no level and reports nothing.
    m_levelInfo = nullptr;
}

// --- track pencil -------------------------------------------------------------------------

void ApplyColorLevelItem::Describe(platform::FieldList<ApplyColorLevelItem>& fields) {
    fields.Add("m_color", &ApplyColorLevelItem::m_color);
}

Pencil* ApplyColorLevelItem::GetPencil() const {
    return GetComponent<Pencil>();
}

void ApplyColorLevelItem::Init(SkrivoLevelInfo* levelInfo) {
    LevelItem::Init(levelInfo);
    Apply();
}

void ApplyColorLevelItem::Apply() {
    // The Pencil is looked up on the same object; without one, m_color is kept but nothing is
    // painted.
    if (Pencil* pencil = GetPencil()) pencil->SetColor(m_color, nullptr, true);
}

void ApplyColorLevelItem::RandomColor() {
    Pencil* pencil = GetPencil();
    // The choice of colours comes from the pencil's own configuration, so without it m_color stays
    // as it was.
    if (pencil == nullptr || pencil->GetColorsConfig() == nullptr) {
        platform::Log::Error("Please set colors config for pencil before this operation! Pencil {0}",
                             GetGameObject()->GetName());
        return;
    }
    // The pick is stored as well as painted, so a later Apply or Init shows the same colour again.
    m_color = pencil->GetColorsConfig()->GetRandomAvailableColor();
    pencil->SetColor(m_color, nullptr, true);
}

void ApplyColorLevelItem::CheckColorIsAvailable() {
    Pencil* pencil = GetPencil();
    if (pencil == nullptr || pencil->GetColorsConfig() == nullptr) {
        platform::Log::Error("Please set colors config for pencil before this operation! Pencil {0}",
                             GetGameObject()->GetName());
        return;
    }
    // A colour that is still available is painted again unchanged; only one the configuration no
    // longer offers is replaced by a random pick.
    if (pencil->GetColorsConfig()->IsColorAvailable(m_color)) {
        Apply();
    } else {
        RandomColor();
    }
}

// --- coin ---------------------------------------------------------------------------------

void CoinLevelItem::Describe(platform::FieldList<CoinLevelItem>& fields) {
    fields.Add("m_moneyCount", &CoinLevelItem::m_moneyCount);
    fields.Add("m_scaleOnCollectCurve", &CoinLevelItem::m_scaleOnCollectCurve);
}

void CoinLevelItem::OnTriggerEnter(platform::Collider& other) {
    if (m_isCollected) return;
    Pencil* pencil = TouchingPencil(other);
    // A pencil still lying on the track may overlap a coin, and a broken one no longer counts, so
    // neither collects it.
    if (pencil == nullptr || pencil->CurrentState() == Pencil::State::LevelItem ||
        pencil->CurrentState() == Pencil::State::Broken) {
        return;
    }
    // The coin stays in the scene for the half second it takes to shrink. Without this flag the
    // next pencils passing through would be paid for it again.
    m_isCollected = true;
    if (SkrivoLevelInfo* level = m_levelInfo.Get()) level->OnCoinCollected(m_moneyCount);
    auto tween = platform::DoScale(GetTransform(), platform::Vec3::Zero(), 0.5f);
    // An empty curve leaves the tween with its default easing.
    if (!m_scaleOnCollectCurve.Empty()) tween.SetEase(m_scaleOnCollectCurve);
    platform::GameObject* object = GetGameObject();
    tween.OnComplete([object] { object->GetWorld().Destroy(object); });
}

// --- key part -----------------------------------------------------------------------------

void KeyLevelItem::Describe(platform::FieldList<KeyLevelItem>& fields) {
    fields.Add("m_parts", &KeyLevelItem::m_parts);
}

void KeyLevelItem::Inject(platform::Container& container) {
    m_gameData = container.Resolve<GameDataModel>();
    m_commonGameConfig = container.Resolve<CommonGameConfig>();
    m_analytics = container.TryResolve<IAnalytics>();
}

void KeyLevelItem::Init(SkrivoLevelInfo* levelInfo) {
    m_isCollected = false;
    LevelItem::Init(levelInfo);
    const GameData& data = m_gameData->Data();
    // A player who already holds a key has no use for parts, so the item stays hidden for this
    // level.
    if (data.KeysCount > 0) {
        GetGameObject()->SetActive(false);
        return;
    }
    for (size_t i = 0; i < m_parts.size(); ++i) {
        // Shows only the part the player would gain next: with 1 part owned and three models,
        // index 1 is active while 0 and 2 are hidden. A count beyond the list shows none.
        if (m_parts[i] != nullptr)
            m_parts[i]->SetActive(static_cast<int32_t>(i) == data.KeyPartsCount.Value());
    }
}

void KeyLevelItem::OnTriggerEnter(platform::Collider& other) {
    // Unlike the coin, this checks only the tag and not the pencil's state.
    if (m_isCollected || !other.GetGameObject()->CompareTag("Pencil")) return;
    Interact();
}

void KeyLevelItem::Interact() {
    m_isCollected = true;
    GameData& data = m_gameData->Data();
    const int32_t maxParts = m_commonGameConfig->maxKeyParts;
    // Parts add up to a key: with a maximum of 3 and 2 owned, the count goes to 3, KeysCount grows
    // by one and the count returns to 0. With 1 owned it just becomes 2.
    if (data.KeyPartsCount.Value() < maxParts) {
        data.KeyPartsCount.SetValue(data.KeyPartsCount.Value() + 1);
        if (data.KeyPartsCount.Value() == maxParts) {
            data.KeysCount += 1;
            data.KeyPartsCount.SetValue(0);
            if (m_analytics) {
                AnalyticsParameters parameters;
                parameters.Set("item_type", "key")
                    .Set("item_id", "")
                    .Set("qty", 1)
                    .Set("currency_type", "free")
                    .Set("coins_minus", 0)
                    .Set("placement", "level");
                m_analytics->CustomEvent("game_get_item", std::move(parameters), AnalyticsType::Default,
                                         true);
            }
        }
    }
    // Saved before the level hears of it, so the level's reaction already works with the stored
    // progress.
    m_gameData->Save();
    // The object is passed along still active; this method does not hide it.
    if (SkrivoLevelInfo* level = m_levelInfo.Get()) level->OnKeyPartCollected(GetGameObject());
}

// --- epic bonus pencil --------------------------------------------------------------------

void BonusPencilLevelItem::Describe(platform::FieldList<BonusPencilLevelItem>& fields) {
    fields.Add("m_colorType", &BonusPencilLevelItem::m_colorType);
    fields.Add("m_pencilModelRoot", &BonusPencilLevelItem::m_pencilModelRoot);
    fields.Add("m_pencilPrefab", &BonusPencilLevelItem::m_pencilPrefab);
    fields.Add("m_tempViewModel", &BonusPencilLevelItem::m_tempViewModel);
}

void BonusPencilLevelItem::Inject(platform::Container& container) {
    // Kept because Init and Interact create prefabs later and need the container for them.
    m_diContainer = &container;
    m_user = container.Resolve<User>();
    m_epicPencilsConfig = container.Resolve<EpicPencilsConfig>();
    m_temporaryRewardData = container.Resolve<TemporaryRewardDataModel>();
    m_audioManager = container.TryResolve<IAudioManager>();
}

void BonusPencilLevelItem::Init(SkrivoLevelInfo* levelInfo) {
    m_isCollected = false;
    LevelItem::Init(levelInfo);
    // The template's placeholder model goes before the real one is made. Clearing the pointer
    // keeps a repeated Init from destroying it twice.
    if (m_tempViewModel != nullptr) {
        GetWorld().Destroy(m_tempViewModel);
        m_tempViewModel = nullptr;
    }
    m_itemConfig = nullptr;
    const EpicPencilsConfig::EpicPencilItem* epic = m_epicPencilsConfig->GetEpicItem(m_colorType);
    // Hidden when the colour has no epic skin or the player already owns it. m_itemConfig is still
    // null here, so Interact would grant nothing either.
    if (epic == nullptr || m_user->GetItem(epic->Config.Id) != nullptr) {
        GetGameObject()->SetActive(false);
        return;
    }
    m_itemConfig = &epic->Config;
    if (m_itemConfig->PencilModel.IsSet()) {
        platform::InstantiateOptions options;
        options.parent = m_pencilModelRoot != nullptr ? m_pencilModelRoot : &GetTransform();
        if (auto* model = InstantiatePrefabAs<PencilModel>(
                *m_diContainer, GetWorld(), m_itemConfig->PencilModel, options, GetGameObject()->GetName())) {
            model->Initialize();
            // The colours configuration is optional; without it the model keeps the look of its
            // prefab.
            if (auto colors = m_diContainer->TryResolve<ColorsConfig>()) {
                model->SetColor(m_itemConfig->Materials, colors->GetTrailColor(m_colorType));
            }
        }
    }
    // A skin already granted for this level is not offered a second time, although m_itemConfig
    // remains set.
    GetGameObject()->SetActive(!ContainsItem(m_temporaryRewardData->Data().TemporaryItems, m_itemConfig->Id));
}

void BonusPencilLevelItem::OnTriggerEnter(platform::Collider& other) {
    if (m_isCollected || !other.GetGameObject()->CompareTag("Pencil")) return;
    Interact();
}

void BonusPencilLevelItem::Interact() {
    SkrivoLevelInfo* level = m_levelInfo.Get();
    // This check comes before the flag is set, so a touch that can't be rewarded leaves the item
    // uncollected.
    if (level == nullptr || m_itemConfig == nullptr) return;
    m_isCollected = true;
    // The skin is listed and saved before the new pencil exists, so whatever reads the list from
    // here on finds it.
    m_temporaryRewardData->Data().TemporaryItems.push_back(m_itemConfig->Id);
    m_temporaryRewardData->Save();
    platform::InstantiateOptions options;
    options.parent = &level->GetTransform();
    platform::Vec3 at =
        m_pencilModelRoot != nullptr ? m_pencilModelRoot->GetPosition() : GetTransform().GetPosition();
    // Shifts the new pencil by up to 0.1 either way along x and z, so x = 2.0 ends between 1.9 and
    // 2.1; the height is unchanged.
    at.x += GlobalRandom::Range(-0.1f, 0.1f);
    at.z += GlobalRandom::Range(-0.1f, 0.1f);
    options.position = at;
    Pencil* pencil = InstantiatePrefabAs<Pencil>(*m_diContainer, GetWorld(), m_pencilPrefab, options,
                                                 GetGameObject()->GetName());
    // If the prefab can't be created, only the extra pencil is lost: the skin stays granted and
    // the level is still told.
    if (pencil != nullptr) {
        pencil->SetColor(m_colorType, nullptr, true);
        pencil->ShowUpgradeFx();
        if (PlayerController* player = level->Player()) player->Add(*pencil, false);
    }
    level->OnBonusPencilCollected(*m_itemConfig);
    if (m_audioManager) m_audioManager->PlaySound("epic_skin", 1.0f, 0.0f);
    GetGameObject()->SetActive(false);
}

// --- finish line --------------------------------------------------------------------------

void FinishTrigger::Update() {
    SkrivoLevelInfo* level = m_levelInfo.Get();
    if (level == nullptr || level->Player() == nullptr) return;
    // Compares z alone, so no collider is needed and the runner's sideways position doesn't
    // matter. With the line at z = 120, a runner at exactly 120 has not finished, but one at 120.1
    // has.
    if (level->Player()->GetTransform().GetPosition().z > GetTransform().GetPosition().z) {
        level->OnFinished();
        // Disabling the component stops its updates; otherwise OnFinished would be called again in
        // each frame the runner is past the line.
        SetEnabled(false);
    }
}

// --- helpers ------------------------------------------------------------------------------

void FxController::Describe(platform::FieldList<FxController>& fields) {
    fields.Add("m_particleSystem", &FxController::m_particleSystem);
    fields.Add("m_duration", &FxController::m_duration);
}

void FxController::Play() {
    if (m_particleSystem == nullptr) return;
    m_particleSystem->Play();
    // The object goes after m_duration seconds even if particles are still alive, so the duration
    // has to cover the whole effect.
    GetWorld().Destroy(m_particleSystem->GetGameObject(), m_duration);
}

void Highlight::Describe(platform::FieldList<Highlight>& fields) {
    fields.Add("m_materialIndex", &Highlight::m_materialIndex);
}

void Highlight::Set(bool enabled) {
    auto* renderer = GetComponent<platform::Renderer>();
    if (renderer == nullptr) return;
    std::vector<std::shared_ptr<platform::Material>> materials = renderer->GetMaterials();
    // An index outside the list is ignored: with two materials only 0 and 1 work. The sign is
    // tested first because a negative index cast to size_t would become a huge number.
    if (m_materialIndex >= 0 && static_cast<size_t>(m_materialIndex) < materials.size()) {
        materials[static_cast<size_t>(m_materialIndex)]->SetKeyword("SHINE", enabled);
    }
}

}  // namespace skrivo
