#pragma once
// Merges the static mesh renderers under an object into one world-space mesh per material
// and layer, drawn with one call per run of visible members. Done once, after the level is
// built: merged renderers must not move, and their material changes are no longer seen.
// Renderers with property blocks, without a mesh or not marked static are left alone.

namespace platform {

class GameObject;

class StaticBatching {
public:
    // Returns the number of batches made.
    static int Combine(GameObject& root);
};

}  // namespace platform
