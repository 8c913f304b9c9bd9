#pragma once
// The component that runs a state machine on an object: once per frame (in the Update phase)
// it evaluates the machine and writes the clips of the current states to the object and its
// children, cross-fading during timed transitions. Game code talks to it through the
// parameter and state calls below; behaviours get the StateMachine itself.

#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/animation_property_registry.h"
#include "platform/animation/clip_binding.h"
#include "platform/animation/state_machine.h"
#include "platform/scene/component.h"

namespace platform {

class ComponentRegistry;
template <typename T>
class FieldList;

class Animator : public Component {
public:
    enum class TimeMode {
        Scaled,    // game time: stops when the game is paused by the time scale
        Unscaled,  // real time: interface animations that play on while the game is paused
    };

    Animator() = default;
    ~Animator() override;

    // Starts a new machine for the controller (behaviours from `registry` when given). Without
    // a controller the animator does nothing and every read answers empty.
    void SetController(std::shared_ptr<const AnimatorController> controller,
                       const StateBehaviourRegistry* registry = nullptr);
    const std::shared_ptr<const AnimatorController>& GetController() const { return m_controller; }
    StateMachine* GetStateMachine() { return m_machine.get(); }
    const StateMachine* GetStateMachine() const { return m_machine.get(); }

    void SetPropertyRegistry(std::shared_ptr<const AnimationPropertyRegistry> registry);
    // Takes the project container's AnimationPropertyRegistry when none was set.
    void Inject(Container& container) override;
    void SetTimeMode(TimeMode mode) { m_timeMode = mode; }
    TimeMode GetTimeMode() const { return m_timeMode; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetSpeed(float speed);
    float GetSpeed() const;
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
    std::string_view GetCurrentStateName(int layer = 0) const;
    bool IsInState(int layer, std::string_view stateName) const;
    bool IsInTransition(int layer = 0) const;

    // One evaluation with the given time step, exactly as a frame does it.
    void Evaluate(float deltaTime);

    // Serialised fields: "m_timeMode". The controller is an asset and is handed over by code.
    static void Describe(FieldList<Animator>& fields);

protected:
    void Update() override;

private:
    ClipBinding* BindingFor(const std::shared_ptr<const AnimationClip>& clip);
    void SampleState(const AnimatorState& state, float normalizedTime, std::vector<ClipBinding::Sample>& out);
    void ApplyClips();

    std::shared_ptr<const AnimatorController> m_controller;
    std::unique_ptr<StateMachine> m_machine;
    std::vector<std::unique_ptr<StateMachine>> m_retired;
    bool m_evaluating = false;
    std::shared_ptr<const AnimationPropertyRegistry> m_properties;
    std::map<const AnimationClip*, std::unique_ptr<ClipBinding>> m_bindings;
    std::vector<ClipBinding::Sample> m_current, m_previous;
    TimeMode m_timeMode = TimeMode::Scaled;
};

std::span<const std::pair<std::string_view, Animator::TimeMode>> EnumEntries(Animator::TimeMode);

// Registers Animator and ClipPlayer under their class names, for templates.
void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace platform
