/*
 * Connects the game to the browser page through small JavaScript functions and emscripten
 * callbacks. RunFrames stores the game's frame function, and RunOneFrame then calls it on each
 * animation frame with the seconds elapsed. The visibility callback shares the last frame's time
 * with it, so time spent hidden is not counted. The callbacks are plain functions, so the state
 * they need lives in function-local statics, one set for the whole page.
 */
#include "platform/backends/web/web_page.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace platform {

namespace {

// clang-format off
EM_JS(void, skrivo_page_report_text, (const char* name, const char* value), {
    window.skrivo = window.skrivo || {};
    window.skrivo[UTF8ToString(name)] = UTF8ToString(value);
});

EM_JS(void, skrivo_page_report_number, (const char* name, double value), {
    window.skrivo = window.skrivo || {};
    window.skrivo[UTF8ToString(name)] = value;
});

EM_JS(void, skrivo_page_mark, (const char* name), {
    if (typeof performance !== "undefined" && performance.mark) performance.mark(UTF8ToString(name));
});

// Returns memory from the module's own heap, which the caller must free. The extra byte is for the
// terminating zero, which lengthBytesUTF8 does not count.
EM_JS(char*, skrivo_page_origin, (), {
    var text = window.location.origin;
    var size = lengthBytesUTF8(text) + 1;
    var memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
});

EM_JS(double, skrivo_page_heap_bytes, (), {
    return HEAP8.length;
});

// The OpenAL contexts play through Web Audio contexts, which start suspended until the
// page has had a gesture; touchend, click and keydown count as one (touchstart does not).
EM_JS(void, skrivo_page_unlock_sound, (), {
    var resume = function() {
        if (typeof AL === "undefined" || !AL.contexts) return;
        for (var id in AL.contexts) {
            var context = AL.contexts[id];
            if (context && context.audioCtx && context.audioCtx.state === "suspended") context.audioCtx.resume();
        }
    };
    ["touchend", "mouseup", "click", "keydown"].forEach(function(type) {
        // The listeners are never removed, so a later gesture resumes a context that was suspended
        // again. Capturing at the document lets them run before handlers on the elements below can
        // stop the event.
        document.addEventListener(type, resume, {capture: true, passive: true});
    });
    document.addEventListener("visibilitychange", function() {
        if (!document.hidden) resume();
    });
});
// clang-format on

std::function<void(double)>& FrameFunction() {
    static std::function<void(double)> frame;
    return frame;
}

std::function<void(bool)>& VisibilityHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

// Milliseconds of the previous frame; a negative value means there is no previous frame to measure
// from.
double& LastFrameMs() {
    static double last = -1.0;
    return last;
}

void RunOneFrame() {
    const double now = emscripten_get_now();
    double& last = LastFrameMs();
    // A frame with no predecessor is given a nominal 1/60 s. Otherwise the clock's milliseconds
    // become seconds: from 1000 to 1020 gives 0.02.
    const double seconds = last < 0.0 ? 1.0 / 60.0 : (now - last) / 1000.0;
    last = now;
    if (FrameFunction()) FrameFunction()(seconds);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (VisibilityHandler()) VisibilityHandler()(event->hidden != 0);
    // Frames stop while hidden: the first one after must not count the time away.
    if (!event->hidden) LastFrameMs() = -1.0;
    return EM_FALSE;
}

}  // namespace

void WebPage::RunFrames(std::function<void(double seconds)> frame) {
    // Moved into static storage before the loop starts, because the parameter belongs to a stack
    // that is about to be unwound.
    FrameFunction() = std::move(frame);
    // 0 frames per second: on requestAnimationFrame. Simulating an endless loop unwinds
    // main, so whatever the game needs must live outside its stack.
    emscripten_set_main_loop(&RunOneFrame, 0, EM_TRUE);
    __builtin_unreachable();
}

void WebPage::OnVisibilityChange(std::function<void(bool hidden)> handler) {
    // There is one handler slot: a second call replaces the earlier handler.
    VisibilityHandler() = std::move(handler);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &OnVisibility);
}

bool WebPage::IsHidden() {
    EmscriptenVisibilityChangeEvent status;
    // If the browser cannot tell, the page counts as visible.
    if (emscripten_get_visibility_status(&status) != EMSCRIPTEN_RESULT_SUCCESS) return false;
    return status.hidden != 0;
}

void WebPage::UnlockSoundOnGesture() {
    skrivo_page_unlock_sound();
}

void WebPage::Report(std::string_view name, std::string_view value) {
    // A string_view need not end in a zero, which UTF8ToString relies on. The temporary strings
    // last until the call returns, and the script has made its own copies by then.
    skrivo_page_report_text(std::string(name).c_str(), std::string(value).c_str());
}

void WebPage::Report(std::string_view name, double value) {
    skrivo_page_report_number(std::string(name).c_str(), value);
}

void WebPage::Mark(std::string_view name) {
    skrivo_page_mark(std::string(name).c_str());
}

std::string WebPage::Origin() {
    char* text = skrivo_page_origin();
    std::string origin(text);
    // The text was allocated with _malloc on the script side, so it is released here once copied.
    std::free(text);
    return origin;
}

double WebPage::HeapBytes() {
    return skrivo_page_heap_bytes();
}

}  // namespace platform
