/*
 * Binds the visitor component classes to the names the component registry knows them by.
 */
#include "meta_room/visitors/visitors_registration.h"

#include "meta_room/visitors/visitor.h"
#include "meta_room/visitors/visitor_bubble_view.h"
#include "meta_room/visitors/visitor_part_color.h"
#include "meta_room/visitors/visitor_point.h"
#include "meta_room/visitors/visitor_reaction_view.h"
#include "meta_room/visitors/visitor_reactions_controller.h"
#include "meta_room/visitors/visitors_controller.h"
#include "platform/templates/component_registry.h"

namespace skrivo {

void RegisterVisitorsComponents(platform::ComponentRegistry& registry) {
    // The strings are independent of the C++ class names: renaming a class leaves its key as it
    // was, while editing a string changes the name under which the registry knows the component.
    registry.Register<Visitor>("Visitor");
    registry.Register<VisitorsController>("VisitorsController");
    registry.Register<VisitorPoint>("VisitorPoint");
    registry.Register<VisitorReactionsController>("VisitorReactionsController");
    registry.Register<VisitorReactionView>("VisitorReactionView");
    registry.Register<VisitorBubbleView>("VisitorBubbleView");
    registry.Register<VisitorPartColor>("VisitorPartColor");
}

}  // namespace skrivo
