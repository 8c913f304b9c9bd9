/*
 * Boots the whole game in the test process and checks what start-up leaves behind: saved records,
 * flow state, log lines, configurations and textures. BootRun covers the usual case over the
 * repository's assets; two tests build a GameBoot by hand because they need a catalog and folder
 * of their own. The tests step the frames themselves with a fixed length, so waits are bounded by
 * frame counts and not by the clock. Where the log is checked, its capture is created before the
 * boot so that start-up messages are included.
 */
#include "app/boot/game_boot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/ads/ads_interface.h"
#include "framework/loading/loading_controller.h"
#include "framework/loading/loading_screen_controller.h"
#include "framework/modules/modules_controller.h"
#include "game_flow/level_loader.h"
#include "game_flow/state_hub.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/render/render_assets.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "platform/storage/memory_preferences.h"
#include "platform/storage/temp_folder.h"
#include "player_data/data_model.h"
#include "player_data/save_types.h"
#include "player_data/storage.h"
#include "player_data/user.h"
#include "ui/ui_manager.h"

namespace skrivo {
namespace {

using platform::LogCapture;
using platform::LogLevel;

// Frame counts below translate to time through this value: 30 frames are half a second and 150 are
// 2.5 seconds.
constexpr float Frame = 1.0f / 60.0f;

// One run of the game over the repository's assets (tests run from the repository root).
class BootRun {
public:
    // Replaces whatever preferences the settings carried with the ones given. The caller keeps its
    // own shared pointer and can inspect the records or boot again on them.
    explicit BootRun(std::shared_ptr<platform::IPreferences> preferences, BootSettings settings = {}) {
        settings.preferences = std::move(preferences);
        auto catalog = platform::AssetCatalog::LoadFile("assets/catalog.json");
        EXPECT_TRUE(catalog.has_value());
        // A constructor cannot use ASSERT, so a catalog that fails to load is reported above and
        // an empty one takes its place, which avoids dereferencing an empty optional.
        boot = std::make_unique<GameBoot>(catalog ? std::move(*catalog) : platform::AssetCatalog{}, "assets",
                                          std::move(settings));
        boot->Start();
    }

    // Steps frames until `done`; false when it does not come within `maxFrames`.
    template <typename Condition>
    bool StepUntil(Condition done, int maxFrames = 400) {
        // The condition is tested before each step, so one that already holds costs no frame.
        for (int frame = 0; frame < maxFrames && !done(); ++frame) {
            boot->GetWorld().Step(Frame);
        }
        // Tested once more after the loop, so a condition met by the very last step still counts
        // as success.
        return done();
    }
    bool StartUp() {
        return StepUntil([this] { return boot->IsStartUpComplete(); });
    }

    template <typename T>
    std::shared_ptr<T> Resolve() const {
        return boot->ProjectContainer()->Resolve<T>();
    }
    std::vector<std::shared_ptr<DataModel>> DataModels() const {
        return boot->ProjectContainer()->ResolveAll<DataModel>();
    }

    std::unique_ptr<GameBoot> boot;
};

// Finds backups of a record. Matching by prefix means that anything following the suffix in a
// backup's key does not matter.
std::vector<std::string> KeysStartingWith(const platform::IPreferences& preferences,
                                          std::string_view prefix) {
    std::vector<std::string> found;
    for (const auto& key : preferences.Keys()) {
        if (key.starts_with(prefix)) found.push_back(key);
    }
    return found;
}

TEST(GameBoot, AFirstStartWritesEveryRecordAndReachesTheMenuAndTheNextStartReadsThem) {
    auto preferences = std::make_shared<platform::MemoryPreferences>();
    {
        // The inner block destroys the first game before the second one boots, so only the
        // preferences carry over. It also limits the error count to the first run.
        LogCapture log;
        BootRun run(preferences);
        ASSERT_TRUE(run.StartUp()) << run.boot->StartUpStage();
        EXPECT_FALSE(run.boot->HasFailed()) << run.boot->Failure();
        EXPECT_EQ(run.boot->CurrentState(), "SkrivoMenuState");
        EXPECT_EQ(run.boot->EnteredStates(), (std::vector<std::string>{"LoadingState", "SkrivoMenuState"}));
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Flow: SkrivoMenuState"));

        // The modules' records first, then the User, then the automatically bound ones.
        const std::vector<std::string_view> loadOrder = {
            save_keys::kGameCore,     save_keys::kGift, save_keys::kShop,    save_keys::kTemporaryReward,
            save_keys::kResultScreen, save_keys::kUser, save_keys::kGameData};
        std::vector<std::string_view> loaded;
        // The order in which the container returns the models is taken as their load order, so
        // moving a binding changes this list and fails the comparison below.
        for (const auto& model : run.DataModels()) {
            loaded.push_back(model->FullClassName());
            // True only for a record that was made new in this start; the second boot expects
            // false for the same models.
            EXPECT_TRUE(model->JustCreate()) << model->ToString();
        }
        EXPECT_EQ(loaded, loadOrder);
        for (std::string_view key : save_keys::kAll) {
            EXPECT_TRUE(preferences->HasKey(key)) << key;
        }
        // Together with the loop above, this shows that no extra key was written. A new kind of
        // record needs this number, the one at the end of the test and `loadOrder` changed
        // together.
        EXPECT_EQ(preferences->Keys().size(), 7u);

        auto user = run.Resolve<User>();
        user->SetCoinsCount(55);
        // Setting the coins is followed by an explicit save, and the value 55 is then read back
        // from the second game.
        user->Save();
    }

    BootRun again(preferences);
    ASSERT_TRUE(again.StartUp());
    EXPECT_EQ(again.boot->CurrentState(), "SkrivoMenuState");
    for (const auto& model : again.DataModels()) {
        EXPECT_FALSE(model->JustCreate()) << model->ToString();
    }
    EXPECT_EQ(again.Resolve<User>()->CoinsCount(), 55.0);
    // Loading existing records must not add any, such as a backup or a duplicate under another
    // key.
    EXPECT_EQ(preferences->Keys().size(), 7u);
}

TEST(GameBoot, UnreadableRecordsAreKeptAsideAndTheGameStillReachesTheMenu) {
    auto preferences = std::make_shared<platform::MemoryPreferences>();
    // Two different kinds of damage: this text is cut off and is not valid JSON, while the next
    // one parses but holds a string where a number belongs.
    preferences->SetString(save_keys::kUser, "{\"Items\": [");
    preferences->SetString(save_keys::kGameData, R"({"KeysCount": "many"})");

    LogCapture log;
    BootRun run(preferences);
    ASSERT_TRUE(run.StartUp());
    EXPECT_FALSE(run.boot->HasFailed()) << run.boot->Failure();
    EXPECT_EQ(run.boot->CurrentState(), "SkrivoMenuState");

    for (std::string_view key : {save_keys::kUser, save_keys::kGameData}) {
        // A backup's key begins with the record's own key followed by the suffix, so exactly one
        // match means the damaged text was set aside once.
        auto backups =
            KeysStartingWith(*preferences, std::string(key) + std::string(Storage::kCorruptSuffix));
        ASSERT_EQ(backups.size(), 1u) << key;
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, key)) << key;
        // The backup must hold the original text unchanged, not a repaired or re-serialised form;
        // this is checked for the cut-off record only.
        if (key == save_keys::kUser) {
            EXPECT_EQ(preferences->GetString(backups[0]), "{\"Items\": [");
        }
    }
    EXPECT_EQ(run.Resolve<User>()->CoinsCount(), 0.0) << "the player goes on with a new record";
}

TEST(GameBoot, ThePanelManagerServesTheWholeGameSoTheAdsServiceCanBeHad) {
    BootRun run(std::make_shared<platform::MemoryPreferences>());
    ASSERT_TRUE(run.StartUp());
    // Panels that offer a video resolve the ads service, whose proxy shows its notification
    // through the panel manager: both live in the project container.
    EXPECT_NE(run.Resolve<UIManager>(), nullptr);
    EXPECT_NE(run.Resolve<IAds>(), nullptr);
}

TEST(GameBoot, PastTheMenuTheLevelStartsIsLoggedAndItsFirstSubLevelIsShown) {
    platform::testing::TempFolder temp;
    const auto analyticsFile = temp.Path() / "analytics.jsonl";
    BootSettings settings;
    settings.analyticsLog = analyticsFile;
    BootRun run(std::make_shared<platform::MemoryPreferences>(), std::move(settings));
    ASSERT_TRUE(run.StartUp());
    ASSERT_EQ(run.boot->CurrentState(), "SkrivoMenuState");

    // Completes the menu state by hand, in place of the player's action, so that the flow moves on
    // towards the level.
    run.boot->Hub()->OnStateComplete();
    LevelLoader* levels = run.boot->Scene().levelLoader;
    ASSERT_NE(levels, nullptr);
    // The limit is deliberately small: the level has to appear within 20 frames, a third of a
    // second, of leaving the menu.
    ASSERT_TRUE(run.StepUntil([&] { return levels->IsLevelShowed(); }, 20)) << run.boot->CurrentState();
    EXPECT_EQ(run.boot->CurrentState(), "SubLevelStartState");
    EXPECT_EQ(levels->CurrentLevelId(), "level_1_a");
    ASSERT_NE(levels->CurrentLevel(), nullptr);
    EXPECT_EQ(levels->CurrentLevel()->GetGameObject()->GetName(), "level_1_a");
    // Having the right name is not enough, since a level object can exist while it or one of its
    // parents is switched off.
    EXPECT_TRUE(levels->CurrentLevel()->GetGameObject()->IsActiveInHierarchy());

    // The game is still running here, so this also requires events to reach the file as they
    // happen and not only at shutdown.
    std::ifstream file(analyticsFile);
    std::vector<platform::Json> starts;
    // The log holds one JSON object per line, so each line is parsed alone, and other events are
    // passed over.
    for (std::string line; std::getline(file, line);) {
        auto event = platform::ParseJson(line);
        ASSERT_TRUE(event.has_value()) << line;
        if ((*event)["event"] == "game_start_level") starts.push_back(*event);
    }
    // Exactly one event: a second would mean the start was reported twice. The check also protects
    // the access to the first element below.
    ASSERT_EQ(starts.size(), 1u);
    const platform::Json& parameters = starts[0]["parameters"];
    EXPECT_EQ(parameters["level_number"], 1) << "the game-core module's defaults";
    EXPECT_EQ(parameters["sublevel_id"], "level_1_a");
    EXPECT_TRUE(parameters.contains("secs_in_game")) << "the analytics proxy's defaults";
}

TEST(GameBoot, AHeadlessStartLeavesThePicturesArtworkEncodedAndDecodesAMaskAsTheFileReads) {
    BootSettings settings;
    // With this setting a texture knows its size after loading but keeps its pixels encoded until
    // something asks for them.
    settings.textureDecoding = platform::TextureDecoding::OnFirstUse;
    BootRun run(std::make_shared<platform::MemoryPreferences>(), std::move(settings));
    ASSERT_TRUE(run.StartUp());

    platform::AssetLoader& loader = run.boot->GetLoader();
    size_t artworks = 0;
    const platform::AssetEntry* mask = nullptr;
    std::vector<platform::AssetHandle> held;
    for (const platform::AssetEntry* entry : loader.Catalog().WithLabel("Pictures")) {
        // The label also covers entries that are not textures, and those cannot be shared as a
        // Texture2D.
        if (entry->type != platform::TextureAssetType) continue;
        // Loaded with the game scene already: the handle answers at once.
        platform::AssetHandle handle = loader.Load(*entry);
        ASSERT_EQ(handle.Status(), platform::AssetStatus::Loaded) << entry->name;
        auto texture = handle.Get()->ShareObject<platform::Texture2D>();
        ASSERT_NE(texture, nullptr) << entry->name;
        // The size must be real even though decoding is pending, because layout can need it before
        // anything is drawn.
        EXPECT_GT(texture->Width(), 1) << entry->name;
        if (entry->name.ends_with("Art")) {
            ++artworks;
            EXPECT_TRUE(texture->IsDecodePending()) << entry->name << " was decoded though nothing drew it";
        } else if (mask == nullptr && entry->name.ends_with("Mask")) {
            // Only the first mask found is kept; one is enough for the pixel comparison after the
            // loop.
            mask = entry;
        }
        // The handles live until the end of the test, so the ones taken in the loop are still held
        // when the mask is loaded again.
        held.push_back(std::move(handle));
    }
    // Without this the test would pass if no entry matched, as the pending check inside the loop
    // would simply not run.
    EXPECT_GT(artworks, 0u);
    ASSERT_NE(mask, nullptr);
    auto decoded = loader.Load(*mask).Get()->ShareObject<platform::Texture2D>();
    auto fromFile = platform::Texture2D::LoadFromFile(std::filesystem::path("assets") / mask->path);
    ASSERT_NE(fromFile, nullptr);
    // Asking for the pixels triggers the postponed decoding, and the result must equal a direct
    // read of the same file.
    EXPECT_EQ(decoded->GetPixels32(), fromFile->GetPixels32());
}

TEST(GameBoot, RemoteValuesSetTheConfigurationsBeforeAnythingReadsThem) {
    BootSettings settings;
    // The values cover several cases at once: a number, a boolean given as the string "true", a
    // nested list, and a key that no configuration has, which must not stop the start.
    settings.remoteValues = platform::RemoteConfigSource::FromJson(
        R"({"max_key_parts": 7, "pencil_gun_enabled": "true",
            "levels_config_list": [{"level_id": "only", "repeat_level": true, "sublevel_ids": ["level_3_a"]}],
            "no_such_key": 1})",
        "test");
    BootRun run(std::make_shared<platform::MemoryPreferences>(), std::move(settings));
    ASSERT_TRUE(run.StartUp());

    auto common = run.Resolve<CommonGameConfig>();
    EXPECT_EQ(common->maxKeyParts, 7);
    EXPECT_TRUE(common->pencilGunEnabled);
    EXPECT_EQ(common->playerForwardSpeed, 5.0f) << "unmarked by the remote values: the asset's value";
    auto& levelList = run.Resolve<GameCoreConfig>()->GetLevelsConfig().Levels;
    // The remote list replaces the asset's list and is not merged with it, so one entry remains.
    ASSERT_EQ(levelList.size(), 1u);
    EXPECT_EQ(levelList[0].LevelId, "only");
    EXPECT_TRUE(run.boot->Scene().levelLoader->HasLoader("level_3_a")) << "the loading state preloads it";
    // This is the sub-level the game starts with by default, so a loader for it would mean the
    // asset's list was read before the remote values arrived.
    EXPECT_FALSE(run.boot->Scene().levelLoader->HasLoader("level_1_a"));
}

TEST(GameBoot, WithoutAFlowGraphStartUpStillEndsAndSaysTheGameCannotRun) {
    platform::testing::TempFolder temp;
    std::filesystem::create_directories(temp.Path() / "flow");
    // The file exists and is valid JSON, but "layers" is a string, so no graph can be built from
    // it.
    std::ofstream(temp.Path() / "flow" / "game_flow.json") << R"({"layers": "none"})";
    std::filesystem::copy_file("assets/boot/loader_configs.json", temp.Path() / "loader_configs.json");
    // Of the files named here, only the flow graph and the loader configurations are written to
    // the temporary folder. The module templates have entries but no file behind them.
    auto catalog = platform::AssetCatalog::Parse(
        R"({"assets": [{"name": "Flow/GameFlow", "path": "flow/game_flow.json", "type": "animator"},
                       {"name": "LoaderConfigs", "path": "loader_configs.json", "type": "json"},
                       {"key": "27bf678255132ea7242f3093ee45fd38", "name": "ShopModule", "path": "shop.json",
                        "type": "template"},
                       {"key": "9d284fd83f6e8510be179f74632afac0", "name": "TemporaryRewardModule",
                        "path": "temporary_reward.json", "type": "template"},
                       {"key": "6515fc28113c60a93cbc416a7f026cb8", "name": "MetaModules/ResultScreenModule",
                        "path": "result_screen_module.json", "type": "template"},
                       {"key": "5f2b8c1e9d0a4b7c8e6f3a2d1c0b9e84", "name": "Modules/GiftsModule", "path": "none.json", "type": "template"},
                       {"key": "9e4d2c7b1a0f4e8d9c6b5a4f3e2d1c06", "name": "Modules/RateUsModule", "path": "none.json", "type": "template"}]})",
        "test");
    ASSERT_TRUE(catalog.has_value());
    auto preferences = std::make_shared<platform::MemoryPreferences>();
    BootSettings settings;
    settings.preferences = preferences;

    LogCapture log;
    GameBoot boot(std::move(*catalog), temp.Path(), std::move(settings));
    boot.Start();
    // Nothing here waits for a splash, so 30 frames are enough. The bound keeps a start that hangs
    // from blocking the tests.
    for (int frame = 0; frame < 30 && !boot.IsStartUpComplete(); ++frame) boot.GetWorld().Step(Frame);
    ASSERT_TRUE(boot.IsStartUpComplete()) << boot.StartUpStage();
    // Complete and failed are separate answers: start-up ends either way, and a caller has to ask
    // for the failure as well.
    EXPECT_TRUE(boot.HasFailed());
    EXPECT_NE(boot.Failure().find("Flow/GameFlow"), std::string::npos) << boot.Failure();
    EXPECT_TRUE(boot.CurrentState().empty());
    // The failure comes late enough that the seven records of a normal first start have been
    // written.
    EXPECT_EQ(preferences->Keys().size(), 7u) << "the saved data loads before the game scene";
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Configs/GameCoreConfig"))
        << "missing configurations are named";
}

TEST(GameBoot, StartUpGoesThroughTheSplashAndTheLoadingBarAndTheGameCoreHoldsItUntilTheMenu) {
    auto preferences = std::make_shared<platform::MemoryPreferences>();
    LogCapture log;
    BootRun run(preferences);
    // The controller is not available at once, so frames are stepped until it appears. Those
    // frames are not included in the counts below.
    ASSERT_TRUE(run.StepUntil([&] { return run.boot->GetLoadingController() != nullptr; }));
    LoadingController* loading = run.boot->GetLoadingController();
    ASSERT_TRUE(loading->UseHalvexLoadings()) << "the bootstrap scene has its splash";
    LoadingScreenController* screen = loading->m_loadingScreenController.Get();
    ASSERT_NE(screen, nullptr);

    std::vector<std::string> stages;
    std::vector<float> bar;
    int splashFrames = 0;
    bool menuBeforeHolders = false;
    for (int frame = 0; frame < 400 && !loading->IsComplete(); ++frame) {
        run.boot->GetWorld().Step(Frame);
        const std::string stage = ToString(loading->CurrentStage());
        // A stage is added only when it differs from the last one, so a stage lasting many frames
        // appears once, while a return to an earlier stage would show as a second entry.
        if (stages.empty() || stages.back() != stage) stages.push_back(stage);
        if (stage == "splash") ++splashFrames;
        // The bar is sampled only while its screen is active, so values held by a hidden screen do
        // not enter the sequence.
        if (screen->GetGameObject()->IsActiveSelf()) bar.push_back(screen->DisplayedValue());
        // Reaching the menu in this stage is legitimate only in the frame that also ends the wait.
        // The stage is read after the step, so seeing both together means that the wait went on
        // although the menu was already there.
        if (stage == "waiting for the modules" && run.boot->CurrentState() == "SkrivoMenuState") {
            menuBeforeHolders = true;
        }
    }
    ASSERT_TRUE(loading->IsComplete());
    // Stages seen frame by frame, in order (the waiters and the loads may pass within a frame).
    const std::vector<std::string> order = {"splash",
                                            "waiters",
                                            "loading data and modules",
                                            "waiting for the modules",
                                            "showing the main module",
                                            "unloading the bootstrap scene",
                                            "complete"};
    // Ranks a stage by its position in `order` and asks whether the stages seen form a subsequence
    // of it. Seeing "splash", "waiters", "complete" would pass although stages between them are
    // absent. A stage that is out of order, repeated or not in the list fails.
    EXPECT_TRUE(std::includes(order.begin(), order.end(), stages.begin(), stages.end(),
                              [&](const std::string& a, const std::string& b) {
                                  // A name missing from `order` is found at its end and so ranks
                                  // after every known stage, which makes the search run out and
                                  // fail.
                                  return std::find(order.begin(), order.end(), a) <
                                         std::find(order.begin(), order.end(), b);
                              }))
        << ::testing::PrintToString(stages);
    EXPECT_EQ(stages.front(), "splash");
    // The loop reads the stage after stepping, so the frame that completes the loading is recorded
    // before the loop condition ends it.
    EXPECT_EQ(stages.back(), "complete");
    // At 60 frames a second 2.5 seconds are 150 frames; the margin of 10 allows for those stepped
    // before counting began.
    EXPECT_GE(splashFrames, 140) << "the splash plays for its 2.5 seconds";
    EXPECT_FALSE(menuBeforeHolders)
        << "the game-core module holds the loading screen until the loading state is left";
    EXPECT_EQ(run.boot->CurrentState(), "SkrivoMenuState");
    // An empty sequence counts as sorted, so the next check would prove nothing without this one.
    ASSERT_FALSE(bar.empty());
    // Equal neighbours are accepted, so the bar may stand still but not drop.
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end())) << "the bar never goes back";
    EXPECT_FALSE(screen->GetGameObject()->IsActiveSelf()) << "the loading screen is gone";
    EXPECT_TRUE(run.boot->Modules()->Container().GetModule("PencilsGameCoreModule").IsShowed.Value())
        << "the main module is shown";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(GameBoot, ABrokenModuleConfigurationCostsOneErrorLineAndTheGameStillReachesTheMenu) {
    platform::testing::TempFolder temp;
    // The whole asset folder is copied because one file in it is replaced, and the repository's
    // own must stay untouched.
    std::filesystem::copy("assets", temp.Path() / "assets", std::filesystem::copy_options::recursive);
    // The main module's entry is kept usable so that the game can still start, while the entries
    // for gifts and the shop are the broken ones.
    auto json = platform::ParseJson(R"({"m_mainModuleConfig": "PencilsGameCoreModule", "m_configs": [
        {"m_name": "GiftsModule", "m_installer": "NoSuchInstaller"},
        {"m_name": "PencilsGameCoreModule", "m_loadMode": 2, "m_installer": "PencilsGameCoreInstaller",
         "m_scenes": [{"m_name": "GameCore"}]},
        {"m_name": "ShopModule", "m_loadMode": 2, "m_moduleRef": "00000000000000000000000000000001"}]})");
    // Overwrites the copied file. The stream is closed at the end of the statement, before the
    // catalog is loaded and the game boots.
    std::ofstream(temp.Path() / "assets" / "boot" / "loader_configs.json") << platform::WriteJsonText(*json);
    auto catalog = platform::AssetCatalog::LoadFile(temp.Path() / "assets" / "catalog.json");
    ASSERT_TRUE(catalog);
    BootSettings settings;
    settings.preferences = std::make_shared<platform::MemoryPreferences>();

    LogCapture log;
    GameBoot boot(std::move(*catalog), temp.Path() / "assets", std::move(settings));
    boot.Start();
    for (int frame = 0; frame < 400 && !boot.IsStartUpComplete(); ++frame) boot.GetWorld().Step(Frame);
    ASSERT_TRUE(boot.IsStartUpComplete());
    EXPECT_EQ(boot.CurrentState(), "SkrivoMenuState");
    // One line for each of the two broken modules. The exact count also rules out follow-on errors
    // from later stages that meet a module which was left out.
    ASSERT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Module 'GiftsModule'"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Module 'ShopModule'"));
    // A module that failed to configure answers this question with false, so callers can ask by
    // name without knowing that it was dropped.
    EXPECT_FALSE(boot.Modules()->IsCanShow("GiftsModule")) << "left out";
}

}  // namespace
}  // namespace skrivo
