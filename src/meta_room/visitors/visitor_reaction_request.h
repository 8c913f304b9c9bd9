#pragma once
// What a visitor asks the reactions controller for: an effect over its head.

namespace platform {
class Transform;
}  // namespace platform

namespace skrivo {

struct VisitorReactionRequest {
    // Where the reaction shows (the visitor's head tag).
    platform::Transform* Tag = nullptr;
    // Only reactions marked for a newly uncovered picture.
    bool IsSpecificForNewPicture = false;
    // Seconds the visitor waits; the reaction's own effect decides how long it plays.
    float Lifetime = 0;
};

}  // namespace skrivo
