/*
 * Runs the whole game without a window, stepping its world by a fixed time per frame while a bot
 * or a recording supplies the touches. After boot, the main loop repeats input, step and
 * observation: newly entered flow states open and close attempts, and the runner's pencil count
 * between them fills in the figures. Finished attempts gather in the report, which is written out
 * after the game has been torn down. The log sink and the frame counter span the run, so that an
 * error can be placed in it. The order of the set-up matters: sink, random seed and wall clock
 * come before the game is made.
 */
#include "app/simulate/simulate_command.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>

#include "app/boot/game_boot.h"
#include "app/game_preferences.h"
#include "app/simulate/ads_game_clock.h"
#include "app/simulate/html_report.h"
#include "app/simulate/simulate_options.h"
#include "app/simulate/simulated_player.h"
#include "app/simulate/simulated_wall_clock.h"
#include "app/simulate/simulation_report.h"
#include "app/simulate/storyboard.h"
#include "app/simulate/touch_recording.h"
#include "app/stop_signal.h"
#include "colouring/i_coloring_manager.h"
#include "colouring/pencil_gun_coloring_controller.h"
#include "framework/asset_provider/assets_provider.h"
#include "framework/utilities/global_random.h"
#include "game_flow/level_loader.h"
#include "platform/assets/assets_folder.h"
#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/services/haptics.h"
#include "platform/services/headless_audio.h"
#include "platform/services/simulated_publisher_ads.h"
#include "platform/ui/ui_system.h"
#include "player_data/user.h"
#include "runner/game_data/game_data.h"
#include "runner/level/skrivo_level_info.h"
#include "runner/player/player_controller.h"
#include "ui/ui_panel.h"

namespace skrivo {

namespace {

// The flow is stuck when neither its state nor the panels on the screen change for this long.
constexpr long StuckFrames = 120 * 60;

using Clock = std::chrono::steady_clock;

// Measured on the steady clock, which adjustments of the system time do not disturb.
double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Each error line, with where the run was when it came.
struct ErrorWatch {
    // Only the first error keeps its text and place; later ones are just counted.
    std::string firstError;
    int errors = 0;
    std::function<std::string()> where;
    // The sink that was in place before: lines are passed on to it, and it is put back at the end.
    platform::LogSink previous;
};

// The attempt being observed. `open` lasts from its start state until closeAttempt; `ended` is set
// earlier, at the complete or fail state, and stops the pencil counting while the end screens
// still run. `runStarted`, `colouringSeen` and `lastCount` belong to the current sub-level and
// start afresh with each new runner, while the totals in `attempt` carry on.
struct AttemptTracker {
    LevelAttempt attempt;
    bool open = false;
    bool ended = false;
    bool runStarted = false;
    bool colouringSeen = false;
    int lastCount = 0;
    double coinsBefore = 0;
    long startFrame = 0;
    Clock::time_point wallStart;
};

// The picture in play and the share of its mask parts coloured, from the saved record.
std::pair<int, double> PictureProgress(const GameData& data) {
    // Without a picture in play the id is -1. A part counts as coloured when its unlock value is 0
    // or more: values of 0, -1, 2 and -1 give 2 of 4, so 0.5. A record without parts gives 0 and
    // not a division by zero.
    if (!data.Progress) return {-1, 0.0};
    int total = 0;
    int done = 0;
    for (const auto& part : data.Progress->Parts) {
        for (int32_t unlock : part.UnlockParts) {
            ++total;
            done += unlock >= 0 ? 1 : 0;
        }
    }
    return {data.Progress->Id, total > 0 ? static_cast<double>(done) / total : 0.0};
}

// The state and the panels on the screen, as one text that changes when either does.
std::string FlowSignature(GameBoot& boot) {
    // Reads like "SkrivoMenuState|CanvasA|CanvasB". Movement within a panel does not show in it,
    // so a screen that only animates still counts as unchanged.
    std::string text = boot.CurrentState();
    for (platform::Canvas* canvas : platform::UiSystem::Of(boot.GetWorld()).DrawingCanvases()) {
        text += '|';
        text += canvas->GetGameObject()->GetName();
    }
    return text;
}

// The panels on the screen that are in, their entrance over.
std::vector<const UIPanel*> PanelsShown(platform::World& world) {
    std::vector<const UIPanel*> shown;
    for (platform::Canvas* canvas : platform::UiSystem::Of(world).DrawingCanvases()) {
        for (const UIPanel* panel : canvas->GetGameObject()->GetComponentsInChildren<UIPanel>(false)) {
            if (panel->State() == UIPanel::PanelState::Show) shown.push_back(panel);
        }
    }
    return shown;
}

}  // namespace

// Returns 0 for a good run, 2 for bad arguments, 1 for other failures, and 128 plus the signal
// number when a signal stopped the run.
int RunSimulateCommand(std::span<const std::string_view> args, const AppEnvironment& environment,
                       std::ostream& out, std::ostream& err) {
    std::string error;
    auto parsed = ParseSimulateOptions(args, error);
    if (!parsed) {
        err << "skrivo: " << error << "\n";
        return 2;
    }
    const SimulateOptions& options = *parsed;
    if (options.help) {
        out << SimulateUsage();
        return 0;
    }
    // The recording is loaded, and the screenshots are checked below, before the game is booted,
    // so that a bad path ends the command at once and not after a long run.
    std::optional<TouchRecording> replay;
    if (!options.replay.empty()) {
        replay = TouchRecording::Load(options.replay, error);
        if (!replay) {
            err << "skrivo: " << error << "\n";
            return 1;
        }
    }

    std::optional<Storyboard> storyboard;
    if (!options.screenshots.empty()) {
        storyboard.emplace(options.screenshots);
        if (!storyboard->Available(error)) {
            err << "skrivo: simulate: --screenshots: " << error << "\n";
            return 1;
        }
    }

    AppOptions appOptions;
    appOptions.dataDir = options.dataDir;
    appOptions.remoteConfig = options.remoteConfig;
    appOptions.headless = true;
    auto preferences = OpenGamePreferences(appOptions, environment);
    const platform::AssetsFolderSearch search = environment.AssetsSearch();
    auto assetsFolder = platform::FindAssetsFolder(search, error);
    if (!assetsFolder) {
        err << "skrivo: simulate: " << error << "\n";
        return 1;
    }
    auto catalog = platform::AssetCatalog::LoadFile(*assetsFolder / platform::CatalogFileName);
    if (!catalog) return 1;

    BootSettings settings;
    settings.preferences = std::move(preferences.store);
    // A file named in the options wins. Otherwise the folder of the preferences file is handed
    // over as the place to look, and without such a file the remote values are left unset here.
    // Only `preferences.store` was moved from above, so `preferences.file` can still be read.
    if (!options.remoteConfig.empty())
        settings.remoteValues = platform::RemoteConfigSource::FromFile(options.remoteConfig);
    else if (!preferences.file.empty())
        settings.remoteValues =
            platform::RemoteConfigSource::FromCommandLine({}, preferences.file.parent_path());
    if (!options.analyticsLog.empty()) settings.analyticsLog = std::filesystem::path(options.analyticsLog);
    settings.useLoadingScreens = false;
    settings.textureDecoding = platform::TextureDecoding::OnFirstUse;
    // Silent audio and a stand-in ad network that keep what they played; their records are
    // dropped after every attempt, as are the haptics', so that a run of many levels keeps
    // its memory.
    auto audio = std::make_shared<platform::HeadlessAudio>();
    // The pointers are kept here as well as in the settings, because closeAttempt clears the
    // records through them and the bot is given the ads.
    settings.services.audio = audio;
    auto publisherAds = std::make_shared<platform::SimulatedPublisherAds>();
    settings.services.publisherAds = publisherAds;

    // Taken before the boot, and `frame` counts boot frames too, so the totals of the report
    // include the start-up, while those of an attempt do not.
    const Clock::time_point wallStart = Clock::now();
    long frame = 0;
    SimulationReport report;
    AttemptTracker tracker;
    GameBoot* bootSeen = nullptr;
    bool tornDown = false;

    ErrorWatch errors;
    // Captures the variables above by reference and reads them when an error arrives, so it
    // describes the run at that moment.
    errors.where = [&] {
        std::string where = platform::Format("frame {0}", frame);
        if (tornDown) return where + ", while the game was torn down";
        if (bootSeen != nullptr && !bootSeen->CurrentState().empty())
            where += ", " + bootSeen->CurrentState();
        if (tracker.open)
            where += platform::Format(", level {0} attempt {1} ({2})", tracker.attempt.number,
                                      tracker.attempt.attempt, tracker.attempt.id);
        return where;
    };
    // Errors are counted whether or not they are passed on. Info lines are dropped unless
    // SKRIVO_SIMULATE_LOG is set; the levels other than Info go to the previous sink, if there was
    // one.
    errors.previous = platform::Log::SetSink([&errors](platform::LogLevel level, std::string_view line) {
        if (level == platform::LogLevel::Error) {
            if (errors.errors++ == 0)
                errors.firstError = platform::Format("{0} (at {1})", line, errors.where());
        }
        if ((level != platform::LogLevel::Info || std::getenv("SKRIVO_SIMULATE_LOG") != nullptr) &&
            errors.previous)
            errors.previous(level, line);
    });
    // Locals are destroyed in reverse order: on an early return `game`, declared later, goes first
    // with the sink still in place, then this puts the old sink back, and only then does `errors`,
    // which the sink refers to, go.
    struct SinkRestore {
        ErrorWatch& watch;
        ~SinkRestore() { platform::Log::SetSink(watch.previous); }
    } restore{errors};

    // The game's unseeded random draws (the engine's global random, seeded from the clock in
    // a normal run) follow the seed, so that a seed and a recording replay the same game.
    GlobalRandom::InitState(static_cast<int32_t>(options.seed));
    // The saved times (passive income, the time bonus) run on game time, as fast as the game.
    SimulatedWallClock wallClock;
    // Held so that the game is torn down before the run is judged: an error line logged while
    // it goes down counts as any other.
    std::optional<GameBoot> game;
    game.emplace(std::move(*catalog), *assetsFolder, std::move(settings));
    GameBoot& boot = *game;
    bootSeen = &boot;
    platform::World& world = boot.GetWorld();
    // Possible only now, since the world comes into being with the boot.
    wallClock.Follow(world);
    bool preloadDone = false;
    boot.GetAssetsProvider().LoadCompleted +=
        platform::Delegate<void()>([&preloadDone] { preloadDone = true; });
    // The handler is attached first; a preload that completed at once would otherwise go
    // unnoticed, and the loop below would wait to its limit.
    boot.GetAssetsProvider().PreloadAssets();
    boot.Start();
    // Both the preload and the start-up have to finish, and the frame limit bounds the wait. These
    // frames stay in `frame`, so the touches of a recording are numbered from the start of the
    // boot, not from the first level.
    while (frame < MaximumBootFrames && (!preloadDone || !boot.IsStartUpComplete())) {
        world.Step(platform::kSteppedFrameSeconds);
        ++frame;
    }
    if (boot.HasFailed() || !boot.IsStartUpComplete() || boot.Scene().levelLoader == nullptr) {
        err << "skrivo: simulate: the game cannot run: "
            << (boot.HasFailed() ? boot.Failure() : std::string("start-up did not end")) << "\n";
        return 1;
    }
    LevelLoader& levels = *boot.Scene().levelLoader;
    platform::Container& container = *boot.ProjectContainer();
    // The ads are looked for in the project's container first, then in the scene's. Finding none
    // is only a warning: the run goes on.
    if (!UseGameClockForAds(container, world) &&
        (boot.Scene().container == nullptr || !UseGameClockForAds(*boot.Scene().container, world)))
        platform::Log::Warning(
            "simulate: no ads proxy found; its pause between videos runs on the real clock");
    auto user = container.Resolve<User>();
    auto gameData = container.Resolve<GameDataModel>();
    // The scene's stand-in haptics (none when a real device was bound).
    auto haptics = std::dynamic_pointer_cast<platform::RecordingHaptics>(
        boot.Scene().container->TryResolve<platform::IHaptics>());

    SimulatedPlayer bot(world, levels, options.policy, options.ads, options.seed, publisherAds.get());
    TouchRecording recording;
    size_t replayNext = 0;

    // Completes the open attempt and moves it into the report. Does nothing when none is open, so
    // it can be called again after the loop however that ended. An attempt cut short before its
    // end state counts as failed.
    auto closeAttempt = [&] {
        if (!tracker.open) return;
        LevelAttempt& a = tracker.attempt;
        if (a.outcome.empty()) a.outcome = "fail";
        if (a.colouring.empty()) a.colouring = "none";
        // Coins and picture are read at closing and not at the end state, so what the end screens
        // pay out or colour still belongs to this attempt. The earnings are net of spending: 100
        // coins before, 50 won and 30 spent give 120 after and 20 earned.
        a.coinsAfter = user->CoinsCount();
        a.coinsEarned = a.coinsAfter - tracker.coinsBefore;
        std::tie(a.pictureId, a.pictureProgress) = PictureProgress(gameData->Data());
        a.frames = frame - tracker.startFrame;
        a.gameSeconds = static_cast<double>(a.frames) * platform::kSteppedFrameSeconds;
        a.wallSeconds = SecondsSince(tracker.wallStart);
        report.levels.push_back(a);
        audio->ClearEvents();
        publisherAds->ClearRecords();
        if (haptics) haptics->Clear();
        out << SimulationReport::AttemptLine(a) << std::endl;
        tracker.open = false;
    };

    std::string signature = FlowSignature(boot);
    long signatureFrame = frame;
    bool stuck = false;
    // States entered during the boot are skipped; only later ones can open an attempt.
    size_t statesSeen = boot.EnteredStates().size();
    // A Ref, not a pointer: the next sub-level's runner may be made at the same address.
    platform::Ref<PlayerController> lastPlayer;
    std::vector<const UIPanel*> panelsShown;
    InstallStopSignals();
    // The signal is looked at between frames, so a stopped run still closes its attempt and writes
    // its outputs.
    while (StopSignal() == 0) {
        // The touches go in before the step, under the number of the frame about to run, in
        // recording and replay alike; a different order would shift a replay by a frame.
        // `replayNext` carries the position in the recording from one frame to the next.
        if (replay)
            replayNext = bot.Replay(frame, *replay, replayNext);
        else
            bot.Act(frame, options.record.empty() ? nullptr : &recording);
        world.Step(platform::kSteppedFrameSeconds);
        ++frame;

        // A level attempt runs from its level start, through its sub-levels, to its end state. A
        // failed level that is revived or restarted goes back to its sub-level start without a
        // level start: that is a new attempt too.
        bool done = false;
        const auto& entered = boot.EnteredStates();
        // One step may enter several states, so each one since the last look is handled in order.
        // Pictures taken for states of the same step show the same moment.
        for (; statesSeen < entered.size() && !done; ++statesSeen) {
            const std::string& state = entered[statesSeen];
            if (storyboard) storyboard->Take(world, state);
            // A sub-level start without an end state before it is just the next part of the same
            // attempt. The reset of the tracker below clears `ended`, so the first sub-level of a
            // new level does not open a second attempt.
            if (state == "LevelStartState" || (tracker.ended && state == "SubLevelStartState")) {
                // Closed before the limit is tested, so that the attempt just finished counts:
                // with a limit of 1, the second start ends the run and one attempt is in the
                // report.
                closeAttempt();
                if (static_cast<int>(report.levels.size()) >= options.levels) {
                    done = true;
                    break;
                }
                tracker = {};
                tracker.open = true;
                tracker.attempt.number = user->Data().CurrentLevelNumber;
                // The game counts the tries of a level from its level start; a revived or
                // restarted level is another try at it, counted on from the one before.
                const bool again = !report.levels.empty() && report.levels.back().number == tracker.attempt.number;
                // The larger of the two keeps the number rising within a level: after attempt 2, a
                // revive for which the game still says 2 becomes 3.
                tracker.attempt.attempt = again ? std::max(report.levels.back().attempt + 1, user->Data().AttemptsCount)
                                                : user->Data().AttemptsCount;
                tracker.coinsBefore = user->CoinsCount();
                // `frame` has already moved past the step that entered the state, and that step
                // belongs to the attempt: entered in the step from 500 to 501 and closed at 1100,
                // it lasted 600 frames.
                tracker.startFrame = frame - 1;
                tracker.wallStart = Clock::now();
            } else if (tracker.open && !tracker.ended &&
                       (state == "PencilsLevelCompleteState" || state == "LevelCompleteState")) {
                // Only the first end state decides the outcome, since `ended` keeps later ones out
                // of these branches.
                tracker.attempt.outcome = "complete";
                tracker.ended = true;
            } else if (tracker.open && !tracker.ended &&
                       (state == "PencilLevelFailState" || state == "LevelFailState")) {
                tracker.attempt.outcome = "fail";
                tracker.ended = true;
            } else if (tracker.ended && static_cast<int>(report.levels.size()) + 1 >= options.levels &&
                       state == "SkrivoMenuState") {
                // The last attempt is over once its end state has handed back to the menu.
                closeAttempt();
                done = true;
            }
        }
        if (done) break;

        if (tracker.open && !tracker.ended) {
            auto* level = dynamic_cast<SkrivoLevelInfo*>(levels.CurrentLevel());
            PlayerController* player = level != nullptr ? level->Player() : nullptr;
            if (level != nullptr) {
                const std::string& id = levels.CurrentLevelId();
                std::string& ids = tracker.attempt.id;
                // The ids are joined by commas as sub-levels follow each other: "a", then "a,b".
                // The frame after, the text ends in ",b", so nothing is added; the first
                // comparison does the same for a single id. Going back to "a" would give "a,b,a".
                if (ids != id && !ids.ends_with("," + id)) ids += (ids.empty() ? "" : ",") + id;
            }
            if (player != nullptr && player != lastPlayer.Get()) {
                // A sub-level's runner is a new one: its pencils are counted from its own start.
                tracker.lastCount = player->PencilCount();
                tracker.runStarted = false;
                tracker.colouringSeen = false;
            }
            // Also stored when there is no runner, so one that appears after a gap counts as new.
            lastPlayer = platform::Ref<PlayerController>(player);
            // Pencils that change in number during colouring are neither caught nor lost. `level`
            // cannot be null here, as `player` came from it.
            if (player != nullptr && !level->IsColoring()) {
                const int count = player->PencilCount();
                if (!tracker.runStarted && player->IsMoving()) {
                    tracker.runStarted = true;
                    if (storyboard) storyboard->Take(world, "run-" + levels.CurrentLevelId());
                    // Later sub-levels leave this alone: it is the first count other than zero at
                    // which a run of this attempt began.
                    if (tracker.attempt.pencilsStart == 0) tracker.attempt.pencilsStart = count;
                } else if (tracker.runStarted) {
                    // Compares whole frames: 20 to 23 is 3 caught, and 23 to 18 is 5 lost. Gains
                    // and losses within one frame cancel out, so 3 caught and 1 lost together
                    // count as 2 caught.
                    if (count > tracker.lastCount) tracker.attempt.pencilsCaught += count - tracker.lastCount;
                    if (count < tracker.lastCount) tracker.attempt.pencilsLost += tracker.lastCount - count;
                }
                tracker.lastCount = count;
            }
            if (level != nullptr && level->IsColoring() && !tracker.colouringSeen) {
                tracker.colouringSeen = true;
                if (storyboard) storyboard->Take(world, "colouring-" + levels.CurrentLevelId());
            }
            // Settled by the first colouring of the attempt, and not looked at again in later
            // sub-levels. Whatever is not the gun controller, a missing manager included, reads as
            // "tapping".
            if (level != nullptr && level->IsColoring() && tracker.attempt.colouring.empty()) {
                IColoringManager* manager = level->ColoringManager();
                const bool gun = manager != nullptr && dynamic_cast<PencilGunColoringController*>(
                                                           manager->ColoringController()) != nullptr;
                tracker.attempt.colouring = gun ? "gun" : "tapping";
            }
        }
        if (storyboard) {
            // A panel is pictured once it has come in and settled, each time it is shown.
            std::vector<const UIPanel*> shown = PanelsShown(world);
            // The pointers kept from the last frame are only compared and never followed, as their
            // panels may be gone. A panel that left and came back is missing from that list, so it
            // is pictured again.
            for (const UIPanel* panel : shown) {
                if (std::find(panelsShown.begin(), panelsShown.end(), panel) == panelsShown.end())
                    storyboard->Take(world, panel->GetGameObject()->GetName());
            }
            panelsShown = std::move(shown);
        }
        // A change restarts the count; exactly 7200 unchanged frames are still allowed, and the
        // next one ends the run.
        if (std::string now = FlowSignature(boot); now != signature) {
            signature = std::move(now);
            signatureFrame = frame;
        } else if (frame - signatureFrame > StuckFrames) {
            stuck = true;
            break;
        }
        if (boot.HasFailed()) break;
    }
    // Asked for before closeAttempt, which closes the tracker and would take the level and attempt
    // out of the text.
    const std::string stuckWhere = errors.where();
    closeAttempt();
    report.gameSeconds = static_cast<double>(frame) * platform::kSteppedFrameSeconds;
    report.wallSeconds = SecondsSince(wallStart);
    out << report.SummaryLine() << std::endl;
    // The failure and the bot's activity are copied out while the game still exists; the messages
    // below are printed after it has gone.
    const std::string failure = boot.HasFailed() ? boot.Failure() : std::string();
    const std::string doing = bot.Doing();
    bootSeen = nullptr;
    tornDown = true;
    game.reset();

    // Failed levels do not change the status, which is about whether the run itself worked. A
    // failed output sets it too, but the remaining outputs are still written.
    int status = 0;
    if (!options.report.empty()) {
        std::ofstream file(options.report, std::ios::trunc);
        file << platform::WriteJsonText(report.ToJson()) << "\n";
        if (!file) {
            err << "skrivo: simulate: cannot write the report '" << options.report << "'\n";
            status = 1;
        }
    }
    if (!options.html.empty()) {
        std::ofstream file(options.html, std::ios::trunc);
        file << HtmlReport(report,
                           storyboard ? storyboard->Pictures() : std::vector<std::filesystem::path>{});
        if (!file) {
            err << "skrivo: simulate: cannot write the page '" << options.html << "'\n";
            status = 1;
        }
    }
    if (!options.record.empty() && !recording.Save(options.record, error)) {
        err << "skrivo: simulate: " << error << "\n";
        status = 1;
    }
    if (stuck) {
        err << "skrivo: simulate: the flow is stuck: nothing changed for 120 s of game time at " << stuckWhere
            << "; the bot was " << doing << "\n";
        status = 1;
    }
    if (!failure.empty()) {
        err << "skrivo: simulate: the game cannot run: " << failure << "\n";
        status = 1;
    }
    // Tested after the teardown, so its errors are included; a single one fails the run even when
    // every level was completed.
    if (errors.errors > 0) {
        err << "skrivo: simulate: " << errors.errors
            << " error line(s) logged; the first: " << errors.firstError << "\n";
        status = 1;
    }
    // A signal takes precedence over the status gathered above: SIGINT, number 2, gives 130.
    if (const int signal = StopSignal(); signal != 0) return 128 + signal;
    return status;
}

}  // namespace skrivo
