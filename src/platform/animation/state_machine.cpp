/*
 * Runs an immutable controller asset against per-instance values, with one LayerRuntime per layer.
 * Update is the only place where states change: it applies pending Play requests, advances times,
 * asks FindTransition for a candidate and hands the result to SwitchState, which reports to
 * behaviours through CallBehaviours. Parameter setters and Play merely record values for Update to
 * read. Values, layers, states and trigger lists are all addressed by the index of their
 * counterpart in the controller, so these arrays must keep the same order and size as the asset.
 */
#include "platform/animation/state_machine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/math.h"

namespace platform {

namespace {

enum Phase { kEnter, kUpdate, kExit };

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "Float";
        case AnimatorParameterType::Int:
            return "Int";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}

}  // namespace

void StateMachineBehaviour::OnStateEnter(StateMachine&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateUpdate(StateMachine&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateExit(StateMachine&, const AnimatorStateInfo&, int) {}

// Registering a name again replaces its earlier factory; behaviours already created from the old
// one are unaffected.
void StateBehaviourRegistry::Register(std::string name, Factory factory) {
    m_factories[std::move(name)] = std::move(factory);
}

// An empty factory is treated like an unknown name, since calling an empty std::function would
// throw. Contains looks at the name alone and still answers true for it.
std::unique_ptr<StateMachineBehaviour> StateBehaviourRegistry::Create(std::string_view name) const {
    auto it = m_factories.find(name);
    return it == m_factories.end() || !it->second ? nullptr : it->second();
}

bool StateBehaviourRegistry::Contains(std::string_view name) const {
    return m_factories.find(name) != m_factories.end();
}

// A null controller is replaced by an empty one, so the other methods can use m_controller without
// a check. Every condition's parameter must be a valid index into the controller's parameters, as
// it is used directly as a subscript here and during evaluation.
StateMachine::StateMachine(std::shared_ptr<const AnimatorController> controller)
    : m_controller(controller ? std::move(controller) : std::make_shared<const AnimatorController>()) {
    for (const AnimatorParameter& p : m_controller->parameters) {
        Value v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // Only Bool parameters take their default flag; a trigger starts unset even if the asset
        // gives it a true default.
        v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
        m_values.push_back(v);
    }
    // Collects each trigger once per list, whatever the condition mode: two transitions that both
    // name parameter 3 give a single entry. SomeoneListens searches these lists instead of walking
    // all conditions on every Update.
    auto triggersOf = [&](const std::vector<AnimatorTransition>& transitions) {
        std::vector<int> triggers;
        for (const AnimatorTransition& t : transitions) {
            for (const AnimatorCondition& c : t.conditions) {
                if (m_controller->parameters[static_cast<size_t>(c.parameter)].type ==
                        AnimatorParameterType::Trigger &&
                    std::find(triggers.begin(), triggers.end(), c.parameter) == triggers.end()) {
                    triggers.push_back(c.parameter);
                }
            }
        }
        return triggers;
    };
    m_layers.resize(m_controller->layers.size());
    for (size_t l = 0; l < m_controller->layers.size(); ++l) {
        const AnimatorLayer& layer = m_controller->layers[l];
        m_layers[l].behaviours.resize(layer.states.size());
        m_anyStateTriggers.push_back(triggersOf(layer.anyStateTransitions));
        std::vector<std::vector<int>> perState;
        for (const AnimatorState& s : layer.states) perState.push_back(triggersOf(s.transitions));
        m_stateTriggers.push_back(std::move(perState));
    }
}

// Shared lookup of the typed accessors: gives the index into m_values, or -1 after logging a
// missing name or a type mismatch. The action word only completes the log message.
int StateMachine::Parameter(std::string_view name, AnimatorParameterType type, const char* action) const {
    int index = m_controller->FindParameter(name);
    if (index < 0) {
        Log::Warning("Animator '{0}': cannot {1} parameter '{2}': it does not exist.", m_controller->name,
                     action, name);
        return -1;
    }
    AnimatorParameterType actual = m_controller->parameters[static_cast<size_t>(index)].type;
    if (actual != type) {
        Log::Warning("Animator '{0}': cannot {1} parameter '{2}': it is a {3}, not a {4}.",
                     m_controller->name, action, name, TypeName(actual), TypeName(type));
        return -1;
    }
    return index;
}

void StateMachine::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger, "set"); i >= 0)
        m_values[static_cast<size_t>(i)].b = true;
}
void StateMachine::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger, "reset"); i >= 0)
        m_values[static_cast<size_t>(i)].b = false;
}
bool StateMachine::IsTriggerSet(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Trigger, "read");
    return i >= 0 && m_values[static_cast<size_t>(i)].b;
}
void StateMachine::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, AnimatorParameterType::Bool, "set"); i >= 0)
        m_values[static_cast<size_t>(i)].b = value;
}
bool StateMachine::GetBool(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Bool, "read");
    return i >= 0 && m_values[static_cast<size_t>(i)].b;
}
void StateMachine::SetInteger(std::string_view name, int value) {
    if (int i = Parameter(name, AnimatorParameterType::Int, "set"); i >= 0)
        m_values[static_cast<size_t>(i)].i = value;
}
int StateMachine::GetInteger(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Int, "read");
    return i >= 0 ? m_values[static_cast<size_t>(i)].i : 0;
}
void StateMachine::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, AnimatorParameterType::Float, "set"); i >= 0)
        m_values[static_cast<size_t>(i)].f = value;
}
float StateMachine::GetFloat(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Float, "read");
    return i >= 0 ? m_values[static_cast<size_t>(i)].f : 0.0f;
}
bool StateMachine::HasParameter(std::string_view name) const {
    return m_controller->FindParameter(name) >= 0;
}

int StateMachine::GetLayerIndex(std::string_view layerName) const {
    return m_controller->FindLayer(layerName);
}

std::string_view StateMachine::GetCurrentStateName(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    int state = m_layers[static_cast<size_t>(layer)].state;
    return state < 0 ? std::string_view{}
                     : std::string_view(
                           LayerAsset(static_cast<size_t>(layer)).states[static_cast<size_t>(state)].name);
}

// The check for an empty name matters for a layer without a current state, whose name is also
// empty and would otherwise compare equal.
bool StateMachine::IsInState(int layer, std::string_view stateName) const {
    return m_started && GetCurrentStateName(layer) == stateName && !stateName.empty();
}

AnimatorStateInfo StateMachine::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= LayerCount()) return info;
    const LayerRuntime& l = m_layers[static_cast<size_t>(layer)];
    if (l.state < 0) return info;
    const AnimatorState& s = LayerAsset(static_cast<size_t>(layer)).states[static_cast<size_t>(l.state)];
    info.name = s.name;
    info.stateIndex = l.state;
    info.normalizedTime = l.time;
    info.length = s.length;
    info.loop = s.loop;
    return info;
}

bool StateMachine::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && m_layers[static_cast<size_t>(layer)].previous >= 0;
}

std::string_view StateMachine::GetPreviousStateName(int layer) const {
    if (!IsInTransition(layer)) return {};
    return LayerAsset(static_cast<size_t>(layer))
        .states[static_cast<size_t>(m_layers[static_cast<size_t>(layer)].previous)]
        .name;
}

// Negative speeds are accepted and run state times backwards; a non-finite one becomes 1 so that
// it cannot spoil the stored times.
void StateMachine::SetSpeed(float speed) {
    m_speed = std::isfinite(speed) ? speed : 1.0f;
}

// Only one request is held per layer, so a later Play replaces an earlier one that has not been
// applied. Naming the state that is already current restarts it, with exit and enter calls.
void StateMachine::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (layer < 0 || layer >= LayerCount()) {
        Log::Warning("Animator '{0}': cannot play '{1}': there is no layer {2}.", m_controller->name,
                     stateName, layer);
        return;
    }
    int state = LayerAsset(static_cast<size_t>(layer)).FindState(stateName);
    if (state < 0) {
        Log::Warning("Animator '{0}': cannot play '{1}': no such state in layer {2}.", m_controller->name,
                     stateName, layer);
        return;
    }
    m_layers[static_cast<size_t>(layer)].pendingPlay = state;
    m_layers[static_cast<size_t>(layer)].pendingTime = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
}

// Each mention of a name gets its own instance, in asset order. Instances are appended, so a
// second call would attach the asset's behaviours twice.
void StateMachine::BindBehaviours(const StateBehaviourRegistry& registry) {
    for (size_t l = 0; l < m_layers.size(); ++l) {
        const AnimatorLayer& layer = LayerAsset(l);
        for (size_t s = 0; s < layer.states.size(); ++s) {
            for (const std::string& name : layer.states[s].behaviours) {
                auto behaviour = registry.Create(name);
                if (!behaviour) {
                    Log::Error("Animator '{0}': no behaviour is registered as '{1}' (state '{2}').",
                               m_controller->name, name, layer.states[s].name);
                    continue;
                }
                m_layers[l].behaviours[s].push_back(std::move(behaviour));
            }
        }
    }
}

// Takes ownership either way: a behaviour that cannot be attached is destroyed. Attaching to the
// state that is already current does not call OnStateEnter for it.
bool StateMachine::AddBehaviour(int layer, std::string_view stateName,
                                std::unique_ptr<StateMachineBehaviour> behaviour) {
    int state =
        layer >= 0 && layer < LayerCount() ? LayerAsset(static_cast<size_t>(layer)).FindState(stateName) : -1;
    if (state < 0 || !behaviour) {
        Log::Error("Animator '{0}': cannot attach a behaviour to state '{1}' of layer {2}.",
                   m_controller->name, stateName, layer);
        return false;
    }
    m_layers[static_cast<size_t>(layer)].behaviours[static_cast<size_t>(state)].push_back(
        std::move(behaviour));
    return true;
}

// The visitor must not attach behaviours, because growing a list would invalidate the iterators of
// these loops.
void StateMachine::ForEachBehaviour(const std::function<void(StateMachineBehaviour&)>& visit) const {
    for (const LayerRuntime& l : m_layers) {
        for (const auto& list : l.behaviours) {
            for (const auto& b : list) visit(*b);
        }
    }
}

// The returned state pointers refer into the controller asset and stay valid only as long as it
// lives.
StateMachine::LayerPose StateMachine::GetLayerPose(int layer) const {
    LayerPose pose;
    if (layer < 0 || layer >= LayerCount()) return pose;
    const LayerRuntime& l = m_layers[static_cast<size_t>(layer)];
    const AnimatorLayer& asset = LayerAsset(static_cast<size_t>(layer));
    if (l.state < 0) return pose;
    pose.current = &asset.states[static_cast<size_t>(l.state)];
    pose.currentNormalizedTime = l.time;
    if (l.previous >= 0 && l.fadeDuration > 0) {
        pose.previous = &asset.states[static_cast<size_t>(l.previous)];
        pose.previousNormalizedTime = l.previousTime;
        // With 0.1 s elapsed of a 0.4 s fade the current state weighs 0.25 and the previous one
        // 0.75. The duration test above also keeps this division away from zero.
        pose.currentWeight = Clamp01(l.fadeElapsed / l.fadeDuration);
    }
    if (l.left >= 0) {
        pose.left = &asset.states[static_cast<size_t>(l.left)];
        pose.leftNormalizedTime = l.leftTime;
    }
    return pose;
}

// All conditions must hold, so a transition without conditions passes at once. If and IfNot read
// the flag shared by Bool and Trigger; the other modes compare as float, where integers beyond
// 2^24 may be rounded.
bool StateMachine::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = m_values[static_cast<size_t>(c.parameter)];
        const AnimatorParameterType type = m_controller->parameters[static_cast<size_t>(c.parameter)].type;
        const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If:
                holds = v.b;
                break;
            case ConditionMode::IfNot:
                holds = !v.b;
                break;
            case ConditionMode::Equals:
                holds = number == c.threshold;
                break;
            case ConditionMode::NotEqual:
                holds = number != c.threshold;
                break;
            case ConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case ConditionMode::Less:
                holds = number < c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

bool StateMachine::ExitTimeReached(const AnimatorTransition& t, float before, float after) const {
    if (!t.hasExitTime) return true;
    // Below 1 the exit time recurs on every pass (looping or held past its end); from 1 on
    // it is a point in time that, once reached, stays reached.
    if (t.exitTime < 1.0f) return std::floor(after - t.exitTime) > std::floor(before - t.exitTime);
    return after >= t.exitTime;
}

const AnimatorTransition* StateMachine::FindTransition(size_t layer, float before, float after) const {
    const AnimatorLayer& asset = LayerAsset(layer);
    const int current = m_layers[layer].state;
    for (const AnimatorTransition& t : asset.anyStateTransitions) {
        // Without this, an any-state transition whose conditions stay true would re-enter its own
        // destination again and again. The state's own transitions below have no such filter.
        if (t.destination == current && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t) && ExitTimeReached(t, before, after)) return &t;
    }
    for (const AnimatorTransition& t : asset.states[static_cast<size_t>(current)].transitions) {
        if (ConditionsHold(t) && ExitTimeReached(t, before, after)) return &t;
    }
    return nullptr;
}

void StateMachine::CallBehaviours(size_t layer, int state, int phase) {
    // By index: a behaviour may attach further behaviours while it runs.
    auto& list = m_layers[layer].behaviours[static_cast<size_t>(state)];
    for (size_t i = 0; i < list.size(); ++i) {
        const LayerRuntime& l = m_layers[layer];
        const AnimatorState& s = LayerAsset(layer).states[static_cast<size_t>(state)];
        AnimatorStateInfo info{s.name, state, state == l.state ? l.time : l.previousTime, s.length, s.loop};
        // Refers to the behaviour itself, not to its slot: an attachment made during the callback
        // may reallocate the list, but the object stays where it is. A behaviour added to this
        // same state is reached by the loop and gets the same call.
        StateMachineBehaviour& b = *list[i];
        switch (phase) {
            case kEnter:
                b.OnStateEnter(*this, info, static_cast<int>(layer));
                break;
            case kUpdate:
                b.OnStateUpdate(*this, info, static_cast<int>(layer));
                break;
            default:
                b.OnStateExit(*this, info, static_cast<int>(layer));
                break;
        }
    }
}

// Exit callbacks run while the layer still reports the old state, and enter callbacks once it
// reports the new one with its start time. The reference to the layer survives both, as m_layers
// is not resized after construction.
void StateMachine::SwitchState(size_t layer, int state, float normalizedTime, float fadeDuration) {
    LayerRuntime& l = m_layers[layer];
    const int old = l.state;
    if (old >= 0) CallBehaviours(layer, old, kExit);
    l.left = -1;
    // Written as a negation so that a NaN duration also counts as an immediate switch. The old
    // state is then kept in left for one Update; with a real duration it becomes previous instead.
    if (old >= 0 && !(fadeDuration > 0)) {
        l.left = old;
        l.leftTime = l.time;
    }
    if (old >= 0 && fadeDuration > 0) {
        l.previous = old;
        l.previousTime = l.time;
        l.fadeElapsed = 0;
        l.fadeDuration = fadeDuration;
    } else {
        l.previous = -1;
        l.fadeDuration = 0;
    }
    l.state = state;
    l.time = normalizedTime;
    CallBehaviours(layer, state, kEnter);
}

float StateMachine::Advance(size_t layer, int state, float deltaTime) const {
    const LayerRuntime& l = m_layers[layer];
    const AnimatorState& s = LayerAsset(layer).states[static_cast<size_t>(state)];
    const float current = state == l.state ? l.time : l.previousTime;
    const float step = deltaTime * m_speed * s.speed;
    // Avoids dividing by a length near zero. Standing still or running backwards adds nothing.
    if (s.length <= 1e-6f) return current + (step > 0 ? 1.0f : 0.0f);  // an instant state passes at once
    return current + step / s.length;
}

// Judges by the states that are current now, so a state being faded out no longer counts. A layer
// without a state can still listen through its any-state list.
bool StateMachine::SomeoneListens(int trigger) const {
    for (size_t l = 0; l < m_layers.size(); ++l) {
        const auto& any = m_anyStateTriggers[l];
        if (std::find(any.begin(), any.end(), trigger) != any.end()) return true;
        int state = m_layers[l].state;
        if (state < 0) continue;
        const auto& own = m_stateTriggers[l][static_cast<size_t>(state)];
        if (std::find(own.begin(), own.end(), trigger) != own.end()) return true;
    }
    return false;
}

// Requires the flag both at the start of Update and now, so a trigger that was clear when Update
// began and was set by a callback is left alone.
void StateMachine::DropUnheardTriggers(const std::vector<uint8_t>& setBefore) {
    for (size_t i = 0; i < m_values.size(); ++i) {
        if (setBefore[i] && m_values[i].b && !SomeoneListens(static_cast<int>(i))) m_values[i].b = false;
    }
}

void StateMachine::Update(float deltaTime) {
    if (m_updating) {
        Log::Error("Animator '{0}': Update called from inside a state callback; ignored.",
                   m_controller->name);
        return;
    }
    // Resets the flag on every way out, including an exception from a callback, which would
    // otherwise block all later Updates.
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(m_updating);
    // A bad delta still runs a full Update, only with no time passing. Backward playback comes
    // from a negative speed, not from a negative delta.
    if (!std::isfinite(deltaTime) || deltaTime < 0) deltaTime = 0;
    std::vector<uint8_t>& setBefore = m_setBefore;
    setBefore.assign(m_values.size(), 0);
    for (size_t i = 0; i < m_values.size(); ++i) {
        // Other types are recorded as 0, which keeps DropUnheardTriggers from clearing a Bool that
        // is true.
        setBefore[i] = m_controller->parameters[i].type == AnimatorParameterType::Trigger && m_values[i].b;
    }

    const bool first = !m_started;
    // Set before any callback, so IsInState already works inside the first OnStateEnter.
    m_started = true;
    for (LayerRuntime& l : m_layers) l.left = -1;
    for (size_t layer = 0; layer < m_layers.size(); ++layer) {
        LayerRuntime& l = m_layers[layer];
        if (l.pendingPlay >= 0) {
            int state = l.pendingPlay;
            // Cleared before the switch, so a new Play for this layer from its exit or enter
            // callbacks waits for the next Update instead of being erased. As this branch precedes
            // the first-Update one, a Play made before the machine starts replaces the default
            // state.
            l.pendingPlay = -1;
            SwitchState(layer, state, m_layers[layer].pendingTime, 0);
            continue;
        }
        if (first) {
            if (LayerAsset(layer).defaultState >= 0) SwitchState(layer, LayerAsset(layer).defaultState, 0, 0);
            continue;
        }
        if (l.state < 0) continue;

        const float before = l.time;
        const float after = Advance(layer, l.state, deltaTime);
        if (l.previous >= 0) {
            l.previousTime = Advance(layer, l.previous, deltaTime);
            // Uses the absolute speed, so a fade also completes when playing backwards, and stands
            // still at speed 0. A 0.25 s fade at speed 2 with 0.1 s frames reaches 0.2, then 0.4
            // and ends on the second.
            l.fadeElapsed += deltaTime * std::fabs(m_speed);
            if (l.fadeElapsed < l.fadeDuration) {
                l.time = after;
                CallBehaviours(layer, l.state, kUpdate);
                continue;
            }
            // The Update that ends the fade goes on to look for a transition, but only over its
            // own step. An exit time below 1 crossed earlier in the fade has to be reached again
            // on the next pass.
            l.previous = -1;
            l.fadeDuration = 0;
        }
        l.time = after;

        if (const AnimatorTransition* t = FindTransition(layer, before, after)) {
            // Consumed before the switch, because clearing afterwards would erase a trigger that
            // the exit or enter callbacks set again. Layers run in order, so a trigger taken here
            // is already clear when later layers test it, unless a callback sets it anew.
            for (const AnimatorCondition& c : t->conditions) {
                if (m_controller->parameters[static_cast<size_t>(c.parameter)].type ==
                    AnimatorParameterType::Trigger) {
                    m_values[static_cast<size_t>(c.parameter)].b = false;
                }
            }
            SwitchState(layer, t->destination, t->offset, t->duration);
            continue;
        }
        CallBehaviours(layer, l.state, kUpdate);
    }
    // Runs after the last layer, so each layer has had its chance at a trigger and the states just
    // entered decide what is still heard.
    DropUnheardTriggers(setBefore);
}

}  // namespace platform
