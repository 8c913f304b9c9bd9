/*
 * Drives a list of particle effects as one: the colour is set before Play so the first particles
 * already carry it, and one live effect is enough to count as playing.
 */
#include "colouring/coloring_fx.h"

#include "platform/render/particle_system.h"
#include "platform/templates/fields.h"

namespace skrivo {

void ColoringFx::Describe(platform::FieldList<ColoringFx>& fields) {
    fields.Add("m_fxses", &ColoringFx::m_fxses);
}

void ColoringFx::SetColor(platform::Color color) {
    for (platform::ParticleSystem* fx : m_fxses) {
        if (fx == nullptr) continue;
        fx->SetStartColor(color);
        fx->Play();
    }
}

bool ColoringFx::IsPlaying() const {
    for (platform::ParticleSystem* fx : m_fxses)
        if (fx != nullptr && fx->IsAlive()) return true;
    return false;
}

}  // namespace skrivo
