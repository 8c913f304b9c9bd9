/*
 * Turns the record of a simulated run into its two forms: text lines for the console and a JSON
 * object for a file. AttemptLine formats one attempt, SummaryLine counts over the whole list, and
 * ToJson writes the same numbers as data. Both forms round their times, so small timing noise does
 * not show.
 */
#include "app/simulate/simulation_report.h"

#include <algorithm>

#include "platform/core/format.h"

namespace skrivo {

namespace {

// A value with three decimals: what a reader compares, and what two runs agree on.
double ToAThousandth(double value) {
    // 12.34567 becomes 12345.67, then 12346, then 12.346.
    return std::round(value * 1000.0) / 1000.0;
}

}  // namespace

platform::Json SimulationReport::ToJson() const {
    platform::Json levelList = platform::Json::array();
    for (const LevelAttempt& a : levels) {
        levelList.push_back({{"number", a.number},
                             {"attempt", a.attempt},
                             {"id", a.id},
                             {"outcome", a.outcome},
                             {"colouring", a.colouring},
                             {"pencils_start", a.pencilsStart},
                             {"pencils_caught", a.pencilsCaught},
                             {"pencils_lost", a.pencilsLost},
                             {"coins_earned", a.coinsEarned},
                             {"coins_after", a.coinsAfter},
                             {"picture_id", a.pictureId},
                             {"picture_progress", ToAThousandth(a.pictureProgress)},
                             {"frames", a.frames},
                             {"game_seconds", ToAThousandth(a.gameSeconds)},
                             {"wall_seconds", ToAThousandth(a.wallSeconds)}});
    }
    // Speedup gives 0 when no wall time was measured, so a report never filled in still writes a
    // number here.
    return {{"levels", levelList},
            {"game_seconds", ToAThousandth(gameSeconds)},
            {"wall_seconds", ToAThousandth(wallSeconds)},
            {"speedup", std::round(Speedup())}};
}

std::string SimulationReport::AttemptLine(const LevelAttempt& a) {
    // The casts cut coins down while the rounding goes to the nearest: 12.9 coins print as 12, a
    // progress of 0.856 as 86%.
    return platform::Format(
        "level {0} attempt {1} ({2}): {3}, {4}; pencils {5} at the start, {6} caught, {7} lost; "
        "coins +{8} = {9}; picture {10} at {11}%; {12} frames, {13} s of game in {14} ms",
        a.number, a.attempt, a.id, a.outcome, a.colouring, a.pencilsStart, a.pencilsCaught, a.pencilsLost,
        static_cast<long>(a.coinsEarned), static_cast<long>(a.coinsAfter), a.pictureId,
        static_cast<int>(std::round(a.pictureProgress * 100)), a.frames,
        static_cast<int>(std::round(a.gameSeconds)), static_cast<long>(std::round(a.wallSeconds * 1000)));
}

std::string SimulationReport::SummaryLine() const {
    // Failures are what is left after the complete ones, so an attempt with an empty or unknown
    // outcome counts as failed. The size is cast to a signed type to keep the subtraction signed.
    const auto complete = std::count_if(levels.begin(), levels.end(),
                                        [](const LevelAttempt& a) { return a.outcome == "complete"; });
    return platform::Format("simulate: {0} attempts, {1} complete, {2} failed; {3} s of game in {4} s ({5}x)",
                            levels.size(), complete, static_cast<long>(levels.size()) - complete,
                            static_cast<long>(std::round(gameSeconds)), ToAThousandth(wallSeconds),
                            static_cast<long>(std::round(Speedup())));
}

}  // namespace skrivo
