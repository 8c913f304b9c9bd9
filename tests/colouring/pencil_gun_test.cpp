// The pencil-gun mode at the end of the first level: the carried pencils load into the gun,
// the trigger fires at its cadence while the finger is held, each shot colours the free mask
// part under the aim, and an aim with no free point in reach costs nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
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
    // (Read back through its transform, the position may differ from the clamped point in the
    // last bit.)
    EXPECT_LT(platform::Vec3::Distance(aim->Clamp(clamped), clamped), 1e-5f);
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

// Every corner of the drawn aim mark, in the board's own coordinates.
std::vector<platform::Vec3> MarkOnBoard(PencilsGunAim& aim, const platform::Transform& board) {
    std::vector<platform::Vec3> points;
    const auto* filter = aim.GetComponent<platform::MeshFilter>();
    if (filter == nullptr || !filter->GetSharedMesh()) return points;
    for (const platform::Vec3& p : filter->GetSharedMesh()->Positions())
        points.push_back(board.InverseTransformPoint(aim.GetTransform().TransformPoint(p)));
    return points;
}

TEST(PencilGun, TheAimMarkIsARingInTheGunsColourDrawnWholeOnThePaperWhereverItIsDragged) {
    GunGame game;
    ASSERT_TRUE(game.ReachGun());
    PencilsGunAim* aim = game.Gun()->Aim();
    platform::Transform* board = game.GunController()->GetTransform().Find("Board");
    ASSERT_NE(board, nullptr);
    const auto* boardMesh =
        board->GetGameObject()->GetComponent<platform::MeshFilter>()->GetSharedMesh().get();
    ASSERT_NE(boardMesh, nullptr);
    const platform::Bounds paper = boardMesh->GetBounds();

    const auto* filter = aim->GetComponent<platform::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    const platform::Mesh& mark = *filter->GetSharedMesh();
    EXPECT_GT(mark.VertexCount(), 100u) << "a ring and a crosshair, not a square";
    EXPECT_EQ(mark.Colors().size(), mark.VertexCount());
    const auto gunBlue = std::count_if(mark.Colors().begin(), mark.Colors().end(), [](platform::Color c) {
        return c.b > 0.7f && c.r < 0.45f && c.g < 0.5f;
    });
    EXPECT_GT(gunBlue, 0) << "the mark is in the gun body's colour";

    // Dragged far past each side and corner: every point of the mark stays on the paper, on
    // its picture side, above the parts.
    const platform::Vec3 centre = aim->AimPosition();
    const platform::Vec3 pushes[] = {{100, 0, 0},  {-100, 0, 0},  {0, 0, 100},
                                     {0, 0, -100}, {100, 0, 100}, {-100, 0, -100}};
    for (platform::Vec3 push : pushes) {
        aim->SetPositionByRay({centre + push + platform::Vec3{0, 5, 0}, {0, -1, 0}});
        const std::vector<platform::Vec3> drawn = MarkOnBoard(*aim, *board);
        ASSERT_FALSE(drawn.empty());
        for (const platform::Vec3& p : drawn) {
            ASSERT_LE(std::abs(p.x - paper.center.x), paper.extents.x) << push.x << "," << push.z;
            ASSERT_LE(std::abs(p.y - paper.center.y), paper.extents.y) << push.x << "," << push.z;
            // The board's face looks along its -forward: the mark lies a little in front of it,
            // in front of the parts too (they lie 0.06 over the board), not up on the aiming plane.
            EXPECT_LT(p.z, -0.06f);
            EXPECT_GT(p.z, -0.15f);
        }
    }
    // Still reachable: a picture point at the paper's very edge is inside the hit radius of
    // the mark pushed against that edge.
    aim->SetPositionByRay({centre + platform::Vec3{-100, 5, 0}, {0, -1, 0}});
    const platform::Vec3 edge = board->TransformPoint({paper.center.x - paper.extents.x, 0, 0});
    const platform::Vec3 gap = aim->AimPosition() - edge;
    EXPECT_LT(std::abs(platform::Vec3::Dot(gap, board->Right())), aim->AimRadius());
}

}  // namespace
}  // namespace skrivo
