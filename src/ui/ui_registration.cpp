/*
 * Registers the panel framework's component types by name, and separately builds one property
 * registry for a container to share. The two functions have no state in common, so neither depends
 * on the other having run.
 */
#include "ui/ui_registration.h"

#include "platform/animation/animation_property_registry.h"
#include "platform/core/container.h"
#include "platform/templates/component_registry.h"
#include "platform/ui/ui_registration.h"
#include "ui/confirm_popup_panel.h"
#include "ui/dialogue_popup_panel.h"
#include "ui/localized_text.h"
#include "ui/notification_popup_panel.h"
#include "ui/panel_layer.h"
#include "ui/ui_animated_widget.h"
#include "ui/ui_curve_layout_group.h"
#include "ui/ui_manager.h"

namespace skrivo {

void RegisterUiFrameworkComponents(platform::ComponentRegistry& registry) {
    // The string is independent of the C++ class name, so renaming a class must leave it alone or
    // templates using it stop matching.
    registry.Register<UIManager>("UIManager");
    registry.Register<PanelLayer>("PanelLayer");
    registry.Register<LocalizedText>("LocalizedText");
    registry.Register<NotificationPopupPanel>("NotificationPopupPanel");
    registry.Register<ConfirmPopupPanel>("ConfirmPopupPanel");
    registry.Register<DialoguePopupPanel>("DialoguePopupPanel");
    registry.Register<UIAnimatedWidget>("UIAnimatedWidget");
    registry.Register<UICurveLayoutGroup>("UICurveLayoutGroup");
}

void BindUiAnimationProperties(platform::Container& container) {
    auto properties = std::make_shared<platform::AnimationPropertyRegistry>();
    // Filled before binding, so whoever resolves the registry finds the properties present.
    platform::RegisterUiAnimationProperties(*properties);
    container.Bind<platform::AnimationPropertyRegistry>().FromInstance(properties);
}

}  // namespace skrivo
