#pragma once
// The feature part of a meta module: the object the modules controller shows and hides by its
// name. A module may carry a camera and an environment object that follow its shown state.
//
//   class GiftsModule final : public ModuleBindings<GiftsModule, Module> { ... };
//   class ShopModule final : public ModuleBindings<ShopModule, ModuleWithArgs<ShopShowArgs>> { ... };

#include <memory>
#include <stdexcept>
#include <typeindex>

#include "framework/modules/base_module.h"
#include "platform/core/type_name.h"
#include "platform/scene/ref.h"

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

namespace skrivo {

class Module : public BaseModule {
public:
    // Optional: enabled while the module is shown.
    platform::Ref<platform::Camera> _camera;
    // Optional: active while the module is shown.
    platform::Ref<platform::GameObject> _environment;
    // The injection context the module lives in: its module container.
    platform::Container* Context = nullptr;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    std::type_index BaseClass() const override { return typeid(Module); }
    void BindBase(platform::Container& container, const std::string* id) override;
    void OnInject(platform::Container& container) override;

private:
    void ApplyState(bool showed);
};

// A module shown with an argument record of class TArgs; Args is null while it is hidden.
// Showing it with a record of another class is an invalid-cast error (std::bad_cast).
template <typename TArgs>
class ModuleWithArgs : public Module {
public:
    using Args_t = TArgs;
    std::shared_ptr<TArgs> Args;

protected:
    void OnShow() override {
        Module::OnShow();
        Args = CastArgs(BaseArgs);
    }
    void OnHide() override {
        Args.reset();
        Module::OnHide();
    }
    std::shared_ptr<AbstractArgs> CreateDefaultArgs() override { return CreateDefaultModuleArgs(); }
    virtual std::shared_ptr<TArgs> CreateDefaultModuleArgs() { return nullptr; }

private:
    static std::shared_ptr<TArgs> CastArgs(const std::shared_ptr<AbstractArgs>& args) {
        if (!args) {
            return nullptr;
        }
        auto typed = std::dynamic_pointer_cast<TArgs>(args);
        if (!typed) {
            throw std::bad_cast();
        }
        return typed;
    }
};

}  // namespace skrivo
