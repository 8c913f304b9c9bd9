#pragma once
// A coloured glass pane standing on the track, filled with liquid of its colour. When a pencil
// of the runner enters the trigger volume in front of it, the glass takes the first carried
// pencil of its own colour, throws it along an arc into the pane and shatters: the pane is cut
// by planes through the point of impact into shards that are thrown apart and fall under
// physics. Without a pencil of its colour it stays, an obstacle like any other. A loose
// (broken) pencil crashing into the pane shatters it as well.
//
// Lifecycle: created with the level; Initialize (level controller) colours it and puts it and
// its shards under a root of their own; waiting -> triggered (a pencil is in the air; further
// entries are ignored) -> destroyed (shattered; further shattering is ignored). DeInitialize
// destroys the shards.

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/ref.h"
#include "platform/templates/asset_ref.h"
#include "platform/templates/fields.h"
#include "runner/game_data/color_type.h"
#include "runner/level/level_glass.h"

namespace platform {
class Material;
class MeshRenderer;
class RenderResources;
class Transform;
}  // namespace platform

namespace skrivo {

class ColorsConfig;
class GlassTrigger;
class IAudioManager;
class Pencil;
class PlayerController;
class SkrivoLevelInfo;

class Glass : public LevelGlass {
public:
    // How the taken pencil flies into the pane.
    struct ThrowingSettings {
        float initialHeightDelta = 1.0f;     // lift above its place in the stack
        float timeToSetFromPosition = 0.1f;  // seconds of the lift
        float middlePointOffset = 0.5f;      // 0..1 along the way to the pane: the arc's top
        float middlePointHeight = 2.0f;      // how high the arc's control point sits
        float flyingTime = 0.2f;             // seconds of the arc

        static void Describe(platform::FieldList<ThrowingSettings>& fields);
    };

    static void Describe(platform::FieldList<Glass>& fields);
    void Inject(platform::Container& container) override;

    void Initialize(SkrivoLevelInfo& levelInfo) override;
    void DeInitialize() override;

    // Shatters the pane at the contact point nearest to the glass (the origin when there is
    // none); only the first call counts.
    void StartSlicing(const std::vector<platform::Vec3>& contactPoints);

    void OnCollisionEnter(const platform::Collision& collision) override;

    ColorType Color() const { return m_color; }
    bool IsTriggered() const { return m_isTriggered; }
    bool IsDestroyed() const { return m_isDestroyed; }
    // The shards thrown by the shattering that still exist.
    std::vector<platform::GameObject*> Parts() const;
    platform::Transform* Root() const { return m_root.Get(); }
    platform::Vec3 StartPoint() const { return m_startPoint; }
    // The pencil in the air, or nullptr.
    Pencil* ThrownPencil() const { return m_thrown.pencil.Get(); }

    // Glass parts left standing by the shattering are made glasses of their own with these.
    void CopySettingsFrom(const Glass& other);

protected:
    void Update() override;
    // The runner whose pencils the glass takes: the level's.
    virtual PlayerController* Runner() const;

private:
    enum class ThrowPhase { None, Lift, Flight };
    struct Throw {
        platform::Ref<Pencil> pencil;
        ThrowPhase phase = ThrowPhase::None;
        float elapsed = 0;
        platform::Vec3 start, lifted, middle, target;
        platform::Quat startRotation, liftRotation;
    };

    void OnTriggerActivated();
    void StartThrow(Pencil& pencil);
    void StepThrow(float deltaTime);
    void Impact();
    platform::Vec3 ThrowCurve(float t) const;

    // Shattering (glass_shattering.cpp).
    void SliceSingleParts();
    std::vector<platform::GameObject*> RecursiveCut(platform::GameObject& piece, platform::Vec3 point);
    std::vector<platform::GameObject*> FourWayCut(platform::GameObject& piece, platform::Vec3 point);
    std::vector<platform::GameObject*> CutVertically(platform::GameObject& piece, platform::Vec3 point);
    // False when the part is too small to stand: the caller throws it.
    bool CreateGlassPart(platform::GameObject& part);
    void ThrowShard(platform::GameObject& shard, const platform::Bounds& reference);
    void PlayShatterFx();

    ColorType m_color = ColorType::Red;
    // The game's one colours configuration, injected rather than named by every level.
    std::shared_ptr<const ColorsConfig> m_colorsConfig;
    platform::MeshRenderer* m_triggerMaterial = nullptr;
    platform::MeshRenderer* m_glassMaterial = nullptr;
    GlassTrigger* m_trigger = nullptr;
    platform::Transform* m_shotPoint = nullptr;
    platform::AssetRef m_material;
    float m_noize = 0.2f;
    float m_force = 100.0f;
    bool m_partSlice = false;
    int m_iterations = 1;
    platform::AssetRef m_fxPrefab;
    ThrowingSettings m_throwingSettings;

    // The game's audio; without one the glass breaks silently.
    std::shared_ptr<IAudioManager> m_audioManager;
    platform::Container* m_container = nullptr;
    std::shared_ptr<platform::RenderResources> m_renderResources;
    SkrivoLevelInfo* m_levelInfo = nullptr;
    std::vector<platform::Ref<platform::GameObject>> m_parts;
    platform::Bounds m_startBounds;
    platform::Vec3 m_startPoint;
    platform::Ref<platform::Transform> m_root;
    bool m_isTriggered = false;
    bool m_isDestroyed = false;
    Throw m_thrown;
    // The cross-section material and the slot it takes in every piece of this pane.
    std::shared_ptr<platform::Material> m_capMaterial;
    int m_capSubMesh = -1;
};

}  // namespace skrivo
