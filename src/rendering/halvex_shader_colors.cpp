/*
 * Blends front and back colour pairs and copies them to and from materials. Both blends share one
 * per-component mix, and the clamped one merely limits t first. GetColors and SetColors use the
 * same two property names, so a pair read from one material can be written straight to another.
 */
#include "rendering/halvex_shader_colors.h"

#include <algorithm>

#include "platform/render/material.h"

namespace skrivo {

namespace {

// A t outside [0, 1] extrapolates: from 0.2 to 0.6 with t = 1.5 gives 0.8. Alpha is mixed like the
// other channels.
platform::Color Mix(platform::Color a, platform::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

HalvexShaderColors HalvexShaderColors::Lerp(const HalvexShaderColors& a, const HalvexShaderColors& b, float t) {
    return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

HalvexShaderColors HalvexShaderColors::LerpUnclamped(const HalvexShaderColors& a, const HalvexShaderColors& b,
                                                     float t) {
    return {Mix(a.front, b.front, t), Mix(a.back, b.back, t)};
}

namespace HalvexShaderExtensions {

HalvexShaderColors GetColors(const platform::Material& material) {
    return {material.GetColor(FrontColorProperty, platform::Color::White()),
            material.GetColor(BackColorProperty, platform::Color::White())};
}

void SetColors(platform::Material& material, const HalvexShaderColors& colors) {
    material.SetColor(FrontColorProperty, colors.front);
    material.SetColor(BackColorProperty, colors.back);
}

}  // namespace HalvexShaderExtensions

}  // namespace skrivo
