#pragma once
// Shows the level's 3D model (ShowArgs.Model3d) in the panel: a copy of it (or the model
// itself) under the holder m_productUI3DObject, on the holder's layer.

#include <memory>

#include "meta_modules/result_screen/i_result_widget.h"
#include "platform/scene/ref.h"
#include "ui/ui_animated_widget.h"

namespace platform {
class ComponentRegistry;
class GameObject;
class Transform;
}  // namespace platform

namespace skrivo {

class ResultScreenConfig;

class Model3DWidget : public UIAnimatedWidget, public IResultWidget {
public:
    static void Describe(platform::FieldList<Model3DWidget>& fields);
    void Inject(platform::Container& container) override;
    bool SetupWidget(const std::shared_ptr<ResultPanelData>& resultPanelData,
                     std::function<void()> eventWidgetHideFinished) override;
    platform::GameObject* ShownModel() const { return m_shownModel.Get(); }

private:
    platform::Transform* m_productUI3DObject = nullptr;
    // A copy of the model is shown, not the model itself.
    bool m_isNewInstance = true;
    platform::Ref<platform::GameObject> m_shownModel;
    std::shared_ptr<ResultScreenConfig> m_resultScreenConfig;
    std::shared_ptr<platform::ComponentRegistry> m_registry;
    platform::Container* m_container = nullptr;
};

}  // namespace skrivo
