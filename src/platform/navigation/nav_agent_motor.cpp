/*
 * Walks an agent along a path over a NavGrid, one Step at a time. SetDestination only records a
 * request; the next Step searches the path, and Move then spends a distance budget along its
 * corners, starting at m_nextCorner. The pace carries over between steps so that the agent
 * accelerates smoothly, while the velocity is measured from the distance really covered. Arriving
 * does not drop the path: the agent rests at its end until given another destination or reset.
 */
#include "platform/navigation/nav_agent_motor.h"

#include <cmath>
#include <limits>

namespace platform {

bool NavAgentMotor::SetDestination(Vec3 destination) {
    Vec3 onFloor;
    // Only tests that the agent stands on the floor; onFloor is not used to move it. The
    // destination itself is not checked here, since the search can return a partial path.
    if (!m_surface || !m_surface->SamplePosition(m_position, m_surface->SnapDistance(), onFloor))
        return false;
    m_destination = destination;
    m_pending = true;
    return true;
}

bool NavAgentMotor::Warp(Vec3 position) {
    Vec3 onFloor;
    if (!m_surface || !m_surface->SamplePosition(position, m_surface->SnapDistance(), onFloor)) return false;
    m_position = onFloor;
    ResetPath();
    return true;
}

void NavAgentMotor::ResetPath() {
    m_pending = false;
    m_hasPath = false;
    m_path = {};
    m_nextCorner = 0;
    m_velocity = {};
    m_pace = 0;
}

void NavAgentMotor::SetStopped(bool stopped) {
    m_stopped = stopped;
    // Clearing the pace makes a released agent accelerate from rest.
    if (stopped) {
        m_velocity = {};
        m_pace = 0;
    }
}

float NavAgentMotor::RemainingDistance() const {
    if (m_pending || !m_hasPath) return std::numeric_limits<float>::infinity();
    float remaining = 0;
    Vec3 from = m_position;
    for (size_t i = m_nextCorner; i < m_path.corners.size(); ++i) {
        remaining += Vec3::Distance(from, m_path.corners[i]);
        from = m_path.corners[i];
    }
    return remaining;
}

void NavAgentMotor::SearchPath() {
    m_pending = false;
    m_path = m_surface ? m_surface->FindPath(m_position, m_destination) : NavPath{};
    m_hasPath = m_path.status != NavPathStatus::Invalid && !m_path.corners.empty();
    // The first corner is where the agent stands (moved onto the floor if it stood just off it).
    m_nextCorner = m_hasPath ? 1 : 0;
    if (!m_hasPath) m_path.corners.clear();
}

void NavAgentMotor::Step(float deltaTime) {
    if (m_pending) SearchPath();
    // The negated comparison also catches NaN, and keeps Move from dividing by a zero deltaTime.
    if (!m_hasPath || m_stopped || !(deltaTime > 0)) {
        m_velocity = {};
        return;
    }
    Move(deltaTime);
}

void NavAgentMotor::Move(float deltaTime) {
    const float remaining = RemainingDistance();
    const float toStop = remaining - m_settings.stoppingDistance;
    if (toStop <= 1e-5f) {
        m_velocity = {};
        m_pace = 0;
        return;
    }

    float wanted = std::max(0.0f, m_settings.speed);
    if (m_settings.autoBraking) {
        // The highest pace that can still brake to zero in the distance left, from v * v = 2 * a *
        // d. With acceleration 8 and speed 3.5, braking begins about 0.77 units before the
        // stopping point.
        wanted = std::min(wanted, std::sqrt(2.0f * std::max(m_settings.acceleration, 1e-3f) * toStop));
    }
    // Without a positive acceleration the wanted pace applies at once.
    m_pace = m_settings.acceleration > 0 ? MoveTowards(m_pace, wanted, m_settings.acceleration * deltaTime)
                                         : wanted;
    // Never past the stopping point; the last step lands on it exactly.
    float budget = std::min(m_pace * deltaTime, toStop);

    const Vec3 before = m_position;
    Vec3 heading;
    // One step may pass several corners: what is left of the budget after reaching a corner is
    // spent on the next stretch, so turns cost no distance.
    while (budget > 0 && m_nextCorner < m_path.corners.size()) {
        Vec3 corner = m_path.corners[m_nextCorner];
        Vec3 offset = corner - m_position;
        float distance = offset.Length();
        if (distance > kEpsilon) heading = offset / distance;
        if (distance <= budget) {
            m_position = corner;
            budget -= distance;
            ++m_nextCorner;
        } else {
            m_position += offset * (budget / distance);
            budget = 0;
        }
    }
    // Keep aiming at the last corner so the remaining distance stays measured to it.
    if (m_nextCorner >= m_path.corners.size()) m_nextCorner = m_path.corners.size() - 1;
    m_velocity = (m_position - before) / deltaTime;

    // Height is dropped so the agent turns without tilting; a purely vertical or missing heading
    // leaves the rotation alone.
    Vec3 flat{heading.x, 0, heading.z};
    if (m_settings.updateRotation && flat.SqrLength() > kEpsilon) {
        m_rotation = Quat::RotateTowards(m_rotation, Quat::LookRotation(flat.Normalized()),
                                         m_settings.angularSpeed * deltaTime);
    }
}

}  // namespace platform
