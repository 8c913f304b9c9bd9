#pragma once
// One drawing layer of the UIManager: a screen canvas whose sorting order is the layer order,
// holding the panels of that order. Made from the layer template (assets/ui/panel_layer.json)
// when the first panel of an order is shown, destroyed when its last panel is hidden.

#include <cstdint>
#include <vector>

#include "platform/scene/component.h"

namespace platform {
class Canvas;
class CanvasScaler;
template <typename T>
class FieldList;
}  // namespace platform

namespace skrivo {

class UIPanel;

class PanelLayer : public platform::Component {
public:
    static void Describe(platform::FieldList<PanelLayer>& fields);

    int32_t LayerOrder() const;
    bool HasPanel() const { return !m_panels.empty(); }
    platform::Canvas* GetCanvas() const { return m_canvas; }
    platform::CanvasScaler* GetCanvasScaler() const { return m_canvasScaler; }
    const std::vector<UIPanel*>& Panels() const { return m_panels; }

    // Renames the object "{name}_{order}", sets the canvas's sorting order and activates it.
    void SetLayer(int32_t order);
    void AddPanel(UIPanel* panel);
    // By address: a panel destroyed meanwhile is taken off too.
    void RemovePanel(const UIPanel* panel);

private:
    platform::Canvas* m_canvas = nullptr;
    platform::CanvasScaler* m_canvasScaler = nullptr;
    std::vector<UIPanel*> m_panels;
};

}  // namespace skrivo
