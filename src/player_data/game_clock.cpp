/*
 * Answers the current time from one replaceable source, converted to the time kind each reading
 * promises.
 */
#include "player_data/game_clock.h"

#include <utility>

namespace skrivo {
namespace {
GameClockSource g_source = nullptr;
}  // namespace

GameClockSource SetGameClockSource(GameClockSource source) {
    // Handing back the old source lets a caller restore it afterwards.
    return std::exchange(g_source, source);
}

platform::DateTime GameClockUtcNow() {
    if (g_source != nullptr) {
        return g_source().ToUniversalTime();
    }
    return platform::DateTime::UtcNow();
}

platform::DateTime GameClockNow() {
    if (g_source != nullptr) {
        return g_source().ToLocalTime();
    }
    return platform::DateTime::Now();
}

}  // namespace skrivo
