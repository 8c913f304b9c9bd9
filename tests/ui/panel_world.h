/*
 * Gives UI tests a world in which the real panel manager loads, shows and hides panels while the
 * test steps the frames by hand. SetUp registers components and asset types, binds the services,
 * loads the manager's template and installs the manager from it; the order matters because later
 * steps use what earlier ones set up. Loading work is put off to the world's next frame, so a test
 * has to keep stepping for a load to finish. Each TestPanel adds its calls to one shared record,
 * which can be compared with strings built by Call().
 */
#pragma once
// A headless world with the real panel manager: the game's catalogue (plus a few test panels
// from tests/ui/data), the real manager, layer and popup templates, the English texts, a
// captured log, and a TestPanel that records what the manager did to it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/asset_provider/asset_types.h"
#include "framework/asset_provider/assets_provider.h"
#include "platform/animation/animation_assets.h"
#include "platform/animation/animator.h"
#include "platform/assets/asset.h"
#include "platform/assets/asset_catalog.h"
#include "platform/assets/asset_loader.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/core/reactive.h"
#include "platform/scene/world.h"
#include "platform/services/localization.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/fields.h"
#include "platform/templates/template.h"
#include "platform/ui/ui_registration.h"
#include "platform/ui/ui_resources.h"
#include "ui/ui_installer.h"
#include "ui/ui_manager.h"
#include "ui/ui_panel.h"
#include "ui/ui_registration.h"

namespace skrivo::test {

struct TestPanelData : UIPanelData {
    explicit TestPanelData(std::string v = {}) : value(std::move(v)) {}
    std::string value;
};

// "Initialize:<value>", "UpdatePanel:<value>", "DeInitialize", "ShowPanel", "HidePanel", in order,
// with the panel's key in front: the record outlives the panel.
inline std::vector<std::string>& PanelCalls() {
    // A static in an inline function is one object for the whole program, so every file that
    // includes this header sees the same record. SetUp empties it before each test.
    static std::vector<std::string> calls;
    return calls;
}

// What a TestPanel hears of `Coins` when it is set: subscribed in Initialize and in ShowPanel.
struct TestPanelSubscriptions {
    // These are static and SetUp leaves them alone, so a value set by one test is still there in
    // the next unless it is reset. While Coins is null, a TestPanel subscribes to nothing.
    static inline platform::ReactiveProperty<int>* Coins = nullptr;
    static inline int inactiveCalls = 0;
    static inline int showCalls = 0;
};

class TestPanel : public UiPanel<TestPanelData> {
public:
    static void Describe(platform::FieldList<TestPanel>& fields) { fields.Inherit<UIPanel>(); }

    void Initialize(std::shared_ptr<UIPanelData> data = nullptr) override {
        // The base runs first, so Value() reads the data the panel holds afterwards, and a throw
        // in the base leaves no entry in the record.
        UiPanel::Initialize(data);
        Record("Initialize:" + Value());
        if (auto* coins = TestPanelSubscriptions::Coins) {
            // Counted apart from the subscription made in ShowPanel, so a test can tell which of
            // the two is still alive when the value changes.
            Subscribe(*coins, [](const int&) { ++TestPanelSubscriptions::inactiveCalls; });
        }
    }
    void UpdatePanel(std::shared_ptr<UIPanelData> data = nullptr) override {
        UiPanel::UpdatePanel(data);
        Record("UpdatePanel:" + Value());
    }
    void DeInitialize() override {
        // Recorded before the base call, so this entry stands ahead of anything the base causes to
        // be recorded. ShowPanel and HidePanel do the same.
        Record("DeInitialize");
        UiPanel::DeInitialize();
    }
    void ShowPanel(bool instance = false) override {
        Record(instance ? "ShowPanel:instant" : "ShowPanel");
        UiPanel::ShowPanel(instance);
        if (auto* coins = TestPanelSubscriptions::Coins) {
            Subscribe(*coins, [](const int&) { ++TestPanelSubscriptions::showCalls; });
        }
    }
    void HidePanel(bool instance = false) override {
        Record(instance ? "HidePanel:instant" : "HidePanel");
        UiPanel::HidePanel(instance);
    }
    // A panel without data records "Initialize:-", which differs from the "Initialize:" of data
    // with an empty value.
    std::string Value() const { return Data() ? Data()->value : std::string("-"); }

private:
    // Must build the same text as Call(): showing the plain panel gives "6c28 ShowPanel". Only
    // four characters of the key are kept, so the keys of the test panels have to differ within
    // them.
    void Record(const std::string& what) { PanelCalls().push_back(PanelId().substr(0, 4) + " " + what); }
};

// A panel class that sets its drawing order in code, not in its template.
class CodedOrderPanel : public TestPanel {
public:
    static void Describe(platform::FieldList<CodedOrderPanel>& fields) { fields.Inherit<TestPanel>(); }
    CodedOrderPanel() { m_layerOrder = 7; }
};

class PanelWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Test panels (tests/ui/data).
    static constexpr const char* PlainPanel = "6c28fb53b1d791c0f7ed24bf2b99d055";
    static constexpr const char* AnimatedPanel = "792bfd7244d449b01c9ffe384b7d31f9";
    static constexpr const char* BrokenPanel = "e577b598f3712eb4a5e0f1196be72f63";
    static constexpr const char* NoPanel = "d7429ffb7cd3d9849f44c1a2443c94ca";
    static constexpr const char* CodedOrderPanelKey = "c35fd7107dda175b38757a298a564d5e";
    // The only key in this list that Catalog() does not add itself.
    static constexpr const char* UnknownPanel = "0123456789abcdef0123456789abcdef";

    // Declared first and therefore destroyed last, so it still captures what is logged while the
    // world is torn down.
    platform::LogCapture log;
    platform::World world;
    platform::Container container;
    std::shared_ptr<platform::ComponentRegistry> registry = std::make_shared<platform::ComponentRegistry>();
    std::shared_ptr<platform::AssetLoader> loader;
    std::shared_ptr<AssetsProvider> provider;
    std::shared_ptr<platform::Localization> localization = std::make_shared<platform::Localization>();
    UIManager* manager = nullptr;

    void SetUp() override {
        PanelCalls().clear();
        world.GetInput().SetScreenSize(1080, 1920);
        platform::RegisterUiComponents(*registry);
        platform::RegisterAnimationComponents(*registry);
        RegisterUiFrameworkComponents(*registry);
        // Templates refer to components by these names, so they have to be registered before a
        // template that uses them is instantiated.
        registry->Register<TestPanel>("TestPanel");
        registry->Register<CodedOrderPanel>("CodedOrderPanel");

        // The loader passes its work to this callback, which runs it on the world's next frame.
        // The root is "." because the paths from Catalog() start at the repository root.
        loader = std::make_shared<platform::AssetLoader>(Catalog(), ".", [this](std::function<void()> work) {
            world.GetScheduler().NextFrame(std::move(work)).Detach();
        });
        RegisterTemplateAssetType(*loader);
        platform::RegisterAnimationAssetTypes(*loader);
        provider = std::make_shared<AssetsProvider>(loader);
        localization->LoadFolder("assets/texts");

        container.Bind<platform::ComponentRegistry>().FromInstance(registry);
        container.Bind<AssetsProvider>().FromInstance(provider);
        container.Bind<platform::ILocalization>().FromInstance(localization);
        container.Bind<platform::UiResources>().FromInstance(std::make_shared<platform::UiResources>());
        BindUiAnimationProperties(container);

        platform::AssetHandle managerTemplate = loader->LoadByName("UI/UIManager");
        StepUntil([&] { return managerTemplate.IsDone(); });
        // A failed assertion ends SetUp, and gtest then does not run the test body, so tests can
        // use the manager without checking it.
        ASSERT_NE(managerTemplate.Get(), nullptr);
        UiInstaller installer(world, managerTemplate.Get()->ShareObject<const platform::Template>());
        manager = installer.InstallBindings(container);
        ASSERT_NE(manager, nullptr);
        // Drops what the setup logged, so that a test counting errors sees only those of its own
        // steps.
        log.Clear();
    }

    // The game's catalogue read from the repository root, and the test panels.
    static platform::AssetCatalog Catalog() {
        auto game = platform::AssetCatalog::LoadFile("assets/catalog.json");
        EXPECT_TRUE(game.has_value()) << "tests run from the repository root";
        platform::AssetCatalog catalog;
        std::string error;
        // Without the game's catalogue this list is empty, so the failure above is reported with
        // its hint and the empty optional is not read.
        for (platform::AssetEntry entry : game ? game->Entries() : std::vector<platform::AssetEntry>{}) {
            // The game's paths are relative to assets/, those of the test panels to the repository
            // root; the prefix lets one loader serve both.
            entry.path = "assets/" + entry.path;
            EXPECT_TRUE(catalog.Add(entry, error)) << error;
        }
        const std::pair<const char*, const char*> tests[] = {{PlainPanel, "plain_panel"},
                                                             {AnimatedPanel, "animated_panel"},
                                                             {BrokenPanel, "broken_panel"},
                                                             {NoPanel, "no_panel"},
                                                             {CodedOrderPanelKey, "coded_order_panel"}};
        for (const auto& [key, file] : tests) {
            EXPECT_TRUE(catalog.Add({key,
                                     std::string("Tests/") + file,
                                     std::string("tests/ui/data/") + file + ".json",
                                     "template",
                                     {}},
                                    error))
                << error;
        }
        return catalog;
    }

    void Frame(int frames = 1) { world.StepFrames(frames, kFrame); }
    // Checks the condition before the first step, so one that already holds returns 0 without
    // stepping. The default limit of 600 frames is 10 s at 1/60 s each. Reaching it marks the test
    // as failed but lets it go on. The condition is evaluated again at the end, so it should have
    // no side effects.
    template <typename Condition>
    int StepUntil(Condition condition, int limit = 600) {
        int frames = 0;
        while (!condition() && frames < limit) {
            Frame();
            ++frames;
        }
        EXPECT_TRUE(condition()) << "not reached in " << limit << " frames";
        return frames;
    }
    void ShowAndWait(const char* key, std::shared_ptr<UIPanelData> data = nullptr) {
        manager->ShowPanel(key, std::move(data));
        // IsShow() speaks for this panel alone; Idle() extends the wait to whatever else the
        // manager has queued or running.
        StepUntil([&] { return manager->IsShow(key) && Idle(); });
    }
    // No request queued or running.
    bool Idle() const { return !manager->IsQueue() && manager->RunningCount() == 0; }
    UIPanel::PanelState StateOf(const char* key) const {
        UIPanel* panel = manager->TryGetPanel(key);
        // A panel that does not exist counts as hidden, so Hide cannot tell a panel that is gone
        // from one that is present but hidden.
        return panel != nullptr ? panel->State() : UIPanel::PanelState::Hide;
    }
    static std::shared_ptr<TestPanelData> Data(std::string value) {
        return std::make_shared<TestPanelData>(value);
    }
    static std::string Call(const char* key, const std::string& what) {
        return std::string(key).substr(0, 4) + " " + what;
    }
};

}  // namespace skrivo::test
