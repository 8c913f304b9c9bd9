/*
 * Draws a frame with the GL renderer into an offscreen target and hands the pixels back as a
 * texture or a PNG file. The free functions use the one shared renderer; a World is first turned
 * into a frame, and the drawing itself happens in the Render that takes a RenderFrame. The target
 * is kept between calls and replaced only when the size changes.
 */
#include "platform/backends/desktop/gl/offscreen_renderer.h"

#include "platform/core/format.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"

namespace platform {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(std::string* error) {
    std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
    r->m_context = EglOffscreenContext::Create(error);
    if (!r->m_context) return nullptr;
    if (!r->m_renderer.Initialize(error)) return nullptr;
    return r;
}

OffscreenRenderer* OffscreenRenderer::Shared(std::string* error) {
    static std::string reason;
    // Kept until the process ends: tearing the display down at exit unloads the driver
    // while it still holds allocations, which leak checkers then report.
    static OffscreenRenderer* shared = Create(&reason).release();
    // Create runs once per process, so a failure is final: later calls find a null pointer and the
    // stored reason.
    if (!shared && error) *error = reason;
    return shared;
}

std::shared_ptr<Texture2D> OffscreenRenderer::Render(const RenderFrame& frame, int width, int height) {
    if (!m_context->MakeCurrent()) return nullptr;
    width = std::max(1, width);
    height = std::max(1, height);
    if (!m_target || m_target->Width() != width || m_target->Height() != height) {
        // The old target goes first, so that its buffers and the new ones do not exist side by
        // side.
        m_target.reset();
        m_target = std::make_unique<OffscreenTarget>(width, height);
    }
    if (!m_target->IsComplete()) return nullptr;
    m_target->Bind();
    m_renderer.Render(frame, width, height);
    return m_target->ReadPixels();
}

std::shared_ptr<Texture2D> OffscreenRenderer::Render(World& world, int width, int height) {
    const RenderFrame& frame =
        RenderSystem::Of(world).BuildFrame(world, {static_cast<float>(width), static_cast<float>(height)});
    return Render(frame, width, height);
}

std::shared_ptr<Texture2D> RenderOffscreen(World& world, int width, int height, std::string* error) {
    // When this fails, Shared has already filled in the reason; the message below is for a failed
    // drawing only.
    OffscreenRenderer* renderer = OffscreenRenderer::Shared(error);
    if (!renderer) return nullptr;
    auto image = renderer->Render(world, width, height);
    if (!image && error) *error = Format("the offscreen target of {0}x{1} could not be drawn", width, height);
    return image;
}

bool RenderOffscreenPng(World& world, int width, int height, const std::filesystem::path& path,
                        std::string* error) {
    auto image = RenderOffscreen(world, width, height, error);
    if (!image) return false;
    if (!image->SavePng(path)) {
        if (error) *error = Format("cannot write '{0}'", path.string());
        return false;
    }
    return true;
}

}  // namespace platform
