/*
 * Keeps a module's optional camera and environment object in step with its shown state, and binds
 * the module under Module, with an id if given.
 */
#include "framework/modules/module.h"

#include "platform/core/container.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"

namespace skrivo {

void Module::OnInject(platform::Container& container) {
    Context = &container;
}

// Applies the current state at once, so a camera left enabled in the scene does not stay on for a
// hidden module.
void Module::OnInit() {
    ApplyState(IsShowed.Value());
}

void Module::OnShow() {
    ApplyState(true);
}

void Module::OnHide() {
    ApplyState(false);
}

void Module::BindBase(platform::Container& container, const std::string* id) {
    if (id != nullptr) {
        container.Bind<Module>().WithId(*id).FromInstance(this);
    } else {
        container.Bind<Module>().FromInstance(this);
    }
}

void Module::ApplyState(bool showed) {
    if (platform::Camera* camera = _camera.Get()) {
        camera->SetEnabled(showed);
    }
    if (platform::GameObject* environment = _environment.Get()) {
        environment->SetActive(showed);
    }
}

}  // namespace skrivo
