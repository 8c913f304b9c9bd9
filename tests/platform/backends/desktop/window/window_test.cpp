/*
 * Checks how SDL events turn into touches, mouse state and keys, and how a real window opens,
 * draws, reports being out of sight and paces its frames. The translator tests feed hand-made
 * events straight into an Input, then call BeginFrame to see them as a frame would. The window
 * tests push events into SDL's queue and let PumpEvents deliver them; they are skipped where no
 * display variable is set. The stale display case runs this same binary again in a child process
 * and judges it by its exit code.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backends/desktop/window/desktop_window.h"
#include "platform/backends/desktop/window/sdl_input.h"
#include "platform/backends/gles/gl_renderer.h"

// The system's D-Bus library, which SDL opens with a window, keeps a buffer for the life of
// the process.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by name, so it needs C linkage and must stay outside
    // the namespaces. Leaks whose call stack passes through the named library are not reported.
    return "leak:libdbus-1.so\n";
}

namespace platform {
namespace {

// Positions are in window units from the top left, as SDL gives them. `which` tells a real mouse
// from the one SDL makes out of touches.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The button mask in `motion.state` stays zero, so whether this is a drag can be told only from a
// press fed earlier.
SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Unlike the mouse, SDL gives finger positions as fractions of the window, 0 to 1 from the top
// left.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlInput : public ::testing::Test {
protected:
    void SetUp() override {
        // The drawable is twice the window in both directions, so a mix-up of window units and
        // pixels shows in the expected positions.
        translator.SetSizes(540, 960, 1080, 1920);  // a high-DPI window
    }
    SdlInputTranslator translator;
    Input input;
};

TEST_F(SdlInput, MouseActsAsOneFingerInDrawablePixelsFromTheBottom) {
    translator.Feed(MouseButton(true, 100, 0), input);
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // The expected point is the middle of the window unit, scaled by 2: (100 + 0.5) * 2 = 201. For
    // y the axis is flipped as well: 1920 - (0 + 0.5) * 2 = 1919.
    EXPECT_NEAR(input.GetTouch(0).position.x, 201.0f, 0.01f);
    EXPECT_NEAR(input.GetTouch(0).position.y, 1919.0f, 0.01f);  // the top row of the window
    EXPECT_TRUE(input.GetMouseButtonDown(0));

    translator.Feed(MouseMotion(110, 480), input);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // The same sum for row 480: 1920 - 480.5 * 2 = 959.
    EXPECT_NEAR(input.GetTouch(0).position.y, 959.0f, 0.01f);

    translator.Feed(MouseButton(false, 110, 480), input);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    // An ended touch is visible for one frame, and the next BeginFrame drops it.
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);

    // Moving without a button moves the mouse only.
    translator.Feed(MouseMotion(10, 10), input);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_TRUE(input.MousePresent());
}

TEST_F(SdlInput, FingersGetTheLowestFreeIdsAndTouchMiceAreIgnored) {
    translator.Feed(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f), input);
    translator.Feed(Finger(SDL_FINGERDOWN, 77, 0.1f, 0.9f), input);
    // SDL's mouse made from a finger would be a second, false touch.
    translator.Feed(MouseButton(true, 5, 5, SDL_TOUCH_MOUSEID), input);
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    // Fractions scale straight to the drawable with no half unit added: 0.5 * 1080 = 540 and 1920
    // - 0.25 * 1920 = 1440.
    EXPECT_NEAR(input.GetTouch(0).position.x, 540.0f, 0.01f);
    EXPECT_NEAR(input.GetTouch(0).position.y, 1440.0f, 0.01f);
    EXPECT_FALSE(input.GetMouseButton(0));

    translator.Feed(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f), input);
    input.BeginFrame();
    // The first BeginFrame shows the finger as ended and the second removes it, so a touch with id
    // 0 found later can only be the new finger.
    input.BeginFrame();
    translator.Feed(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), input);
    input.BeginFrame();
    ASSERT_NE(input.FindTouch(0), nullptr);  // the freed id is taken again
    EXPECT_EQ(input.FindTouch(0)->phase, TouchPhase::Began);
    // Finger 77 is still down and finger 5 has joined it.
    EXPECT_EQ(translator.ActiveFingers(), 2);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No finger-up is fed for these two: losing the focus alone has to let go of them.
    translator.Feed(focus, input);
    EXPECT_EQ(translator.ActiveFingers(), 0);
}

TEST(DesktopWindow, OpensAPortraitGlesWindowWhereThereIsADisplay) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "no display to open a window on";
    DesktopWindow window;
    WindowOptions options;
    options.hidden = true;
    std::string error;
    ASSERT_TRUE(window.Open(options, &error)) << error;
    EXPECT_EQ(window.Width(), 540);
    EXPECT_EQ(window.Height(), 960);
    Input input;
    EXPECT_FALSE(window.PumpEvents(input));
    // PumpEvents has put the drawable size into the input. The frame below takes its target size
    // from there, so the pump must come first.
    EXPECT_EQ(input.ScreenWidth(), window.DrawableWidth());

    // The renderer draws into the window's back buffer.
    GlRenderer renderer;
    // Needs the GL context that Open created, so the window has to be open by now.
    ASSERT_TRUE(renderer.Initialize(&error)) << error;
    RenderFrame frame;
    frame.targetSize = input.ScreenSize();
    CameraPass pass;
    pass.view.targetSize = frame.targetSize;
    pass.clearColor = Color(1, 0.5f, 0, 1);
    frame.passes.push_back(pass);
    UiDrawList ui;
    ui.AddRect({0, 0, 10, 10}, Color::Blue());
    frame.ui = ui.Build();
    renderer.Render(frame);
    // Read before Present, because the contents of the back buffer are undefined after a swap.
    auto pixels = window.ReadBackBuffer();
    ASSERT_NE(pixels, nullptr);
    // The centre lies outside the 10 by 10 rectangle and shows the clear colour, where 0.5 * 255 =
    // 127.5 comes out as 128.
    EXPECT_EQ(pixels->GetPixel32(window.DrawableWidth() / 2, window.DrawableHeight() / 2),
              (Color32{255, 128, 0, 255}));
    EXPECT_EQ(pixels->GetPixel32(2, 2), (Color32{0, 0, 255, 255}));  // bottom-left
    // The clear is not counted as a draw call, only the rectangle is.
    EXPECT_EQ(renderer.LastStats().drawCalls, 1);
    window.Present();

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(window.PumpEvents(input));
}

TEST(DesktopWindow, MinimisedOrUnfocusedItIsOutOfSightUntilItIsBack) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "no display to open a window on";
    DesktopWindow window;
    WindowOptions options;
    options.hidden = true;
    std::string error;
    ASSERT_TRUE(window.Open(options, &error)) << error;
    Input input;
    window.PumpEvents(input);  // whatever the window system sent on opening
    // Sends one window event through SDL's queue and returns the state right after it.
    auto send = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
        window.PumpEvents(input);
        return window.IsOutOfSight();
    };
    // Starts from a known focused state, whatever a hidden window was given on opening. The steps
    // after it show two separate conditions: the window is in sight only when it is both focused
    // and not minimised.
    EXPECT_FALSE(send(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(send(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(send(SDL_WINDOWEVENT_FOCUS_GAINED));  // still minimised
    EXPECT_FALSE(send(SDL_WINDOWEVENT_RESTORED));
    EXPECT_TRUE(send(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(send(SDL_WINDOWEVENT_FOCUS_GAINED));
}

TEST(DesktopWindow, EventObserverSeesEventsFirstAndCanKeepThemFromTheGame) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "no display to open a window on";
    DesktopWindow window;
    WindowOptions options;
    options.hidden = true;
    std::string error;
    ASSERT_TRUE(window.Open(options, &error)) << error;
    Input input;
    window.PumpEvents(input);  // whatever the window system sent on opening

    std::vector<Uint32> seen;
    bool keepKeys = true;
    window.SetEventObserver([&](const void* event) {
        const auto* e = static_cast<const SDL_Event*>(event);
        seen.push_back(e->type);
        // Returning true keeps the event from the window's own handling, so only key presses are
        // held back, and only while `keepKeys` is set.
        return keepKeys && e->type == SDL_KEYDOWN;
    });
    std::vector<std::string> keys;
    window.SetKeyHandler([&](std::string_view key) { keys.emplace_back(key); });

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F1;
    SDL_Event press = MouseButton(true, 270, 480);
    SDL_PushEvent(&key);
    SDL_PushEvent(&press);
    EXPECT_FALSE(window.PumpEvents(input));
    // Searched for rather than compared as a whole list, since the window system may add events of
    // its own.
    EXPECT_NE(std::find(seen.begin(), seen.end(), Uint32{SDL_KEYDOWN}), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), Uint32{SDL_MOUSEBUTTONDOWN}), seen.end());
    EXPECT_TRUE(keys.empty());  // the observer kept the key
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 1);  // but let the press through

    // The observer captured this flag by reference, so the change takes effect without setting a
    // new observer.
    keepKeys = false;
    SDL_PushEvent(&key);
    window.PumpEvents(input);
    EXPECT_EQ(keys, std::vector<std::string>{"F1"});

    // Quitting cannot be kept from the window.
    window.SetEventObserver([](const void*) { return true; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(window.PumpEvents(input));
}

}  // namespace
// Run by the test below in a fresh process, where SDL starts from nothing with the stale
// variables; skipped when run directly.
TEST(DesktopWindowChild, AStaleDisplayIsRefused) {
    if (!std::getenv("SKRIVO_STALE_DISPLAY_CHILD")) GTEST_SKIP() << "run by the test below";
    DesktopWindow window;
    WindowOptions options;
    options.hidden = true;
    std::string error;
    EXPECT_FALSE(window.Open(options, &error)) << "the window opened on '" << window.VideoDriver() << "'";
    EXPECT_NE(error.find("no display can be reached"), std::string::npos) << error;
}

TEST(DesktopWindow, ADisplayVariableWithNoServerIsRefusedNotShownOffscreen) {
    // A fork alone would copy whatever SDL state earlier tests left behind; the exec below
    // replaces the process, so SDL starts afresh.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("SKRIVO_STALE_DISPLAY_CHILD", "1", 1);
        setenv("DISPLAY", ":987", 1);
        // With this left set, SDL could open a window on a working Wayland display. A forced video
        // driver would likewise bypass the choice under test.
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        execl("/proc/self/exe", "desktop_window_tests",
              "--gtest_filter=DesktopWindowChild.AStaleDisplayIsRefused", static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers and buffers copied from the
        // parent, and 127 fails the status check below.
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code to read, so this comes before WEXITSTATUS.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(DesktopWindow, FramesArePacedWhenVsyncDoesNotWait) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "no display to open a window on";
    DesktopWindow window;
    WindowOptions options;
    options.hidden = true;
    options.frameRateCap = 100;
    std::string error;
    ASSERT_TRUE(window.Open(options, &error)) << error;
    // Past the frames vsync is given to prove itself, 20 frames at 100 fps take 0.2 s at least.
    for (int i = 0; i < 40; ++i) window.Present();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) window.Present();
    // At 10 ms a frame 20 frames take 200 ms, and 180 leaves some slack for timing. There is no
    // upper bound, so a slow machine does not fail the test.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(180));
}

}  // namespace platform
