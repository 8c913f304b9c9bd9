/*
 * Converts curves to and from JSON trees. Reading builds a local curve key by key and stops at the
 * first problem, with a reason that names the key's index; the caller's curve is replaced only
 * after the last key has passed. Writing sends each float through Tidy, so that the double stored
 * in the tree has the float's short decimal form.
 */
#include "platform/tween/animation_curve_json.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/format.h"

namespace platform {
namespace {

bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

bool ReadNumber(const Json& key, const char* name, bool required, float& out, std::string* error,
                size_t index) {
    const Json* member = FindMember(key, name);
    if (!member) {
        // An optional member that is absent leaves `out` alone, so a tangent keeps the 0 from
        // Keyframe's initialiser.
        if (!required) return true;
        return Fail(error, Format("keys/{0}: \"{1}\" is missing", index, name));
    }
    if (!member->is_number()) return Fail(error, Format("keys/{0}/{1}: expected a number", index, name));
    const double value = member->get<double>();
    // The limit lies just below the largest float (about 3.4028e38), so the cast below cannot
    // overflow. Infinite tangents, which Evaluate treats as steps, are therefore not accepted from
    // data.
    if (!std::isfinite(value) || std::fabs(value) > 3.4e38) {
        return Fail(error, Format("keys/{0}/{1}: the number is out of range", index, name));
    }
    out = static_cast<float>(value);
    return true;
}

// The double that prints like the float does (0.1f as 0.1, not 0.10000000149).
double Tidy(float value) {
    return std::strtod(FormatJsonNumber(value).c_str(), nullptr);
}

}  // namespace

bool ReadAnimationCurve(const Json& json, AnimationCurve& curve, std::string* error) {
    if (!json.is_object()) return Fail(error, "expected a curve object with \"keys\"");
    const Json* keys = FindMember(json, "keys");
    if (!keys || !keys->is_array()) return Fail(error, "expected \"keys\": an array of keyframes");

    AnimationCurve parsed;
    for (size_t i = 0; i < keys->size(); ++i) {
        const Json& key = (*keys)[i];
        if (!key.is_object()) return Fail(error, Format("keys/{0}: expected a keyframe object", i));
        // Unknown members are errors because tangents are optional: a misspelt "intangent" would
        // otherwise pass unnoticed and read as 0.
        for (const auto& member : key.items()) {
            const std::string& name = member.key();
            if (name != "time" && name != "value" && name != "inTangent" && name != "outTangent") {
                return Fail(error, Format("keys/{0}/{1}: unknown keyframe member", i, name));
            }
        }
        Keyframe frame;
        if (!ReadNumber(key, "time", true, frame.time, error, i) ||
            !ReadNumber(key, "value", true, frame.value, error, i) ||
            !ReadNumber(key, "inTangent", false, frame.inTangent, error, i) ||
            !ReadNumber(key, "outTangent", false, frame.outTangent, error, i)) {
            return false;
        }
        // Keys may come in any order, since AddKey sorts them. Times are compared after narrowing
        // to float, so 1.0 and 1.00000001 count as the same time.
        if (parsed.AddKey(frame) < 0)
            return Fail(error, Format("keys/{0}: two keys at time {1}", i, frame.time));
    }
    curve = std::move(parsed);
    return true;
}

Json WriteAnimationCurve(const AnimationCurve& curve) {
    Json keys = Json::array();
    for (const Keyframe& key : curve.Keys()) {
        keys.push_back(Json{{"time", Tidy(key.time)},
                            {"value", Tidy(key.value)},
                            {"inTangent", Tidy(key.inTangent)},
                            {"outTangent", Tidy(key.outTangent)}});
    }
    return Json{{"keys", std::move(keys)}};
}

}  // namespace platform
