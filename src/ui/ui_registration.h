#pragma once
// Makes the panel framework's components known to templates ("UIManager", "PanelLayer", the
// popups, the widgets), and binds the interface's animatable properties ("CanvasGroup.alpha",
// "RectTransform.anchoredPosition", ...) for every animator and clip player made below the
// container. Both once at start-up.

namespace platform {
class ComponentRegistry;
class Container;
}  // namespace platform

namespace skrivo {

void RegisterUiFrameworkComponents(platform::ComponentRegistry& registry);
void BindUiAnimationProperties(platform::Container& container);

}  // namespace skrivo
