/*
 * Ties a path-walking motor to a scene object. Each update runs Step, which loads the component's
 * settings and the object's pose into the motor, advances it and writes the new pose back if it
 * changed. The settings live in the component's own fields, so a changed value reaches the motor
 * the next time ReadTransform runs.
 */
#include "platform/navigation/nav_mesh_agent.h"

#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"

namespace platform {

// The object may have been moved by other code since the last frame; the agent walks on
// from wherever it is now.
void NavMeshAgent::ReadTransform() {
    NavAgentSettings& settings = m_motor.Settings();
    settings.speed = m_speed;
    settings.acceleration = m_acceleration;
    settings.angularSpeed = m_angularSpeed;
    settings.stoppingDistance = m_stoppingDistance;
    settings.autoBraking = m_autoBraking;
    settings.updateRotation = m_updateRotation;
    const Transform& t = GetTransform();
    m_motor.SetPosition(t.GetPosition());
    m_motor.SetRotation(t.GetRotation());
}

void NavMeshAgent::WriteTransform() {
    Transform& t = GetTransform();
    // With rotation updates off only the position is written, so a facing set by other code
    // survives.
    if (m_motor.Settings().updateRotation)
        t.SetPositionAndRotation(m_motor.Position(), m_motor.Rotation());
    else
        t.SetPosition(m_motor.Position());
}

bool NavMeshAgent::SetDestination(Vec3 destination) {
    // The motor must know where the object stands now, not where it stood last frame.
    ReadTransform();
    return m_motor.SetDestination(destination);
}

bool NavMeshAgent::Warp(Vec3 position) {
    ReadTransform();
    if (!m_motor.Warp(position)) return false;
    // Takes the motor's position rather than the argument, so object and motor agree.
    GetTransform().SetPosition(m_motor.Position());
    return true;
}

void NavMeshAgent::Step(float deltaTime) {
    ReadTransform();
    const Vec3 before = m_motor.Position();
    const Quat turnedBefore = m_motor.Rotation();
    m_motor.Step(deltaTime);
    // An agent at rest leaves the transform untouched.
    if (m_motor.Position() != before || !(m_motor.Rotation() == turnedBefore)) WriteTransform();
}

void NavMeshAgent::Update() {
    Step(GetWorld().GetTime().DeltaTime());
}

void NavMeshAgent::Describe(FieldList<NavMeshAgent>& fields) {
    fields.Add("m_speed", &NavMeshAgent::m_speed);
    fields.Add("m_acceleration", &NavMeshAgent::m_acceleration);
    fields.Add("m_angularSpeed", &NavMeshAgent::m_angularSpeed);
    fields.Add("m_stoppingDistance", &NavMeshAgent::m_stoppingDistance);
    fields.Add("m_autoBraking", &NavMeshAgent::m_autoBraking);
    fields.Add("m_updateRotation", &NavMeshAgent::m_updateRotation);
}

void RegisterNavigationComponents(ComponentRegistry& registry) {
    registry.Register<NavMeshAgent>("NavMeshAgent");
}

}  // namespace platform
