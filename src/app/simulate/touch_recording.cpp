/*
 * Writes touches as lines of text and reads them back. Save and Load share one table of phase
 * words, so what one writes the other knows. Load is strict: the first bad line refuses the whole
 * file.
 */
#include "app/simulate/touch_recording.h"

#include <fstream>
#include <sstream>

#include "platform/core/format.h"

namespace skrivo {

namespace {

// The one place where phases get their words; PhaseOf searches through it instead of keeping a
// second table.
const char* PhaseWord(platform::TouchPhase phase) {
    switch (phase) {
        case platform::TouchPhase::Began:
            return "began";
        case platform::TouchPhase::Moved:
            return "moved";
        case platform::TouchPhase::Stationary:
            return "stationary";
        case platform::TouchPhase::Ended:
            return "ended";
        case platform::TouchPhase::Canceled:
            return "canceled";
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // about a phase left out.
    return "ended";
}

std::optional<platform::TouchPhase> PhaseOf(const std::string& word) {
    using platform::TouchPhase;
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended,
                             TouchPhase::Canceled}) {
        if (word == PhaseWord(phase)) return phase;
    }
    return std::nullopt;
}

}  // namespace

bool TouchRecording::Save(const std::filesystem::path& path, std::string& error) const {
    std::ofstream file(path, std::ios::trunc);
    if (!file) {
        error = platform::Format("cannot write the recording '{0}'", path.string());
        return false;
    }
    file << "# skrivo touches: frame finger phase x y\n";
    for (const RecordedTouch& touch : m_touches) {
        // The bot touches whole pixels, so the numbers read back exactly.
        file << touch.frame << ' ' << touch.finger << ' ' << PhaseWord(touch.phase) << ' '
             << static_cast<long>(touch.position.x) << ' ' << static_cast<long>(touch.position.y) << '\n';
    }
    // Buffered text may fail to reach the disk only now, so the stream is tested again after the
    // flush.
    file.flush();
    if (!file) {
        error = platform::Format("cannot write the recording '{0}'", path.string());
        return false;
    }
    return true;
}

std::optional<TouchRecording> TouchRecording::Load(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = platform::Format("cannot read the recording '{0}'", path.string());
        return std::nullopt;
    }
    TouchRecording recording;
    std::string line;
    int number = 0;
    long lastFrame = 0;
    while (std::getline(file, line)) {
        ++number;
        if (line.empty() || line.front() == '#') continue;
        std::istringstream words(line);
        RecordedTouch touch;
        std::string phase;
        std::string rest;
        // A line needs five readable fields, no sixth word, a known phase and a frame not below
        // the one before. After frame 12 another 12 is accepted, as several touches may share a
        // frame, but 11 is refused. Replay walks the list forward by index and relies on this
        // order.
        if (!(words >> touch.frame >> touch.finger >> phase >> touch.position.x >> touch.position.y) ||
            (words >> rest) || !PhaseOf(phase) || touch.frame < lastFrame || touch.frame < 0) {
            error = platform::Format(
                "the recording '{0}' has a line {1} that is not 'frame finger phase x y' "
                "in frame order",
                path.string(), number);
            return std::nullopt;
        }
        touch.phase = *PhaseOf(phase);
        lastFrame = touch.frame;
        recording.Add(touch);
    }
    return recording;
}

}  // namespace skrivo
