/*
 * Drives the lifecycle shared by module parts, calling the subclass hooks at fixed points around
 * the stage, the arguments and the IsShowed flag. The stage decides which key new subscriptions
 * are filed under, so it changes before the hooks that may subscribe.
 */
#include "framework/modules/base_module.h"

#include <typeinfo>

#include "platform/core/container.h"
#include "platform/core/type_name.h"

namespace skrivo {

std::string BaseModule::TypeName() const {
    std::string name = platform::TypeName(typeid(*this));
    const size_t colons = name.rfind("::");
    // "skrivo::GiftsUi" gives "GiftsUi".
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

void BaseModule::InstallBindings(platform::Container& container) {
    Container = &container;
    BindBase(container, nullptr);
    OnBindingBase();
    if (std::type_index(typeid(*this)) == BaseClass()) {
        OnBindingBaseInterfaces();
        return;
    }
    const std::string id = TypeName();
    BindBase(container, &id);
    OnBindingBaseWithId();
    BindInherited(container);
}

void BaseModule::Inject(platform::Container& container) {
    // A container set by InstallBindings is kept.
    if (Container == nullptr) {
        Container = &container;
    }
    OnInject(container);
    Init();
}

void BaseModule::Init() {
    CurrentSubscriptionStage = SubscriptionStage::Inactive;
    OnInit();
}

void BaseModule::Show(std::shared_ptr<AbstractArgs> args) {
    CurrentSubscriptionStage = SubscriptionStage::Show;
    BaseArgs = args ? std::move(args) : CreateDefaultArgs();
    OnShow();
    // Raised last, so observers find the arguments set and OnShow done.
    IsShowed.SetValue(true);
}

void BaseModule::Hide() {
    // Raised first, while the subscriptions made during Show and the arguments still exist; OnHide
    // can still read BaseArgs too.
    IsShowed.SetValue(false);
    FreeSubscribers(SubscriptionStage::Show);
    OnHide();
    CurrentSubscriptionStage = SubscriptionStage::Inactive;
    BaseArgs.reset();
}

void BaseModule::OnDestroy() {
    OnDeInit();
    FreeSubscribers(SubscriptionStage::Inactive);
    CurrentSubscriptionStage = SubscriptionStage::None;
}

}  // namespace skrivo
