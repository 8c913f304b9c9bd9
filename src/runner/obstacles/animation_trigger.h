#pragma once
// The volume in front of an animated obstacle: every entry of a pencil that has left its place
// on the track (carried, flying or broken) starts the obstacle's animation.

#include "platform/core/events.h"
#include "platform/scene/component.h"

namespace platform {
class Collider;
}  // namespace platform

namespace skrivo {

class AnimationTrigger : public platform::Component {
public:
    // Raised on every such entry; raising it with nobody listening does nothing.
    platform::Event<> OnActivateEvent;

    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace skrivo
