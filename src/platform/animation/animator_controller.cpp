/*
 * Turns JSON text into an AnimatorController in which names have become indices or clip pointers.
 * Parameters are read first, then clips, then layers, because conditions look up parameters and
 * states look up clips; within a layer the states come before the transitions that name them.
 * Problems are reported with their JSON path and stay local: a bad number in a state falls back to
 * a usable value, while a bad condition takes its transition with it. Only invalid JSON or a
 * missing or empty layer list yields no controller.
 */
#include "platform/animation/animator_controller.h"

#include <cmath>

#include "platform/animation/animation_json.h"

namespace platform {

using animation_json::Report;

// Returns the first match. The reader also takes -1 as the sign that a name is still free.
// Transitions store the index, so the order of `states` must not change once they are resolved.
int AnimatorLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == layerName) return static_cast<int>(i);
    }
    return -1;
}

// Skips null entries. When two clips share a name the first one wins, since the reader does not
// reject duplicate clips.
std::shared_ptr<const AnimationClip> AnimatorController::FindClip(std::string_view clipName) const {
    for (const auto& clip : clips) {
        if (clip && clip->Name() == clipName) return clip;
    }
    return nullptr;
}

namespace {

// Fills a controller that the caller owns. Both members only refer to the caller's data, so a
// Reader must not outlive the parse.
struct Reader {
    std::string_view source;
    AnimatorController& controller;

    // A missing list is valid and leaves the controller without parameters. A bad entry is
    // reported and skipped, so indices count the kept entries: if the second of three is dropped,
    // the third gets index 1.
    bool ReadParameters(const Json& root) {
        const Json* list = FindMember(root, "parameters");
        if (list == nullptr) return true;
        if (!list->is_array()) {
            Report(source, "$.parameters", "must be an array");
            return true;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& item = (*list)[i];
            const std::string at = "$.parameters[" + std::to_string(i) + "]";
            AnimatorParameter p;
            std::string type, error;
            if (!ReadMember(item, "name", p.name) || p.name.empty()) {
                Report(source, at, "a parameter needs a \"name\"");
                continue;
            }
            if (controller.FindParameter(p.name) >= 0) {
                Report(source, at, "parameter '" + p.name + "' is declared twice");
                continue;
            }
            ReadMember(item, "type", type);
            if (type == "Trigger")
                p.type = AnimatorParameterType::Trigger;
            else if (type == "Bool")
                p.type = AnimatorParameterType::Bool;
            else if (type == "Int")
                p.type = AnimatorParameterType::Int;
            else if (type == "Float")
                p.type = AnimatorParameterType::Float;
            else {
                Report(source, at, "unknown parameter type '" + type + "'");
                continue;
            }
            // A default of the wrong type is reported, but the parameter stays, so conditions on
            // it still resolve. A default given for a trigger is ignored.
            if (FindMember(item, "default") != nullptr) {
                bool ok = true;
                switch (p.type) {
                    case AnimatorParameterType::Bool:
                        ok = ReadMember(item, "default", p.defaultBool, &error);
                        break;
                    case AnimatorParameterType::Int:
                        ok = ReadMember(item, "default", p.defaultInt, &error);
                        break;
                    case AnimatorParameterType::Float:
                        ok = ReadMember(item, "default", p.defaultFloat, &error);
                        break;
                    case AnimatorParameterType::Trigger:
                        break;
                }
                if (!ok) Report(source, at + ".default", error);
            }
            controller.parameters.push_back(std::move(p));
        }
        return true;
    }

    // Must run before ReadLayers, whose states look these clips up. A clip that cannot be read
    // leaves no null entry in the list.
    void ReadClips(const Json& root) {
        const Json* list = FindMember(root, "clips");
        if (list == nullptr) return;
        if (!list->is_array()) {
            Report(source, "$.clips", "must be an array");
            return;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            auto clip = animation_json::ReadClip((*list)[i], source, "$.clips[" + std::to_string(i) + "]");
            if (clip) controller.clips.push_back(std::move(clip));
        }
    }

    // Answers true only when the parameter exists, the mode suits its type and a comparison has a
    // threshold. On false `c` may be half filled, and the caller discards it.
    bool ReadCondition(const Json& item, const std::string& at, AnimatorCondition& c) {
        std::string parameter, mode, error;
        if (!ReadMember(item, "parameter", parameter)) {
            Report(source, at, "a condition needs a \"parameter\"");
            return false;
        }
        c.parameter = controller.FindParameter(parameter);
        if (c.parameter < 0) {
            Report(source, at, "unknown parameter '" + parameter + "'");
            return false;
        }
        ReadMember(item, "mode", mode);
        if (mode == "If")
            c.mode = ConditionMode::If;
        else if (mode == "IfNot")
            c.mode = ConditionMode::IfNot;
        else if (mode == "Equals")
            c.mode = ConditionMode::Equals;
        else if (mode == "NotEqual")
            c.mode = ConditionMode::NotEqual;
        else if (mode == "Greater")
            c.mode = ConditionMode::Greater;
        else if (mode == "Less")
            c.mode = ConditionMode::Less;
        else {
            Report(source, at, "unknown condition mode '" + mode + "'");
            return false;
        }
        const AnimatorParameterType type = controller.parameters[static_cast<size_t>(c.parameter)].type;
        const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        const bool flagMode = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
        // Flags (Bool, Trigger) take If and IfNot, numbers take the four comparisons. Int with If
        // fails because the two sides differ; Trigger with IfNot passes that test and is excluded
        // by the second part.
        if (flag != flagMode || (type == AnimatorParameterType::Trigger && c.mode == ConditionMode::IfNot)) {
            Report(source, at, "mode " + mode + " does not apply to parameter '" + parameter + "'");
            return false;
        }
        if (!flagMode && !ReadMember(item, "threshold", c.threshold, &error)) {
            Report(source, at, "a comparison needs a numeric \"threshold\"");
            return false;
        }
        return true;
    }

    // Needs the finished state list of `layer`, since the destination is stored as an index into
    // it. A false return makes the caller drop the whole transition.
    bool ReadTransition(const Json& item, const std::string& at, const AnimatorLayer& layer,
                        AnimatorTransition& t) {
        std::string to, error;
        if (!item.is_object() || !ReadMember(item, "to", to)) {
            Report(source, at, "a transition needs a \"to\" state");
            return false;
        }
        t.destination = layer.FindState(to);
        if (t.destination < 0) {
            Report(source, at, "unknown state '" + to + "'");
            return false;
        }
        if (const Json* list = FindMember(item, "conditions"); list != nullptr) {
            if (!list->is_array()) {
                Report(source, at + ".conditions", "must be an array");
                return false;
            }
            for (size_t i = 0; i < list->size(); ++i) {
                AnimatorCondition c;
                // One bad condition rejects the transition; leaving out just the condition would
                // change when it fires.
                if (!ReadCondition((*list)[i], at + ".conditions[" + std::to_string(i) + "]", c))
                    return false;
                t.conditions.push_back(c);
            }
        }
        bool ok = true;
        // An absent member keeps the struct's default. A present one must be finite and, where
        // `positive` is set, not negative: -0.5 fails, 0 passes. `ok` collects failures so that
        // all three numbers are checked and reported before the transition is rejected.
        auto number = [&](const char* name, float& field, bool positive) {
            if (FindMember(item, name) == nullptr) return;
            if (!ReadMember(item, name, field, &error) || !std::isfinite(field) || (positive && field < 0)) {
                Report(source, at + "." + name, "must be a number of zero or more");
                ok = false;
            }
        };
        ReadMember(item, "hasExitTime", t.hasExitTime);
        ReadMember(item, "canTransitionToSelf", t.canTransitionToSelf);
        number("exitTime", t.exitTime, true);
        number("duration", t.duration, true);
        number("offset", t.offset, true);
        if (!ok) return false;
        if (t.conditions.empty() && !t.hasExitTime) {
            // It would fire on every evaluation.
            Report(source, at, "a transition needs conditions or an exit time");
            return false;
        }
        return true;
    }

    // A missing list is valid and adds nothing. A rejected entry is left out without affecting its
    // neighbours, and the kept ones stay in JSON order.
    void ReadTransitions(const Json* list, const std::string& at, const AnimatorLayer& layer,
                         std::vector<AnimatorTransition>& out) {
        if (list == nullptr) return;
        if (!list->is_array()) {
            Report(source, at, "must be an array");
            return;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            AnimatorTransition t;
            if (ReadTransition((*list)[i], at + "[" + std::to_string(i) + "]", layer, t))
                out.push_back(std::move(t));
        }
    }

    // Fills everything but the name and the transitions. There is no failure result: a bad
    // behaviour list, clip, length or speed is reported and the state is kept, so transitions to
    // it still resolve.
    void ReadState(const Json& item, const std::string& at, AnimatorState& s,
                   const std::vector<std::shared_ptr<const AnimationClip>>& externalClips) {
        std::string error;
        if (const Json* list = FindMember(item, "behaviours"); list != nullptr) {
            if (list->is_array()) {
                for (const Json& b : *list) {
                    if (b.is_string())
                        s.behaviours.push_back(b.get<std::string>());
                    else
                        Report(source, at + ".behaviours", "behaviour names must be strings");
                }
            } else {
                Report(source, at + ".behaviours", "must be an array of names");
            }
        }
        // Clips in the asset take precedence over external ones of the same name, because the
        // second search runs only while s.clip is null. With an unknown name the state has no clip
        // but keeps clipName.
        if (ReadMember(item, "clip", s.clipName) && !s.clipName.empty()) {
            s.clip = controller.FindClip(s.clipName);
            for (size_t i = 0; !s.clip && i < externalClips.size(); ++i) {
                if (externalClips[i] && externalClips[i]->Name() == s.clipName) s.clip = externalClips[i];
            }
            if (!s.clip) Report(source, at + ".clip", "unknown clip '" + s.clipName + "'");
        }
        // The clip supplies length and looping first, so that explicit members read below can
        // override them: a looping 2 s clip with a "length" of 3 ends up at 3 s, still looping.
        if (s.clip) {
            s.length = s.clip->Length();
            s.loop = s.clip->WrapMode() != ClipWrapMode::Once;
        }
        // The negated comparison also catches NaN, for which `>= 0` is false. Zero is accepted. A
        // rejected value is replaced by the clip's length, or by 1 s without a clip.
        if (FindMember(item, "length") != nullptr &&
            (!ReadMember(item, "length", s.length, &error) || !(s.length >= 0))) {
            Report(source, at + ".length", "must be a number of seconds");
            s.length = s.clip ? s.clip->Length() : 1.0f;
        }
        ReadMember(item, "loop", s.loop);
        // Unlike the length, the speed may be negative; it only has to be finite.
        if (FindMember(item, "speed") != nullptr &&
            (!ReadMember(item, "speed", s.speed, &error) || !std::isfinite(s.speed))) {
            Report(source, at + ".speed", "must be a number");
            s.speed = 1.0f;
        }
    }

    // Each entry yields a layer, even one without usable states, so layer indices match the
    // positions in the JSON.
    void ReadLayers(const Json& list,
                    const std::vector<std::shared_ptr<const AnimationClip>>& externalClips) {
        for (size_t l = 0; l < list.size(); ++l) {
            const Json& item = list[l];
            const std::string at = "$.layers[" + std::to_string(l) + "]";
            AnimatorLayer layer;
            ReadMember(item, "name", layer.name);
            if (layer.name.empty()) layer.name = "Layer " + std::to_string(l);
            const Json* states = FindMember(item, "states");
            if (states != nullptr && states->is_array()) {
                for (size_t s = 0; s < states->size(); ++s) {
                    const std::string stateAt = at + ".states[" + std::to_string(s) + "]";
                    AnimatorState state;
                    if (!ReadMember((*states)[s], "name", state.name) || state.name.empty()) {
                        Report(source, stateAt, "a state needs a \"name\"");
                        continue;
                    }
                    if (layer.FindState(state.name) >= 0) {
                        Report(source, stateAt, "state '" + state.name + "' is declared twice in the layer");
                        continue;
                    }
                    ReadState((*states)[s], stateAt, state, externalClips);
                    layer.states.push_back(std::move(state));
                }
                // Transitions once every state of the layer is known. Indices in `states` may
                // differ from those in the JSON when entries were dropped, so match by name.
                for (size_t s = 0; s < states->size(); ++s) {
                    // If the second of three states has no name, the third is entry 2 here but
                    // index 1 in layer.states. The nameless entry finds nothing and is skipped, as
                    // no stored state has an empty name.
                    std::string name;
                    ReadMember((*states)[s], "name", name);
                    int index = layer.FindState(name);
                    if (index < 0) continue;
                    // The reported path uses the JSON position, the output list the stored index.
                    // `layer.states` no longer grows at this point, so the reference into it stays
                    // valid.
                    ReadTransitions(FindMember((*states)[s], "transitions"),
                                    at + ".states[" + std::to_string(s) + "].transitions", layer,
                                    layer.states[static_cast<size_t>(index)].transitions);
                }
            } else {
                Report(source, at + ".states", "a layer needs an array of states");
            }
            ReadTransitions(FindMember(item, "anyState"), at + ".anyState", layer, layer.anyStateTransitions);
            // The first state is the fallback, or -1 when there is none; a known "defaultState"
            // replaces it and an unknown one leaves it in place.
            layer.defaultState = layer.states.empty() ? -1 : 0;
            std::string entry;
            if (ReadMember(item, "defaultState", entry)) {
                int index = layer.FindState(entry);
                if (index >= 0)
                    layer.defaultState = index;
                else
                    Report(source, at + ".defaultState",
                           "unknown state '" + entry + "', starting in the first state");
            }
            controller.layers.push_back(std::move(layer));
        }
    }
};

}  // namespace

// Returns null on failure; problems inside a usable asset are only reported. States share
// ownership of the external clips they use, so the caller's vector need not outlive the call.
std::shared_ptr<const AnimatorController> ParseAnimatorController(
    std::string_view text, std::string_view source,
    const std::vector<std::shared_ptr<const AnimationClip>>& externalClips) {
    std::string error;
    std::optional<Json> json = ParseJson(text, &error);
    if (!json) {
        Report(source, "$", "not valid JSON (" + error + ")");
        return nullptr;
    }
    const Json* layers = FindMember(*json, "layers");
    if (layers == nullptr || !layers->is_array() || layers->empty()) {
        Report(source, "$.layers", "an animator needs at least one layer");
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    // The source serves as the name unless the JSON gives one.
    controller->name = std::string(source);
    ReadMember(*json, "name", controller->name);
    Reader reader{source, *controller};
    reader.ReadParameters(*json);
    reader.ReadClips(*json);
    reader.ReadLayers(*layers, externalClips);
    return controller;
}

}  // namespace platform
