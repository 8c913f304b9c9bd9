// The level controller in the real levels: what the finish hands to colouring, the HUD after a
// key part, the epic skin repainting same-coloured pencils, the start-pencil upgrade reaching
// the waiting runner, the runner following the spline of a curved level, and a level template
// missing a required field.

#include "runner/level/skrivo_level_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "meta_room/upgrades/upgrade_params_config.h"
#include "platform/core/json.h"
#include "platform/services/headless_audio.h"
#include "platform/spline/spline_path.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"
#include "runner/game_data/game_data.h"
#include "runner/level/level_pencil_case.h"
#include "runner/pencils/pencil_model.h"
#include "runner/runner_world.h"

namespace skrivo {
namespace {

using testing::RunnerWorld;

// Returns the first T under the current level's object, or null when there is none. Tests that
// need the item check the result before using it.
template <typename T>
T* Find(RunnerWorld& game) {
    auto found = game.Level()->GetGameObject()->GetComponentsInChildren<T>(true);
    return found.empty() ? nullptr : found.front();
}

// Serves as the identity of a pencil's skin, since two pencils with the same look have models of
// the same name. A pencil without a model gives an empty string, so two such pencils would compare
// as equal.
std::string ModelName(const Pencil& pencil) {
    PencilModel* model = pencil.GetPencilModel();
    return model != nullptr ? model->GetGameObject()->GetName() : "";
}

TEST(LevelController, TheFinishHandsTheCarriedPencilsToColouringAtTheFinishPoint) {
    RunnerWorld game({"level_1_a"});
    ASSERT_TRUE(game.ShowLevel());
    PlayerController* player = game.Player();
    // With the track emptied, the runner can pick nothing up on the way, so the count at the
    // finish is exactly the three pencils it started with.
    for (Pencil* lying : game.TrackPencils()) game.World().Destroy(lying->GetGameObject());
    player->GetTransform().SetPosition({0.0f, 0.0f, 44.0f});  // past the glass, before the finish
    game.StartRun();
    SkrivoLevelInfo* level = game.Level();
    // The step limit turns a run that never reaches the finish into a failure instead of an
    // endless loop.
    ASSERT_TRUE(game.StepUntil([&] { return level->IsColoring(); }, 300));
    EXPECT_TRUE(player->IsFinished());
    EXPECT_FALSE(player->IsMoving());
    EXPECT_EQ(player->PencilCount(), 3);
    for (const auto& [color, pencils] : player->Pencils()) {
        for (const Pencil* pencil : pencils) EXPECT_EQ(pencil->CurrentState(), Pencil::State::Finished);
    }
    const platform::Vec3 at = player->GetTransform().GetPosition();
    // The expected point is 2.5 past z = 50, so 52.5: the runner is placed there for colouring and
    // does not stop where it crossed the finish.
    EXPECT_NEAR(at.z, 50.0f + 2.5f, 0.01f) << "the runner stands at the finish point for colouring";
    ASSERT_TRUE(level->HudData().has_value());
    EXPECT_EQ(level->HudData()->SecondPhaseState, SecondPhaseStateType::Active);
}

TEST(LevelController, AKeyPartCollectedShowsItOnTheHud) {
    RunnerWorld game({"level_1_a"});
    ASSERT_TRUE(game.ShowLevel());
    KeyLevelItem* key = Find<KeyLevelItem>(game);
    ASSERT_NE(key, nullptr);
    // Collects the key directly, without moving the runner, so the test depends on the item and
    // the level's reaction alone.
    key->Interact();
    const auto& hud = game.Level()->HudData();
    ASSERT_TRUE(hud.has_value());
    EXPECT_EQ(hud->CollectedKeyPart.Get(), key->GetGameObject());
    // The HUD data also carries the colouring phase; a key part picked up during the run must
    // leave it at None, whereas the finish sets it to Active.
    EXPECT_EQ(hud->SecondPhaseState, SecondPhaseStateType::None);
    EXPECT_EQ(hud->LevelInfo, game.Level());
    // The saved count changes along with the HUD: a fresh record has 0 key parts, so one item
    // makes 1.
    EXPECT_EQ(game.Resolve<GameDataModel>()->Data().KeyPartsCount.Value(), 1);
}

// Nothing on the track of any level is collected while the runner waits: a key part or an epic
// pencil lying against a track pencil would count as picked up as soon as the level loads
// (tools/levels/build_levels.py refuses such a design).
TEST(LevelController, NoLevelItemIsCollectedWhileTheRunnerWaitsAtTheStart) {
    std::vector<std::string> subLevels;
    for (const auto& entry : std::filesystem::directory_iterator("assets/levels/design"))
        if (entry.path().extension() == ".json") subLevels.push_back(entry.path().stem().string());
    ASSERT_FALSE(subLevels.empty());
    // Directory iteration has no fixed order, so sorting keeps the order of levels, and of
    // failures, the same on every machine.
    std::sort(subLevels.begin(), subLevels.end());
    for (const std::string& subLevel : subLevels) {
        RunnerWorld game({subLevel});
        ASSERT_TRUE(game.ShowLevel()) << subLevel;
        // The run is not started, but the world advances for 1.5 seconds, which gives overlapping
        // items time to report a contact.
        game.Seconds(1.5f);
        for (KeyLevelItem* key : game.Level()->GetGameObject()->GetComponentsInChildren<KeyLevelItem>(true))
            EXPECT_FALSE(key->IsCollected()) << subLevel << ": " << key->GetGameObject()->GetName();
        for (BonusPencilLevelItem* bonus :
             game.Level()->GetGameObject()->GetComponentsInChildren<BonusPencilLevelItem>(true))
            EXPECT_FALSE(bonus->IsCollected()) << subLevel << ": " << bonus->GetGameObject()->GetName();
        for (CoinLevelItem* coin : game.Level()->GetGameObject()->GetComponentsInChildren<CoinLevelItem>(true))
            EXPECT_FALSE(coin->IsCollected()) << subLevel << ": " << coin->GetGameObject()->GetName();
        EXPECT_EQ(game.Resolve<GameDataModel>()->Data().KeyPartsCount.Value(), 0) << subLevel;
        // The HUD data is optional and may still be empty here, so has_value has to be tested
        // before the key part is read.
        EXPECT_FALSE(game.Level()->HudData().has_value() && game.Level()->HudData()->CollectedKeyPart)
            << subLevel << ": a key part flies to the HUD before the run";
    }
}

// Sorts pencils into four groups before the epic one is caught: red on the track, other colours on
// the track, red carried, and red already broken. Only the first and third may change their model.
TEST(LevelController, TheEpicPencilReskinsSameColouredPencilsOnTheTrackAndCarriedButNotBrokenOnes) {
    RunnerWorld game({"level_1_a"});
    ASSERT_TRUE(game.ShowLevel());
    PlayerController* player = game.Player();
    std::vector<Pencil*> redOnTrack;
    std::vector<Pencil*> otherOnTrack;
    for (Pencil* pencil : game.TrackPencils())
        (pencil->Color() == ColorType::Red ? redOnTrack : otherOnTrack).push_back(pencil);
    // Without a red pencil on the track the loop over them would check nothing and pass, so the
    // test insists on at least one.
    ASSERT_FALSE(redOnTrack.empty());
    Pencil* carriedRed = player->Pencils().at(ColorType::Red).front();
    // A red pencil knocked off before the epic pencil is caught keeps its look.
    Pencil* brokenRed = player->AddStartPen(ColorType::Red, game.Level()->PencilPrefab(), false);
    game.StartRun();
    player->OnCollisionWithObstacle(*brokenRed);
    ASSERT_EQ(brokenRed->CurrentState(), Pencil::State::Broken);
    // Taken after the collision but before the epic pencil, so it is the plain look that the
    // broken pencil is compared with at the end.
    const std::string plain = ModelName(*carriedRed);

    BonusPencilLevelItem* bonus = Find<BonusPencilLevelItem>(game);
    ASSERT_NE(bonus, nullptr);
    bonus->Interact();
    const std::string epic = ModelName(*carriedRed);
    EXPECT_NE(epic, plain) << "the carried red pencil wears the epic model";
    for (Pencil* pencil : redOnTrack) EXPECT_EQ(ModelName(*pencil), epic);
    for (Pencil* pencil : otherOnTrack) EXPECT_NE(ModelName(*pencil), epic);
    EXPECT_EQ(ModelName(*brokenRed), plain);
    // The epic pencil itself flies into the stack as one more red pencil.
    EXPECT_EQ(player->Pencils().at(ColorType::Red).size(), 2u);
}

TEST(LevelController, BuyingTheStartPencilUpgradeAddsPencilsToTheWaitingRunner) {
    RunnerWorld game({"level_1_a"});
    ASSERT_TRUE(game.ShowLevel());
    auto upgrades = game.Resolve<UpgradeParamsConfig>();
    // The table holds a fractional value, and the number of pencils is its whole part: 2.9 would
    // give 2. The tests below clamp a negative result to 0 before adding it to the three base
    // pencils.
    auto startCount = [&](int level) {
        return static_cast<int>(std::trunc(upgrades->Get(UpgradeParamType::StartCount, level).value));
    };
    auto data = game.Resolve<GameDataModel>();
    const int level = data->Data().StartPencilsLevel.Value();
    EXPECT_EQ(game.Player()->PencilCount(), 3 + std::max(0, startCount(level)));
    // Only the saved level is changed, and no frame passes before the count is read, so the level
    // must react to the value itself. The new count replaces the old bonus; the two are not added
    // together.
    data->Data().StartPencilsLevel.SetValue(level + 2);
    EXPECT_EQ(game.Player()->PencilCount(), 3 + std::max(0, startCount(level + 2)));
    // If the table did not grow between these levels, the check above would pass even with no
    // reaction at all.
    EXPECT_GT(startCount(level + 2), startCount(level)) << "the upgrade table grows";
    EXPECT_EQ(game.Level()->StartPencilsCount(), startCount(level + 2));
}

TEST(LevelController, OnACurvedLevelTheRunnerFollowsTheSpline) {
    RunnerWorld game({"level_3_a"});
    ASSERT_TRUE(game.ShowLevel());
    for (Pencil* lying : game.TrackPencils()) game.World().Destroy(lying->GetGameObject());
    PlayerController* player = game.Player();
    auto* curve = Find<platform::SplinePath>(game);
    ASSERT_NE(curve, nullptr);
    game.StartRun();
    // Checks the runner at 1.5, 3 and 4.5 seconds, so it has to stay on the curve all along and
    // not just arrive at the right place.
    for (float seconds : {1.5f, 1.5f, 1.5f}) {
        game.Seconds(seconds);
        // The distance passed is used as the position along the spline, so this also checks that
        // the runner's own count of metres agrees with the curve's length.
        const float s = player->PassedDistance();
        const platform::Vec3 on = curve->GetPositionAtDistance(s);
        const platform::Vec3 at = player->GetTransform().GetPosition();
        EXPECT_NEAR(at.x, on.x, 1e-3f) << "at " << s << " m";
        EXPECT_NEAR(at.z, on.z, 1e-3f) << "at " << s << " m";
        platform::Vec3 tangent = curve->GetTangentAtDistance(s);
        // The runner turns only about the vertical axis, so the slope is removed from the tangent
        // before normalising. The product of the two directions is then the cosine of the angle
        // between them, and 0.999 allows about 2.6 degrees.
        tangent.y = 0.0f;
        const platform::Vec3 forward = player->GetTransform().Forward();
        EXPECT_GT(forward.x * tangent.Normalized().x + forward.z * tangent.Normalized().z, 0.999f);
    }
    // On a straight stretch the checks above would hold without any curve following; a sideways
    // shift of more than 2 shows that the path did bend.
    EXPECT_GT(std::fabs(player->GetTransform().GetPosition().x), 2.0f) << "the curve has bent the path";
}

// Records what the level asks of its pencil case; opening completes at once.
struct FakePencilCase : LevelPencilCase {
    void PanelShow() override { ++shown; }
    void PanelHide() override { ++hidden; }
    bool IsOpened() const override { return opened; }
    void IsOpened(bool value) override { opened = value; }
    // Calls back before returning, so the level has resumed colouring by the time the caller
    // checks it. It leaves `opened` alone: the level has to set that through IsOpened(true), which
    // the test relies on.
    void Open(bool, std::function<void()> onOpened) override {
        ++openings;
        onOpened();
    }
    int shown = 0, hidden = 0, openings = 0;
    bool opened = false;
};

// Runs both answers to the offer. Accepting opens the case, resumes colouring and needs a second
// FinishColoring to complete the level; declining completes it at once. Either way the panel is
// shown and hidden exactly once.
TEST(LevelController, AtTheEndOfColouringAnUnopenedPencilCaseIsOfferedFirst) {
    for (bool accept : {true, false}) {
        RunnerWorld game({"level_1_a"});
        ASSERT_TRUE(game.ShowLevel());
        SkrivoLevelInfo* level = game.Level();
        FakePencilCase pencilCase;
        level->SetPencilCase(&pencilCase);
        level->FinishColoring();
        EXPECT_EQ(pencilCase.shown, 1);
        EXPECT_FALSE(level->IsLevelCompleted()) << "the case is offered before the level completes";
        if (accept) {
            level->OnPlayerGetAdditionalPencils();
            EXPECT_TRUE(pencilCase.opened);
            EXPECT_EQ(pencilCase.openings, 1);
            EXPECT_TRUE(level->IsColoring()) << "colouring goes on with the case's pencils";
            level->FinishColoring();  // the picture is done again: the case is open now
        } else {
            level->OnPlayerDismissAdditionalPencils();
            EXPECT_EQ(pencilCase.openings, 0);
        }
        EXPECT_EQ(pencilCase.hidden, 1);
        EXPECT_TRUE(level->IsLevelCompleted()) << (accept ? "taken" : "declined");
        // The fake is a local that is destroyed before the game, so the level must let go of its
        // pointer first.
        level->SetPencilCase(nullptr);
        EXPECT_TRUE(game.StepUntil([&] { return game.TimesEntered("PencilsLevelCompleteState") == 1; }));
    }
}

// What the game's audio manager played, on the boot's quiet stand-in output.
int Played(const platform::HeadlessAudio& audio, std::string_view clip) {
    // Counts exact clip names over everything played so far, so a later count includes earlier
    // sounds.
    const std::vector<std::string> names = audio.SoundNames();
    return static_cast<int>(std::count(names.begin(), names.end(), clip));
}

TEST(LevelController, TheLevelPlaysItsMusicAndThePencilsTheirSounds) {
    RunnerWorld game({"level_1_a"});
    ASSERT_TRUE(game.ShowLevel());
    // The game resolves only the interface; the list of played sounds exists on the headless
    // output, hence the cast and its null check.
    auto audio = std::dynamic_pointer_cast<platform::HeadlessAudio>(game.Resolve<platform::IAudio>());
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return audio->MusicClip() != nullptr; }, 10));
    EXPECT_EQ(audio->MusicClip()->Name(), "Sounds/music");
    game.StartRun();
    ASSERT_TRUE(game.StepUntil([&] { return game.Player()->PencilCount() > 3; }));
    game.Frames(2);  // the clip of a first catch loads on a later frame
    EXPECT_GE(Played(*audio, "Sounds/catch_up_pencil"), 1);
    // The runner began with three pencils, so anything above that was caught, and each catch may
    // sound at most once. With 4 carried the limit is 4 - 3 = 1, which together with the check
    // above means exactly one sound.
    EXPECT_LE(Played(*audio, "Sounds/catch_up_pencil"), game.Player()->PencilCount() - 3);
    EXPECT_EQ(Played(*audio, "Sounds/broken_pencil"), 0);
    Find<BonusPencilLevelItem>(game)->Interact();
    game.Frames(2);
    EXPECT_EQ(Played(*audio, "Sounds/epic_skin"), 1);
    game.Level()->DeInitialize();
    // The music may take some steps to end, so the test waits for it instead of checking right
    // after the level shuts down.
    EXPECT_TRUE(game.StepUntil([&] { return !audio->IsMusicPlaying(); }, 40))
        << "the music stops with the level";
}

TEST(LevelController, ALevelTemplateMissingARequiredFieldLogsOneErrorAndFailsCleanly) {
    RunnerWorld game({"level_1_a"});
    ASSERT_TRUE(game.ShowLevel());
    // The first level's own template without its runner template.
    std::ifstream file("assets/levels/level_1_a.json");
    auto json = platform::ParseJson(std::string(std::istreambuf_iterator<char>(file), {}));
    ASSERT_TRUE(json.has_value());
    platform::Json& root = (*json)["objects"][0]["components"][0];
    // Confirms that the first component is the level's own, or the erase below could remove
    // nothing and the test would load an intact level.
    ASSERT_EQ(root["type"], "SkrivoLevelInfo");
    root.erase("m_playerPrefab");
    // `root` points into the document moved from here and must not be used after this line.
    auto source = platform::Template::FromJson(std::move(*json), "level_1_a.json");
    ASSERT_NE(source, nullptr);
    platform::Container& scene = *game.boot->Scene().container;
    platform::TemplateInstantiator instantiator(*scene.Resolve<platform::ComponentRegistry>());

    // Capturing starts only now, so whatever the intact level logged while loading is not counted.
    platform::LogCapture log;
    auto* broken = instantiator.InstantiateAs<SkrivoLevelInfo>(*source, game.World(), scene);
    ASSERT_NE(broken, nullptr);
    // The missing field must not crash initialisation: the object exists, gets one error naming
    // the level, object and field, and ends up without a player.
    broken->Initialize(nullptr);
    ASSERT_EQ(log.Count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsSubstring(
        platform::LogLevel::Error,
        "Level 'level_1_a': object 'level_1_a': the field 'm_playerPrefab' is not set"));
    EXPECT_EQ(broken->Player(), nullptr);
    // A level that could not start counts as completed, yet the game flow has to enter the fail
    // state, exactly once.
    EXPECT_TRUE(broken->IsLevelCompleted());
    EXPECT_TRUE(game.StepUntil([&] { return game.TimesEntered("PencilLevelFailState") == 1; }));
    // Counted again after the flow has moved on, since stepping a broken level must not add
    // further errors.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
}

}  // namespace
}  // namespace skrivo
