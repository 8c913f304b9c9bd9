/*
 * Prepares the interface's services in a container: texts, fonts and the panel manager.
 * InstallBindings works on assets that have already been loaded and does not wait, so it must come
 * after the preload. Texts and fonts are bound first, then the manager is created from its
 * template and wrapped in UIManagerPanels for the game flow. A missing text table or font is
 * logged and passed over, while a missing manager template ends the installation with null.
 */
#include "app/boot/interface_installer.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/loading/start_language.h"
#include "game_flow/flow_services.h"
#include "platform/assets/asset.h"
#include "platform/assets/asset_loader.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/services/localization.h"
#include "platform/templates/template.h"
#include "platform/ui/ui_font.h"
#include "platform/ui/ui_resources.h"
#include "ui/ui_installer.h"
#include "ui/ui_manager.h"

namespace skrivo {

namespace {

// The game flow's view of the panel manager. A panel the game does not have yet (no
// template in the catalogue) is passed by with a warning, as the game runs on without it.
class UIManagerPanels final : public IPanelManager {
public:
    // Both are kept by reference, so the manager and the catalogue must outlive this object, which
    // the container shares.
    UIManagerPanels(UIManager& manager, const platform::AssetCatalog& catalog)
        : m_manager(manager), m_catalog(catalog) {}
    void ShowPanel(std::string_view panelKey) override {
        if (Has(panelKey, "shown")) m_manager.ShowPanel(panelKey);
    }
    // False tells the caller that no panel will appear, so it must not wait for one; the data is
    // then dropped.
    bool ShowPanel(std::string_view panelKey, std::shared_ptr<UIPanelData> data) override {
        if (!Has(panelKey, "shown")) return false;
        m_manager.ShowPanel(panelKey, std::move(data));
        return true;
    }
    void HidePanel(std::string_view panelKey) override {
        if (Has(panelKey, "hidden")) m_manager.HidePanel(panelKey);
    }
    // For a panel without a template the callback runs at once, inside this call, so a flow that
    // waits for the panel to hide still moves on.
    void HidePanel(std::string_view panelKey, std::function<void()> onHidden) override {
        if (Has(panelKey, "hidden")) {
            m_manager.HidePanel(panelKey, std::move(onHidden));
        } else if (onHidden) {
            onHidden();
        }
    }

private:
    // Looks the key up in the catalogue, not among loaded templates. `what` completes the warning,
    // as in "it is not shown".
    bool Has(std::string_view panelKey, std::string_view what) const {
        if (m_catalog.FindByKey(panelKey) != nullptr) return true;
        platform::Log::Warning("Panel '{0}' has no template in this build; it is not {1}", panelKey, what);
        return false;
    }

    UIManager& m_manager;
    const platform::AssetCatalog& m_catalog;
};

// A preloaded asset answers at once; one still loading or missing is reported by the caller.
const platform::Asset* Loaded(const platform::AssetHandle& handle) {
    // The status is tested without waiting, so a load still in progress counts as missing.
    return handle.Status() == platform::AssetStatus::Loaded ? handle.Get() : nullptr;
}

std::shared_ptr<platform::Localization> MakeLocalization(platform::AssetLoader& loader) {
    auto localization = std::make_shared<platform::Localization>(platform::DeviceLanguageFromEnvironment());
    for (const platform::AssetEntry* entry : loader.Catalog().WithLabel(InterfaceInstaller::TextsLabel)) {
        const platform::Asset* asset = Loaded(loader.Load(*entry));
        // The language is the part after the last slash: "Texts/en" gives "en". Without a slash
        // the search returns npos, and adding 1 wraps to 0, so the whole name is used.
        const std::string language = entry->name.substr(entry->name.find_last_of('/') + 1);
        if (asset == nullptr) {
            platform::Log::Error("Texts '{0}' are not loaded; that language falls back to English",
                                 entry->Describe());
            continue;
        }
        localization->AddTable(language, asset->Text(), entry->path);
    }
    // The texts come up after the loading controller has started; they start as it would.
    ApplyStartLanguage(*localization);
    return localization;
}

// Returns a resources object even when the font is missing or unreadable; it then has no font
// added.
std::shared_ptr<platform::UiResources> MakeUiResources(platform::AssetLoader& loader) {
    auto resources = std::make_shared<platform::UiResources>();
    const platform::Asset* asset = Loaded(loader.LoadByName(InterfaceInstaller::FontName));
    if (asset == nullptr) {
        platform::Log::Warning("The font '{0}' is not loaded; texts use the built-in default",
                               InterfaceInstaller::FontName);
        return resources;
    }
    const std::string& bytes = asset->Bytes();
    // FromBytes may give null for data it cannot use, and the default font is then left alone.
    if (auto font = platform::UiFont::FromBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()),
                                                asset->Entry().name)) {
        resources->AddFont(asset->Entry().key, font);
        // The pointer is moved here, in its last use; the call above still needs it.
        resources->SetDefaultFont(std::move(font));
    }
    return resources;
}

}  // namespace

UIManager* InterfaceInstaller::InstallBindings(platform::World& world, platform::Container& container,
                                               platform::AssetLoader& loader) {
    if (!container.HasBinding<platform::ILocalization>()) {
        container.Bind<platform::ILocalization>().FromInstance(MakeLocalization(loader));
    }
    if (!container.HasBinding<platform::UiResources>()) {
        container.Bind<platform::UiResources>().FromInstance(MakeUiResources(loader));
    }
    const platform::Asset* asset = Loaded(loader.LoadByName(ManagerTemplateName));
    auto managerTemplate = asset != nullptr ? asset->ShareObject<const platform::Template>() : nullptr;
    if (managerTemplate == nullptr) {
        platform::Log::Error("The panel manager template '{0}' is not loaded; no panel can be shown",
                             ManagerTemplateName);
        return nullptr;
    }
    UIManager* manager = UiInstaller(world, std::move(managerTemplate)).InstallBindings(container);
    if (manager != nullptr) {
        // Bound only with a real manager, since the adapter holds it by reference.
        container.Bind<IPanelManager>().FromInstance(
            std::make_shared<UIManagerPanels>(*manager, loader.Catalog()));
    }
    return manager;
}

}  // namespace skrivo
