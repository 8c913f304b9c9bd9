#pragma once
// The touches a simulated player gave, frame by frame: written with --record, played back
// with --replay. One touch a line: "frame finger phase x y" (phase: began, moved, ended).
//
//   TouchRecording recording;
//   recording.Add({frame, 0, platform::TouchPhase::Began, {270, 200}});
//   recording.Save(path);

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/input.h"

namespace skrivo {

struct RecordedTouch {
    long frame = 0;
    int finger = 0;
    platform::TouchPhase phase = platform::TouchPhase::Began;
    platform::Vec2 position;
};

class TouchRecording {
public:
    void Add(const RecordedTouch& touch) { m_touches.push_back(touch); }
    const std::vector<RecordedTouch>& Touches() const { return m_touches; }

    bool Save(const std::filesystem::path& path, std::string& error) const;
    // Nothing, with `error` naming the line, for a file that is not a recording.
    static std::optional<TouchRecording> Load(const std::filesystem::path& path, std::string& error);

private:
    std::vector<RecordedTouch> m_touches;
};

}  // namespace skrivo
