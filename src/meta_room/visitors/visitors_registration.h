#pragma once
// Registers the visitors' components with the component registry: "Visitor",
// "VisitorsController", "VisitorPoint", "VisitorReactionsController", "VisitorReactionView"
// "VisitorBubbleView" and "VisitorPartColor".

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace skrivo {

void RegisterVisitorsComponents(platform::ComponentRegistry& registry);

}  // namespace skrivo
