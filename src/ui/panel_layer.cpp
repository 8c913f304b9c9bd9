/*
 * Keeps the panels drawn on one canvas. UIManager calls SetLayer once on a new layer, then
 * AddPanel and RemovePanel as panels come and go, and destroys the layer when HasPanel turns
 * false.
 */
#include "ui/panel_layer.h"

#include <algorithm>

#include "platform/core/format.h"
#include "platform/scene/game_object.h"
#include "platform/templates/fields.h"
#include "platform/ui/canvas.h"

namespace skrivo {

void PanelLayer::Describe(platform::FieldList<PanelLayer>& fields) {
    fields.Add("m_canvas", &PanelLayer::m_canvas);
    fields.Add("m_canvasScaler", &PanelLayer::m_canvasScaler);
}

int32_t PanelLayer::LayerOrder() const {
    return m_canvas != nullptr ? m_canvas->GetSortingOrder() : 0;
}

void PanelLayer::SetLayer(int32_t order) {
    platform::GameObject* object = GetGameObject();
    // Each call appends another suffix: "Layer" becomes "Layer_3", and a second call with 4 makes
    // "Layer_3_4".
    object->SetName(platform::Format("{0}_{1}", object->GetName(), order));
    if (m_canvas != nullptr) {
        m_canvas->SetSortingOrder(order);
    }
    object->SetActive(true);
}

void PanelLayer::AddPanel(UIPanel* panel) {
    if (panel != nullptr && std::find(m_panels.begin(), m_panels.end(), panel) == m_panels.end()) {
        m_panels.push_back(panel);
    }
}

void PanelLayer::RemovePanel(const UIPanel* panel) {
    m_panels.erase(std::remove(m_panels.begin(), m_panels.end(), panel), m_panels.end());
}

}  // namespace skrivo
