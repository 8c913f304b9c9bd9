/*
 * Keeps an unwrapped play time and pushes it through a ClipBinding, which exists only while a
 * non-null clip has been given to Play. Each frame Update picks scaled or unscaled time for Step,
 * which moves m_time, settles the end of a Once clip and has Sample apply the wrapped time.
 * Without a binding, sampling and stepping do nothing.
 */
#include "platform/animation/clip_player.h"

#include <cmath>

#include "platform/core/container.h"
#include "platform/scene/world.h"

namespace platform {

ClipPlayer::~ClipPlayer() = default;

void ClipPlayer::Inject(Container& container) {
    if (!m_properties) m_properties = container.TryResolve<AnimationPropertyRegistry>();
}

// The binding was built with the old registry, so it is rebuilt around the same clip; time, wrap
// mode and playing state carry on unchanged.
void ClipPlayer::SetPropertyRegistry(std::shared_ptr<const AnimationPropertyRegistry> registry) {
    m_properties = std::move(registry);
    if (m_binding)
        m_binding = std::make_unique<ClipBinding>(m_binding->Clip(), *GetGameObject(), m_properties);
}

const std::shared_ptr<const AnimationClip>& ClipPlayer::GetClip() const {
    static const std::shared_ptr<const AnimationClip> none;
    return m_binding ? m_binding->Clip() : none;
}

void ClipPlayer::Play(std::shared_ptr<const AnimationClip> clip) {
    ClipWrapMode wrap = clip ? clip->WrapMode() : ClipWrapMode::Once;
    Play(std::move(clip), wrap);
}

void ClipPlayer::Play(std::shared_ptr<const AnimationClip> clip, ClipWrapMode wrap) {
    if (!clip || GetGameObject() == nullptr) {
        m_binding.reset();
        m_playing = false;
        return;
    }
    if (!m_binding || m_binding->Clip() != clip) {
        m_binding = std::make_unique<ClipBinding>(std::move(clip), *GetGameObject(), m_properties);
    }
    m_wrap = wrap;
    m_time = 0;
    m_playing = true;
    Sample();
}

void ClipPlayer::Stop() {
    m_playing = false;
}

void ClipPlayer::SetTime(float seconds) {
    m_time = std::isfinite(seconds) ? seconds : 0.0f;
}

float ClipPlayer::GetNormalizedTime() const {
    const auto& clip = GetClip();
    return clip && clip->Length() > 0 ? m_time / clip->Length() : 0.0f;
}

void ClipPlayer::SetNormalizedTime(float normalizedTime) {
    const auto& clip = GetClip();
    SetTime(clip ? normalizedTime * clip->Length() : 0.0f);
}

float ClipPlayer::WrappedTime() const {
    const auto& clip = GetClip();
    if (!clip || clip->Length() <= 0) return 0;
    const float length = clip->Length();
    switch (m_wrap) {
        case ClipWrapMode::Loop:
            return Repeat(m_time, length);
        case ClipWrapMode::PingPong:
            return PingPong(m_time, length);
        case ClipWrapMode::Once:
            break;
    }
    return Clamp(m_time, 0.0f, length);
}

void ClipPlayer::Sample() {
    if (m_binding) m_binding->Apply(WrappedTime());
}

void ClipPlayer::Step(float deltaTime) {
    if (!m_playing || !m_binding) return;
    m_time += deltaTime * m_speed;
    const float length = m_binding->Clip()->Length();
    // The end depends on direction: with length 2, forward play ends at 2 and backward play at 0.
    // Play starts at 0, so a backward Once clip needs SetTime after Play or its first Step
    // finishes it.
    const bool finished = m_wrap == ClipWrapMode::Once && (m_speed >= 0 ? m_time >= length : m_time <= 0);
    if (finished) m_time = m_speed >= 0 ? length : 0.0f;
    Sample();
    if (finished) {
        // Cleared before the callback runs, so that a Play made inside it stays in force.
        m_playing = false;
        if (m_onFinished) {
            // The callback may play another clip or replace itself.
            auto callback = m_onFinished;
            callback();
        }
    }
}

void ClipPlayer::Update() {
    const Time& time = GetWorld().GetTime();
    Step(m_unscaled ? time.UnscaledDeltaTime() : time.DeltaTime());
}

}  // namespace platform
