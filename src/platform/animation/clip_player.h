#pragma once
// Plays one keyframed clip on an object without a state machine: effects and small widget
// animations that just play, loop or run back and forth.

#include <functional>
#include <memory>

#include "platform/animation/animation_property_registry.h"
#include "platform/animation/clip_binding.h"
#include "platform/scene/component.h"

namespace platform {

template <typename T>
class FieldList;

class ClipPlayer : public Component {
public:
    ClipPlayer() = default;
    ~ClipPlayer() override;

    void SetPropertyRegistry(std::shared_ptr<const AnimationPropertyRegistry> registry);
    // Takes the project container's AnimationPropertyRegistry when none was set.
    void Inject(Container& container) override;

    // Starts the clip from its beginning with its own wrap mode (or `wrap`), writing the first
    // frame at once. A null clip stops playback.
    void Play(std::shared_ptr<const AnimationClip> clip);
    void Play(std::shared_ptr<const AnimationClip> clip, ClipWrapMode wrap);
    // Stops where it is; the object keeps the values last written.
    void Stop();
    bool IsPlaying() const { return m_playing; }
    const std::shared_ptr<const AnimationClip>& GetClip() const;

    ClipWrapMode GetWrapMode() const { return m_wrap; }
    void SetWrapMode(ClipWrapMode wrap) { m_wrap = wrap; }
    void SetSpeed(float speed) { m_speed = speed; }
    float GetSpeed() const { return m_speed; }
    void SetUnscaledTime(bool unscaled) { m_unscaled = unscaled; }

    // Play time in seconds since the start (beyond the length for looping clips).
    float GetTime() const { return m_time; }
    void SetTime(float seconds);
    // 0 at the start of the first pass, 1 at its end.
    float GetNormalizedTime() const;
    void SetNormalizedTime(float normalizedTime);

    // Writes the clip's values at the current time now, playing or not.
    void Sample();
    // Advances by `deltaTime` and writes, as a frame does. A clip played once stops at its
    // end (written at exactly its last frame) and calls the finished callback.
    void Step(float deltaTime);

    void SetOnFinished(std::function<void()> onFinished) { m_onFinished = std::move(onFinished); }

    // Serialised fields: "m_wrap", "m_speed", "m_unscaledTime". Clips are handed over by code.
    static void Describe(FieldList<ClipPlayer>& fields);

protected:
    void Update() override;

private:
    float WrappedTime() const;

    std::shared_ptr<const AnimationPropertyRegistry> m_properties;
    std::unique_ptr<ClipBinding> m_binding;
    ClipWrapMode m_wrap = ClipWrapMode::Once;
    float m_time = 0;
    float m_speed = 1;
    bool m_playing = false;
    bool m_unscaled = false;
    std::function<void()> m_onFinished;
};

}  // namespace platform
