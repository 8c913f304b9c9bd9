#pragma once
// Binds the UIManager of the game, as itself, as a single instance: the component of a new
// instance of the manager template (assets/ui/ui_manager.json), made through the container.

#include <memory>

namespace platform {
class Container;
class Template;
class World;
}  // namespace platform

namespace skrivo {

class UIManager;

class UiInstaller {
public:
    UiInstaller(platform::World& world, std::shared_ptr<const platform::Template> managerTemplate)
        : m_world(world), m_managerTemplate(std::move(managerTemplate)) {}

    // The manager, or nullptr (logged) when the template does not make one; then nothing is
    // bound and the container keeps whatever it had.
    UIManager* InstallBindings(platform::Container& container);

private:
    platform::World& m_world;
    std::shared_ptr<const platform::Template> m_managerTemplate;
};

}  // namespace skrivo
