#pragma once
// What routines and tasks wait for: a frame, game or real seconds, a condition, the end of
// the frame. See routine.h and task.h for when each one resumes.

#include <cstdint>
#include <functional>
#include <utility>

namespace platform {

enum class WaitKind : uint8_t { NextFrame, GameSeconds, RealSeconds, Until, While, EndOfFrame };

// What a routine or a task waits for. Made by the functions below.
struct WaitInstruction {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> condition;
};

inline WaitInstruction NextFrame() {
    return {WaitKind::NextFrame, 0.0, {}};
}
// Game seconds; with a time scale of 0 it waits until time runs again.
inline WaitInstruction WaitForSeconds(float seconds) {
    return {WaitKind::GameSeconds, seconds, {}};
}
inline WaitInstruction WaitForSecondsRealtime(float seconds) {
    return {WaitKind::RealSeconds, seconds, {}};
}
// Resumes when the condition is true; checked at once, then every frame.
inline WaitInstruction WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, 0.0, std::move(condition)};
}
// Resumes when the condition is false; checked at once, then every frame.
inline WaitInstruction WaitWhile(std::function<bool()> condition) {
    return {WaitKind::While, 0.0, std::move(condition)};
}
// Resumes in this frame's end-of-frame phase.
inline WaitInstruction WaitForEndOfFrame() {
    return {WaitKind::EndOfFrame, 0.0, {}};
}

namespace detail {
// True when the instruction needs no suspension at all (a condition that already holds).
bool IsWaitSatisfied(const WaitInstruction& wait);
}  // namespace detail

}  // namespace platform
