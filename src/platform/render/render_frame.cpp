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

int RenderFrame::DrawCallCount() const {
    size_t calls = ui.batches.size();
    for (const CameraPass& pass : passes) {
        calls += pass.commands.size();
        if (pass.clear == CameraClear::Sky && environment.sky.mode == SkyMode::Gradient) ++calls;
    }
    return static_cast<int>(calls);
}

}  // namespace platform
