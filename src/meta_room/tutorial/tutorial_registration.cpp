/*
 * Maps the template names of the tutorial hint's two components to their classes through the
 * registry the caller passes in.
 */
#include "meta_room/tutorial/tutorial_registration.h"

#include "meta_room/tutorial/tutorial_hand_motion.h"
#include "meta_room/tutorial/tutorial_widget.h"
#include "platform/templates/component_registry.h"

namespace skrivo {

void RegisterTutorialComponents(platform::ComponentRegistry& registry) {
    registry.Register<TutorialWidget>("TutorialWidget");
    registry.Register<TutorialHandMotion>("TutorialHandMotion");
}

}  // namespace skrivo
