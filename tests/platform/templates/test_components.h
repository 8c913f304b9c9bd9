/*
 * Gives template code something to fill in and read back. Waypoint and the components list their
 * fields in a static Describe that pairs a name with a member pointer, so code working from that
 * list cannot see a member left out of it. Probe also copies its own fields while Inject and Awake
 * run, which lets a test check afterwards what was set at each step.
 */
#pragma once
// Components used by the template tests: one field of every kind, and a few small ones.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/container.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"
#include "platform/tween/ease.h"

namespace platform::test {

enum class Mood { Calm, Cheerful, Angry };

// The argument only selects the overload and its value is ignored. Being in the namespace of Mood
// lets unqualified calls find it by argument-dependent lookup. A new enumerator needs an entry
// here too.
inline std::span<const std::pair<std::string_view, Mood>> EnumEntries(Mood) {
    // Must be static, because the returned span points into this array after the call has ended.
    static constexpr std::pair<std::string_view, Mood> kNames[] = {
        {"Calm", Mood::Calm}, {"Cheerful", Mood::Cheerful}, {"Angry", Mood::Angry}};
    return kNames;
}

struct Waypoint {
    Vec3 position;
    float wait = 0.0f;
    // Waypoints nest to any depth. Describe names the member without visiting values, so the
    // recursion ends where a list is empty.
    std::vector<Waypoint> detours;

    static void Describe(FieldList<Waypoint>& fields) {
        fields.Add("position", &Waypoint::position);
        fields.Add("wait", &Waypoint::wait);
        fields.Add("detours", &Waypoint::detours);
    }
};

class Marker : public Component {
public:
    static void Describe(FieldList<Marker>& fields) { fields.Add("m_value", &Marker::m_value); }
    int m_value = 0;
};

class Everything : public Component {
public:
    static void Describe(FieldList<Everything>& fields) {
        fields.Add("m_flag", &Everything::m_flag);
        fields.Add("m_count", &Everything::m_count);
        fields.Add("m_small", &Everything::m_small);
        // Remote attaches a second name to this field alone.
        fields.Add("m_speed", &Everything::m_speed).Remote("everything_speed");
        fields.Add("m_precise", &Everything::m_precise);
        fields.Add("m_label", &Everything::m_label);
        fields.Add("m_mood", &Everything::m_mood);
        fields.Add("m_ease", &Everything::m_ease);
        fields.Add("m_offset2", &Everything::m_offset2);
        fields.Add("m_offset3", &Everything::m_offset3);
        fields.Add("m_offset4", &Everything::m_offset4);
        fields.Add("m_turnEuler", &Everything::m_turnEuler);
        fields.Add("m_turnQuat", &Everything::m_turnQuat);
        fields.Add("m_tintHex", &Everything::m_tintHex);
        fields.Add("m_tintArray", &Everything::m_tintArray);
        fields.Add("m_curve", &Everything::m_curve);
        fields.Add("m_asset", &Everything::m_asset);
        fields.Add("m_target", &Everything::m_target);
        fields.Add("m_object", &Everything::m_object);
        fields.Add("m_marker", &Everything::m_marker);
        fields.Add("m_markerRef", &Everything::m_markerRef);
        fields.Add("m_list", &Everything::m_list);
        fields.Add("m_moods", &Everything::m_moods);
        fields.Add("m_path", &Everything::m_path);
        fields.Add("m_points", &Everything::m_points);
    }

    bool m_flag = false;
    int m_count = 0;
    uint8_t m_small = 0;
    float m_speed = 1.0f;
    double m_precise = 0.0;
    std::string m_label;
    Mood m_mood = Mood::Calm;
    Ease m_ease = Ease::Linear;
    Vec2 m_offset2;
    Vec3 m_offset3;
    Vec4 m_offset4;
    Quat m_turnEuler;
    Quat m_turnQuat;
    Color m_tintHex;
    Color m_tintArray;
    AnimationCurve m_curve;
    AssetRef m_asset;
    // The raw pointers start null and are not owned; nothing in this class frees them.
    Transform* m_target = nullptr;
    GameObject* m_object = nullptr;
    Marker* m_marker = nullptr;
    Ref<Marker> m_markerRef;
    std::vector<float> m_list;
    std::vector<Mood> m_moods;
    std::vector<Waypoint> m_path;
    std::vector<Transform*> m_points;
};

struct Greeter {
    std::string greeting = "hello";
};

// Records the order of its lifecycle and what it saw at each step.
class Probe : public Component {
public:
    static void Describe(FieldList<Probe>& fields) {
        fields.Add("m_speed", &Probe::m_speed);
        fields.Add("m_partner", &Probe::m_partner);
    }

    // Snapshots the live fields, so speedAtInject is 1.0 if m_speed still has its default by now,
    // and partnerAtInject is null if the link has not been made.
    void Inject(Container& container) override {
        injected = true;
        speedAtInject = m_speed;
        partnerAtInject = m_partner;
        greeter = container.TryResolve<Greeter>();
        if (journal) journal->push_back(GetGameObject()->GetName() + ".Inject");
    }
    void Awake() override {
        // Only Inject sets the flag, so true here means Inject ran first on this probe.
        awakeSawInjection = injected;
        speedAtAwake = m_speed;
        if (journal) journal->push_back(GetGameObject()->GetName() + ".Awake");
    }

    float m_speed = 1.0f;
    Probe* m_partner = nullptr;

    // Shared by all probes, so entries from several objects appear in call order, such as
    // "A.Inject" and later "A.Awake". It is not owned: point it at a live vector, or leave it null
    // to record nothing.
    static inline std::vector<std::string>* journal = nullptr;
    bool injected = false;
    bool awakeSawInjection = false;
    float speedAtInject = 0.0f;
    float speedAtAwake = 0.0f;
    Probe* partnerAtInject = nullptr;
    std::shared_ptr<Greeter> greeter;
};

class BaseMover : public Component {
public:
    static void Describe(FieldList<BaseMover>& fields) {
        fields.Add("m_speed", &BaseMover::m_speed).Remote("mover_speed");
    }
    float m_speed = 1.0f;
};

class Stapler : public BaseMover {
public:
    static void Describe(FieldList<Stapler>& fields) {
        // This Describe hides the static one of the base, so the base's m_speed and its remote
        // name must be pulled in explicitly.
        fields.Inherit<BaseMover>();
        fields.Add("m_moveEase", &Stapler::m_moveEase);
    }
    Ease m_moveEase = Ease::OutCubic;
};

}  // namespace platform::test
