/*
 * Boots the game with no window or renderer, steps it in fixed time until it is ready, and sums up
 * the result in one line and an exit status. RunHeadlessBoot checks the analytics path first, then
 * opens the preferences and the assets, and subscribes to the end of the preload before it starts
 * the boot. Its loop ends at a frame limit, on a stop signal or, without --frames, once both the
 * preload and start-up are done. The small text helpers above it turn the outcome into the parts
 * of the summary.
 */
#include "app/headless_boot.h"

#include <algorithm>

#include "app/boot/game_boot.h"
#include "app/game_preferences.h"
#include "app/stop_signal.h"
#include "framework/asset_provider/assets_provider.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/assets_folder.h"
#include "platform/core/log.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace skrivo {

namespace {

std::string Plural(int count, const char* word) {
    return platform::Format("{0} {1}{2}", count, word, count == 1 ? "" : "s");
}

// The flag is looked at before the display, so --headless on a machine without one is reported
// simply as headless. The last text is left for a run that main sent here after the window could
// not be shown.
std::string ModeText(const AppOptions& options, const AppEnvironment& environment) {
    if (options.headless) return "headless";
    if (!environment.HasDisplay()) return "headless (no display)";
    return "headless (the game window is not available yet)";
}

// --remote-config FILE, else remote_config.json in the data folder when there is one.
platform::RemoteConfigSource ReadRemoteValues(const AppOptions& options,
                                              const platform::OpenedPreferences& preferences) {
    if (!options.remoteConfig.empty()) return platform::RemoteConfigSource::FromFile(options.remoteConfig);
    // Preferences held in memory have no file and so no folder to search: the remote values stay
    // empty.
    if (preferences.file.empty()) return {};
    return platform::RemoteConfigSource::FromCommandLine({}, preferences.file.parent_path());
}

std::string FlowText(const GameBoot& boot) {
    // Failure is tested first, so a boot that broke gives its reason, whatever state or stage it
    // had reached.
    if (boot.HasFailed()) return platform::Format("flow: none ({0})", boot.Failure());
    std::string state = boot.CurrentState();
    if (state.empty()) return platform::Format("flow: not started (start-up: {0})", boot.StartUpStage());
    return "flow: " + state;
}

}  // namespace

int RunHeadlessBoot(const AppOptions& options, const AppEnvironment& environment, std::ostream& out) {
    if (!options.analyticsLog.empty()) {
        // Checked before anything runs, as --screenshot's file is: a run that cannot keep
        // what it was asked to record fails.
        const std::filesystem::path log(options.analyticsLog);
        // A bare name such as "events.log" has no parent path, and an empty path is not a
        // directory, so the current folder is checked instead.
        const std::filesystem::path folder = log.has_parent_path() ? log.parent_path() : ".";
        std::error_code code;
        // The error_code overloads report a missing or unreadable path as false instead of
        // throwing. The second test catches a log path that names an existing folder.
        if (!std::filesystem::is_directory(folder, code) || std::filesystem::is_directory(log, code)) {
            platform::Log::Error("Analytics log '{0}' cannot be written: {1}", log.string(),
                                 std::filesystem::is_directory(log, code)
                                     ? std::string("it is a folder")
                                     : platform::Format("the folder '{0}' does not exist", folder.string()));
            return 1;
        }
    }
    auto preferences = OpenGamePreferences(options, environment);

    const platform::AssetsFolderSearch search = environment.AssetsSearch();
    std::string error;
    auto assetsFolder = platform::FindAssetsFolder(search, error);
    if (!assetsFolder) {
        platform::Log::Error("Assets: {0}", error);
        return 1;
    }
    auto catalog = platform::AssetCatalog::LoadFile(*assetsFolder / platform::CatalogFileName);
    if (!catalog) return 1;

    // Shared, not handed over, because the summary counts the store's keys after the boot has
    // taken its settings. The file path and flags left in `preferences` are used later too.
    std::shared_ptr<platform::IPreferences> store = std::move(preferences.store);
    BootSettings settings;
    settings.preferences = store;
    settings.remoteValues = ReadRemoteValues(options, preferences);
    if (!options.analyticsLog.empty()) settings.analyticsLog = std::filesystem::path(options.analyticsLog);
    // Nobody sees a headless run: start-up runs its stages without the splash's 2.5 seconds.
    settings.useLoadingScreens = false;
    // Nothing is drawn here, so textures that are never used need not be decoded.
    settings.textureDecoding = platform::TextureDecoding::OnFirstUse;
    GameBoot boot(std::move(*catalog), *assetsFolder, std::move(settings));
    platform::World& world = boot.GetWorld();
    platform::AssetLoader& loader = boot.GetLoader();
    AssetsProvider& provider = boot.GetAssetsProvider();
    bool preloadDone = false;
    // Subscribed before Start, which begins the preload; a later subscription could miss the event
    // and leave the loop running to its limit.
    provider.LoadCompleted += platform::Delegate<void()>([&preloadDone] { preloadDone = true; });
    // Start runs the preload pass.
    boot.Start();
    const std::vector<platform::AssetHandle>& preloaded = provider.Preloaded();

    // With --frames this is the exact length of an undisturbed run; without it, a ceiling that
    // keeps a boot which never gets ready from looping forever.
    const int limit = options.frames.value_or(MaximumBootFrames);
    int frames = 0;
    // From here on a stop signal is noticed between frames, so the summary is still printed.
    InstallStopSignals();
    // If the game is ready after 40 frames, a run without --frames stops at 40, while --frames 100
    // goes on to 100. There is no wait in the loop, so frames run as fast as they can be computed.
    while (frames < limit && StopSignal() == 0 &&
           (options.frames.has_value() || !preloadDone || !boot.IsStartUpComplete())) {
        world.Step(platform::kSteppedFrameSeconds);
        ++frames;
    }

    auto countOf = [&preloaded](platform::AssetStatus status) {
        return static_cast<size_t>(std::count_if(
            preloaded.begin(), preloaded.end(),
            [status](const platform::AssetHandle& handle) { return handle.Status() == status; }));
    };
    const size_t labelled = preloaded.size();
    const size_t failed = countOf(platform::AssetStatus::Failed);
    // Whatever has neither failed nor is still loading counts as loaded: 12 labelled with 1 failed
    // and 2 loading gives "9/12 preloaded (1 failed)".
    const size_t loaded = labelled - failed - countOf(platform::AssetStatus::Loading);

    std::string preloadText = platform::Format("{0}/{1} preloaded", loaded, labelled);
    if (failed > 0) preloadText += platform::Format(" ({0} failed)", failed);
    if (!preloadDone) preloadText += ", preload unfinished";
    // A persistent store is named with its key count, a read-only one also says that it is not
    // saved, and the rest are reported as memory, with no file to name.
    std::string preferencesText =
        preferences.persistent ? platform::Format("preferences {0} ({1})", preferences.file.string(),
                                                  Plural(static_cast<int>(store->Keys().size()), "key"))
        : preferences.readOnly
            ? platform::Format("preferences {0} (read-only, {1}), not saved", preferences.file.string(),
                               Plural(static_cast<int>(store->Keys().size()), "key"))
            : std::string("preferences in memory, not saved");
    // Read once into a local, so the printed text and the exit status agree even if a signal
    // arrives while the summary is being written.
    const int stopSignal = StopSignal();
    const std::string framesText =
        Plural(frames, "frame") +
        (stopSignal != 0 ? platform::Format(" (stopped by signal {0})", stopSignal) : "");
    out << platform::Format("skrivo: {0}, {1}; assets {2}: {3} in the catalogue, {4}; {5}; {6}",
                            ModeText(options, environment), framesText, assetsFolder->string(),
                            loader.Catalog().Entries().size(), preloadText, preferencesText, FlowText(boot))
        << std::endl;
    // The shell's convention for a process ended by a signal: SIGINT (2) gives 130 and SIGTERM
    // (15) gives 143. It takes precedence over failures.
    if (stopSignal != 0) return 128 + stopSignal;
    // An unfinished preload is mentioned in the summary but does not change the status, so a short
    // --frames run can still return 0.
    return failed == 0 && !boot.HasFailed() ? 0 : 1;
}

}  // namespace skrivo
