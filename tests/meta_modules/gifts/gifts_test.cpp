// The gifts after a level in the real game: offered after the listed levels and then every few
// levels, opened for free, with a key or after a video, the reward list looping, a skin equipped
// and offered as epic, coins taken or converted, and bad gift data refused without a stuck player.

#include <gtest/gtest.h>

#include "colouring/pencil_case_panel.h"

#include "gifts_world.h"
#include "meta_modules/gifts/character_item.h"
#include "meta_modules/gifts/gift_item.h"
#include "platform/services/simulated_publisher_ads.h"
#include "platform/ui/reachable_buttons.h"
#include "platform/ui/text.h"
#include "runner/game_data/game_data.h"
#include "runner/game_data/pencil_item.h"
#include "runner/level/skrivo_level_info.h"
#include "ui/ui_manager.h"
#include "ui/ui_panels.h"

namespace skrivo {
namespace {

using testing::GiftsWorld;

// Most tests boot a whole headless game, set the current level number and ask the modules
// controller to show the gifts module, whose panel is then driven by taps at positions found by
// hit-testing. The level number decides whether there is an entry and whether its box is free,
// while the saved GiftConfigIndex picks the reward and moves on once a gift is given. Steps
// therefore have an order: level, index, remote values and ad behaviour are set before the panel
// opens. Rewards are awaited frame by frame, because a tap returns before the opening has run. Two
// tests call the configuration code directly, without a game.
TEST(GiftsModule, IsOfferedAfterTheListedLevelsAndThenEveryFewLevels) {
    // Remote values arrive as text, so the list is JSON escaped inside a JSON string and the
    // spacing is "7" rather than a number. Past the last listed level the offers fall at 8 + 7 =
    // 15, then 22 and 29; the next, 36, lies outside the loop.
    GiftsWorld game(
        R"("config_postlevel_gifts": "[{\"level_number\": 3, \"max_gifts_count\": 1, \"is_free\": false}, "
                    R"({\"level_number\": 8, \"max_gifts_count\": 1, \"is_free\": false}]", "gift_show_in_random_levels": "7")");
    std::vector<int> offered;
    for (int level = 1; level <= 30; ++level) {
        game.SetLevel(level);
        if (game.boot->Modules()->IsCanShow(GiftsModule::kModuleName)) offered.push_back(level);
    }
    EXPECT_EQ(offered, (std::vector<int>{3, 8, 15, 22, 29}));
}

TEST(GiftsModule, PastTheListedLevelsTheEntryIsDrawnAmongThePaidOnes) {
    GiftsConfig config;
    // The entries are out of order on purpose: the spacing counts from the highest level, 8, and
    // not from the last entry, 5. So 15 is a hit (8 + 7), while counting from 5 would give 12 and
    // 19.
    config.postLevelsGifts = {{3, 2, true}, {8, 1, false}, {5, 3, false}};
    config.giftShowAfterRandomLevel = 7;
    // The entry is drawn at random, so one call proves little. If the free entry took part in an
    // even draw among three, twenty draws would all miss it only about three times in ten
    // thousand.
    for (int draw = 0; draw < 20; ++draw) {
        const std::optional<PostLevelGifts> entry = PostLevelGiftsFor(config, 15);
        ASSERT_TRUE(entry.has_value());
        EXPECT_FALSE(entry->is_free);
    }
    EXPECT_EQ(PostLevelGiftsFor(config, 3)->max_gifts_count, 2) << "a listed level gives its own entry";
    // 14 is one short of 8 + 7, which shows that the spacing must be met exactly and not merely
    // reached.
    EXPECT_FALSE(PostLevelGiftsFor(config, 14).has_value());
    config.giftShowAfterRandomLevel = 0;
    EXPECT_FALSE(PostLevelGiftsFor(config, 15).has_value()) << "0 stops the recurring gifts";
}

TEST(GiftsModule, AWrongRemoteValueKeepsTheConfiguredOneWithOneWarning) {
    GiftsWorld game(R"("gift_show_in_random_levels": "seven", "config_postlevel_gifts": "{not json")");
    const auto config = game.Resolve<GiftsConfig>();
    // 7 is the configured spacing, so text that is no number changes nothing and does not turn
    // into 0, which would stop the recurring gifts.
    EXPECT_EQ(config->giftShowAfterRandomLevel, 7);
    EXPECT_EQ(config->TriggerLevel(), 8) << "the asset's list is kept";
    // Two keys are wrong, so at least two warnings are due; the lower bound leaves room for others
    // logged during start-up.
    EXPECT_GE(game.log.Count(platform::LogLevel::Warning), 2u);
}

TEST(GiftsModule, AFreeGiftOpensWithoutAVideoEquipsTheSkinAndTheContinueButtonCloses) {
    GiftsWorld game;
    // A fresh save starts at index 0, the blue skin, and level 3 is a free entry in the configured
    // list. Several tests below rely on both.
    game.SetLevel(3);
    SkrivoGiftsPanel* panel = game.OpenGifts();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->OpenFreeButtonText()->GetText(), "OPEN");
    ASSERT_TRUE(game.Tap(panel->OpenFreeButton()));
    ASSERT_TRUE(game.Tap(panel->ContinueButton())) << "the blue skin has no epic offer: continue";
    auto user = game.Resolve<User>();
    auto skin = user->GetItem("stripes_blue");
    ASSERT_NE(skin, nullptr);
    // Giving the skin also equips it; the player makes no separate choice. The index then stands
    // at 1, ready for the next reward.
    EXPECT_TRUE(user->IsEquippedItem(*skin));
    EXPECT_EQ(game.Gifts().GiftConfigIndex, 1);
    // A player (or the bot) tapping on while the panel goes does not hold it up.
    int frames = 0;
    EXPECT_TRUE(game.StepUntil(
        [&] {
            // Press() goes straight to the button and skips hit-testing, so it also lands when a
            // finger could no longer reach it. Every tenth check presses again; a close that
            // restarted on each press would run past the 120 frames.
            if (++frames % 10 == 0 && panel->ContinueButton()->GetGameObject()->IsActiveInHierarchy())
                panel->ContinueButton()->Press();
            return !game.IsGiftsShown();
        },
        120))
        << "closing hides the module within its delay";
}

TEST(GiftsModule, AKeyOpensTheBoxAndIsSpent) {
    GiftsWorld game;
    game.SetLevel(8);
    // The keys are set before the panel opens, so that it finds them when it chooses its buttons.
    // The box costs both: 2 becomes 0.
    game.Resolve<GameDataModel>()->Data().KeysCount = 2;
    ASSERT_NE(game.OpenGifts(), nullptr);
    ASSERT_TRUE(game.Tap(game.Panel()->OpenForKeyButton()));
    EXPECT_EQ(game.Resolve<GameDataModel>()->Data().KeysCount, 0);
    // The keys are gone as soon as the tap is done, but the skin comes later in the opening, so it
    // has to be waited for.
    ASSERT_TRUE(game.StepUntil([&] { return game.Resolve<User>()->GetItem("stripes_blue") != nullptr; }));
}

TEST(GiftsModule, ARedSkinIsOfferedAsEpicAndAWatchedVideoEquipsTheEpicSkin) {
    GiftsWorld game;
    game.SetLevel(3);
    // Index 2 is the red skin in the configured list. Setting it directly saves opening the two
    // gifts before it.
    game.Gifts().GiftConfigIndex = 2;
    SkrivoGiftsPanel* panel = game.OpenGifts();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(game.Tap(panel->OpenFreeButton()));
    // The epic offer is filled in only once the box has opened. By then the plain red skin is
    // already given and equipped, so a player who declines the offer keeps it.
    ASSERT_TRUE(game.StepUntil([&] { return panel->ConvertPencilRewardConfig() != nullptr; }));
    auto user = game.Resolve<User>();
    EXPECT_TRUE(user->IsEquippedItem(*user->GetItem("stripes_red")));
    ASSERT_TRUE(game.Tap(panel->ConvertPencilButton()));
    ASSERT_TRUE(game.StepUntil([&] { return user->GetItem("epic_red") != nullptr; }, 900))
        << "the video pays";
    EXPECT_TRUE(user->IsEquippedItem(*user->GetItem("epic_red")));
    // Equipping works per colour: the epic red pencil takes the place of the striped one, which
    // would otherwise stay equipped beside it.
    EXPECT_FALSE(user->IsEquippedItem(*user->GetItem("stripes_red"))) << "one red pencil is equipped";
    // Opening the box moved the index from 2 to 3. Had the epic skin counted as a gift of its own,
    // it would be 4 and the next reward would be skipped.
    EXPECT_EQ(game.Gifts().GiftConfigIndex, 3) << "the conversion is not counted again";
}

TEST(GiftsModule, CoinsAreTakenAsTheyAreOrConvertedAfterAVideo) {
    // A new game for each pass gives both the same index and an untouched balance, so the first
    // pass cannot affect the second.
    for (bool convert : {false, true}) {
        GiftsWorld game;
        game.SetLevel(3);
        game.Gifts().GiftConfigIndex = 1;
        auto user = game.Resolve<User>();
        // The balance is read before the box opens, so the difference covers the whole gift.
        // Converting pays 1000 in place of the 50 and not on top of them, which would make 1050.
        const double before = user->CoinsCount();
        SkrivoGiftsPanel* panel = game.OpenGifts();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(game.Tap(panel->OpenFreeButton()));
        ASSERT_TRUE(game.StepUntil([&] { return panel->CurrentCoinsCurrency() != nullptr; }));
        EXPECT_EQ(panel->EpicCoinsRewardCount()->GetText(), "CONVERT TO 1000");
        EXPECT_EQ(panel->CoinsRewardCount()->GetText(), "50");
        ASSERT_TRUE(game.Tap(convert ? panel->ConvertCoinsButton() : panel->CancelConvertCoinsButton()));
        ASSERT_TRUE(game.StepUntil([&] { return user->CoinsCount() != before; }, 900));
        EXPECT_EQ(user->CoinsCount() - before, convert ? 1000.0 : 50.0);
        // Taken or converted, the coins count as one gift: 1 becomes 2.
        EXPECT_EQ(game.Gifts().GiftConfigIndex, 2);
        EXPECT_TRUE(game.StepUntil([&] { return !game.IsGiftsShown(); }, 900))
            << "the panel closes by itself";
    }
}

TEST(GiftsModule, APaidGiftOpensAfterAWatchedVideoAndAFailedVideoOffersItAgain) {
    for (bool fails : {true, false}) {
        GiftsWorld game;
        game.SetLevel(8);
        // The ad's behaviour is set before the panel opens, so no request can be made under the
        // default one.
        if (fails) {
            game.Resolve<platform::SimulatedPublisherAds>()->SetDefaultRewarded(
                platform::SimulatedAd{platform::AdFill::FailToShow});
        }
        SkrivoGiftsPanel* panel = game.OpenGifts();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->OpenFreeButton()->GetGameObject()->IsActiveSelf()) << "level 8 is not free";
        ASSERT_TRUE(game.Tap(panel->OpenButton()));
        auto user = game.Resolve<User>();
        if (fails) {
            ASSERT_TRUE(
                game.StepUntil([&] { return panel->OpenButton()->GetGameObject()->IsActiveSelf(); }, 600))
                << "the open button comes back";
            // Five frames are enough only if the close button returns together with the open
            // button. A longer limit would hide a delay that leaves the player waiting after a
            // failed video.
            EXPECT_TRUE(
                game.StepUntil([&] { return panel->CloseButton()->GetGameObject()->IsActiveSelf(); }, 5))
                << "and the close button without delay";
            // A failed video must neither give the skin nor move the index, or the player would
            // lose this reward when trying again.
            EXPECT_EQ(user->GetItem("stripes_blue"), nullptr);
            EXPECT_EQ(game.Gifts().GiftConfigIndex, 0);
        } else {
            ASSERT_TRUE(game.StepUntil([&] { return user->GetItem("stripes_blue") != nullptr; }, 900));
            EXPECT_EQ(game.Gifts().GiftConfigIndex, 1);
        }
    }
}

TEST(GiftsModule, WithNoVideoToBeHadThePanelSaysSoAndCanBeClosed) {
    GiftsWorld game;
    game.SetLevel(8);
    game.Resolve<platform::SimulatedPublisherAds>()->SetDefaultRewarded(
        platform::SimulatedAd{platform::AdFill::Unfilled});
    SkrivoGiftsPanel* panel = game.OpenGifts();
    ASSERT_NE(panel, nullptr);
    int cantClaim = 0;
    // The counter is attached after the panel has opened and before the first tap, so it sees the
    // refusals of both taps. A total of 1 means that only one of them raised the event.
    panel->EventCantClaim += platform::Delegate<void()>([&cantClaim] { ++cantClaim; });
    ASSERT_TRUE(game.Tap(panel->OpenButton())) << "the first request finds no video";
    ASSERT_TRUE(game.Tap(panel->OpenButton())) << "and the second is refused at once";
    EXPECT_EQ(cantClaim, 1);
    // Tap first records the button's position and then needs three checks in a row with it unmoved
    // and reachable, four in all. A limit of 5 therefore demands a close button that is already in
    // place.
    ASSERT_TRUE(game.Tap(panel->CloseButton(), 5)) << "the player is not stuck";
    EXPECT_TRUE(game.StepUntil([&] { return !game.IsGiftsShown(); }));
    EXPECT_EQ(game.Gifts().GiftConfigIndex, 0) << "nothing was given";
}

TEST(GiftsModule, TheModuleCollectsUpToItsCountAndACharacterGiftIsSavedAndReadBack) {
    // Both games share this one save object. The inner block ends the first game before the second
    // boots, so whatever the second knows about the fox came through the save.
    auto save = std::make_shared<platform::MemoryPreferences>();
    {
        GiftsWorld game("", save);
        auto character = std::make_shared<CharacterGiftConfig>();
        character->Id = "fox";
        character->m_characterItemSettings = {12, 60, ECharacterRare::Epic};
        // The list is replaced after the boot and before the module is shown, which makes the fox
        // the only gift. The second game keeps its usual list, so it cannot get the fox from
        // there.
        game.Resolve<GiftsConfig>()->m_gifts = {character};
        game.SetLevel(8);
        ASSERT_TRUE(game.ShowGifts());
        ASSERT_TRUE(game.StepUntil([&] { return game.IsGiftsShown(); }));
        auto* module =
            dynamic_cast<GiftsModule*>(game.boot->Modules()->Container().TryGetModule("GiftsModule"));
        ASSERT_NE(module, nullptr);
        // The gift is collected on the module itself, without the panel, to test the module's own
        // counting. Level 8 allows one gift, so after this call there is no current gift left.
        module->CollectCurrentGift();
        EXPECT_EQ(module->OpenedGiftsCount(), 1);
        EXPECT_EQ(module->GetCurrentGiftConfig(), nullptr) << "max_gifts_count 1 is reached";
        // Errors are counted from here, so earlier ones do not matter. Collecting with nothing
        // left must log exactly one error and leave the index at 1.
        const size_t errors = game.log.Count(platform::LogLevel::Error);
        module->CollectCurrentGift();
        EXPECT_TRUE(game.log.Contains(platform::LogLevel::Error, "giftConfig not found for collect"));
        EXPECT_EQ(game.log.Count(platform::LogLevel::Error), errors + 1);
        EXPECT_EQ(game.Gifts().GiftConfigIndex, 1);
    }
    GiftsWorld restarted("", save);
    auto user = restarted.Resolve<User>();
    auto fox = user->GetItem<CharacterItem>();
    ASSERT_NE(fox, nullptr) << "the stored character item loads";
    EXPECT_EQ(fox->Id(), std::optional<std::string>("fox"));
    EXPECT_EQ(fox->incomeValue, 12);
    EXPECT_EQ(fox->characterRare, ECharacterRare::Epic);
    EXPECT_TRUE(user->IsEquippedItem(*fox));
}

TEST(GiftsModule, CoinsThatNoCounterTakesStillLetThePanelClose) {
    GiftsWorld game;
    game.SetLevel(3);
    game.Gifts().GiftConfigIndex = 1;
    SkrivoGiftsPanel* panel = game.OpenGifts();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(game.Tap(panel->OpenFreeButton()));
    ASSERT_TRUE(game.StepUntil([&] { return panel->CurrentCoinsCurrency() != nullptr; }));
    auto ui = game.Resolve<UIManager>();
    ui->HidePanel(UIPanels::CoinsPanel);
    // The hidden panel stays findable for a while, so the test waits until it is really gone.
    // Otherwise the coins could still find their counter and the time-out would not be reached.
    ASSERT_TRUE(game.StepUntil([&] { return ui->TryGetPanel(UIPanels::CoinsPanel) == nullptr; }));
    auto user = game.Resolve<User>();
    const double before = user->CoinsCount();
    ASSERT_TRUE(game.Tap(panel->CancelConvertCoinsButton()));
    // There is no waiting here: the 50 coins are on the balance when the tap returns, before their
    // flight ends. A flight that never arrives therefore costs the player nothing.
    EXPECT_EQ(user->CoinsCount() - before, 50.0);
    EXPECT_TRUE(game.StepUntil([&] { return !game.IsGiftsShown(); }, 600))
        << "closed after the flight's time-out";
}

TEST(GiftsModule, TheRewardListLoopsPastItsEnd) {
    GiftsWorld game;
    game.SetLevel(3);
    game.Gifts().GiftConfigIndex = 5;
    ASSERT_NE(game.OpenGifts(), nullptr);
    ASSERT_TRUE(game.Tap(game.Panel()->OpenFreeButton()));
    ASSERT_TRUE(game.StepUntil([&] { return game.Resolve<User>()->GetItem("stripes_blue") != nullptr; }))
        << "past the end the list starts again at the first reward";
    // Wrapping restarts the index instead of letting it grow: 5 becomes 1, the position after the
    // first reward, and not 6.
    EXPECT_EQ(game.Gifts().GiftConfigIndex, 1);
}

// The framework's panel: a free entry with two gifts offers "OPEN", then "ONE MORE", gives both
// without a video and closes by itself, hiding the module.
TEST(GiftsPanel, AFreeEntryOfTwoGiftsOpensTwiceThenCloses) {
    constexpr const char* kFrameworkPanel = "0b6f3e2a8d9c4f17a5e2c8b1d4f6a390";
    GiftsWorld game(
        R"("config_postlevel_gifts": "[{\"level_number\": 3, \"max_gifts_count\": 2, \"is_free\": true}]")");
    game.SetLevel(3);
    ASSERT_NE(game.OpenGifts(), nullptr);
    auto* module = dynamic_cast<GiftsModule*>(game.boot->Modules()->Container().TryGetModule("GiftsModule"));
    ASSERT_NE(module, nullptr);
    auto ui = game.Resolve<UIManager>();
    // OpenGifts has already put the module in its shown state for level 3. Only the panel is
    // swapped here, and the framework's one receives the same module, so it works on the same
    // entry and gift count.
    ui->HidePanel(UIPanels::GiftsPanel);
    ui->ShowPanel(kFrameworkPanel, std::make_shared<GiftsPanel::ShowArgs>(module));
    GiftsPanel* panel = nullptr;
    ASSERT_TRUE(game.StepUntil([&] {
        // The panel is looked up again at each check because it does not have to exist right after
        // ShowPanel, and it must reach the Show state before its texts and buttons are used.
        panel = ui->TryGetPanel<GiftsPanel>(kFrameworkPanel);
        return panel != nullptr && panel->State() == UIPanel::PanelState::Show;
    }));
    EXPECT_EQ(panel->OpenFreeButtonText()->GetText(), "OPEN");
    auto user = game.Resolve<User>();
    const double coins = user->CoinsCount();
    ASSERT_TRUE(game.Tap(panel->OpenFreeButton()));
    ASSERT_TRUE(game.StepUntil([&] { return panel->ShowButtonsIsAgain(); })) << "a second gift is offered";
    EXPECT_EQ(panel->OpenFreeButtonText()->GetText(), "ONE MORE");
    EXPECT_NE(user->GetItem("stripes_blue"), nullptr);
    ASSERT_TRUE(game.Tap(panel->OpenFreeButton()));
    ASSERT_TRUE(game.StepUntil([&] { return !game.IsGiftsShown(); }, 900))
        << "after the second gift it closes";
    // The two gifts follow the list: the blue skin at index 0, which brings no coins, then the 50
    // coins at index 1. The index ends at 2.
    EXPECT_EQ(user->CoinsCount() - coins, 50.0);
    EXPECT_EQ(game.Gifts().GiftConfigIndex, 2);
}

TEST(GiftsConfig, AMalformedGiftListKeepsWhatReadsAndNamesWhatDoesNot) {
    struct Case {
        const char* json;
        size_t gifts;
        const char* error;
    };
    // A bad entry costs only itself: in the first case the 5 coins stay, while the unknown class
    // and the entry without a type are dropped, leaving one gift. A list of the wrong shape gives
    // none.
    const Case cases[] = {
        {R"({"m_gifts": [{"$type": "CoinsRewardConfig", "m_value": 5}, {"$type": "Sweets"}, {"m_value": 3}]})",
         1, "no reward configuration class 'Sweets'"},
        {R"({"m_gifts": {"$type": "CoinsRewardConfig"}})", 0, "/m_gifts: expected an array"},
        {R"({"m_gifts": [{"$type": "PencilGiftConfig", "Config": {"ColorType": "Red"}}]})", 0,
         "a pencil gift names its skin"},
        {R"({"m_gifts": [], "giftShowAfterRandomLevel": "often"})", 0, "giftShowAfterRandomLevel"},
    };
    for (const Case& c : cases) {
        // A capture for each case keeps one case's errors from satisfying the check of the next.
        platform::LogCapture log;
        GiftsConfig config;
        // The result is false even when part of the asset was read, so a caller can't take it to
        // mean that the configuration is empty.
        EXPECT_FALSE(ReadConfigAsset(*platform::ParseJson(c.json), config, "gifts.json")) << c.json;
        EXPECT_EQ(config.m_gifts.size(), c.gifts) << c.json;
        EXPECT_TRUE(log.ContainsSubstring(platform::LogLevel::Error, c.error)) << c.json;
        EXPECT_EQ(config.giftShowAfterRandomLevel, 7) << c.json;
    }
}

TEST(GiftsModule, AnEmptyGiftListIsRefusedWithOneError) {
    GiftsWorld game;
    game.Resolve<GiftsConfig>()->m_gifts.clear();
    // Level 3 would otherwise offer a gift, which leaves the empty list as the only reason to
    // refuse.
    game.SetLevel(3);
    const size_t errors = game.log.Count(platform::LogLevel::Error);
    EXPECT_FALSE(game.ShowGifts());
    EXPECT_EQ(game.log.Count(platform::LogLevel::Error), errors + 1);
}

}  // namespace
}  // namespace skrivo

namespace skrivo {
namespace {

// The button of that name once a finger can reach it, as the result screen names its own.
platform::Button* FindButton(testing::GiftsWorld& game, const std::string& name) {
    for (const platform::ReachableButton& reachable : platform::ReachableButtons(game.World())) {
        if (reachable.button->GetGameObject()->GetName() == name) return reachable.button;
    }
    return nullptr;
}

// Shows the level, ends it as a finished picture (declining the pencil case) and declines the
// result's video, as a player would: the gifts panel is next.
void FinishTheLevelAndDeclineTheResult(GiftsWorld& game) {
    ASSERT_TRUE(game.ShowLevel());
    SkrivoLevelInfo* level = game.Level();
    level->FinishColoring();
    // Finishing the colouring may stop at the pencil case's offer instead of completing the level.
    // Declining it lets the level complete; without an offer there is nothing to decline.
    if (!level->IsLevelCompleted() && level->PencilCase() != nullptr)
        level->OnPlayerDismissAdditionalPencils();
    ASSERT_TRUE(level->IsLevelCompleted());
    // The pencil case's offer, answered, goes first: its own "NoThanksButton" is not the result's.
    ASSERT_TRUE(game.StepUntil([&] { return game.World().FindObjectOfType<PencilCasePanel>() == nullptr; }, 120));
    game.Seconds(0.5f);
    ASSERT_TRUE(game.StepUntil([&] { return FindButton(game, "NoThanksButton") != nullptr; }, 900))
        << "the result panel; flow: " << game.State();
    ASSERT_TRUE(game.Tap(FindButton(game, "NoThanksButton")));
    ASSERT_TRUE(game.StepUntil([&] { return game.Panel() != nullptr; }, 900)) << "the gifts come next";
}

// The level number is the one just played: the next level's start moves it on.
TEST(GiftsAfterALevel, TheResultScreenShowsTheGiftAndThePlayerGoesOnToTheNextLevel) {
    GiftsWorld game(
        R"("config_postlevel_gifts": "[{\"level_number\": 1, \"max_gifts_count\": 1, \"is_free\": true}]")");
    FinishTheLevelAndDeclineTheResult(game);
    // A failed ASSERT in the helper leaves only the helper. Without this check the test would go
    // on with a panel that may be null.
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(game.Tap(game.Panel()->OpenFreeButton()));
    ASSERT_TRUE(game.Tap(game.Panel()->ContinueButton()));
    EXPECT_NE(game.Resolve<User>()->GetItem("stripes_blue"), nullptr);
    EXPECT_TRUE(game.StepUntil(
        [&] {
            // The first entry into this state belongs to the level just played, so the second one
            // proves that the next level has started.
            return game.TimesEntered("SubLevelStartState") == 2 && game.Level() != nullptr &&
                   !game.IsGiftsShown();
        },
        1200))
        << "on to the next level; flow: " << game.State();
}

// The buttons of the gifts panel a finger can reach now.
int ReachableGiftButtons(testing::GiftsWorld& game) {
    int count = 0;
    for (const platform::ReachableButton& reachable : platform::ReachableButtons(game.World())) {
        // The panel's transform is read without a null check, so the panel must still exist when a
        // button is reachable. The loop below makes sure of that before each call.
        if (reachable.button->GetGameObject()->GetTransform().IsChildOf(
                game.World().FindObjectOfType<SkrivoGiftsPanel>(true)->GetTransform()))
            ++count;
    }
    return count;
}

// After a level, a box opened by a video: the tapped buttons leave at once (nothing on the
// panel takes a tap while it goes), the skin is given once and the next level follows.
TEST(GiftsAfterALevel, AVideoBoxOpensAndEveryTappedButtonLeavesWithThePanelOnToTheNextLevel) {
    GiftsWorld game(
        R"("config_postlevel_gifts": "[{\"level_number\": 1, \"max_gifts_count\": 1, \"is_free\": false}]")");
    FinishTheLevelAndDeclineTheResult(game);
    if (::testing::Test::HasFatalFailure()) return;
    SkrivoGiftsPanel* panel = game.Panel();
    ASSERT_TRUE(game.Tap(panel->OpenButton()));
    auto user = game.Resolve<User>();
    ASSERT_TRUE(game.StepUntil([&] { return user->GetItem("stripes_blue") != nullptr; }, 900)) << "opened";
    EXPECT_FALSE(panel->OpenButton()->GetInteractable()) << "the open button is on its way out";

    ASSERT_TRUE(game.Tap(panel->ContinueButton()));
    // The reference turns false when the panel is destroyed, whereas the raw pointer would dangle
    // in the loop below.
    const platform::Ref<SkrivoGiftsPanel> leaving(panel);
    int framesLeaving = 0;
    while (leaving && leaving->State() == UIPanel::PanelState::Show && framesLeaving < 300) {
        ASSERT_EQ(ReachableGiftButtons(game), 0) << "a button still takes taps while the panel goes";
        game.Step();
        ++framesLeaving;
    }
    // This also proves that the loop ran: had the panel gone at once, the check for reachable
    // buttons would have passed without looking at a single frame.
    EXPECT_GT(framesLeaving, 5) << "the reward leaves with its animation first";
    EXPECT_TRUE(game.StepUntil(
        [&] {
            return game.TimesEntered("SubLevelStartState") == 2 && game.Level() != nullptr &&
                   !game.IsGiftsShown();
        },
        1200))
        << "on to the next level; flow: " << game.State();
    EXPECT_EQ(game.Gifts().GiftConfigIndex, 1) << "one gift given";
}

}  // namespace
}  // namespace skrivo
