// The pencil-gun mode at the end of the first level: the carried pencils load into the gun,
// the trigger fires at its cadence while the finger is held, each shot colours the free mask
// part under the aim, and an aim with no free point in reach costs nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "colouring/colouring_world.h"
#include "colouring/pencil_gun.h"
#include "colouring/pencil_gun_coloring_controller.h"
#include "colouring/pencil_gun_components_storage.h"
#include "colouring/pencil_gun_count_panel.h"
#include "colouring/pencils_gun_aim.h"
#include "runner/pencils/pencil.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/services/headless_audio.h"

namespace skrivo {
namespace {

using testing::ColouringWorld;

struct GunGame : ColouringWorld {
    GunGame() : ColouringWorld(nullptr, "\"pencil_gun_enabled\": true") {}
    PencilGunComponentsStorage* Gun() { return Manager()->PencilGunComponents(); }
    PencilGunColoringController* GunController() {
        return dynamic_cast<PencilGunColoringController*>(Manager()->ColoringController());
    }
    bool ReachGun() {
        if (!ShowLevel()) return false;
        StartRun();
        Touch(platform::TouchPhase::Began, ScreenWidth * 0.5f);
        Step();
        StepUntil([this] { return Level() == nullptr || Level()->IsColoring(); }, 60 * 60);
        Touch(platform::TouchPhase::Ended, ScreenWidth * 0.5f);
        Step();
        return Level() != nullptr && Level()->IsColoring();
    }
    int Coloured() {
        int count = 0;
        for (ColoringPart* part : GunController()->Parts())
            for (int32_t v : part->UnlockParts()) count += v != -1 ? 1 : 0;
        return count;
    }
    void AimAt(ColoringPart& part, int point) {
        const platform::Vec3 p = part.PointsPositions()[static_cast<size_t>(point)]->GetPosition();
        Gun()->Aim()->SetPositionByRay({p + platform::Vec3{0, 5, 0}, {0, -1, 0}});
    }
    void Hold(float seconds) {
        World().GetInput().FeedTouch(0, platform::TouchPhase::Began, {20, 20});
        Seconds(seconds);
        World().GetInput().FeedTouch(0, platform::TouchPhase::Ended, {20, 20});
        Step();
    }
};

TEST(PencilGun, ThePencilsLoadIntoTheGunAndEachShotColoursTheMaskPartUnderTheAim) {
    GunGame game;
    ASSERT_TRUE(game.ReachGun());
    ASSERT_NE(game.GunController(), nullptr);
    EXPECT_TRUE(game.GunController()->IsActive());
    const int carried = game.Player()->PencilCount();
    EXPECT_EQ(game.Gun()->PencilGun()->PencilsCount(), carried);

    ColoringPart* walls = game.GunController()->Parts().front();
    game.AimAt(*walls, 4);
    game.Hold(0.5f);
    game.Seconds(0.6f);
    const int shot = carried - game.Gun()->PencilGun()->PencilsCount();
    EXPECT_GE(shot, 1);
    EXPECT_EQ(game.Player()->PencilCount(), carried - shot);  // out of the runner's stack too
    EXPECT_EQ(game.Coloured(), shot);                         // one mask part per pencil
    EXPECT_EQ(walls->UnlockParts()[4], 4);
    EXPECT_EQ(game.Data().Progress->Parts[0].UnlockParts[4], 4);
    game.Frames(2);  // a clip played for the first time loads on a later frame
    auto audio = std::dynamic_pointer_cast<platform::HeadlessAudio>(game.Resolve<platform::IAudio>());
    ASSERT_NE(audio, nullptr);
    const std::vector<std::string> sounds = audio->SoundNames();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Sounds/hit_coin"), shot)
        << "one hit per landed pencil";

    // Holding on until every free point in reach is coloured; then holding costs nothing.
    for (int hold = 0; hold < 6; ++hold) {
        game.Hold(0.5f);
        game.Seconds(0.6f);
    }
    const int left = game.Gun()->PencilGun()->PencilsCount();
    const platform::Vec3 aim = game.Gun()->Aim()->AimPosition();
    for (ColoringPart* part : game.GunController()->Parts())
        for (size_t k = 0; k < part->PointsPositions().size(); ++k)
            if (platform::Vec3::Distance(part->PointsPositions()[k]->GetPosition(), aim) <
                game.Gun()->Aim()->AimRadius()) {
                EXPECT_NE(part->UnlockParts()[k], -1) << part->GetGameObject()->GetName() << " " << k;
            }
    game.Hold(0.5f);
    game.Seconds(0.6f);
    EXPECT_EQ(game.Gun()->PencilGun()->PencilsCount(), left);
}

TEST(PencilGun, AMagazineEmptiedBeforeThePictureIsDoneEndsTheLevelOnce) {
    GunGame game;
    ASSERT_TRUE(game.ReachGun());
    game.Level()->PencilCase()->IsOpened(true);  // no pencil-case offer this time
    PencilGun* gun = game.Gun()->PencilGun();
    ASSERT_GT(gun->PencilsCount(), 0);
    platform::LogCapture log;
    // The magazine runs dry without a last shot (pencils lost on the way): nothing can follow.
    while (Pencil* pencil = gun->RemovePencil()) {
        game.Manager()->RemovePencil(pencil);
        game.World().Destroy(pencil->GetGameObject());
    }
    ASSERT_GT(game.GunController()->PictureBrush()->CountNotReservedParts(), 0);
    EXPECT_TRUE(
        game.StepUntil([&] { return game.Level() == nullptr || game.Level()->IsLevelCompleted(); }, 120));
    game.Seconds(1.0f);
    EXPECT_FALSE(log.ContainsSubstring(platform::LogLevel::Error, "Something try to complete level again"));
}

TEST(PencilGun, ABadgeOverTheGunShowsHowManyPencilsItHoldsAndGoesWithTheLevel) {
    GunGame game;
    ASSERT_TRUE(game.ReachGun());
    auto badge = [&] {
        auto* panel = game.World().FindObjectOfType<PencilGunCountPanel>();
        return panel != nullptr && panel->State() == UIPanel::PanelState::Show ? panel : nullptr;
    };
    ASSERT_TRUE(game.StepUntil([&] { return badge() != nullptr; }, 120));
    PencilGun* gun = game.Gun()->PencilGun();
    game.Step();
    EXPECT_EQ(badge()->ShownCount(), gun->PencilsCount());
    // Above the gun where the camera sees it, on the screen.
    const platform::Vec3 seen =
        platform::Camera::Main(game.World())->WorldToScreenPoint(gun->GetTransform().GetPosition());
    const platform::Vec2 at = badge()->BadgeScreenPosition();
    EXPECT_NEAR(at.x, seen.x, 1.0f);
    EXPECT_GT(at.y, seen.y);
    EXPECT_LT(at.y, static_cast<float>(ColouringWorld::ScreenHeight));

    game.AimAt(*game.GunController()->Parts().front(), 4);
    game.Hold(0.5f);
    game.Seconds(0.6f);
    EXPECT_EQ(badge()->ShownCount(), gun->PencilsCount()) << "the count follows each shot";

    game.Level()->PencilCase()->IsOpened(true);  // no pencil-case offer this time
    game.Level()->FinishColoring();
    EXPECT_TRUE(
        game.StepUntil([&] { return game.World().FindObjectOfType<PencilGunCountPanel>() == nullptr; }, 120))
        << "the badge goes with the gun";
}

TEST(PencilGun, TheAimStaysOnTheBoardAndAPointAtTheRadiusIsNotHit) {
    GunGame game;
    ASSERT_TRUE(game.ReachGun());
    PencilsGunAim* aim = game.Gun()->Aim();
    // Far off the board: the marker stays on its edge, on the plane.
    aim->SetPositionByRay({{100, 5, 100}, {0, -1, 0}});
    const platform::Vec3 clamped = aim->AimPosition();
    EXPECT_EQ(aim->Clamp(clamped), clamped);
    EXPECT_LT(std::abs(clamped.x - game.GunController()->GetTransform().GetPosition().x), 2.5f);
    // A ray along the plane leaves it where it was.
    aim->SetPositionByRay({{0, clamped.y, 0}, {1, 0, 0}});
    EXPECT_EQ(aim->AimPosition(), clamped);
    ColoringPart* part = game.GunController()->Parts().front();
    const platform::Vec3 point = part->PointsPositions()[0]->GetPosition();
    auto* brush = game.GunController()->PictureBrush();
    EXPECT_FALSE(brush->GetShootInfo(point + platform::Vec3{0.25f, 0, 0}, 0.25f).TargetPart() == part &&
                 brush->GetShootInfo(point + platform::Vec3{0.25f, 0, 0}, 0.25f).PointId() == 0);
    EXPECT_TRUE(brush->GetShootInfo(point, 0.01f).CanShoot());
}

}  // namespace
}  // namespace skrivo
