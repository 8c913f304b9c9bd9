#pragma once
// A clip attached to the object it animates: each track resolved to its target object and
// property setter. Tracks whose object or property cannot be found are reported once and
// skipped; a target destroyed later is looked up again by path.

#include <array>
#include <memory>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_property_registry.h"
#include "platform/scene/ref.h"

namespace platform {

class GameObject;

class ClipBinding {
public:
    struct Sample {
        GameObject* target = nullptr;
        const AnimationPropertyRegistry::Entry* property = nullptr;
        std::array<float, 4> values{};
        int components = 0;
    };

    ClipBinding(std::shared_ptr<const AnimationClip> clip, GameObject& root,
                std::shared_ptr<const AnimationPropertyRegistry> properties);

    const std::shared_ptr<const AnimationClip>& Clip() const { return m_clip; }

    // Values of every bound track at `clipTime` (seconds into the clip, already wrapped).
    void SampleAt(float clipTime, std::vector<Sample>& out);
    void Apply(float clipTime);

    // Writes samples to their targets.
    static void Write(const std::vector<Sample>& samples);
    // `into` = lerp(`from`, `into`, weight) for the properties both hold; the rest of `from`
    // is appended as it is.
    static void Blend(const std::vector<Sample>& from, std::vector<Sample>& into, float weight);

private:
    struct Track {
        const ClipTrack* track;
        const AnimationPropertyRegistry::Entry* property;
        Ref<GameObject> target;
        bool missingReported = false;
    };
    GameObject* Resolve(Track& track);

    std::shared_ptr<const AnimationClip> m_clip;
    Ref<GameObject> m_root;
    std::shared_ptr<const AnimationPropertyRegistry> m_properties;
    std::vector<Track> m_tracks;
    std::vector<Sample> m_scratch;
};

}  // namespace platform
