#pragma once
// A pencil: lies on the track as a pickup, flies into the runner's stack when caught, draws
// its line and wears down while in the front row, breaks off at obstacles, and is finally
// shot at the picture. Its object carries a physics body (kinematic except while broken), a
// trigger volume (on while carried) and a solid collider (used when falling).
//
// Lifecycle: created (state LevelItem, body kinematic, trigger off, model initialised) ->
// StartFly (FlyToPlayer) -> CompleteFly (PlayerActive draws, PlayerInactive waits) ->
// Broke (Broken) or Finished (Finished). PencilCase only for pencils shown in the case.

#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/templates/fields.h"
#include "runner/game_data/color_type.h"

namespace platform {
class Collider;
class ParticleSystem;
class Rigidbody;
}  // namespace platform

namespace skrivo {

class ColorsConfig;
class EpicPencilsConfig;
class GameDataModel;
class PencilModel;
class PlayerController;
class UpgradeParamsConfig;
class User;
class VibrateManager;
struct PencilRewardConfig;
class IAudioManager;
class TemporaryRewardDataModel;

class Pencil : public platform::Component {
public:
    enum class State : int32_t {
        LevelItem = 0,
        FlyToPlayer = 1,
        PlayerInactive = 2,
        PlayerActive = 3,
        Broken = 4,
        Finished = 5,
        PencilCase = 6,
    };

    static void Describe(platform::FieldList<Pencil>& fields);
    void Inject(platform::Container& container) override;

    // Gives the pencil a colour and, optionally, a skin; without one, the skin the player has
    // equipped for that colour. With applyColor false only the record changes.
    void SetColor(ColorType colorType, const PencilRewardConfig* colorConfig, bool applyColor);
    // Puts the skin's model on the pencil; with checkContain only when the level's temporary
    // skins hold its id.
    void SetTemporaryColor(const PencilRewardConfig& colorConfig, bool checkContain);
    void ShowUpgradeFx();
    void StartFly(PlayerController* playerController);
    void CompleteFly(bool isActiveLayer);
    void AppearedInCase();
    void Broke(float force);
    void Finished();
    // Grows from nothing over 0.5 s (out-back), after 0.5 s when withDelay.
    void PlayAddAnimation(bool withDelay);

    State CurrentState() const { return m_state; }
    ColorType Color() const { return m_colorType; }
    PencilModel* GetPencilModel() const;
    const ColorsConfig* GetColorsConfig() const { return m_colorsConfig.get(); }
    void SetColorsConfig(std::shared_ptr<const ColorsConfig> config) { m_colorsConfig = std::move(config); }
    const PencilRewardConfig* PencilConfig() const { return m_pencilConfig; }
    // m_drawingTime plus the whole part of the GrindingTime upgrade at the player's level.
    float DrawingTime() const;
    PlayerController* GetPlayerController() const { return m_playerController.Get(); }
    bool IsCollidedWithBorder() const { return m_isCollidedWithBorder; }
    platform::Vec3 BrokenVector() const { return m_brokenVector; }
    platform::Vec3 BrokenTorque() const { return m_brokenTorque; }
    bool IsDrawing() const { return static_cast<bool>(m_drawingRoutine); }
    platform::Collider* TriggerCollider() const { return m_triggerCollider; }
    platform::Collider* RigidbodyCollider() const { return m_rigidbodyCollider; }

    void OnTriggerEnter(platform::Collider& other) override { OnContact(other); }
    void OnTriggerStay(platform::Collider& other) override { OnContact(other); }
    void OnCollisionEnter(const platform::Collision& collision) override;
    void OnCollisionStay(const platform::Collision& collision) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void OnContact(platform::Collider& other);
    void ReplaceModel(const PencilRewardConfig& config);
    void StopDrawing();
    platform::Routine Drawing();

    // Set in the template.
    PencilModel* m_defaultPencilModel = nullptr;
    platform::Transform* m_pencilModelRoot = nullptr;
    float m_drawingTime = 2.0f;
    platform::ParticleSystem* m_drawingFx = nullptr;
    platform::ParticleSystem* m_fxView = nullptr;
    platform::GameObject* m_fxUpgrade = nullptr;
    platform::Collider* m_triggerCollider = nullptr;
    platform::Collider* m_rigidbodyCollider = nullptr;
    platform::Vec3 m_fallForce;
    platform::Vec3 m_fallTorque;

    // Injected.
    std::shared_ptr<const ColorsConfig> m_colorsConfig;
    std::shared_ptr<User> m_user;
    std::shared_ptr<GameDataModel> m_gameDataModel;
    std::shared_ptr<const EpicPencilsConfig> m_giftsResources;
    std::shared_ptr<const UpgradeParamsConfig> m_upgradeParamsConfig;
    std::shared_ptr<TemporaryRewardDataModel> m_temporaryRewardData;
    std::shared_ptr<IAudioManager> m_audioManager;
    platform::Container* m_container = nullptr;

    // Run time.
    State m_state = State::LevelItem;
    platform::Ref<PencilModel> m_pencilModel;  // the skin model, when there is one
    const PencilRewardConfig* m_pencilConfig = nullptr;
    ColorType m_colorType = ColorType::Green;
    platform::Ref<PlayerController> m_playerController;
    float m_currentDrawingTime = 0.0f;
    platform::RoutineHandle m_drawingRoutine;
    bool m_isCollidedWithBorder = false;
    platform::Vec3 m_brokenVector;
    platform::Vec3 m_brokenTorque;
};

std::span<const std::pair<std::string_view, Pencil::State>> EnumEntries(Pencil::State);

}  // namespace skrivo
