// The game in a phone's browser: the composition root of the web build (scripts/web.sh).
// The page has preloaded the assets into /assets; this boots the game on the page's canvas
// with the shared GLES 3 renderer, keeps the saved data in the browser's storage, and runs
// one game frame per animation frame. While the tab is hidden nothing steps and nothing
// sounds; a lost GPU context is waited out and the renderer made again, the game going on.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/boot/game_boot.h"
#include "platform/assets/asset_catalog.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/assets_folder.h"
#include "platform/backends/gles/gl_renderer.h"
#include "platform/backends/openal/openal_audio.h"
#include "platform/backends/web/fetch_http_client.h"
#include "platform/backends/web/local_storage_preferences.h"
#include "platform/backends/web/web_canvas.h"
#include "platform/backends/web/web_page.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "platform/storage/memory_preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/reachable_buttons.h"

namespace skrivo {

namespace {

// Where the page's loader put the packed assets.
constexpr const char* WebAssetsFolder = "/assets";
// A frame that took longer (a stalled tab, a debugger) is played as this long.
constexpr double LongestFrameSeconds = 0.1;

// Everything one run needs; it outlives main, whose stack the frame loop unwinds.
struct WebGame {
    platform::WebCanvas canvas;
    std::unique_ptr<platform::GlRenderer> renderer;
    // Given to the boot, whose services system ticks them each frame.
    std::shared_ptr<platform::OpenAlAudio> audio = std::make_shared<platform::OpenAlAudio>();
    std::shared_ptr<platform::FetchHttpClient> http = std::make_shared<platform::FetchHttpClient>();
    std::unique_ptr<GameBoot> boot;
    platform::AssetGroup preload;
    long frames = 0;
    size_t reportedStates = 0;
    bool interactive = false;
    bool hidden = false;
};

std::shared_ptr<platform::IPreferences> OpenBrowserPreferences() {
    std::string why;
    if (auto store =
            platform::LocalStoragePreferences::Open(platform::LocalStoragePreferences::DefaultPrefix, why))
        return store;
    platform::Log::Error("Preferences: {0}; the game goes on without saving.", why);
    return std::make_shared<platform::MemoryPreferences>();
}

bool MakeRenderer(WebGame& game) {
    auto& system = platform::RenderSystem::Of(game.boot->GetWorld());
    system.SetBackend(nullptr);
    // The old renderer's GPU objects went with the lost context: there is nothing to delete.
    if (game.renderer) game.renderer->ForgetLostContext();
    game.renderer = std::make_unique<platform::GlRenderer>();
    std::string why;
    if (!game.renderer->Initialize(&why)) {
        platform::Log::Error("Renderer: {0}", why);
        game.renderer.reset();
        return false;
    }
    system.SetBackend(game.renderer.get());
    return true;
}

// What the game's music is doing: the game's own wish (musicPlaying), whether the device's
// source sounds (musicSourcePlaying, at musicGain) and whether a hidden tab holds it (soundPaused).
void ReportSound(const WebGame& game) {
    const platform::OpenAlAudio& audio = *game.audio;
    platform::WebPage::Report("musicPlaying", audio.IsMusicPlaying() ? 1.0 : 0.0);
    platform::WebPage::Report("musicSourcePlaying", audio.MusicSourcePlaying() ? 1.0 : 0.0);
    platform::WebPage::Report("soundPaused", audio.IsPaused() ? 1.0 : 0.0);
    platform::WebPage::Report("musicGain", audio.MusicSourceGain());
}

// The buttons a finger could press, "Name@x,y;..." in canvas pixels, for the page's tests.
void ReportButtons(WebGame& game) {
    std::string buttons;
    for (const platform::ReachableButton& reachable : platform::ReachableButtons(game.boot->GetWorld())) {
        buttons += platform::Format("{0}{1}@{2},{3}", buttons.empty() ? "" : ";",
                                    reachable.button->GetGameObject()->GetName(), reachable.centre.x,
                                    reachable.centre.y);
    }
    platform::WebPage::Report("buttons", buttons);
}

void ReportProgress(WebGame& game) {
    GameBoot& boot = *game.boot;
    platform::WebPage::Report("state", boot.CurrentState());
    if (boot.EnteredStates().size() != game.reportedStates) {
        game.reportedStates = boot.EnteredStates().size();
        std::string entered;
        for (const std::string& state : boot.EnteredStates()) entered += (entered.empty() ? "" : ",") + state;
        platform::WebPage::Report("entered", entered);
    }
    platform::WebPage::Report("stage", boot.StartUpStage());
    platform::WebPage::Report("frames", static_cast<double>(game.frames));
    platform::WebPage::Report("heapBytes", platform::WebPage::HeapBytes());
    ReportSound(game);
    ReportButtons(game);
    if (boot.HasFailed()) platform::WebPage::Report("failure", boot.Failure());
}

void Frame(WebGame& game, double seconds) {
    if (game.hidden) return;
    game.canvas.Refresh();
    if (game.canvas.TakeRestored()) MakeRenderer(game);
    auto& system = platform::RenderSystem::Of(game.boot->GetWorld());
    // While the context is gone the game goes on undrawn.
    system.SetBackend(game.canvas.IsContextLost() || !game.renderer ? nullptr : game.renderer.get());

    game.boot->GetWorld().Step(static_cast<float>(std::clamp(seconds, 0.0, LongestFrameSeconds)));
    ++game.frames;

    if (game.frames == 1) platform::WebPage::Mark("skrivo-first-frame");
    if (!game.interactive && game.boot->IsStartUpComplete() && !game.boot->CurrentState().empty()) {
        game.interactive = true;
        platform::WebPage::Mark("skrivo-interactive");
    }
    ReportProgress(game);
}

int RunInBrowser() {
    static WebGame game;
    platform::WebPage::Report("stage", "starting");

    std::string why;
    if (!game.canvas.Open({}, &why)) {
        platform::Log::Error("Canvas: {0}", why);
        platform::WebPage::Report("failure", why);
        return 1;
    }
    auto catalog =
        platform::AssetCatalog::LoadFile(std::filesystem::path(WebAssetsFolder) / platform::CatalogFileName);
    if (!catalog) {
        platform::WebPage::Report("failure", "the asset catalogue could not be read");
        return 1;
    }
    BootSettings settings;
    settings.preferences = OpenBrowserPreferences();
    // Ads in the browser are the simulated publisher's, which the boot makes when none is given.
    settings.services.audio = game.audio;
    settings.services.http = game.http;
    // The pictures not in play are never decoded: their pixels would take a third of the heap.
    settings.textureDecoding = platform::TextureDecoding::OnFirstUse;
    platform::WebPage::Report("savedKeys", static_cast<double>(settings.preferences->Keys().size()));
    game.boot = std::make_unique<GameBoot>(std::move(*catalog), WebAssetsFolder, std::move(settings));
    platform::World& world = game.boot->GetWorld();
    game.canvas.Attach(world.GetInput());
    if (!MakeRenderer(game)) {
        platform::WebPage::Report("failure", "the renderer could not start");
        return 1;
    }
    platform::WebPage::UnlockSoundOnGesture();
    platform::WebPage::OnVisibilityChange([](bool hidden) {
        game.hidden = hidden;
        game.audio->SetPaused(hidden);
        if (hidden) game.canvas.CancelInput();
        platform::WebPage::Report("hidden", hidden ? 1.0 : 0.0);
        ReportSound(game);
    });
    game.hidden = platform::WebPage::IsHidden();
    game.audio->SetPaused(game.hidden);

    game.preload = game.boot->GetLoader().LoadByLabel(platform::PreloadLabel);
    game.boot->Start();
    platform::WebPage::RunFrames([](double seconds) { Frame(game, seconds); });
}

}  // namespace

}  // namespace skrivo

int main() {
    return skrivo::RunInBrowser();
}
