#pragma once
// The state-machine asset: parameters, layers of states and the transitions between them.
// The game's flow graph, the panels' show/hide animators, the splash and the room visitors
// are all such assets. It is shared, read-only data; StateMachine runs one instance of it.
//
// JSON form:
//   { "parameters": [ {"name": "OnNext", "type": "Trigger"},
//                     {"name": "sublevels", "type": "Int", "default": 1} ],      // Bool, Float too
//     "clips": [ <clip objects, see animation_clip.h> ],                          // optional
//     "layers": [ { "name": "Base", "defaultState": "Loading",
//                   "states": [ { "name": "Loading", "behaviours": ["LoadingState"],
//                                 "clip": "splash", "length": 1.0, "loop": false, "speed": 1.0,
//                                 "transitions": [ <transition> ] } ],
//                   "anyState": [ <transition> ] } ] }
//   <transition>: { "to": "Menu",
//                   "conditions": [ {"parameter": "OnNext", "mode": "If"},
//                                   {"parameter": "sublevels", "mode": "Greater", "threshold": 0} ],
//                   "hasExitTime": false, "exitTime": 1.0,      // normalised state time
//                   "duration": 0.0,                            // seconds of cross-fade
//                   "offset": 0.0,                              // normalised start of the target
//                   "canTransitionToSelf": false }              // any-state transitions only
// Condition modes: If / IfNot (bools and triggers), Equals / NotEqual / Greater / Less (ints
// and floats). A transition needs conditions, an exit time, or both.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace platform {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
    int parameter = -1;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int destination = -1;  // state index within the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0;
    float offset = 0;
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    std::vector<std::string> behaviours;  // names bound through StateBehaviourRegistry
    std::string clipName;
    std::shared_ptr<const AnimationClip> clip;
    float length = 1.0f;  // seconds of one pass: the clip's length, else "length"
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    int defaultState = 0;  // -1 when the layer has no states
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    int FindState(std::string_view stateName) const;
};

class AnimatorController {
public:
    AnimatorController() = default;

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::vector<std::shared_ptr<const AnimationClip>> clips;

    // -1 when there is no parameter of that name.
    int FindParameter(std::string_view parameterName) const;
    int FindLayer(std::string_view layerName) const;
    std::shared_ptr<const AnimationClip> FindClip(std::string_view clipName) const;
};

// Reads the asset. Parts that make no sense (a transition to an unknown state, a condition on
// an unknown parameter or of the wrong mode for its type, a transition that could never wait
// for anything) are logged with `source` and their JSON path and left out; the rest works.
// `externalClips` are consulted for state clips the asset does not hold itself.
// Nothing is returned when the text is not JSON or has no layers.
std::shared_ptr<const AnimatorController> ParseAnimatorController(
    std::string_view text, std::string_view source,
    const std::vector<std::shared_ptr<const AnimationClip>>& externalClips = {});

}  // namespace platform
