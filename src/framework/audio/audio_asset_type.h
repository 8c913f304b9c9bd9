#pragma once
// The catalogue type "audio": WAVE or Ogg Vorbis files decoded into a
// platform::AudioClip (read as std::shared_ptr<const platform::AudioClip>).

#include "platform/assets/asset_loader.h"

namespace skrivo {

inline constexpr const char* AudioAssetType = "audio";

void RegisterAudioAssetType(platform::AssetLoader& loader);

}  // namespace skrivo
