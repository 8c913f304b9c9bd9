/*
 * Caches the state names of the animator's first layer and plays one of them, drawn with equal
 * chance, next to the count. Labels are written before the animator is checked, so they show the
 * count even when nothing can be played.
 */
#include "colouring/coloring_completed_fx.h"

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/log.h"
#include "platform/templates/fields.h"
#include "platform/ui/text.h"

namespace skrivo {

void ColoringCompletedFx::Describe(platform::FieldList<ColoringCompletedFx>& fields) {
    fields.Add("m_animation", &ColoringCompletedFx::m_animation);
    fields.Add("m_counts", &ColoringCompletedFx::m_counts);
}

void ColoringCompletedFx::Awake() {
    CollectNames();
}

void ColoringCompletedFx::CollectNames() {
    // Clearing first keeps a repeated call from doubling the names and leaves the list empty on
    // either early return.
    m_names.clear();
    if (m_animation == nullptr || m_animation->GetController() == nullptr) return;
    const auto& layers = m_animation->GetController()->layers;
    if (layers.empty()) return;
    for (const platform::AnimatorState& state : layers.front().states) m_names.push_back(state.name);
}

void ColoringCompletedFx::ShowAnitaion(int32_t count) {
    for (platform::Text* label : m_counts) {
        if (label != nullptr) label->SetText(std::to_string(count));
    }
    // The animator may receive its controller after this component woke.
    if (m_names.empty()) CollectNames();
    if (m_animation == nullptr || m_names.empty()) {
        platform::Log::Error("ColoringCompletedFx '{0}' has no celebration to play",
                             GetGameObject()->GetName());
        return;
    }
    // Both bounds are inclusive: four names draw 0 to 3. The empty check above keeps size() - 1
    // from wrapping around.
    std::uniform_int_distribution<size_t> pick(0, m_names.size() - 1);
    m_animation->Play(m_names[pick(m_random)]);
}

}  // namespace skrivo
