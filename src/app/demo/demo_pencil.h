#pragma once
// A pencil of the demonstration: it runs down the track in its lane, weaving from side to
// side, and draws its line on the ground behind it. At the end of the track it starts again
// from the beginning with a fresh line.

#include <algorithm>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {
template <typename T>
class FieldList;
class MeshRenderer;
class TrailRenderer;
}  // namespace platform

namespace skrivo {

class DemoPencil : public platform::Component {
public:
    static void Describe(platform::FieldList<DemoPencil>& fields);

    // Paints the pencil and the line it draws from now on.
    void SetColor(platform::Color color);
    platform::Color GetColor() const { return m_color; }
    // Along the track, in units a second; never backwards.
    void SetSpeed(float speed) { m_speed = std::max(speed, 0.0f); }
    float GetSpeed() const { return m_speed; }
    void SetLane(float x) { m_lane = x; }
    float GetLane() const { return m_lane; }
    // Where the pencil starts along its first run, 0 (track start) to 1 (track end).
    void SetStartFraction(float fraction) { m_startFraction = platform::Clamp01(fraction); }

    // Null when the template gave the pencil no trail.
    platform::TrailRenderer* Trail() const { return m_trail; }
    int Laps() const { return m_laps; }

protected:
    void Start() override;
    void Update() override;

private:
    void ApplyColor();
    void Place(float distance);

    float m_speed = 3.0f;
    float m_trackStart = -2.0f;  // z of the track's beginning
    float m_trackEnd = 14.0f;
    float m_lane = 0.0f;
    float m_startFraction = 0.0f;
    float m_sway = 0.5f;  // from the lane to either side
    float m_swayPeriod = 2.5f;
    float m_swayPhase = 0.0f;  // fraction of a period
    platform::Color m_color = platform::Color::White();
    // The darker side of the hexagon, as a fraction of the colour.
    float m_backShade = 0.55f;
    platform::MeshRenderer* m_body = nullptr;
    platform::TrailRenderer* m_trail = nullptr;

    float m_distance = 0.0f;  // travelled along the current run
    float m_clock = 0.0f;
    int m_laps = 0;
};

}  // namespace skrivo
