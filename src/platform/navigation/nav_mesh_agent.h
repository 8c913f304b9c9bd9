#pragma once
// A character that walks itself across the walkable floor: give it the floor and a
// destination and every frame (Update phase) it moves its object along the path, turning to
// face the way ahead. Heights are the floor's: the object stands on the floor's plane.

#include <memory>

#include "platform/navigation/nav_agent_motor.h"
#include "platform/scene/component.h"

namespace platform {

class ComponentRegistry;
template <typename T>
class FieldList;

class NavMeshAgent : public Component {
public:
    NavMeshAgent() = default;

    void SetSurface(std::shared_ptr<const NavGrid> surface) { m_motor.SetSurface(std::move(surface)); }

    float GetSpeed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    float GetAcceleration() const { return m_acceleration; }
    void SetAcceleration(float acceleration) { m_acceleration = acceleration; }
    float GetAngularSpeed() const { return m_angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { m_angularSpeed = degreesPerSecond; }
    float GetStoppingDistance() const { return m_stoppingDistance; }
    void SetStoppingDistance(float distance) { m_stoppingDistance = distance; }
    bool GetAutoBraking() const { return m_autoBraking; }
    void SetAutoBraking(bool autoBraking) { m_autoBraking = autoBraking; }
    bool GetUpdateRotation() const { return m_updateRotation; }
    void SetUpdateRotation(bool updateRotation) { m_updateRotation = updateRotation; }

    // The path is searched at the agent's next update (PathPending until then). False when
    // the agent has no floor or does not stand on it.
    bool SetDestination(Vec3 destination);
    // Moves the object to the point at once and forgets the path; false when the point is
    // not on the floor.
    bool Warp(Vec3 position);
    void ResetPath() { m_motor.ResetPath(); }
    void SetStopped(bool stopped) { m_motor.SetStopped(stopped); }
    bool IsStopped() const { return m_motor.IsStopped(); }

    Vec3 GetDestination() const { return m_motor.Destination(); }
    float GetRemainingDistance() const { return m_motor.RemainingDistance(); }
    NavPathStatus GetPathStatus() const { return m_motor.PathStatus(); }
    bool IsPathPending() const { return m_motor.PathPending(); }
    bool HasPath() const { return m_motor.HasPath(); }
    const NavPath& GetPath() const { return m_motor.Path(); }
    Vec3 GetVelocity() const { return m_motor.Velocity(); }

    // One frame of walking with the given time step.
    void Step(float deltaTime);

    // Serialised fields (templates, debug console).
    static void Describe(FieldList<NavMeshAgent>& fields);

protected:
    void Update() override;

private:
    void ReadTransform();
    void WriteTransform();

    NavAgentMotor m_motor;
    float m_speed = 3.5f;
    float m_acceleration = 8.0f;
    float m_angularSpeed = 120.0f;
    float m_stoppingDistance = 0.0f;
    bool m_autoBraking = true;
    bool m_updateRotation = true;
};

// Registers NavMeshAgent under its class name, for templates.
void RegisterNavigationComponents(ComponentRegistry& registry);

}  // namespace platform
