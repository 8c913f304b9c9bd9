#pragma once
// The arithmetic of fitting interface roots to the screen's safe area and 3D models into an
// interface box; the components that apply it sit on the interface elements.

#include <optional>

#include "platform/core/math.h"

namespace skrivo {

// Which edges follow the safe area (all by default).
struct SafeAreaSides {
    bool left = true;
    bool right = true;
    bool up = true;
    bool bottom = true;
};

// Offsets of a stretched rectangle's corners, in canvas reference units.
struct SafeAreaOffsets {
    platform::Vec2 offsetMin;  // lower-left corner
    platform::Vec2 offsetMax;  // upper-right corner
    bool operator==(const SafeAreaOffsets&) const = default;
};

// `safeArea` and `screen` in pixels, `reference` the canvas reference resolution. A screen of
// zero size gives zero offsets.
SafeAreaOffsets ComputeSafeAreaOffsets(const platform::Rect& safeArea, platform::Vec2 screen,
                                       platform::Vec2 reference, const SafeAreaSides& sides = {});

// How to show a model of `model` bounds (local space of the box, model at the origin) inside
// `border`: a uniform scale and the position that puts the scaled bounds' centre on the
// border's centre. Nothing when the model has no size at all.
struct ModelFit {
    float scale = 1.0f;
    platform::Vec3 position;
};
std::optional<ModelFit> FitModelIntoBorder(const platform::Bounds& model, const platform::Bounds& border);

}  // namespace skrivo
