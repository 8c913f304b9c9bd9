#pragma once
// The level items of the track: a pencil lying on the track (ApplyColorLevelItem, beside its
// Pencil), a coin, a key part, the epic bonus pencil and the finish line; and two small helpers,
// a one-shot particle effect and a shader highlight toggle.

#include <memory>
#include <vector>

#include "platform/templates/asset_ref.h"
#include "platform/templates/fields.h"
#include "platform/tween/animation_curve.h"
#include "runner/game_data/color_type.h"
#include "runner/level_items/level_item.h"

namespace platform {
class Collider;
class ParticleSystem;
class Renderer;
}  // namespace platform

namespace skrivo {

class CommonGameConfig;
class EpicPencilsConfig;
class GameDataModel;
class IAnalytics;
class IAudioManager;
class Pencil;
class User;
struct PencilRewardConfig;
class TemporaryRewardDataModel;

// The colour of a track pencil.
class ApplyColorLevelItem : public LevelItem {
public:
    static void Describe(platform::FieldList<ApplyColorLevelItem>& fields);
    void Init(SkrivoLevelInfo* levelInfo) override;
    void Apply();
    void RandomColor();
    void CheckColorIsAvailable();
    ColorType GetColor() const { return m_color; }

private:
    Pencil* GetPencil() const;
    ColorType m_color = ColorType::None;
};

class CoinLevelItem : public LevelItem {
public:
    static void Describe(platform::FieldList<CoinLevelItem>& fields);
    int MoneyCount() const { return m_moneyCount; }
    bool IsCollected() const { return m_isCollected; }
    void OnTriggerEnter(platform::Collider& other) override;

private:
    int m_moneyCount = 5;
    platform::AnimationCurve m_scaleOnCollectCurve;
    bool m_isCollected = false;
};

class KeyLevelItem : public LevelItem {
public:
    static void Describe(platform::FieldList<KeyLevelItem>& fields);
    void Inject(platform::Container& container) override;
    void Init(SkrivoLevelInfo* levelInfo) override;
    void Interact();
    bool IsCollected() const { return m_isCollected; }
    void OnTriggerEnter(platform::Collider& other) override;

private:
    std::vector<platform::GameObject*> m_parts;
    bool m_isCollected = false;
    std::shared_ptr<GameDataModel> m_gameData;
    std::shared_ptr<const CommonGameConfig> m_commonGameConfig;
    std::shared_ptr<IAnalytics> m_analytics;
};

class BonusPencilLevelItem : public LevelItem {
public:
    static void Describe(platform::FieldList<BonusPencilLevelItem>& fields);
    void Inject(platform::Container& container) override;
    void Init(SkrivoLevelInfo* levelInfo) override;
    void Interact();
    bool IsCollected() const { return m_isCollected; }
    const PencilRewardConfig* ItemConfig() const { return m_itemConfig; }
    void OnTriggerEnter(platform::Collider& other) override;

private:
    ColorType m_colorType = ColorType::Red;
    platform::Transform* m_pencilModelRoot = nullptr;
    platform::AssetRef m_pencilPrefab;
    platform::GameObject* m_tempViewModel = nullptr;
    const PencilRewardConfig* m_itemConfig = nullptr;
    bool m_isCollected = false;
    std::shared_ptr<User> m_user;
    platform::Container* m_diContainer = nullptr;
    std::shared_ptr<const EpicPencilsConfig> m_epicPencilsConfig;
    std::shared_ptr<TemporaryRewardDataModel> m_temporaryRewardData;
    std::shared_ptr<IAudioManager> m_audioManager;
};

// A plane across the track at its own z: the run finishes when the runner passes it.
class FinishTrigger : public LevelItem {
protected:
    void Update() override;
};

class FxController : public platform::Component {
public:
    static void Describe(platform::FieldList<FxController>& fields);
    // Plays the effect and destroys its object after m_duration seconds.
    void Play();

private:
    platform::ParticleSystem* m_particleSystem = nullptr;
    float m_duration = 0.5f;
};

class Highlight : public platform::Component {
public:
    static void Describe(platform::FieldList<Highlight>& fields);
    // The "SHINE" keyword on material m_materialIndex of the object's renderer.
    void Set(bool enabled);

private:
    int m_materialIndex = 0;
};

}  // namespace skrivo
