#pragma once
// A module's project-wide bindings, run by the loader configuration on the project container
// before the meta core: its data model (whose record joins the save format through BindData),
// its "$type" names and its services.
//
//   class GiftsInstaller final : public ScriptableModuleInstaller {
//       void OnInstallBindings() override { BindData<GiftDataModel>(); }
//   };

#include <memory>

#include "player_data/data_model.h"

namespace skrivo {

class ScriptableModuleInstaller {
public:
    virtual ~ScriptableModuleInstaller() = default;

    void InstallBindings(platform::Container& container) {
        m_container = &container;
        OnInstallBindings();
    }

protected:
    virtual void OnInstallBindings() = 0;

    template <typename T>
    std::shared_ptr<T> BindData() {
        return DataModel::BindData<T>(*m_container);
    }
    // Debug helper: a T made now and bound, with its interfaces, as a single instance.
    template <typename T, typename... Interfaces>
    std::shared_ptr<T> BindDebug() {
        auto instance = std::make_shared<T>();
        m_container->Bind<T, Interfaces...>().FromInstance(instance);
        m_container->QueueForInject(instance);
        return instance;
    }

    platform::Container& Container() const { return *m_container; }

private:
    platform::Container* m_container = nullptr;
};

}  // namespace skrivo
