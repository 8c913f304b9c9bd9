#pragma once
// Base of every part of a meta module that lives on the module's objects: the module itself
// (Module), its visual part (ModuleViewBase) and its interface part (DependedUiBase).
//
// Lifecycle, per part:
// - InstallBindings(container): the module installation binds the part in its module's
//   container (see module_installation.h), before any object of the module is injected.
// - Inject(container): right after the container injects the part, Init runs: stage
//   Inactive, then OnInit.
// - Show(args) / Hide(): stage Show and IsShowed true, or IsShowed false and stage Inactive;
//   subscriptions made while shown are freed on hide.
// - OnDestroy: OnDeInit, the subscriptions keyed Inactive are freed, stage None.

#include <memory>
#include <string>
#include <typeindex>

#include "framework/modules/abstract_args.h"
#include "framework/utilities/subscribers_container.h"
#include "platform/core/reactive.h"
#include "platform/scene/component.h"
#include "ui/subscription_stage.h"

namespace platform {
class Container;
}  // namespace platform

namespace skrivo {

class BaseModule : public platform::Component {
public:
    // The short name of the run-time class (no namespace): the module's name everywhere.
    std::string TypeName() const;

    // Binds this part under BaseClass, then (for a subclass) under BaseClass with TypeName as
    // id and under its own class and interfaces (BindInherited).
    void InstallBindings(platform::Container& container);

    // Remembers the container the part was injected from, then runs Init.
    void Inject(platform::Container& container) override;
    // Stage Inactive, then OnInit.
    void Init();

    // A null `args` is replaced by CreateDefaultArgs. Showing a shown part runs OnShow again
    // with the new arguments; IsShowed does not change, so no show event is raised.
    void Show(std::shared_ptr<AbstractArgs> args = nullptr);
    void Hide();

    // Files the subscription under the current stage (freed when that stage ends), or under
    // `key`.
    template <typename Observable, typename Callback>
    void Subscribe(const Observable& observable, Callback&& callback) {
        SubscribersContainer.Subscribe(observable, std::forward<Callback>(callback),
                                       SubscriptionKey(CurrentSubscriptionStage));
    }
    template <typename Observable, typename Callback>
    void Subscribe(const Observable& observable, Callback&& callback, SubscriptionStage key) {
        SubscribersContainer.Subscribe(observable, std::forward<Callback>(callback), SubscriptionKey(key));
    }
    void FreeSubscribers() {
        SubscribersContainer.FreeSubscribers(SubscriptionKey(CurrentSubscriptionStage));
    }
    void FreeSubscribers(SubscriptionStage key) {
        SubscribersContainer.FreeSubscribers(SubscriptionKey(key));
    }

    SubscriptionStage CurrentSubscriptionStage = SubscriptionStage::None;
    std::shared_ptr<AbstractArgs> BaseArgs;
    platform::ReactiveProperty<bool> IsShowed{false};
    skrivo::SubscribersContainer SubscribersContainer;
    // The container the part was installed into; null before installation.
    platform::Container* Container = nullptr;

protected:
    virtual void OnInit() {}
    virtual void OnDeInit() {}
    virtual std::shared_ptr<AbstractArgs> CreateDefaultArgs() { return nullptr; }
    virtual void OnShow() {}
    virtual void OnHide() {}
    // The class under which the part is bound (Module, ModuleViewBase or DependedUiBase).
    virtual std::type_index BaseClass() const = 0;
    // Binds this object under its BaseClass (with `id` when given).
    virtual void BindBase(platform::Container& container, const std::string* id) = 0;
    // Binds this object under its own class and interfaces and every concrete class between
    // it and BaseClass; classes use ModuleBindings<Self, ...> (module_bindings.h).
    virtual void BindInherited(platform::Container& container) = 0;
    virtual void OnBindingBase() { OnAnyBindingBase(); }
    virtual void OnBindingBaseInterfaces() { OnAnyBindingBase(); }
    virtual void OnBindingBaseWithId() { OnAnyBindingBase(); }
    virtual void OnAnyBindingBase() {}
    virtual void OnBindingInherited() {}

    // Receives the services of the module container; called by Inject before Init.
    virtual void OnInject(platform::Container& container) { (void)container; }

    void OnDestroy() override;
};

}  // namespace skrivo
