// A module loaded from its template: the template's PrefabModuleInstaller installs it in a
// container of its own, it registers, shows, and goes with its object when it unloads; a
// template that cannot be had fails its load with an error line and shows nothing.

#include <gtest/gtest.h>

#include <fstream>

#include "framework/asset_provider/asset_types.h"
#include "framework/asset_provider/assets_provider.h"
#include "framework/modules/prefab_module_installer.h"
#include "modules_world.h"
#include "platform/assets/asset_catalog.h"
#include "platform/assets/asset_loader.h"
#include "platform/storage/temp_folder.h"
#include "platform/templates/component_registry.h"

namespace skrivo {
namespace {

using testing::AlphaModule;
using testing::Journal;
using testing::ModulesWorld;

// Both keys are in the catalogue. This one leads to a template file that the fixture writes, the
// other to a file that is not written, so its lookup succeeds and the reading fails.
constexpr const char* kTemplateKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kMissingKey = "fedcba9876543210fedcba9876543210";

class TemplateModules {
public:
    // Sets up what a template load needs before the test calls Install: the file, the catalogue,
    // the loader with its template type, the component names used in the file, and the bindings
    // through which the provider and the registry are found.
    TemplateModules() {
        std::ofstream(folder.Path() / "alpha.json") << R"({"objects": [{"id": "root", "name": "AlphaModule",
            "components": [{"type": "PrefabModuleInstaller"}, {"type": "AlphaModule"}]}]})";
        auto catalog = platform::AssetCatalog::Parse(
            std::string(R"({"assets": [{"key": ")") + kTemplateKey +
                R"(", "name": "Alpha", "path": "alpha.json", "type": "template"},
                {"key": ")" +
                kMissingKey + R"(", "name": "Gone", "path": "gone.json", "type": "template"}]})",
            "test");
        platform::World* world = run.world.get();
        // The loader hands its work to the world's scheduler for the next frame, so a load moves
        // on only when the test steps the world. Detach lets the work run without a handle being
        // kept.
        loader = std::make_shared<platform::AssetLoader>(
            std::move(*catalog), folder.Path(), [world](std::function<void()> work) {
                world->GetScheduler().NextFrame(std::move(work)).Detach();
            });
        RegisterTemplateAssetType(*loader);
        // These names must match the "type" values in alpha.json, since the registry is where a
        // component's class is looked up by name.
        registry->Register<PrefabModuleInstaller>("PrefabModuleInstaller");
        registry->Register<AlphaModule>("AlphaModule");
        run.container->Bind<AssetsProvider>().FromInstance(std::make_shared<AssetsProvider>(loader));
        run.container->Bind<platform::ComponentRegistry>().FromInstance(registry);
    }

    // The configuration has a template reference and no scenes, which makes the module come from
    // its template. The load mode keeps its default, and the first test relies on that default to
    // unload the module when it is hidden.
    std::shared_ptr<LoadingModuleConfig> AddTemplateModule(const std::string& name, const char* key) {
        auto config = std::make_shared<LoadingModuleConfig>();
        config->m_name = name;
        config->m_moduleRef = ModuleAssetReference(key);
        run.loaderConfigs->m_configs.push_back(config);
        return config;
    }

    // Declared first and so destroyed last: the folder is still there while the world and the
    // loader are torn down.
    platform::testing::TempFolder folder;
    ModulesWorld run;
    std::shared_ptr<platform::AssetLoader> loader;
    std::shared_ptr<platform::ComponentRegistry> registry = std::make_shared<platform::ComponentRegistry>();
};

TEST(ModuleTemplate, ATemplateModuleLoadsShowsAndGoesWithItsObjectOnHide) {
    TemplateModules modules;
    modules.AddTemplateModule("AlphaModule", kTemplateKey);
    modules.run.Install();

    // The call returns true once the request is accepted. The module is not there yet, and the
    // steps that follow give the load the frames it needs.
    EXPECT_TRUE(modules.run.modules->TryShowModule("AlphaModule"));
    modules.run.Step(3);
    Module* module = modules.run.modules->Container().TryGetModule("AlphaModule");
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(module->IsShowed.Value());
    EXPECT_NE(module->Context, modules.run.container.get()) << "a container of its own";
    // The module is found by name in its own container, so the PrefabModuleInstaller in the
    // template has done the binding there.
    EXPECT_EQ(module->Context->Resolve<Module>("AlphaModule").get(), module);

    modules.run.modules->HideModule("AlphaModule");
    // Hiding starts the unload; after one step the registration and the object must both be gone.
    modules.run.Step();
    EXPECT_EQ(modules.run.modules->Container().ModuleContainersCount(), 0);
    EXPECT_EQ(modules.run.world->Find("AlphaModule"), nullptr) << "its object is destroyed";
    // OnDeInit being the last entry shows that the module was taken down by its own callback after
    // being hidden.
    EXPECT_EQ(Journal().back(), "AlphaModule.OnDeInit");
}

TEST(ModuleTemplate, ATemplateThatCannotBeHadFailsItsLoadWithOneErrorLine) {
    TemplateModules modules;
    modules.AddTemplateModule("AlphaModule", kMissingKey);
    modules.run.Install();
    // True here as well: the missing file comes to light only during the steps, so the failure
    // shows in the log and in the absent module, not in the return value.
    EXPECT_TRUE(modules.run.modules->TryShowModule("AlphaModule"));
    modules.run.Step(3);
    EXPECT_EQ(modules.run.modules->Container().TryGetModule("AlphaModule"), nullptr);
    EXPECT_TRUE(modules.run.log.ContainsSubstring(platform::LogLevel::Error, "Module template"));
}

}  // namespace
}  // namespace skrivo
