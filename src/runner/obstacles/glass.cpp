/*
 * Takes a pencil of the pane's colour from the runner, flies it into the pane and shatters the
 * pane. The trigger's event leads through StartThrow and the per-frame StepThrow to Impact, while
 * a crashing loose pencil arrives through OnCollisionEnter. Both routes meet in StartSlicing,
 * where m_isDestroyed lets only the first through. Initialize must come first, as it binds the
 * trigger's handler and supplies m_levelInfo; DeInitialize takes both away. m_thrown holds the one
 * flight, and phase None means nothing is in the air.
 */
#include "runner/obstacles/glass.h"

#include <algorithm>
#include <limits>

#include "framework/audio/audio_manager_interface.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_resources.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "runner/haptics/vibrate_manager.h"
#include "runner/level/skrivo_level_info.h"
#include "runner/obstacles/glass_cut.h"
#include "runner/obstacles/glass_trigger.h"
#include "runner/obstacles/obstacle_setup.h"
#include "runner/obstacles/pencil_contact.h"
#include "runner/pencils/colors_config.h"
#include "runner/pencils/pencil.h"
#include "runner/player/player_controller.h"

namespace skrivo {

namespace {

constexpr const char* GlassSound = "glass";
// The thrown pencil's model runs along its local up axis; this lays it along the flight.
const platform::Quat PencilAlongFlight = platform::Quat::Euler(90.0f, 0.0f, 0.0f);

// Blends the four components and rescales to unit length, with t held to 0..1.
platform::Quat NormalisedLerp(platform::Quat a, platform::Quat b, float t) {
    t = platform::Clamp01(t);
    // A quaternion and its negative are the same rotation, so b is flipped to take the shorter
    // way. Without this, blending (0,0,0,1) halfway to (0,0,0,-1) would give zero, which has no
    // direction to normalise.
    if (platform::Quat::Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return platform::Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
        .Normalized();
}

}  // namespace

void Glass::ThrowingSettings::Describe(platform::FieldList<ThrowingSettings>& fields) {
    fields.Add("initialHeightDelta", &ThrowingSettings::initialHeightDelta);
    fields.Add("timeToSetFromPosition", &ThrowingSettings::timeToSetFromPosition);
    fields.Add("middlePointOffset", &ThrowingSettings::middlePointOffset);
    fields.Add("middlePointHeight", &ThrowingSettings::middlePointHeight);
    fields.Add("flyingTime", &ThrowingSettings::flyingTime);
}

void Glass::Describe(platform::FieldList<Glass>& fields) {
    fields.Add("m_color", &Glass::m_color);
    fields.Add("m_triggerMaterial", &Glass::m_triggerMaterial);
    fields.Add("m_glassMaterial", &Glass::m_glassMaterial);
    fields.Add("m_trigger", &Glass::m_trigger);
    fields.Add("m_shotPoint", &Glass::m_shotPoint);
    fields.Add("m_material", &Glass::m_material);
    fields.Add("m_noize", &Glass::m_noize);
    fields.Add("m_force", &Glass::m_force);
    fields.Add("m_partSlice", &Glass::m_partSlice);
    fields.Add("m_iterations", &Glass::m_iterations);
    fields.Add("m_fxPrefab", &Glass::m_fxPrefab);
    fields.Add("m_throwingSettings", &Glass::m_throwingSettings);
}

void Glass::Inject(platform::Container& container) {
    m_container = &container;
    m_colorsConfig = container.TryResolve<ColorsConfig>();
    m_renderResources = container.TryResolve<platform::RenderResources>();
    m_audioManager = container.TryResolve<IAudioManager>();
}

// Carries over what cutting and throwing pieces need. Colour, trigger, level and the triggered and
// destroyed flags are left out, so the receiving glass keeps its own.
void Glass::CopySettingsFrom(const Glass& other) {
    m_material = other.m_material;
    m_force = other.m_force;
    m_noize = other.m_noize;
    m_partSlice = other.m_partSlice;
    m_container = other.m_container;
    m_renderResources = other.m_renderResources;
    m_audioManager = other.m_audioManager;
    m_capMaterial = other.m_capMaterial;
    m_capSubMesh = other.m_capSubMesh;
}

void Glass::Initialize(SkrivoLevelInfo& levelInfo) {
    m_levelInfo = &levelInfo;
    m_isTriggered = false;
    m_isDestroyed = false;
    // Checked while the glass still stands where the level put it, so the messages name that place.
    if (m_trigger == nullptr) ReportMissingField(*this, "Glass", "m_trigger");
    if (m_glassMaterial == nullptr) ReportMissingField(*this, "Glass", "m_glassMaterial");
    if (m_color == ColorType::None || m_color == ColorType::Count)
        platform::Log::Error("{0}: Glass.m_color {1} is not a pencil colour", ObjectPath(*GetGameObject()),
                             ToString(m_color));
    if (m_trigger != nullptr) {
        auto handler = platform::Delegate<void()>::Bind(this, &Glass::OnTriggerActivated);
        // Removing before adding keeps a single subscription when Initialize runs again; otherwise
        // one entry would call the handler twice.
        m_trigger->OnActivateEvent -= handler;
        m_trigger->OnActivateEvent += handler;
    }

    // A level shown again initialises its glasses again: they keep the root they have.
    if (m_root.Get() == nullptr) {
        platform::Transform& transform = GetTransform();
        platform::GameObject* root =
            GetWorld().CreateGameObject(GetGameObject()->GetName(), transform.GetParent());
        // The root takes the glass's pose before the glass becomes its child, so the glass stands
        // at the root's origin.
        root->GetTransform().SetPositionAndRotation(transform.GetPosition(), transform.GetRotation());
        transform.SetParent(&root->GetTransform(), true);
        m_root = platform::Ref<platform::Transform>(&root->GetTransform());
    }

    // Colouring comes last, so without a configuration the glass still has its trigger handler and
    // its root.
    if (!m_colorsConfig) {
        ReportMissingField(*this, "Glass", "m_colorsConfig");
        return;
    }
    const platform::Color color = m_colorsConfig->GetTrailColor(m_color);
    if (m_glassMaterial != nullptr) {
        const auto material = m_glassMaterial->GetMaterial();
        if (material) {
            material->SetColor("_ColorBack", color);
            material->SetColor("_Color", color);
        }
    }
    if (m_triggerMaterial != nullptr) {
        if (const auto material = m_triggerMaterial->GetMaterial()) material->SetColor("_Color", color);
    }
}

void Glass::DeInitialize() {
    for (const auto& part : m_parts)
        if (platform::GameObject* shard = part.Get()) GetWorld().Destroy(shard);
    m_parts.clear();
    if (m_trigger != nullptr)
        m_trigger->OnActivateEvent -= platform::Delegate<void()>::Bind(this, &Glass::OnTriggerActivated);
    // With no level, Runner returns null and OnTriggerActivated does nothing.
    m_levelInfo = nullptr;
}

std::vector<platform::GameObject*> Glass::Parts() const {
    std::vector<platform::GameObject*> alive;
    // A shard may still be reachable through its reference after being marked destroyed, so both
    // are tested.
    for (const auto& part : m_parts)
        if (platform::GameObject* shard = part.Get(); shard != nullptr && !shard->IsDestroyed())
            alive.push_back(shard);
    return alive;
}

PlayerController* Glass::Runner() const {
    return m_levelInfo != nullptr ? m_levelInfo->Player() : nullptr;
}

void Glass::OnTriggerActivated() {
    if (m_isTriggered || m_isDestroyed || m_levelInfo == nullptr) return;
    PlayerController* player = Runner();
    if (player == nullptr) return;
    const auto& pencils = player->Pencils();
    const auto own = pencils.find(m_color);
    // Returns before m_isTriggered is set, so a runner who comes without the right colour leaves
    // the glass ready for a later entry.
    if (own == pencils.end() || own->second.empty()) return;
    Pencil* pencil = own->second.front();
    m_isTriggered = true;
    // The pencil was fetched beforehand because Remove may change the collection that own points
    // into; own must not be used after this.
    player->Remove(*pencil);
    StartThrow(*pencil);
}

void Glass::StartThrow(Pencil& pencil) {
    platform::Transform& moving = pencil.GetTransform();
    const ThrowingSettings& s = m_throwingSettings;
    // Held as a reference that can go empty, which is how StepThrow notices that the pencil has
    // been destroyed.
    m_thrown.pencil = platform::Ref<Pencil>(&pencil);
    m_thrown.target = m_shotPoint != nullptr ? m_shotPoint->GetPosition() : GetTransform().GetPosition();
    m_thrown.start = moving.GetPosition();
    m_thrown.startRotation = moving.GetRotation();
    m_thrown.lifted = m_thrown.start + platform::Vec3::Up() * s.initialHeightDelta;
    // Control point of the arc. With default settings, a start of (0,1,0) and a target of
    // (0,1,10), lifted is (0,2,0) and middle is (0,3.5,5).
    m_thrown.middle = m_thrown.lifted + (m_thrown.target - m_thrown.lifted) * s.middlePointOffset +
                      platform::Vec3::Up() * s.middlePointHeight;
    // ThrowCurve reads lifted, middle and target, so all three must be set by now. The lift turns
    // the pencil towards the first hundredth of the arc, using the same negated direction as the
    // flight, so the two phases join without a jump.
    m_thrown.liftRotation = platform::Quat::LookRotation(-(ThrowCurve(0.01f) - m_thrown.lifted));
    m_thrown.phase = ThrowPhase::Lift;
    m_thrown.elapsed = 0;
}

// A quadratic Bezier curve made of nested blends. It starts at lifted and ends at target but only
// bends towards middle: in the example of StartThrow, t = 0.5 gives (0,2.5,5), one unit below the
// control point.
platform::Vec3 Glass::ThrowCurve(float t) const {
    t = platform::Clamp01(t);
    const platform::Vec3 a = platform::Vec3::LerpUnclamped(m_thrown.lifted, m_thrown.middle, t);
    const platform::Vec3 b = platform::Vec3::LerpUnclamped(m_thrown.middle, m_thrown.target, t);
    return platform::Vec3::LerpUnclamped(a, b, t);
}

void Glass::Update() {
    if (m_thrown.phase != ThrowPhase::None) StepThrow(GetWorld().GetTime().DeltaTime());
}

void Glass::StepThrow(float deltaTime) {
    Pencil* pencil = m_thrown.pencil.Get();
    if (pencil == nullptr) {
        // The pencil went with its level: nothing left to throw.
        m_thrown.phase = ThrowPhase::None;
        return;
    }
    platform::Transform& moving = pencil->GetTransform();
    const ThrowingSettings& s = m_throwingSettings;
    if (m_thrown.phase == ThrowPhase::Lift) {
        // Tested before time is added, so the lift's final pose gets a frame of its own. With 0.1
        // seconds and frames of 0.04, three frames lift and the fourth begins the flight, running
        // on into the code below. A lift time of 0 starts the flight at once.
        if (m_thrown.elapsed >= s.timeToSetFromPosition) {
            m_thrown.phase = ThrowPhase::Flight;
            m_thrown.elapsed = 0;
        } else {
            m_thrown.elapsed += deltaTime;
            const float k = s.timeToSetFromPosition > 0 ? m_thrown.elapsed / s.timeToSetFromPosition : 1.0f;
            moving.SetPosition(platform::Vec3::Lerp(m_thrown.start, m_thrown.lifted, k));
            moving.SetRotation(NormalisedLerp(m_thrown.startRotation, m_thrown.liftRotation, k) *
                               PencilAlongFlight);
            return;
        }
    }
    // The pencil has reached the target by the previous frame, so the pane breaks one step after
    // the pencil is seen to arrive.
    if (m_thrown.elapsed >= s.flyingTime) {
        Impact();
        return;
    }
    m_thrown.elapsed += deltaTime;
    const float k = s.flyingTime > 0 ? m_thrown.elapsed / s.flyingTime : 1.0f;
    const platform::Vec3 position = ThrowCurve(k);
    moving.SetPosition(position);
    // Looks a hundredth ahead on the arc. Once k reaches 1 both points are clamped to the target
    // and the difference is zero, which gives no direction, so the last rotation is kept.
    const platform::Vec3 direction = ThrowCurve(k + 0.01f) - position;
    if (direction.SqrLength() > 1e-10f)
        moving.SetRotation(platform::Quat::LookRotation(-direction) * PencilAlongFlight);
}

void Glass::Impact() {
    Pencil* pencil = m_thrown.pencil.Get();
    // Clearing the throw sets the phase to None and stops Update; the pencil is read out first
    // because it is destroyed below.
    m_thrown = Throw{};
    if (VibrateManager* vibrate = VibrateManager::Instance()) vibrate->Vibrate(VibrateType::Medium, true);
    StartSlicing({m_shotPoint != nullptr ? m_shotPoint->GetPosition() : GetTransform().GetPosition()});
    if (m_audioManager) m_audioManager->PlaySound(GlassSound, 1.0f, 0.0f);
    if (pencil != nullptr) GetWorld().Destroy(pencil->GetGameObject());
}

void Glass::OnCollisionEnter(const platform::Collision& collision) {
    if (collision.gameObject == nullptr || !collision.gameObject->CompareTag("Pencil")) return;
    // Kinematic bodies are turned away, so only a pencil that physics is moving can break the
    // pane.
    if (collision.rigidbody == nullptr || collision.rigidbody->IsKinematic()) return;
    std::vector<platform::Vec3> points;
    points.reserve(collision.contacts.size());
    for (const platform::ContactPoint& contact : collision.contacts) points.push_back(contact.point);
    StartSlicing(points);
}

void Glass::StartSlicing(const std::vector<platform::Vec3>& contactPoints) {
    if (m_isDestroyed) return;
    // Set before any cutting, so a further contact arriving meanwhile is ignored.
    m_isDestroyed = true;
    const platform::Vec3 centre = GetTransform().GetPosition();
    m_startPoint = platform::Vec3::Zero();
    float nearest = std::numeric_limits<float>::infinity();
    for (const platform::Vec3& point : contactPoints) {
        const float distance = platform::Vec3::Distance(point, centre);
        // Measured to the glass's own position; of two equally near points the first is kept.
        if (distance < nearest) {
            nearest = distance;
            m_startPoint = point;
        }
    }
    // Measured while the pane is still whole, since the cutting that follows breaks it up.
    m_startBounds = PieceBounds(*GetGameObject());
    SliceSingleParts();
}

}  // namespace skrivo
