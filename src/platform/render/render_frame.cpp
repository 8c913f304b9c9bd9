/*
 * Holds the name tables of the frame's enums and counts the draw calls of a built frame. The
 * EnumEntries overloads are told apart by the type of their unnamed argument, whose value is
 * ignored. They return spans over static arrays, so a caller may keep the result.
 */
#include "platform/render/render_frame.h"

#include <array>

namespace platform {

std::span<const std::pair<std::string_view, CameraClear>> EnumEntries(CameraClear) {
    static constexpr std::array<std::pair<std::string_view, CameraClear>, 4> entries{{
        {"Sky", CameraClear::Sky},
        {"SolidColor", CameraClear::SolidColor},
        {"DepthOnly", CameraClear::DepthOnly},
        {"Nothing", CameraClear::Nothing},
    }};
    return entries;
}

std::span<const std::pair<std::string_view, FogMode>> EnumEntries(FogMode) {
    static constexpr std::array<std::pair<std::string_view, FogMode>, 4> entries{{
        {"Off", FogMode::Off},
        {"Linear", FogMode::Linear},
        {"Exponential", FogMode::Exponential},
        {"ExponentialSquared", FogMode::ExponentialSquared},
    }};
    return entries;
}

std::span<const std::pair<std::string_view, SkyMode>> EnumEntries(SkyMode) {
    static constexpr std::array<std::pair<std::string_view, SkyMode>, 2> entries{{
        {"SolidColor", SkyMode::SolidColor},
        {"Gradient", SkyMode::Gradient},
    }};
    return entries;
}

int RenderFrame::DrawCallCount() const {
    size_t calls = ui.batches.size();
    for (const CameraPass& pass : passes) {
        calls += pass.commands.size();
        // With 2 interface batches and one pass of 5 commands that clears to a gradient sky, the
        // count is 2 + 5 + 1 = 8; a solid sky adds nothing.
        if (pass.clear == CameraClear::Sky && environment.sky.mode == SkyMode::Gradient) ++calls;
    }
    return static_cast<int>(calls);
}

}  // namespace platform
