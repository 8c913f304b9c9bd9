#pragma once
// The development console on desktop: Dear ImGui draws the debug console's model (its
// categories, fields and buttons, and the overlay of pinned options) into the interface
// draw list, above every canvas. A development key (F1 or the backquote) shows and hides
// it; the pinned overlay stays on screen while options are pinned. Where its windows are,
// it takes the pointer from the game and from the canvases below.
//
//   auto* console = InstallImGuiConsole(world, debugConsole);
//   window.SetEventObserver([console](const void* e) { return FeedConsoleEvent(*console, e); });
//
// Input comes from the World's Input (mouse, else the first finger) and from the key calls
// below; ImGui runs in the late update, so option actions run in the frame, not while
// drawing.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/ui_draw_source.h"
#include "platform/services/debug_console.h"
#include "platform/ui/ui_system.h"

struct ImGuiContext;

namespace platform {

struct ImGuiConsoleOptions {
    int sortOrder = 30000;  // above every canvas
    // Pixel height of the console's text; 0 picks one from the screen height.
    float fontPixels = 0;
    bool startVisible = false;
};

class ImGuiConsole : public UiDrawSource, public IUiPointerOverlay {
public:
    explicit ImGuiConsole(std::shared_ptr<DebugConsole> model, ImGuiConsoleOptions options = {});
    ~ImGuiConsole() override;

    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }

    // A key went down ("F1", "`", "Return", "A": SDL's key names). The toggle keys show and
    // hide the console; while it is shown, editing keys go to the field being edited.
    // Returns true when the console used the key.
    bool HandleKey(std::string_view key);
    // Keys held and released, for backends that report both (modifiers, key repeat).
    void KeyEvent(std::string_view key, bool down);
    // Typed text (UTF-8) and wheel turns, for the field being edited and scrolling.
    void AddText(std::string_view utf8);
    void AddWheel(float steps);

    // Where an option's widget (or its pin box) was drawn in the last frame, in screen
    // pixels with the origin at the bottom-left; for tests and bots.
    std::optional<Rect> WidgetRect(std::string_view category, std::string_view name) const;
    std::optional<Rect> PinRect(std::string_view category, std::string_view name) const;

    bool ContainsPointer(Vec2 screenPoint) const override;
    void CollectUi(UiDrawList& list, Vec2 targetSize) override;
    int UiSortOrder() const override { return m_options.sortOrder; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void EnsureFont(float screenHeight);
    void FeedInput(Vec2 screen);
    void DrawConsole(Vec2 screen);
    void DrawPinned(Vec2 screen);
    void DrawOption(DebugOption& option, const std::string& key);
    void Remember(const std::string& key, Vec2 screen);
    void KeepWindowRect(Vec2 screen);
    void ConvertDrawData(Vec2 screen);

    std::shared_ptr<DebugConsole> m_model;
    ImGuiConsoleOptions m_options;
    ImGuiContext* m_context = nullptr;
    std::shared_ptr<Texture2D> m_fontTexture;
    bool m_visible = false;
    bool m_wantsKeyboard = false;

    std::vector<int> m_tappedKeys;  // each goes down for one frame, in turn
    std::vector<int> m_pressedNow;
    std::vector<int> m_releasedKeys;
    std::map<int, bool> m_heldKeys;
    std::string m_text;
    float m_wheel = 0;

    Vec2 m_frameScreen;  // the screen the cached quads were made for
    Vec2 m_drawScreen;   // the screen of the frame being built
    std::vector<std::function<void()>>* m_actions = nullptr;  // collected while drawing
    std::vector<UiQuad> m_quads;
    std::vector<Rect> m_windowRects;
    std::map<std::string, Rect, std::less<>> m_widgetRects;
};

// Adds the console to the World on an object of its own, which survives until the World goes.
ImGuiConsole* InstallImGuiConsole(World& world, std::shared_ptr<DebugConsole> model, ImGuiConsoleOptions options = {});

// FeedConsoleEvent (sdl_console_input.h) for an event handed over untyped, as
// DesktopWindow's event observer passes it, so its caller need not see SDL:
//   window.SetEventObserver([console](const void* e) { return FeedConsoleEvent(*console, e); });
bool FeedConsoleEvent(ImGuiConsole& console, const void* sdlEvent);

}  // namespace platform
