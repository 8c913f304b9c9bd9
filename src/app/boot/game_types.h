#pragma once
// Everything the game's data may name: the component classes that templates create (the
// engine's and the game's own) and the catalogue types that load as objects.

#include "platform/render/render_assets.h"

namespace platform {
class AssetLoader;
class ComponentRegistry;
}  // namespace platform

namespace skrivo {

void RegisterGameComponents(platform::ComponentRegistry& registry);
void RegisterGameAssetTypes(platform::AssetLoader& loader,
                            platform::TextureDecoding textures = platform::TextureDecoding::OnLoad);

}  // namespace skrivo
