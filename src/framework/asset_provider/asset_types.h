#pragma once
// Decoders for the catalogue types the game loads as objects: "template" assets become
// platform::Template (read as std::shared_ptr<const platform::Template>).

#include "platform/assets/asset_loader.h"

namespace skrivo {

inline constexpr const char* TemplateAssetType = "template";

void RegisterTemplateAssetType(platform::AssetLoader& loader);

}  // namespace skrivo
