/*
 * Pure calculations on rectangles and bounds, with no state. Safe-area margins go from pixels to a
 * fraction of the screen and then to reference units. A model is fitted by taking the tightest
 * axis ratio as its scale and then moving its centre.
 */
#include "framework/utilities/screen_fit.h"

#include <cmath>
#include <limits>

namespace skrivo {

SafeAreaOffsets ComputeSafeAreaOffsets(const platform::Rect& safeArea, platform::Vec2 screen,
                                       platform::Vec2 reference, const SafeAreaSides& sides) {
    SafeAreaOffsets offsets;
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        return offsets;
    }
    if (sides.left) {
        offsets.offsetMin.x = safeArea.x / screen.x * reference.x;
    }
    if (sides.bottom) {
        offsets.offsetMin.y = safeArea.y / screen.y * reference.y;
    }
    if (sides.right) {
        // The upper-right offset points inward and is therefore negative: a 1000 pixel screen with
        // a safe area at 50, 900 wide, and a reference width of 500 gives -25.
        offsets.offsetMax.x = -(screen.x - safeArea.width - safeArea.x) / screen.x * reference.x;
    }
    if (sides.up) {
        offsets.offsetMax.y = -(screen.y - safeArea.height - safeArea.y) / screen.y * reference.y;
    }
    return offsets;
}

std::optional<ModelFit> FitModelIntoBorder(const platform::Bounds& model, const platform::Bounds& border) {
    const platform::Vec3 modelSize = model.Size();
    const platform::Vec3 borderSize = border.Size();
    const float modelAxes[] = {modelSize.x, modelSize.y, modelSize.z};
    const float borderAxes[] = {borderSize.x, borderSize.y, borderSize.z};
    float scale = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // A flat model axis cannot limit the scale.
        if (modelAxes[axis] != 0.0f) {
            // The smallest ratio wins, so the model fits on every axis that has a size.
            scale = std::fmin(scale, std::fabs(borderAxes[axis] / modelAxes[axis]));
        }
    }
    // Still infinite when all three axes were flat.
    if (!std::isfinite(scale)) {
        return std::nullopt;
    }
    // Scaling about the model's origin moves its centre to center * scale, so that much is taken
    // off the border's centre.
    return ModelFit{scale, border.center - model.center * scale};
}

}  // namespace skrivo
