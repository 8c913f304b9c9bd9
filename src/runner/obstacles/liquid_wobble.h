#pragma once
// Sloshes a liquid surface when its object moves or turns: the movement feeds two wobble
// amounts that swing back and forth and die down, written to the first material's "_WobbleX"
// and "_WobbleZ" every frame.

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace platform {
class Renderer;
}  // namespace platform

namespace skrivo {

class LiquidWobble : public platform::Component {
public:
    static void Describe(platform::FieldList<LiquidWobble>& fields);

    float WobbleX() const { return m_wobbleAmountX; }
    float WobbleZ() const { return m_wobbleAmountZ; }

protected:
    void Awake() override;
    void Update() override;

private:
    float m_maxWobble = 0.03f;
    float m_wobbleSpeed = 1.0f;
    float m_recovery = 1.0f;

    platform::Renderer* m_renderer = nullptr;
    platform::Vec3 m_lastPos;
    platform::Vec3 m_lastRot;
    platform::Vec3 m_velocity;
    platform::Vec3 m_angularVelocity;
    float m_wobbleAmountX = 0;
    float m_wobbleAmountZ = 0;
    float m_wobbleAmountToAddX = 0;
    float m_wobbleAmountToAddZ = 0;
    float m_pulse = 0;
    float m_time = 0.5f;
};

}  // namespace skrivo
