/*
 * Draws the debug console's model with Dear ImGui and turns the result into interface quads. Key,
 * text and wheel calls mostly store input; LateUpdate hands it to ImGui, builds the windows,
 * caches the triangles as quads and then runs the option changes collected while drawing.
 * CollectUi later scales the cached quads to its target without calling ImGui. ImGui measures y
 * from the top and the engine from the bottom, so positions are flipped on the way in and again on
 * the way out.
 */
#include "platform/backends/desktop/console/imgui_console.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "platform/core/log.h"
#include "platform/ui/ui_font.h"
#include "platform/scene/world.h"

namespace platform {

namespace {

// Our own numbering of the keys ImGui needs for editing, used as indices into io.KeysDown.
enum KeyIndex {
    // Zero is reserved for names missing from kKeyNames, so it must stay out of io.KeyMap. The
    // other values must stay below the size of io.KeysDown, which they index.
    kNoKey = 0,
    kTab,
    kLeft,
    kRight,
    kUp,
    kDown,
    kPageUp,
    kPageDown,
    kHome,
    kEnd,
    kInsert,
    kDelete,
    kBackspace,
    kSpace,
    kEnter,
    kEscape,
    kKeypadEnter,
    kA,
    kC,
    kV,
    kX,
    kY,
    kZ,
    kCtrl,
    kShift,
    kAlt
};

struct KeyName {
    std::string_view name;
    int index;
};

// The names must match SDL's spelling exactly, since the lookup compares whole strings. Left and
// right modifiers share one index because ImGui is only told whether Ctrl, Shift or Alt is down.
constexpr KeyName kKeyNames[] = {
    {"Tab", kTab},         {"Left", kLeft},          {"Right", kRight},         {"Up", kUp},
    {"Down", kDown},       {"PageUp", kPageUp},      {"PageDown", kPageDown},   {"Home", kHome},
    {"End", kEnd},         {"Insert", kInsert},      {"Delete", kDelete},       {"Backspace", kBackspace},
    {"Space", kSpace},     {"Return", kEnter},       {"Escape", kEscape},       {"Keypad Enter", kKeypadEnter},
    {"A", kA},             {"C", kC},                {"V", kV},                 {"X", kX},
    {"Y", kY},             {"Z", kZ},                {"Left Ctrl", kCtrl},      {"Right Ctrl", kCtrl},
    {"Left Shift", kShift}, {"Right Shift", kShift}, {"Left Alt", kAlt},        {"Right Alt", kAlt}};

int KeyIndexOf(std::string_view name) {
    for (const KeyName& k : kKeyNames)
        if (k.name == name) return k.index;
    return kNoKey;
}

bool IsToggleKey(std::string_view name) { return name == "F1" || name == "`"; }

// The interface texts' font file, found the same way.
std::filesystem::path FindConsoleFont() {
    // Only the first candidate is used. An empty path makes EnsureFont fall back to ImGui's
    // built-in font.
    auto candidates = UiFont::DefaultFileCandidates();
    return candidates.empty() ? std::filesystem::path() : candidates.front();
}

// ImGui runs on its own context; the previous one (another console's) comes back afterwards.
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* context) : m_previous(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(context);
    }
    ~ContextScope() { ImGui::SetCurrentContext(m_previous); }
    // A copy would restore the previous context a second time, possibly in the middle of another
    // scope.
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    ImGuiContext* m_previous;
};

// ImGui's default packing has red in the lowest byte and alpha in the highest: 0xFF0000FF gives
// red 255, green 0, blue 0, alpha 255, an opaque red.
Color FromImGui(ImU32 c) {
    return Color::FromBytes(static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
                            static_cast<uint8_t>((c >> 16) & 0xFF), static_cast<uint8_t>((c >> 24) & 0xFF));
}

}  // namespace

ImGuiConsole::ImGuiConsole(std::shared_ptr<DebugConsole> model, ImGuiConsoleOptions options)
    : m_model(std::move(model)), m_options(options), m_visible(options.startVisible) {
    if (!m_model) {
        Log::Error("The debug console was given no options to show; it starts empty.");
        m_model = std::make_shared<DebugConsole>();
    }
    // Creating a context makes it current when there was none, so the context found here is put
    // back at the end even if it is null.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    m_context = ImGui::CreateContext();
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    io.LogFilename = nullptr;
    // Promises ImGui that draw commands may carry a vertex offset, so a large list can still use
    // small indices. ConvertDrawData keeps the promise by adding cmd.VtxOffset; drop one and the
    // other must go too.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    // KeyMap tells ImGui which slot of io.KeysDown stands for each of its own keys. A new editing
    // key needs an enum value, a row in kKeyNames and a line here.
    io.KeyMap[ImGuiKey_Tab] = kTab;
    io.KeyMap[ImGuiKey_LeftArrow] = kLeft;
    io.KeyMap[ImGuiKey_RightArrow] = kRight;
    io.KeyMap[ImGuiKey_UpArrow] = kUp;
    io.KeyMap[ImGuiKey_DownArrow] = kDown;
    io.KeyMap[ImGuiKey_PageUp] = kPageUp;
    io.KeyMap[ImGuiKey_PageDown] = kPageDown;
    io.KeyMap[ImGuiKey_Home] = kHome;
    io.KeyMap[ImGuiKey_End] = kEnd;
    io.KeyMap[ImGuiKey_Insert] = kInsert;
    io.KeyMap[ImGuiKey_Delete] = kDelete;
    io.KeyMap[ImGuiKey_Backspace] = kBackspace;
    io.KeyMap[ImGuiKey_Space] = kSpace;
    io.KeyMap[ImGuiKey_Enter] = kEnter;
    io.KeyMap[ImGuiKey_Escape] = kEscape;
    io.KeyMap[ImGuiKey_KeyPadEnter] = kKeypadEnter;
    io.KeyMap[ImGuiKey_A] = kA;
    io.KeyMap[ImGuiKey_C] = kC;
    io.KeyMap[ImGuiKey_V] = kV;
    io.KeyMap[ImGuiKey_X] = kX;
    io.KeyMap[ImGuiKey_Y] = kY;
    io.KeyMap[ImGuiKey_Z] = kZ;
    ImGui::StyleColorsDark();
    ImGui::SetCurrentContext(previous);
}

ImGuiConsole::~ImGuiConsole() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::DestroyContext(m_context);
    // Puts the caller's context back unless it was the one just destroyed, which would leave ImGui
    // with a dangling pointer.
    if (previous != m_context) ImGui::SetCurrentContext(previous);
}

void ImGuiConsole::OnEnable() { UiSystem::Of(GetWorld()).AddOverlay(this); }

void ImGuiConsole::OnDisable() {
    // The system is looked up again and may be absent. Clearing the quads and window rectangles
    // below keeps a disabled console from drawing its last frame or claiming the pointer.
    if (auto* system = GetWorld().GetSystem<UiSystem>()) system->RemoveOverlay(this);
    m_quads.clear();
    m_windowRects.clear();
}

// A known key is queued as a tap even when the result is false, so ImGui sees it while the game
// may use it too. The result rests on m_wantsKeyboard, which dates from the last frame ImGui drew.
// Toggle keys count as used whether they show or hide the console.
bool ImGuiConsole::HandleKey(std::string_view key) {
    if (IsToggleKey(key)) {
        m_visible = !m_visible;
        return true;
    }
    if (!m_visible) return false;
    int index = KeyIndexOf(key);
    if (index == kNoKey) return false;
    m_tappedKeys.push_back(index);
    return m_wantsKeyboard;
}

// Works while the console is hidden as well, so the held state is already right when it opens with
// a modifier down.
void ImGuiConsole::KeyEvent(std::string_view key, bool down) {
    int index = KeyIndexOf(key);
    if (index == kNoKey) return;
    m_heldKeys[index] = down;
    if (!down) m_releasedKeys.push_back(index);
}

void ImGuiConsole::AddText(std::string_view utf8) { m_text.append(utf8); }

// Several wheel events may arrive before one frame; their steps add up until FeedInput passes on
// the sum and resets it.
void ImGuiConsole::AddWheel(float steps) { m_wheel += steps; }

void ImGuiConsole::EnsureFont(float screenHeight) {
    // The font is made once, at the first drawn frame, and keeps that size if the screen changes
    // later. This return also guards ScaleAllSizes, whose effect would multiply with each call.
    if (m_fontTexture) return;
    ImGuiIO& io = ImGui::GetIO();
    // An automatic size is 2.1% of the screen height, held between 13 and 40: a height of 1080
    // gives 22.68 pixels, while 480 gives 10.08 and is raised to 13.
    float pixels = m_options.fontPixels > 0 ? m_options.fontPixels : std::clamp(screenHeight * 0.021f, 13.0f, 40.0f);
    std::filesystem::path path = FindConsoleFont();
    ImFont* font = nullptr;
    if (!path.empty())
        font = io.Fonts->AddFontFromFileTTF(path.string().c_str(), pixels, nullptr, io.Fonts->GetGlyphRangesCyrillic());
    if (font == nullptr) {
        Log::Warning("The debug console found no DejaVu Sans font and uses Dear ImGui's built-in one.");
        io.Fonts->AddFontDefault();
        // The built-in font is 13 pixels high, so the global scale brings it to the wanted size.
        // The style's paddings and spacings below grow by the same ratio, about 1.74 for 22.68
        // pixels.
        io.FontGlobalScale = pixels / 13.0f;
    }
    ImGui::GetStyle().ScaleAllSizes(pixels / 13.0f);

    unsigned char* pixelsRgba = nullptr;
    int width = 0, height = 0;
    // This call builds the atlas if needed, which must have happened before NewFrame. The pixels
    // belong to the atlas, so they are copied and not freed here.
    io.Fonts->GetTexDataAsRGBA32(&pixelsRgba, &width, &height);
    m_fontTexture = std::make_shared<Texture2D>(width, height);
    m_fontTexture->SetName("DebugConsoleFont");
    // ImGui's rows run downwards, ours upwards: row y becomes row height - 1 - y (v flips).
    std::vector<Color32> pixels32(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = pixelsRgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        Color32* out = pixels32.data() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) out[x] = {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    }
    m_fontTexture->SetPixels32(pixels32);
    m_fontTexture->Apply();
    io.Fonts->SetTexID(static_cast<ImTextureID>(m_fontTexture.get()));
}

void ImGuiConsole::FeedInput(Vec2 screen) {
    ImGuiIO& io = ImGui::GetIO();
    const Input& input = GetWorld().GetInput();
    // ImGui reads -FLT_MAX as no pointer at all, so without a mouse or a finger nothing is
    // hovered.
    Vec2 pointer{-FLT_MAX, -FLT_MAX};
    bool down = false;
    if (input.MousePresent()) {
        pointer = input.MousePosition();
        // The second test lets a press through even if the button no longer reads as held.
        down = input.GetMouseButton(0) || input.GetMouseButtonDown(0);
    } else if (input.TouchCount() > 0) {
        const Touch& t = input.GetTouch(0);
        pointer = t.position;
        // An ended touch keeps its position but reads as up, so the release lands on the widget
        // under the finger.
        down = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    }
    // Flips y for ImGui: on a screen 1080 high, a pointer at y 100 becomes 980. The no-pointer
    // marker is passed on unflipped.
    io.MousePos = pointer.x == -FLT_MAX ? ImVec2(-FLT_MAX, -FLT_MAX) : ImVec2(pointer.x, screen.y - pointer.y);
    io.MouseDown[0] = down;
    io.MouseWheel = m_wheel;
    m_wheel = 0;
    if (!m_text.empty()) io.AddInputCharactersUTF8(m_text.c_str());
    m_text.clear();
    // Releases go in before the held states, so a key released and pressed again between two
    // frames ends up down.
    for (int key : m_releasedKeys) io.KeysDown[key] = false;
    m_releasedKeys.clear();
    for (const auto& [key, held] : m_heldKeys) io.KeysDown[key] = held;
    // ImGui sees a press when a key is down in a frame and was up in the one before, so a key
    // tapped again waits until it has been up for a frame.
    std::vector<int> previous = std::move(m_pressedNow);
    m_pressedNow.clear();
    size_t taken = 0;
    // For two quick taps of Backspace, the first goes down in this frame, the second is blocked in
    // the next because the key is in `previous`, and it goes down in the one after. Stopping at
    // the first blocked key, not skipping it, keeps the typed order: in Left, Left, Delete the
    // Delete waits for the second Left.
    for (; taken < m_tappedKeys.size(); ++taken) {
        int key = m_tappedKeys[taken];
        auto has = [key](const std::vector<int>& keys) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
        if (has(m_pressedNow) || has(previous)) break;
        m_pressedNow.push_back(key);
        io.KeysDown[key] = true;
    }
    m_tappedKeys.erase(m_tappedKeys.begin(), m_tappedKeys.begin() + static_cast<std::ptrdiff_t>(taken));
    // Read last, so modifiers reflect both held keys and taps taken in this frame.
    io.KeyCtrl = io.KeysDown[kCtrl];
    io.KeyShift = io.KeysDown[kShift];
    io.KeyAlt = io.KeysDown[kAlt];
}

void ImGuiConsole::LateUpdate() {
    Vec2 screen = GetWorld().GetInput().ScreenSize();
    bool anyPinned = !m_model->Pinned().empty();
    m_windowRects.clear();
    m_widgetRects.clear();
    // With nothing to draw, pending taps, text and wheel steps are dropped; otherwise they would
    // all reach ImGui when the console is next shown.
    if (!m_visible && !anyPinned) {
        m_quads.clear();
        m_tappedKeys.clear();
        m_text.clear();
        m_wheel = 0;
        return;
    }
    std::vector<std::function<void()>> actions;
    {
        // The scope closes before the actions run, so they run with the caller's ImGui context
        // current again.
        ContextScope scope(m_context);
        EnsureFont(screen.y);
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(screen.x, screen.y);
        // ImGui needs a time step above zero. Unscaled time keeps the console's timing independent
        // of the game's time scale, and the floor of 1 ms covers a frame that reports none.
        io.DeltaTime = std::max(GetWorld().GetTime().UnscaledDeltaTime(), 1e-3f);
        FeedInput(screen);
        ImGui::NewFrame();
        // Points at a local vector, so DrawOption and DrawConsole may only run between here and
        // the reset to null below.
        m_actions = &actions;
        m_drawScreen = screen;
        if (anyPinned) DrawPinned(screen);
        if (m_visible) DrawConsole(screen);
        m_actions = nullptr;
        ImGui::Render();
        m_wantsKeyboard = io.WantCaptureKeyboard;
        ConvertDrawData(screen);
        // A tapped key lasts one frame: it returns to its held state, which is up unless KeyEvent
        // reported it down. A tap pressed and released between two frames is thus still seen once.
        for (int key : m_pressedNow) io.KeysDown[key] = m_heldKeys.count(key) != 0 && m_heldKeys[key];
    }
    // Options change the game only now, after drawing: an action may even remove options.
    for (auto& action : actions) action();
}

// Must directly follow the widget it records, because ImGui reports the rectangle of the last item
// submitted. The box's lower edge, max.y from the top, becomes the bottom-left origin's y.
void ImGuiConsole::Remember(const std::string& key, Vec2 screen) {
    ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    m_widgetRects[key] = Rect{min.x, screen.y - max.y, max.x - min.x, max.y - min.y};
}

// Reads the current window, so it has to be called between Begin and End. ContainsPointer tests
// the rectangles gathered here.
void ImGuiConsole::KeepWindowRect(Vec2 screen) {
    ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    m_windowRects.push_back(Rect{pos.x, screen.y - pos.y - size.y, size.x, size.y});
}

void ImGuiConsole::DrawConsole(Vec2 screen) {
    float margin = 8.0f;
    // The position and size apply only on first use, after which the user's own placement stays.
    // On a 1280 by 720 screen the window starts at (8, 144), 1264 wide and 468 high.
    ImGui::SetNextWindowPos(ImVec2(margin, screen.y * 0.2f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(screen.x - 2 * margin, screen.y * 0.65f), ImGuiCond_FirstUseEver);
    bool open = true;
    if (ImGui::Begin("Debug console", &open)) {
        std::vector<DebugOption*> pinned = m_model->Pinned();
        std::set<const DebugOption*> pinnedSet(pinned.begin(), pinned.end());
        for (const std::string& category : m_model->Categories()) {
            if (!ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
            for (DebugOption* option : m_model->Options(category)) {
                std::string key = category + "/" + option->Name();
                // The pin boxes all share the label "##pin", and two categories may use the same
                // option name. The pushed key keeps their ImGui ids apart.
                ImGui::PushID(key.c_str());
                bool isPinned = pinnedSet.count(option) != 0;
                if (ImGui::Checkbox("##pin", &isPinned)) {
                    // Pinning waits like the option changes do, so the pinned list and the options
                    // being walked stay as they are during drawing. The lambda holds names, not
                    // the option pointer, since an earlier action may have removed the option. The
                    // captured isPinned is the state after the click.
                    m_actions->push_back([model = m_model, category, name = option->Name(), isPinned] {
                        if (isPinned) {
                            model->Pin(category, name);
                        } else {
                            model->Unpin(category, name);
                        }
                    });
                }
                Remember(key + "#pin", screen);
                if (ImGui::IsItemHovered()) ImGui::SetTooltip("Pin to the overlay");
                ImGui::SameLine();
                DrawOption(*option, key);
                ImGui::PopID();
            }
        }
        KeepWindowRect(screen);
    }
    // End is due whatever Begin returned, hence its place outside the if.
    ImGui::End();
    if (!open) m_visible = false;
}

void ImGuiConsole::DrawPinned(Vec2 screen) {
    // Set each frame without a condition, so the overlay stays in the top-left corner; ImGui's
    // coordinates start there.
    ImGui::SetNextWindowPos(ImVec2(8, 8));
    ImGui::SetNextWindowBgAlpha(0.55f);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                             ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                             ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin("##pinned", nullptr, flags)) {
        for (DebugOption* option : m_model->Pinned()) {
            // The prefix separates the overlay's widget from the same option in the main window,
            // both in ImGui's ids and in m_widgetRects.
            std::string key = "pinned:" + option->Category() + "/" + option->Name();
            ImGui::PushID(key.c_str());
            DrawOption(*option, key);
            ImGui::PopID();
        }
        KeepWindowRect(screen);
    }
    ImGui::End();
}

void ImGuiConsole::DrawOption(DebugOption& option, const std::string& key) {
    const char* label = option.Name().c_str();
    // Queues the new value for LateUpdate to apply. Everything is captured by value because the
    // action outlives this call and maybe the option itself.
    auto later = [this, category = option.Category(), name = option.Name()](DebugValue value) {
        m_actions->push_back([model = m_model, category, name, value] { model->Set(category, name, value); });
    };
    DebugValue value = option.Get();
    if (option.IsButton()) {
        if (ImGui::Button(label))
            m_actions->push_back([model = m_model, category = option.Category(), name = option.Name()] {
                model->Press(category, name);
            });
    } else if (option.IsReadOnly()) {
        ImGui::Text("%s: %s", label, m_model->DisplayedValue(option).c_str());
    } else {
        switch (option.Kind()) {
            case DebugOptionKind::Bool: {
                // A value of another type than the option's kind shows as a default, here false,
                // where std::get alone would throw.
                bool b = std::holds_alternative<bool>(value) && std::get<bool>(value);
                if (ImGui::Checkbox(label, &b)) later(b);
                break;
            }
            case DebugOptionKind::Int: {
                int i = std::holds_alternative<int>(value) ? std::get<int>(value) : 0;
                // A quarter of a unit per pixel: dragging 4 pixels changes the value by 1.
                if (ImGui::DragInt(label, &i, 0.25f)) later(i);
                break;
            }
            case DebugOptionKind::Float: {
                float f = std::holds_alternative<float>(value) ? std::get<float>(value) : 0.0f;
                // The drag speed is 1% of the value per pixel but at least 0.001: 50 moves by 0.5
                // per pixel, and 0.02 by 0.001. Equal minimum and maximum mean no limits.
                if (ImGui::DragFloat(label, &f, std::max(0.001f, std::fabs(f) * 0.01f), 0.0f, 0.0f, "%.3f")) later(f);
                break;
            }
            case DebugOptionKind::String: {
                std::string text = std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : "";
                // The value is sent only on Enter. The local text is refilled from the option each
                // frame, while ImGui keeps the edit in progress in its own buffer.
                if (ImGui::InputText(label, &text, ImGuiInputTextFlags_EnterReturnsTrue)) later(text);
                break;
            }
            case DebugOptionKind::Enum: {
                // An enum option's value is the position of the choice in its list, so the combo's
                // index is passed on as it is.
                int index = std::holds_alternative<int>(value) ? std::get<int>(value) : 0;
                std::vector<const char*> names;
                for (const std::string& c : option.Choices()) names.push_back(c.c_str());
                if (ImGui::Combo(label, &index, names.data(), static_cast<int>(names.size()))) later(index);
                break;
            }
            case DebugOptionKind::Button:
                break;
        }
    }
    Remember(key, m_drawScreen);
}

void ImGuiConsole::ConvertDrawData(Vec2 screen) {
    m_quads.clear();
    m_frameScreen = screen;
    const ImDrawData* data = ImGui::GetDrawData();
    // There is no draw data before the first Render; the cleared list then means nothing is drawn.
    if (data == nullptr) return;
    ImVec2 origin = data->DisplayPos;
    int layer = m_options.sortOrder;
    // Texture v is flipped as well, to match the atlas rows that EnsureFont stored in reverse
    // order.
    auto vertex = [&](const ImDrawVert& v) {
        return UiVertex{{v.pos.x - origin.x, screen.y - (v.pos.y - origin.y)}, {v.uv.x, 1.0f - v.uv.y}, FromImGui(v.col)};
    };
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback != nullptr) continue;  // the console draws none
            // ImGui gives the clip as left, top, right and bottom edges. On a screen 1080 high,
            // edges at 100 and 300 from the top become y 780 and height 200.
            Rect clip{cmd.ClipRect.x - origin.x, screen.y - (cmd.ClipRect.w - origin.y), cmd.ClipRect.z - cmd.ClipRect.x,
                      cmd.ClipRect.w - cmd.ClipRect.y};
            // ImGui draws triangles, the interface list quads: each triangle is a quad whose
            // last corner repeats the third.
            for (unsigned int i = 0; i + 2 < cmd.ElemCount; i += 3) {
                const ImDrawIdx* idx = list->IdxBuffer.Data + cmd.IdxOffset + i;
                const ImDrawVert* base = list->VtxBuffer.Data + cmd.VtxOffset;
                UiQuad q;
                q.corners = {vertex(base[idx[0]]), vertex(base[idx[1]]), vertex(base[idx[2]]), vertex(base[idx[2]])};
                // The command's own texture id is not read. Plain shapes work because ImGui draws
                // them from a white spot in the font atlas, but an image with another texture
                // would show the atlas.
                q.texture = m_fontTexture;
                q.clip = clip;
                q.layer = layer;
                m_quads.push_back(std::move(q));
            }
        }
    }
}

void ImGuiConsole::CollectUi(UiDrawList& list, Vec2 targetSize) {
    // The size test also guards the divisions below against a zero screen.
    if (m_quads.empty() || m_frameScreen.x <= 0 || m_frameScreen.y <= 0) return;
    float kx = targetSize.x / m_frameScreen.x, ky = targetSize.y / m_frameScreen.y;
    list.Reserve(list.QuadCount() + m_quads.size());
    for (const UiQuad& source : m_quads) {
        // Works on a copy, so the cached quads keep their screen coordinates and can be collected
        // again at another size. Quads built for 1920 by 1080 and a target of 960 by 540 give
        // factors of 0.5, for the corners and the clip alike.
        UiQuad q = source;
        for (UiVertex& v : q.corners) v.position = {v.position.x * kx, v.position.y * ky};
        if (q.clip) q.clip = Rect{q.clip->x * kx, q.clip->y * ky, q.clip->width * kx, q.clip->height * ky};
        list.AddQuad(std::move(q));
    }
}

// Uses the rectangles of the last late update, so pinned options claim the pointer over their
// overlay even while the main window is hidden.
bool ImGuiConsole::ContainsPointer(Vec2 screenPoint) const {
    return std::any_of(m_windowRects.begin(), m_windowRects.end(), [&](const Rect& r) { return r.Contains(screenPoint); });
}

// Finds the widget in the main window, not its pinned twin. The result is empty when the option
// was not drawn in the last frame, for instance under a collapsed category.
std::optional<Rect> ImGuiConsole::WidgetRect(std::string_view category, std::string_view name) const {
    auto it = m_widgetRects.find(std::string(category) + "/" + std::string(name));
    if (it == m_widgetRects.end()) return std::nullopt;
    return it->second;
}

std::optional<Rect> ImGuiConsole::PinRect(std::string_view category, std::string_view name) const {
    auto it = m_widgetRects.find(std::string(category) + "/" + std::string(name) + "#pin");
    if (it == m_widgetRects.end()) return std::nullopt;
    return it->second;
}

ImGuiConsole* InstallImGuiConsole(World& world, std::shared_ptr<DebugConsole> model, ImGuiConsoleOptions options) {
    GameObject* object = world.CreateGameObject("DebugConsole");
    return object->AddComponent<ImGuiConsole>(std::move(model), options);
}

}  // namespace platform
