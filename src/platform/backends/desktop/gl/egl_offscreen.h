#pragma once
// A GLES 3 context with no window and no display (Mesa's surfaceless EGL platform), and a
// framebuffer to draw into and read back. This is how screenshots and pixel tests render
// on machines with no screen.

#include <memory>
#include <string>

#include "platform/render/texture.h"

namespace platform {

class EglOffscreenContext {
public:
    ~EglOffscreenContext();
    EglOffscreenContext(const EglOffscreenContext&) = delete;
    EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

    // Null with the reason in `error` when no such context can be made here.
    static std::unique_ptr<EglOffscreenContext> Create(std::string* error = nullptr);
    bool MakeCurrent();

private:
    EglOffscreenContext() = default;
    void* m_display = nullptr;
    void* m_context = nullptr;
};

// An RGBA8 colour buffer with depth, bound as the draw target while it is in use.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool IsComplete() const { return m_complete; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void Bind();
    // The pixels as a texture, bottom row first like every texture.
    std::shared_ptr<Texture2D> ReadPixels();

private:
    int m_width, m_height;
    unsigned m_framebuffer = 0, m_color = 0, m_depth = 0;
    bool m_complete = false;
};

}  // namespace platform
