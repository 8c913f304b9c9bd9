#pragma once
// Rendering with no display: the GL renderer on a surfaceless EGL context, drawing into an
// offscreen target and reading the pixels back. Used for screenshots (`skrivo --screenshot`)
// and pixel tests.
//
// Rendering makes the offscreen context current on the calling thread.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/backends/desktop/gl/egl_offscreen.h"
#include "platform/backends/gles/gl_renderer.h"
#include "platform/render/render_frame.h"
#include "platform/render/texture.h"

namespace platform {

class World;

class OffscreenRenderer {
public:
    // Null with the reason when no offscreen context can be made on this machine.
    static std::unique_ptr<OffscreenRenderer> Create(std::string* error = nullptr);
    // One renderer for the whole process, made on first use; null as above (the reason is
    // given every time it is asked for).
    static OffscreenRenderer* Shared(std::string* error = nullptr);

    // The frame drawn into a width x height image (bottom row first, as every texture).
    std::shared_ptr<Texture2D> Render(const RenderFrame& frame, int width, int height);
    // The World as it is now, drawn for a target of width x height pixels.
    std::shared_ptr<Texture2D> Render(World& world, int width, int height);
    GlRenderer& Renderer() { return m_renderer; }

private:
    OffscreenRenderer() = default;
    std::unique_ptr<EglOffscreenContext> m_context;
    GlRenderer m_renderer;
    std::unique_ptr<OffscreenTarget> m_target;
};

// The World drawn offscreen; null (with the reason) when this machine cannot render.
std::shared_ptr<Texture2D> RenderOffscreen(World& world, int width, int height, std::string* error = nullptr);
// The same, written to a PNG file. False with the reason on failure.
bool RenderOffscreenPng(World& world, int width, int height, const std::filesystem::path& path,
                        std::string* error = nullptr);

}  // namespace platform
