#pragma once
// The walking of one character across a NavGrid: the destination, the path to it, the
// steering with acceleration, braking and turning. NavMeshAgent runs it on a Transform every
// frame; tests step it directly.

#include <memory>

#include "platform/navigation/nav_grid.h"

namespace platform {

struct NavAgentSettings {
    float speed = 3.5f;           // units per second at full pace
    float acceleration = 8.0f;    // units per second squared, speeding up and braking
    float angularSpeed = 120.0f;  // degrees per second when turning towards the way ahead
    float stoppingDistance = 0.0f;
    bool autoBraking = true;  // slow down so as to stop at the end rather than overshoot
    bool updateRotation = true;
};

class NavAgentMotor {
public:
    NavAgentMotor() = default;

    void SetSurface(std::shared_ptr<const NavGrid> surface) { m_surface = std::move(surface); }
    const std::shared_ptr<const NavGrid>& Surface() const { return m_surface; }

    NavAgentSettings& Settings() { return m_settings; }
    const NavAgentSettings& Settings() const { return m_settings; }

    // Asks for a path; it is searched on the next Step, so PathPending() is true until then.
    // False (and nothing asked) when there is no surface or the agent is not on it.
    bool SetDestination(Vec3 destination);
    // Places the agent at once (on the surface's plane) and drops its path; false when the
    // point is not on the walkable floor, leaving the agent where it was.
    bool Warp(Vec3 position);
    // Forgets the destination and the path; the agent stands.
    void ResetPath();

    // Stopped agents keep their path and resume along it when released.
    void SetStopped(bool stopped);
    bool IsStopped() const { return m_stopped; }

    void Step(float deltaTime);

    Vec3 Position() const { return m_position; }
    void SetPosition(Vec3 position) { m_position = position; }
    Quat Rotation() const { return m_rotation; }
    void SetRotation(Quat rotation) { m_rotation = rotation; }
    Vec3 Velocity() const { return m_velocity; }
    Vec3 Destination() const { return m_destination; }

    bool PathPending() const { return m_pending; }
    bool HasPath() const { return m_hasPath; }
    NavPathStatus PathStatus() const { return m_path.status; }
    const NavPath& Path() const { return m_path; }
    // Distance left along the path; infinite while a path is pending or when there is none.
    float RemainingDistance() const;

private:
    void SearchPath();
    void Move(float deltaTime);

    std::shared_ptr<const NavGrid> m_surface;
    NavAgentSettings m_settings;
    Vec3 m_position;
    Quat m_rotation;
    Vec3 m_velocity;
    float m_pace = 0;  // current speed along the path
    Vec3 m_destination;
    bool m_pending = false;
    bool m_hasPath = false;
    bool m_stopped = false;
    NavPath m_path;
    size_t m_nextCorner = 0;
};

}  // namespace platform
