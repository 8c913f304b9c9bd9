// The pencil case at the finish: when the pencils run out its offer is shown; a rewarded video
// watched to its end opens it and its twenty pencils join the runner (or load into the pencil
// gun) one after another and colouring goes on; a video closed early gives nothing and the
// offer stays; "No thanks" completes the level. It opens once per level.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include "colouring/colouring_world.h"

#include "colouring/pencil_case_item.h"
#include "colouring/pencil_case_panel.h"
#include "colouring/pencil_gun.h"
#include "colouring/pencil_gun_coloring_controller.h"
#include "colouring/pencil_gun_components_storage.h"
#include "colouring/pencils_gun_aim.h"
#include "framework/utilities/global_random.h"
#include "platform/core/log.h"
#include "platform/services/headless_audio.h"
#include "platform/services/simulated_publisher_ads.h"
#include "runner/level_items/level_items.h"
#include "runner/pencils/pencil.h"
#include "runner/pencils/pencil_model.h"
#include "runner/pencils/pencil_reward_config.h"

namespace skrivo {
namespace {

using testing::ColouringWorld;

// What the game's audio manager played, on the boot's quiet stand-in output.
int Played(ColouringWorld& game, std::string_view clip) {
    // The cast gives null when the resolved audio is another implementation. The -1 returned then
    // can't be mistaken for a clip that was played zero times.
    auto audio = std::dynamic_pointer_cast<platform::HeadlessAudio>(game.Resolve<platform::IAudio>());
    if (audio == nullptr) return -1;
    const std::vector<std::string> names = audio->SoundNames();
    return static_cast<int>(std::count(names.begin(), names.end(), clip));
}

std::string ModelName(const Pencil& pencil) {
    // A pencil with no model gives an empty name, which the skin test would put in its sets like
    // any other name.
    PencilModel* model = pencil.GetPencilModel();
    return model != nullptr ? model->GetGameObject()->GetName() : "";
}

// Taps the parts of whichever picture is in play, one mask part after another.
void SpendAllPencils(ColouringWorld& game) {
    // The cap keeps a game that never runs out from hanging the test: 200 rounds of 0.35 s are 70
    // s of game time. Rounds in which no controller is active still count and simply let time
    // pass.
    for (int tap = 0; tap < 200 && game.Player() != nullptr && game.Player()->PencilCount() > 0; ++tap) {
        ColoringController* controller = game.Controller();
        if (controller != nullptr && controller->IsActive()) {
            const auto& parts = controller->Parts();
            // The remainder picks the part and the quotient picks its mask part, so every part
            // gets one tap before any gets a second. With four parts of five mask parts, tap 6
            // goes to part 2 (6 % 4), mask part 1 (6 / 4 % 5).
            ColoringPart* part = parts[static_cast<size_t>(tap) % parts.size()];
            game.TapPart(part->GetGameObject()->GetName(),
                         tap / static_cast<int>(parts.size()) % part->MaskParts());
        }
        game.Seconds(0.35f);
    }
}

// Spends the carried pencils and waits for the offer.
PencilCasePanel* RunOutAndWaitForTheOffer(ColouringWorld& game) {
    SpendAllPencils(game);
    if (game.Controller() != nullptr && game.Controller()->IsActive())
        game.TapPart(game.Controller()->Parts().front()->GetGameObject()->GetName());  // colouring ends
    // The wait's own result is dropped: if no offer comes within the limit, the null returned
    // below tells the caller, which must check it.
    game.StepUntil([&] { return game.Offer() != nullptr; }, 300);
    return game.Offer();
}

enum class Answer { WatchToEnd, CloseVideo, NoThanks };

// Answers the offer as a player would; a closed video is followed by "No thanks".
void AnswerOffer(ColouringWorld& game, PencilCasePanel& offer, Answer answer) {
    // Resolved as the simulated class rather than an interface, because the viewer's choice has to
    // be scripted through QueueRewarded.
    auto ads = game.Resolve<platform::SimulatedPublisherAds>();
    if (answer != Answer::NoThanks) {
        platform::SimulatedAd video;
        video.choice = answer == Answer::WatchToEnd ? platform::AdViewerChoice::WatchToEnd
                                                    : platform::AdViewerChoice::CloseEarly;
        // Queued before the tap, because the tap is what starts the video and the viewer's choice
        // must be waiting by then.
        ads->QueueRewarded(video);
        const std::optional<platform::Vec2> point = game.ButtonPoint(offer.VideoButton());
        // A failed ASSERT leaves only this helper, not the test that called it, so callers still
        // check the outcome themselves.
        ASSERT_TRUE(point.has_value()) << "the video button is on top";
        game.TapAt(*point);
        game.Seconds(1.0f);  // the video runs, or is closed
        // Nothing is checked on this path: the case opens over the following frames, and the
        // caller waits for that.
        if (answer == Answer::WatchToEnd) return;
        // Comparing addresses proves it is the same panel that stayed, not a second offer shown in
        // its place. CloseVideo then goes on to the decline below.
        ASSERT_EQ(game.Offer(), &offer) << "a video closed early gives nothing: the offer stays";
    }
    ASSERT_TRUE(game.DeclineOffer()) << "No thanks grows in after its delay";
}

TEST(PencilCase, TheOfferShowsTheCaseAndAsksForTheBoxVideoAndTheInterstitial) {
    ColouringWorld game;
    ASSERT_TRUE(game.ReachColouring());
    auto ads = game.Resolve<platform::SimulatedPublisherAds>();
    PencilCasePanel* offer = RunOutAndWaitForTheOffer(game);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->Level(), game.Level());
    // Read as soon as the offer exists, before any more time passes; stepping the game first could
    // let the button grow in and break this check.
    EXPECT_FALSE(game.ButtonPoint(offer->NoThanksButton()).has_value()) << "No thanks waits for its delay";
    game.Seconds(1.5f);
    EXPECT_TRUE(game.ButtonPoint(offer->NoThanksButton()).has_value());
    const auto& events = ads->DesignEvents();
    // Looks for one matching event anywhere in the list, so other design events before or after it
    // don't matter.
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const platform::DesignEvent& e) {
        return e.sort == "Ad" && e.type == "impression" && e.position == "Box";
    }));
    // Compares the whole list, so a second interstitial request, or one for another place, fails
    // too. It is checked before the offer is answered.
    EXPECT_EQ(ads->InterstitialRequests(), std::vector<std::string>{"IV"});

    AnswerOffer(game, *offer, Answer::WatchToEnd);
    // Calling back() on an empty vector is undefined, so this has to be an ASSERT that stops the
    // test first.
    ASSERT_FALSE(ads->RewardedRequests().empty());
    EXPECT_EQ(ads->RewardedRequests().back(), platform::RewardedVideoPlaces::All("Box"));
}

TEST(PencilCase, WatchedItsPencilsJoinTheRunnerClosedOrDeclinedTheLevelCompletes) {
    struct Case {
        Answer answer;
        bool opens;
    };
    for (const Case& c :
         {Case{Answer::WatchToEnd, true}, Case{Answer::CloseVideo, false}, Case{Answer::NoThanks, false}}) {
        // A failure prints the answer as its number: 0 is WatchToEnd, 1 is CloseVideo, 2 is
        // NoThanks.
        SCOPED_TRACE(static_cast<int>(c.answer));
        ColouringWorld game;
        ASSERT_TRUE(game.ReachColouring());
        auto* pencilCase = dynamic_cast<PencilCaseItem*>(game.Level()->PencilCase());
        ASSERT_NE(pencilCase, nullptr);
        PencilCasePanel* offer = RunOutAndWaitForTheOffer(game);
        ASSERT_NE(offer, nullptr);
        // Starting from zero is what lets the later count of 20 stand for the case's pencils
        // alone.
        EXPECT_EQ(game.Player()->PencilCount(), 0);
        EXPECT_FALSE(game.Level()->IsLevelCompleted()) << "the case is offered before the level completes";
        AnswerOffer(game, *offer, c.answer);
        ASSERT_TRUE(game.StepUntil([&] { return game.Offer() == nullptr; }, 120)) << "the offer goes";
        if (!c.opens) {
            EXPECT_FALSE(pencilCase->IsOpened());
            // A null level is accepted as well, since the level may already be gone when the
            // condition is next looked at.
            EXPECT_TRUE(game.StepUntil(
                [&] { return game.Level() == nullptr || game.Level()->IsLevelCompleted(); }, 120));
            EXPECT_TRUE(game.StepUntil([&] { return game.TimesEntered("PencilsLevelCompleteState") == 1; }));
            continue;
        }
        // Both conditions are needed: the lines below read the runner's pencils and an active
        // controller, so an opened case alone is not enough to go on.
        ASSERT_TRUE(
            game.StepUntil([&] { return pencilCase->IsOpened() && game.Level()->IsColoring(); }, 600));
        EXPECT_EQ(game.Player()->PencilCount(), 20);
        EXPECT_TRUE(game.Controller()->IsActive());
        game.Frames(2);  // a clip played for the first time loads on a later frame
        EXPECT_EQ(Played(game, "Sounds/pencil_box"), 1) << "the case plays its sound once, as it opens";

        const int pencils = game.Player()->PencilCount();
        game.TapPart(game.Controller()->Parts().back()->GetGameObject()->GetName(), 0);
        game.Seconds(0.6f);
        // One tap costs one pencil, so 20 become 19 once the 0.6 s above have passed.
        EXPECT_EQ(game.Player()->PencilCount(), pencils - 1);  // the case's pencils are thrown

        // Spent again: the case is not offered twice and the level completes.
        platform::LogCapture log;
        SpendAllPencils(game);
        if (game.Controller() != nullptr && game.Controller()->IsActive())
            game.TapPart(game.Controller()->Parts().front()->GetGameObject()->GetName());
        EXPECT_TRUE(
            game.StepUntil([&] { return game.Level() == nullptr || game.Level()->IsLevelCompleted(); }, 900));
        // Checked after the level has ended, so the whole second run-out had its chance to bring
        // up an offer.
        EXPECT_EQ(game.Offer(), nullptr);
        EXPECT_FALSE(
            log.ContainsSubstring(platform::LogLevel::Error, "Something try to complete level again"));
    }
}

TEST(PencilCase, WatchedInTheGunModeItsPencilsLoadIntoTheGun) {
    ColouringWorld game(nullptr, "\"pencil_gun_enabled\": true");
    ASSERT_TRUE(game.ShowLevel());
    game.StartRun();
    // This touch is held through the whole run and lifted at the same point once colouring starts,
    // before the separate trigger touch begins.
    game.Touch(platform::TouchPhase::Began, ColouringWorld::ScreenWidth * 0.5f);
    game.Step();
    ASSERT_TRUE(
        game.StepUntil([&] { return game.Level() == nullptr || game.Level()->IsColoring(); }, 60 * 60));
    game.Touch(platform::TouchPhase::Ended, ColouringWorld::ScreenWidth * 0.5f);
    game.Step();
    PencilGunComponentsStorage* gun = game.Manager()->PencilGunComponents();
    ASSERT_NE(gun, nullptr);
    // Holds the trigger with the aim on one free mask part after another until the gun is empty.
    auto* controller = dynamic_cast<PencilGunColoringController*>(game.Manager()->ColoringController());
    ASSERT_NE(controller, nullptr);
    // The trigger stays held over the whole loop below, while the aim is moved by rays and not by
    // this finger.
    game.World().GetInput().FeedTouch(0, platform::TouchPhase::Began, {20, 20});
    for (ColoringPart* part : controller->Parts()) {
        // The magazine is tested before each point, so once it is empty the remaining parts are
        // passed over without spending time.
        for (size_t k = 0; k < part->PointsPositions().size() && gun->PencilGun()->PencilsCount() > 0; ++k) {
            const platform::Vec3 p = part->PointsPositions()[k]->GetPosition();
            // The ray starts 5 units above the point and goes straight down, which puts the aim
            // over that point.
            gun->Aim()->SetPositionByRay({p + platform::Vec3{0, 5, 0}, {0, -1, 0}});
            game.Seconds(0.2f);
        }
    }
    game.World().GetInput().FeedTouch(0, platform::TouchPhase::Ended, {20, 20});
    game.Step();
    ASSERT_TRUE(game.StepUntil([&] { return gun->PencilGun()->PencilsCount() == 0; }, 600));
    ASSERT_TRUE(game.StepUntil([&] { return game.Offer() != nullptr; }, 600));
    AnswerOffer(game, *game.Offer(), Answer::WatchToEnd);
    auto* pencilCase = dynamic_cast<PencilCaseItem*>(game.Level()->PencilCase());
    ASSERT_TRUE(game.StepUntil([&] { return pencilCase->IsOpened() && game.Level()->IsColoring(); }, 600));
    // Each pencil flies into the gun and counts once it is in.
    EXPECT_TRUE(game.StepUntil([&] { return gun->PencilGun()->PencilsCount() == 20; }, 300))
        << gun->PencilGun()->PencilsCount();
    // The wait above stops the moment the count reaches 20. A further second shows that no extra
    // pencil arrives after that.
    game.Seconds(1.0f);
    EXPECT_EQ(gun->PencilGun()->PencilsCount(), 20);
}

TEST(PencilCase, ItsPencilsOfAColourWhoseEpicSkinThePlayerWearsThisLevelComeOutWearingIt) {
    ColouringWorld game;
    ASSERT_TRUE(game.ReachColouring());
    auto* pencilCase = dynamic_cast<PencilCaseItem*>(game.Level()->PencilCase());
    ASSERT_NE(pencilCase, nullptr);
    auto bonuses = game.Level()->GetGameObject()->GetComponentsInChildren<BonusPencilLevelItem>(true);
    ASSERT_FALSE(bonuses.empty());
    const PencilRewardConfig* epic = bonuses.front()->ItemConfig();
    ASSERT_NE(epic, nullptr);
    // The runner may have picked this item up on the way, so it is only collected here if that did
    // not happen.
    if (!bonuses.front()->IsCollected()) bonuses.front()->Interact();  // the skin is worn this level

    // Has to come before the case opens, as its colours are drawn then. Another seed could give
    // twenty colours without the skin's one, and the check for that colour would fail.
    GlobalRandom::InitState(2);  // the case's twenty colours, drawn the same on every run
    PencilCasePanel* offer = RunOutAndWaitForTheOffer(game);
    ASSERT_NE(offer, nullptr);
    AnswerOffer(game, *offer, Answer::WatchToEnd);
    ASSERT_TRUE(game.StepUntil([&] { return pencilCase->IsOpened() && game.Level()->IsColoring(); }, 900));
    std::set<std::string> epicModels;
    std::set<std::string> otherModels;
    int epicColoured = 0;
    // The carried pencils were spent before the offer, so those held now came out of the case.
    for (const auto& [color, pencils] : game.Player()->Pencils()) {
        for (const Pencil* pencil : pencils) {
            if (color == epic->ColorType) {
                ++epicColoured;
                epicModels.insert(ModelName(*pencil));
            } else {
                otherModels.insert(ModelName(*pencil));
            }
        }
    }
    // Without this check, a draw lacking the skin's colour would fail on the model count instead
    // and point to the wrong cause.
    ASSERT_GT(epicColoured, 0) << "twenty random pencils hold one of the skin's colour";
    // Exactly one name also makes it valid to dereference begin() on the next line.
    ASSERT_EQ(epicModels.size(), 1u) << "every pencil of the skin's colour wears the same model";
    EXPECT_EQ(otherModels.count(*epicModels.begin()), 0u) << "the other colours keep their plain look";
}

}  // namespace
}  // namespace skrivo
