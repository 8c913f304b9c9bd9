// The epic-skin offer in the real game: refused after a level that recorded no temporary skin;
// after one that did, the skin offered, kept for good by a watched video (in place of the
// pencil skin of its colour, the panel gone at once), its close button back 1.5 s after a
// video closed early, and a decline below the interstitial level asking for no interstitial.

#include <gtest/gtest.h>

#include "meta_modules/meta_module_world.h"
#include "meta_modules/temporary_reward/offer/temporary_reward_panel.h"
#include "meta_modules/temporary_reward/temporary_reward_data_model.h"
#include "player_data/user.h"
#include "runner/game_data/pencil_item.h"
#include "runner/pencils/pencil_reward_config.h"

namespace skrivo {
namespace {

using testing::MetaModuleWorld;

// Each test gets its own fixture, and so a fresh game world. The usual path is to record a skin,
// show the module, then tap one of the panel's buttons and step the world until the result can be
// seen.
class TemporaryRewardPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        user = game.Resolve<User>();
        const auto& epic = game.Resolve<EpicPencilsConfig>()->Items();
        ASSERT_FALSE(epic.empty());
        // This points into the config's own list instead of copying the entry, so it relies on the
        // game keeping that config alive. The assertion above comes first because front() on an
        // empty list is undefined.
        skin = &epic.front().Config;
    }

    // The bonus pencil of the level just played recorded the skin.
    void RecordTemporarySkin() {
        auto data = game.Resolve<TemporaryRewardDataModel>();
        data->Data().TemporaryItems = {skin->Id};
        data->Save();
    }
    TemporaryRewardPanel* Panel() { return game.World().FindObjectOfType<TemporaryRewardPanel>(); }
    bool Shown() { return Panel() != nullptr && Panel()->State() == UIPanel::PanelState::Show; }
    // A refusal by the module returns false at once. Otherwise the world is stepped until the
    // panel reaches its Show state, and running out of steps also gives false.
    bool Show() {
        if (!game.Modules().TryShowModule("TemporaryRewardModule")) return false;
        return game.StepUntil([this] { return Shown(); });
    }
    // Needs a live panel, as Panel() is dereferenced unchecked. A button that is visible but not
    // interactable counts as not shown.
    bool CloseButtonShown() {
        const platform::Button* close = Panel()->CloseButton();
        return close->GetGameObject()->IsActiveInHierarchy() && close->IsInteractable();
    }
    bool ModuleGone() { return game.Modules().Container().TryGetModule("TemporaryRewardModule") == nullptr; }

    // Declared first so that it is destroyed last, after the user handle taken from it.
    MetaModuleWorld game;
    std::shared_ptr<User> user;
    const PencilRewardConfig* skin = nullptr;
};

TEST_F(TemporaryRewardPanelTest, ALevelWithoutABonusPencilIsNotFollowedByTheOffer) {
    game.Resolve<TemporaryRewardDataModel>()->Data().TemporaryItems.clear();
    EXPECT_FALSE(game.Modules().TryShowModule("TemporaryRewardModule"));
    game.Seconds(0.5f);
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(TemporaryRewardPanelTest, AWatchedVideoKeepsTheSkinInPlaceOfItsColourAndClosesAtOnce) {
    // It shares the skin's colour type, so equipping the skin has to displace it.
    user->AddItem(std::make_shared<PencilItem>("plain_of_that_colour", skin->ColorType), true, true);
    RecordTemporarySkin();
    ASSERT_TRUE(Show());
    ASSERT_NE(Panel()->RewardConfig(), nullptr);
    EXPECT_EQ(Panel()->RewardConfig()->Id, skin->Id);
    game.Step();
    EXPECT_TRUE(CloseButtonShown()) << "the close button comes with the offer";

    ASSERT_TRUE(game.Tap(Panel()->OpenButton()));
    EXPECT_EQ(game.ads->RewardedRequests().back(), platform::RewardedVideoPlaces::All("SkinUnlock"));
    // The panel is looked up anew on each step, since a pointer kept from before would dangle once
    // it is destroyed.
    ASSERT_TRUE(game.StepUntil([this] { return Panel() == nullptr; }, 60)) << "closed without the hide delay";
    EXPECT_TRUE(game.StepUntil([this] { return ModuleGone(); }));

    auto owned = user->GetItem(skin->Id);
    ASSERT_NE(owned, nullptr);
    EXPECT_TRUE(user->IsEquippedItem(*owned));
    EXPECT_FALSE(user->IsEquippedItem(*user->GetItem("plain_of_that_colour")));
    // Looks at the stored text, not the live user: the test never calls Save on the user, so the
    // grant itself must have written it.
    EXPECT_NE(game.preferences->GetString(std::string(User::kFullClassName)).find(skin->Id),
              std::string::npos);
}

TEST_F(TemporaryRewardPanelTest, AVideoClosedEarlyGrantsNothingAndBringsTheCloseButtonBackAfterADelay) {
    RecordTemporarySkin();
    ASSERT_TRUE(Show());
    // Queued before the tap, so that the video requested by the tap ends this way.
    game.ads->QueueRewarded(
        {platform::AdFill::Filled, 0.0f, 5.0f, platform::AdViewerChoice::CloseEarly, 0.1f});
    game.Step();
    ASSERT_TRUE(game.Tap(Panel()->OpenButton()));
    EXPECT_FALSE(CloseButtonShown()) << "hidden while the video plays";
    // The two one-second waits fall on either side of the button's delay: still hidden after the
    // first, back after the second.
    game.Seconds(1.0f);
    EXPECT_FALSE(CloseButtonShown()) << "not yet";
    game.Seconds(1.0f);
    EXPECT_TRUE(CloseButtonShown());
    EXPECT_EQ(user->GetItem(skin->Id), nullptr);
}

TEST_F(TemporaryRewardPanelTest, DecliningBelowTheInterstitialLevelAsksForNoInterstitial) {
    // Index 1 lies below start level 3 whether levels are counted from zero or from one.
    game.ads->SetInterstitialStartLevel(3);
    user->Data().CurrentLevelIndex.SetValue(1);
    RecordTemporarySkin();
    ASSERT_TRUE(Show());
    game.Step();
    // Compared as a difference, so requests made before the decline do not matter.
    const size_t before = game.ads->InterstitialRequests().size();
    ASSERT_TRUE(game.Tap(Panel()->CloseButton()));
    EXPECT_NE(Panel(), nullptr) << "it goes after its hide delay";
    ASSERT_TRUE(game.StepUntil([this] { return Panel() == nullptr; }, 120));
    EXPECT_EQ(game.ads->InterstitialRequests().size(), before);
    EXPECT_EQ(user->GetItem(skin->Id), nullptr);
}

}  // namespace
}  // namespace skrivo
