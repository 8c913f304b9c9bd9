/*
 * Ties the tracks of one clip to objects under a root: the constructor looks up each track's
 * property once, sampling finds the target objects on demand, and writing calls the property
 * setters. Samples are collected in vectors first, so two clips can be blended before an object is
 * touched.
 */
#include "platform/animation/clip_binding.h"

#include "platform/core/log.h"
#include "platform/scene/game_object.h"

namespace platform {

ClipBinding::ClipBinding(std::shared_ptr<const AnimationClip> clip, GameObject& root,
                         std::shared_ptr<const AnimationPropertyRegistry> properties)
    : m_clip(std::move(clip)), m_root(&root), m_properties(std::move(properties)) {
    if (!m_clip) return;
    if (!m_properties) m_properties = AnimationPropertyRegistry::BuiltIn();
    for (const ClipTrack& track : m_clip->Tracks()) {
        const AnimationPropertyRegistry::Entry* entry = m_properties->Find(track.property);
        if (entry == nullptr || !entry->setter) {
            Log::Warning("Clip '{0}' on '{1}': unknown property '{2}'; the track is skipped.", m_clip->Name(),
                         root.GetName(), track.property);
            continue;
        }
        // These raw pointers stay valid because m_clip and m_properties share ownership of the
        // clip and the registry. The target starts empty and is looked up at the first sample.
        m_tracks.push_back({&track, entry, {}, false});
    }
}

// A path that finds nothing is tried again at each sample, so a child added later is picked up;
// the warning appears once per track.
GameObject* ClipBinding::Resolve(Track& track) {
    if (GameObject* target = track.target.Get()) return target;
    GameObject* root = m_root.Get();
    if (root == nullptr) return nullptr;
    GameObject* target = root;
    if (!track.track->path.empty()) {
        Transform* found = root->GetTransform().Find(track.track->path);
        target = found != nullptr ? found->GetGameObject() : nullptr;
    }
    if (target == nullptr) {
        if (!track.missingReported) {
            Log::Warning("Clip '{0}' on '{1}': nothing at path '{2}'; the track is skipped.", m_clip->Name(),
                         root->GetName(), track.track->path);
            track.missingReported = true;
        }
        return nullptr;
    }
    track.target.Reset(target);
    return target;
}

void ClipBinding::SampleAt(float clipTime, std::vector<Sample>& out) {
    out.clear();
    for (Track& track : m_tracks) {
        GameObject* target = Resolve(track);
        if (target == nullptr) continue;
        out.push_back({target, track.property, track.track->Sample(clipTime), track.track->components});
    }
}

void ClipBinding::Apply(float clipTime) {
    SampleAt(clipTime, m_scratch);
    Write(m_scratch);
}

void ClipBinding::Write(const std::vector<Sample>& samples) {
    for (const Sample& s : samples) s.property->setter(*s.target, s.values.data(), s.components);
}

// Samples match on the same object and the same registry entry. At weight 0.25, an old 10 and a
// new 20 give 12.5. An old sample without a partner is appended at its full value.
void ClipBinding::Blend(const std::vector<Sample>& from, std::vector<Sample>& into, float weight) {
    for (const Sample& old : from) {
        bool matched = false;
        for (Sample& now : into) {
            if (now.target != old.target || now.property != old.property) continue;
            for (size_t i = 0; i < 4; ++i)
                now.values[i] = old.values[i] + (now.values[i] - old.values[i]) * weight;
            matched = true;
            break;
        }
        if (!matched) into.push_back(old);
    }
}

}  // namespace platform
