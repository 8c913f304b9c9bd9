#pragma once
// Which of the buttons on the screen the bot presses, from a button's object name and the
// texts of its labels, the way a player reads a button. Words are matched without regard to
// case, spaces, '_' or '-' ("No thanks", "NoThanksButton" and "no_thanks" all read as one).
//
//   Never: close game, quit, exit, "PlayNow" and install (an advertisement's call), more games,
//          privacy, feedback, follow; nor, on the way through, settings, shop, store, rate us,
//          review (their close or no-thanks buttons are refusals, pressed).
//   Refusals: no thanks, skip, decline, later, lose, close, cancel, dismiss, "No", "X".
//   Video offers: watch, video, rewarded, ads, multiply, box, bonus, x2, x3, x5.
//   Progress: start, play, continue, claim, collect, next, ok, get, tap, open, retry, restart,
//             done, uncover.
//   Anything else is pressed only when nothing better is on the screen.
// Short words (up to three letters) count only as the whole text or beside "button".

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/simulate/simulate_options.h"

namespace skrivo {

enum class ButtonKind { Never, Video, Refusal, Progress, Other };

ButtonKind ClassifyButton(std::string_view name, std::span<const std::string> labels);

// The button's place in the bot's preference (lower first); nothing when it is not pressed.
// The way on comes before a refusal; with `ads` Watch the video offers come first of all, with
// Close they are pressed only once the screen has offered nothing else for a while
// (`onlyVideosForLong`), with None never.
std::optional<int> ButtonRank(ButtonKind kind, AdsChoice ads, bool onlyVideosForLong);

}  // namespace skrivo
