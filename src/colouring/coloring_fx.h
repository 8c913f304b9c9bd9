#pragma once
// The burst shown where a pencil colours a picture: particle effects tinted with the pencil's
// trail colour. The effect's owner waits for IsPlaying to turn false and destroys it.
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {
template <class T>
class FieldList;
class ParticleSystem;
}  // namespace platform

namespace skrivo {

// The sound of a pencil reaching the picture, in either colouring mode.
inline constexpr const char* kColoringHitSound = "hit_coin";

class ColoringFx : public platform::Component {
public:
    static void Describe(platform::FieldList<ColoringFx>& fields);
    // Tints every effect with `color` and starts it.
    void SetColor(platform::Color color);
    bool IsPlaying() const;

private:
    std::vector<platform::ParticleSystem*> m_fxses;
};

}  // namespace skrivo
