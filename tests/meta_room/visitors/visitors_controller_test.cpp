// The room's visitors on a small room: how many come, that they walk (not jump) between free
// points and stand facing their pictures, what they prefer, how they all react to a newly
// uncovered picture, and what bad room data costs.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "meta_room/visitors/visitor_reaction_view.h"
#include "visitors_world.h"

namespace skrivo {
namespace {

using testing::RoomLayout;
using testing::VisitorsWorld;

// GoogleTest builds a new fixture for each test, so the world and both maps start empty. Tests
// that go through several cases build a separate VisitorsWorld per case and leave this one
// unbuilt.
class VisitorsTest : public ::testing::Test {
protected:
    // Build has to come first: it creates the two controllers that the world's Show initialises.
    void Show(const RoomLayout& layout) {
        game.Build(layout);
        game.Show();
    }
    // Every frame: no point has two visitors, and a standing visitor is at its point.
    void CheckEveryFrameFor(float seconds) {
        // The cast drops a fraction of a frame. At 30 frames a second, 40 seconds make about 1200
        // checked frames.
        for (int frame = 0; frame < static_cast<int>(seconds / VisitorsWorld::Frame); ++frame) {
            game.world.Step(VisitorsWorld::Frame);
            // Starts empty in each frame, because a point may pass from one visitor to another
            // over time and sharing is wrong only within the same frame.
            std::set<const VisitorPoint*> taken;
            for (Visitor* visitor : game.visitors->Visitors()) {
                const VisitorPoint* point = visitor->CurrentPoint();
                // A fatal assertion returns from this helper alone; the calling test carries on
                // with its own checks.
                ASSERT_NE(point, nullptr);
                ASSERT_TRUE(taken.insert(point).second) << "two visitors share " << point->GetGameObject()->GetName();
                const platform::Vec3 at = visitor->GetTransform().GetPosition();
                // The first sighting of a visitor has no earlier position to compare with and is
                // just stored. After that a step may cover 1.8 / 30 = 0.06 units, plus 0.001 for
                // rounding.
                auto last = positions.find(visitor);
                if (last != positions.end()) {
                    // Walking, not jumping: no faster than the agent's pace.
                    EXPECT_LE(VisitorsWorld::Flat(at, last->second), 1.8f * VisitorsWorld::Frame + 1e-3f);
                }
                positions[visitor] = at;
                // CurrentPoint is already the destination while a visitor walks, so the distance
                // is checked only once the point reports that its visitor has arrived.
                if (point->State == VisitorPointState::HasVisitor) {
                    EXPECT_LE(VisitorsWorld::Flat(at, point->GetTransform().GetPosition()), 0.35f);
                }
                // Collects distinct points, those headed for as well as those reached; the walking
                // test reads the size of this set afterwards.
                points[visitor].insert(point);
            }
        }
    }

    VisitorsWorld game;
    // Where each visitor was in the previous checked frame.
    std::map<const Visitor*, platform::Vec3> positions;
    std::map<const Visitor*, std::set<const VisitorPoint*>> points;
};

TEST_F(VisitorsTest, MoreFinishedPicturesBringMoreVisitors) {
    // From one counted picture on, the number is 3 + counted - 1. Five finished give 7. With
    // picture 4 still covered four count, giving 6; with ids 0 to 2 finished and 2 covered, two
    // count, giving 4.
    struct Case {
        int32_t progressId, lastUnlockPictureId, expected;
    };
    // No or one finished picture: 3; five: 7; the picture still behind its cover does not count.
    for (const Case& c : {Case{0, -1, 3}, Case{1, -1, 3}, Case{5, -1, 7}, Case{5, 4, 6}, Case{3, 2, 4}}) {
        // A new world per case, because Build adds another room and more frames to whatever the
        // world already holds.
        VisitorsWorld world;
        RoomLayout layout;
        layout.progressId = c.progressId;
        layout.lastUnlockPictureId = c.lastUnlockPictureId;
        world.Build(layout);
        world.Show();
        EXPECT_EQ(world.visitors->MaxVisitorsCount(), c.expected) << c.progressId << "/" << c.lastUnlockPictureId;
        EXPECT_EQ(static_cast<int32_t>(world.visitors->Visitors().size()), c.expected);
        // Five characters: nobody comes twice before all five have come.
        std::map<std::string, int> people;
        for (Visitor* visitor : world.visitors->Visitors()) {
            const std::string& name = visitor->GetGameObject()->GetName();
            // The part of the name before the first space identifies the character; a name without
            // a space is kept whole.
            ++people[name.substr(0, name.find(' '))];
        }
        // With 3 visitors all three must differ. With 7 the five templates are used up, so five
        // distinct names are the most there can be.
        EXPECT_EQ(people.size(), static_cast<size_t>(std::min(c.expected, 5)));
        EXPECT_EQ(world.log.Count(platform::LogLevel::Error), 0u);
    }
}

TEST_F(VisitorsTest, VisitorsWalkBetweenFreePointsAndStandFacingThePictures) {
    // The default layout has 5 finished pictures with 3 points each: 15 points for 7 visitors,
    // which leaves 8 free to walk to.
    Show({});
    ASSERT_EQ(game.visitors->Visitors().size(), 7u);
    // Placed at once at their first points, already looking at the pictures.
    for (Visitor* visitor : game.visitors->Visitors()) {
        const VisitorPoint* point = visitor->CurrentPoint();
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->State, VisitorPointState::HasVisitor);
        EXPECT_LE(VisitorsWorld::Flat(visitor->GetTransform().GetPosition(), point->GetTransform().GetPosition()), 0.01f);
        // Facing is a cosine, so 0.99 allows about 8 degrees off. No frame has been stepped yet,
        // so the first placement alone must set the direction.
        EXPECT_GT(VisitorsWorld::Facing(*visitor, point->Picture()->GetTransform().GetPosition()), 0.99f);
    }
    // Has to run before the checks below, since it fills the sets of points they count.
    CheckEveryFrameFor(40.0f);
    for (Visitor* visitor : game.visitors->Visitors()) {
        EXPECT_GE(points[visitor].size(), 3u) << visitor->GetGameObject()->GetName() << " kept walking";
    }
    // Whoever stands still stands facing its picture, in one of the moves of its graph.
    int standing = 0;
    for (Visitor* visitor : game.visitors->Visitors()) {
        // A visitor on its way looks where it walks, so it is left out here.
        if (visitor->CurrentPoint()->State != VisitorPointState::HasVisitor) continue;
        ++standing;
        EXPECT_GT(VisitorsWorld::Facing(*visitor, visitor->CurrentPoint()->Picture()->GetTransform().GetPosition()), 0.98f);
        const auto* animator = visitor->GetComponent<platform::Animator>();
        EXPECT_TRUE(animator->GetCurrentStateName().starts_with("Idle")) << animator->GetCurrentStateName();
    }
    // Without this the loop above would pass even if it had skipped everyone.
    EXPECT_GT(standing, 0);
    EXPECT_EQ(game.log.Count(platform::LogLevel::Error), 0u);
}

TEST_F(VisitorsTest, WhileAPictureWaitsBehindItsCoverNobodyGoesToIt) {
    RoomLayout layout;
    layout.lastUnlockPictureId = 4;
    Show(layout);
    // Build gives frame i the picture id i, so frames[4] is the picture that the layout keeps
    // covered.
    const std::vector<VisitorPoint*> waiting = game.PointsOf(game.frames[4]);
    for (int second = 0; second < 30; ++second) {
        game.Step(1.0f);
        // Empty rules out a visitor on its way as well as one standing there. The state is sampled
        // once a second, after 30 frames.
        for (VisitorPoint* point : waiting) EXPECT_EQ(point->State, VisitorPointState::Empty) << second;
    }
}

TEST_F(VisitorsTest, AnUncoveredPictureTurnsEveryoneAndFillsItsPoints) {
    RoomLayout layout;
    layout.lastUnlockPictureId = 4;
    Show(layout);
    // Six seconds of ordinary behaviour first, so the event interrupts visitors in the middle of
    // their routine.
    game.Step(6.0f);
    const size_t count = game.visitors->Visitors().size();
    // Four of the five finished pictures count: 3 + 4 - 1.
    ASSERT_EQ(count, 6u);

    // The record is changed before the call, so whatever reads it during the reaction no longer
    // finds picture 4 waiting.
    game.gameData->Data().LastUnlockPictureId = -1;
    PictureItem& uncovered = *game.frames[4];
    game.visitors->PictureUnlocked(uncovered);
    EXPECT_EQ(game.log.Entries().size() > 0, true);
    for (Visitor* visitor : game.visitors->Visitors()) {
        // No frame has passed since the call, so the state change and its log line must happen
        // inside PictureUnlocked itself.
        EXPECT_TRUE(game.log.Contains(platform::LogLevel::Info,
                                      "PictureUnlockedState starts " + visitor->GetGameObject()->GetName()));
        EXPECT_TRUE(visitor->IsNewPictureOpened());
    }
    game.Step(0.5f);
    const platform::Vec3 picture = uncovered.GetTransform().GetPosition();
    for (Visitor* visitor : game.visitors->Visitors()) {
        EXPECT_EQ(visitor->GetComponent<platform::Animator>()->GetCurrentStateName(), "NewPicture");
        EXPECT_GT(VisitorsWorld::Facing(*visitor, picture), 0.98f) << visitor->GetGameObject()->GetName();
    }

    // Three points face the new picture: three visitors head for them (the others go anywhere free)
    // and each stands there a while.
    const std::vector<VisitorPoint*> front = game.PointsOf(&uncovered);
    game.Step(1.0f);  // past the surprise
    size_t heading = 0;
    // Each comparison adds 0 or 1. The sum must equal the number of front points: fewer would
    // leave one unused, more would mean sharing.
    for (Visitor* visitor : game.visitors->Visitors()) heading += visitor->CurrentPoint()->Picture() == &uncovered;
    EXPECT_EQ(heading, front.size());
    std::set<const VisitorPoint*> reached;
    game.StepUntil(
        [&] {
            // Arrivals are gathered over time, because the first visitor may have left again
            // before the third gets there.
            for (VisitorPoint* point : front)
                if (point->State == VisitorPointState::HasVisitor) reached.insert(point);
            return reached.size() == front.size();
        },
        15.0f);
    EXPECT_EQ(reached.size(), front.size());
    // Both outcomes must be logged: with six visitors and three points, some get a point at the
    // new picture and others do not.
    EXPECT_TRUE(game.log.ContainsSubstring(platform::LogLevel::Info, ", picture matching is true"));
    EXPECT_TRUE(game.log.ContainsSubstring(platform::LogLevel::Info, ", picture matching is false"));

    // Over the new picture they show the reactions kept for new pictures.
    bool newPictureReaction = false;
    game.StepUntil(
        [&] {
            // The flag stays set once a view has matched, and a view counts only while its
            // reaction is running.
            for (VisitorReactionView* view : game.world.FindObjectsOfType<VisitorReactionView>())
                newPictureReaction |= view->InProgress && view->ForNewPictureOpened();
            return newPictureReaction;
        },
        6.0f);
    EXPECT_TRUE(newPictureReaction);
    EXPECT_EQ(game.log.Count(platform::LogLevel::Error), 0u);
}

TEST_F(VisitorsTest, WithEveryPointTakenThereIsNoNextPoint) {
    RoomLayout layout;
    layout.pictures = 2;
    layout.pointsPerPicture = 2;
    layout.progressId = 2;
    // 3 + 2 - 1 = 4 visitors for 2 x 2 points, so the first placement already fills the room.
    Show(layout);  // 4 visitors wanted, 4 points
    ASSERT_EQ(game.visitors->Visitors().size(), 4u);
    // Cleared so that the error found below can come only from the direct call.
    game.log.Clear();
    Visitor* visitor = game.visitors->Visitors().front();
    EXPECT_EQ(game.visitors->GetNextPoint(visitor->CurrentPoint(), nullptr), nullptr);
    EXPECT_TRUE(game.log.Contains(platform::LogLevel::Error, "its impossible, we cant find a point, check room settings"));
    // Nowhere to go, the visitors stay and keep looking; nothing breaks.
    game.Step(20.0f);
    // A failed search must not cost a visitor the point it already holds.
    for (Visitor* v : game.visitors->Visitors()) ASSERT_NE(v->CurrentPoint(), nullptr);
}

TEST_F(VisitorsTest, MoreVisitorsThanPointsStopsAtThePoints) {
    RoomLayout layout;
    layout.pictures = 2;
    layout.pointsPerPicture = 1;
    layout.progressId = 2;
    Show(layout);
    EXPECT_EQ(game.visitors->Visitors().size(), 2u);
    // Four are wanted and two fit, yet the shortage is reported once, not once per visitor left
    // out.
    EXPECT_EQ(game.log.Count(platform::LogLevel::Error), 1u);
}

TEST_F(VisitorsTest, BadRoomDataIsOneErrorAndNoCrash) {
    struct Case {
        const char* what;
        RoomLayout layout;
        std::string error;  // empty: an error naming the missing template
        size_t visitors;
    };
    RoomLayout noPoints;
    noPoints.pointsPerPicture = 0;
    RoomLayout noTemplates;
    noTemplates.visitors = {};
    RoomLayout oneMissing;
    // The second entry matches no catalogue name and so reaches the controller as a raw key. The
    // one good template must still supply all 7 visitors.
    oneMissing.visitors = {"Visitors/VisitorGirl", "0123456789abcdef0123456789abcdef"};
    RoomLayout allMissing;
    allMissing.visitors = {"0123456789abcdef0123456789abcdef"};
    for (const Case& c : {Case{"no points", noPoints, "there are no visitors points in room GalleryRoom", 0},
                          Case{"no templates", noTemplates, "there are no visitors prefabs in room GalleryRoom", 0},
                          Case{"one template missing", oneMissing, "", 7},
                          Case{"every template missing", allMissing, "", 0}}) {
        VisitorsWorld world;
        world.Build(c.layout);
        world.Show();
        // Five seconds of frames would expose an error that is repeated while the room runs.
        world.Step(5.0f);
        EXPECT_EQ(world.log.Count(platform::LogLevel::Error), 1u) << c.what;
        if (!c.error.empty()) {
            EXPECT_TRUE(world.log.Contains(platform::LogLevel::Error, c.error)) << c.what;
        } else {
            EXPECT_TRUE(world.log.ContainsSubstring(platform::LogLevel::Error, "0123456789abcdef0123456789abcdef")) << c.what;
        }
        EXPECT_EQ(world.visitors->Visitors().size(), c.visitors) << c.what;
        // Hiding must also work for a room that never received a visitor.
        world.visitors->DeInitialize();
        world.Step(0.1f);
        EXPECT_TRUE(world.visitors->Visitors().empty());
    }
}

TEST_F(VisitorsTest, HidingTheRoomTakesTheVisitorsAndShowingBringsThemBack) {
    Show({});
    game.Step(3.0f);
    // The reverse of Show, which initialises the reactions before the visitors.
    game.visitors->DeInitialize();
    game.reactions->DeInitialize();
    game.Step(0.1f);
    EXPECT_TRUE(game.world.FindObjectsOfType<Visitor>(true).empty());
    EXPECT_TRUE(game.world.FindObjectsOfType<VisitorReactionView>(true).empty());
    // Shown again without a new Build, so the same controllers and points are reused and must have
    // been reset.
    game.Show();
    EXPECT_EQ(game.visitors->Visitors().size(), 7u);
    for (VisitorPoint* point : game.visitors->GetGameObject()->GetComponentsInChildren<VisitorPoint>()) {
        // Visitors are placed directly at their points when shown, so a reservation seen before
        // the next frame could only be left from the earlier walk.
        if (point->State == VisitorPointState::Reserved) ADD_FAILURE() << "a point left reserved";
    }
}

}  // namespace
}  // namespace skrivo
