#pragma once
// Makes the interface components available to templates (by their class names) and their
// animatable values to animation clips ("CanvasGroup.alpha", "Image.color",
// "RectTransform.anchoredPosition", ...). The composition root calls both at start-up.

namespace platform {

class AnimationPropertyRegistry;
class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);
void RegisterUiAnimationProperties(AnimationPropertyRegistry& registry);

}  // namespace platform
