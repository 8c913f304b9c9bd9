#pragma once
// The wall clock of the saved times (passive income, the time bonus) while the bot plays: it
// starts at the real time the run starts and moves on with the game's own time. An hour of
// passive income then takes an hour of game, as for a player, and what a run earns does not
// depend on how fast the machine plays it.
//
//   SimulatedWallClock clock;         // from here on the saved times follow it
//   GameBoot boot(...);
//   clock.Follow(boot.GetWorld());    // game time from the World's start on

#include "platform/core/date_time.h"
#include "player_data/game_clock.h"

namespace platform {
class World;
}

namespace skrivo {

class SimulatedWallClock {
public:
    SimulatedWallClock();
    // Gives the game its clock back.
    ~SimulatedWallClock();
    SimulatedWallClock(const SimulatedWallClock&) = delete;
    SimulatedWallClock& operator=(const SimulatedWallClock&) = delete;

    // Moves on with `world`'s unscaled time; before this the clock stands at the start.
    void Follow(const platform::World& world);

private:
    GameClockSource m_previous;
};

}  // namespace skrivo
