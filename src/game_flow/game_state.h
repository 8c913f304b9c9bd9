#pragma once
// Trigger and parameter names of the game's state graph; they must match the graph asset.

namespace skrivo {

struct GameState {
    static constexpr const char* OnNext = "OnNext";
    static constexpr const char* ToMenu = "OnMenu";
    static constexpr const char* OnLevelFail = "OnLevelFail";
    static constexpr const char* OnLevelRestart = "OnLevelRestart";
    static constexpr const char* OnLevelComplete = "OnLevelComplete";

    struct Parameters {
        // Restarts still allowed in this level.
        static constexpr const char* Restarts = "restarts";
        // Sub-levels still to play in this level.
        static constexpr const char* SubLevels = "sublevels";
    };
};

}  // namespace skrivo
