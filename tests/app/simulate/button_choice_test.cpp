// Which buttons the bot presses: read from a button's name and labels, ranked by what it does
// with video offers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/simulate/button_choice.h"

namespace skrivo {
namespace {

// Each row gives a button's name, its labels and the kind expected from both together. Rows named
// plain "Button" leave the decision to the label.
TEST(ButtonChoice, NamesAndLabelsReadAsAPlayerReadsThem) {
    struct Case {
        const char* name;
        std::vector<std::string> labels;
        ButtonKind kind;
    };
    // Several rows differ by one word that changes the kind. "Claim" is the way on, but "Claim x3"
    // is a video offer. "OpenWithKeyButton" is the way on, but "WatchVideoOpenButton" is a video.
    // "SettingsCloseButton" refuses, while "SettingsButton" and "CloseGameButton" are never
    // pressed. "PlayButton" plays, but "PlayNow" is left alone. A new word in the classifier must
    // keep these pairs apart.
    const Case cases[] = {
        {"PlayButton", {"TAP TO PLAY"}, ButtonKind::Progress},
        {"StartButton", {}, ButtonKind::Progress},
        {"ContinueButton", {}, ButtonKind::Progress},
        {"Button", {"Claim"}, ButtonKind::Progress},
        {"OkButton", {}, ButtonKind::Progress},
        {"RetryButton", {}, ButtonKind::Progress},
        {"OpenWithKeyButton", {}, ButtonKind::Progress},
        {"WatchVideoOpenButton", {}, ButtonKind::Video},
        {"ReviveVideoButton", {}, ButtonKind::Video},
        {"MultiplierVideoButton", {"x3"}, ButtonKind::Video},
        {"MoreGamesButton", {}, ButtonKind::Never},
        {"Button", {"Claim x3"}, ButtonKind::Video},
        {"WatchVideoButton", {"OPEN"}, ButtonKind::Video},
        {"multiply_button", {}, ButtonKind::Video},
        {"NoThanksButton", {"No, thanks"}, ButtonKind::Refusal},
        {"Button", {"No thanks"}, ButtonKind::Refusal},
        {"no_thanks", {}, ButtonKind::Refusal},
        {"CloseButton", {"X"}, ButtonKind::Refusal},
        {"Button", {"Maybe later"}, ButtonKind::Refusal},
        {"SettingsCloseButton", {}, ButtonKind::Refusal},
        {"SettingsButton", {}, ButtonKind::Never},
        {"ShopButton", {"Shop"}, ButtonKind::Never},
        {"RateUsButton", {}, ButtonKind::Never},
        {"ExitButton", {"Exit"}, ButtonKind::Never},
        {"CloseGameButton", {}, ButtonKind::Never},
        {"PlayNow", {"PLAY NOW"}, ButtonKind::Never},
        {"Button", {"Install"}, ButtonKind::Never},
        // Short words count only whole: a book is no "ok", a load no "ads".
        {"BookButton", {}, ButtonKind::Other},
        {"LoadsButton", {}, ButtonKind::Other},
        {"FrameItem", {"120"}, ButtonKind::Other},
    };
    for (const Case& c : cases) {
        // The first label is printed too, since many rows share the name "Button".
        EXPECT_EQ(ClassifyButton(c.name, c.labels), c.kind)
            << c.name << (c.labels.empty() ? "" : " / " + c.labels[0]);
    }
}

// A lower rank is pressed first, and a rank without a value means the button is not pressed at
// all. The last argument tells that the bot has been without another way on for long.
TEST(ButtonChoice, TheWayOnComesBeforeARefusalAndOnlyWatchingTakesTheVideoFirst) {
    auto rank = [](ButtonKind kind, AdsChoice ads, bool long_ = false) {
        return ButtonRank(kind, ads, long_);
    };
    // With Watch the order is video, progress, refusal. With Close it is progress, refusal, other,
    // and the video has no rank until the long wait.
    EXPECT_LT(rank(ButtonKind::Video, AdsChoice::Watch), rank(ButtonKind::Progress, AdsChoice::Watch));
    EXPECT_LT(rank(ButtonKind::Progress, AdsChoice::Watch), rank(ButtonKind::Refusal, AdsChoice::Watch));
    EXPECT_LT(rank(ButtonKind::Progress, AdsChoice::Close), rank(ButtonKind::Refusal, AdsChoice::Close))
        << "a free gift is opened, not closed";
    EXPECT_LT(rank(ButtonKind::Refusal, AdsChoice::Close), rank(ButtonKind::Other, AdsChoice::Close));
    EXPECT_FALSE(rank(ButtonKind::Video, AdsChoice::Close).has_value()) << "a refusal may still come";
    EXPECT_TRUE(rank(ButtonKind::Video, AdsChoice::Close, true).has_value()) << "no other way on for long";
    // With None even the long wait does not open a video.
    EXPECT_FALSE(rank(ButtonKind::Video, AdsChoice::None, true).has_value());
    // The long wait is set here as well: it brings back a video for Close, but no choice brings
    // back a Never button.
    for (AdsChoice ads : {AdsChoice::Watch, AdsChoice::Close, AdsChoice::None})
        EXPECT_FALSE(rank(ButtonKind::Never, ads, true).has_value());
}

}  // namespace
}  // namespace skrivo
