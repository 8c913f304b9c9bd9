/*
 * Ties a page's canvas element to a WebGL 2 context and to the game's Input. Open creates the
 * context and listens for its loss and return, and Attach then routes touch and mouse events
 * through the translator into the Input. Refresh measures the element and passes its size on to
 * the drawing buffer, the translator and the Input. The browser's callbacks are static functions
 * that get the canvas back through their user pointer, so the object must stay at one address
 * while they are registered. After a loss, the restored handler builds a new context and raises a
 * flag that TakeRestored hands out once.
 */
#include "platform/backends/web/web_canvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/core/format.h"
#include "platform/core/log.h"

namespace platform {

namespace {

// The Input's idea of a screen's density: 160 dpi per CSS pixel, as phones define it.
constexpr float CssPixelsDpi = 160.0f;

}  // namespace

WebCanvas::~WebCanvas() {
    // Handlers are removed by registering null for the same target and event. This comes before
    // the context is destroyed, so no event can reach a half-destroyed object.
    const char* target = m_options.selector.c_str();
    emscripten_set_webglcontextlost_callback(target, nullptr, true, nullptr);
    emscripten_set_webglcontextrestored_callback(target, nullptr, true, nullptr);
    if (m_input) {
        emscripten_set_touchstart_callback(target, nullptr, true, nullptr);
        emscripten_set_touchmove_callback(target, nullptr, true, nullptr);
        emscripten_set_touchend_callback(target, nullptr, true, nullptr);
        emscripten_set_touchcancel_callback(target, nullptr, true, nullptr);
        emscripten_set_mousedown_callback(target, nullptr, true, nullptr);
        emscripten_set_mousemove_callback(target, nullptr, true, nullptr);
        // Removed from the window rather than the canvas, because that is where Attach registered
        // it.
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    }
    if (m_context > 0) emscripten_webgl_destroy_context(m_context);
}

// Shared by Open and the restored handler. It reads the selector from m_options, which must be set
// beforehand.
bool WebCanvas::MakeContext(std::string* error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;  // an opaque canvas composites faster
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_TRUE;
    attributes.premultipliedAlpha = EM_TRUE;
    // The browser may discard the picture once it has been shown, so each frame has to be drawn in
    // full and not on top of the last one.
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.enableExtensionsByDefault = EM_TRUE;
    m_context = emscripten_webgl_create_context(m_options.selector.c_str(), &attributes);
    // A valid handle is positive and a failure is zero or a negative code. The code goes into the
    // message before m_context is reset to 0, the value the other methods take as no context.
    if (m_context <= 0) {
        if (error) *error = Format("this browser offers no WebGL 2 (error {0})", m_context);
        m_context = 0;
        return false;
    }
    if (emscripten_webgl_make_context_current(m_context) != EMSCRIPTEN_RESULT_SUCCESS) {
        if (error) *error = "the WebGL 2 context cannot be made current";
        return false;
    }
    return true;
}

bool WebCanvas::Open(const CanvasOptions& options, std::string* error) {
    // Copied first, because MakeContext and the callback registration both read the selector from
    // the member.
    m_options = options;
    if (!MakeContext(error)) return false;
    const char* target = m_options.selector.c_str();
    emscripten_set_webglcontextlost_callback(target, this, true, &WebCanvas::OnContextLost);
    emscripten_set_webglcontextrestored_callback(target, this, true, &WebCanvas::OnContextRestored);
    // Fills in the sizes that the log line below prints.
    Refresh();
    Log::Info("Canvas {0}x{1} pixels ({2}x{3} CSS pixels at {4}x), WebGL 2.", m_pixelWidth, m_pixelHeight,
              m_cssWidth, m_cssHeight, m_pixelRatio);
    return true;
}

// Needs the selector Open stored. The Input is not owned and must stay alive for as long as events
// or Refresh can reach it.
void WebCanvas::Attach(Input& input) {
    m_input = &input;
    const char* target = m_options.selector.c_str();
    emscripten_set_touchstart_callback(target, this, true, &WebCanvas::OnTouch);
    emscripten_set_touchmove_callback(target, this, true, &WebCanvas::OnTouch);
    emscripten_set_touchend_callback(target, this, true, &WebCanvas::OnTouch);
    emscripten_set_touchcancel_callback(target, this, true, &WebCanvas::OnTouch);
    emscripten_set_mousedown_callback(target, this, true, &WebCanvas::OnMouse);
    emscripten_set_mousemove_callback(target, this, true, &WebCanvas::OnMouse);
    // A button let go outside the canvas still ends the drag.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebCanvas::OnMouse);
    // Gives the newly attached Input its screen size and density at once instead of at the next
    // Refresh.
    Refresh();
}

void WebCanvas::Refresh() {
    // The loss is announced by an event that may come a frame late; drawing into a lost
    // context in between only collects errors.
    if (!m_lost && m_context > 0 && emscripten_is_webgl_context_lost(m_context)) m_lost = true;
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(m_options.selector.c_str(), &cssWidth, &cssHeight);
    // The inner max keeps the upper bound from falling below 0.5, since std::clamp is undefined
    // when its bounds are reversed. A device ratio of 3 with a maximum of 2 gives 2.
    double ratio =
        std::clamp(emscripten_get_device_pixel_ratio(), 0.5, std::max(0.5, m_options.maxPixelRatio));
    // A 360x640 CSS pixel element at ratio 2 gets a 720x1280 buffer. A hidden element measures 0,
    // and the minimum of 1 keeps the buffer from being empty.
    int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // Setting a canvas's size clears it and reallocates its buffer even when the numbers are the
    // same, so it is done only on a change.
    if (width != m_pixelWidth || height != m_pixelHeight)
        emscripten_set_canvas_element_size(m_options.selector.c_str(), width, height);
    m_cssWidth = cssWidth;
    m_cssHeight = cssHeight;
    m_pixelRatio = ratio;
    m_pixelWidth = width;
    m_pixelHeight = height;
    // Events arrive in CSS pixels while the Input's screen is set in buffer pixels, so the
    // translator is given both sizes.
    m_translator.SetSizes(cssWidth, cssHeight, width, height);
    if (m_input) {
        m_input->SetScreenSize(width, height);
        // Density grows with the ratio, so a physical length keeps its meaning: ratio 2 gives 320
        // dpi.
        m_input->SetDpi(CssPixelsDpi * static_cast<float>(ratio));
    }
}

// Reading clears the flag, so each restoration is reported to one caller only. That caller has to
// create its GL objects again, as the old ones went with the lost context.
bool WebCanvas::TakeRestored() {
    bool restored = m_restored;
    m_restored = false;
    return restored;
}

// Does nothing until an Input is attached.
void WebCanvas::CancelInput() {
    if (m_input) m_translator.CancelAll(*m_input);
}

int WebCanvas::OnContextLost(int, const void*, void* self) {
    auto* canvas = static_cast<WebCanvas*>(self);
    // Refresh may already have set this if it noticed the loss before the event came.
    canvas->m_lost = true;
    Log::Warning("Canvas: the browser took the WebGL context away; drawing waits for its return.");
    // Handled: the browser may then give the context back.
    return EM_TRUE;
}

int WebCanvas::OnContextRestored(int, const void*, void* self) {
    auto* canvas = static_cast<WebCanvas*>(self);
    // The old handle names a context whose objects and extensions are gone; a new one over
    // the same canvas starts clean.
    if (canvas->m_context > 0) emscripten_webgl_destroy_context(canvas->m_context);
    canvas->m_context = 0;
    std::string why;
    // On failure m_lost stays true and m_restored is not raised, so the canvas still counts as
    // lost.
    if (!canvas->MakeContext(&why)) {
        Log::Error("Canvas: the WebGL context came back but cannot be used: {0}", why);
        return EM_TRUE;
    }
    canvas->m_lost = false;
    canvas->m_restored = true;
    // Refresh computes sizes of at least 1, so zeros here always differ from them and force the
    // resize.
    canvas->m_pixelWidth = canvas->m_pixelHeight = 0;  // set the drawing buffer's size again
    canvas->Refresh();
    Log::Info("Canvas: the WebGL context is back.");
    return EM_TRUE;
}

int WebCanvas::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto* canvas = static_cast<WebCanvas*>(self);
    if (!canvas->m_input) return EM_FALSE;
    Input& input = *canvas->m_input;
    // The list holds the touches still resting as well as those this event is about. Only the
    // changed ones are passed on, or a second finger going down would begin the first one again.
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (!t.isChanged) continue;
        auto x = static_cast<double>(t.targetX), y = static_cast<double>(t.targetY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                canvas->m_translator.TouchBegan(t.identifier, x, y, input);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                canvas->m_translator.TouchMoved(t.identifier, x, y, input);
                break;
            // Covers both touchend and touchcancel, so a touch the browser takes away is ended
            // like a lifted finger and does not stay down.
            default:
                canvas->m_translator.TouchEnded(t.identifier, x, y, input);
                break;
        }
    }
    // Handled: no emulated mouse events follow, and the page neither scrolls nor zooms.
    return EM_TRUE;
}

int WebCanvas::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto* canvas = static_cast<WebCanvas*>(self);
    if (!canvas->m_input) return EM_FALSE;
    Input& input = *canvas->m_input;
    // The window's mouseup reports its position against the window; the canvas fills it or
    // sits at its top-left corner, so target coordinates are read relative to the canvas.
    double x = static_cast<double>(event->targetX), y = static_cast<double>(event->targetY);
    // The listener sits on the window, so the target here is not the canvas and the client
    // position is used instead.
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        x = static_cast<double>(event->clientX);
        y = static_cast<double>(event->clientY);
    }
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            canvas->m_translator.MouseButton(event->button, true, x, y, input);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            canvas->m_translator.MouseButton(event->button, false, x, y, input);
            return EM_FALSE;  // the rest of the page may want it too
        // Only mousemove gets here. It is passed on whether or not a button is held, and the page
        // keeps its own handling of it.
        default:
            canvas->m_translator.MouseMoved(x, y, input);
            return EM_FALSE;
    }
}

}  // namespace platform
