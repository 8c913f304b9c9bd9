/*
 * Moves a pencil along its track and keeps its colours and trail in step. Start and Update work
 * out the distance travelled, and Place turns that and the clock into a position and a heading.
 * The clock is not reset at the end of a lap, so the weave carries on without a jump.
 */
#include "app/demo/demo_pencil.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"

namespace skrivo {

void DemoPencil::Describe(platform::FieldList<DemoPencil>& fields) {
    fields.Add("m_speed", &DemoPencil::m_speed);
    fields.Add("m_trackStart", &DemoPencil::m_trackStart);
    fields.Add("m_trackEnd", &DemoPencil::m_trackEnd);
    fields.Add("m_lane", &DemoPencil::m_lane);
    fields.Add("m_startFraction", &DemoPencil::m_startFraction);
    fields.Add("m_sway", &DemoPencil::m_sway);
    fields.Add("m_swayPeriod", &DemoPencil::m_swayPeriod);
    fields.Add("m_swayPhase", &DemoPencil::m_swayPhase);
    fields.Add("m_color", &DemoPencil::m_color);
    fields.Add("m_backShade", &DemoPencil::m_backShade);
    fields.Add("m_body", &DemoPencil::m_body);
    fields.Add("m_trail", &DemoPencil::m_trail);
}

void DemoPencil::SetColor(platform::Color color) {
    m_color = color;
    ApplyColor();
}

void DemoPencil::ApplyColor() {
    if (platform::MeshRenderer* renderer = m_body) {
        platform::MaterialPropertyBlock block;
        // Reads the current block first, so that other properties set on the renderer are kept
        // when it is written back.
        renderer->GetPropertyBlock(block);
        block.SetColor("_Color", m_color);
        platform::Color back = m_color * m_backShade;
        // The shade is meant for the colour alone, so the alpha is put back after the
        // multiplication.
        back.a = m_color.a;
        block.SetColor("_ColorBack", back);
        renderer->SetPropertyBlock(block);
    }
    if (platform::TrailRenderer* trail = Trail()) {
        trail->SetStartColor(m_color);
        platform::Color faded = m_color;
        faded.a *= 0.4f;
        trail->SetEndColor(faded);
    }
}

void DemoPencil::Start() {
    const float length = std::max(m_trackEnd - m_trackStart, 0.01f);
    m_distance = m_startFraction * length;
    Place(m_distance);
    ApplyColor();
    // The pencil was made somewhere else: its line starts here.
    if (platform::TrailRenderer* trail = Trail()) trail->Clear();
}

void DemoPencil::Update() {
    const float dt = GetWorld().GetTime().DeltaTime();
    // The lower limit covers a track with no length or with its ends swapped; fmod by zero would
    // make the position NaN.
    const float length = std::max(m_trackEnd - m_trackStart, 0.01f);
    m_clock += dt;
    m_distance += m_speed * dt;
    if (m_distance < length) {
        Place(m_distance);
        return;
    }
    // Keeps the overshoot: on a track of 16, a distance of 16.05 goes on from 0.05.
    m_distance = std::fmod(m_distance, length);
    ++m_laps;
    Place(m_distance);
    // Comes after Place, as in Start; otherwise the line could stretch back from the far end of
    // the track.
    if (platform::TrailRenderer* trail = Trail()) trail->Clear();
}

void DemoPencil::Place(float distance) {
    constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;
    const float period = std::max(m_swayPeriod, 0.01f);
    // With a period of 2.5 and no phase, a clock of 0.625 is a quarter turn, which puts the pencil
    // at its full sway.
    const float angle = TwoPi * (m_clock / period + m_swayPhase);
    platform::Transform& transform = GetTransform();
    // Starts from the current position so that the height is kept; only x and z are replaced.
    platform::Vec3 position = transform.GetLocalPosition();
    position.x = m_lane + m_sway * std::sin(angle);
    position.z = m_trackStart + distance;
    // Head where the weave takes it.
    const float sideways = m_sway * TwoPi / period * std::cos(angle);
    // `sideways` is the rate at which x changes, so its angle against the forward speed is the
    // direction of travel. With the default values, crossing the lane gives about 1.26 against 3,
    // a yaw of some 23 degrees.
    const float yaw = std::atan2(sideways, std::max(m_speed, 0.01f)) * 180.0f / std::numbers::pi_v<float>;
    transform.SetLocalPositionAndRotation(position, platform::Quat::Euler(0, yaw, 0));
}

}  // namespace skrivo
