#pragma once
// Makes the panel framework's components known to templates ("UIManager", "PanelLayer", the
// popups, the widgets) and the interface's animatable properties ("CanvasGroup.alpha",
// "RectTransform.anchoredPosition", ...) known to every animator. Called once at start-up.

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace skrivo {

void RegisterUiFrameworkComponents(platform::ComponentRegistry& registry);

}  // namespace skrivo
