#include "app/simulate/simulated_wall_clock.h"

#include "platform/scene/world.h"

namespace skrivo {

namespace {

// The clock source is a plain function: the one clock of the run lives here.
platform::DateTime g_start;
const platform::World* g_world = nullptr;

platform::DateTime Now() {
    return g_world != nullptr ? g_start.AddSeconds(g_world->GetTime().RealTimeAsDouble()) : g_start;
}

}  // namespace

SimulatedWallClock::SimulatedWallClock() {
    g_start = platform::DateTime::UtcNow();
    g_world = nullptr;
    m_previous = SetGameClockSource(&Now);
}

SimulatedWallClock::~SimulatedWallClock() {
    SetGameClockSource(m_previous);
    g_world = nullptr;
}

void SimulatedWallClock::Follow(const platform::World& world) { g_world = &world; }

}  // namespace skrivo
