#pragma once
// The volume in front of a glass: a pencil of the runner entering it tells the glass, which
// then takes a pencil of its colour.

#include "platform/core/events.h"
#include "platform/scene/component.h"

namespace platform {
class Collider;
}  // namespace platform

namespace skrivo {

class GlassTrigger : public platform::Component {
public:
    // Raised on every entry of an object tagged "Pencil" that is not lying on the track.
    platform::Event<> OnActivateEvent;

    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace skrivo
