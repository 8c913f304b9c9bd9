/*
 * Renders the scalar fields of the result arguments as one bracketed line of text; the events, the
 * model and OtherArgs are left out.
 */
#include "game_flow/result_screen_args.h"

#include "platform/core/format.h"

namespace skrivo {

std::string ResultScreenShowArgs::ToString() const {
    // Placeholder numbers restart at {0} in each Format call, and the trailing spaces keep the
    // joined pieces apart.
    return platform::Format("[ResultScreenModule.ShowArgs MinAccuracy={0} MaxAccuracy={1} ", MinAccuracy,
                            MaxAccuracy) +
           platform::Format("CurrentAccuracy={0} AllStarsCount={1} StarsCount={2} ", CurrentAccuracy,
                            AllStarsCount, StarsCount) +
           platform::Format("SoftMoneyProfit={0} CompletedLevelIndex={1} ", SoftMoneyProfit,
                            CompletedLevelIndex) +
           platform::Format("LeaderboardPosition={0} TargetParameterValue={1} ", LeaderboardPosition,
                            TargetParameterValue) +
           platform::Format("IsWin={0} RestartsCount={1}]", IsWin, RestartsCount);
}

}  // namespace skrivo
