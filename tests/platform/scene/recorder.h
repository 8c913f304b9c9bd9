/*
 * Turns engine callbacks into strings in a CallLog that the caller owns, so a single vector shows
 * how component hooks and system phases interleave. Component entries read "name.Hook" and system
 * entries "sys.Phase". The log is held by raw pointer in both classes, so it has to outlive the
 * World that calls them.
 */
#pragma once
// A component that writes every hook it receives into a shared list, for order tests.

#include <string>
#include <vector>

#include "platform/scene/world.h"

namespace platform::testing {

using CallLog = std::vector<std::string>;

class Recorder : public Component {
public:
    Recorder() = default;
    Recorder(CallLog* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    // Hooks that fire before this call leave no entry, since the log pointer is still null, though
    // the two counters go up regardless.
    void Configure(CallLog* log, std::string name) {
        m_log = log;
        m_name = std::move(name);
    }
    int updates = 0;
    int fixedUpdates = 0;

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void FixedUpdate() override {
        ++fixedUpdates;
        Write("FixedUpdate");
    }
    void Update() override {
        ++updates;
        Write("Update");
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const char* hook) {
        // With the name "a" and the hook "Update" this appends "a.Update".
        if (m_log != nullptr) m_log->push_back(m_name + "." + hook);
    }
    CallLog* m_log = nullptr;
    std::string m_name;
};

// Records the phases in which the World calls its systems.
class PhaseSystem : public IWorldSystem {
public:
    explicit PhaseSystem(CallLog* log) : m_log(log) {}
    void OnFrameBegin(World&) override { m_log->push_back("sys.FrameBegin"); }
    void OnFixedStep(World&, float) override { m_log->push_back("sys.FixedStep"); }
    void OnUpdate(World&, float) override { m_log->push_back("sys.Update"); }
    void OnTweens(World&, float) override { m_log->push_back("sys.Tweens"); }
    void OnLateUpdate(World&, float) override { m_log->push_back("sys.LateUpdate"); }
    void OnEndOfFrame(World&) override { m_log->push_back("sys.EndOfFrame"); }
    void OnDraw(World&) override { m_log->push_back("sys.Draw"); }

private:
    // Used without a null check, unlike the pointer in Recorder, so a real log must be passed.
    CallLog* m_log;
};

}  // namespace platform::testing
