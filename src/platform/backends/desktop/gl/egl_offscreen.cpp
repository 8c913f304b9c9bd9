/*
 * Sets up OpenGL ES 3 without a window and gives it a framebuffer to draw into.
 * EglOffscreenContext::Create makes the context and leaves it current on the calling thread, which
 * OffscreenTarget needs for all its work, its destructor included. Drawing then goes Bind, draw
 * calls, ReadPixels.
 */
#include "platform/backends/desktop/gl/egl_offscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstring>

#include "platform/core/format.h"

namespace platform {

namespace {
// eglGetError reports the thread's latest EGL call and resets the error, so this must run straight
// after the failed call. A code of 0x3001 after eglInitialize reads "eglInitialize failed (EGL
// error 0x3001)".
std::string EglError(const char* step) {
    char code[16];
    std::snprintf(code, sizeof(code), "0x%04X", static_cast<unsigned>(eglGetError()));
    return Format("{0} failed (EGL error {1})", step, code);
}
}  // namespace

EglOffscreenContext::~EglOffscreenContext() {
    auto display = static_cast<EGLDisplay>(m_display);
    if (!display) return;
    // A context that is still current is not really destroyed until it is released, so it is
    // released first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_context) eglDestroyContext(display, static_cast<EGLContext>(m_context));
    eglTerminate(display);
}

std::unique_ptr<EglOffscreenContext> EglOffscreenContext::Create(std::string* error) {
    auto fail = [&](std::string reason) -> std::unique_ptr<EglOffscreenContext> {
        if (error) *error = std::move(reason);
        return nullptr;
    };
    // Asking without a display returns the extensions of EGL itself, or null where EGL cannot
    // answer that; both cases must be checked before the platform call.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless"))
        return fail("EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)");
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return fail("eglGetPlatformDisplayEXT is missing");
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return fail(EglError("eglGetPlatformDisplayEXT"));
    std::unique_ptr<EglOffscreenContext> context(new EglOffscreenContext());
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return fail(EglError("eglInitialize"));
    // Stored only once the display is initialised, so the destructor does not terminate a display
    // that never started. From here on, each failing return cleans up through the destructor of
    // `context`.
    context->m_display = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail(EglError("eglBindAPI"));
    // The surface type must be given as 0: left out, it defaults to window support, which a
    // surfaceless display may not offer.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1)
        return fail(EglError("eglChooseConfig for an ES 3 configuration"));
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext ctx = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (ctx == EGL_NO_CONTEXT) return fail(EglError("eglCreateContext"));
    context->m_context = ctx;
    if (!context->MakeCurrent()) return fail(EglError("eglMakeCurrent"));
    return context;
}

bool EglOffscreenContext::MakeCurrent() {
    // With no surfaces there is no usable default framebuffer, so drawing needs an OffscreenTarget
    // bound.
    return eglMakeCurrent(static_cast<EGLDisplay>(m_display), EGL_NO_SURFACE, EGL_NO_SURFACE,
                          static_cast<EGLContext>(m_context)) == EGL_TRUE;
}

// Sizes below 1 are raised to 1, so 0 by 200 becomes 1 by 200. The new framebuffer stays bound
// afterwards, and m_complete records whether the driver accepts it.
OffscreenTarget::OffscreenTarget(int width, int height)
    : m_width(std::max(1, width)), m_height(std::max(1, height)) {
    GLuint ids[2];
    glGenFramebuffers(1, &m_framebuffer);
    glGenRenderbuffers(2, ids);
    m_color = ids[0];
    m_depth = ids[1];
    glBindRenderbuffer(GL_RENDERBUFFER, m_color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, m_width, m_height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, m_width, m_height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    m_complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

OffscreenTarget::~OffscreenTarget() {
    GLuint ids[2] = {m_color, m_depth};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteRenderbuffers(2, ids);
}

void OffscreenTarget::Bind() {
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // The viewport is set along with the framebuffer because it does not follow the binding; a
    // previous target's size would otherwise remain.
    glViewport(0, 0, m_width, m_height);
}

// Waits for the drawing to finish, then copies it. GL returns the bottom row first, the order
// Texture2D uses, so no flip is needed. The framebuffer stays bound.
std::shared_ptr<Texture2D> OffscreenTarget::ReadPixels() {
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<Color32> pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height));
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    auto texture = std::make_shared<Texture2D>(m_width, m_height);
    texture->SetName("Offscreen");
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

}  // namespace platform
