#pragma once
// Draws a RenderFrame with OpenGL ES 3.0 into the framebuffer that is bound when Render is
// called (a window's back buffer or an offscreen target). GPU copies of meshes and textures
// are made on first use, refreshed when their version changes and released once the
// render data is gone. Needs a current GLES 3 context for its whole life.

#include <memory>
#include <string>

#include "platform/render/render_frame.h"

namespace platform {

struct GlFrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int programsBuilt = 0;  // shader variants compiled during the frame
    int uploads = 0;        // meshes and textures sent to the GPU during the frame
};

class GlRenderer : public IRenderBackend {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Checks the context and makes the fixed resources; false with the reason on failure.
    bool Initialize(std::string* error = nullptr);
    // Draws the frame over a framebuffer of the given pixel size. The frame's own target
    // size may differ (high-DPI windows): it is scaled to fit.
    void Render(const RenderFrame& frame, int framebufferWidth, int framebufferHeight);
    // Draws over a framebuffer of the frame's own target size (a window whose screen size
    // is its drawable size).
    void Render(const RenderFrame& frame) override;
    const GlFrameStats& LastStats() const { return m_stats; }
    // The context went away and took every GPU object with it (a browser may do that to a
    // WebGL page at any time): the renderer forgets them without deleting anything, and
    // draws nothing more. Make a new renderer once a context is back.
    void ForgetLostContext();
    std::string RendererName() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
    GlFrameStats m_stats;
};

}  // namespace platform
