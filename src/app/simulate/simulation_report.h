#pragma once
// What a simulated run played: one entry per level attempt, and the run's game and wall time.
// Printed as one line per attempt and a summary, and written as JSON with --report.

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/json.h"

namespace skrivo {

struct LevelAttempt {
    int number = 0;
    int attempt = 0;
    std::string id;
    std::string outcome;    // "complete" or "fail"
    std::string colouring;  // "gun" or "tapping"
    int pencilsStart = 0;
    int pencilsCaught = 0;
    int pencilsLost = 0;
    double coinsEarned = 0;
    double coinsAfter = 0;
    int pictureId = -1;
    double pictureProgress = 0;
    long frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
};

struct SimulationReport {
    std::vector<LevelAttempt> levels;
    double gameSeconds = 0;
    double wallSeconds = 0;

    double Speedup() const { return wallSeconds > 0 ? gameSeconds / wallSeconds : 0; }
    platform::Json ToJson() const;
    static std::string AttemptLine(const LevelAttempt& attempt);
    std::string SummaryLine() const;
};

}  // namespace skrivo
