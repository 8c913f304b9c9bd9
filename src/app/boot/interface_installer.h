#pragma once
// The game's interface services, bound once the "Preload" pass has loaded their assets: the
// texts in the player's language (the "Texts" assets), the default font, the panel manager
// (from the "UI/UIManager" template) and its face for the game flow, IPanelManager.

namespace platform {
class AssetLoader;
class Container;
class World;
}  // namespace platform

namespace skrivo {

class UIManager;

class InterfaceInstaller {
public:
    static constexpr const char* ManagerTemplateName = "UI/UIManager";
    static constexpr const char* FontName = "Fonts/DejaVuSans";
    static constexpr const char* TextsLabel = "Texts";

    // Binds ILocalization and UiResources unless the container has them, then UIManager and
    // IPanelManager. The manager, or nullptr (logged) when its template is not loaded; the game
    // then runs without panels.
    static UIManager* InstallBindings(platform::World& world, platform::Container& container,
                                      platform::AssetLoader& loader);
};

}  // namespace skrivo
