// Serialised fields and template registration of the animation components.
#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"
#include "platform/templates/component_registry.h"

namespace platform {

// The parameter is unnamed because only its type matters, to select the overload. The table is
// static so that the returned span stays valid after the call.
std::span<const std::pair<std::string_view, ClipWrapMode>> EnumEntries(ClipWrapMode) {
    static constexpr std::pair<std::string_view, ClipWrapMode> kNames[] = {
        {"Once", ClipWrapMode::Once}, {"Loop", ClipWrapMode::Loop}, {"PingPong", ClipWrapMode::PingPong}};
    return kNames;
}

std::span<const std::pair<std::string_view, Animator::TimeMode>> EnumEntries(Animator::TimeMode) {
    static constexpr std::pair<std::string_view, Animator::TimeMode> kNames[] = {
        {"Scaled", Animator::TimeMode::Scaled}, {"Unscaled", Animator::TimeMode::Unscaled}};
    return kNames;
}

void Animator::Describe(FieldList<Animator>& fields) {
    // The string is the key the field is serialised under; the enum's own value names come from
    // the table above.
    fields.Add("m_timeMode", &Animator::m_timeMode);
}

void ClipPlayer::Describe(FieldList<ClipPlayer>& fields) {
    fields.Add("m_wrap", &ClipPlayer::m_wrap);
    fields.Add("m_speed", &ClipPlayer::m_speed);
    // The key differs from the member's name, so renaming the member must leave this string alone
    // or existing data would no longer match it.
    fields.Add("m_unscaledTime", &ClipPlayer::m_unscaled);
}

void RegisterAnimationComponents(ComponentRegistry& registry) {
    registry.Register<Animator>("Animator");
    registry.Register<ClipPlayer>("ClipPlayer");
}

}  // namespace platform
