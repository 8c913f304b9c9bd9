/*
 * Registers the decoder that turns a sound asset's bytes into a platform::AudioClip, named after
 * its catalogue entry, and stores the clip as the asset's object.
 */
#include "framework/audio/audio_asset_type.h"

#include <cstdint>
#include <span>

#include "platform/services/audio_clip.h"

namespace skrivo {

void RegisterAudioAssetType(platform::AssetLoader& loader) {
    platform::AssetType type;
    type.decode = [](platform::Asset& asset, std::string& error) {
        const std::string& bytes = asset.Bytes();
        std::shared_ptr<const platform::AudioClip> clip = platform::DecodeAudioClip(
            asset.Entry().name,
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        // A null clip means the bytes could not be decoded; the asset then gets no object.
        if (!clip) {
            error = "not a playable WAVE or Ogg Vorbis sound";
            return false;
        }
        asset.SetObject(std::move(clip));
        return true;
    };
    loader.RegisterType(AudioAssetType, std::move(type));
}

}  // namespace skrivo
