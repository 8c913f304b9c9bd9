#pragma once
// Who touched an obstacle's volume: the pencil behind a collider, found through the object
// tagged "Pencil" (the collider's own object or the body it belongs to).

namespace platform {
class Collider;
}  // namespace platform

namespace skrivo {

class Pencil;

// The pencil whose object is tagged "Pencil" and owns the collider; nullptr for anything else.
Pencil* TaggedPencil(const platform::Collider& collider);
// A pencil that is carried, flying or broken: one that has left its place on the track.
bool IsPencilInPlay(const Pencil& pencil);

}  // namespace skrivo
