/*
 * Turns the object's frame-to-frame movement into a decaying swing. Each Update first fades the
 * stored amplitudes, then writes them to the material through a sine, and only then measures new
 * movement, so a push shows one frame later.
 */
#include "runner/obstacles/liquid_wobble.h"

#include <algorithm>
#include <cmath>

#include "platform/render/renderer.h"
#include "platform/scene/world.h"

namespace skrivo {

void LiquidWobble::Describe(platform::FieldList<LiquidWobble>& fields) {
    fields.Add("m_maxWobble", &LiquidWobble::m_maxWobble);
    fields.Add("m_wobbleSpeed", &LiquidWobble::m_wobbleSpeed);
    fields.Add("m_recovery", &LiquidWobble::m_recovery);
}

void LiquidWobble::Awake() {
    m_renderer = GetComponent<platform::Renderer>();
    // Starting from the current pose keeps the first Update from reading a jump from the origin.
    m_lastPos = GetTransform().GetPosition();
    m_lastRot = GetTransform().GetEulerAngles();
}

void LiquidWobble::Update() {
    const float dt = GetWorld().GetTime().DeltaTime();
    // The velocity below divides by dt, so a paused frame must stop here.
    if (dt <= 0) return;
    m_time += dt;
    // With a recovery of 1 and a dt of 0.02, 2% of the amplitude is lost this frame.
    m_wobbleAmountToAddX = platform::Lerp(m_wobbleAmountToAddX, 0.0f, dt * m_recovery);
    m_wobbleAmountToAddZ = platform::Lerp(m_wobbleAmountToAddZ, 0.0f, dt * m_recovery);

    m_pulse = 2.0f * platform::kPi * m_wobbleSpeed;
    m_wobbleAmountX = m_wobbleAmountToAddX * std::sin(m_pulse * m_time);
    m_wobbleAmountZ = m_wobbleAmountToAddZ * std::sin(m_pulse * m_time);
    if (m_renderer != nullptr) {
        if (const auto material = m_renderer->GetMaterial()) {
            material->SetFloat("_WobbleX", m_wobbleAmountX);
            material->SetFloat("_WobbleZ", m_wobbleAmountZ);
        }
    }

    const platform::Vec3 position = GetTransform().GetPosition();
    const platform::Vec3 rotation = GetTransform().GetEulerAngles();
    m_velocity = (m_lastPos - position) / dt;
    m_angularVelocity = rotation - m_lastRot;
    // The clamp limits what one frame adds, not the running sum: at 0.03, a sideways speed of 0.5
    // without turning adds 0.015, and a speed of 2 adds 0.03.
    m_wobbleAmountToAddX +=
        std::clamp((m_velocity.x + m_angularVelocity.z * 0.2f) * m_maxWobble, -m_maxWobble, m_maxWobble);
    m_wobbleAmountToAddZ +=
        std::clamp((m_velocity.z + m_angularVelocity.x * 0.2f) * m_maxWobble, -m_maxWobble, m_maxWobble);
    m_lastPos = position;
    m_lastRot = rotation;
}

}  // namespace skrivo
