#pragma once
// The page's canvas with its WebGL 2 context (the browser's OpenGL ES 3.0): it keeps the
// drawing buffer at the canvas's displayed size times the device pixel ratio as the page is
// resized or the phone turned, feeds the canvas's touches and mouse into an Input, and
// notices when the browser takes the GPU context away and gives it back.
//
//   WebCanvas canvas;
//   canvas.Open({}, &error);          // the context is current from here on
//   canvas.Attach(world.GetInput());
//   every frame: canvas.Refresh(world.GetInput());
//                if (canvas.TakeRestored()) ...make the renderer again...
//                if (!canvas.IsContextLost()) ...draw...
//
// The header keeps emscripten to itself, so the composition root can include it.

#include <string>

#include "platform/backends/web/web_input.h"
#include "platform/scene/input.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;

namespace platform {

struct CanvasOptions {
    std::string selector = "#canvas";
    // Phones report up to 3 or 4 pixels per CSS pixel; drawing every one of them costs fill
    // rate that a small screen does not show, so the drawing buffer stops at this ratio.
    double maxPixelRatio = 2.0;
};

class WebCanvas {
public:
    WebCanvas() = default;
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Makes the WebGL 2 context and makes it current; false with the reason on failure.
    bool Open(const CanvasOptions& options, std::string* error = nullptr);
    // From now on the canvas's touches and mouse go to `input` (and its screen size follows
    // the drawing buffer). The Input must outlive the canvas.
    void Attach(Input& input);
    // Follows the displayed size and pixel ratio; call at the start of every frame.
    void Refresh();

    int Width() const { return m_pixelWidth; }
    int Height() const { return m_pixelHeight; }
    double PixelRatio() const { return m_pixelRatio; }

    // Between the loss of the context and its return nothing can be drawn.
    bool IsContextLost() const { return m_lost; }
    // True once after the context came back (made anew and current): every GPU object is
    // gone, so whatever drew before must be made again.
    bool TakeRestored();

    // The page went out of sight or lost focus: let go of every finger.
    void CancelInput();

private:
    bool MakeContext(std::string* error);
    static int OnContextLost(int type, const void* reserved, void* self);
    static int OnContextRestored(int type, const void* reserved, void* self);
    static int OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int OnMouse(int type, const EmscriptenMouseEvent* event, void* self);

    CanvasOptions m_options;
    int m_context = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    Input* m_input = nullptr;
    WebInputTranslator m_translator;
    int m_pixelWidth = 0, m_pixelHeight = 0;
    double m_cssWidth = 0, m_cssHeight = 0, m_pixelRatio = 1;
    bool m_lost = false;
    bool m_restored = false;
};

}  // namespace platform
