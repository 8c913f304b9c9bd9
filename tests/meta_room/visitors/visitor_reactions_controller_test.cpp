// The reactions' pool: one instance per template when shown, picked by the request's kind,
// attached to the visitor's head while it plays and given back afterwards.

#include <gtest/gtest.h>

#include "meta_room/visitors/visitor_reaction_view.h"
#include "platform/render/particle_system.h"
#include "visitors_world.h"

namespace skrivo {
namespace {

using testing::RoomLayout;
using testing::VisitorsWorld;

// Follows two reactions through the whole cycle: taken from the pool, attached to the head, played
// and returned.
TEST(VisitorReactionsController, APlayingReactionSitsOnTheHeadAndGoesBackToThePool) {
    VisitorsWorld game;
    RoomLayout layout;
    layout.reactions = {"Visitors/Reactions/Hearts"};
    game.Build(layout);
    game.reactions->Initialize();
    // The argument is the template's position in layout.reactions, not a number of instances.
    ASSERT_EQ(game.reactions->PooledCount(0), 1u);

    platform::GameObject* head = game.world.CreateGameObject("HeadTag");
    head->GetTransform().SetPosition({1, 1.6f, 0});
    game.reactions->PlayReaction({&head->GetTransform(), false, 1.5f});
    game.reactions->PlayReaction({&head->GetTransform(), false, 1.5f});
    // Both at once: the second made a new instance of the same template.
    EXPECT_EQ(game.reactions->PooledCount(0), 0u);
    // The first request took the one pooled instance, so the second found the pool empty.
    EXPECT_EQ(game.reactions->RunningCount(), 2u);
    game.Step(0.1f);
    auto* view = head->GetComponentInChildren<VisitorReactionView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->InProgress);
    EXPECT_TRUE(view->Effect()->IsPlaying() || view->Effect()->ParticleCount() > 0);
    EXPECT_LE((view->GetTransform().GetPosition() - platform::Vec3{1, 1.6f, 0}).Length(), 1e-4f);

    // Together with the 0.1 s above this runs past the 1.5 s asked for, so both reactions have
    // ended.
    game.Step(2.0f);
    EXPECT_EQ(game.reactions->RunningCount(), 0u);
    // The extra instance stays in the pool too, which has grown from 1 to 2.
    EXPECT_EQ(game.reactions->PooledCount(0), 2u);
    // Returned views must be detached, or destroying the head later would destroy pooled instances
    // with it. Passing true includes inactive objects.
    EXPECT_EQ(head->GetComponentInChildren<VisitorReactionView>(true), nullptr);
    for (VisitorReactionView* pooled : game.world.FindObjectsOfType<VisitorReactionView>(true)) {
        EXPECT_FALSE(pooled->GetGameObject()->IsActiveSelf());
    }
    EXPECT_EQ(game.log.Count(platform::LogLevel::Error), 0u);
}

TEST(VisitorReactionsController, NewPictureRequestsTakeOnlyNewPictureReactions) {
    VisitorsWorld game;
    RoomLayout layout;
    layout.reactions = {"Visitors/Reactions/Hearts", "Visitors/Reactions/NewPictureStars"};
    game.Build(layout);
    game.reactions->Initialize();
    platform::GameObject* head = game.world.CreateGameObject("HeadTag");
    // Several rounds, because a wrong pick among the two templates might not show on the first.
    for (int i = 0; i < 6; ++i) {
        game.reactions->PlayReaction({&head->GetTransform(), true, 1.0f});
        game.Step(0.05f);
        for (VisitorReactionView* view : game.world.FindObjectsOfType<VisitorReactionView>()) {
            EXPECT_TRUE(!view->InProgress || view->ForNewPictureOpened());
        }
        // Lets the reaction finish, so that the next round starts with nothing running.
        game.Step(2.5f);
    }
    EXPECT_EQ(game.log.Count(platform::LogLevel::Error), 0u);
}

TEST(VisitorReactionsController, WithoutNewPictureReactionsANewPictureRequestIsAnError) {
    VisitorsWorld game;
    RoomLayout layout;
    layout.reactions = {"Visitors/Reactions/Hearts", "Visitors/Reactions/Stars"};
    game.Build(layout);
    game.reactions->Initialize();
    // Neither template is for new pictures, and the request must not fall back to an ordinary one:
    // nothing may run.
    game.reactions->PlayReaction({&game.room->GetTransform(), true, 1.0f});
    EXPECT_TRUE(game.log.Contains(platform::LogLevel::Error, "There is no reactions in list!"));
    EXPECT_EQ(game.reactions->RunningCount(), 0u);
}

TEST(VisitorReactionsController, AMissingTemplateIsOneErrorAndNeverPicked) {
    VisitorsWorld game;
    RoomLayout layout;
    layout.reactions = {"0123456789abcdef0123456789abcdef", "Visitors/Reactions/Hearts"};
    game.Build(layout);
    game.reactions->Initialize();
    platform::GameObject* head = game.world.CreateGameObject("HeadTag");
    for (int i = 0; i < 8; ++i) {
        game.reactions->PlayReaction({&head->GetTransform(), false, 1.0f});
        game.Step(2.0f);
    }
    // The one error has to come from the missing template itself. Picking it in any of the eight
    // requests would be expected to add more.
    EXPECT_EQ(game.log.Count(platform::LogLevel::Error), 1u);
    // The missing template keeps its place in the list, so Hearts is still at index 1. Each 2 s
    // step outlasts the 1 s reaction, so one instance serves all the requests.
    EXPECT_EQ(game.reactions->PooledCount(1), 1u);
}

TEST(VisitorReactionsController, AVisitorGoingMidReactionTakesItAlong) {
    VisitorsWorld game;
    RoomLayout layout;
    layout.reactions = {"Visitors/Reactions/Stars"};
    game.Build(layout);
    game.reactions->Initialize();
    platform::GameObject* head = game.world.CreateGameObject("HeadTag");
    game.reactions->PlayReaction({&head->GetTransform(), false, 1.0f});
    game.Step(0.2f);
    // The view hangs under the head and is destroyed with it in mid-play, so the controller has to
    // drop it from the running ones without touching it again.
    game.world.Destroy(head);
    game.Step(3.0f);
    EXPECT_EQ(game.reactions->RunningCount(), 0u);
    // The next request makes a new instance.
    game.reactions->PlayReaction({&game.room->GetTransform(), false, 1.0f});
    game.Step(3.0f);
    // Only the new instance came back: a count of 2 would mean that the destroyed one had been
    // pooled as well.
    EXPECT_EQ(game.reactions->PooledCount(0), 1u);
    game.reactions->DeInitialize();
    // A short step before looking, so that destruction put off to the end of a frame has taken
    // place.
    game.Step(0.1f);
    EXPECT_TRUE(game.world.FindObjectsOfType<VisitorReactionView>(true).empty());
}

}  // namespace
}  // namespace skrivo
