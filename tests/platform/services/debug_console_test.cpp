/*
 * Exercises the debug console against a container whose options read and write plain public
 * fields, so a test can compare what the console shows with what the container holds. Presses and
 * sets go from the console through an option's callbacks into those fields. Shown values travel
 * the other way and are held by the console until the container raises a property change. The
 * remaining tests cover ordering, pinning, refused input and the release of listeners.
 */
#include "platform/services/debug_console.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace platform {
namespace {

// A container shaped like the game's debug options: buttons and fields in two categories.
class GameOptions : public OptionContainer {
public:
    // The callbacks capture this, so a copied or moved container would still act on the original
    // object. The fixture constructs it in place and shares it by pointer.
    GameOptions() {
        AddButton("Ads", "ShowRewardedVideo", [this] { ++videos; });
        // The option counts from 1 while the field counts from 0, so setting 12 stores 11.
        AddInt(
            "Game", "LevelNumber", [this] { return levelIndex + 1; }, [this](int v) { levelIndex = v - 1; });
        // With a getter and no setter the option is read-only, and the console refuses to set it.
        AddString("Game", "LevelId", [this] { return "level_" + std::to_string(levelIndex); });
        AddButton("Game", "FailLevel", [this] { ++fails; });
        AddBool(
            "Game", "SkipAds", [this] { return skipAds; }, [this](bool v) { skipAds = v; });
        AddFloat(
            "Game", "Speed", [this] { return speed; }, [this](float v) { speed = v; });
        // The value is an index into the name list: 0 shows as Tapping and 1 as PencilGun.
        AddEnum(
            "Game", "Mode", {"Tapping", "PencilGun"}, [this] { return mode; }, [this](int v) { mode = v; });
    }
    int videos = 0;
    int fails = 0;
    int levelIndex = 0;
    bool skipAds = false;
    float speed = 1.5f;
    int mode = 0;
};

// The console is declared after the container, so it is destroyed first and can still detach from
// a live container.
class DebugConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { console.Add(game); }
    std::shared_ptr<GameOptions> game = std::make_shared<GameOptions>();
    DebugConsole console;
};

TEST_F(DebugConsoleTest, ListsOptionsByCategoryInOrder) {
    auto extra = std::make_shared<OptionContainer>();
    extra->AddButton("Analytics", "TestEvent", [] {});
    // An order of -1 moves this option ahead of the Game options registered earlier with the
    // default order.
    extra->AddButton("Game", "AddMoney", [] {}).SetOrder(-1);
    console.Add(extra);
    // Categories follow first appearance. Game keeps its second place although the later container
    // adds to it too.
    EXPECT_EQ(console.Categories(), (std::vector<std::string>{"Ads", "Game", "Analytics"}));
    std::vector<std::string> names;
    for (DebugOption* option : console.Options("Game")) names.push_back(option->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"AddMoney", "LevelNumber", "LevelId", "FailLevel", "SkipAds",
                                               "Speed", "Mode"}));
    // Seven options come from the fixture's container and two from the extra one.
    EXPECT_EQ(console.Options().size(), 9u);
    EXPECT_EQ(console.Find("Game", "ShowRewardedVideo"), nullptr);
}

TEST_F(DebugConsoleTest, PressesButtonsAndSetsFields) {
    EXPECT_TRUE(console.Press("Ads", "ShowRewardedVideo"));
    EXPECT_TRUE(console.Press("Game", "FailLevel"));
    EXPECT_EQ(game->videos, 1);
    EXPECT_EQ(game->fails, 1);
    EXPECT_FALSE(console.Press("Game", "LevelNumber"));
    EXPECT_FALSE(console.Press("Game", "Missing"));

    EXPECT_TRUE(console.Set("Game", "LevelNumber", 1));
    EXPECT_EQ(game->levelIndex, 0);
    // Spaces around a number are ignored, and the getter and setter offset turns 12 into index 11.
    EXPECT_TRUE(console.SetText("Game", "LevelNumber", " 12 "));
    EXPECT_EQ(game->levelIndex, 11);
    EXPECT_TRUE(console.SetText("Game", "SkipAds", "TRUE"));
    EXPECT_TRUE(game->skipAds);
    EXPECT_TRUE(console.SetText("Game", "Speed", "2.25"));
    EXPECT_FLOAT_EQ(game->speed, 2.25f);
    EXPECT_TRUE(console.Set("Game", "Speed", 3));  // an int is a fine float
    EXPECT_FLOAT_EQ(game->speed, 3.0f);
    EXPECT_TRUE(console.SetText("Game", "Mode", "PencilGun"));
    EXPECT_EQ(game->mode, 1);
    EXPECT_EQ(console.DisplayedValue(*console.Find("Game", "Mode")), "PencilGun");
    EXPECT_TRUE(console.Set("Game", "Mode", 0));
    EXPECT_EQ(console.DisplayedValue(*console.Find("Game", "Mode")), "Tapping");
}

TEST_F(DebugConsoleTest, RefusesWhatDoesNotFitAndLeavesTheValue) {
    LogCapture log;
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {{"LevelId", "x"},  {"LevelNumber", "abc"}, {"LevelNumber", "1.5"}, {"SkipAds", "maybe"},
                 {"Speed", "fast"}, {"Mode", "Other"},      {"Mode", "7"},          {"FailLevel", "1"}};
    for (const Case& c : cases)
        EXPECT_FALSE(console.SetText("Game", c.name, c.text)) << c.name << " " << c.text;
    // Set does not parse text: a string holding "3" is refused for an int option, although SetText
    // takes digits.
    EXPECT_FALSE(console.Set("Game", "LevelNumber", std::string("3")));
    EXPECT_EQ(game->levelIndex, 0);
    EXPECT_FALSE(game->skipAds);
    EXPECT_EQ(game->mode, 0);
    // The eight table cases and the typed Set above log one warning each, which makes nine.
    EXPECT_EQ(log.Count(LogLevel::Warning), 9u);
    EXPECT_TRUE(console.Find("Game", "LevelId")->IsReadOnly());
}

TEST_F(DebugConsoleTest, ShownValuesAreReadAgainWhenTheContainerReportsAChange) {
    const DebugOption& level = *console.Find("Game", "LevelNumber");
    const DebugOption& id = *console.Find("Game", "LevelId");
    EXPECT_EQ(console.DisplayedValue(level), "1");
    game->levelIndex = 4;
    EXPECT_EQ(console.DisplayedValue(level), "1");  // not announced yet
    game->RaisePropertyChanged("LevelNumber");
    EXPECT_EQ(console.DisplayedValue(level), "5");
    // LevelId was not displayed before, yet it shows index 0 and not 4. Its text was therefore
    // read before the field changed, and announcing LevelNumber did not refresh it.
    EXPECT_EQ(console.DisplayedValue(id), "level_0");
    game->RaisePropertyChanged("");
    EXPECT_EQ(console.DisplayedValue(id), "level_4");
    EXPECT_EQ(console.DisplayedValue(*console.Find("Game", "Speed")), "1.5");
    EXPECT_EQ(console.DisplayedValue(*console.Find("Game", "SkipAds")), "False");
    EXPECT_EQ(console.DisplayedValue(*console.Find("Game", "FailLevel")), "");
}

TEST_F(DebugConsoleTest, PinsSingleOptionsAndWholeCategoriesInConsoleOrder) {
    EXPECT_TRUE(console.Pin("Game", "Speed"));
    EXPECT_TRUE(console.Pin("Ads", "ShowRewardedVideo"));
    EXPECT_FALSE(console.Pin("Game", "Nope"));
    ASSERT_EQ(console.Pinned().size(), 2u);
    // Speed was pinned first, but pinned options come back in console order, where Ads precedes
    // Game.
    EXPECT_EQ(console.Pinned()[0]->Name(), "ShowRewardedVideo");
    EXPECT_TRUE(console.Unpin("Game", "Speed"));
    // The count covers the six Game options. The next call shows that category names are
    // case-sensitive.
    EXPECT_EQ(console.PinCategory("Game"), 6u);
    EXPECT_EQ(console.PinCategory("game"), 0u);
    // Six Game options plus the Ads button pinned earlier make seven, so Speed is not listed
    // twice.
    EXPECT_EQ(console.Pinned().size(), 7u);
}

TEST_F(DebugConsoleTest, RemovedContainersAndDeadConsolesStopListening) {
    EXPECT_TRUE(console.Remove(*game));
    EXPECT_TRUE(console.Options().empty());
    EXPECT_TRUE(game->PropertyChanged.IsEmpty());
    {
        DebugConsole other;
        other.Add(game);
        EXPECT_EQ(game->PropertyChanged.Count(), 1u);
    }
    // The inner console is gone while the container lives on, so its destructor must have
    // unsubscribed. A listener left behind would point at a dead console.
    EXPECT_TRUE(game->PropertyChanged.IsEmpty());
    game->RaisePropertyChanged("LevelNumber");  // no listener left to reach
}

}  // namespace
}  // namespace platform
