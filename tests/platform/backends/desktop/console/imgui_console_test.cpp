/*
 * Runs the debug console inside a real World, feeding it keys, mouse, touches and SDL events one
 * frame at a time. The tests then look at the quads it draws, the rectangles of its widgets and
 * the values behind its options. Those options read and write plain fields of the fixture through
 * callbacks, so a click can be checked by looking at a field. Widget rectangles come from a drawn
 * frame, so the console has to be shown and a frame stepped before anything is clicked. Several
 * tests also check that input the console does not want is left to the game.
 */
#include <gtest/gtest.h>

#include "platform/backends/desktop/console/imgui_console.h"

#include <cstring>

#include "platform/backends/desktop/console/sdl_console_input.h"
#include "platform/backends/desktop/gl/offscreen_renderer.h"
#include "platform/scene/world.h"
#include "platform/services/option_container.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace platform {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ImGuiConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        input.SetScreenSize(540, 960);
        options = std::make_shared<OptionContainer>();
        // The getter and setter capture the fixture, so the options may only be used while it is
        // alive.
        options->AddBool("Game", "GodMode", [this] { return godMode; }, [this](bool v) { godMode = v; });
        options->AddInt("Game", "Level", [this] { return level; }, [this](int v) { level = v; });
        options->AddButton("Game", "FailLevel", [this] { ++fails; });
        options->AddEnum("Game", "Mode", {"Gun", "Tap"}, [this] { return mode; }, [this](int v) { mode = v; });
        options->AddString("Player", "Name", [this] { return name; }, [this](const std::string& v) { name = v; });
        options->AddInt("Stats", "Coins", [] { return 120; });
        model->Add(options);
        console = InstallImGuiConsole(world, model);
    }

    void Frame() { world.Step(kFrame); }
    // Collects into a new list each time, so the count covers the console alone and nothing adds
    // up between calls.
    size_t DrawnQuads() {
        UiDrawList list;
        console->CollectUi(list, input.ScreenSize());
        return list.QuadCount();
    }
    // The press and the release each get a frame of their own, so the console sees the button go
    // down and then come up.
    void Click(Vec2 point) {
        input.FeedMousePosition(point);
        input.FeedMouseButton(0, true);
        Frame();
        input.FeedMouseButton(0, false);
        Frame();
    }
    void ClickWidget(const char* category, const char* option) {
        auto rect = console->WidgetRect(category, option);
        // A fatal check in a helper leaves only the helper. The test goes on, but no click is made
        // on a missing rectangle.
        ASSERT_TRUE(rect.has_value()) << option;
        Click(rect->Center());
    }

    World world;
    // Refers into the world, so it must stay declared after it: members are initialised in the
    // order they are declared.
    Input& input = world.GetInput();
    std::shared_ptr<DebugConsole> model = std::make_shared<DebugConsole>();
    std::shared_ptr<OptionContainer> options;
    ImGuiConsole* console = nullptr;
    bool godMode = false;
    int level = 3, fails = 0, mode = 0;
    std::string name = "Ann";
};

TEST_F(ImGuiConsoleTest, DevelopmentKeyShowsAndHidesTheConsole) {
    Frame();
    EXPECT_EQ(DrawnQuads(), 0u);
    EXPECT_FALSE(console->ContainsPointer({270, 480}));
    // The return value says whether the console used the key; false leaves it to the game.
    EXPECT_FALSE(console->HandleKey("Return"));  // hidden: the game keeps its keys

    EXPECT_TRUE(console->HandleKey("F1"));
    Frame();
    EXPECT_GT(DrawnQuads(), 100u);
    EXPECT_TRUE(console->ContainsPointer({270, 480}));
    EXPECT_TRUE(console->WidgetRect("Stats", "Coins").has_value());

    EXPECT_TRUE(console->HandleKey("`"));
    Frame();
    EXPECT_EQ(DrawnQuads(), 0u);
    EXPECT_FALSE(console->ContainsPointer({270, 480}));
}

TEST_F(ImGuiConsoleTest, WidgetsDriveTheOptions) {
    console->SetVisible(true);
    Frame();
    ClickWidget("Game", "GodMode");
    EXPECT_TRUE(godMode);
    EXPECT_EQ(model->DisplayedValue(*model->Find("Game", "GodMode")), "True");
    ClickWidget("Game", "FailLevel");
    ClickWidget("Game", "FailLevel");
    EXPECT_EQ(fails, 2);

    // Typing into a text field: click it, type, press Return.
    ClickWidget("Player", "Name");
    // Three presses delete the three letters of "Ann". They arrive without a frame between them,
    // so the six frames below leave room for three downs and three ups.
    for (int i = 0; i < 3; ++i) console->HandleKey("Backspace");  // typed faster than frames
    for (int i = 0; i < 6; ++i) Frame();
    console->AddText("Mira");
    Frame();
    // Return ends the edit, and the frames that follow let the new text reach the option's setter.
    EXPECT_TRUE(console->HandleKey("Return"));
    Frame();
    Frame();
    EXPECT_EQ(name, "Mira");
}

TEST_F(ImGuiConsoleTest, PinnedOptionsStayOnScreenWhenTheConsoleIsHidden) {
    console->SetVisible(true);
    Frame();
    auto pin = console->PinRect("Game", "Level");
    ASSERT_TRUE(pin.has_value());
    Click(pin->Center());
    // Fatal, because the next line reads the first pinned option.
    ASSERT_EQ(model->Pinned().size(), 1u);
    EXPECT_EQ(model->Pinned()[0]->Name(), "Level");

    console->SetVisible(false);
    Frame();
    Frame();  // a window that sizes itself shows from its second frame
    EXPECT_GT(DrawnQuads(), 0u);
    // The overlay sits in the top-left corner and takes the pointer only there.
    EXPECT_TRUE(console->ContainsPointer({20, 950}));
    EXPECT_FALSE(console->ContainsPointer({270, 480}));
}

TEST_F(ImGuiConsoleTest, ConsoleKeepsThePointerFromTheInterfaceAndTheGame) {
    GameObject* root = world.CreateGameObject("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<Image>();  // covers the screen
    // The button shares its object with an image that covers the screen, so a tap that the console
    // does not take counts as a click.
    auto* button = root->AddComponent<Button>();
    int clicks = 0;
    button->OnClick += [&clicks] { ++clicks; };
    console->SetVisible(true);
    Frame();

    auto tap = [&](Vec2 p) {
        input.FeedTouch(0, TouchPhase::Began, p);
        Frame();
        input.FeedTouch(0, TouchPhase::Ended, p);
        Frame();
    };
    tap({270, 480});  // on the console window
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(UiSystem::Of(world).IsPointerOverUI(Vec2{270, 480}));
    // Screen y grows upwards. The window ends at 0.8 * 960 = 768, so 900 is above it, while 480 in
    // the tap before is inside.
    tap({270, 900});  // above it
    EXPECT_EQ(clicks, 1);
}

TEST_F(ImGuiConsoleTest, ConsoleIsDrawnByTheRenderer) {
    std::string why;
    OffscreenRenderer* renderer = OffscreenRenderer::Shared(&why);
    if (renderer == nullptr) GTEST_SKIP() << "no offscreen GL context on this machine: " << why;
    console->SetVisible(true);
    Frame();
    auto image = renderer->Render(world, 540, 960);
    ASSERT_NE(image, nullptr);
    int lit = 0, litOutside = 0;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 540; ++x) {
            Color32 c = image->GetPixel32(x, y);
            // The channels are added as ints, so the sum runs from 0 to 765 and cannot wrap. A
            // small threshold keeps near-black pixels from counting as lit.
            bool isLit = c.r + c.g + c.b > 15;  // the window's dark background counts
            bool inWindow = y >= 144 && y < 768;  // 0.15 to 0.8 of the height, from the bottom
            // The conditional picks one of the two counters itself, so the += changes that
            // counter.
            if (isLit) (inWindow ? lit : litOutside) += 1;
        }
    }
    // The window's band holds 540 * 624 = 336960 pixels and the limit is 162000, so a little under
    // half of it has to be lit.
    EXPECT_GT(lit, 540 * 600 / 2);  // the window's background and its text
    EXPECT_EQ(litOutside, 0);
}

SDL_Event KeyDown(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event TypedText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // strncpy fills the rest of the copied range with zero bytes, so a short text such as "x" is
    // properly ended.
    std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
    return e;
}

// The window hands its events over untyped; the console takes only what it uses, so the
// game keeps its keys, text and wheel while the console is hidden.
TEST_F(ImGuiConsoleTest, WindowEventsReachTheConsoleOnlyWhileItWantsThem) {
    Frame();
    SDL_Event text = TypedText("x");
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The same text and wheel events are refused here and accepted further down; only the
    // console's visibility has changed in between.
    EXPECT_FALSE(FeedConsoleEvent(*console, static_cast<const void*>(&text)));
    EXPECT_FALSE(FeedConsoleEvent(*console, static_cast<const void*>(&wheel)));
    EXPECT_FALSE(FeedConsoleEvent(*console, nullptr));

    // The toggle key is the exception: it is taken while the console is hidden, since it is what
    // brings it up.
    SDL_Event f1 = KeyDown(SDLK_F1);
    EXPECT_TRUE(FeedConsoleEvent(*console, static_cast<const void*>(&f1)));
    EXPECT_TRUE(console->IsVisible());
    EXPECT_TRUE(FeedConsoleEvent(*console, static_cast<const void*>(&text)));
    EXPECT_TRUE(FeedConsoleEvent(*console, static_cast<const void*>(&wheel)));
    // Even a visible console leaves the quit event alone, so whoever fed it can still act on it.
    EXPECT_FALSE(FeedConsoleEvent(*console, static_cast<const void*>(&quit)));
    Frame();

    EXPECT_TRUE(FeedConsoleEvent(*console, static_cast<const void*>(&f1)));
    EXPECT_FALSE(console->IsVisible());
}

}  // namespace
}  // namespace platform
