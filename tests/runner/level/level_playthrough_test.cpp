// Every level of the game is played through headless by a simple player: one finger held
// down, steering toward the pencils lying ahead and away from obstacles in the way. Each
// sub-level must reach the finish with a good stack left, and the level must complete.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/json.h"
#include "platform/physics/collider.h"
#include "platform/spline/spline_path.h"
#include "runner/game_data/common_game_config.h"
#include "runner/runner_world.h"

namespace skrivo {
namespace {

using platform::TouchPhase;
using testing::RunnerWorld;

// Where the simple player wants to be: in the lane (of five across the track) with the most
// pencils within 9 m ahead and clear of obstacles within 7 m ahead. A pane across the whole
// track (a glass) is no reason to change lanes.
float WantedLateral(RunnerWorld& game, PlayerController& player, bool curved) {
    constexpr float kLanes[] = {-0.9f, -0.45f, 0.0f, 0.45f, 0.9f};
    constexpr float kStackHalfWidth = 0.85f;
    const platform::Transform& runner = player.GetTransform();
    const float origin = curved ? 0.0f : runner.GetPosition().x;
    float score[5] = {};
    for (int lane = 0; lane < 5; ++lane) score[lane] = -0.2f * std::fabs(kLanes[lane] - player.TargetX());
    for (Pencil* pencil : game.TrackPencils()) {
        const platform::Vec3 local = runner.InverseTransformPoint(pencil->GetTransform().GetPosition());
        if (local.z < 0.3f || local.z > 9.0f) continue;
        for (int lane = 0; lane < 5; ++lane) {
            if (std::fabs(origin + local.x - kLanes[lane]) < 0.6f) score[lane] += 1.0f / (1.0f + local.z);
        }
    }
    for (platform::Collider* collider :
         game.Level()->GetGameObject()->GetComponentsInChildren<platform::Collider>()) {
        platform::GameObject* object = collider->GetGameObject();
        if (collider->IsTrigger() || object->GetLayer() != 7 || object->CompareTag("Borders")) continue;
        const platform::Bounds bounds = collider->GetBounds();
        if (bounds.Size().x > 3.0f || bounds.Size().y < 0.05f) continue;
        const platform::Vec3 local = runner.InverseTransformPoint(bounds.center);
        if (local.z < -0.5f || local.z > 7.0f) continue;
        const float halfWidth = std::max(bounds.Size().x, bounds.Size().z) * 0.5f;
        for (int lane = 0; lane < 5; ++lane) {
            const float gap = std::fabs(origin + local.x - kLanes[lane]) - halfWidth - kStackHalfWidth;
            if (gap < 0.0f) score[lane] -= 10.0f * (1.0f - gap);
        }
    }
    int best = 0;
    for (int lane = 1; lane < 5; ++lane) {
        if (score[lane] > score[best]) best = lane;
    }
    return kLanes[best];
}

struct Played {
    int pencilsAtFinish = 0;
    float seconds = 0.0f;
};

// Plays the shown sub-level with a finger held down until the runner stops.
Played PlaySubLevel(RunnerWorld& game) {
    Played played;
    game.StartRun();
    PlayerController* player = game.Player();
    if (player == nullptr || !player->IsMoving()) return played;
    const bool curved =
        player->MovingRoot() != nullptr &&
        game.Level()->GetGameObject()->GetComponentsInChildren<platform::SplinePath>().size() > 0;
    const float side = game.Resolve<CommonGameConfig>()->playerSideSpeed;
    float finger = RunnerWorld::ScreenWidth * 0.5f;
    game.Touch(TouchPhase::Began, finger);
    game.Step();
    for (int frame = 0; frame < 60 * 60; ++frame) {
        player = game.Player();
        if (player == nullptr || !player->IsMoving()) break;
        const float gap = WantedLateral(game, *player, curved) - player->TargetX();
        float dx = gap * RunnerWorld::ScreenWidth * (1.0f + std::fabs(player->TargetX())) / side;
        dx = std::clamp(dx, -12.0f, 12.0f);
        finger += dx;
        game.Touch(TouchPhase::Moved, finger);
        game.Step();
        played.seconds += RunnerWorld::Frame;
    }
    game.Touch(TouchPhase::Ended, finger);
    game.Step();
    if (player != nullptr) {
        played.pencilsAtFinish = player->PencilCount();
    }
    return played;
}

class LevelPlaythrough : public ::testing::TestWithParam<std::vector<std::string>> {};

// Colouring itself is tested with the colouring; here each sub-level's colouring is ended as
// the colouring manager ends it (FinishColoring) once it has the carried pencils.
TEST_P(LevelPlaythrough, EverySubLevelIsPlayedToTheFinishAndTheLevelCompletes) {
    const std::vector<std::string>& subLevels = GetParam();
    RunnerWorld game(subLevels);
    for (const std::string& subLevel : subLevels) {
        ASSERT_TRUE(game.StepUntil([&] {
            return game.Player() != nullptr && game.Level()->GetGameObject()->GetName() == subLevel;
        })) << subLevel
            << " is shown; flow: " << game.State();
        game.Seconds(1.2f);
        const Played played = PlaySubLevel(game);
        std::printf("%s: %.1f s to the finish, %d pencils carried over it\n", subLevel.c_str(),
                    played.seconds, played.pencilsAtFinish);
        ASSERT_EQ(game.TimesEntered("PencilLevelFailState"), 0) << subLevel << " failed";
        EXPECT_GE(played.pencilsAtFinish, 3) << subLevel;

        SkrivoLevelInfo* level = game.Level();
        ASSERT_TRUE(game.StepUntil([&] { return level->IsColoring(); }, 240))
            << subLevel << " hands its pencils to colouring";
        level->FinishColoring();
        // A level with a pencil case offers it first; the player declines.
        if (!level->IsLevelCompleted() && level->PencilCase() != nullptr)
            level->OnPlayerDismissAdditionalPencils();
        EXPECT_TRUE(level->IsLevelCompleted()) << subLevel;
    }
    EXPECT_TRUE(game.StepUntil([&] { return game.TimesEntered("PencilsLevelCompleteState") == 1; }))
        << "flow: " << game.State();
    EXPECT_EQ(game.TimesEntered("PencilLevelFailState"), 0);
    for (const auto& entry : game.log.Entries()) {
        EXPECT_NE(entry.level, platform::LogLevel::Error) << entry.line;
    }
}

// Every level of the game's level list, with its sub-levels in play order.
std::vector<std::vector<std::string>> GameLevels() {
    std::ifstream file("assets/configs/levels_config.json");
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::vector<std::string>> levels;
    auto json = platform::ParseJson(text.str());
    if (!json) return levels;
    for (const platform::Json& entry : (*json)["Levels"]) {
        std::vector<std::string> subLevels;
        for (const platform::Json& id : entry["sublevel_ids"]) subLevels.push_back(id.get<std::string>());
        levels.push_back(subLevels);
    }
    return levels;
}

std::string LevelName(const ::testing::TestParamInfo<std::vector<std::string>>& info) {
    return info.param.empty() ? "none" : info.param.front();
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPlaythrough, ::testing::ValuesIn(GameLevels()), LevelName);

}  // namespace
}  // namespace skrivo
