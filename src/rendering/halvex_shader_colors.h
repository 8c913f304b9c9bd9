#pragma once
// The front and back colours of the two-colour shaders ("_Color" and "_ColorBack": pencils,
// glasses), read and written as one value so that a pair can be blended or swapped at once.

#include "platform/core/math.h"

namespace platform {
class Material;
}  // namespace platform

namespace skrivo {

struct HalvexShaderColors {
    platform::Color front = platform::Color::White();
    platform::Color back = platform::Color::White();

    // Both colours blended component-wise; t clamped to [0, 1].
    static HalvexShaderColors Lerp(const HalvexShaderColors& a, const HalvexShaderColors& b, float t);
    static HalvexShaderColors LerpUnclamped(const HalvexShaderColors& a, const HalvexShaderColors& b, float t);

    bool operator==(const HalvexShaderColors&) const = default;
};

namespace HalvexShaderExtensions {
inline constexpr const char* FrontColorProperty = "_Color";
inline constexpr const char* BackColorProperty = "_ColorBack";

// The material's colours; white where it sets none.
HalvexShaderColors GetColors(const platform::Material& material);
void SetColors(platform::Material& material, const HalvexShaderColors& colors);
}  // namespace HalvexShaderExtensions

}  // namespace skrivo
