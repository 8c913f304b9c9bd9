/*
 * Turns pointer input into pencil flights and decides when the colouring is over. Update passes a
 * tap or a held finger to ReservePart, which tries the part under the finger, then the nearest
 * part whose colour the runner carries, then any free part with a pencil no part needs. Mask parts
 * are reserved at the throw but unlocked and saved only on landing, in the Fly routine.
 * m_flyingCoroutines links the two halves: StartFlight adds a flight, Fly removes it, and
 * Finishing reports to the manager only once the map is empty.
 */
#include "colouring/coloring_controller.h"

#include <cmath>
#include <limits>
#include <random>

#include "colouring/coloring_config.h"
#include "colouring/coloring_fx.h"
#include "colouring/coloring_part.h"
#include "colouring/i_coloring_manager.h"
#include "colouring/primary_pointer.h"
#include "framework/audio/audio_manager_interface.h"
#include "game_flow/game_core_module.h"
#include "game_flow/result_screen_args.h"
#include "meta_room/upgrades/upgrade_params_config.h"
#include "platform/core/container.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/scene/wait.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"
#include "runner/game_data/common_game_config.h"
#include "runner/game_data/game_data.h"
#include "runner/haptics/vibrate_manager.h"
#include "runner/level/prefab.h"
#include "runner/pencils/colors_config.h"
#include "runner/pencils/pencil.h"
#include "runner/player/player_controller.h"

namespace skrivo {

namespace {

constexpr float PencilCaseRayLength = 1000.0f;

// Quadratic curve from a to c, pulled towards b without passing through it: at t = 0.5 the weights
// are 0.25, 0.5 and 0.25. The clamp holds the result at c for t above 1, which Fly relies on in
// its last step.
platform::Vec3 Bezier(platform::Vec3 a, platform::Vec3 b, platform::Vec3 c, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    return a * (u * u) + b * (2.0f * u * t) + c * (t * t);
}

}  // namespace

void ColoringController::Describe(platform::FieldList<ColoringController>& fields) {
    fields.Inherit<IColoringController>();
    fields.Add("m_autoColoringDelay", &ColoringController::m_autoColoringDelay);
    fields.Add("m_autoPenFromSec", &ColoringController::m_autoPenFromSec);
    fields.Add("m_fxProto", &ColoringController::m_fxProto);
}

// The users of these services check for null and fall back: no upgrade config means a chance of 1,
// no colours config a white effect, no picture config a reward of 0. The container is kept as a
// plain pointer because Fly creates hit effects through it later, so it must outlive the flights.
void ColoringController::Inject(platform::Container& container) {
    m_container = &container;
    m_colorsConfig = container.TryResolve<ColorsConfig>();
    m_gameData = container.TryResolve<GameDataModel>();
    m_gameManagerData = container.TryResolve<GameCoreDataModel>();
    m_coloringConfig = container.TryResolve<ColoringConfig>();
    m_commonConfig = container.TryResolve<CommonGameConfig>();
    m_upgradeParamsConfig = container.TryResolve<UpgradeParamsConfig>();
    m_audioManager = container.TryResolve<IAudioManager>();
}

void ColoringController::IsActive(bool value) {
    m_isActive = value;
    // Switching off forgets the held finger, so a new press is needed after switching on again.
    // Pencils already in the air keep flying.
    if (!value) {
        m_isTouchStarted = false;
        m_autoTime = 0.0f;
        m_autoDeltaTime = 0.0f;
    }
}

void ColoringController::Initialize(IColoringManager* manager, platform::Camera* camera,
                                    const GameData::ColoringProgress* progress,
                                    const ThrowingSettings& settings) {
    InitializeInternal(progress);
    SetManager(manager, camera, settings);
}

void ColoringController::SetManager(IColoringManager* manager, platform::Camera* camera,
                                    const ThrowingSettings& settings) {
    m_coloringManager = manager;
    m_camera = camera;
    m_throwingSettings = settings;
}

void ColoringController::DeInitialize() {
    // The live hit effects hang under the picture's points.
    for (ColoringFx* fx : GetGameObject()->GetComponentsInChildren<ColoringFx>(true))
        GetWorld().Destroy(fx->GetGameObject());
    // Routines that are still running test the manager for null: a landing then skips the save and
    // Finishing ends without a report.
    m_coloringManager = nullptr;
    m_camera = nullptr;
}

// The whole part of the chance is certain and the fraction is the probability of one more. A
// chance of 1.3 gives 2 for a draw of 0.25 and 1 for a draw of 0.8; a chance of 0.4 with a draw of
// 0.8 gives 0, a pencil that colours nothing.
int32_t ColoringController::ColoringCount(float chance, float r) {
    const float whole = std::trunc(chance);
    const float fraction = chance - whole;
    return static_cast<int32_t>(whole) + (r <= fraction ? 1 : 0);
}

void ColoringController::Update() {
    if (!m_isActive || IsPause) return;
    DropLostFlights();
    // With a pencil still in the air this check is put off, so the end is looked for again once
    // the last one has landed or been dropped.
    if (m_flyingCoroutines.empty() && !CanThrowAnything()) {
        // Nothing a tap could do any more: the colouring ends as when the pencils run out.
        Finish();
        return;
    }
    const PrimaryPointer pointer = PrimaryPointer::Read(GetWorld().GetInput());
    if (pointer.down) {
        // A tap on the pencil case belongs to the case's offer.
        platform::RaycastHit caseHit;
        platform::Camera* main = platform::Camera::Main(GetWorld());
        // The case is tested with the main camera, not with m_camera, through which the picture is
        // tapped. An empty layer mask skips the test, and the tap then goes to the picture.
        const platform::LayerMask caseLayer = platform::LayerMask::GetMask({"PencilCase"});
        if (main != nullptr && caseLayer.value != 0 &&
            platform::Physics::Raycast(GetWorld(), main->ScreenPointToRay(pointer.position), caseHit,
                                       PencilCaseRayLength, caseLayer))
            return;
        // Set only after the case test, so a press that began on the pencil case doesn't turn into
        // a stream of throws while it is held.
        m_isTouchStarted = true;
        m_tapPosition = pointer.position;
        m_autoTime = m_autoDeltaTime = 0.0f;
        ReservePart(m_tapPosition);
        return;
    }
    if (!m_isTouchStarted) return;
    // Testing held as well ends the touch even if the frame with the release was not seen here.
    if (pointer.up || !pointer.held) {
        m_isTouchStarted = false;
        m_autoTime = m_autoDeltaTime = 0.0f;
        return;
    }
    const float dt = GetWorld().GetTime().DeltaTime();
    m_autoTime += dt;
    m_tapPosition = pointer.position;
    // With the defaults of 0.5 s and 10 per second, repeats start roughly 0.6 s after the press
    // and then come a little over 0.1 s apart. The interval timer restarts from zero, so a slow
    // frame gives one throw at most and missed ones are not made up. A rate of 0 or less turns
    // repeats off and avoids the division.
    if (m_autoTime > m_autoColoringDelay) {
        m_autoDeltaTime += dt;
        if (m_autoPenFromSec > 0 && m_autoDeltaTime > 1.0f / static_cast<float>(m_autoPenFromSec)) {
            m_autoDeltaTime = 0.0f;
            ReservePart(m_tapPosition);
        }
    }
}

// Tests the list as well as the key, because a colour can stay in the map with no pencils left.
bool ColoringController::CarriesColour(ColorType color) const {
    PlayerController* player = m_coloringManager != nullptr ? m_coloringManager->Player() : nullptr;
    if (player == nullptr) return false;
    auto it = player->Pencils().find(color);
    return it != player->Pencils().end() && !it->second.empty();
}

bool ColoringController::CanThrowAnything() const {
    PlayerController* player = m_coloringManager != nullptr ? m_coloringManager->Player() : nullptr;
    if (player == nullptr || !AnyFreePart()) return false;
    for (const auto& [color, pencils] : player->Pencils())
        if (!pencils.empty()) return true;
    return false;
}

void ColoringController::DropLostFlights() {
    // A flight whose routine was stopped never lands: it must not hold the colouring open.
    std::erase_if(m_flyingCoroutines, [](const auto& entry) { return !entry.second.IsRunning(); });
}

bool ColoringController::AnyFreePart() const {
    for (ColoringPart* part : m_parts)
        if (part != nullptr && part->HasFreePart()) return true;
    return false;
}

// A ray that hits no collider spends neither a pencil nor a random draw. A hit on anything other
// than a part still throws, with the hit point used to find the nearest target.
void ColoringController::ReservePart(platform::Vec2 tapPosition) {
    // The level's own colouring camera when it has one, else the game's camera as it is now.
    platform::Camera* camera = m_camera != nullptr ? m_camera : platform::Camera::Main(GetWorld());
    if (camera == nullptr || m_isFinishing) return;
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(GetWorld(), camera->ScreenPointToRay(tapPosition), hit)) return;
    const int32_t count = DrawColoringCount();

    if (auto* part = hit.collider->GetComponent<ColoringPart>()) {
        int32_t index = part->MaskIndexAt(hit.textureCoord, ToVector(m_channelMask));
        bool colourFree = false;
        for (ColoringPart* other : m_parts)
            if (other != nullptr && other->ColorType() == part->ColorType() && other->HasFreePart())
                colourFree = true;
        // A taken or invalid mask part is swapped for a near one of the same part; -1 means there
        // is none, and the throw then goes to ThrowAtNearest.
        if (part->IsReserved(index) || index < 0 || index >= part->MaskParts())
            index = part->GetNearIndex(index);
        if (CarriesColour(part->ColorType()) && colourFree && index != -1) {
            ReserveAndThrow(*part, index, count);
            return;
        }
    }
    ThrowAtNearest(hit.point, count);
}

int32_t ColoringController::DrawColoringCount() {
    // Without an injected source the draws come from one static generator with a fixed seed,
    // shared by all controllers, so the sequence is the same on each run.
    const float r =
        m_random ? m_random() : std::uniform_real_distribution<float>(0.0f, 1.0f)([]() -> std::mt19937& {
            static std::mt19937 g(12345u);
            return g;
        }());
    const int32_t level = m_gameData != nullptr ? m_gameData->Data().ColoringChanceLevel : 0;
    const float chance = m_upgradeParamsConfig != nullptr
                             ? m_upgradeParamsConfig->Get(UpgradeParamType::ColoringChance, level).value
                             : 1.0f;
    return ColoringCount(chance, r);
}

// Nearness is measured from the hit point to each part's transform, not to its mask points. Strict
// comparison keeps the earlier part on a tie.
void ColoringController::ThrowAtNearest(platform::Vec3 point, int32_t count) {
    ColoringPart* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (ColoringPart* part : m_parts) {
        if (part == nullptr || !CarriesColour(part->ColorType()) || !part->HasFreePart()) continue;
        const float distance = platform::Vec3::Distance(part->GetTransform().GetPosition(), point);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = part;
        }
    }
    if (best != nullptr) {
        ReserveAndThrow(*best, best->FirstFreeIndex(), count);
        return;
    }
    ThrowAnyColour(point, count > 0);
}

// Reached when no carried colour has a free part of its own. If mask parts are still free, any
// pencil left is one that no part needs, so it is spent on the nearest free part whatever that
// part's colour. Finding no such pencil means the runner has none, and the colouring ends.
void ColoringController::ThrowAnyColour(platform::Vec3 point, bool coloring) {
    if (!AnyFreePart()) {
        Finish();
        return;
    }
    PlayerController* player = m_coloringManager != nullptr ? m_coloringManager->Player() : nullptr;
    Pencil* unusable = nullptr;
    if (player != nullptr) {
        for (const auto& [color, pencils] : player->Pencils()) {
            bool colourFree = false;
            for (ColoringPart* part : m_parts)
                if (part != nullptr && part->ColorType() == color && part->HasFreePart()) colourFree = true;
            if (!colourFree && !pencils.empty()) {
                unusable = pencils.front();
                break;
            }
        }
    }
    if (unusable == nullptr) {
        Finish();
        return;
    }
    ColoringPart* target = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (ColoringPart* part : m_parts) {
        if (part == nullptr || !part->HasFreePart()) continue;
        const float distance = platform::Vec3::Distance(part->GetTransform().GetPosition(), point);
        if (distance < bestDistance) {
            bestDistance = distance;
            target = part;
        }
    }
    const int32_t index = target->FirstFreeIndex();
    // A mismatched pencil takes one mask part at most, even if the draw was higher. With a draw of
    // 0 it flies at the mask part without reserving it.
    if (coloring) target->ReservePart(index, 1);
    m_coloringManager->RemovePencil(unusable);
    StartFlight(*unusable, *target, {index}, coloring);
}

// The caller must have checked that the runner carries this part's colour: at() throws on a
// missing colour and front() needs a pencil in the list. Reserving at the throw keeps later taps
// from aiming at the same mask parts during the flight.
void ColoringController::ReserveAndThrow(ColoringPart& part, int32_t index, int32_t count) {
    std::vector<int32_t> indices = part.ReservePart(index, count);
    PlayerController* player = m_coloringManager->Player();
    Pencil* pencil = player->Pencils().at(part.ColorType()).front();
    m_coloringManager->RemovePencil(pencil);
    StartFlight(*pencil, part, std::move(indices), count > 0);
}

void ColoringController::StartFlight(Pencil& pencil, ColoringPart& part, std::vector<int32_t> indices,
                                     bool coloring) {
    // The pencil leaves the runner's rows: it flies in world space from where it stands.
    const platform::Vec3 position = pencil.GetTransform().GetPosition();
    // The world pose is read before the parent is removed and written back after it, so the pencil
    // doesn't jump.
    const platform::Quat rotation = pencil.GetTransform().GetRotation();
    pencil.GetTransform().SetParent(nullptr);
    pencil.GetTransform().SetPositionAndRotation(position, rotation);
    platform::RoutineHandle flight = StartRoutine(Fly(
        platform::Ref<Pencil>(&pencil), platform::Ref<ColoringPart>(&part), std::move(indices), coloring));
    // A flight that ended at once has already erased itself: only a live one is kept.
    if (flight.IsRunning()) m_flyingCoroutines[&pencil] = flight;
}

// Moves a pencil in two stages, a straight lift and then a curve, and settles everything on
// landing. Pencil and part are held as Ref and looked up again after each wait, since either may
// be destroyed meanwhile. Losing the pencil only cuts the movement short: the landing steps still
// run, so the reserved mask parts are coloured and the flight leaves the map.
platform::Routine ColoringController::Fly(platform::Ref<Pencil> pencilRef,
                                          platform::Ref<ColoringPart> partRef, std::vector<int32_t> indices,
                                          bool coloring) {
    // Serves only as the map key from here on; it is not dereferenced, as the pencil may be gone
    // by the time it is used.
    Pencil* key = pencilRef.Get();
    const ThrowingSettings settings = m_throwingSettings;
    // Aims at the first reserved mask part's point, or at the part itself if that point is
    // missing. It is read once, so the curve doesn't follow a part that moves later.
    auto target = [&]() {
        ColoringPart* part = partRef.Get();
        if (part == nullptr) return platform::Vec3{};
        const int32_t first = indices.empty() ? -1 : indices.front();
        if (first >= 0 && first < static_cast<int32_t>(part->PointsPositions().size()) &&
            part->PointsPositions()[static_cast<size_t>(first)] != nullptr)
            return part->PointsPositions()[static_cast<size_t>(first)]->GetPosition();
        return part->GetTransform().GetPosition();
    };
    const platform::Vec3 up = platform::Vec3::Up();
    const platform::Quat correction = platform::Quat::Euler(90.0f, 0.0f, 0.0f);
    platform::Vec3 start, lift, end, middle;
    platform::Quat startRotation, liftRotation;
    if (Pencil* pencil = pencilRef.Get()) {
        start = pencil->GetTransform().GetPosition();
        startRotation = pencil->GetTransform().GetRotation();
        lift = start + up * settings.initialHeightDelta;
        end = target();
        // The curve's control point lies the given fraction of the way from lift to end, raised by
        // middlePointHeight. With an offset of 0.5 it stands above the midpoint.
        middle = lift + (end - lift) * settings.middlePointOffset + up * settings.middlePointHeight;
        liftRotation = platform::Quat::LookRotation((Bezier(lift, middle, end, 0.01f) - lift) * -1.0f);
    }
    float elapsed = 0.0f;
    // A duration of 0 skips the loop, so the division inside never sees it.
    while (elapsed < settings.timeToSetFromPosition) {
        elapsed += GetWorld().GetTime().DeltaTime();
        Pencil* pencil = pencilRef.Get();
        if (pencil == nullptr) break;
        const float t = elapsed / settings.timeToSetFromPosition;
        pencil->GetTransform().SetPositionAndRotation(
            start + (lift - start) * std::clamp(t, 0.0f, 1.0f),
            platform::Quat::Slerp(startRotation, liftRotation, t) * correction);
        co_await platform::NextFrame();
    }
    elapsed = 0.0f;
    while (elapsed < settings.flyingTime) {
        elapsed += GetWorld().GetTime().DeltaTime();
        Pencil* pencil = pencilRef.Get();
        if (pencil == nullptr) break;
        const float t = elapsed / settings.flyingTime;
        const platform::Vec3 p = Bezier(lift, middle, end, t);
        const platform::Vec3 ahead = Bezier(lift, middle, end, t + 0.01f) - p;
        pencil->GetTransform().SetPosition(p);
        // At the end of the curve both samples clamp to the same point and the direction becomes
        // zero; the pencil then keeps its last rotation, as a zero vector gives no direction to
        // look along.
        if (platform::Vec3::Dot(ahead, ahead) > 1e-10f)
            pencil->GetTransform().SetRotation(platform::Quat::LookRotation(ahead * -1.0f) * correction);
        co_await platform::NextFrame();
    }
    ColoringPart* part = partRef.Get();
    Pencil* pencil = pencilRef.Get();
    // Read now because the hit effects need the colour and the pencil is destroyed below.
    const ColorType color = pencil != nullptr ? pencil->Color() : ColorType::None;
    if (part != nullptr) {
        for (int32_t index : indices) {
            // One effect for each mask part hit, while vibration, sound and reward below come once
            // per pencil.
            if (index < 0 || index >= static_cast<int32_t>(part->PointsPositions().size())) continue;
            platform::Transform* point = part->PointsPositions()[static_cast<size_t>(index)];
            if (point == nullptr || !m_fxProto.IsSet() || m_container == nullptr) continue;
            platform::InstantiateOptions options;
            options.parent = point;
            platform::GameObject* fx =
                InstantiatePrefab(*m_container, GetWorld(), m_fxProto, options, "ColoringController");
            if (fx == nullptr) continue;
            fx->GetTransform().SetRotation(platform::Quat::LookRotation(GetTransform().Forward()));
            fx->GetTransform().SetLocalPosition(GetTransform().Forward() * -0.05f);
            StartRoutine(PlayFx(fx, color));
        }
    }
    if (VibrateManager* vibrate = VibrateManager::Instance()) vibrate->Vibrate(VibrateType::Medium, true);
    if (m_audioManager != nullptr) m_audioManager->PlaySound(kColoringHitSound, 1.0f, 0.0f);
    // The save follows each unlocked part, so progress on disk can't run ahead of what is
    // coloured. A pencil with a draw of 0 skips this but still pays the reward.
    if (coloring && part != nullptr) {
        for (int32_t index : indices) {
            part->UnlockPart(index);
            if (m_coloringManager != nullptr) m_coloringManager->SaveProgress();
        }
    }
    if (m_gameManagerData != nullptr) m_gameManagerData->Result->SoftMoneyProfit += PartReward();
    // Finishing waits for this entry to go, so it is removed only after the parts are unlocked and
    // the reward is added; the result is complete when the manager is told.
    m_flyingCoroutines.erase(key);
    if (pencil != nullptr) GetWorld().Destroy(pencil->GetGameObject());
}

// The Ref is tested before each IsPlaying call because DeInitialize can destroy the effect while
// it plays, and coloringFx dies with it. An object without a ColoringFx is destroyed at once.
platform::Routine ColoringController::PlayFx(platform::GameObject* fxObject, ColorType color) {
    platform::Ref<platform::GameObject> fx(fxObject);
    if (auto* coloringFx = fxObject->GetComponent<ColoringFx>()) {
        coloringFx->SetColor(m_colorsConfig != nullptr ? m_colorsConfig->GetTrailColor(color)
                                                       : platform::Color::White());
        while (fx.Get() != nullptr && coloringFx->IsPlaying()) co_await platform::NextFrame();
    }
    if (platform::GameObject* alive = fx.Get()) GetWorld().Destroy(alive);
}

// Pays for the picture now in progress, or for picture id 0 when there is no progress. An unknown
// id pays as the last item in the list; only an empty list gives 0 here.
int32_t ColoringController::PartReward() const {
    if (m_coloringConfig == nullptr || m_commonConfig == nullptr || m_gameData == nullptr) return 0;
    const auto& progress = m_gameData->Data().Progress;
    const ColoringItem* item = m_coloringConfig->GetColoringItemParams(
        m_commonConfig->GetColoringPictureId(progress ? progress->Id : 0));
    return item != nullptr ? item->PartReward : 0;
}

void ColoringController::Finish() {
    if (m_isFinishing) return;
    // Raised before the routine starts: it blocks a second Finish and makes ReservePart ignore
    // taps while the last pencils land.
    m_isFinishing = true;
    IsActive(false);
    StartRoutine(Finishing());
}

platform::Routine ColoringController::Finishing() {
    co_await platform::WaitUntil([this] {
        // Update returns early while the controller is inactive, so stopped flights have to be
        // dropped here or the wait might not end.
        DropLostFlights();
        return m_flyingCoroutines.empty();
    });
    co_await platform::NextFrame();
    // Lowered before the manager is called, so the controller can throw and finish again if that
    // call makes it active. The flag passed on is true only when no mask part is left free.
    m_isFinishing = false;
    if (m_coloringManager != nullptr) m_coloringManager->Finish(!AnyFreePart());
}

}  // namespace skrivo
