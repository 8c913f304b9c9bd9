/*
 * Hangs the 3D model that comes with the result data under a holder transform in the panel and
 * opens the widget over it. SetupWidget relies on Inject having run: it asks the configuration
 * whether the widget is wanted, and making a copy needs the registry and container kept there.
 * Copy or original, the shown object is switched on and takes the holder's layer.
 */
#include "meta_modules/result_screen/model3d_widget.h"

#include "meta_modules/result_screen/result_screen_config.h"
#include "meta_modules/result_screen/result_widget_helpers.h"
#include "platform/core/container.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/fields.h"
#include "ui/object_cloner.h"

namespace skrivo {

namespace {

// SetLayer is called on one object at a time, so the walk goes depth first through the children as
// well.
void SetLayerRecursively(platform::GameObject& object, int layer) {
    object.SetLayer(layer);
    const platform::Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i)
        SetLayerRecursively(*transform.GetChild(i)->GetGameObject(), layer);
}

}  // namespace

void Model3DWidget::Describe(platform::FieldList<Model3DWidget>& fields) {
    fields.Inherit<UIAnimatedWidget>();
    fields.Add("m_productUI3DObject", &Model3DWidget::m_productUI3DObject);
    fields.Add("m_isNewInstance", &Model3DWidget::m_isNewInstance);
}

void Model3DWidget::Inject(platform::Container& container) {
    UIAnimatedWidget::Inject(container);
    m_resultScreenConfig = container.Resolve<ResultScreenConfig>();
    m_registry = container.Resolve<platform::ComponentRegistry>();
    m_container = &container;
}

bool Model3DWidget::SetupWidget(const std::shared_ptr<ResultPanelData>& data,
                                std::function<void()> eventWidgetHideFinished) {
    platform::GameObject* model = data->Model3d.Get();
    if (!m_resultScreenConfig->HasWidget(ResultScreenConfig::model3d) || model == nullptr) {
        return SkipResultWidget(*this, eventWidgetHideFinished);
    }
    GetGameObject()->SetActive(true);
    // A template without a holder shows the model under the widget itself.
    platform::Transform* holder = m_productUI3DObject != nullptr ? m_productUI3DObject : &GetTransform();
    platform::GameObject* shown = model;
    if (m_isNewInstance) {
        shown = ObjectCloner(*m_registry, *m_container).Clone(*model, holder);
    } else {
        // Here the level's own object is moved, so it leaves its former parent.
        model->GetTransform().SetParent(holder, false);
    }
    // When there is no object to show, the widget still opens, with an empty holder.
    if (shown != nullptr) {
        shown->SetActive(true);
        SetLayerRecursively(*shown, holder->GetGameObject()->GetLayer());
    }
    m_shownModel = platform::Ref<platform::GameObject>(shown);
    ShowWidget(false);
    return true;
}

}  // namespace skrivo
