// A template installer of the project container: the component on a new copy of its template is
// bound as its class and interfaces, made when the container initializes; a template without it
// is named in an error line and refused.

#include <gtest/gtest.h>

#include "framework/modules/loader_configs.h"
#include "framework/modules/prefab_installer.h"
#include "modules_world.h"
#include "platform/scene/game_object.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"

namespace skrivo {
namespace {

class IHudHost {
public:
    virtual ~IHudHost() = default;
};
// Derives from the interface as well as from Component, so one object can be resolved under both
// types.
class HudHost final : public platform::Component, public IHudHost {};

// Binds the component registry in the constructor body, when both members exist and Install has
// not yet run, so it is there when the container initializes.
struct PrefabRun {
    PrefabRun() {
        registry->Register<HudHost>("HudHost");
        run.container->Bind<platform::ComponentRegistry>().FromInstance(registry);
    }
    testing::ModulesWorld run;
    std::shared_ptr<platform::ComponentRegistry> registry = std::make_shared<platform::ComponentRegistry>();
};

TEST(PrefabInstaller, TheTemplatesComponentIsMadeAtInitializationAndBoundAsItsClassAndInterfaces) {
    PrefabRun prefab;
    auto source = platform::Template::Parse(
        R"({"objects": [{"id": "root", "name": "Hud", "components": [{"type": "HudHost"}]}]})", "hud.json");
    ASSERT_TRUE(source);
    // Must come before Install, which runs the installers in this list and then initializes the
    // container.
    prefab.run.coreLoaderConfigs->m_prefabInstallers.push_back(PrefabInstaller<HudHost, IHudHost>(source));
    prefab.run.Install();
    const auto made = prefab.run.world->FindObjectsOfType<HudHost>();
    ASSERT_EQ(made.size(), 1u) << "made eagerly, before anyone asks";
    EXPECT_EQ(prefab.run.container->Resolve<HudHost>().get(), made.front());
    // An IHudHost pointer addresses another base of the same object, so it is cast back to HudHost
    // before the two are compared.
    EXPECT_EQ(dynamic_cast<HudHost*>(prefab.run.container->Resolve<IHudHost>().get()), made.front());
    EXPECT_EQ(made.front()->GetGameObject()->GetName(), "Hud");
}

TEST(PrefabInstaller, ATemplateWithoutTheComponentIsLoggedAndRefusedAsTheContainerStarts) {
    PrefabRun prefab;
    // The template is valid in itself and parses; it only lacks the component, so the failure
    // shows up no earlier than Install.
    auto source =
        platform::Template::Parse(R"({"objects": [{"id": "root", "name": "Empty"}]})", "empty.json");
    ASSERT_TRUE(source);
    prefab.run.coreLoaderConfigs->m_prefabInstallers.push_back(PrefabInstaller<HudHost>(source));
    EXPECT_THROW(prefab.run.Install(), platform::ContainerError);
    EXPECT_TRUE(
        prefab.run.log.ContainsSubstring(platform::LogLevel::Error, "the template 'empty.json' has no"));
    // The refusal must not leave a stray component behind in the world.
    EXPECT_EQ(prefab.run.world->FindObjectsOfType<HudHost>().size(), 0u);
}

}  // namespace
}  // namespace skrivo
