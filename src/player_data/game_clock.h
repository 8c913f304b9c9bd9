#pragma once
// The wall clock that saved times (bonus end, passive income) are measured against. Tests
// replace it to move time by hand; nullptr restores the system clock.

#include "platform/core/date_time.h"

namespace skrivo {

using GameClockSource = platform::DateTime (*)();

// Returns the previous source (nullptr for the system clock).
GameClockSource SetGameClockSource(GameClockSource source);

// Current time, kind UTC.
platform::DateTime GameClockUtcNow();
// Current time on the device's local clock, kind Local.
platform::DateTime GameClockNow();

}  // namespace skrivo
