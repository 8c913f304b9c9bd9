#pragma once
// One running instance of an AnimatorController: parameter values, the current state of each
// layer, transitions and the behaviours attached to states. The Animator component drives it
// once per frame; tests call Update directly.
//
// Evaluation (Update): layers in order; per layer at most one transition is taken. Any-state
// transitions are tried first, then the current state's, each list in asset order; the first
// whose conditions hold (and whose exit time has been reached, if it waits for one) is taken.
// Taking a transition, within the same Update, calls OnStateExit of the old state's
// behaviours and then OnStateEnter of the new state's; the layer's current state is the new
// one from then on. A transition with a duration then cross-fades the two states' clips for
// that many seconds, during which the layer takes no further transition. The first Update
// enters every layer's default state and does nothing else. Behaviours of a state that stays
// current get OnStateUpdate on every Update after the one that entered it.
//
// Triggers. A trigger is consumed when a transition that names it is taken. A trigger that
// none of the current states (nor any any-state transition of a layer) can take is dropped at
// the end of the next Update after it was set; a trigger that some current state could take
// stays set (waiting, for example, for that transition's exit time or other conditions) until
// it is taken or ResetTrigger clears it. So a trigger fired for a state that has already been
// left never moves a later state, and a trigger set by a behaviour during an Update is kept
// for the next one.
//
// Setting parameters and Play are safe from inside behaviour callbacks; Play takes effect at
// the start of the next Update.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"

namespace platform {

class StateMachine;

struct AnimatorStateInfo {
    std::string_view name;
    int stateIndex = -1;
    float normalizedTime = 0;  // passes through the state: 0.5 is half way through the first pass
    float length = 0;          // seconds of one pass
    bool loop = false;
};

// Game code attached to a state: the flow graph's states are such behaviours. The machine
// is passed so a behaviour can set triggers and parameters; it should not change states
// itself other than through them.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(StateMachine& machine, const AnimatorStateInfo& state, int layer);
    virtual void OnStateUpdate(StateMachine& machine, const AnimatorStateInfo& state, int layer);
    virtual void OnStateExit(StateMachine& machine, const AnimatorStateInfo& state, int layer);
};

// Binds the behaviour names that states carry in the asset to the game's classes.
class StateBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    void Register(std::string name, Factory factory);
    template <typename T>
    void Register(std::string name) {
        Register(std::move(name), [] { return std::make_unique<T>(); });
    }
    // nullptr for an unknown name.
    std::unique_ptr<StateMachineBehaviour> Create(std::string_view name) const;
    bool Contains(std::string_view name) const;

private:
    std::map<std::string, Factory, std::less<>> m_factories;
};

class StateMachine {
public:
    explicit StateMachine(std::shared_ptr<const AnimatorController> controller);
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    const std::shared_ptr<const AnimatorController>& Controller() const { return m_controller; }

    // --- Parameters. Unknown names and names of another type are logged as warnings; reads
    // then answer 0 or false.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // --- States.
    int LayerCount() const { return static_cast<int>(m_layers.size()); }
    int GetLayerIndex(std::string_view layerName) const;
    // Empty for a layer without states, an unknown layer, or before the first Update.
    std::string_view GetCurrentStateName(int layer = 0) const;
    bool IsInState(int layer, std::string_view stateName) const;
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // The state being faded out while IsInTransition, else empty.
    std::string_view GetPreviousStateName(int layer = 0) const;

    // Playback speed of the whole machine (state times and cross-fades); behaviours are still
    // updated at speed 0.
    void SetSpeed(float speed);
    float GetSpeed() const { return m_speed; }

    // Switches to a state at the next Update, with the usual exit and enter calls; an unknown
    // state is logged and ignored.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);

    void Update(float deltaTime);
    bool HasStarted() const { return m_started; }

    // --- Behaviours.
    // Creates the behaviours the asset names for each state; names the registry lacks are
    // logged as errors. Call before the first Update.
    void BindBehaviours(const StateBehaviourRegistry& registry);
    // Attaches one more behaviour to a state (false and logged when there is no such state).
    bool AddBehaviour(int layer, std::string_view stateName,
                      std::unique_ptr<StateMachineBehaviour> behaviour);
    void ForEachBehaviour(const std::function<void(StateMachineBehaviour&)>& visit) const;
    template <typename T>
    T* GetBehaviour() const {
        T* found = nullptr;
        ForEachBehaviour([&](StateMachineBehaviour& b) {
            if (found == nullptr) found = dynamic_cast<T*>(&b);
        });
        return found;
    }

    // What a layer shows: the current state at its time and, during a cross-fade, the
    // previous one with weight 1 - currentWeight. A state left at once during the last Update
    // is named with the time it reached, so its clip's final values can still be written.
    struct LayerPose {
        const AnimatorState* current = nullptr;
        float currentNormalizedTime = 0;
        const AnimatorState* previous = nullptr;
        float previousNormalizedTime = 0;
        float currentWeight = 1;
        const AnimatorState* left = nullptr;
        float leftNormalizedTime = 0;
    };
    LayerPose GetLayerPose(int layer) const;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerRuntime {
        int state = -1;
        float time = 0;  // normalised
        int previous = -1;
        float previousTime = 0;
        float fadeElapsed = 0;
        float fadeDuration = 0;
        int pendingPlay = -1;
        float pendingTime = 0;
        int left = -1;  // state left without a cross-fade during the last Update
        float leftTime = 0;
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;  // per state
    };

    int Parameter(std::string_view name, AnimatorParameterType type, const char* action) const;
    const AnimatorLayer& LayerAsset(size_t layer) const { return m_controller->layers[layer]; }
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, float before, float after) const;
    const AnimatorTransition* FindTransition(size_t layer, float before, float after) const;
    void SwitchState(size_t layer, int state, float normalizedTime, float fadeDuration);
    void CallBehaviours(size_t layer, int state, int phase);
    float Advance(size_t layer, int state, float deltaTime) const;
    void DropUnheardTriggers(const std::vector<uint8_t>& setBefore);
    bool SomeoneListens(int trigger) const;

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<Value> m_values;
    std::vector<LayerRuntime> m_layers;
    // Per layer and state: the triggers its transitions (and the layer's any-state
    // transitions) name.
    std::vector<std::vector<std::vector<int>>> m_stateTriggers;
    std::vector<std::vector<int>> m_anyStateTriggers;
    float m_speed = 1.0f;
    bool m_started = false;
    bool m_updating = false;
    std::vector<uint8_t> m_setBefore;  // scratch of Update
};

}  // namespace platform
