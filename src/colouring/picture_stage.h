#pragma once
// One picture template made live in a world of its own, with its artwork and masks loaded
// from the catalogue: what the authoring commands (mask baking, test colouring), their tests
// and benchmarks work on. Loading steps the world until the "Pictures" assets are in.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_catalog.h"

namespace platform {
class AssetLoader;
class ComponentRegistry;
class Container;
class GameObject;
class LoadedAssets;
class World;
}  // namespace platform

namespace skrivo {

class ColoringPart;

class PictureStage {
public:
    static constexpr const char* kAssetLabel = "Pictures";

    ~PictureStage();

    // `picture` is a catalogue name ("Pictures/House") or the template's path inside the
    // assets folder ("pictures/house/house.json"). Null, with the reason in `error`, when
    // the catalogue or the template cannot be had. Missing textures are logged and left out.
    static std::unique_ptr<PictureStage> Load(platform::World& world,
                                              const std::filesystem::path& assetsFolder,
                                              std::string_view picture, std::string& error);

    platform::GameObject* Root() const { return m_root; }
    std::vector<ColoringPart*> Parts() const;
    // The catalogue entry of the template, and the file it was read from.
    const platform::AssetEntry& TemplateEntry() const { return m_templateEntry; }
    std::filesystem::path TemplateFile() const { return m_assetsFolder / m_templateEntry.path; }
    // The file of a catalogue key, empty when the key is unknown.
    std::filesystem::path FileOf(std::string_view key) const;
    const std::filesystem::path& AssetsFolder() const { return m_assetsFolder; }

private:
    PictureStage() = default;

    std::filesystem::path m_assetsFolder;
    platform::AssetCatalog m_catalog;
    platform::AssetEntry m_templateEntry;
    std::shared_ptr<platform::ComponentRegistry> m_registry;
    std::unique_ptr<platform::AssetLoader> m_loader;
    std::shared_ptr<platform::LoadedAssets> m_assets;
    std::unique_ptr<platform::Container> m_container;
    platform::GameObject* m_root = nullptr;
};

}  // namespace skrivo
