/*
 * Maps property names to setters that write sampled track values to a GameObject. The constructor
 * registers the built-in transform and active properties, Register adds or replaces entries, and
 * Find looks them up by name.
 */
#include "platform/animation/animation_property_registry.h"

#include "platform/scene/game_object.h"

namespace platform {

namespace {

// Components a track does not supply keep the fallback, which the setters fill with the current
// value. Two values for a position therefore move x and y and leave z alone.
Vec3 ToVec3(const float* v, int count, Vec3 fallback) {
    return {count > 0 ? v[0] : fallback.x, count > 1 ? v[1] : fallback.y, count > 2 ? v[2] : fallback.z};
}

}  // namespace

AnimationPropertyRegistry::AnimationPropertyRegistry() {
    Register("localPosition", 3, [](GameObject& o, const float* v, int n) {
        Transform& t = o.GetTransform();
        t.SetLocalPosition(ToVec3(v, n, t.GetLocalPosition()));
        return true;
    });
    Register("position", 3, [](GameObject& o, const float* v, int n) {
        Transform& t = o.GetTransform();
        t.SetPosition(ToVec3(v, n, t.GetPosition()));
        return true;
    });
    Register("localRotation", 3, [](GameObject& o, const float* v, int n) {
        Transform& t = o.GetTransform();
        t.SetLocalEulerAngles(ToVec3(v, n, t.GetLocalEulerAngles()));
        return true;
    });
    Register("localScale", 3, [](GameObject& o, const float* v, int n) {
        Transform& t = o.GetTransform();
        // A single value scales uniformly.
        t.SetLocalScale(n == 1 ? Vec3{v[0], v[0], v[0]} : ToVec3(v, n, t.GetLocalScale()));
        return true;
    });
    Register("active", 1, [](GameObject& o, const float* v, int n) {
        // Values are floats even for flags, so half or more counts as on.
        if (n > 0) o.SetActive(v[0] >= 0.5f);
        return true;
    });
}

void AnimationPropertyRegistry::Register(std::string property, int components, Setter setter) {
    // Registering a name again replaces the earlier entry, built-in ones included.
    m_entries[std::move(property)] = Entry{components, std::move(setter)};
}

const AnimationPropertyRegistry::Entry* AnimationPropertyRegistry::Find(std::string_view property) const {
    auto it = m_entries.find(property);
    return it == m_entries.end() ? nullptr : &it->second;
}

const std::shared_ptr<const AnimationPropertyRegistry>& AnimationPropertyRegistry::BuiltIn() {
    // Created on the first call and then shared. It is const, so extra properties need a separate
    // registry, which starts with the same built-ins.
    static const std::shared_ptr<const AnimationPropertyRegistry> builtIn =
        std::make_shared<const AnimationPropertyRegistry>();
    return builtIn;
}

}  // namespace platform
