/*
 * Turns clip JSON into immutable keyframe data and samples it. ParseAnimationClip parses the text
 * and passes the root to ReadClip, which checks each track, sorts its keys and derives the clip's
 * length. At play time WrapTime maps a running time into the clip, and ClipTrack::Sample
 * interpolates at the result. Sample relies on the sorted keys that ReadClip produces.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_json.h"
#include "platform/core/log.h"
#include "platform/core/math.h"

namespace platform {

std::array<float, 4> ClipTrack::Sample(float time) const {
    if (keys.empty()) return {};
    // Written as a negation so that a NaN time also ends here. Further down, NaN would make
    // upper_bound return end(), and reading that key would be out of bounds.
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two checks above guarantee a key on each side of the time. With keys at 0, 1, 1 and 2,
    // sampling at 1 takes the second of the pair as the left key, so two keys at one time make a
    // jump.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const ClipKey& key) { return t < key.time; });
    const ClipKey& b = *next;
    const ClipKey& a = *(next - 1);
    if (interpolation == KeyInterpolation::Step) return a.value;
    float span = b.time - a.time;
    float t = span > 0 ? (time - a.time) / span : 1.0f;
    // Smoothstep: flat at both keys and steepest halfway. A quarter of the way in, 0.25 becomes
    // 0.15625, while 0.5 stays 0.5.
    if (interpolation == KeyInterpolation::Smooth) t = t * t * (3.0f - 2.0f * t);
    std::array<float, 4> out{};
    for (int i = 0; i < 4; ++i)
        out[static_cast<size_t>(i)] =
            LerpUnclamped(a.value[static_cast<size_t>(i)], b.value[static_cast<size_t>(i)], t);
    return out;
}

AnimationClip::AnimationClip(std::string name, float length, ClipWrapMode wrap, std::vector<ClipTrack> tracks)
    : m_name(std::move(name)), m_length(std::max(0.0f, length)), m_wrap(wrap), m_tracks(std::move(tracks)) {}

float AnimationClip::WrapTime(float time) const {
    // An empty clip has nothing to wrap around, so every time maps to its start, as does an
    // infinite or NaN time.
    if (m_length <= 0 || !std::isfinite(time)) return 0;
    switch (m_wrap) {
        // For a clip of 2 seconds, a play time of 3 gives 1 in both Loop and PingPong, but 3.5
        // gives 1.5 in Loop and 0.5 on the way back in PingPong. Once would hold at 2.
        case ClipWrapMode::Loop:
            return Repeat(time, m_length);
        case ClipWrapMode::PingPong:
            return PingPong(time, m_length);
        case ClipWrapMode::Once:
            break;
    }
    return Clamp(time, 0.0f, m_length);
}

namespace animation_json {

void Report(std::string_view source, std::string_view where, std::string_view what) {
    Log::Error("Animation asset '{0}': {1}: {2}", source, where, what);
}

namespace {

bool ReadKeyValue(const Json& value, ClipKey& key, int& components) {
    // Flags become 1 or 0, so they travel through the same float tracks as the other values.
    if (value.is_boolean()) {
        key.value[0] = value.get<bool>() ? 1.0f : 0.0f;
        components = 1;
        return true;
    }
    if (value.is_number()) {
        key.value[0] = value.get<float>();
        components = 1;
        return true;
    }
    if (value.is_string()) {
        Color c;
        if (!Color::FromHex(value.get<std::string>().c_str(), c)) return false;
        key.value = {c.r, c.g, c.b, c.a};
        components = 4;
        return true;
    }
    // Components the array does not supply stay 0. A non-number partway through leaves the key
    // half filled, which does no harm because the caller then drops the whole track.
    if (value.is_array() && !value.empty() && value.size() <= 4) {
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) return false;
            key.value[i] = value[i].get<float>();
        }
        components = static_cast<int>(value.size());
        return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<const AnimationClip> ReadClip(const Json& object, std::string_view source,
                                              const std::string& where) {
    if (!object.is_object()) {
        Report(source, where, "a clip must be an object");
        return nullptr;
    }
    std::string name, wrapName = "Once", error;
    ReadMember(object, "name", name);
    ClipWrapMode wrap = ClipWrapMode::Once;
    ReadMember(object, "wrap", wrapName);
    if (wrapName == "Loop")
        wrap = ClipWrapMode::Loop;
    else if (wrapName == "PingPong")
        wrap = ClipWrapMode::PingPong;
    else if (wrapName != "Once")
        Report(source, where + ".wrap", "unknown wrap mode '" + wrapName + "', playing once");

    std::vector<ClipTrack> tracks;
    float lastKey = 0;
    const Json* list = FindMember(object, "tracks");
    if (list != nullptr && !list->is_array()) Report(source, where + ".tracks", "must be an array");
    if (list != nullptr && list->is_array()) {
        for (size_t t = 0; t < list->size(); ++t) {
            const Json& item = (*list)[t];
            const std::string at = where + ".tracks[" + std::to_string(t) + "]";
            ClipTrack track;
            if (!item.is_object() || !ReadMember(item, "property", track.property) ||
                track.property.empty()) {
                Report(source, at, "a track needs a \"property\"");
                continue;
            }
            ReadMember(item, "path", track.path);
            // Flags step by default because the "active" setter switches at 0.5. A linear track
            // going from 0 at 0 s to 1 at 2 s would switch the object on at 1 s instead of at its
            // key.
            std::string interpolation = track.property == "active" ? "Step" : "Linear";
            ReadMember(item, "interpolation", interpolation);
            if (interpolation == "Step")
                track.interpolation = KeyInterpolation::Step;
            else if (interpolation == "Smooth")
                track.interpolation = KeyInterpolation::Smooth;
            else if (interpolation != "Linear")
                Report(source, at, "unknown interpolation '" + interpolation + "', using Linear");

            const Json* keys = FindMember(item, "keys");
            bool good = keys != nullptr && keys->is_array() && !keys->empty();
            int components = 0;
            // One bad key rejects its whole track, but the tracks after it are still read.
            for (size_t k = 0; good && k < keys->size(); ++k) {
                const Json& keyJson = (*keys)[k];
                ClipKey key;
                int count = 0;
                const Json* value = FindMember(keyJson, "value");
                if (!ReadMember(keyJson, "time", key.time, &error) || !std::isfinite(key.time) ||
                    value == nullptr || !ReadKeyValue(*value, key, count)) {
                    Report(source, at + ".keys[" + std::to_string(k) + "]",
                           "a key needs a \"time\" and a \"value\"");
                    good = false;
                    break;
                }
                // The first key sets the size, with 0 meaning not yet known. A track that starts
                // with [1, 2, 3] and goes on with a plain 5 is rejected at the second key.
                if (components != 0 && count != components) {
                    Report(source, at + ".keys[" + std::to_string(k) + "]",
                           "keys of one track must have the same size");
                    good = false;
                    break;
                }
                components = count;
                track.keys.push_back(key);
            }
            if (!good) {
                // Bad keys were reported inside the loop with their index, so only a missing,
                // empty or non-array list still needs a message.
                if (keys == nullptr || !keys->is_array() || keys->empty())
                    Report(source, at, "a track needs \"keys\"");
                continue;
            }
            track.components = components;
            // Files may list keys in any order, but Sample's binary search needs them sorted. A
            // stable sort keeps keys with equal times in file order, which decides which value a
            // jump leaves from and which it lands on.
            std::stable_sort(track.keys.begin(), track.keys.end(),
                             [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
            lastKey = std::max(lastKey, track.keys.back().time);
            tracks.push_back(std::move(track));
        }
    }
    float length = lastKey;
    // An explicit length may differ from the last key's time: with the last key at 1.5 and a
    // length of 2, the final value holds for half a second before a loop restarts. The negated
    // comparison rejects NaN as well as negative lengths.
    if (FindMember(object, "length") != nullptr &&
        (!ReadMember(object, "length", length, &error) || !(length >= 0))) {
        Report(source, where + ".length", "must be a number of seconds, using the last key's time");
        length = lastKey;
    }
    return std::make_shared<const AnimationClip>(std::move(name), length, wrap, std::move(tracks));
}

}  // namespace animation_json

std::shared_ptr<const AnimationClip> ParseAnimationClip(std::string_view text, std::string_view source) {
    std::string error;
    std::optional<Json> json = ParseJson(text, &error);
    // Only text that fails to parse stops here. "$" names the JSON root, and the paths in
    // ReadClip's messages build on it.
    if (!json) {
        animation_json::Report(source, "$", "not valid JSON (" + error + ")");
        return nullptr;
    }
    return animation_json::ReadClip(*json, source, "$");
}

}  // namespace platform
